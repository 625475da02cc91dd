// The concrete, formwork and earthwork totals pages of levels 4 and 3:
// by report part, by floor, one floor by report part, one calculation part
// by floor. Wide pages hold up to 22 kinds of one table; when the run has
// at most five concrete and five formwork kinds both tables share a page.
#include <functional>

#include "common/Cp932.h"
#include "reports/MemoCsv.h"
#include "reports/draw/MemoPrint.h"
#include "shell/Global.h"

namespace vorb {
namespace {

// Every amount in the totals is held as text, so each value is parsed with MemoNumber before it is
// compared, divided or formatted.
double Num(const std::string& s) { return MemoNumber(s); }

// Headings of the ten earthwork groups; index e here is also the group's position on the page and
// the first index of the earthwork tables.
const std::array<const char*, kEarthGroups> kEarthHeads = {
    "  捨コン", "捨ｺﾝ型枠長", "   地業", "  ﾗｯﾌﾟﾙｺﾝ", " ﾗｯﾌﾟﾙ型枠", "  根伐", "  盛土", "  鋤取", "  埋戻", "  残土"};

// One page kind: its rows and the tables it reads.
struct Member {
  // Passed to Header as the page's title text.
  std::string suffix;
  // Row indices in print order; each is handed unchanged to label, cell, rowTotal and earthCell,
  // so they must be valid indices of whatever tables those lambdas read.
  std::vector<size_t> rows;
  // The lambdas capture the caller's locals by reference, so a Member must not outlive the
  // function that builds it.
  std::function<std::string(size_t)> label;
  // Concrete (form = false) or formwork tables.
  std::function<const ItemTexts&(bool form)> present;
  // These return the text for one kind in one row, a kind's column total, a row's total and the
  // grand total. Percentages in a kind column are taken against that column's total, and
  // percentages in the row-total column against the grand total.
  std::function<const std::string&(bool form, size_t row, size_t kind)> cell;
  std::function<const std::string&(bool form, size_t kind)> colTotal;
  std::function<const std::string&(bool form, size_t row)> rowTotal;
  std::function<const std::string&(bool form)> grand;
  // Heading of group 11, the row-total column on wide pages: wideHead for concrete and
  // wideFormHead for formwork. compactFormHead names the same column for formwork on compact
  // pages.
  const char* wideHead;
  const char* wideFormHead;
  const char* compactFormHead;
  std::function<const std::string&(size_t e, size_t row)> earthCell;
  std::function<const std::string&(size_t e)> earthTotal;
  // When set, Earth adds a ratio row below the earthwork totals.
  bool ratioRow;  // level 4
};

// Begin must run before any drawing, because Grid and the text helpers read the frame f_ that
// Begin copies from the sheet.
class Pages {
 public:
  Pages(MemoPrintContext& ctx, const Member& m) : ctx_(ctx), m_(m), sh_(ctx, 38, 40, false, kMemoGothic) {}

  // Both tables side by side when the run has at most five kinds of each.
  static bool Compact(const RunTotals& t) {
    return MemoKindColumns(t.TotalConc).size() <= 5 && MemoKindColumns(t.TotalForm).size() <= 5;
  }

  void Begin() {
    sh_.Begin();
    f_ = sh_.F();
  }
  void Header() {
    // The heavier pen is set just for the header; Grid passes pen 4 explicitly on every line.
    sh_.C().SetPen(2);
    sh_.Header(m_.suffix, 12, 9);
  }

