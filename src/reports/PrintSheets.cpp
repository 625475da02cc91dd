/*
 * Turns one page record into the finished texts of a printed sheet: the formula detail sheet, the
 * quantity, その他 and earthwork sheets of levels 2 and 3, and the grand total, rebar-by-kind and
 * totals-earthwork sheets of level 4. Each maker reads only the page and fills a fresh sheet. All
 * arithmetic stays in ten-thousandths (Fix) and goes through FixProduct, FixQuotient or
 * FixPercent; FixText and WeldText turn the results into text only at the end. A sheet's Empty
 * flag is cleared only by data rows, never by the totals row, whose shares are taken against the
 * totals themselves.
 */
#include "reports/PrintSheets.h"

#include <cmath>

#include "shell/TextUtils.h"

namespace vorb {

// Multiplies in 128 bits so the product of two ten-thousandth values cannot overflow before it is
// scaled back. For example, 1.5 × 2.5 is 15000 × 25000 = 375,000,000, which divides to 37500
// (3.75) with no remainder.
Fix FixProduct(Fix a, Fix b) {
  const __int128 p = static_cast<__int128>(a) * b;
  // C++ division truncates toward zero. A negative product is therefore moved to floor division
  // with a remainder in 0..9999, so the tie test below works the same on both signs. For example,
  // p = -15000 gives q = -1 and r = -5000, which becomes q = -2 and r = 5000.
  __int128 q = p / 10000, r = p % 10000;
  if (r < 0) {
    r += 10000;
    q -= 1;
  }
  // Rounds half to even: p = 5000 gives q = 0 and stays 0, while p = 15000 gives q = 1 (odd) and
  // rounds to 2.
  if (r > 5000 || (r == 5000 && (q & 1) != 0)) q += 1;
  return static_cast<Fix>(q);
}

// Returns the share in per cent, itself in ten-thousandths, and llround takes halves away from
// zero. For example, part 10000 of whole 30000 gives 33.333… × 10000 = 333333.
Fix FixPercent(Fix part, Fix whole) {
  if (whole == 0) return 0;
  return std::llround(static_cast<long double>(part) * 100.0L / static_cast<long double>(whole) * 10000.0L);
}

// Scales the ten-thousandths back to a double and leaves the layout to FormatComma with the given
// pattern.
std::string FixText(Fix v, double pattern) { return FormatComma(1, pattern, static_cast<double>(v) / 10000.0); }

// A value divisible by 10000 has no fraction, so 30000 uses whole and 25000 uses withFraction.
std::string WeldText(Fix v, double whole, double withFraction) {
  return FixText(v, v % 10000 == 0 ? whole : withFraction);
}

// Copies only the texts a row's class shows. Classes 1-3 get Name1 and Formula, classes 2-3 also
// the value, result and remark, and class 3 also Name3; any other class keeps empty strings.
Level1Sheet MakeLevel1Sheet(const Level1Page& page) {
  Level1Sheet s;
  s.Title = page.Title;
  s.RowClass = page.RowClass;
  s.RuleClass = page.RuleClass;
  for (size_t i = 0; i < static_cast<size_t>(Level1Page::kRows); ++i) {
    const int32_t c = page.RowClass[i];
    if (c >= 1 && c <= 3) {
      s.Name1[i] = page.Name1[i];
      s.Formula[i] = page.Formula[i];
    }
    if (c == 2 || c == 3) {
      s.Name2[i] = page.Name2[i];
      s.FormulaValue[i] = page.FormulaValue[i];
      s.Result[i] = page.Result[i];
      s.Remark[i] = page.Remark[i];
    }
    if (c == 3) s.Name3[i] = page.Name3[i];
    // Tests the page's Result, not the copied one, so a nonempty result on a row of any class
    // marks the sheet as used.
    if (!page.Result[i].empty()) s.Empty = false;
  }
  return s;
}

namespace {

// The figures of one row before they become texts.
struct QtyFigures {
  // Groups 0-4 hold the concrete kinds and 5 their sum; 6-10 hold the formwork kinds and 11 their
  // sum.
  std::array<Fix, 12> Group{};
  // Rebar kinds 1-10 keep their own column, and kinds 11-20 are added together in column 10.
  std::array<Fix, 11> Rebar{};
  Fix Weight = 0;
  // Weld kinds 1-7 keep their own column, and the rest are added together in column 7.
  std::array<Fix, 8> Weld{};
  Fix WeldSum = 0;
};

// Welds of kinds 8 to 57 go to the その他 column, and the sum takes all 57.
template <class WeldAt>
void FillWelds(QtyFigures& f, WeldAt weld) {
  for (size_t w = 0; w < 57; ++w) {
    const Fix v = weld(w);
    f.Weld[std::min<size_t>(w, 7)] += v;
    f.WeldSum += v;
  }
}

}  // namespace

// Row i of the sheet reads index i of every page array. Level 3 reads only the first 15 of the 18
// slots.
QuantitySheet MakeQuantitySheet(const QuantityPage& page) {
  QuantitySheet s;
  s.Level = page.Level;
  s.Rows = page.Level == 2 ? 18 : 15;
  s.Unit = page.Unit;
  s.Title = page.Title;
  s.Subtitle = page.Subtitle;
  const size_t rows = static_cast<size_t>(s.Rows);
  // Has 19 entries, one more than the largest row count, so fig[rows] holds the totals row.
  std::array<QtyFigures, QuantitySheet::kMaxRows> fig{};
  for (size_t i = 0; i < rows; ++i) {
    QtyFigures& f = fig[i];
    for (size_t k = 0; k < 5; ++k) {
      f.Group[k] = page.Conc[k][i];
      f.Group[5] += page.Conc[k][i];
      f.Group[6 + k] = page.Form[k][i];
      f.Group[11] += page.Form[k][i];
    }
    for (size_t k = 0; k < 20; ++k) {
      f.Rebar[std::min<size_t>(k, 10)] += page.Rebar[k][i];
      // Weight is length times unit weight per kind, each product rounded on its own before it is
      // added.
      f.Weight += FixProduct(page.Rebar[k][i], page.UnitWeights[k]);
    }
    FillWelds(f, [&](size_t w) { return page.Welds[w][i]; });
  }
  // Builds the totals row from the page's Total fields rather than by summing the rows, so the
  // rows need not add up to it.
  QtyFigures& t = fig[rows];
  for (size_t k = 0; k < 5; ++k) {
    t.Group[k] = page.TotalConc[k];
    t.Group[5] += page.TotalConc[k];
    t.Group[6 + k] = page.TotalForm[k];
    t.Group[11] += page.TotalForm[k];
  }
  std::array<Fix, 11> byKind{};
  for (size_t k = 0; k < 20; ++k) {
    t.Rebar[std::min<size_t>(k, 10)] += page.TotalRebar[k];
    t.Weight += FixProduct(page.TotalRebar[k], page.UnitWeights[k]);
    // Per-kind weights come straight from TotalRebarKg, folded into 11 columns like the lengths.
    byKind[std::min<size_t>(k, 10)] += page.TotalRebarKg[k];
  }
  FillWelds(t, [&](size_t w) { return page.TotalWelds[w]; });

  // Runs through the totals row as well. Every per cent is taken against the totals row, so that
  // row shows 100 wherever its total is nonzero and 0 where it is zero.
  for (size_t i = 0; i <= rows; ++i) {
    const QtyFigures& f = fig[i];
    bool any = false;
    for (size_t g = 0; g < 12; ++g) {
      const Fix pct = FixPercent(f.Group[g], t.Group[g]);
      s.Figure[g][i] = FixText(f.Group[g], 8.2);
      s.Percent[g][i] = FixText(pct, 4.1);
      any = any || f.Group[g] != 0 || pct != 0;
    }
    for (size_t c = 0; c < 11; ++c) {
      s.Rebar[c][i] = FixText(f.Rebar[c], 8.2);
      any = any || f.Rebar[c] != 0;
    }
    const Fix wPct = FixPercent(f.Weight, t.Weight);
    s.Weight[i] = FixText(f.Weight, 8.2);
    s.WeightPercent[i] = FixText(wPct, 4.1);
    for (size_t w = 0; w < 8; ++w) {
      s.Weld[w][i] = WeldText(f.Weld[w], 5, 5.1);
      any = any || f.Weld[w] != 0;
    }
    const Fix sPct = FixPercent(f.WeldSum, t.WeldSum);
    s.WeldSum[i] = WeldText(f.WeldSum, 10, 10.1);
    s.WeldPercent[i] = FixText(sPct, 4.1);
    any = any || f.Weight != 0 || wPct != 0 || f.WeldSum != 0 || sPct != 0;
    if (i < rows && any) s.Empty = false;
    if (i < rows) {
      if (page.Level == 2) {
        // A places count of 90000 or more shows "*". Otherwise a nonzero No shows its integer part
        // padded to three digits, so 70000 becomes ZeroPadNum(3, 7).
        s.No[i] = page.Places[i] >= ToFix(90000) ? "*" : page.No[i] != 0 ? ZeroPadNum(3, page.No[i] / 10000) : "";
        s.Places[i] = FixText(page.Places[i], 5);
      }
      s.Name[i] = page.RowName[i];
    }
  }
  // The total places text is set on every level, although only level 2 fills the row places.
  s.Places[rows] = FixText(page.TotalPlaces, 5);
  for (size_t k = 0; k < 5; ++k) {
    s.ConcNames[k] = page.ConcNames[k];
    s.FormNames[k] = page.FormNames[k];
  }
  for (size_t c = 0; c < 10; ++c) s.RebarNames[c] = page.RebarNames[c];
  s.RebarNames[10] = "その他";
  for (size_t w = 0; w < 7; ++w) s.WeldNames[w] = page.WeldNames[w];
  s.WeldNames[7] = "その他";
  for (size_t c = 0; c < 11; ++c) s.WeightByKind[c] = FixText(byKind[c], 8.2);
  return s;
}

}  // namespace vorb

