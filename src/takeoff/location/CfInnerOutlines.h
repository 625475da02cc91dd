// The inner wall outlines of a room: free-standing wall loops inside the
// room's frame, traced along their faces and added to the room's lines.
#pragma once

#include <cstdint>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Adds the inner wall outlines of the edited room: every closed loop of the
// current core lines that lies inside the room and off its walls becomes an
// outline of face lines whose first line carries the loop's area and the
// others its negative; an outline inside another one is dropped again. A
// chain that does not close is passed over and the search goes on.
void AddInnerWallOutlines(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);

// Traces the loop of current core lines from the core line at startIndex,
// turning left-most at branches, and appends its face lines to the room;
// false when the chain does not close (nothing is appended then).
bool TraceInnerWallOutline(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, int32_t startIndex);

}  // namespace vorb