  // The grid of a block from row b to row last, pen 4.
  void Grid(int b, int last) {
    // Group g covers columns 2+3g to 5+3g, and column 0 to 2 holds the row labels. The group
    // borders run the full height of the block from row b.
    for (int c : {0, 2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35, 38}) sh_.Line(f_.X(c), f_.Y(b), f_.X(c), f_.Y(last + 1), 4);
    // The inner lines at 4+3g start one row lower, at b+1. This leaves the heading row whole and
    // splits every row below it into a value part and a percent part.
    for (int c = 4; c <= 37; c += 3) sh_.Line(f_.X(c), f_.Y(b + 1), f_.X(c), f_.Y(last + 1), 4);
    for (int r = b; r <= last + 1; ++r) sh_.Line(f_.Left, f_.Y(r), f_.X(38), f_.Y(r), 4);
  }
  int P60() const { return f_.PrintUnit / 60; }
  int P10() const { return f_.PrintUnit / 10; }
  int TextY(int r) const { return f_.Y(r) + f_.Top / 20; }
  // Labels longer than 8 CP932 bytes are drawn one size smaller, 8 instead of 9.
  void Label(int r, const std::string& text) { sh_.Text(f_.X(0) + P60(), TextY(r), Cp932Length(text) <= 8 ? 9 : 8, text); }
  void Head(int c, int r, const std::string& text) { sh_.Text(f_.X(c) + P10(), TextY(r), 9, text); }
  void SubHeads(int b, int groups) {
    for (int g = 0; g < groups; ++g) {
      sh_.Text(f_.X(2 + 3 * g) + f_.ColW / 2, TextY(b + 1), 9, "小計");
      sh_.Text(f_.X(4 + 3 * g) + f_.ColW / 4, TextY(b + 1), 9, "％");
    }
  }
  // A value and its share of total in group g; zero values stay blank.
  void Cell(int g, int r, double v, double total) {
    // A zero value leaves both of its cells blank. A zero total only suppresses the percent, which
    // avoids dividing by zero.
    if (v == 0) return;
    sh_.Text(f_.X(2 + 3 * g) + P60(), TextY(r), 7, PadLeftBlanks(MemoAmount(v, 2), 11));
    // Example: v = 25 and total = 200 give 12.5, shown right-aligned in 5 places.
    if (total != 0)
      sh_.Text(f_.X(4 + 3 * g) + P60(), TextY(r), 7, PadLeftBlanks(FormatUp1(static_cast<float>(v / total * 100)), 5));
  }
  void TotalCell(int g, int r, double v) {
    if (v == 0) return;
    sh_.Text(f_.X(2 + 3 * g) + P60(), TextY(r), 7, PadLeftBlanks(MemoAmount(v, 2), 11));
    sh_.Text(f_.X(4 + 3 * g) + P60(), TextY(r), 7, "100.0");
  }

  // One table's kinds in groups first.., its row total in group totalGroup.
  void Fill(bool form, int b, const std::vector<size_t>& kinds, int first, int totalGroup, const char* totalHead,
            const std::vector<size_t>& rows, int totalsRow) {
    const auto& names = form ? ctx_.Run.FormNames : ctx_.Run.ConcNames;
    // Kind headings take group first+g, so the kinds fill consecutive groups starting at first.
    for (size_t g = 0; g < kinds.size(); ++g) Head(2 + 3 * (first + static_cast<int>(g)), b, names[kinds[g]]);
    Head(2 + 3 * totalGroup, b, totalHead);
    // The grand total is the base for the percentages in the row-total column.
    const double grand = Num(m_.grand(form));
    for (size_t i = 0; i < rows.size(); ++i) {
      // Data rows start two rows below b, after the heading row and the sub-heading row.
      const int r = b + 2 + static_cast<int>(i);
      for (size_t g = 0; g < kinds.size(); ++g)
        Cell(first + static_cast<int>(g), r, Num(m_.cell(form, rows[i], kinds[g])), Num(m_.colTotal(form, kinds[g])));
      Cell(totalGroup, r, Num(m_.rowTotal(form, rows[i])), grand);
    }
    for (size_t g = 0; g < kinds.size(); ++g)
      TotalCell(first + static_cast<int>(g), totalsRow, Num(m_.colTotal(form, kinds[g])));
    // The totals row always shows 100.0 for each non-zero total.
    TotalCell(totalGroup, totalsRow, grand);
  }
  void RowLabels(int b, const std::vector<size_t>& rows, int totalsRow, const char* totalsLabel) {
    for (size_t i = 0; i < rows.size(); ++i) Label(b + 2 + static_cast<int>(i), m_.label(rows[i]));
    Label(totalsRow, totalsLabel);
  }

