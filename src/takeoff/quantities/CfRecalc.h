// The recalculation of the room being edited in the take-off window: the
// measures of every room line (and of the outer line beside it) less the
// openings on it, the plan area with its caption, the measure list, the
// item rows made from it with the hand-made rows kept, and the item grid.
#pragma once

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Recomputes everything of the edited room that follows from its lines. A
// smallest deducted opening area (計算条件) that is no number is named in
// a message and nothing changes.
void RecalcCurrentRoom(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);
// Lengths and areas of room line i and of its outer line, less the
// openings that lie on it; minArea is the smallest opening area deducted
// from the room line's wall areas.
void CalcRoomLineMeasures(TComplexFormulaData& d, CfEditor& e, int i, float minArea);

}  // namespace vorb
