// The wall lines of a room built from the frame that the location walk
// traced over the current core lines: the frame turned to start at a
// corner, straight runs of one wall kind and height merged, moved to the
// wall faces with its spurs put back, and one room line per face named
// after its core line's wall kind, with its height, waist-wall height and
// area; balconies and parapets also get their outer lines. Then the
// room's beams, inner outlines and openings, and the recalculation.
#pragma once

#include <optional>
#include <string>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {


// Builds the edited room's lines from WorkFrameEdges and
// WorkFrameEdgeAttrs. A core line of the frame whose thickness text is not
// a whole number is named in a message first and nothing changes (false).
bool BuildRoomWallLinesFromFrame(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);

// Cuts the loops out of the face outline where a face edge, lengthened by
// 0.05 m, crosses a later one; WorkFaceEdges with WorkFrameEdgeAttrs, and
// WorkFrameEdges with WorkFrameRoomRuns, end as the cleaned outline.
void BuildBalconyEavesItems(CfGeoWork& w);

// Recalculates the edited room built afresh: the room in edit, the scratch
// attribute lists emptied, the quantities and item rows made again.
void ResetRoomItemsAndRecalc(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);

}  // namespace vorb
