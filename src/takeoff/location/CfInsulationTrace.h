// The room click on the insulation tab (断熱他): two traces of the core
// lines around the clicked point. The first finds the frame; its lines (and
// the column lines of the same groups) are taken, every other line is left
// out, and the second trace, from a point moved off the frame, builds the
// insulation location along the taken lines.
#pragma once

#include "common/PlaneGeometry.h"
#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// The room record's field of the insulation frame kind (0 open, 1 closed).
inline constexpr size_t kRoomInsulationFrameKind = 604;

// The two traces from the clicked point and from the moved point (metres).
// The core lines carry temporary name marks during the traces; afterwards
// every core line has its name from before the click again and the
// insulation pass is 0. The open room's record takes the frame kind
// (ExteriorClosed).
void InsulationRoomClick(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, GeoPoint click, GeoPoint moved);

}  // namespace vorb
