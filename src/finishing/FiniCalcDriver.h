// The finishing calculation over the rooms of the current floor: each room
// turned into formula lines sub-part by sub-part (the floor first, as the
// later sub-parts start from its lines), the lines stored for the room and
// handed to the result step; and the reading back of a room's lines and of
// the lines of one part group for the legend.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "finishing/FiniWork.h"
#include "plan/FinishingEngine.h"

namespace vorb {

// The steps of the run that other parts of the finishing engine supply;
// an empty one does nothing. CollectResults makes the result rows of a room
// from w.FormulaLines and returns false for a stop.
struct FiniCalcSteps {
  std::function<bool(FiniContext&, int32_t room)> CollectResults;
};

// The lines of room `room` (w.FormulaLines emptied first); the floor area
// of a bulk room into floorArea.
void CalcRoomParts(FiniContext& c, FiniWork& w, int32_t room, std::string& floorArea);

// The room's lines stored for CurFloor in place of any stored before.
void StoreRoomFormulaLines(FiniContext& c, FiniWork& w, int32_t room);

// w.FormulaLines := the stored lines of the room (empty when none).
void LoadRoomFormulaLines(const FiniContext& c, FiniWork& w, int32_t room);

// Calculates every room of CurFloor in order. A room whose runs lie
// outside their lists is skipped with a message naming it; a stop from the
// result step ends the run, and the rooms not reached keep their lines and
// result rows.
FiniCalcOutcome CalcFiniQuantities(FiniContext& c, FiniWork& w, const FiniCalcSteps& steps);

// The legend rows of w.FormulaLines of a part group (100 … 500).
std::vector<std::array<std::string, 3>> PartLegendRows(const FiniWork& w, int32_t group);

}  // namespace vorb