  bool EarthPrinted() const {
    // Earthwork prints only when its sheet is ticked and the ten group totals do not sum to zero.
    if (!ctx_.Settings.Sheets[kSheetEarthwork]) return false;
    double sum = 0;
    for (size_t e = 0; e < kEarthGroups; ++e) sum += Num(m_.earthTotal(e));
    return sum != 0;
  }
  // The earthwork table of rows at b; n data rows (the standard block has
  // 15 and a row for the ratios, a sized one ends with its totals).
  void Earth(int b, const std::vector<size_t>& rows, int n, bool sized = false) {
    // The block is laid out as heading row b, sub-headings b+1, n data rows, then totals at b+n+2.
    const int totalsRow = b + n + 2;
    // An unsized grid reaches one row further, so that the ratio row is framed.
    Grid(b, sized ? totalsRow : totalsRow + 1);
    for (size_t e = 0; e < kEarthGroups; ++e) Head(2 + 3 * static_cast<int>(e), b, kEarthHeads[e]);
    SubHeads(b, 10);
    RowLabels(b, rows, totalsRow, "タイプ別計");
    for (size_t i = 0; i < rows.size(); ++i)
      for (size_t e = 0; e < kEarthGroups; ++e)
        Cell(static_cast<int>(e), b + 2 + static_cast<int>(i), Num(m_.earthCell(e, rows[i])), Num(m_.earthTotal(e)));
    for (size_t e = 0; e < kEarthGroups; ++e) TotalCell(static_cast<int>(e), totalsRow, Num(m_.earthTotal(e)));
    if (!m_.ratioRow) return;
    Label(totalsRow + 1, " 比率");
    // Each ratio divides a group total by the first entry of Run.Areas. If that area is zero, the
    // " 比率" label stays but no ratios or units are printed.
    const double area = Num(ctx_.Run.Areas[0]);
    if (area == 0) return;
    for (size_t e = 0; e < kEarthGroups; ++e) {
      // The ratio is rounded by FormatUp2 and parsed again, so the printed number matches the
      // rounded text.
      const double r = Num(FormatUp2(static_cast<float>(Num(m_.earthTotal(e)) / area)));
      const int c = 2 + 3 * static_cast<int>(e);
      if (r != 0) sh_.Text(f_.X(c) + P60(), TextY(totalsRow + 1), 7, PadLeftBlanks(MemoAmount(r, 2), 11));
      // The unit written after each ratio depends on the group: group 1 gets m, group 4 gets m2,
      // and every other group gets m3.
      sh_.Text(f_.X(c + 2) + P60(), TextY(totalsRow + 1), 7, e == 1 ? "m/建" : e == 4 ? "m2/建" : "m3/建");
    }
  }

  // Rows in groups of size.
  static std::vector<std::vector<size_t>> Groups(const std::vector<size_t>& rows, size_t size) {
    std::vector<std::vector<size_t>> out;
    // Example: 35 rows in groups of 15 give 15, 15 and 5 rows. No rows give no groups, and
    // therefore no pages.
    for (size_t i = 0; i < rows.size(); i += size)
      out.emplace_back(rows.begin() + static_cast<long>(i), rows.begin() + static_cast<long>(std::min(rows.size(), i + size)));
    return out;
  }

  // A table is printed when it is checked and the page has kinds of it.
  bool TableShown(bool form) const {
    // MemoKindColumns on the page's present table decides which kinds appear.
    return ctx_.Settings.Sheets[form ? kSheetFormwork : kSheetConcrete] && !MemoKindColumns(m_.present(form)).empty();
  }

