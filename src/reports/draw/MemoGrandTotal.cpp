// The grand-total sheet (一括表): concrete, formwork, rebar by kind and
// pressure welds per report part or per floor, with shares, ratios, the
// rebar weights, the earthwork by part group and the building data.
#include <cmath>

#include "common/Cp932.h"
#include "reports/MemoCsv.h"
#include "reports/draw/MemoPrint.h"
#include "shell/Global.h"

namespace vorb {
namespace {

// Parses report text into a number via MemoNumber; every figure on the sheet goes through this, so
// the totals stay as text until drawn.
double Num(const std::string& s) { return MemoNumber(s); }

// One column choice shared by the heading, data, totals and lower rows of a page, so each kind
// keeps the same column in every row.
struct Columns {
  std::vector<size_t> kinds;  // selected positions; with an "other" column the last is its first kind
  bool other = false;
};

// The kinds (or labels) whose total text is not zeroText and exceeds 0.005;
// beyond max columns the last column sums the rest.
template <class T>
Columns Select(const T& totals, const char* zeroText, size_t max) {
  // Indices are positions in totals, so rebar kind i later reads UnitWeights, LossRates and names
  // at i + 1.
  Columns c;
  for (size_t i = 0; i < totals.size(); ++i)
    if (totals[i] != zeroText && std::fabs(Num(totals[i])) > 0.005) c.kinds.push_back(i);
  // For example, 12 nonzero rebar kinds with max 9 keep the first 9 positions; the ninth column
  // then sums from the ninth kind to the end of the row.
  if (c.kinds.size() > max) {
    c.kinds.resize(max);
    c.other = true;
  }
  return c;
}

// Value of column n of a row: the kind's text, or the sum from the other
// column's first kind on.
template <class T>
double ColumnValue(const Columns& c, size_t n, const T& row, bool weld) {
  // Every column but a trailing "other" column reads its single kind; with kinds {0, 2, 5} and
  // other set, column n = 2 sums row[5], row[6] and on to the end.
  if (!(c.other && n + 1 == c.kinds.size())) return Num(row[c.kinds[n]]);
  // The running sum is kept as text and reformatted after each addition, one decimal for welds and
  // two otherwise, so rounding happens at every step, not once at the end.
  std::string sum = weld ? "0.0" : "0.00";
  for (size_t i = c.kinds[n]; i < row.size(); ++i)
    sum = weld ? FormatUp1(static_cast<float>(Num(sum) + Num(row[i]))) : FormatUp2D(Num(sum) + Num(row[i]));
  return Num(sum);
}

}  // namespace

void PrintGrandTotalSheet(MemoPrintContext& ctx) {
  const RunTotals& t = *ctx.Totals;
  const MemoRun& run = ctx.Run;
  const MemoSettings& s = ctx.Settings;
  // Rows are floors when byFloor is set, report parts otherwise; tons are shown only when rebar is
  // stored in kg and the ton display is on.
  const bool byFloor = s.TotalsByFloor, ton = s.RebarInKg && s.TonDisplay;

  // At most 9 rebar columns fit (two grid columns each, 8 to 25) and 4 weld columns (29 to 32).
  const Columns rebar = Select(t.TotalRebar, "0.00", 9);
  const Columns weld = Select(t.TotalWelds, "0.0", 4);
  // Rebar amount: kg or m as stored, t with three decimals under the Ton rule.
  auto rebarText = [&](double v) { return ton ? MemoAmount(v / 1000, 3) : MemoAmount(v, 2); };
  // In kg mode the row's amounts add as they stand; in metre mode each kind's length is multiplied
  // by its 1-based unit weight, e.g. 10.00 m at 0.995 plus 5.00 m at 1.56 gives 17.75 kg, with
  // rounding after each addition.
  auto rowWeight = [&](const ItemTexts& row) {
    std::string w = "0.00";
    for (size_t i = 0; i < kKinds; ++i)
      w = FormatUp2D(Num(w) + Num(row[i]) * (s.RebarInKg ? 1.0 : static_cast<double>(run.UnitWeights[i + 1])));
    return Num(w);
  };
  std::string weldGrand = "0.0";
  // The weld grand total is rebuilt from the per-kind totals with one-decimal rounding at each
  // step, matching the weld column sums.
  for (const auto& w : t.TotalWelds) weldGrand = FormatUp1(static_cast<float>(Num(weldGrand) + Num(w)));
  const double concGrand = Num(t.GrandConc), formGrand = Num(t.GrandForm), rebarGrand = Num(t.GrandRebarKg);
  // lossTon is the rebar total including loss in tons; it feeds the rebar total row, the ton row
  // and all rebar and weld ratios below.
  const double lossTon = Num(t.GrandRebarTLoss), welds = Num(weldGrand);

  // Rows of the pages: 15 report parts, or the floors 15 to a page.
  std::vector<std::vector<size_t>> pages;
  if (byFloor) {
    // Floors run 1 to FloorCount, capped at 100, and start a new page every 15, so 32 floors give
    // pages of 15, 15 and 2 rows.
    for (int32_t f = 1; f <= std::min(run.FloorCount, 100); ++f) {
      if ((f - 1) % 15 == 0) pages.emplace_back();
      pages.back().push_back(static_cast<size_t>(f));
    }
    // With no floors a single empty page is still made, so the sheet prints its totals and lower
    // blocks.
    if (pages.empty()) pages.emplace_back();
  } else {
    pages.emplace_back();
    // By part, every report part goes on one page, in rows 2 onward.
    for (size_t r = 0; r < kResultKinds; ++r) pages.back().push_back(r);
  }

  // Every page is laid out on a 39-column by 36-row grid in Gothic.
  MemoSheet sh(ctx, 39, 36, false, kMemoGothic);
  for (const auto& rows : pages) {
    // Each page repeats the full layout, totals and lower blocks included; only the data rows
    // differ.
    sh.Begin();
    const MemoPageFrame& f = sh.F();
    const int dx = f.PrintUnit / 60, textDy = f.Top / 20, labelDy = f.Top / 12;
    auto X = [&](int c) { return f.X(c) + dx; };
    auto Y = [&](int r) { return f.Y(r) + labelDy; };
    // amount and rebarAt leave zero cells blank; rebarAt switches to tons with three decimals
    // under the Ton rule.
    auto amount = [&](int c, int r, double v) {
      if (v != 0) sh.Text(X(c), Y(r), 7, PadLeftBlanks(MemoAmount(v, 2), 10));
    };
    auto rebarAt = [&](int c, int r, double v) {
      if (v != 0) sh.Text(X(c), Y(r), 7, PadLeftBlanks(rebarText(v), 10));
    };
    // Share prints v as a one-decimal percentage of total, e.g. 25 of 200 gives "12.5"; a zero
    // total or zero value prints nothing.
    auto share = [&](int c, int r, double v, double total) {
      if (total != 0 && v != 0) sh.Text(X(c), Y(r), 7, PadLeftBlanks(FormatUp1(static_cast<float>(v / total * 100)), 5));
    };
    auto ratio = [&](int c, int r, double num, double div) {
      // The quotient is rounded to two places as text before it is drawn, e.g. form 1200 over conc
      // 500 gives 2.40.
      if (div > 0 && num != 0) amount(c, r, Num(FormatUp2(static_cast<float>(num / div))));
    };
    auto weldAt = [&](int c, int r, double v) {
      if (v <= 0) return;
      std::string text = PadLeftBlanks(MemoCutDotZero(FormatUp1(static_cast<float>(v))), 5);
      // Weld text has its trailing ".0" cut, and six or more characters drop to size 6 to fit the
      // five-wide field.
      sh.Text(f.X(c) + dx, Y(r), Utf8CharCount(MemoCutDotZero(FormatUp1(static_cast<float>(v)))) >= 6 ? 6 : 7, text);
    };

    // Grid of the upper table.
    for (int b : {0, 2, 4, 5, 7, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 29, 30, 31, 32, 33, 35, 36, 38, 39}) {
      // Group boundaries run from row 0 through the group headings; the other rules start at row
      // 1, under them.
      const bool fromTop = b == 0 || b == 2 || b == 5 || b == 8 || b == 29 || b == 33 || b == 36 || b == 39;
      // Column 26 is thick to separate the per-kind rebar columns from the weight total.
      const bool thick = fromTop || b == 26;
      sh.Line(f.X(b), fromTop ? f.Y(0) : f.Y(1), f.X(b), f.Y(18), thick ? 4 : 2);
    }
    for (int r = 0; r <= 18; ++r)
      sh.Line(f.Left, f.Y(r), f.X(39), f.Y(r), r == 0 || r == 1 || r == 2 || r == 17 || r == 18 ? 4 : 2);
    sh.C().SetPen(2);
    sh.Header(byFloor ? "・階別総集計表" : "・部位別総集計表", 12, 9);

    // Headings.
    const int h0 = f.Y(0) + textDy, h1 = f.Y(1) + textDy;
    sh.Text(f.X(2), h0, 10, "コンクリート");
    sh.Text(f.X(6), h0, 10, "型 枠");
    // The unit in the rebar heading follows the same ton, kg or metre choice as the amounts.
    sh.Text(f.X(16), h0, 10, std::string("鉄 　 　 筋") + (ton ? "　(ton)" : s.RebarInKg ? "　(Kg)" : "　(ｍ)"));
    sh.Text(f.X(30), h0, 10, "圧　　接");
    sh.Text(f.X(33) + f.ColW / 4, h0, 10, "型枠/コン");
    sh.Text(f.X(36) + f.ColW / 4, h0, 10, "鉄筋/コン");
    sh.Text(f.X(2) + f.ColW / 2, h1, 10, "小計");
    sh.Text(f.X(5) + f.ColW / 2, h1, 10, "小計");
    sh.Text(f.X(4) + f.ColW / 4, h1, 10, "％");
    sh.Text(f.X(7) + f.ColW / 4, h1, 10, "％");
    for (size_t n = 0; n < rebar.kinds.size(); ++n) {
      const bool other = rebar.other && n + 1 == rebar.kinds.size();
      // The last column reads "他" when it sums the remaining kinds; otherwise the name comes from
      // the 1-based kind number.
      std::string name = other ? "他" : RebarKindText(static_cast<int32_t>(rebar.kinds[n] + 1), 0, run.RebarNames);
      sh.Text(f.X(8 + 2 * static_cast<int>(n)) + dx, h1, 10, PadLeftBlanks(name, 5));
    }
    // The total column is always a weight, since rowWeight converts metres to Kg.
    sh.Text(f.X(26) + f.ColW / 2, h1, 10, ton ? "ton計" : s.RebarInKg ? "Kg計" : "  Kg計");
    sh.Text(f.X(28), h1, 10, " ％");
    for (size_t n = 0; n < weld.kinds.size(); ++n) {
      // With at most 4 weld columns, n == 3 under other is the summing column.
      std::string label = weld.other && n == 3 ? "他" : run.GasLabels[weld.kinds[n] + 1];
      // A label with a slash is drawn slash-free at size 6 to fit one grid column.
      if (auto slash = label.find('/'); slash != std::string::npos && !(weld.other && n == 3))
        sh.Text(f.X(29 + static_cast<int>(n)), h1, 6, label.substr(0, slash) + label.substr(slash + 1));
      else
        sh.Text(f.X(29 + static_cast<int>(n)), h1, 10, label);
    }

    // Data rows.
    for (size_t i = 0; i < rows.size(); ++i) {
      // Data rows start under the two heading rows and end above row 17, the type totals.
      const int r = 2 + static_cast<int>(i);
      const size_t row = rows[i];
      std::string label = byFloor ? run.FloorNames[row] : MemoReportPartLabel(static_cast<int32_t>(row), s.GirdersApart, run);
      // Labels of 9 or more CP932 bytes drop to size 8 to fit the two-column label cell.
      sh.Text(X(0), Y(r), Cp932Length(label) >= 9 ? 8 : 9, label);
      // The same row index picks from the per-floor or the per-part totals, so floor rows are
      // 1-based.
      const double conc = Num(byFloor ? t.FloorConcSum[row] : t.PartConcSum[row]);
      const double form = Num(byFloor ? t.FloorFormSum[row] : t.PartFormSum[row]);
      const ItemTexts& bars = byFloor ? t.FloorRebar[row] : t.PartRebar[row];
      const WeldTexts& wl = byFloor ? t.FloorWeldsT[row] : t.PartWelds[row];
      amount(2, r, conc);
      share(4, r, conc, concGrand);
      amount(5, r, form);
      share(7, r, form, formGrand);
      for (size_t n = 0; n < rebar.kinds.size(); ++n) rebarAt(8 + 2 * static_cast<int>(n), r, ColumnValue(rebar, n, bars, false));
      const double weight = rowWeight(bars);
      rebarAt(26, r, weight);
      // The share is taken against GrandRebarKg, the net weight that also prints in the total row.
      share(28, r, weight, rebarGrand);
      for (size_t n = 0; n < weld.kinds.size(); ++n) weldAt(29 + static_cast<int>(n), r, ColumnValue(weld, n, wl, true));
      // Ratios per concrete volume print only when the row has concrete; the unit texts print on
      // every row.
      if (conc > 0) {
        ratio(33, r, form, conc);
        ratio(36, r, weight, conc);
      }
      sh.Text(X(35), Y(r), 7, PadLeftBlanks("m2/m3", 5));
      sh.Text(X(38), Y(r), 7, PadLeftBlanks("Kg/m3", 5));
    }

    // Type totals, row 17.
    sh.Text(X(0), Y(17), 8, "ﾀｲﾌﾟ別計");
    sh.Text(X(2), Y(17), 7, PadLeftBlanks(MemoAmount(concGrand, 2), 10));
    // Share cells in the total row are a fixed "100.0" even when the grand total is zero.
    sh.Text(X(4), Y(17), 7, PadLeftBlanks("100.0", 5));
    sh.Text(X(5), Y(17), 7, PadLeftBlanks(MemoAmount(formGrand, 2), 10));
    sh.Text(X(7), Y(17), 7, PadLeftBlanks("100.0", 5));
    for (size_t n = 0; n < rebar.kinds.size(); ++n)
      rebarAt(8 + 2 * static_cast<int>(n), 17, ColumnValue(rebar, n, t.TotalRebar, false));
    rebarAt(26, 17, rebarGrand);
    sh.Text(X(28), Y(17), 7, PadLeftBlanks("100.0", 5));
    for (size_t n = 0; n < weld.kinds.size(); ++n) weldAt(29 + static_cast<int>(n), 17, ColumnValue(weld, n, t.TotalWelds, true));
    if (concGrand > 0) {
      ratio(33, 17, formGrand, concGrand);
      ratio(36, 17, rebarGrand, concGrand);
    }
    sh.Text(X(35), Y(17), 7, PadLeftBlanks("m2/m3", 5));
    sh.Text(X(38), Y(17), 7, PadLeftBlanks("Kg/m3", 5));

    // Lower totals block, rows 18-22.
    for (int b : {0, 2, 4, 5, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28})
      sh.Line(f.X(b), f.Y(18), f.X(b), b <= 4 ? f.Y(22) : f.Y(23),
              b == 0 || b == 2 || b == 5 || b == 8 || b == 26 || b == 28 ? 4 : 2);
    for (int r = 19; r <= 22; ++r) sh.Line(f.Left, f.Y(r), f.X(28) - 5, f.Y(r), 4);
    sh.Line(f.X(5), f.Y(23), f.X(28) - 5, f.Y(23), 4);
    // kindRow prints a per-kind totals vector in the rebar columns; asRebar applies the ton rule,
    // otherwise plain two-decimal amounts are drawn, as for the row already in tons.
    auto kindRow = [&](int r, const ItemTexts& v, bool asRebar) {
      for (size_t n = 0; n < rebar.kinds.size(); ++n) {
        const double x = ColumnValue(rebar, n, v, false);
        if (asRebar)
          rebarAt(8 + 2 * static_cast<int>(n), r, x);
        else
          amount(8 + 2 * static_cast<int>(n), r, x);
      }
    };
    sh.Text(X(0), Y(18), 5, "コンクリート総量");
    amount(2, 18, concGrand);
    sh.Text(X(4), Y(18), 9, "m3");
    sh.Text(X(5), Y(18), 9, " 単位重量(Kg)");
    for (size_t n = 0; n < rebar.kinds.size(); ++n) {
      const bool other = rebar.other && n + 1 == rebar.kinds.size();
      sh.Text(X(8 + 2 * static_cast<int>(n)), Y(18), 7,
              PadLeftBlanks(other ? "*" : FormatFix3(run.UnitWeights[rebar.kinds[n] + 1]), 10));
    }
    sh.Text(X(0), Y(19), 9, "型枠総量");
    amount(2, 19, formGrand);
    sh.Text(X(4), Y(19), 9, "m2");
    sh.Text(X(5), Y(19), 9, " Net重量");
    kindRow(19, t.TotalRebarKg, true);
    rebarAt(26, 19, rebarGrand);
    sh.Text(X(0), Y(20), 9, "鉄筋総量");
    // The rebar total in this block is the loss-included weight in tons, not the net weight.
    amount(2, 20, lossTon);
    sh.Text(X(4), Y(20), 9, " t");
    sh.Text(X(5), Y(20), 9, " ロス率");
    for (size_t n = 0; n < rebar.kinds.size(); ++n)
      if (!(rebar.other && n + 1 == rebar.kinds.size()))
        sh.Text(X(8 + 2 * static_cast<int>(n)), Y(20), 7,
                PadLeftBlanks(FormatUp2(run.LossRates[rebar.kinds[n] + 1]) + "%", 10));
    sh.Text(X(0), Y(21), 9, "圧接総計");
    // The weld grand total prints only when nonzero, with a trailing ".0" removed.
    if (welds != 0) sh.Text(X(2), Y(21), 7, PadLeftBlanks(MemoCutDotZero(weldGrand), 10));
    sh.Text(X(4), Y(21), 9, " ヶ所");
    sh.Text(X(5), Y(21), 9, " ロス込み");
    kindRow(21, t.TotalRebarKgLoss, true);
    rebarAt(26, 21, Num(t.GrandRebarKgLoss));
    sh.Text(X(5), Y(22), 9, " 計上重量(t)");
    kindRow(22, t.TotalRebarTLoss, false);
    amount(26, 22, lossTon);

    // Earthwork block, by part only.
    if (!byFloor) {
      for (int b = 0; b <= 32; ++b) {
        // Each earthwork kind takes three columns from 2: a two-column amount at 3i+2 and a share
        // at 3i+4; the rule between amount and share is skipped.
        if (b == 1 || (b >= 3 && b % 3 == 0)) continue;
        // Rules before share columns (4, 7, ...) start at row 25, below the kind heading; group
        // edges (0, 2, 5, 8, ...) are thick.
        const bool late = b >= 4 && (b - 4) % 3 == 0;
        const bool thick = b == 0 || (b >= 2 && (b - 2) % 3 == 0);
        sh.Line(f.X(b), late ? f.Y(25) : f.Y(24), f.X(b), f.Y(35), thick ? 4 : 2);
      }
      for (int r = 24; r <= 35; ++r)
        sh.Line(f.Left, f.Y(r), f.X(32) - 5, f.Y(r), r == 24 || r == 25 || r == 26 || r == 33 || r == 35 ? 4 : 2);
      const int e0 = f.Y(24) + textDy, e1 = f.Y(25) + textDy;
      const std::pair<int, const char*> heads[] = {
          {f.X(2) + f.ColW / 2, "捨コン"},     {f.X(5) + f.ColW / 4, "捨ｺﾝ型枠長"}, {f.X(9), "地 業"},
          {f.X(11) + f.ColW / 3, "ﾗｯﾌﾟﾙコン"}, {f.X(14) + f.ColW / 3, "ﾗｯﾌﾟﾙ型枠"},  {f.X(18), "根 伐"},
          {f.X(21), "盛 土"},                  {f.X(24), "鋤 取"},                  {f.X(27), "埋 戻"},
          {f.X(30), "残 土"}};
      for (auto [x, h] : heads) sh.Text(x, e0, 10, h);
      for (int i = 0; i < 10; ++i) {
        sh.Text(f.X(3 * i + 2) + f.ColW / 2, e1, 10, "小計");
        sh.Text(f.X(3 * i + 4) + f.ColW / 4, e1, 10, "％");
      }
      // Each row sums the listed report parts; for example the beam row adds parts 3, 4, 6 and 7.
      const std::pair<const char*, std::vector<size_t>> groups[] = {
          {" 基　礎", {0}},     {" 基礎柱", {1}}, {" 耐圧版", {2}},           {" 　梁", {3, 4, 6, 7}},
          {" 床/土間", {8, 9}}, {" 　壁", {10}},  {" その他", {11, 12, 13, 14}}};
      for (int g = 0; g < 7; ++g) {
        const int r = 26 + g;
        sh.Text(f.X(0) + 4, Y(r), 9, groups[g].first);
        for (size_t i = 0; i < kEarthGroups; ++i) {
          std::string sum = "0.00";
          // The group sum is rounded after each part, and zero sums print neither amount nor
          // share.
          for (size_t part : groups[g].second) sum = FormatUp2D(Num(sum) + Num(t.PartEarth[i][part]));
          if (Num(sum) == 0) continue;
          sh.Text(X(3 * static_cast<int>(i) + 2), Y(r), 7, PadLeftBlanks(sum, 10));
          share(3 * static_cast<int>(i) + 4, r, Num(sum), Num(t.TotalEarth[i]));
        }
      }
      sh.Text(f.X(0) + 4, Y(33), 8, " 土工事計");
      for (size_t i = 0; i < kEarthGroups; ++i)
        if (Num(t.TotalEarth[i]) != 0) sh.Text(X(3 * static_cast<int>(i) + 2), Y(33), 7, PadLeftBlanks(t.TotalEarth[i], 10));
      sh.Text(f.X(0) + 4, Y(34), 9, " 比率");
      // Ratios are per building area, Areas[0]; kind 1 is a length (m), kind 4 an area (m2), the
      // rest volumes (m3).
      const double building = Num(run.Areas[0]);
      if (building != 0)
        for (size_t i = 0; i < kEarthGroups; ++i) {
          std::string v = FormatUp2(static_cast<float>(Num(t.TotalEarth[i]) / building));
          if (Num(v) == 0) continue;
          sh.Text(X(3 * static_cast<int>(i) + 2), Y(34), 7, PadLeftBlanks(v, 10));
          sh.Text(X(3 * static_cast<int>(i) + 4), Y(34), 7, i == 1 ? "m/建" : i == 4 ? "m2/建" : "m3/建");
        }
    }

    // Building data block.
    for (int b : {34, 39}) {
      // Outer and middle rules of the building data block run in two spans, leaving a break at row
      // 23 to 24 between the areas and the ratios.
      sh.Line(f.X(b), f.Y(19), f.X(b), f.Y(23), 4);
      sh.Line(f.X(b), f.Y(24), f.X(b), f.Y(34), 4);
    }
    for (int b : {36, 38}) {
      sh.Line(f.X(b), f.Y(20), f.X(b), f.Y(23), 4);
      sh.Line(f.X(b), f.Y(25), f.X(b), f.Y(34), 4);
    }
    for (int r = 19; r <= 34; ++r) sh.Line(f.X(34), f.Y(r), f.X(39) - 5, f.Y(r), 4);
    sh.Text(X(34), Y(19), 9, "     建築基礎データ");
    sh.Text(X(34), Y(24), 9, "      躯 体 比 率");
    const char* areaLabels[] = {"建築面積", "延床面積", "施工面積"};
    for (int i = 0; i < 3; ++i) {
      sh.Text(X(34), Y(20 + i), 8, areaLabels[i]);
      // Areas print as their stored text, so their precision is whatever the run holds.
      sh.Text(X(36), Y(20 + i), 7, PadLeftBlanks(run.Areas[static_cast<size_t>(i)], 10));
      sh.Text(X(38), Y(20 + i), 7, "m2");
    }
    const double floorArea = Num(run.Areas[1]), siteArea = Num(run.Areas[2]);
    const struct {
      const char* label;
      double num, div;
      const char* unit;
    } ratios[] = {{"ｺﾝｸﾘｰﾄ比率", concGrand, floorArea, "m3/延"}, {"ｺﾝｸﾘｰﾄ比率", concGrand, siteArea, "m3/施"},
                  {"型枠比率", formGrand, floorArea, "m2/延"},   {"型枠比率", formGrand, siteArea, "m2/施"},
                  {"型枠比率", formGrand, concGrand, "m2/m3"},   {"鉄筋比率", lossTon, floorArea, "t/延"},
                  {"鉄筋比率", lossTon, siteArea, "t/施"},       {"鉄筋比率", lossTon, concGrand, "t/m3"},
                  {"圧接比率", welds, lossTon, "ｹ所/t"}};
    // The nine ratios fill rows 25 to 33; each prints only when both terms are nonzero, e.g. 500
    // m3 over 1000 m2 gives "0.50" m3/延.
    for (int i = 0; i < 9; ++i) {
      const int r = 25 + i;
      sh.Text(X(34), Y(r), 7, ratios[i].label);
      if (ratios[i].div != 0 && ratios[i].num != 0)
        sh.Text(X(36), Y(r), 7, PadLeftBlanks(FormatUp2(static_cast<float>(ratios[i].num / ratios[i].div)), 10));
      sh.Text(X(38), Y(r), 7, ratios[i].unit);
    }
  }
}

}  // namespace vorb
