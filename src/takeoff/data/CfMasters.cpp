/*
 * Picks, loads and saves the take-off window's finish master set. The project's set name comes
 * from the first line of a work-folder file, and the set box items are rebuilt from the shared
 * folder. Switching sets saves the current masters before loading the picked set.
 */
#include "takeoff/data/CfMasters.h"

namespace vorb {

void LoadMasterSetList(TComplexFormulaData& d) {
  std::string name = kDefaultMasterSet;
  try {
    if (auto line = ReadFirstLine(d.WorkFolder, "ComplexPFMD.txt")) {
      // A refused name is reported and the default set is kept. An empty first line passes the
      // check and also keeps the default.
      if (!IsUsableSetName(*line))
        ShowError(UnusableSetNameMessage() + "\r\n" + *line);
      else if (!line->empty())
        name = *line;
    }
  } catch (const FileError& e) {
    ShowError(e.what());
  }
  d.Schedule.MasterSetName = name;
  d.MasterSetItems = MasterSetItems(d.ShareFolder, name, d.MasterSetSelected);
}

void LoadFiniMasters(TComplexFormulaData& d) { LoadMasterSet(d.Schedule, d.Schedule.MasterSetName); }

void SaveFiniMasters(TComplexFormulaData& d) { SaveMasterSet(d.Schedule); }

bool ChangeMasterSet(TComplexFormulaData& d, const std::string& name) {
  if (name.empty() || !IsUsableSetName(name)) {
    ShowError(UnusableSetNameMessage() + "\r\n" + name);
    return false;
  }
  try {
    // The save comes first, and a failing save stops the switch, so the current set's masters are
    // not replaced by the new set's.
    SaveFiniMasters(d);
  } catch (const FileError& e) {
    ShowError(e.what());
    return false;
  }
  LoadMasterSet(d.Schedule, name);
  d.MasterSetItems = MasterSetItems(d.ShareFolder, name, d.MasterSetSelected);
  return true;
}

}  // namespace vorb