  // Wide pages: each checked table in pages of 22 kinds, rows in groups of 15.
  void Wide() {
    for (bool form : {false, true}) {
      if (!ctx_.Settings.Sheets[form ? kSheetFormwork : kSheetConcrete]) continue;
      auto kinds = MemoKindColumns(m_.present(form));
      // Each page takes 22 kinds, 11 in the upper half at row 0 and 11 in the lower half at row
      // 20. Group 11 holds the row total. With 30 kinds, page p=0 holds kinds 0–10 and 11–21, and
      // page p=22 holds kinds 22–29 in the upper half only, because the break skips the empty
      // lower half.
      for (size_t p = 0; p < kinds.size(); p += 22)
        for (const auto& rows : Groups(m_.rows, 15)) {
          Begin();
          for (int half = 0; half < 2; ++half) {
            const size_t from = p + 11 * static_cast<size_t>(half);
            if (from >= kinds.size()) break;
            std::vector<size_t> part(kinds.begin() + static_cast<long>(from),
                                     kinds.begin() + static_cast<long>(std::min(kinds.size(), from + 11)));
            const int b = 20 * half;
            // The grid spans rows b to b+17: heading, sub-heading, 15 data rows and totals at
            // b+17, regardless of how many rows the group has.
            Grid(b, b + 17);
            if (half == 0) Header();
            SubHeads(b, 12);
            RowLabels(b, rows, b + 17, "種類別計");
            Fill(form, b, part, 0, 11, form ? m_.wideFormHead : m_.wideHead, rows, b + 17);
          }
        }
    }
  }

  // The compact block of rows at b with n data rows; false when neither
  // table is filled.
  bool CompactBlock(int b, const std::vector<size_t>& rows, int n, bool headerFirst) {
    // If neither table is shown, the caller must print the header itself if it wants one.
    const bool conc = TableShown(false), form = TableShown(true);
    if (!conc && !form) return false;
    const int totalsRow = b + n + 2;
    Grid(b, totalsRow);
    if (headerFirst) Header();
    SubHeads(b, 12);
    RowLabels(b, rows, totalsRow, "種類別計");
    // Concrete kinds fill groups from 0 with its total in group 5, and formwork fills groups from
    // 6 with its total in group 11. The layout relies on at most five kinds of each, which the
    // callers check with Compact.
    if (conc) Fill(false, b, MemoKindColumns(m_.present(false)), 0, 5, "ｺﾝｸﾘｰﾄ計", rows, totalsRow);
    if (form) Fill(true, b, MemoKindColumns(m_.present(true)), 6, 11, m_.compactFormHead, rows, totalsRow);
    return true;
  }

  bool AnyKindTable() const { return TableShown(false) || TableShown(true); }

  // Earthwork pages: rows in groups of size, n data rows per grid.
  void EarthPages(size_t size, bool sizedToRows) {
    // Nothing is printed, not even a page, when EarthPrinted is false.
    if (!EarthPrinted()) return;
    for (const auto& rows : Groups(m_.rows, size)) {
      Begin();
      Header();
      // With sizedToRows the grid ends at the last real row plus totals; otherwise every page
      // keeps 15 rows and the ratio row.
      Earth(0, rows, sizedToRows ? static_cast<int>(rows.size()) : 15, sizedToRows);
    }
  }

