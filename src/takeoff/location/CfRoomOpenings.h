// The openings on the edited room's walls: the fittings placed on the core
// lines that lie along a room line, with their reach, sill and height.
#pragma once

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Collects the openings of the edited room's wall lines; always true.
bool CollectRoomWallOpenings(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);

}  // namespace vorb