namespace vorb {

// Works through long double, and nearbyint rounds in the current floating mode, which by default
// takes halves to even. For example, 10000 / 30000 gives 3333.33, which becomes 3333.
Fix FixQuotient(Fix a, Fix b) {
  if (b == 0) return 0;
  return static_cast<Fix>(std::nearbyint(static_cast<long double>(a) / static_cast<long double>(b) * 10000.0L));
}

namespace {

// A percentage in ten-thousandths: part 10000 of whole 40000 gives 1,000,000 / 40000 × 10000 =
// 250000, which is 25%.
Fix Share(Fix part, Fix whole) { return FixQuotient(part * 100, whole); }

// Rows of the page that make each earthwork part group.
const std::array<std::vector<size_t>, 7> kEarthSheetRows = {{{0}, {1}, {2}, {3, 4, 6, 7}, {8, 9}, {10}, {5, 11, 12, 13, 14}}};

}  // namespace

// Rows 0-14 are page rows and 15 the type total. Rebar columns fold kinds 9-20 into column 8. Weld
// columns 0-2 take kinds 4-6, and column 3 takes every other kind.
GrandTotalSheet MakeGrandTotalSheet(const QuantityPage& p) {
  GrandTotalSheet s;
  // With unit "1" the rebar figures are already weights, so TotalRebarKg is read and no unit
  // weight is applied.
  const bool kg = p.Unit == "1";
  s.Unit = p.Unit;
  s.Title = p.Title;
  s.RowsAreFloors = p.RowsAreFloors;
  for (size_t r = 0; r < 15; ++r) s.RowNames[r] = LeftText(p.RowName[r], 20);
  for (size_t k = 0; k < 8; ++k) s.RebarNames[k] = LeftText(p.RebarNames[k], 20);
  s.RebarNames[8] = "その他";
  // Weld columns show names 4-6 (indexes 3-5), matching the weld folding below.
  for (size_t w = 0; w < 3; ++w) s.WeldNames[w] = LeftText(p.WeldNames[w + 3], 20);
  s.WeldNames[3] = "その他";
  auto t82 = [](Fix v) { return LeftText(FixText(v, 8.2), 20); };
  auto t41 = [](Fix v) { return LeftText(FixText(v, 4.1), 20); };
  auto weld = [](Fix v) { return WeldText(v, 5, 5.1); };

  // Grand figures and the weight chain of every kind.
  Fix C = 0, F = 0, S = 0, N = 0, Lsum = 0, Msum = 0;
  for (size_t k = 0; k < 5; ++k) {
    C += p.TotalConc[k];
    F += p.TotalForm[k];
  }
  for (Fix w : p.TotalWelds) S += w;
  std::array<Fix, 20> Q{}, Nk{}, Lk{}, Mk{};
  for (size_t k = 0; k < 20; ++k) {
    Q[k] = kg ? p.TotalRebarKg[k] : p.TotalRebar[k];
    Nk[k] = kg ? Q[k] : FixProduct(Q[k], p.UnitWeights[k]);
    // Loss rates are per cent in ten-thousandths, so they are divided by 10000 and then by 100.
    // For example, a 3% rate is 30000 and gives a factor of 1.03, so a net of ToFix(1000) becomes
    // 10,300,000, which is 1030.
    Lk[k] = static_cast<Fix>(std::nearbyint(static_cast<long double>(Nk[k]) *
                                            (1.0L + static_cast<long double>(p.LossRates[k]) / 10000.0L / 100.0L)));
    // Dividing by ToFix(1000) turns L into thousandths: 10,300,000 gives 10300, which is 1.03.
    Mk[k] = FixQuotient(Lk[k], ToFix(1000));
    N += Nk[k];
    Lsum += Lk[k];
    Msum += Mk[k];
  }
  // T is taken from the summed L and not from Msum, so the two can differ by the rounding of each
  // Mk.
  const Fix T = FixQuotient(Lsum, ToFix(1000));

  // Main table rows and the type total.
  for (size_t r = 0; r <= 15; ++r) {
    Fix c = 0, f = 0, w = 0;
    std::array<Fix, 9> rebar{};
    std::array<Fix, 4> welds{};
    if (r < 15) {
      for (size_t k = 0; k < 5; ++k) {
        c += p.Conc[k][r];
        f += p.Form[k][r];
      }
      for (size_t k = 0; k < 20; ++k) {
        rebar[std::min<size_t>(k, 8)] += p.Rebar[k][r];
        w += kg ? p.Rebar[k][r] : FixProduct(p.Rebar[k][r], p.UnitWeights[k]);
      }
      // Only indexes 3, 4 and 5 map to their own column; every other index goes to column 3.
      for (size_t k = 0; k < 57; ++k) welds[k >= 3 && k <= 5 ? k - 3 : 3] += p.Welds[k][r];
    } else {
      // The type-total row uses the grand figures, so its shares compare each total with itself.
      c = C;
      f = F;
      w = N;
      for (size_t k = 0; k < 20; ++k) rebar[std::min<size_t>(k, 8)] += Q[k];
      for (size_t k = 0; k < 57; ++k) welds[k >= 3 && k <= 5 ? k - 3 : 3] += p.TotalWelds[k];
    }
    auto& m = s.Main[r];
    const Fix cs = Share(c, C), fs = Share(f, F), ws = Share(w, N);
    m.C = t82(c);
    m.CShare = t41(cs);
    m.F = t82(f);
    m.FShare = t41(fs);
    m.W = t82(w);
    m.WShare = t41(ws);
    // Figures per unit of concrete; both are 0 when c is 0.
    m.FPerC = t82(FixQuotient(f, c));
    m.WPerC = t82(FixQuotient(w, c));
    bool any = c != 0 || cs != 0 || f != 0 || fs != 0 || w != 0 || ws != 0;
    for (size_t k = 0; k < 9; ++k) {
      m.Rebar[k] = t82(rebar[k]);
      any = any || rebar[k] != 0;
    }
    for (size_t k = 0; k < 4; ++k) {
      m.Weld[k] = weld(welds[k]);
      any = any || welds[k] != 0;
    }
    // Only the 15 page rows can clear Empty.
    if (r < 15 && any) s.Empty = false;
  }

  // The type-total block.
  s.TotalC = t82(C);
  s.TotalF = t82(F);
  s.TotalT = t82(T);
  s.TotalS = t82(S);
  // Kinds 9-20 are gathered into column 8, and column 9 holds the sums over all 20 kinds.
  Fix otherN = 0, otherL = 0, otherM = 0;
  for (size_t k = 0; k < 20; ++k) {
    if (k < 8) {
      s.UnitWeight[k] = LeftText(FixText(p.UnitWeights[k], 7.3), 20);
      s.LossRate[k] = LeftText(FixText(p.LossRates[k], 5), 20);
      s.Net[k] = t82(Nk[k]);
      s.WithLoss[k] = t82(Lk[k]);
      s.Counted[k] = t82(Mk[k]);
    } else {
      otherN += Nk[k];
      otherL += Lk[k];
      otherM += Mk[k];
    }
  }
  s.Net[8] = t82(otherN);
  s.WithLoss[8] = t82(otherL);
  s.Counted[8] = t82(otherM);
  s.Net[9] = t82(N);
  s.WithLoss[9] = t82(Lsum);
  s.Counted[9] = t82(Msum);

  // Building data and ratios.
  for (size_t k = 0; k < 3; ++k) s.Building[k] = t82(p.Areas[k]);
  // Areas[1] divides the floor ratios and Areas[2] the site ratios, while Areas[0] divides the
  // earthwork ratios below.
  const Fix floorArea = p.Areas[1], siteArea = p.Areas[2];
  const std::array<Fix, 9> ratios = {FixQuotient(C, floorArea), FixQuotient(C, siteArea), FixQuotient(F, floorArea),
                                     FixQuotient(F, siteArea),  FixQuotient(F, C),        FixQuotient(T, floorArea),
                                     FixQuotient(T, siteArea),  FixQuotient(T, C),        FixQuotient(S, T)};
  for (size_t k = 0; k < 9; ++k) s.Ratios[k] = t82(ratios[k]);

  // Earthwork by part group, summed over the rows of the page.
  bool earthAny = false;
  for (size_t e = 0; e < 10; ++e) {
    std::array<Fix, 8> fig{};
    for (size_t g = 0; g < 7; ++g)
      for (size_t r : kEarthSheetRows[g]) fig[g] += p.Earth[e][r];
    // The seven groups cover rows 0-14 once each, so fig[7] equals the sum of the groups and their
    // shares add up to about 100.
    for (size_t r = 0; r < 15; ++r) fig[7] += p.Earth[e][r];
    auto& col = s.Earth[e];
    for (size_t g = 0; g < 8; ++g) {
      const Fix share = Share(fig[g], fig[7]);
      col.Figure[g] = t82(fig[g]);
      col.Share[g] = t41(share);
      earthAny = earthAny || fig[g] != 0 || share != 0;
    }
    const Fix ratio = FixQuotient(fig[7], p.Areas[0]);
    col.Ratio = t82(ratio);
    earthAny = earthAny || ratio != 0;
  }
  // Earthwork counts toward Empty only when the rows are parts, not floors.
  if (!p.RowsAreFloors && earthAny) s.Empty = false;
  return s;
}

}  // namespace vorb

