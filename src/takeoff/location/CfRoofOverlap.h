// Roofs over the outer-wall frames: the part of a roof or parapet location
// that lies over an outer-wall frame of the underlay.
#pragma once

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Rebuilds the outer-frame work lists and the room's parapet lines.
void BuildOuterFrameSegments(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);

}  // namespace vorb
