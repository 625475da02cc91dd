/*
 * Converts between the room's item records and text rows of the item grid, where an item's part is
 * its code divided by 100 and PartOfPage gives the active tab's part. FillItemGrid builds the grid
 * from one part's records through ItemCells; StoreItemGrid turns the rows back into records
 * through ItemOfCells and replaces that part's records with them. FillItemOverviewGrid rebuilds
 * the read-only list of every part, and BuildItemGridBands marks heading blocks and paste-board
 * blocks for painting. StepItemGridRows keeps a caller's counter equal to the last row index.
 */
#include "takeoff/items/CfItemGrid.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"

namespace vorb {

int PartOfPage(int page) {
  // Tab pages 0 to 4 map to these parts (page 1 gives part 4, so codes 400 to 499); any other page
  // gives 0.
  static constexpr int kParts[5] = {1, 4, 3, 2, 5};
  return page >= 0 && page < 5 ? kParts[page] : 0;
}

bool IsHeadingName(const std::string& name) { return CfStarts(name, "*") || CfStarts(name, "＊"); }
bool HasHeadingMark(const std::string& name) { return CfHas(name, "*") || CfHas(name, "＊"); }

// Example: 0.0005 gives an empty cell, 2.5 three decimals.
std::string QuantityCell(float q) { return std::fabs(q) <= 0.001f ? std::string() : FormatFix3(q); }

CfGrid::Cells ItemCells(const CfItemRec& r) {
  CfGrid::Cells c;
  c[kGridCode] = std::to_string(r.Code());
  c[kGridQty] = QuantityCell(r.Quantity());
  c[kGridName] = r.Name();
  c[kGridSpec] = r.Str(kItemSpec, 100);
  c[kGridUnit] = r.Str(kItemUnit, 20);
  c[kGridWork] = r.Str(kItemWork, 100);
  c[kGridFormula] = r.Str(kItemFormula, 255);
  c[kGridComment] = r.Str(kItemComment, 255);
  c[kGridRange] = r.Str(kItemRange, 100);
  return c;
}

std::optional<CfItemRec> ItemOfCells(const CfGrid::Cells& c, int32_t emptyCode) {
  CfItemRec r;
  int32_t code = emptyCode;
  // An empty code cell takes emptyCode and an empty quantity cell takes 0; only non-empty,
  // unreadable text is refused.
  if (!c[kGridCode].empty() && !TryTextToInt(c[kGridCode], code)) {
    ShowError("'" + c[kGridCode] + "' は有効な整数値ではありません。");
    return std::nullopt;
  }
  double q = 0;
  if (!c[kGridQty].empty() && !TryTextToReal(c[kGridQty], q)) {
    ShowError(NotRealMessage(c[kGridQty]));
    return std::nullopt;
  }
  r.SetI32(8, code);
  r.SetF32(12, static_cast<float>(q));
  r.SetStr(16, 100, c[kGridName]);
  r.SetStr(kItemSpec, 100, c[kGridSpec]);
  r.SetStr(kItemUnit, 20, c[kGridUnit]);
  r.SetStr(kItemWork, 100, c[kGridWork]);
  r.SetStr(kItemFormula, 255, c[kGridFormula]);
  r.SetStr(kItemComment, 255, c[kGridComment]);
  r.SetStr(kItemRange, 100, c[kGridRange]);
  const std::string& link = c[kGridLink];
  // Example: "xAC" is stored as "AC", "\abc" as empty, anything else as typed.
  r.SetStr(kItemLink, 100, CfHas(link, "AC") ? std::string("AC") : CfStarts(link, "\\") ? std::string() : link);
  return r;
}

void StepItemGridRows(CfGrid& g, int& counter) {
  ++counter;
  // With counter starting at -1 the first call creates row 0; each call clears the new last row.
  g.SetRowCount(counter + 1);
  g.rows[static_cast<size_t>(counter)] = CfGrid::Cells{};
}

void InsertItemGridRows(CfGrid& g, int n) {
  // The cursor is clamped into 0..RowCount, so rows can be inserted after the last one.
  const int r = std::clamp(g.CurRow, 0, g.RowCount());
  g.rows.insert(g.rows.begin() + r, static_cast<size_t>(n), CfGrid::Cells{});
}

void DeleteItemGridRows(CfGrid& g, int n) {
  const int r = std::clamp(g.CurRow, 0, g.RowCount());
  // Removes at most the rows from the cursor to the end.
  const int k = std::min(n, g.RowCount() - r);
  g.rows.erase(g.rows.begin() + r, g.rows.begin() + r + k);
}

void FillItemGrid(CfEditor& e) {
  const int part = PartOfPage(e.Page2);
  CfGrid& g = e.Grid;
  g.rows.clear();
  int counter = -1;
  StepItemGridRows(g, counter);
  const auto& items = e.Room.items;
  for (size_t i = 0; i < items.size(); ++i) {
    const CfItemRec& it = items[i];
    // Page numbers outside 0..4 give part 0, which shows no rows.
    if (it.Code() / 100 != part || part == 0) continue;
    // While no item is placed yet, a named first item leaves row 0 blank and starts at row 1.
    if (counter == 0 && !it.Name().empty()) StepItemGridRows(g, counter);
    g.rows[static_cast<size_t>(counter)] = ItemCells(it);
    // Every item is followed by a fresh empty row, so the grid always ends in one.
    StepItemGridRows(g, counter);
    if (CfStarts(it.Name(), kLayerMark))
      for (size_t k = i + 1; k < items.size(); ++k)
        if (items[k].Code() / 100 == part) {
          // After a layer-mark row, an extra empty row separates it from a heading that is the
          // part's next row.
          if (CfStarts(items[k].Name(), "*")) StepItemGridRows(g, counter);
          break;
        }
  }
  g.Tag = 2000;
  FillItemOverviewGrid(e);
}

void FillItemOverviewGrid(CfEditor& e) {
  if (!e.ShowOverview) return;
  CfGrid& o = e.Overview;
  o.rows.clear();
  e.OverviewCounter = -1;
  for (const CfItemRec& it : e.Room.items) {
    const std::string name = it.Name();
    if (name.empty()) continue;
    const bool ac = it.LinkText() == "AC";
    // Rows under 0.01 in magnitude are skipped unless linked "AC"; a layer mark is kept only after
    // at least two shown rows and not directly after another layer mark.
    if (std::fabs(it.Quantity()) < 0.01f && !ac) {
      if (name != kLayerMark) continue;
      if (e.OverviewCounter < 1 || o.At(1, e.OverviewCounter) == kLayerMark) continue;
    }
    StepItemGridRows(o, e.OverviewCounter);
    const int r = e.OverviewCounter;
    o.At(0, r) = std::to_string(it.Code());
    std::string shown = name;
    // An "AC" heading "*Foo" is shown as 【Foo】.
    if (ac && CfStarts(name, "*")) shown = "【" + name.substr(1) + "】";
    o.At(1, r) = shown;
    o.At(2, r) = it.Str(kItemSpec, 100);
    o.At(3, r) = name == kLayerMark || ac ? std::string() : FormatUp2(it.Quantity());
    o.At(4, r) = it.Str(kItemUnit, 20);
    std::string work = it.Str(kItemWork, 100);
    const float newNo = it.F32(kItemNewNo);
    // A negative new number adds "NEW" and its rounded value to the work text, e.g. -2 gives
    // "NEW-2".
    if (newNo < 0) work += "NEW" + std::to_string(Round(newNo));
    o.At(5, r) = work;
  }
}

bool StoreItemGrid(CfEditor& e) {
  const int part = PartOfPage(e.Page2);
  std::vector<CfItemRec> work;
  for (const CfItemRec& it : e.Room.items)
    if (it.Code() / 100 != part) work.push_back(it);
  const CfGrid& g = e.Grid;
  int last = -1;
  for (int r = 0; r < g.RowCount(); ++r)
    for (int c : {0, 2, 3, 4, 5, 6, 7, 8, 9})
      if (!g.At(c, r).empty()) last = r;
  for (int r = 0; r <= last; ++r) {
    std::optional<CfItemRec> it = ItemOfCells(g.rows[static_cast<size_t>(r)], part * 100 + 10);
    if (!it) return false;
    // On the around-fittings page each row also records the active tab at field 4.
    if (e.Page1 == kAroundFittingsPage) it->SetI32(4, e.Page2);
    work.push_back(*it);
  }
  e.Room.items = std::move(work);
  return true;
}

void BuildItemGridBands(CfEditor& e, const std::vector<CfNamedEntryRec>& pasteBoard) {
  e.Bands.clear();
  const CfGrid& g = e.Grid;
  for (int r = 0; r < g.RowCount(); ++r) {
    const std::string& name = g.At(kGridName, r);
    if (!IsHeadingName(name)) continue;
    // A heading's band runs to the next layer-mark row below it, or ends at -9999 when there is
    // none.
    int32_t last = -9999;
    for (int k = r + 1; k < g.RowCount(); ++k)
      if (g.At(kGridName, k) == kLayerMark) {
        last = k;
        break;
      }
    // "**" headings get kind 2, other headings kind 1, and around-fittings headings with an empty
    // quantity kind 5.
    float kind = CfStarts(name, "**") ? 2.0f : 1.0f;
    if (e.Page1 == kAroundFittingsPage && g.At(kGridQty, r).empty()) kind = 5.0f;
    CfNamedEntryRec b;
    b.SetI32(0, r);
    b.SetI32(4, last);
    b.SetF32(8, kind);
    e.Bands.push_back(b);
  }
  for (const CfNamedEntryRec& p : pasteBoard) {
    if (p.F32(8) == -1.0f) continue;
    const std::string text = p.Text();
    int32_t tab = -1;
    // Entries whose text before the first '_' is not an integer tab are skipped.
    if (!TryTextToInt(text.substr(0, text.find('_')), tab)) continue;
    const int32_t lo = std::min(p.I32(0), p.I32(4)), hi = std::max(p.I32(0), p.I32(4));
    auto add = [&](int32_t first, int32_t last, float kind) {
      CfNamedEntryRec b;
      b.SetI32(0, first);
      b.SetI32(4, last);
      b.SetF32(8, kind);
      e.Bands.push_back(b);
    };
    // Example: rows 8 and 5 give lo 5, hi 8 and a kind-3 band over rows 5..7 on the entry's own
    // tab; after a paste at row 20 a kind-4 band covers rows 20..22.
    if (p.F32(8) == 0.0f && tab == e.Page2) add(lo, hi - 1, 3.0f);
    if (e.PasteMade) add(e.PasteRow, e.PasteRow + hi - lo - 1, 4.0f);
  }
}

}  // namespace vorb
