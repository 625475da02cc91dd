/*
 * Turns the merged print tables into the texts of the merged printout. MakeAllPrintNamePage packs
 * the listed projects. MakeAllPrintDataPage reads the merged name row and the level-4 all-floor
 * rows into one page record of Fix figures, indexed by part slot. The three sheet builders each
 * format that record. A sheet is Empty only when every figure it checks is zero. Each share is
 * FixPercent of a figure against its own column total, so a zero total gives a zero share. The
 * data page has to exist before any sheet is made.
 */
#include "reports/AllPrintDbPages.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "common/Cp932.h"
#include "reports/PrintSheets.h"
#include "shell/TextUtils.h"

namespace vorb {

namespace {

// kParts is the number of part slots on every sheet; row kParts after them is the total row.
constexpr size_t kParts = kMergedParts;

std::string Cut(const std::string& s, size_t bytes) { return CutToBytes(s, bytes); }

// A kind's on/off digit is the character at its position in the flag text. A position past the
// end, or a character that is not a digit, reads as 0, so a short flag text switches the remaining
// kinds off.
int FlagDigit(const std::string& flags, size_t i) {
  if (i >= flags.size()) return 0;
  const char c = flags[i];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

using PartFigures = std::array<Fix, kParts>;

Fix Total(const PartFigures& f) {
  Fix t = 0;
  for (Fix v : f) t += v;
  return t;
}

// Figure and share of each part row and of the total row (share 100 or 0).
void Column(const PartFigures& f, std::array<std::string, kMergedRows>& figure,
            std::array<std::string, kMergedRows>& share) {
  const Fix total = Total(f);
  for (size_t p = 0; p < kParts; ++p) {
    figure[p] = FixText(f[p], 8.2);
    share[p] = FixText(FixPercent(f[p], total), 4.1);
  }
  figure[kParts] = FixText(total, 8.2);
  share[kParts] = FixText(FixPercent(total, total), 4.1);
}

// Per-part sum of five kind rows. It gives the all-kinds concrete and formwork figures.
PartFigures SumKinds(const std::array<PartFigures, 5>& kinds) {
  PartFigures s{};
  for (const auto& k : kinds)
    for (size_t p = 0; p < kParts; ++p) s[p] += k[p];
  return s;
}

std::string TitleOf(const AllPrintDataPage& page) {
  // Only the exact unit text "1" gives the kilogram title; any other text, including an empty one,
  // gives the metre title.
  return page.Title + (page.Unit == "1" ? "（Ｋｇ計）" : "（ｍ計）");
}

// A kilogram figure in tons, e.g. 2500 kg gives 2.5.
Fix Tons(Fix kg) { return FixQuotient(kg, ToFix(1000)); }

// Kinds switched on, in kind order.
template <size_t N>
std::vector<size_t> KindsOn(const std::array<int, N>& flags) {
  // Returns the indices of the nonzero flags in ascending order, e.g. flags {0, 2, 1, 0} give {1,
  // 2}.
  std::vector<size_t> on;
  for (size_t i = 0; i < N; ++i)
    if (flags[i] != 0) on.push_back(i);
  return on;
}

}  // namespace

AllPrintNamePage MakeAllPrintNamePage(const AllPrintList& list) {
  AllPrintNamePage page;
  // k counts only the named rows, so slots stay packed. For list rows A, blank, B, A takes slot 0
  // with number 01 and B takes slot 1 with number 02.
  int k = 0;
  for (const AllPrintRow& row : list.Rows) {
    if (row.Name.empty()) continue;
    const auto i = static_cast<size_t>(k++);
    page.No[i] = ZeroPadNum(2, k);
    page.Names[i] = Cut(row.Name, 80);
    page.Locations[i] = Cut(row.Location, 80);
  }
  return page;
}

AllPrintDataPage MakeAllPrintDataPage(const PrintTableData& merged) {
  AllPrintDataPage page;
  const PrintNameRow& n = merged.Name;
  // The unit is cut to one byte so that TitleOf compares a single character.
  page.Unit = Cut(n.Unit, 1);
  for (size_t a = 0; a < 3; ++a) page.Areas[a] = ToFix(n.Areas[a]);
  for (size_t k = 0; k < 5; ++k) {
    page.ConcNames[k] = Cut(n.ConcNames[k], 20);
    page.FormNames[k] = Cut(n.FormNames[k], 20);
  }
  for (size_t k = 0; k < 20; ++k) {
    page.RebarNames[k] = Cut(n.RebarNames[k], 20);
    page.NetKg[k] = ToFix(n.UnitWeights[k]);
    page.LossKg[k] = ToFix(n.LossRates[k]);
    page.RebarFlags[k] = FlagDigit(n.RebarFlags, k);
  }
  for (size_t k = 0; k < kPrintWelds; ++k) {
    page.WeldNames[k] = Cut(n.WeldNames[k], 20);
    page.WeldFlags[k] = FlagDigit(n.WeldFlags, k);
  }

  // The level-4 part totals over all floors, in part order.
  std::vector<const PrintLevel2Row*> rows;
  for (const auto& r : merged.Level2)
    if (r.Level == 4 && r.Floor == kAllCode && r.Part >= 0 && r.Part <= 9999) rows.push_back(&r);
  // The rows are sorted by part, then number, then key, so that trimming to kParts keeps the
  // lowest part codes. A duplicate part row overwrites the slot of the one before it.
  std::sort(rows.begin(), rows.end(), [](const PrintLevel2Row* a, const PrintLevel2Row* b) {
    return std::tie(a->Part, a->No, a->Key) < std::tie(b->Part, b->No, b->Key);
  });
  if (rows.size() > kParts) rows.resize(kParts);
  for (const PrintLevel2Row* r : rows) {
    // The page counts as read as soon as any row survives the filter, even one whose part code has
    // no slot.
    page.Empty = false;
    // A part code outside 1-15 has no slot on the sheets.
    if (r->Part < 1 || r->Part > kMergedParts) continue;
    const auto s = static_cast<size_t>(r->Part - 1);
    for (size_t k = 0; k < 5; ++k) {
      page.Conc[k][s] = ToFix(r->Conc[k]);
      page.Form[k][s] = ToFix(r->Form[k]);
    }
    for (size_t k = 0; k < 10; ++k) page.Earth[k][s] = ToFix(r->Earth[k]);
    for (size_t k = 0; k < 20; ++k) {
      page.Rebar[k][s] = ToFix(r->Rebar[k]);
      // The part's weight adds up the kilogram figures of all 20 kinds, whether or not they are
      // switched on.
      page.RebarKg[s] += ToFix(r->RebarKg[k]);
    }
    for (size_t k = 0; k < kPrintWelds; ++k) page.Welds[k][s] = ToFix(r->Welds[k]);
  }
  return page;
}

// Slots 0-11 take the fixed part names and slots 12-14 take misc[1..3]; misc[0] is never read.
std::array<std::string, kMergedParts> MergedPartCaptions(const std::array<std::string, 4>& misc) {
  std::array<std::string, kMergedParts> c;
  for (size_t p = 0; p < 12; ++p) c[p] = kPrintPartNames[p];
  for (size_t m = 1; m <= 3; ++m) c[11 + m] = misc[m];
  return c;
}

// No is cut to 3 bytes and names and locations to 80. Flag marks the block as filled for printing.
ProjectListBlock FillProjectListBlock(const AllPrintNamePage& page) {
  ProjectListBlock b;
  b.Title = page.Title;
  for (size_t i = 0; i < static_cast<size_t>(kAllPrintRows); ++i) {
    b.No[i] = Cut(page.No[i], 3);
    b.Names[i] = Cut(page.Names[i], 80);
    b.Locations[i] = Cut(page.Locations[i], 80);
  }
  b.Flag = true;
  return b;
}

// The grand total sheet folds the kinds into fewer columns. Rebar kinds 1-8 keep their own column
// and 9-20 go into その他. Weld kinds 4-6 keep a column and every other weld kind goes into その他.
MergedGrandTotalSheet MakeMergedGrandTotalSheet(const AllPrintDataPage& page, const std::array<std::string, 4>& misc) {
  MergedGrandTotalSheet s;
  s.Unit = page.Unit;
  s.Title = TitleOf(page);
  s.RowNames = MergedPartCaptions(misc);
  for (size_t j = 0; j < 8; ++j) s.RebarNames[j] = page.RebarNames[j];
  for (size_t g = 0; g < 3; ++g) s.WeldNames[g] = page.WeldNames[3 + g];
  bool any = false;

  // Per row: concrete, formwork, rebar kinds 1-8 and その他, weight, welds
  // 4-6 and その他.
  const PartFigures conc = SumKinds(page.Conc), form = SumKinds(page.Form);
  std::array<PartFigures, 9> rebar{};
  std::array<PartFigures, 4> weld{};
  for (size_t p = 0; p < kParts; ++p) {
    // Kind indices 0-7 keep their column and 8-19 all land in column 8, e.g. j = 12 gives 8.
    for (size_t j = 0; j < 20; ++j) rebar[std::min<size_t>(j, 8)][p] += page.Rebar[j][p];
    // Weld indices 3-5 map to columns 0-2; every other index maps to column 3, e.g. g = 4 gives 1
    // and g = 0 gives 3.
    for (size_t g = 0; g < kPrintWelds; ++g) weld[g >= 3 && g <= 5 ? g - 3 : 3][p] += page.Welds[g][p];
  }
  const Fix concTotal = Total(conc), formTotal = Total(form), kgTotal = Total(page.RebarKg);
  // Formats one sheet row. Each share is taken against that column's total over all parts. FPerC
  // and KgPerC divide formwork and weight by the row's concrete. Any nonzero figure in the row
  // marks the sheet as not empty.
  auto row = [&](size_t r, Fix c, Fix f, Fix kg, auto rebarAt, auto weldAt) {
    auto& m = s.Main[r];
    m.C = FixText(c, 8.2);
    m.CShare = FixText(FixPercent(c, concTotal), 4.1);
    m.F = FixText(f, 8.2);
    m.FShare = FixText(FixPercent(f, formTotal), 4.1);
    for (size_t j = 0; j < 9; ++j) {
      m.Rebar[j] = FixText(rebarAt(j), 8.2);
      any = any || rebarAt(j) != 0;
    }
    m.Kg = FixText(kg, 8.2);
    m.KgShare = FixText(FixPercent(kg, kgTotal), 4.1);
    for (size_t g = 0; g < 4; ++g) {
      m.Weld[g] = WeldText(weldAt(g), 5, 5.1);
      any = any || weldAt(g) != 0;
    }
    m.FPerC = FixText(FixQuotient(f, c), 8.2);
    m.KgPerC = FixText(FixQuotient(kg, c), 8.2);
    any = any || c != 0 || f != 0 || kg != 0;
  };
  for (size_t p = 0; p < kParts; ++p)
    row(
        p, conc[p], form[p], page.RebarKg[p], [&](size_t j) { return rebar[j][p]; },
        [&](size_t g) { return weld[g][p]; });
  // The total row uses the column totals themselves, so its shares come from dividing a total by
  // itself.
  row(
      kParts, concTotal, formTotal, kgTotal, [&](size_t j) { return Total(rebar[j]); },
      [&](size_t g) { return Total(weld[g]); });

  // The rebar weights: kinds 1-8, その他 (9-20) and Kg計 (1-20).
  std::array<Fix, 10> net{}, loss{}, counted{};
  // Each kind's weights go into its folded column (index 0-8) and also into index 9, the sum of
  // all kinds. Counted is the loss weight in tons.
  for (size_t j = 0; j < 20; ++j) {
    const size_t c = std::min<size_t>(j, 8);
    const Fix t = Tons(page.LossKg[j]);
    net[c] += page.NetKg[j];
    loss[c] += page.LossKg[j];
    counted[c] += t;
    net[9] += page.NetKg[j];
    loss[9] += page.LossKg[j];
    counted[9] += t;
  }
  for (size_t c = 0; c < 10; ++c) {
    s.Net[c] = FixText(net[c], 8.2);
    s.WithLoss[c] = FixText(loss[c], 8.2);
    s.Counted[c] = FixText(counted[c], 8.2);
    any = any || net[c] != 0 || loss[c] != 0;
  }

  // The counted tons in the totals and ratios come from the summed loss weight in one division.
  // They are not the sum of the per-kind counted figures.
  const Fix countedTon = Tons(loss[9]);
  Fix weldTotal = 0;
  for (const auto& g : weld) weldTotal += Total(g);
  s.Totals = {FixText(concTotal, 8.2), FixText(formTotal, 8.2), FixText(countedTon, 8.2), FixText(weldTotal, 8.2)};
  for (size_t a = 0; a < 3; ++a) {
    s.Areas[a] = FixText(page.Areas[a], 8.2);
    any = any || page.Areas[a] != 0;
  }
  // Areas[1], the total floor area, is the divisor of the per-area ratios. The last ratio is welds
  // per counted ton.
  const Fix floor = page.Areas[1];
  const std::array<Fix, 6> ratios = {FixQuotient(concTotal, floor),      FixQuotient(formTotal, floor),
                                     FixQuotient(formTotal, concTotal),  FixQuotient(countedTon, floor),
                                     FixQuotient(countedTon, concTotal), FixQuotient(weldTotal, countedTon)};
  for (size_t i = 0; i < 6; ++i) s.Ratios[i] = FixText(ratios[i], 8.2);

  // Earthwork in seven part groups: 基礎, 基礎柱, 耐圧版, 梁, 床, 壁, その他.
  static const int kGroupOf[kParts] = {0, 1, 2, 3, 3, 6, 3, 3, 4, 4, 5, 6, 6, 6, 6};
  for (size_t m = 0; m < 10; ++m) {
    std::array<Fix, 8> g{};
    for (size_t p = 0; p < kParts; ++p) {
      g[static_cast<size_t>(kGroupOf[p])] += page.Earth[m][p];
      g[7] += page.Earth[m][p];
    }
    for (size_t i = 0; i < 8; ++i) {
      s.Earth[m].Figure[i] = FixText(g[i], 8.2);
      s.Earth[m].Share[i] = FixText(FixPercent(g[i], g[7]), 4.1);
    }
    any = any || g[7] != 0 || std::any_of(g.begin(), g.end(), [](Fix v) { return v != 0; });
  }
  s.Empty = !any;
  return s;
}

// Builds columns 0-4 from the concrete kinds and column 5 from their sum, then 6-10 from the
// formwork kinds and 11 from their sum, then the ten earthwork columns. Any nonzero part figure in
// any column makes the sheet non-empty.
MergedEarthworkSheet MakeMergedEarthworkSheet(const AllPrintDataPage& page, const std::array<std::string, 4>& misc) {
  MergedEarthworkSheet s;
  s.Unit = page.Unit;
  s.Title = TitleOf(page);
  s.RowNames = MergedPartCaptions(misc);
  s.ConcNames = page.ConcNames;
  s.FormNames = page.FormNames;
  bool any = false;
  auto column = [&](const PartFigures& f, auto& figure, auto& share) {
    Column(f, figure, share);
    any = any || std::any_of(f.begin(), f.end(), [](Fix v) { return v != 0; });
  };
  for (size_t k = 0; k < 5; ++k) {
    column(page.Conc[k], s.Figure[k], s.Share[k]);
    column(page.Form[k], s.Figure[6 + k], s.Share[6 + k]);
  }
  column(SumKinds(page.Conc), s.Figure[5], s.Share[5]);
  column(SumKinds(page.Form), s.Figure[11], s.Share[11]);
  for (size_t m = 0; m < 10; ++m) column(page.Earth[m], s.Earth[m], s.EarthShare[m]);
  s.Empty = !any;
  return s;
}

MergedRebarSheet MakeMergedRebarSheet(const AllPrintDataPage& page, const std::array<std::string, 4>& misc) {
  MergedRebarSheet s;
  s.Unit = page.Unit;
  s.Title = TitleOf(page);
  s.RowNames = MergedPartCaptions(misc);
  const std::vector<size_t> rebarOn = KindsOn(page.RebarFlags), weldOn = KindsOn(page.WeldFlags);
  std::array<bool, 2> any{};

  // Position pos picks the half-sheet pos / 10 and the column pos % 10. For example, the 14th kind
  // switched on (pos 13) goes to half 1, column 3. Kinds switched on beyond 20 are not printed.
  for (size_t pos = 0; pos < rebarOn.size() && pos < 20; ++pos) {
    const size_t j = rebarOn[pos], h = pos / 10, c = pos % 10;
    MergedRebarSheet::Half& half = s.Sheets[h];
    half.RebarNames[c] = page.RebarNames[j];
    for (size_t p = 0; p < kParts; ++p) {
      half.Rebar[c][p] = FixText(page.Rebar[j][p], 8.2);
      any[h] = any[h] || page.Rebar[j][p] != 0;
    }
    half.Rebar[c][kParts] = FixText(Total(page.Rebar[j]), 8.2);
    half.Net[c] = FixText(page.NetKg[j], 8.2);
    half.WithLoss[c] = FixText(page.LossKg[j], 8.2);
    half.Counted[c] = FixText(Tons(page.LossKg[j]), 8.2);
    any[h] = any[h] || page.NetKg[j] != 0 || page.LossKg[j] != 0;
  }
  // Weld kinds fill 20 columns per half, e.g. pos 25 gives half 1, column 5; kinds switched on
  // beyond 40 are dropped. Only nonzero weld figures mark a half as not empty.
  for (size_t pos = 0; pos < weldOn.size() && pos < 40; ++pos) {
    const size_t g = weldOn[pos], h = pos / 20, c = pos % 20;
    MergedRebarSheet::Half& half = s.Sheets[h];
    half.WeldNames[c] = page.WeldNames[g];
    for (size_t p = 0; p < kParts; ++p) {
      half.Welds[c][p] = WeldText(page.Welds[g][p], 5, 5.1);
      any[h] = any[h] || page.Welds[g][p] != 0;
    }
    half.Welds[c][kParts] = WeldText(Total(page.Welds[g]), 5, 5.1);
  }

  // The weight column and the weld sums cover every kind switched on.
  Column(page.RebarKg, s.Kg, s.KgShare);
  // The weld sums cover only the weld kinds switched on, including any past position 40.
  PartFigures weldSum{};
  for (size_t g : weldOn)
    for (size_t p = 0; p < kParts; ++p) weldSum[p] += page.Welds[g][p];
  const Fix weldTotal = Total(weldSum);
  for (size_t p = 0; p < kParts; ++p) {
    s.WeldSum[p] = WeldText(weldSum[p], 10, 10.1);
    s.WeldShare[p] = FixText(FixPercent(weldSum[p], weldTotal), 4.1);
  }
  s.WeldSum[kParts] = WeldText(weldTotal, 10, 10.1);
  s.WeldShare[kParts] = FixText(FixPercent(weldTotal, weldTotal), 4.1);
  // These net, loss and counted sums cover only the rebar kinds switched on. Counted adds the tons
  // of each kind.
  Fix net = 0, loss = 0, counted = 0;
  for (size_t j : rebarOn) {
    net += page.NetKg[j];
    loss += page.LossKg[j];
    counted += Tons(page.LossKg[j]);
  }
  s.NetSum = FixText(net, 8.2);
  s.WithLossSum = FixText(loss, 8.2);
  s.CountedSum = FixText(counted, 8.2);
  // Each half is empty on its own. The shared weight and weld-sum columns do not keep a half from
  // being empty.
  s.Empty = {!any[0], !any[1]};
  return s;
}

}  // namespace vorb
