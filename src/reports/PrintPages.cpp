/*
 * Turns print-table rows into pages for the print grid. PrintLevelCursor filters and sorts one
 * level's rows by a five-field key in floor-first or part-first order; BuildLevel1Page and
 * BuildQuantityPage then take rows from the cursor's pos_, skip rows whose grid cell is not
 * selected, stop when the page's subject changes and mark each printed cell. Because pos_ and the
 * grid persist between calls, repeated calls on one cursor yield successive pages until a call
 * returns false.
 */
#include "reports/PrintPages.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "shell/TextUtils.h"

namespace vorb {

// Four-decimal fixed point, rounded to nearest: 1.23456 gives 12346.
Fix ToFix(double v) { return std::llround(v * 10000.0); }

std::string ProgressMark(int level) {
  static const std::array<const char*, 4> kMarks = {"レベル１\r印刷中", "レベル２\r印刷中", "レベル３\r印刷中",
                                                    "レベル４\r印刷中"};
  // Levels outside 1 to 4 give an empty text.
  return level >= 1 && level <= 4 ? kMarks[static_cast<size_t>(level - 1)] : "";
}

// Codes up to 4 keep their number, 5 goes to column 6, 6 to 9, and 7 upward shift by four (7 gives
// 11).
int Level1TestColumn(int32_t code) {
  if (code <= 4) return code;
  if (code == 5) return 6;
  if (code == 6) return 9;
  return code + 4;
}

std::vector<int> Level1LinkedColumns(int column) {
  // Columns 4, 5, 7 and 8 are marked together, as are 9 and 10; part code 4 marks all four.
  if (column == 4 || column == 5 || column == 7 || column == 8) return {4, 5, 7, 8};
  if (column == 9 || column == 10) return {9, 10};
  return {column};
}

std::vector<int> Level1MarkColumns(int32_t code) { return Level1LinkedColumns(Level1TestColumn(code)); }

bool Level1CellSelected(const PrintGridCells& g, int32_t part, int32_t floor) {
  // kAllCode in either index selects everything; otherwise any non-empty cell text means selected.
  if (part == kAllCode || floor == kAllCode) return true;
  return !g.Cell(Level1TestColumn(part), floor).empty();
}

bool GridCellSelected(const PrintGridCells& g, int32_t part, int32_t floor) {
  if (part == kAllCode || floor == kAllCode) return true;
  return !g.Cell(part, floor).empty();
}

void MarkLevel1Cell(PrintGridCells& g, int32_t part, int32_t floor, int mode) {
  for (int c : Level1MarkColumns(part)) g.SetCell(c, floor, mode == 0 ? kPrintMark : ProgressMark(1));
}

void MarkGridCell(PrintGridCells& g, int32_t part, int32_t floor, int level) {
  const std::string text = level == 0 ? std::string(kPrintMark) : ProgressMark(level == 1 ? 0 : level);
  // Level 0 writes the print mark; kAllCode indices go to row or column 0.
  g.SetCell(part == kAllCode ? 0 : part, floor == kAllCode ? 0 : floor, text);
}

namespace {

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// Digits of a flag field, one per kind; anything else is a conversion error.
template <size_t N>
void ReadFlags(const std::string& text, std::array<int32_t, N>& flags, size_t count, const char* field) {
  // Throws at the first position past the text or not a digit, naming it 1-based; flags before it
  // are already set.
  for (size_t k = 0; k < count; ++k) {
    if (k >= text.size() || text[k] < '0' || text[k] > '9')
      throw PrintTableError("「" + std::string(kPrintNameTable) + "」の" + field + "の" + std::to_string(k + 1) +
                            "桁目が数字ではありません。");
    flags[k] = text[k] - '0';
  }
}

}  // namespace

PrintLevelCursor::PrintLevelCursor(const PrintTableData& data, int level, PrintOrder order)
    : data_(data), level_(level) {
  // Level 4 takes the other index: 階別 lists the floor totals.
  index1_ = level == 4 ? order == PrintOrder::ByPart : order == PrintOrder::ByFloor;
  // The run's key range compares the five index fields as one key, field
  // by field, as a composite index does.
  using Key = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>;
  constexpr int32_t M = 9999;
  if (level == 1) {
    auto key = [this](const PrintLevel1Row* r) {
      return index1_ ? Key(r->Floor, r->Part, r->Order, r->LineClass, r->Key)
                     : Key(r->Part, r->Floor, r->Order, r->LineClass, r->Key);
    };
    // Tuples compare field by field, so the first differing field decides: (5, -1, 0, 0, 0) passes
    // because 5 > 0.
    for (const auto& r : data.Level1)
      if (Key(0, 0, 0, 0, 0) <= key(&r) && key(&r) <= Key(M, M, M, M, M)) l1_.push_back(&r);
    // stable_sort keeps table order among rows with equal keys.
    std::stable_sort(l1_.begin(), l1_.end(), [&](auto a, auto b) { return key(a) < key(b); });
    return;
  }
  auto key = [this](const PrintLevel2Row* r) {
    return index1_ ? Key(r->Level, r->Floor, r->Part, r->No, r->Key) : Key(r->Level, r->Part, r->Floor, r->No, r->Key);
  };
  const int32_t second = level == 4 ? kAllCode : 0;
  // Level 4 pins the second field to kAllCode, so only rows whose second key field is kAllCode
  // pass.
  const Key lo(level, second, 0, 0, 0), hi(level, level == 4 ? kAllCode : M, M, M, M);
  for (const auto& r : data.Level2)
    if (lo <= key(&r) && key(&r) <= hi) l2_.push_back(&r);
  std::stable_sort(l2_.begin(), l2_.end(), [&](auto a, auto b) { return key(a) < key(b); });
}

bool BuildLevel1Page(PrintLevelCursor& cur, PrintGridCells& grid, const std::string& projectName, Level1Page& page) {
  page = Level1Page{};
  int32_t prevPart = 0, prevFloor = 0, prevGroup = 0;
  for (int i = 0; i < Level1Page::kRows; ++i) {
    // Skipped rows stay consumed; pos_ lives in the cursor, so the next call continues after this
    // page.
    while (cur.pos_ < cur.l1_.size() && !Level1CellSelected(grid, cur.l1_[cur.pos_]->Part, cur.l1_[cur.pos_]->Floor))
      ++cur.pos_;
    if (cur.pos_ >= cur.l1_.size()) break;
    const PrintLevel1Row& r = *cur.l1_[cur.pos_];
    // A page holds one part and floor; the row that changes them is left for the next call.
    if (prevPart != 0 && prevFloor != 0 && (r.Part != prevPart || r.Floor != prevFloor)) break;
    ++cur.pos_;
    MarkLevel1Cell(grid, r.Part, r.Floor, 1);
    prevPart = r.Part;
    prevFloor = r.Floor;
    page.End = false;
    if (i == 0) page.Title = projectName + "・各部材計算式詳細［" + Trim(r.PartName) + "・" + Trim(r.FloorName) + "］";
    // The group is the first two digits of the zero-padded class: 2101 gives 21 (row class 3),
    // 1501 gives 15 (class 2), 0012 gives 0 (class 1).
    const int32_t g = std::stoi(LeftText(ZeroPadNum(4, r.LineClass), 2));
    const auto I = static_cast<size_t>(i);
    page.RowClass[I] = g == 0 ? 1 : g < 20 ? 2 : 3;
    // Rule class 2 marks the first row of a new group; prevGroup starts at 0, so the first
    // non-zero group gets 2.
    page.RuleClass[I] = g == 0 ? 1 : g != prevGroup ? 2 : 3;
    prevGroup = g;
    page.Name1[I] = r.Name1;
    page.Name2[I] = r.Name2;
    page.Name3[I] = r.Name3;
    page.Formula[I] = r.Formula;
    page.FormulaValue[I] = r.FormulaValue;
    page.Result[I] = r.Result;
    page.Remark[I] = r.Remark;
  }
  return !page.End;
}

namespace {

template <size_t N>
void CopyFix(std::array<Fix, N>& to, const double* from, size_t n) {
  for (size_t k = 0; k < n; ++k) to[k] = ToFix(from[k]);
}

}  // namespace

bool BuildQuantityPage(PrintLevelCursor& cur, PrintGridCells& grid, const std::string& projectName,
                       const std::array<std::string, 4>& misc, QuantityPage& page) {
  page = QuantityPage{};
  const int L = cur.level_;
  const bool byIndex1 = cur.index1_;
  // Level 2 pages hold 18 rows; levels 3 and 4 hold 15.
  const size_t limit = L == 2 ? 18 : 15;
  page.Level = L;
  const PrintNameRow& n = cur.data_.Name;
  page.Unit = n.Unit;
  for (size_t k = 0; k < 5; ++k) {
    page.ConcNames[k] = LeftText(n.ConcNames[k], 20);
    page.FormNames[k] = LeftText(n.FormNames[k], 20);
  }
  for (size_t k = 0; k < 20; ++k) {
    page.RebarNames[k] = LeftText(n.RebarNames[k], 20);
    // With Unit "1", levels 2 and 3 print each weight as 1 (10000 in fixed point); level 4 always
    // uses the table weights.
    page.UnitWeights[k] = L != 4 && n.Unit == "1" ? ToFix(1) : ToFix(n.UnitWeights[k]);
    if (L == 4) page.LossRates[k] = ToFix(n.LossRates[k]);
  }
  for (size_t w = 0; w < static_cast<size_t>(kPrintWelds); ++w) page.WeldNames[w] = LeftText(n.WeldNames[w], 20);
  if (L == 4) {
    page.RowsAreFloors = !byIndex1;
    for (size_t k = 0; k < 3; ++k) page.Areas[k] = ToFix(n.Areas[k]);
  }
  if (L != 2 && byIndex1) {
    // On part-indexed pages, slots 0 to 11 take the fixed part names and 12 to 14 take misc[1] to
    // misc[3].
    for (size_t k = 0; k < 15; ++k) page.RowName[k] = k < 12 ? kPrintPartNames[k] : LeftText(misc[k - 11], 20);
  }

  auto& rows = cur.l2_;
  while (cur.pos_ < rows.size() && !GridCellSelected(grid, rows[cur.pos_]->Part, rows[cur.pos_]->Floor)) ++cur.pos_;
  // No selected row left means no page.
  if (cur.pos_ >= rows.size()) return false;

  // The totals of the page's subject.
  const PrintLevel2Row& first = *rows[cur.pos_];
  // Level 2 reads the level-3 row of its part and floor; level 3 reads the level-4 row with only
  // its floor (by floor) or part set; level 4 reads the level-4 row with both kAllCode. The first
  // match is copied.
  int32_t tFloor = kAllCode, tPart = kAllCode;
  if (L == 2) {
    tFloor = first.Floor;
    tPart = first.Part;
  } else if (L == 3) {
    (byIndex1 ? tFloor : tPart) = byIndex1 ? first.Floor : first.Part;
  }
  const int tLevel = L == 2 ? 3 : 4;
  for (const PrintLevel2Row& t : cur.data_.Level2) {
    if (t.Level != tLevel || t.Floor != tFloor || t.Part != tPart) continue;
    page.TotalPlaces = ToFix(t.Places);
    CopyFix(page.TotalConc, t.Conc.data(), 5);
    CopyFix(page.TotalForm, t.Form.data(), 5);
    CopyFix(page.TotalEarth, t.Earth.data(), 10);
    CopyFix(page.TotalRebar, t.Rebar.data(), 20);
    CopyFix(page.TotalRebarKg, t.RebarKg.data(), 20);
    CopyFix(page.TotalWelds, t.Welds.data(), static_cast<size_t>(kPrintWelds));
    break;
  }

  int32_t prevPart = 0, prevFloor = 0;
  for (size_t i = 0; i < limit; ++i) {
    while (cur.pos_ < rows.size() && !GridCellSelected(grid, rows[cur.pos_]->Part, rows[cur.pos_]->Floor)) ++cur.pos_;
    if (cur.pos_ >= rows.size()) break;
    const PrintLevel2Row& r = *rows[cur.pos_];
    // Level 2 stops on any part or floor change; levels 3 and 4 stop only when their leading index
    // changes.
    if (prevPart != 0 && prevFloor != 0) {
      const bool change = L == 2 ? (r.Part != prevPart || r.Floor != prevFloor)
                                 : byIndex1 ? r.Floor != prevFloor : r.Part != prevPart;
      if (change) break;
    }
    size_t at = i;
    if (L != 2 && byIndex1) {
      if (r.Part < 1 || r.Part > kPrintParts)
        throw PrintTableError("「" + std::string(kPrintLevel2Table) + "」のﾚｺｰﾄﾞ序数 " + std::to_string(r.Key) +
                              " の部材区分 " + std::to_string(r.Part) + " は印刷できません。");
      // Each row goes to slot Part - 1, not to its reading position, so parts land on their named
      // lines.
      at = static_cast<size_t>(r.Part - 1);
    }
    ++cur.pos_;
    MarkGridCell(grid, r.Part, r.Floor, L);
    prevPart = r.Part;
    prevFloor = r.Floor;
    if (i == 0) {
      const std::string part = Trim(r.PartName), floor = Trim(r.FloorName);
      if (L == 2) {
        page.Title = projectName + "・部位別階別集計表［" + part + "・" + floor + "］";
        page.Subtitle = "［" + part + "・" + floor + "］";
      } else if (L == 3) {
        const std::string& what = byIndex1 ? floor : part;
        page.Title = projectName + (byIndex1 ? "・階別集計表［" : "・部位別集計表［") + what + "］";
        page.Subtitle = "［" + what + "］";
      } else {
        page.Title = projectName + (page.RowsAreFloors ? "・階別総集計表" : "・部位別総集計表");
      }
    }
    page.End = false;
    if (L == 2) {
      page.No[at] = ToFix(r.No);
      page.RowName[at] = LeftText(r.Name, 20);
      page.Places[at] = ToFix(r.Places);
    } else if (byIndex1) {
      page.RowName[at] = LeftText(r.PartName, 20);
    } else {
      page.RowName[at] = LeftText(r.FloorName, 20);
    }
    for (size_t k = 0; k < 5; ++k) {
      page.Conc[k][at] = ToFix(r.Conc[k]);
      page.Form[k][at] = ToFix(r.Form[k]);
    }
    for (size_t k = 0; k < 10; ++k) page.Earth[k][at] = ToFix(r.Earth[k]);
    for (size_t k = 0; k < 20; ++k) page.Rebar[k][at] = ToFix(r.Rebar[k]);
    for (size_t k = 0; k < static_cast<size_t>(kPrintWelds); ++k) page.Welds[k][at] = ToFix(r.Welds[k]);
  }
  // The flags are read after the rows, so a bad flag field throws after pos_ and the grid marks
  // have already moved on.
  ReadFlags(n.RebarFlags, page.RebarFlags, 20, "鉄筋FLG");
  ReadFlags(n.WeldFlags, page.WeldFlags, static_cast<size_t>(kPrintWelds), "圧接FLG");
  return !page.End;
}

}  // namespace vorb
