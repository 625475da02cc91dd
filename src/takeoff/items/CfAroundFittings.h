// The around-fittings location (建具周) of an underlay: its walls are the
// underlay's core lines, its rows the around-fittings materials of the
// common finishes schedule. A picked material ("**" block) takes its
// quantity from the fittings it applies to, chosen by kind, name, wall
// kind, wall side and elevation position: a count of placements on the
// first part page, a template in W and H (2*W+2*H) on the others.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/Formula.h"
#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

inline constexpr const char* kNoAroundFittingsMsg = "最初に仕上表で建具周り積算材料を作成してください。";

// A new location of the underlay when it has none (its wall lines made of
// the core lines; false and a message when the schedule has no
// around-fittings rooms), else the underlay's location loaded. wallKinds
// receives the core lines' kinds for the wall-kind filter.
bool SelectRoomInGrid(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, const std::vector<CfCoreLineRec>& coreLines,
                      const std::vector<CfOpeningIndexRec>& openings, const std::vector<CfSegRec>& segs,
                      std::vector<std::string>& wallKinds);

// The around-fittings location of an underlay: "1F平面建具" for
// "1F平面.jpg" (a name without "." gives "建具").
std::string FittingsLocationName(const std::string& underlay);
// Makes the location of every registered underlay of the chooser ("*" +
// name, after its first entry) that has none: its walls the underlay's core
// lines (the shown underlay's current ones) but dummies and columns, each
// of its core line's height or else storey − slab; its schedule link with
// empty texts and its core. The open room is not touched. Returns how many
// were made.
int EnsureFittingsLocations(TComplexFormulaData& d, const CfEditor& e, const std::vector<std::string>& chooserEntries,
                            int32_t floor, float slab, float storey);

// The distinct fittings of the underlay's openings with their counts,
// grouped by the name's prefix before its first digit and ordered by its
// number within (AW-2 before AW-10).
void BuildFittingList(CfEditor& e, const std::vector<CfOpeningIndexRec>& openings, const std::vector<CfSegRec>& segs);
// "×   AW-1[1.8x2.0] " or, selected, "○x3 AW-1[1.8x2.0]"; the caption
// "1F建具数【3個所】" (underlay name up to its first ".").
struct FittingListLines {
  std::vector<std::string> lines;
  std::string caption;
};
FittingListLines FillFittingsListBox(const CfEditor& e);

// The filters of a material: fitting kind (0 all, else the names of
// kindNames separated by "/"), wall kind (0 all, else walls whose name
// holds wallKind), wall side (0 both, 1 inner faces, 2 outer faces, the
// outer frame given), elevation position (0 all, else position + 1).
struct FittingFilter {
  int kindItem = 0;
  std::string kindNames;
  int wallKindItem = 0;
  std::string wallKind;
  int sideItem = 0;
  std::vector<GeoSeg> outerFrame;
  int positionItem = 0;
};
// Selects the fittings that pass every filter.
void FilterFittingsForMaterial(CfEditor& e, CfGeoWork& w, const FittingFilter& f,
                               const std::vector<CfOpeningIndexRec>& openings, const std::vector<CfSegRec>& segs);
void CollectSelectedFittingShapes(CfEditor& e, const std::vector<CfOpeningIndexRec>& openings,
                                  const std::vector<CfSegRec>& segs);

// The item set of the material: template in W and H (Edit41), the set's
// name (ComboBox7), the texts around the size in a fitting row's spec, and
// whether sizes are written in millimetres.
struct FittingsMaterialInput {
  std::string templ, setName, before, after;
  bool millimetres = true;
};
bool HasFittingsMaterialRow(const CfEditor& e);
// Rebuilds the open block from the selected fittings. False, the rows
// untouched, when the template cannot be evaluated for a fitting.
bool BuildFittingsMaterialFormula(CfEditor& e, TFormula& f, const FittingsMaterialInput& in);
// Drops rows without a name and shows the active part's rows, a blank row
// after each "↑".
void RefillItemGridFromRows(CfEditor& e);
// Closes the open material: its row loses one "*" ("*" + name), and the
// cursor waits in the formula cell of the block's first row without a
// quantity (else the row after its "↑"). False when none is open.
bool ConfirmFittingsMaterial(CfEditor& e);
// Removes the rows between the open material row and its "↑".
void DropFittingsQuantityRow(CfEditor& e);
// Deletes the open block after the user's Yes; false when there is none
// (message) or the answer is No.
bool DeleteItemSet(CfEditor& e);

// The openings of an underlay among those placed on every underlay (names
// compared up to their first "."), for BuildFittingList.
struct UnderlayOpenings {
  std::vector<CfOpeningIndexRec> index;
  std::vector<CfSegRec> segs;
};
UnderlayOpenings OpeningsOfUnderlay(const TComplexFormulaData& d, const std::string& underlay);
// The name filter stored for a fitting kind (item of the kind box; 0 all).
std::string FittingKindFilterText(const std::vector<CfNamedEntryRec>& filters, int kindItem);
// The item sets of a part page (on page 0, the count page, none).
std::vector<std::string> PartItemSetTexts(const std::vector<CfNamedEntryRec>& sets, int page2);

// The around-fittings materials of the schedule for the active part:
// code, "*" on each material's first row, name, spec, unit, work type.
using FittingMaterialRow = std::array<std::string, 7>;
std::vector<FittingMaterialRow> FillAroundFittingsMaterials(const TComplexFormulaData& d, int page2);

// The preview rows in the item grid: from the last row marked "tmp" down to
// the "↑" that closes them; false when there is none.
bool FindFittingsPreview(const CfGrid& g, int& first, int& last);
// Pointing at material rows first..last of the list previews them in the
// item grid (refused while a "**" material is open).
bool HoverAroundFittingsMaterial(CfEditor& e, const std::vector<FittingMaterialRow>& list, int first, int last);
// Makes the material at row of the list the open one ("**" rows and "↑"
// added to the room's rows). On 天井 and 雑 nothing is added. False when
// nothing was added.
bool PickAroundFittingsMaterial(CfEditor& e, const std::vector<FittingMaterialRow>& list, int row);

// The fittings a material of the room's item rows applies to: on 床 (part
// 0) the rows of its block up to its layer end, on the other parts the
// names of the "[name*count]" terms of its formula.
std::vector<std::string> FittingsOfMaterial(const std::vector<CfItemRec>& items, size_t item, int page2);
// The kind filter a 床 material's name chooses: 1 鋼製, 2 木製, 3 他 (the
// last named wins); 0 none.
int FittingKindOfMaterial(const std::string& name);
// Every fitting of the list named in names gets its "*" again.
void MarkFittingsNamed(std::vector<CfOpeningIndexRec>& list, const std::vector<std::string>& names);

}  // namespace vorb
