// The measures of the edited room: every quantity of the room (floor,
// ceiling, skirting, waist trim, balcony and parapet, crown moulding,
// corners, walls, beams) as an entry of the measure list, from which the
// item-row builders make the room's item rows.
#pragma once

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Rebuilds the measure list `CfLineTypes` of the edited room.
void CalcRoomQuantities(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);

}  // namespace vorb
