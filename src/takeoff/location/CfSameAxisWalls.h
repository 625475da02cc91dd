// The secondary walls of one underlay as a location of walls on one axis
// (軸関連): the straight runs of the named core lines become wall lines,
// each with its elevation lowered under the beams that cross it.
#pragma once

#include <string>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Whether a core-line name is one of the secondary-wall kinds.
bool IsSecondaryWallName(const std::string& name);
// Builds (or, while the recalculation flag is up, rebuilds in its record)
// the same-axis location of the current underlay and recalculates it; a
// message when no wall line results. A slab thickness that is no number is
// named in a message and nothing changes.
void CollectSameAxisWalls(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);
// Gives every wall line its top lines (lowered under the beams above it,
// closed down to the floor) and its elevation area.
void BuildSameAxisTopLines(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);

}  // namespace vorb
