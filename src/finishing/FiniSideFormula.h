// The sides of the columns and beams that show in a room: column sides
// (3021 outer, 3022 inner) along the room's boundary stretches on columns
// and around free-standing columns, times the ceiling height; beam sides
// and soffits (3031 outer, 3032 inner) per beam ring as the developed width
// (soffit plus the sides that hang free) times the beam's length.
#pragma once

#include <cstdint>

#include "finishing/FiniWork.h"
#include "plan/model/PlanModel.h"

namespace vorb {

// Flags the outer column stretches of a bulk room from its exterior column
// faces and writes the column side lines of both sides.
void MakeRoomColumnFormulas(PlanModel& m, FiniWork& w, int32_t room);

// The number (0, 1, 2) of long sides of the beam ring in PieceSegments that
// do not lie on the room's outline.
int32_t CountExposedBeamSides(PlanModel& m, const FiniWork& w, int32_t room);

// One beam line n for the ring in PieceSegments (its flag word the side
// height in millimetres); its area, 0 without a line when the ring has no
// segment or more than 998.
float MakeBeamSideLine(PlanModel& m, FiniWork& w, int32_t room, int32_t n);

// Writes the beam side lines of both sides.
void MakeBeamSideFormula(PlanModel& m, FiniWork& w, int32_t room);

}  // namespace vorb
