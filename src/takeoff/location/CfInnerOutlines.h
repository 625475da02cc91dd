// The inner wall outlines of a room: free-standing wall loops inside the
// room's frame, traced along their faces and added to the room's lines.
#pragma once

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Adds the inner wall outlines of the edited room.
void AddInnerWallOutlines(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);

}  // namespace vorb