  MemoPrintContext& ctx_;
  const Member& m_;
  MemoSheet sh_;
  MemoPageFrame f_;
};

std::vector<size_t> PartRows() {
  std::vector<size_t> rows;
  // One row for each report part, indices 0 to kResultKinds-1.
  for (size_t r = 0; r < kResultKinds; ++r) rows.push_back(r);
  return rows;
}

std::vector<size_t> FloorRows(int32_t from, int32_t to) {
  std::vector<size_t> rows;
  // The range is clamped to floors 1..100. Example: (0, 120) gives floors 1 to 100, and a floor
  // count of 0 gives no rows.
  for (int32_t f = std::max(from, 1); f <= std::min(to, 100); ++f) rows.push_back(static_cast<size_t>(f));
  return rows;
}

}  // namespace

void PrintConcFormTotals(MemoPrintContext& ctx) {
  const RunTotals& t = *ctx.Totals;
  const MemoRun& run = ctx.Run;
  const bool apart = ctx.Settings.GirdersApart;
  Member m{"・部位別総集計表",
           PartRows(),
           [&](size_t r) { return MemoReportPartLabel(static_cast<int32_t>(r), apart, run); },
           [&](bool form) -> const ItemTexts& { return form ? t.TotalForm : t.TotalConc; },
           [&](bool form, size_t r, size_t k) -> const std::string& { return (form ? t.PartForm : t.PartConc)[r][k]; },
           [&](bool form, size_t k) -> const std::string& { return (form ? t.TotalForm : t.TotalConc)[k]; },
           [&](bool form, size_t r) -> const std::string& { return (form ? t.PartFormSum : t.PartConcSum)[r]; },
           [&](bool form) -> const std::string& { return form ? t.GrandForm : t.GrandConc; },
           "部位別計",
           "部位別計",
           "型 枠 計",
           [&](size_t e, size_t r) -> const std::string& { return t.PartEarth[e][r]; },
           [&](size_t e) -> const std::string& { return t.TotalEarth[e]; },
           true};
  Pages p(ctx, m);
  // The wide layout is used when either concrete or formwork has more than five kinds across the
  // run. Earthwork then gets its own pages.
  if (!Pages::Compact(t)) {
    p.Wide();
    p.EarthPages(15, false);
    return;
  }
  // One page: the kind block above, the earthwork table below.
  const bool kinds = p.AnyKindTable(), earth = p.EarthPrinted();
  if (!kinds && !earth) return;
  p.Begin();
  // When no kind table is shown, the header is still printed so that the earthwork-only page has a
  // title.
  if (!p.CompactBlock(0, m.rows, 15, true)) p.Header();
  if (earth) p.Earth(20, m.rows, 15);
}

void PrintConcFormTotalsByFloor(MemoPrintContext& ctx) {
  const RunTotals& t = *ctx.Totals;
  const MemoRun& run = ctx.Run;
  // Rows are floors 1 to FloorCount, and the percentages are taken against the run's per-kind and
  // grand totals.
  Member m{"・階別総集計表",
           FloorRows(1, run.FloorCount),
           [&](size_t f) { return run.FloorNames[f]; },
           [&](bool form) -> const ItemTexts& { return form ? t.TotalForm : t.TotalConc; },
           [&](bool form, size_t f, size_t k) -> const std::string& { return (form ? t.FloorForm : t.FloorConc)[f][k]; },
           [&](bool form, size_t k) -> const std::string& { return (form ? t.TotalForm : t.TotalConc)[k]; },
           [&](bool form, size_t f) -> const std::string& { return (form ? t.FloorFormSum : t.FloorConcSum)[f]; },
           [&](bool form) -> const std::string& { return form ? t.GrandForm : t.GrandConc; },
           "ｺﾝｸﾘｰﾄ計",
           "型枠計",
           "型枠計",
           [&](size_t e, size_t f) -> const std::string& { return t.FloorEarth[e][f]; },
           [&](size_t e) -> const std::string& { return t.TotalEarth[e]; },
           true};
  Pages p(ctx, m);
  if (!Pages::Compact(t)) {
    p.Wide();
    p.EarthPages(15, false);
    return;
  }
  // Pages of 30 floors: 15 in the upper block, 15 in the lower.
  if (p.AnyKindTable())
    for (const auto& page : Pages::Groups(m.rows, 30)) {
      p.Begin();
      std::vector<size_t> upper(page.begin(), page.begin() + static_cast<long>(std::min<size_t>(15, page.size())));
      p.CompactBlock(0, upper, 15, true);
      if (page.size() > 15) p.CompactBlock(20, std::vector<size_t>(page.begin() + 15, page.end()), 15, false);
    }
  // Earthwork always gets separate pages of 15 floors here, even in the compact case.
  p.EarthPages(15, false);
}

void PrintFloorConcForm(MemoPrintContext& ctx, int32_t floor) {
  const RunTotals& t = *ctx.Totals;
  const MemoRun& run = ctx.Run;
  // An out-of-range floor prints nothing. The check is needed because F indexes FloorNames and
  // every per-floor table.
  if (floor < 1 || floor > 100) return;
  const auto F = static_cast<size_t>(floor);
  const bool apart = ctx.Settings.GirdersApart;
  // Kinds are chosen from the run totals, but cells, column totals and the grand total come from
  // this floor's tables only. No ratio row is printed.
  Member m{"・階別集計表[ " + run.FloorNames[F] + " ]",
           PartRows(),
           [&](size_t r) { return MemoReportPartLabel(static_cast<int32_t>(r), apart, run); },
           [&](bool form) -> const ItemTexts& { return form ? t.TotalForm : t.TotalConc; },
           [&](bool form, size_t r, size_t k) -> const std::string& { return (form ? t.PartFloorForm : t.PartFloorConc)[r][F][k]; },
           [&](bool form, size_t k) -> const std::string& { return (form ? t.FloorForm : t.FloorConc)[F][k]; },
           [&](bool form, size_t r) -> const std::string& { return (form ? t.PartFloorFormSum : t.PartFloorConcSum)[r][F]; },
           [&](bool form) -> const std::string& { return (form ? t.FloorFormSum : t.FloorConcSum)[F]; },
           "部位別計",
           "部位別計",
           "型 枠 計",
           [&](size_t e, size_t r) -> const std::string& { return t.PartFloorEarth[e][r][F]; },
           [&](size_t e) -> const std::string& { return t.FloorEarth[e][F]; },
           false};
  Pages p(ctx, m);
  if (!Pages::Compact(t)) {
    p.Wide();
  } else if (p.AnyKindTable()) {
    p.Begin();
    p.CompactBlock(0, m.rows, 15, true);
  }
  p.EarthPages(15, false);
}

void PrintPartConcForm(MemoPrintContext& ctx, int32_t part, int32_t floorFrom, int32_t floorTo) {
  const RunTotals& t = *ctx.Totals;
  const MemoRun& run = ctx.Run;
  // An empty floor range prints nothing, although the part passes are not reached.
  if (floorTo < floorFrom) return;
  // The layout is decided once from the run totals and then applies to every pass.
  const bool compact = Pages::Compact(t);
  for (const MemoPartPass& pass : MemoPartPasses(part, ctx.Settings.GirdersApart, run)) {
    // R is captured by reference in the lambdas; m and p are rebuilt on each pass, so each page
    // reads its own part.
    const auto R = static_cast<size_t>(pass.ReportPart);
    // Unlike the other pages, present, column totals and grand total come from this part's tables.
    // The kinds and percentages therefore belong to the part.
    Member m{"・部位別集計表[ " + pass.Label + " ]",
             FloorRows(floorFrom, floorTo),
             [&](size_t f) { return run.FloorNames[f]; },
             [&](bool form) -> const ItemTexts& { return (form ? t.PartForm : t.PartConc)[R]; },
             [&](bool form, size_t f, size_t k) -> const std::string& { return (form ? t.PartFloorForm : t.PartFloorConc)[R][f][k]; },
             [&](bool form, size_t k) -> const std::string& { return (form ? t.PartForm : t.PartConc)[R][k]; },
             [&](bool form, size_t f) -> const std::string& { return (form ? t.PartFloorFormSum : t.PartFloorConcSum)[R][f]; },
             [&](bool form) -> const std::string& { return (form ? t.PartFormSum : t.PartConcSum)[R]; },
             "階別計",
             "階別計",
             "型 枠 計",
             [&](size_t e, size_t f) -> const std::string& { return t.PartFloorEarth[e][R][f]; },
             [&](size_t e) -> const std::string& { return t.PartEarth[e][R]; },
             false};
    Pages p(ctx, m);
    if (!compact) {
      p.Wide();
      p.EarthPages(15, false);
      continue;
    }
    if (p.AnyKindTable())
      for (const auto& rows : Pages::Groups(m.rows, 30)) {
        p.Begin();
        p.CompactBlock(0, rows, static_cast<int>(rows.size()), true);
      }
    // Earthwork pages also take 30 floors each, with grids sized to their rows.
    p.EarthPages(30, true);
  }
}

}  // namespace vorb
