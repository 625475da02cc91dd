// The rebar and pressure-weld pages: the level-4 totals by report part or
// floor with the weight rows, the level-3 page of one floor and the
// level-3 pages of one calculation part. Kinds and weld labels run in bands
// of ten columns.
#include <cmath>
#include <functional>

#include "common/Cp932.h"
#include "reports/MemoCsv.h"
#include "reports/draw/MemoPrint.h"
#include "shell/Global.h"

namespace vorb {
namespace {

double Num(const std::string& s) { return MemoNumber(s); }

enum class Family { Totals, Floor, Part };

struct RebarPages {
  Family family;
  std::string suffix;
  std::vector<size_t> rows;
  std::function<std::string(size_t)> label;
  const ItemTexts* rebarSource;
  const WeldTexts* weldSource;
  std::function<double(size_t row, size_t k)> cell;
  std::function<double(size_t row)> rowTotal;
  double base;
  std::string totalsLabel;
  std::function<double(size_t k)> totalsCell;
  double totalsSum;
  std::function<double(size_t row, size_t l)> weldCell;
  std::function<double(size_t row)> weldRowTotal;
  double weldBase;
  std::function<double(size_t l)> weldTotalsCell;
  double weldTotalsSum;
  std::function<double(size_t k)> netKg;  // floor page: the floor's net weight of a kind
  double netTotal = 0;
};

// Draws every page of one family. Kinds come from rebarSource and weld columns from weldSource.
// The rows are cut into pages of 15, and each page shows one band of up to ten kinds plus the weld
// labels of the band with the same number.
void Print(MemoPrintContext& ctx, const RebarPages& p) {
  const MemoRun& run = ctx.Run;
  const MemoSettings& s = ctx.Settings;
  const RunTotals& t = *ctx.Totals;
  // Ton figures apply only when rebar is kept in kilograms; with metres, TonDisplay has no effect
  // on these pages.
  const bool ton = s.RebarInKg && s.TonDisplay;
  std::vector<size_t> kinds;
  // A kind gets a column when its text is not "0.00" and its value is more than 0.005 either way,
  // so -0.004 is dropped while -0.01 is kept.
  for (size_t i = 0; i < kKinds; ++i) {
    const std::string& v = (*p.rebarSource)[i];
    if (v != "0.00" && std::fabs(Num(v)) > 0.005) kinds.push_back(i);
  }
  // With no kind to show, nothing is printed at all, the weld block included.
  if (kinds.empty()) return;
  const std::vector<size_t> welds = MemoWeldColumns(*p.weldSource, run);
  const bool part = p.family == Family::Part;
  // Part pages have no weight rows under the totals row. Their sheet is therefore 39 rows tall and
  // the weld block starts at row 20 instead of 25.
  const int rows = part ? 39 : 44, weldTop = part ? 20 : 25;
  // Bands are counted by the longer of the two lists. For example, 13 kinds and 4 weld labels give
  // max(2, 1) = 2 bands, and the second band holds kinds 10 to 12 and no welds.
  const size_t bands = std::max((kinds.size() + 9) / 10, (welds.size() + 9) / 10);
  // Fifteen rows fit between the heading rows 0-1 and the totals row 17. For example, 20 rows make
  // one page of 15 rows and one of 5.
  const size_t perPage = 15;
  std::vector<std::vector<size_t>> pages;
  for (size_t i = 0; i < p.rows.size(); i += perPage)
    pages.emplace_back(p.rows.begin() + static_cast<long>(i), p.rows.begin() + static_cast<long>(std::min(p.rows.size(), i + perPage)));
  if (pages.empty()) return;

  // Returns entries 10b to 10b+9 of a list, fewer or none for the last bands.
  auto band = [](const std::vector<size_t>& all, size_t b) {
    std::vector<size_t> out;
    for (size_t i = 10 * b; i < all.size() && i < 10 * b + 10; ++i) out.push_back(all[i]);
    return out;
  };
  // In ton mode a rebar figure is divided by 1000 before MemoAmount formats it with three
  // decimals, so 1234.5 becomes 1.2345 first. Figures passed as non-rebar keep two decimals and
  // their own unit.
  auto amount = [&](double v, bool rebar) { return rebar && ton ? MemoAmount(v / 1000, 3) : MemoAmount(v, 2); };

  // Draws one sheet from the columns of band b and the rows in rowSet. The rebar block comes
  // first, then the weld block below it when this band or family needs one.
  auto page = [&](size_t b, const std::vector<size_t>& rowSet) {
    const auto bk = band(kinds, b), bw = band(welds, b);
    MemoSheet sh(ctx, 25, rows, false, kMemoGothic);
    sh.Begin();
    const MemoPageFrame& f = sh.F();
    // Small offsets that keep the texts off the grid lines.
    const int dx = f.PrintUnit / 60, textDy = f.Top / 30;
    auto X = [&](int c) { return f.X(c) + dx; };
    auto Y = [&](int r) { return f.Y(r) + textDy; };
    // Zero figures are left blank; other figures are right-aligned in twelve characters.
    auto value = [&](int c, int r, double v, bool rebar) {
      if (v != 0) sh.Text(X(c), Y(r), 8, PadLeftBlanks(amount(v, rebar), 12));
    };
    auto weld = [&](int c, int r, double v) {
      if (v != 0) sh.Text(X(c), Y(r), 8, PadLeftBlanks(MemoCutDotZero(FormatUp1(static_cast<float>(v))), 12));
    };
    // Prints a row's share in column 24; for example, 250 of a base of 1000 prints 25.0. Nothing
    // is printed when either figure is zero, which also keeps the division off a zero base.
    auto share = [&](int r, double v, double total) {
      if (v != 0 && total != 0) sh.Text(X(24), Y(r), 8, PadLeftBlanks(FormatUp1(static_cast<float>(v / total * 100)), 5));
    };
    // Rebar block grid.
    const int last = p.family == Family::Totals ? 22 : p.family == Family::Floor ? 19 : 17;
    sh.C().SetPen(4);
    // Column lines are drawn every two columns. The line at column 24 starts one row lower, so the
    // top heading row runs across the total and share columns.
    for (int c = 0; c <= 24; c += 2) sh.Line(f.X(c), c == 24 ? f.Y(1) : f.Y(0), f.X(c), f.Y(last + 1), 4);
    sh.Line(f.X(25), f.Y(0), f.X(25), f.Y(last + 1), 4);
    for (int r = 0; r <= last + 1; ++r) {
      // These horizontal lines end at column 24, so the share column has no rules beside the
      // weight rows, which print no share.
      const bool shortLine = (p.family == Family::Totals && r >= 19 && r <= 22) || (p.family == Family::Floor && r == 19);
      sh.Line(f.Left, f.Y(r), f.X(shortLine ? 24 : 25), f.Y(r), 4);
    }
    sh.Header(p.suffix, 12, 9);
    // Headings.
    sh.Text(X(0), Y(0), 9, "鉄   筋");
    for (size_t n = 0; n < bk.size(); ++n) {
      const int c = 2 + 2 * static_cast<int>(n);
      // The grade and kind tables of the run are indexed from 1, hence the +1 on the kind index
      // here and below.
      sh.Text(X(c), Y(0), 9, PadLeftBlanks(run.GradeNames[bk[n] + 1], 8));
      sh.Text(X(c), Y(1), 9, PadLeftBlanks(RebarKindText(static_cast<int32_t>(bk[n] + 1), 0, run.RebarNames), 7));
    }
    // Totals pages always sum in kilograms, because their rowTotal converts metres by unit weight.
    // Floor and part pages sum in metres when rebar is kept in metres.
    const bool metreCells = p.family != Family::Totals && !s.RebarInKg;
    sh.Text(X(22), Y(1), 9, ton ? "   Ton計" : metreCells ? "    計 m" : "   Kg計");
    sh.Text(X(24), Y(1), 9, " ％");
    // Rows.
    for (size_t i = 0; i < rowSet.size(); ++i) {
      const int r = 2 + static_cast<int>(i);
      const std::string label = p.label(rowSet[i]);
      // On part pages the row labels are floor names; a name whose Cp932Length is nine or more
      // drops to size 8.
      sh.Text(X(0), Y(r), part && Cp932Length(label) >= 9 ? 8 : 9, label);
      for (size_t n = 0; n < bk.size(); ++n) value(2 + 2 * static_cast<int>(n), r, p.cell(rowSet[i], bk[n]), true);
      const double total = p.rowTotal(rowSet[i]);
      value(22, r, total, true);
      share(r, total, p.base);
    }
    // The totals row sits at 17, just after the last possible body row, 2 + 14.
    sh.Text(X(0), Y(17), 9, p.totalsLabel);
    for (size_t n = 0; n < bk.size(); ++n) value(2 + 2 * static_cast<int>(n), 17, p.totalsCell(bk[n]), true);
    if (p.totalsSum != 0) {
      value(22, 17, p.totalsSum, true);
      sh.Text(X(24), Y(17), 8, "100.0");
    }
    // Unit weights and net weights appear on totals and floor pages only; part pages leave netKg
    // unset.
    if (p.family != Family::Part) {
      sh.Text(X(0), Y(18), 9, "単位重量(Kg)");
      for (size_t n = 0; n < bk.size(); ++n)
        sh.Text(X(2 + 2 * static_cast<int>(n)), Y(18), 8, PadLeftBlanks(FormatFix3(run.UnitWeights[bk[n] + 1]), 12));
      sh.Text(X(0), Y(19), 9, "Net重量");
      for (size_t n = 0; n < bk.size(); ++n) value(2 + 2 * static_cast<int>(n), 19, p.netKg(bk[n]), true);
      value(22, 19, p.netTotal, true);
    }
    // Loss rates, weights with loss and counted weights are read straight from the run totals, not
    // from the rows on the page. Counted weights are passed as non-rebar, so they are never
    // divided by 1000.
    if (p.family == Family::Totals) {
      sh.Text(X(0), Y(20), 9, " ロス率");
      for (size_t n = 0; n < bk.size(); ++n)
        sh.Text(X(2 + 2 * static_cast<int>(n)), Y(20), 8, PadLeftBlanks(FormatUp2(run.LossRates[bk[n] + 1]) + "%", 12));
      sh.Text(X(0), Y(21), 9, "ロス込み");
      for (size_t n = 0; n < bk.size(); ++n) value(2 + 2 * static_cast<int>(n), 21, Num(t.TotalRebarKgLoss[bk[n]]), true);
      value(22, 21, Num(t.GrandRebarKgLoss), true);
      sh.Text(X(0), Y(22), 9, "計上重量");
      for (size_t n = 0; n < bk.size(); ++n) value(2 + 2 * static_cast<int>(n), 22, Num(t.TotalRebarTLoss[bk[n]]), false);
      value(22, 22, Num(t.GrandRebarTLoss), false);
    }
    // Weld block.
    if (bw.empty() && !part) return;
    // The weld block holds heading rows weldTop and weldTop+1, 15 body rows, and the totals row at
    // weldTop+17.
    const int wLast = weldTop + 17;
    for (int c = 0; c <= 24; c += 2) sh.Line(f.X(c), c == 24 ? f.Y(weldTop + 1) : f.Y(weldTop), f.X(c), f.Y(wLast + 1), 4);
    sh.Line(f.X(25), f.Y(weldTop), f.X(25), f.Y(wLast + 1), 4);
    for (int r = weldTop; r <= wLast + 1; ++r) sh.Line(f.Left, f.Y(r), f.X(25), f.Y(r), 4);
    sh.Text(X(0), Y(weldTop), 9, "圧   接");
    for (size_t n = 0; n < bw.size(); ++n) {
      const int c = 2 + 2 * static_cast<int>(n);
      const std::string& label = run.GasLabels[bw[n] + 1];
      // A label without '/' is matched against kind texts 1 to 100, and the first match supplies
      // the grade heading above it. A label with '/', or with no match, gets no grade.
      if (label.find('/') == std::string::npos)
        for (int32_t k = 1; k <= 100; ++k)
          if (RebarKindText(k, 0, run.RebarNames) == label) {
            sh.Text(X(c), Y(weldTop), 9, PadLeftBlanks(run.GradeNames[static_cast<size_t>(k)], 8));
            break;
          }
      sh.Text(X(c), Y(weldTop + 1), 9, PadLeftBlanks(label, 7));
    }
    sh.Text(X(22), Y(weldTop + 1), 9, "   計");
    sh.Text(X(24), Y(weldTop + 1), 9, " ％");
    for (size_t i = 0; i < rowSet.size(); ++i) {
      const int r = weldTop + 2 + static_cast<int>(i);
      const std::string label = p.label(rowSet[i]);
      sh.Text(X(0), Y(r), part && Cp932Length(label) >= 9 ? 8 : 9, label);
      for (size_t n = 0; n < bw.size(); ++n) weld(2 + 2 * static_cast<int>(n), r, p.weldCell(rowSet[i], bw[n]));
      const double total = p.weldRowTotal(rowSet[i]);
      weld(22, r, total);
      share(r, total, p.weldBase);
    }
    sh.Text(X(0), Y(wLast), 9, part ? " 計 " : "　　計");
    for (size_t n = 0; n < bw.size(); ++n) weld(2 + 2 * static_cast<int>(n), wLast, p.weldTotalsCell(bw[n]));
    if (p.weldTotalsSum != 0) {
      weld(22, wLast, p.weldTotalsSum);
      sh.Text(X(24), Y(wLast), 8, "100.0");
    }
  };

  // Part pages print every band of one row set before moving to the next rows. The other families
  // print every row set of one band before moving to the next band.
  if (p.family == Family::Part) {
    for (const auto& rowSet : pages)
      for (size_t b = 0; b < bands; ++b) page(b, rowSet);
  } else {
    for (size_t b = 0; b < bands; ++b)
      for (const auto& rowSet : pages) page(b, rowSet);
  }
}

// Adds the weld texts, re-formatting the running sum to one decimal after each addition. The total
// therefore follows the one-decimal figures rather than the raw sum.
double WeldSum(const WeldTexts& w) {
  std::string sum = "0.0";
  for (const auto& v : w) sum = FormatUp1(static_cast<float>(Num(sum) + Num(v)));
  return Num(sum);
}

// Caption of the totals row: (t) when tons are shown, (Kg) for kilograms, (ｍ) for metres.
std::string UnitLabel(const MemoSettings& s) {
  return std::string("鉄筋計") + (s.RebarInKg && s.TonDisplay ? "(t)" : s.RebarInKg ? "(Kg)" : "(ｍ)");
}

}  // namespace

// Level-4 rebar and weld pages with one row per floor or per report part, as chosen by
// TotalsByFloor, which the caller sets before each pass.
void PrintRebarTotals(MemoPrintContext& ctx) {
  const RunTotals& t = *ctx.Totals;
  const MemoRun& run = ctx.Run;
  const MemoSettings& s = ctx.Settings;
  const bool byFloor = s.TotalsByFloor;
  RebarPages p;
  p.family = Family::Totals;
  p.suffix = byFloor ? "・階別総集計表" : "・部位別総集計表";
  // Floor rows are numbered from 1 and capped at 100.
  if (byFloor)
    for (int32_t f = 1; f <= std::min(run.FloorCount, 100); ++f) p.rows.push_back(static_cast<size_t>(f));
  else
    for (size_t r = 0; r < kResultKinds; ++r) p.rows.push_back(r);
  p.label = [&](size_t row) {
    return byFloor ? run.FloorNames[row] : MemoReportPartLabel(static_cast<int32_t>(row), s.GirdersApart, run);
  };
  p.rebarSource = &t.TotalRebar;
  p.weldSource = &t.TotalWelds;
  auto bars = [&](size_t row) -> const ItemTexts& { return byFloor ? t.FloorRebar[row] : t.PartRebar[row]; };
  p.cell = [&](size_t row, size_t k) { return Num(bars(row)[k]); };
  // Row total in kilograms. Each kind is added as it is when kept in kilograms, otherwise times
  // its unit weight; for example, 10 m at 0.995 adds 9.95. The sum is rounded to two decimals at
  // every step.
  p.rowTotal = [&](size_t row) {
    std::string w = "0.00";
    for (size_t i = 0; i < kKinds; ++i)
      w = FormatUp2D(Num(w) + Num(bars(row)[i]) * (s.RebarInKg ? 1.0 : static_cast<double>(run.UnitWeights[i + 1])));
    return Num(w);
  };
  // The shares and the totals row both use the grand net weight, so the totals row reads 100.0
  // whenever that weight is non-zero.
  p.base = Num(t.GrandRebarKg);
  p.totalsLabel = UnitLabel(s);
  p.totalsCell = [&](size_t k) { return Num(t.TotalRebar[k]); };
  p.totalsSum = Num(t.GrandRebarKg);
  p.weldCell = [&](size_t row, size_t l) { return Num((byFloor ? t.FloorWeldsT[row] : t.PartWelds[row])[l]); };
  p.weldRowTotal = [&](size_t row) { return Num(byFloor ? t.FloorWeldSum[row] : t.PartWeldSum[row]); };
  // Weld shares divide by the stepwise-rounded sum of the total weld texts, and the same sum fills
  // the weld totals row.
  p.weldBase = WeldSum(t.TotalWelds);
  p.weldTotalsCell = [&](size_t l) { return Num(t.TotalWelds[l]); };
  p.weldTotalsSum = p.weldBase;
  p.netKg = [&](size_t k) { return Num(t.TotalRebarKg[k]); };
  p.netTotal = Num(t.GrandRebarKg);
  Print(ctx, p);
}

// Level-3 page of one floor, with one row per report part; a floor outside 1 to 100 prints
// nothing.
void PrintFloorRebar(MemoPrintContext& ctx, int32_t floor) {
  if (floor < 1 || floor > 100) return;
  const RunTotals& t = *ctx.Totals;
  const MemoRun& run = ctx.Run;
  const MemoSettings& s = ctx.Settings;
  const auto F = static_cast<size_t>(floor);
  RebarPages p;
  p.family = Family::Floor;
  p.suffix = "・階別集計表[ " + run.FloorNames[F] + " ]";
  for (size_t r = 0; r < kResultKinds; ++r) p.rows.push_back(r);
  p.label = [&](size_t r) { return MemoReportPartLabel(static_cast<int32_t>(r), s.GirdersApart, run); };
  p.rebarSource = &t.TotalRebar;
  p.weldSource = &t.TotalWelds;
  p.cell = [&](size_t r, size_t k) { return Num(t.PartFloorRebar[r][F][k]); };
  p.rowTotal = [&](size_t r) { return Num(t.PartFloorRebarSum[r][F]); };
  p.base = Num(t.FloorRebarSum[F]);
  p.totalsLabel = UnitLabel(s);
  p.totalsCell = [&](size_t k) { return Num(t.FloorRebar[F][k]); };
  p.totalsSum = Num(t.FloorRebarSum[F]);
  p.weldCell = [&](size_t r, size_t l) { return Num(t.PartFloorWelds[r][F][l]); };
  p.weldRowTotal = [&](size_t r) { return Num(t.PartFloorWeldSum[r][F]); };
  p.weldBase = Num(t.FloorWeldSum[F]);
  p.weldTotalsCell = [&](size_t l) { return Num(t.FloorWeldsT[F][l]); };
  p.weldTotalsSum = Num(t.FloorWeldSum[F]);
  // Net weight of one kind on this floor, converted from metres by unit weight when needed and
  // rounded to two decimals. netTotal then adds these rounded figures with two-decimal rounding at
  // every step.
  auto kg = [&](size_t k) {
    double v = Num(t.FloorRebar[F][k]);
    return s.RebarInKg ? v : Num(FormatUp2D(v * static_cast<double>(run.UnitWeights[k + 1])));
  };
  p.netKg = kg;
  std::string total = "0.00";
  for (size_t k = 0; k < kKinds; ++k) total = FormatUp2D(Num(total) + kg(k));
  p.netTotal = Num(total);
  Print(ctx, p);
}

// Level-3 pages of one calculation part, one set for each pass MemoPartPasses yields, with one row
// per floor of the range.
void PrintPartRebar(MemoPrintContext& ctx, int32_t part, int32_t floorFrom, int32_t floorTo) {
  const RunTotals& t = *ctx.Totals;
  const MemoRun& run = ctx.Run;
  const MemoSettings& s = ctx.Settings;
  for (const MemoPartPass& pass : MemoPartPasses(part, s.GirdersApart, run)) {
    const auto R = static_cast<size_t>(pass.ReportPart);
    RebarPages p;
    p.family = Family::Part;
    p.suffix = "・部位別集計表[ " + pass.Label + " ]";
    // The floor range is clipped to 1 to 100; an empty range leaves p.rows empty, so Print returns
    // without a page.
    for (int32_t f = std::max(floorFrom, 1); f <= std::min(floorTo, 100); ++f) p.rows.push_back(static_cast<size_t>(f));
    p.label = [&](size_t f) { return run.FloorNames[f]; };
    p.rebarSource = &t.PartRebar[R];
    p.weldSource = &t.PartWelds[R];
    p.cell = [&, R](size_t f, size_t k) { return Num(t.PartFloorRebar[R][f][k]); };
    p.rowTotal = [&, R](size_t f) { return Num(t.PartFloorRebarSum[R][f]); };
    p.base = Num(t.PartRebarSum[R]);
    // Part pages carry their unit in the totals caption: metres, tons or kilograms.
    p.totalsLabel = !s.RebarInKg ? " 計 m" : s.TonDisplay ? "ton計" : " Kg計";
    p.totalsCell = [&, R](size_t k) { return Num(t.PartRebar[R][k]); };
    p.totalsSum = Num(t.PartRebarSum[R]);
    p.weldCell = [&, R](size_t f, size_t l) { return Num(t.PartFloorWelds[R][f][l]); };
    p.weldRowTotal = [&, R](size_t f) { return Num(t.PartFloorWeldSum[R][f]); };
    p.weldBase = Num(t.PartWeldSum[R]);
    p.weldTotalsCell = [&, R](size_t l) { return Num(t.PartWelds[R][l]); };
    p.weldTotalsSum = Num(t.PartWeldSum[R]);
    Print(ctx, p);
  }
}

}  // namespace vorb
