/*
 * Builds the printed take-off pages of the chosen rooms. TakeoffPages picks the rooms from the
 * print choice and asks TypeAPages, TypeBPage and TypeCPage for each room's sheets, ordering them
 * for forward or reverse stacking. TypeAPages draws a grid of three columns on page 1 and two on
 * page 2, places each column's lines by a row counter, and opens another page when a column runs
 * past the last row. Each column's lines come from TypeAColumnLines, which merges the room's
 * result rows of one part group that share name, spec, unit and work.
 */
#include "finishing/FiniTakeoffSheets.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "finishing/FiniResultRows.h"
#include "finishing/FiniTypeBSheet.h"
#include "finishing/FiniTypeCSheet.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Height of the row grid in rows. The binding margin m is taken off it, so a row is H / (kRows -
// m) pixels high.
constexpr int32_t kRows = 68;

// std::nearbyint uses the current rounding mode, which by default rounds halves to even: 2.5 gives
// 2 and 3.5 gives 4.
int32_t R(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// The part words of the codes on TypeA.
std::string PartWord(const std::string& code) {
  static const std::pair<const char*, const char*> words[] = {{"301", "RC壁"}, {"302", "柱"},    {"303", "梁"},
                                                              {"304", "2次壁"}, {"401", "RC巾木"}, {"402", "柱"},
                                                              {"403", "2次壁"}};
  // A code not in the table comes back as its digits, so "501" prints as "501".
  for (const auto& [c, w] : words)
    if (code == c) return w;
  return code;
}

}  // namespace

// Result lines follow the order in which each merge key first appears among the room's rows of the
// group.
std::vector<TypeALine> TypeAColumnLines(const std::vector<FiniResultRow>& rows, int32_t room, int32_t group) {
  // The room's rows of the group; the rows of a room lie together.
  std::vector<FiniResultRow> work;
  // The room's rows are found by a linear scan, and the run stops at the first row of another
  // room. If the room has no rows, first equals rows.size() and the result is empty.
  size_t first = 0;
  while (first < rows.size() && rows[first].I32(row::kRoom) != room) ++first;
  for (size_t i = first; i < rows.size() && rows[i].I32(row::kRoom) == room; ++i)
    if (rows[i].I32(row::kPart) / 100 * 100 == group) work.push_back(rows[i]);
  std::vector<TypeALine> out;
  // Rows merge only when name, spec (first 100 bytes), unit (first 20) and work (first 100) all
  // match.
  const auto key = [](const FiniResultRow& r) {
    return row::Name(r) + "_" + r.Str(row::kSpec, 100) + "_" + r.Str(row::kUnit, 20) + "_" + r.Str(row::kWork, 100);
  };
  std::vector<bool> used(work.size());
  for (size_t w = 0; w < work.size(); ++w) {
    const FiniResultRow& r = work[w];
    // A base quantity is never listed, nor a blank row.
    if (used[w] || row::Name(r) == "↑" || r.I32(row::kFlag) == -1) continue;
    if (r.I32(row::kCount) == 0 && row::Name(r).empty()) continue;
    std::string codes, formula;
    float sum = 0;
    const std::string k = key(r);
    // The scan starts at 0, so it takes r itself as well as every later matching row. Marking each
    // one used keeps it from starting a line of its own.
    for (size_t j = 0; j < work.size(); ++j) {
      if (used[j] || work[j].I32(row::kFlag) == -1 || key(work[j]) != k) continue;
      const std::string code = std::to_string(work[j].I32(row::kPart));
      if (!codes.empty()) codes += "+";
      codes += PartWord(code);
      if (!formula.empty()) formula += "+";
      formula += FormatUp2(row::Qty(work[j]));
      // The quantity is summed from the unrounded values, so Quantity is FormatUp2 of the float
      // total and not the sum of the formatted terms in Formula.
      sum += row::Qty(work[j]);
      used[j] = true;
    }
    const std::string spec = r.Str(row::kSpec, 100);
    // The name carries the spec after "_" only when the spec is not empty. The formula is cut to
    // 200 bytes and the part words to 100.
    out.push_back({row::Name(r) + (spec.empty() ? "" : "_" + spec), FormatUp2(sum), CutToBytes(formula, 200),
                   CutToBytes(codes, 100)});
  }
  return out;
}

