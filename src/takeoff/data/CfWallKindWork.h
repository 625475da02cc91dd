// The work type that the quantities of a same-axis wall kind are totalled
// under: the text after "_" of the kind's wall-header entry.
#pragma once

#include <string>

#include "takeoff/data/CfData.h"

namespace vorb {

// The wall kind at `listed` (its position among the wall headers that are
// no waist walls, "腰", as the wall-kind list shows them) takes `workType`:
// its text becomes its kind name (the part before "_") + "_" + workType.
// False when no such kind exists.
bool AssignWallKindWorkType(TComplexFormulaData& d, int listed, const std::string& workType);

}  // namespace vorb
