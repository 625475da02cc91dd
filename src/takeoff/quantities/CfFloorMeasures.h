// The floor (101) and ceiling (201) measures of the edited room: the plan
// area, on the insulation page the fold-back forms, the plan area of the
// beams that show below the ceiling, and the bay-window ceilings.
#pragma once

#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

void AddFloorMeasure(CfEditor& e, const CfScheduleLink& link);
// After the wall-line and beam passes (it reads their beam-bottom entry).
void AddCeilingMeasure(CfEditor& e, CfGeoWork& w, const CfScheduleLink& link);

// The plan area of beam entry b of the room (its frame lines as polygon,
// with their arc segments).
float BeamPlanArea(CfEditor& e, CfGeoWork& w, const CfNamedEntryRec& b);
// The beams that show below the ceiling (their text holds "+").
inline bool IsVisibleBeam(const CfNamedEntryRec& b) { return CfHas(b.Text(), "+"); }

}  // namespace vorb
