// The wall measures of a room, one set per wall kind (the line kind of its
// lines): wall areas (301 to 349), wall-face perimeters (the wall's code +
// 50), waist walls (311 to 319) and outer walls (306 to 308), each with the
// numbers of its lines and the openings taken off; beside them the
// skirting length and full-height area per wall kind.
#pragma once

#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

// The wall code of a line kind: 301 for an RC wall or column, else the
// code of the first wall row (3xx) of the schedule room whose name holds
// the kind, else `otherwise`.
int32_t WallCodeOf(const TComplexFormulaData& d, const CfScheduleLink& link, const std::string& kind, int32_t rc,
                   int32_t otherwise);

void BuildWallLineMeasures(TComplexFormulaData& d, CfEditor& e, const CfScheduleLink& link);

}  // namespace vorb
