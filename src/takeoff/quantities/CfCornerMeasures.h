// The last measures of a room: the crown moulding run (202) with the beam
// joints and beam corners under the ceiling, the misc entry (501) with the
// misc rows prepared from the schedule room's misc layer sets, and the
// outside and inside corners of the room outline (502, 512, 503).
#pragma once

#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

void AddCrownMoulding(const TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);
void AddMiscMeasure(const TComplexFormulaData& d, CfEditor& e, const CfScheduleLink& link);
void AddRoomCorners(CfEditor& e, CfGeoWork& w);

}  // namespace vorb
