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

#include "finishing/FiniObjectLevel.h"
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

// A room fitted into a sketch box of w × h pixels: pixels per millimetre
// and the origin, a plan point (x, y) in metres drawn at
// (OriginX + x × Scale × 1000, OriginY − y × Scale × 1000); the room's
// centre in the box's centre, 20 pixels to spare on the tighter side.
struct SketchFit {
  double Scale = 0;
  int32_t OriginX = 0, OriginY = 0;
};
// The basis sketch's box (PaintBox13fini) and the overview box
// (PaintBox14fini) fit alike. A room without lines, or whose outline has
// no width or no height, keeps a scale of its other side (0 for a point).
SketchFit FitRoomToSketchBox(const PlanFloor& f, int32_t room, int32_t w, int32_t h);
inline SketchFit FitRoomToOverviewBox(const PlanFloor& f, int32_t room, int32_t w, int32_t h) {
  return FitRoomToSketchBox(f, room, w, h);
}


}  // namespace vorb
