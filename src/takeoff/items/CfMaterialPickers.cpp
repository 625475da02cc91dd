/*
 * Fills the two material pickers of the active part from the schedule, and renames a material
 * across the masters and item rows. The part comes from the second tab index through PartOfPage.
 * Part 0 yields empty views and no renaming; any other part indexes the per-part master lists.
 * Renaming compares the name and spec, joined into one key, against fixed 100-byte fields.
 */
#include "takeoff/items/CfMaterialPickers.h"

#include "takeoff/items/CfItemGrid.h"

namespace vorb {

SingleMasterView FillSingleMasterGrid(const TComplexFormulaData& d, int page2, const MasterFilter& filter) {
  const int part = PartOfPage(page2);
  if (part == 0) return {};
  return BuildSingleMasterView(d.Schedule.SingleMasters[static_cast<size_t>(part)], ListNames(d.Schedule.WorkTypes),
                               filter);
}

std::vector<MasterRow> FillMaterialList(const TComplexFormulaData& d, int page2, const MasterFilter& filter) {
  const int part = PartOfPage(page2);
  if (part == 0) return {};
  return BuildCompositeMasterView(d.Schedule.CompositeMasters[static_cast<size_t>(part)], filter);
}

namespace {

template <class R>
void Rename(R& r, size_t nameOff, size_t specOff, const std::string& key, const std::string& name,
            const std::string& spec) {
  // Only records whose name and spec fields, joined, equal the key are changed, and both fields
  // are rewritten together.
  if (r.Str(nameOff, 100) + r.Str(specOff, 100) != key) return;
  r.SetStr(nameOff, 100, name);
  r.SetStr(specOff, 100, spec);
}

}  // namespace

void ReplaceMaterialNames(TComplexFormulaData& d, CfEditor& e, const std::string& oldName, const std::string& oldSpec,
                          const std::string& newName, const std::string& newSpec, bool items) {
  const int part = PartOfPage(e.Page2);
  if (part == 0) return;
  const std::string key = oldName + oldSpec;
  // Single masters keep name and spec at offsets 16 and 117; composite layers keep them at 121 and
  // 222.
  for (FiniMasterItem& m : d.Schedule.SingleMasters[static_cast<size_t>(part)]) Rename(m, 16, 117, key, newName, newSpec);
  for (FiniMasterLayer& l : d.Schedule.CompositeMasters[static_cast<size_t>(part)])
    Rename(l, 121, 222, key, newName, newSpec);
  if (!items) return;
  for (CfItemRec& r : d.CfRoomItems) Rename(r, 16, kItemSpec, key, newName, newSpec);
  for (CfItemRec& r : e.Room.items) Rename(r, 16, kItemSpec, key, newName, newSpec);
}

}  // namespace vorb
