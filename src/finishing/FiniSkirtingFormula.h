// Skirting (巾木) in metres along the room's wall faces less its door-type
// openings (4011 concrete walls, 4031 named walls) and around its columns
// (4021); corner beads as vertical lengths at the columns' external
// corners (5021), where a column meets a wall (5031) and along the beams'
// free lower edges (5041).
#pragma once

#include <cstdint>

#include "finishing/FiniWork.h"
#include "plan/model/PlanModel.h"

namespace vorb {

// Door-type openings (shape codes 1, 2, 3, 10, 13, 14, 15) cut the skirting.
bool OpeningCutsSkirting(int32_t shape);

// Writes the skirting lines of both wall classes and of the columns.
void MakeRoomSkirtingFormulas(PlanModel& m, FiniWork& w, int32_t room);

// Writes the column corner lines from the column sections the floor formula
// leaves in WallSegments; returns the internal corners' total.
float MakeColumnCornerFormula(PlanModel& m, FiniWork& w, int32_t room);

// Writes the beam corner lines; returns their total.
float MakeBeamCornerFormula(PlanModel& m, FiniWork& w, int32_t room);

}  // namespace vorb
