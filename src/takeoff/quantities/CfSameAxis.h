// A location of walls on one axis (軸関連): per wall kind its wall area, its
// perimeter (fire-resistive kinds) and its opening reinforcement as
// measures, two-step walls split at the waist into a lower and an upper
// step, and the item rows made of those measures, all in the wall part.
#pragma once

#include <string>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Fills the measure list from the wall lines and their openings.
void BuildSameAxisWallMeasures(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);
// Rebuilds the item rows (and the room core) from the measure list.
void BuildSameAxisItemRows(TComplexFormulaData& d, CfEditor& e);
// The project's unit text for "m" or "m2" (the first unit that reads so),
// empty when none does.
std::string FindMeasureUnitText(const CfEditor& e, const std::string& unit);
// Work types of the wall rows from the wall-header entries.
void AssignSameAxisWorkTypes(const TComplexFormulaData& d, CfEditor& e);

}  // namespace vorb
