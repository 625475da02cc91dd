// The finish master sets of the take-off window: which set the project
// uses ("ComplexPFMD.txt"), the sets offered (the program folder's "PFMD_"
// folders), and their masters, read and written by the schedule's own
// master-set readers and writers. A set name is one plain folder name: a
// name with a separator, ".." or a control character is refused.
#pragma once

#include <string>

#include "takeoff/data/CfData.h"

namespace vorb {

// The project's set name (refused names named in a message and replaced by
// the default set) and the items of the set box with its selection.
void LoadMasterSetList(TComplexFormulaData& d);
// The masters of the current set: the project's copy, else the program
// folder's, each kind on its own.
void LoadFiniMasters(TComplexFormulaData& d);
// Writes the current set to both folders and names it in
// "ComplexPFMD.txt"; nothing for the default set. Throws FileError.
void SaveFiniMasters(TComplexFormulaData& d);
// The user picks another set: the current set is saved, then the picked
// one loaded. A refused name changes nothing (message shown, false).
bool ChangeMasterSet(TComplexFormulaData& d, const std::string& name);

}  // namespace vorb
