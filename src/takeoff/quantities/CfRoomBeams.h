// The beams inside the edited room: the beam entries and frame lines of the
// room from the current underlay's calculation beams, with the line marks
// the beam measures read.
#pragma once

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Rebuilds the edited room's beam entries and beam frames.
void CollectRoomBeams(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);

}  // namespace vorb