std::vector<FiniSheetPage> TypeAPages(const TakeoffFloor& f, int32_t room, int32_t page, int32_t W, int32_t H,
                                      int32_t m) {
  // Page 1 shows groups 100, 200 and 500 in three columns; page 2 shows groups 400 and 300 in two.
  const int32_t n = page == 1 ? 3 : 2;
  const int32_t groups1[] = {100, 200, 500}, groups2[] = {400, 300};
  const char* titles1[] = {"床", "天井", "その他"};
  const char* titles2[] = {"巾木", "壁"};
  // The f arrays hold each field's right edge and the t arrays its left edge, both in tenths of
  // the column width. With colW 500 on page 2, the dividers fall at x 200, 250, 375 and 500 from
  // the column start.
  const double f1[] = {6, 7, 8.5, 10}, f2[] = {4, 5, 7.5, 10};
  const double t1[] = {0, 6, 7, 8.5}, t2[] = {0, 4, 5, 7.5};
  // The row height is rounded to whole pixels: H 680 and m 5 give 680/63 = 10.79, so 11.
  const double rowH = R(static_cast<double>(H) / (kRows - m));
  const int32_t top = R(m * rowH), bottom = R(rowH * 67), colW = R(static_cast<double>(W) / n);
  // The first two rows after the margin hold the column titles and field labels. The last two rows
  // are kept for the ident line and the foot.
  const int32_t firstLine = m + 2, lastLine = kRows - m - 2;

  // The lines of every column, placed by their counter; a counter beyond
  // the page's last row goes on to the next page.
  struct Placed {
    int32_t Column, Counter;
    TypeALine Line;
  };
  std::vector<std::vector<Placed>> pages(1);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t g = page == 1 ? groups1[i] : groups2[i];
    int32_t counter = firstLine;
    size_t sheet = 0;
    std::string previous;
    bool any = false;
    for (const TypeALine& l : TypeAColumnLines(f.Rows, room, g)) {
      // On page 1, a blank row separates lines whose part words differ. No blank row is added at
      // the top of a continued sheet.
      if (page == 1 && any && counter > firstLine && l.Parts != previous) ++counter;
      // Each column overflows on its own, so one column may reach a third sheet while another ends
      // on the first. pages grows to the longest.
      if (counter > lastLine) {
        ++sheet;
        counter = firstLine;
      }
      if (pages.size() <= sheet) pages.resize(sheet + 1);
      pages[sheet].push_back({i, counter, l});
      previous = l.Parts;
      any = true;
      ++counter;
    }
  }

  const std::string ident = SheetIdentLine(
      f, room, " TypeA-", page,
      std::string(page == 1 ? "［床・天井・その他］材料込み数量調書" : "［巾木・壁］材料込み数量調書") + " ｜ ");
  std::vector<FiniSheetPage> out;
  for (const std::vector<Placed>& placed : pages) {
    FiniSheetPage p;
    auto line = [&p](int32_t x1, int32_t y1, int32_t x2, int32_t y2) { p.Lines.push_back({x1, y1, x2, y2}); };
    line(0, top, W, top);
    line(W, top, W, H);
    line(W, H, 0, H);
    line(0, H, 0, top);
    for (int32_t k = 1; k < n; ++k) line(R(k * static_cast<double>(W) / n), top, R(k * static_cast<double>(W) / n), bottom);
    // The horizontal rules run from row m to row 67 - m, whatever the page height.
    for (int32_t u = m; u <= 67 - m; ++u) line(0, R(u * rowH), W, R(u * rowH));
    for (int32_t i = 0; i < n; ++i) {
      p.Texts.push_back({R(i * static_cast<double>(W) / n) + 4, R(rowH * m + 4), page == 1 ? titles1[i] : titles2[i], true});
      const int32_t start = colW * i;
      const char* labels[] = {"仕上", "数量", "計算", "注釈"};
      int32_t x = start;
      for (int k = 0; k < 4; ++k) {
        p.Texts.push_back({x + 4, static_cast<int32_t>(rowH * (m + 1)) + 4, labels[k], true});
        // After each label x moves to the end of that field, where a divider is drawn. The fourth
        // divider lands on the column's right edge.
        x = start + R((page == 1 ? f1[k] : f2[k]) * colW / 10);
        line(x, static_cast<int32_t>(rowH * (m + 1)), x, bottom);
      }
    }
    for (const Placed& pl : placed) {
      const int32_t x0 = pl.Column * colW, y = 4 + static_cast<int32_t>(pl.Counter * rowH);
      const double* t = page == 1 ? t1 : t2;
      // The part words appear only on page 2. An empty text is not added.
      const std::string texts[] = {pl.Line.Name, pl.Line.Quantity, pl.Line.Formula, page == 1 ? "" : pl.Line.Parts};
      for (int k = 0; k < 4; ++k)
        if (!texts[k].empty()) p.Texts.push_back({x0 + R(colW * t[k] / 10) + 4, y, texts[k], false});
    }
    // Every sheet of the page, including the overflow sheets, carries the same ident line.
    p.Texts.push_back({4, R(rowH * (kRows - m - 1)) + 4, ident, true});
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<FiniSheetPage> TakeoffPages(const std::vector<TakeoffFloor>& floors, const FiniPrintChoice& p,
                                        int32_t picked, int32_t W, int32_t H) {
  std::vector<FiniSheetPage> out;
  // Nothing is chosen, so no pages.
  if (!p.Sheets && !p.Sketches && !p.Explanations) return out;
  // Binding uses a margin of 5 rows.
  const int32_t m = p.Binding ? 5 : 0;
  // The rooms in their order, floor by floor.
  std::vector<std::pair<size_t, int32_t>> rooms;
  for (size_t fi = 0; fi < floors.size(); ++fi) {
    const int32_t count = static_cast<int32_t>(floors[fi].Rooms.size());
    if (p.Target == 0) {
      // With Target 0, only the picked room is taken, once on each floor that has that many rooms.
      // picked must lie in 0…8999.
      if (picked >= 0 && picked < 9000 && picked < count) rooms.push_back({fi, picked});
    } else {
      for (int32_t r = 0; r < count; ++r) rooms.push_back({fi, r});
    }
  }
  if (p.Reversed) std::reverse(rooms.begin(), rooms.end());
  // The sheets of one room: C2, C1, B, A2, A1 when stacked in reverse,
  // their opposite otherwise; a kind not chosen is left out.
  enum Kind { A, B, C };
  auto sheets = [&](size_t fi, int32_t r, Kind kind) {
    const TakeoffFloor& f = floors[fi];
    std::vector<FiniSheetPage> pages;
    if (kind == C && p.Explanations)
      for (int32_t page : {2, 1}) pages.push_back(TypeCPage(f, r, page, W, H, m));
    if (kind == B && p.Sketches) pages.push_back(TypeBPage(f, r, W, H, m));
    if (kind == A && p.Sheets)
      for (int32_t page : {2, 1}) {
        std::vector<FiniSheetPage> a = TypeAPages(f, r, page, W, H, m);
        std::reverse(a.begin(), a.end());
        for (FiniSheetPage& pg : a) pages.push_back(std::move(pg));
      }
    if (!p.Reversed) std::reverse(pages.begin(), pages.end());
    for (FiniSheetPage& pg : pages) out.push_back(std::move(pg));
  };
  const std::vector<Kind> kinds = p.Reversed ? std::vector<Kind>{C, B, A} : std::vector<Kind>{A, B, C};
  // OneSet prints every kind for one room before the next room. Otherwise all rooms' first kind
  // comes first, then all rooms' next kind.
  if (p.OneSet) {
    for (const auto& [fi, r] : rooms)
      for (Kind k : kinds) sheets(fi, r, k);
  } else {
    for (Kind k : kinds)
      for (const auto& [fi, r] : rooms) sheets(fi, r, k);
  }
  return out;
}

}  // namespace vorb