namespace vorb {

// Columns are packed from the flagged kinds, so column c shows kind bars[c]. Weight, N and the
// shares count the flagged bar kinds only.
RebarKindSheet MakeRebarKindSheet(const QuantityPage& p) {
  RebarKindSheet s;
  const bool kg = p.Unit == "1";
  s.Unit = p.Unit;
  s.Title = p.Title;
  for (size_t r = 0; r < 15; ++r) s.RowNames[r] = LeftText(p.RowName[r], 20);
  std::vector<size_t> bars, welds;
  for (size_t k = 0; k < 20; ++k)
    if (p.RebarFlags[k] != 0) bars.push_back(k);
  for (size_t k = 0; k < 57; ++k)
    if (p.WeldFlags[k] != 0) welds.push_back(k);
  auto t82 = [](Fix v) { return LeftText(FixText(v, 8.2), 20); };

  std::array<Fix, 15> W{};
  Fix N = 0, Lsum = 0;
  for (size_t c = 0; c < bars.size(); ++c) {
    const size_t k = bars[c];
    auto& col = s.Bars[c];
    s.BarNames[c] = LeftText(p.RebarNames[k], 20);
    for (size_t r = 0; r < 15; ++r) {
      const Fix v = p.Rebar[k][r];
      col[r] = t82(v);
      W[r] += kg ? v : FixProduct(v, p.UnitWeights[k]);
      // Bar columns 0-9 belong to the first half and 10 onward to the second.
      if (v != 0) s.Empty[c < 10 ? 0 : 1] = false;
    }
    const Fix Q = kg ? p.TotalRebarKg[k] : p.TotalRebar[k];
    const Fix Nk = kg ? Q : FixProduct(Q, p.UnitWeights[k]);
    // Uses the same loss factor as the grand total, written as a single division by 1,000,000.
    const Fix Lk = static_cast<Fix>(std::nearbyint(static_cast<long double>(Nk) *
                                                   (1.0L + static_cast<long double>(p.LossRates[k]) / 1000000.0L)));
    col[15] = t82(Q);
    col[16] = LeftText(FixText(p.UnitWeights[k], 7.3), 20);
    col[17] = t82(Nk);
    col[18] = LeftText(FixText(p.LossRates[k], 5), 20);
    col[19] = t82(Lk);
    col[20] = t82(FixQuotient(Lk, ToFix(1000)));
    N += Nk;
    Lsum += Lk;
  }
  for (size_t r = 0; r < 15; ++r) {
    s.Weight[r] = t82(W[r]);
    // W[r] × 100 / N gives the share in ten-thousandths, and it is 0 when N is 0.
    s.WeightShare[r] = LeftText(FixText(FixQuotient(W[r] * 100, N), 4.1), 20);
  }
  // Rows 15 and 16 both show N, and share row 15 is N against itself, which is 100 when N is
  // nonzero.
  s.Weight[15] = s.Weight[16] = t82(N);
  s.WeightShare[15] = LeftText(FixText(FixQuotient(N * 100, N), 4.1), 20);
  s.Weight[17] = t82(Lsum);
  s.Weight[18] = t82(FixQuotient(Lsum, ToFix(1000)));

  std::array<Fix, 16> sums{};
  for (size_t c = 0; c < welds.size(); ++c) {
    const size_t k = welds[c];
    s.WeldNames[c] = LeftText(p.WeldNames[k], 20);
    for (size_t r = 0; r < 15; ++r) {
      const Fix v = p.Welds[k][r];
      s.Welds[c][r] = WeldText(v, 5, 5.1);
      sums[r] += v;
      // Weld columns 0-19 go to the first half and 20-39 to the second; columns 40 and beyond
      // never clear Empty.
      if (v != 0 && c < 40) s.Empty[c < 20 ? 0 : 1] = false;
    }
    s.Welds[c][15] = WeldText(p.TotalWelds[k], 5, 5.1);
    sums[15] += p.TotalWelds[k];
  }
  for (size_t r = 0; r < 16; ++r) {
    s.WeldSum[r] = WeldText(sums[r], 10, 10.1);
    // Shares compare each row with sums[15], the total over the flagged weld kinds.
    s.WeldShare[r] = LeftText(FixText(FixQuotient(sums[r] * 100, sums[15]), 4.1), 20);
  }
  return s;
}

}  // namespace vorb

