// The two material pickers beside the item grid, for the active part:
// single masters grouped by work type and composite masters (whole layer
// sets), ordered by use (頻) or entry order and filtered by work type, tab
// and a name fragment; and the renaming of a material everywhere.
#pragma once

#include <string>
#include <vector>

#include "finishes/FiniMasters.h"
#include "takeoff/data/CfData.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

SingleMasterView FillSingleMasterGrid(const TComplexFormulaData& d, int page2, const MasterFilter& filter);
std::vector<MasterRow> FillMaterialList(const TComplexFormulaData& d, int page2, const MasterFilter& filter);

// Every master of the active part, and with items also every stored item
// row of every room and of the editor, whose name and spec are oldName
// and oldSpec takes the new ones.
void ReplaceMaterialNames(TComplexFormulaData& d, CfEditor& e, const std::string& oldName, const std::string& oldSpec,
                          const std::string& newName, const std::string& newSpec, bool items);

}  // namespace vorb
