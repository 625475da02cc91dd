// Measures of exterior places with outer lines: the soffit (102), the
// balcony drain run (404), the parapet top, facing, chin underside, wall
// face and setback lines (404 to 410), the outer corners (411), the copy
// of the last outer skirting entry and the handrail top (415).
#pragma once

#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

void AddSoffitMeasure(CfEditor& e, CfGeoWork& w, int placeKind);
void AddBalconyDrain(CfEditor& e);
void AddParapetLines(CfEditor& e, CfGeoWork& w, const CfScheduleLink& link);
void AddOuterCorners(CfEditor& e, const CfScheduleLink& link);
// The copy of the last entry (code + 3) and the handrail top.
void AddCopyAndHandrailTop(CfEditor& e, CfGeoWork& w);

}  // namespace vorb