namespace vorb {

namespace {

// The names of row r of a level-2 or level-3 breakdown sheet. Level 2
// shows No, 名称 and ヵ所数, all blank on a row whose places count is
// 90000 or more; level 3 the name only.
template <class Sheet>
void FillRowNames(Sheet& s, const QuantityPage& p, size_t r) {
  // Level 3 shows only the name.
  if (p.Level != 2) {
    s.Name[r] = p.RowName[r];
    return;
  }
  const bool marked = p.Places[r] >= ToFix(90000);
  // A marked row blanks No, the name and the places count alike, and a zero No also leaves No
  // blank.
  s.No[r] = marked || p.No[r] == 0 ? "" : ZeroPadNum(3, p.No[r] / 10000);
  s.Name[r] = marked ? "" : p.RowName[r];
  s.Places[r] = marked ? "" : FixText(p.Places[r], 5);
}

}  // namespace

// Only a flag exactly equal to 1 brings a kind onto these sheets.
std::vector<OtherSheet> MakeOtherSheets(const QuantityPage& p) {
  std::vector<size_t> bars, welds;
  for (size_t k = 10; k < 20; ++k)
    if (p.RebarFlags[k] == 1) bars.push_back(k);
  for (size_t k = 7; k < 57; ++k)
    if (p.WeldFlags[k] == 1) welds.push_back(k);
  const size_t rows = p.Level == 2 ? 18 : 15;
  // Rounds the weld count up to whole sheets of 33 and always makes at least one sheet. For
  // example, 0 flagged kinds give 1 sheet and 34 give 2.
  const size_t sheets = std::max<size_t>(1, (welds.size() + OtherSheet::kWeldColumns - 1) / OtherSheet::kWeldColumns);
  std::vector<OtherSheet> out;
  for (size_t n = 0; n < sheets; ++n) {
    OtherSheet s;
    s.Level = p.Level;
    s.Rows = static_cast<int>(rows);
    s.Unit = p.Unit;
    s.Title = p.Title;
    s.Subtitle = p.Subtitle;
    // Row indexes below rows read the page row, and the index rows reads the kind's total.
    auto value = [&](const auto& rowValues, const auto& total, size_t k, size_t r) {
      return r < rows ? rowValues[k][r] : total[k];
    };
    std::array<Fix, OtherSheet::kMaxRows> weight{}, sum{};
    // Only the first sheet carries the rebar table, so later sheets show zero weights.
    if (n == 0) {
      for (size_t c = 0; c < bars.size(); ++c) {
        const size_t k = bars[c];
        s.RebarNames[c] = LeftText(p.RebarNames[k], 20);
        s.WeightByKind[c] = FixText(p.TotalRebarKg[k], 8.2);
        for (size_t r = 0; r <= rows; ++r) {
          const Fix v = value(p.Rebar, p.TotalRebar, k, r);
          s.Rebar[c][r] = FixText(v, 8.2);
          // Always multiplies by the unit weight; the unit is not checked here.
          weight[r] += FixProduct(v, p.UnitWeights[k]);
          if (r < rows && v != 0) s.Empty = false;
        }
      }
    }
    for (size_t c = 0; c < OtherSheet::kWeldColumns && n * OtherSheet::kWeldColumns + c < welds.size(); ++c) {
      const size_t k = welds[n * OtherSheet::kWeldColumns + c];
      s.WeldNames[c] = LeftText(p.WeldNames[k], 20);
      for (size_t r = 0; r <= rows; ++r) {
        const Fix v = value(p.Welds, p.TotalWelds, k, r);
        s.Weld[c][r] = WeldText(v, 5, 5.1);
        sum[r] += v;
        if (r < rows && v != 0) s.Empty = false;
      }
    }
    for (size_t r = 0; r <= rows; ++r) {
      // Each sheet's weld sum and shares cover only the weld columns on that sheet.
      const Fix wp = FixPercent(weight[r], weight[rows]), sp = FixPercent(sum[r], sum[rows]);
      s.Weight[r] = FixText(weight[r], 8.2);
      s.WeightPercent[r] = FixText(wp, 4.1);
      s.WeldSum[r] = WeldText(sum[r], 10, 10.1);
      s.WeldPercent[r] = FixText(sp, 4.1);
      if (r < rows && (weight[r] != 0 || wp != 0 || sum[r] != 0 || sp != 0)) s.Empty = false;
      if (r < rows) FillRowNames(s, p, r);
    }
    s.Places[rows] = FixText(p.TotalPlaces, 5);
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace vorb

namespace vorb {

const std::array<const char*, 10> kEarthCaptions = {"捨てコン", "捨ｺﾝ型枠長", "地業", "ラップル", "ﾗｯﾌﾟﾙ型枠",
                                                    "根伐",     "盛土",       "鋤取", "埋戻",     "残土"};

// Every figure is compared with its own kind's TotalEarth, and the totals row shows each total
// against itself.
EarthworkSheet MakeEarthworkSheet(const QuantityPage& p) {
  EarthworkSheet s;
  s.Level = p.Level;
  const size_t rows = p.Level == 2 ? 18 : 15;
  s.Rows = static_cast<int>(rows);
  s.Title = p.Title;
  s.Subtitle = p.Subtitle;
  for (size_t r = 0; r <= rows; ++r) {
    for (size_t k = 0; k < 10; ++k) {
      const Fix v = r < rows ? p.Earth[k][r] : p.TotalEarth[k];
      const Fix pct = FixPercent(v, p.TotalEarth[k]);
      s.Figure[k][r] = FixText(v, 8.2);
      s.Percent[k][r] = FixText(pct, 4.1);
      if (r < rows && (v != 0 || pct != 0)) s.Empty = false;
    }
    if (r < rows) FillRowNames(s, p, r);
  }
  s.Places[rows] = FixText(p.TotalPlaces, 5);
  return s;
}

}  // namespace vorb

namespace vorb {

TotalsEarthworkSheet MakeTotalsEarthworkSheet(const QuantityPage& p) {
  TotalsEarthworkSheet s;
  s.Title = p.Title;
  for (size_t r = 0; r < 15; ++r) s.RowNames[r] = LeftText(p.RowName[r], 20);
  for (size_t k = 0; k < 5; ++k) {
    s.GroupNames[k] = LeftText(p.ConcNames[k], 20);
    s.GroupNames[6 + k] = LeftText(p.FormNames[k], 20);
  }
  s.GroupNames[5] = s.GroupNames[11] = "部材別計";
  std::array<Fix, 12> totals{};
  for (size_t k = 0; k < 5; ++k) {
    totals[k] = p.TotalConc[k];
    totals[5] += p.TotalConc[k];
    totals[6 + k] = p.TotalForm[k];
    totals[11] += p.TotalForm[k];
  }
  for (size_t r = 0; r <= 15; ++r) {
    std::array<Fix, 12> v{};
    if (r < 15) {
      for (size_t k = 0; k < 5; ++k) {
        v[k] = p.Conc[k][r];
        v[5] += p.Conc[k][r];
        v[6 + k] = p.Form[k][r];
        v[11] += p.Form[k][r];
      }
    } else {
      v = totals;
    }
    for (size_t g = 0; g < 12; ++g) {
      // Shares go through FixQuotient, so halves round to even here, whereas FixPercent on the
      // level 2-3 sheets rounds them away from zero.
      const Fix share = FixQuotient(v[g] * 100, totals[g]);
      s.Group[g][r] = LeftText(FixText(v[g], 8.2), 20);
      s.GroupShare[g][r] = LeftText(FixText(share, 4.1), 20);
      if (r < 15 && (v[g] != 0 || share != 0)) s.Empty = false;
    }
    for (size_t e = 0; e < 10; ++e) {
      const Fix f = r < 15 ? p.Earth[e][r] : p.TotalEarth[e];
      const Fix share = FixQuotient(f * 100, p.TotalEarth[e]);
      s.Earth[e][r] = LeftText(FixText(f, 8.2), 20);
      s.EarthShare[e][r] = LeftText(FixText(share, 4.1), 20);
      if (r < 15 && (f != 0 || share != 0)) s.Empty = false;
    }
  }
  // Each earthwork total divided by building area Areas[0], and 0 when that area is 0.
  for (size_t e = 0; e < 10; ++e) s.EarthRatio[e] = LeftText(FixText(FixQuotient(p.TotalEarth[e], p.Areas[0]), 8.2), 20);
  return s;
}

}  // namespace vorb
