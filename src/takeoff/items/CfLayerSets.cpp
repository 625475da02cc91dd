/*
 * Maintains layer sets in the item grid: runs of named material rows ended by a layer-mark row.
 * Closing a set (CloseLayerSet, then RegisterLayerSet) stamps one code on the run and registers
 * single and composite masters of the active part. Inserting masters writes rows plus their
 * closing mark and then moves the cursor through the grid's saved Tag. EvalItemRowFormula sums a
 * layer's formulas into its quantity column, and RebuildPartItems turns the whole grid back into
 * the room's items for the part. All of these find their rows by scanning the name column up or
 * down for empty names, headings and marks.
 */
#include "takeoff/items/CfLayerSets.h"

#include <cmath>

#include "common/Numerics.h"
#include "shell/Global.h"
#include "takeoff/data/CfItemLinks.h"
#include "takeoff/items/CfFormulaCheck.h"
#include "takeoff/items/CfItemGrid.h"

namespace vorb {

namespace {

const std::string& NameAt(const CfGrid& g, int r) { return g.At(kGridName, r); }

// Leaves an empty row below a newly closed set.
void AddEmptyLastRow(CfGrid& g) { g.rows.emplace_back(); }

}  // namespace

bool IsBlankItemRow(const CfGrid& g, int r) { return g.Cell(kGridName, r).empty() && g.Cell(kGridSpec, r).empty(); }

// Walks up from r, clamped to the last row. A layer mark above r ends the walk first, so rows of a
// closed set below a heading are not small-part rows; a mark on r itself is ignored.
bool IsSmallPartRow(const CfGrid& g, int r) {
  for (int k = std::min(r, g.RowCount() - 1); k >= 0; --k) {
    if (NameAt(g, k) == kLayerMark && k != r) return false;
    if (IsHeadingName(NameAt(g, k))) return true;
  }
  return false;
}

// Searches up for a row that is empty in both the name column and column c; the block starts just
// below it, and the start stays r when no such row exists.
int FindBlockStartRow(const CfGrid& g, int c, int r) {
  int first = r;
  for (int k = r - 1; k >= 0; --k)
    if (g.Cell(kGridName, k).empty() && g.Cell(c, k).empty()) {
      first = k + 1;
      break;
    }
  // When the start row's name carries a heading mark, r − 1 is returned instead of the start.
  return HasHeadingMark(g.Cell(kGridName, first)) ? r - 1 : first;
}

int FindNextLayerMark(const CfGrid& g, int r) {
  for (int k = std::max(r, 0); k < g.RowCount(); ++k)
    if (NameAt(g, k) == kLayerMark) return k;
  return r - 1;
}

bool CloseLayerSet(TComplexFormulaData& d, CfEditor& e) {
  CfGrid& g = e.Grid;
  const int r = g.CurRow;
  // There must be a row above the cursor to close.
  if (r <= 0 || r >= g.RowCount()) return false;
  const std::string& above = g.At(g.CurCol, r - 1);
  if (above.empty() || above == kLayerMark) return false;
  RegisterLayerSet(d, e);
  AddEmptyLastRow(g);
  return true;
}

void RegisterLayerSet(TComplexFormulaData& d, CfEditor& e) {
  CfGrid& g = e.Grid;
  const int mark = g.CurRow;
  const int part = PartOfPage(e.Page2);
  // The mark is written into the cursor's column, which need not be the name column.
  g.At(g.CurCol, mark) = kLayerMark;
  // The code defaults to part*100 (300 on part 3) and is replaced by the code of the nearest
  // heading row above.
  std::string code = std::to_string(part * 100);
  for (int k = mark - 1; k >= 0; --k)
    if (HasHeadingMark(NameAt(g, k))) {
      code = g.At(kGridCode, k);
      break;
    }
  int start = 0;
  // The set starts just below the nearest heading, empty name or previous mark, or at row 0 when
  // there is none.
  for (int k = mark - 1; k >= 0; --k) {
    const std::string& name = NameAt(g, k);
    if (HasHeadingMark(name) || name.empty() || name == kLayerMark) {
      start = k + 1;
      break;
    }
  }
  // The mark row gets the set's code too.
  for (int k = start; k <= mark; ++k) g.At(kGridCode, k) = code;
  std::vector<EditRow> run;
  for (int k = start; k < mark; ++k)
    run.push_back({code, NameAt(g, k), g.At(kGridSpec, k), CutToBytes(g.At(kGridUnit, k), 20), g.At(kGridWork, k)});
  // An empty run or part 0 gets only the codes; no masters are registered.
  if (run.empty() || part == 0) return;
  auto p = static_cast<size_t>(part);
  RegisterSingleMasters(d.Schedule.SingleMasters[p], part, e.Page1, run);
  RegisterCompositeMaster(d.Schedule.CompositeMasters[p], part, e.Page1, run);
}

void GotoFormulaCellAfterMaster(CfEditor& e, bool directInput) {
  CfGrid& g = e.Grid;
  // Tag holds column*1000 + row: Tag 3012 means row 12, column 3.
  const int r = g.Tag % 1000;
  if (directInput) {
    // The layer holding r starts below the nearest empty name or mark above it; from there the
    // first row whose name is not a mark, "<S>" or "<M>" is the target.
    int first = 0;
    for (int k = r - 1; k >= 0; --k) {
      const std::string& name = g.Cell(kGridName, k);
      if (name.empty() || name == kLayerMark) {
        first = k + 1;
        break;
      }
    }
    int target = -1;
    for (int k = first; k < g.RowCount(); ++k) {
      const std::string& name = NameAt(g, k);
      if (!name.empty() && name != kLayerMark && name != "<S>" && name != "<M>") {
        target = k;
        break;
      }
    }
    if (target >= 0) {
      g.CurRow = target;
      g.CurCol = kGridFormula;
    } else {
      g.CurRow = r;
      g.CurCol = g.Tag / 1000;
    }
  } else {
    // Otherwise the cursor goes to the name cell of the row after r.
    g.CurRow = r + 1;
    g.CurCol = kGridName;
  }
  g.SaveTag();
}

int InsertSingleMasterRow(const TComplexFormulaData& d, CfEditor& e, const MasterRow& m, bool singleLayer,
                          bool directInput) {
  CfGrid& g = e.Grid;
  // Clamping to RowCount lets the insertion also append after the last row.
  g.CurRow = std::clamp(g.CurRow, 0, g.RowCount());
  InsertItemGridRows(g, 1);
  std::string code = std::to_string(DefaultCodeOfPage(e.Page2));
  const auto& masters = d.Schedule.SingleMasters[static_cast<size_t>(PartOfPage(e.Page2))];
  int32_t index = -1;
  // An unparsable or out-of-range index keeps the page's default code.
  if (TryTextToInt(m[0], index) && index >= 0 && static_cast<size_t>(index) < masters.size())
    code = std::to_string(masters[static_cast<size_t>(index)].I32(12));
  auto& row = g.rows[static_cast<size_t>(g.CurRow)];
  row[kGridCode] = code;
  // Only columns 2 to 5 are copied from the picker row.
  for (int c = 2; c <= 5; ++c) row[static_cast<size_t>(c)] = m[static_cast<size_t>(c)];
  ++g.CurRow;
  g.CurCol = kGridName;
  g.SaveTag();
  // Without singleLayer, no mark is added and the cursor stays on the row after the new one.
  if (!singleLayer) return 1;
  InsertItemGridRows(g, 1);
  g.At(kGridCode, g.CurRow) = code;
  g.At(kGridName, g.CurRow) = kLayerMark;
  // Relies on the Tag saved above, taken with the cursor on the row where the mark now sits.
  GotoFormulaCellAfterMaster(e, directInput);
  return 2;
}

int InsertCompositeMasterRows(CfEditor& e, const std::vector<MasterRow>& rows, bool directInput) {
  CfGrid& g = e.Grid;
  g.CurRow = std::clamp(g.CurRow, 0, g.RowCount());
  std::string code = std::to_string(DefaultCodeOfPage(e.Page2));
  // The composite takes the code of the nearest named row above the cursor, else the page default.
  for (int k = g.CurRow - 1; k >= 0; --k)
    if (!NameAt(g, k).empty()) {
      code = g.At(kGridCode, k);
      break;
    }
  InsertItemGridRows(g, static_cast<int>(rows.size()));
  for (const MasterRow& m : rows) {
    auto& row = g.rows[static_cast<size_t>(g.CurRow)];
    row[kGridCode] = code;
    for (int c = 2; c <= 5; ++c) row[static_cast<size_t>(c)] = m[static_cast<size_t>(c)];
    ++g.CurRow;
  }
  // Tag is saved with the cursor just after the composite rows, before the mark is inserted there.
  g.SaveTag();
  InsertItemGridRows(g, 1);
  g.At(kGridCode, g.CurRow) = code;
  g.At(kGridName, g.CurRow) = kLayerMark;
  GotoFormulaCellAfterMaster(e, directInput);
  return static_cast<int>(rows.size()) + 1;
}

std::optional<double> EvalItemRowFormula(CfEditor& e, TFormula& f, int r) {
  CfGrid& g = e.Grid;
  // A row out of range or without a formula gives 0.0, not a failure.
  if (r < 0 || r >= g.RowCount() || g.At(kGridFormula, r).empty()) return 0.0;
  int start = 0;
  // The layer starts below the nearest mark at or above r, then skips blank rows but never passes
  // r.
  for (int k = r; k >= 0; --k)
    if (NameAt(g, k) == kLayerMark) {
      start = k + 1;
      break;
    }
  while (start < r && IsBlankItemRow(g, start)) ++start;
  int end = -1;
  // Searching down, a heading anywhere except at the start ends the search before a mark is found.
  for (int k = r; k < g.RowCount(); ++k) {
    if (IsHeadingName(NameAt(g, k)) && k != start) break;
    if (NameAt(g, k) == kLayerMark) {
      end = k;
      break;
    }
  }
  // A row outside a closed layer has no layer quantity.
  if (end < 0) return 0.0;
  double sum = 0;
  for (int k = start; k < end; ++k) {
    // Every row of the layer takes the start row's code.
    g.At(kGridCode, k) = g.At(kGridCode, start);
    const std::string& formula = g.At(kGridFormula, k);
    if (formula.empty()) continue;
    // Each formula is evaluated with the running sum before it, so a sum of 1.5 and a formula of
    // 2*3 give 7.5.
    std::optional<double> v = EvalFormulaChecked(f, FormatFix3D(sum) + "+" + formula, NameAt(g, k));
    if (!v) return std::nullopt;
    double kept = 0;
    // The sum is passed through its formatted text, so each step continues from the value as
    // formatted.
    TryTextToReal(FormatFix3D(*v), kept);
    sum = kept;
  }
  // A near-zero sum is returned without writing quantities or applying the edit.
  if (std::fabs(sum) <= 0.001) return sum;
  // Unnamed rows get an empty quantity.
  for (int k = start; k < end; ++k) g.At(kGridQty, k) = NameAt(g, k).empty() ? std::string() : FormatFix3D(sum);
  if (!ApplyFormulaEdit(e)) return std::nullopt;
  return sum;
}

bool RebuildPartItems(CfEditor& e) {
  CfGrid& g = e.Grid;
  const int part = PartOfPage(e.Page2);
  // Codes run down the grid: a row whose name starts with "*" sets the running code and every
  // other row takes it; before any such row the code is part*100+1.
  std::string running = std::to_string(part * 100 + 1);
  for (int r = 0; r < g.RowCount(); ++r) {
    if (CfStarts(NameAt(g, r), "*")) running = g.At(kGridCode, r);
    else g.At(kGridCode, r) = running;
  }
  std::vector<CfItemRec> work;
  for (int r = 0; r < g.RowCount(); ++r) {
    CfGrid::Cells cells = g.rows[static_cast<size_t>(r)];
    // The link cell is cleared only in the copy; ParseItemLineRanges builds the links afterwards.
    cells[kGridLink].clear();
    std::optional<CfItemRec> it = ItemOfCells(cells, part * 100 + 1);
    // A refused row returns before e.Room.items is touched.
    if (!it) return false;
    work.push_back(*it);
  }
  ParseItemLineRanges(work);
  std::vector<CfItemRec> out;
  // Items of other parts (by code/100) keep their order, and the rebuilt part follows them at the
  // end.
  for (const CfItemRec& it : e.Room.items)
    if (it.Code() / 100 != part) out.push_back(it);
  out.insert(out.end(), work.begin(), work.end());
  e.Room.items = std::move(out);
  return true;
}

}  // namespace vorb
