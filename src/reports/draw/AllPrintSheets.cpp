/*
 * Draws the merged total sheets of several projects onto landscape pages of one MemoPageTarget,
 * reading every figure as text from an AllPrintTotals and re-formatting it. Each sheet function
 * makes a Grid per page: the Grid takes the next page, turns column and row numbers into device
 * coordinates, and the sheet then rules its tables and writes captions and figures. Figures are
 * found through Cell, RebarOf, WeldOf and EarthOf, which turn part and kind numbers into a flat
 * index within one region of the totals. DrawAllPrintSheets calls the three sheets in a fixed
 * order, and only the last of them writes into the totals.
 */
#include "reports/draw/AllPrintSheets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/basis/CalcKit.h"
#include "common/Cp932.h"
#include "reports/MemoCsv.h"
#include "reports/PrintTables.h"
#include "shell/Global.h"

namespace vorb {
namespace {

const char* const kTitle = "部位別総集計表＜統合＞";
// Parts are numbered 1 to kParts everywhere below; EarthOf also uses this count as the stride of
// one earthwork kind.
constexpr int kParts = 15;
constexpr int kWeldKinds = static_cast<int>(kGasSlots);

// Every figure is held as text, so each comparison and each piece of arithmetic goes through this
// parse.
double Num(const std::string& s) { return NumberOfText(s); }
bool NonZero(const std::string& s) { return Num(s) != 0.0; }
std::string R(int n, const std::string& s) { return PadLeftBlanks(s, n); }
// Both helpers narrow the value to float before the one- or two-decimal formatting.
std::string Up1(double v) { return FormatUp1(static_cast<float>(v)); }
std::string Up2(double v) { return FormatUp2(static_cast<float>(v)); }

std::string PartName(int p, const MiscPartNames& misc) {
  // Parts 1-12 take the fixed print names, and parts 13, 14 and 15 take misc[1], misc[2] and
  // misc[3], so misc[0] is never read here.
  return p <= 12 ? kPrintPartNames[static_cast<size_t>(p - 1)] : misc[static_cast<size_t>(p - 12)];
}
// Part names shorter than 9 bytes take the larger size.
double PartNameSize(const std::string& name) { return ToCp932(name).size() < 9 ? 9 : 8; }

// The grid of one landscape page, in device units with truncating division.
class Grid {
 public:
  // Worked example for a 3010 by 2500 page: W = 3000, H = 2400, G = 267, L = 2, I = 4 and T = 200.
  // For 39 columns and 36 rows this gives c = 76 and r = 61, and with dropDiv 12 the text drop d
  // is 16.
  Grid(MemoPageTarget& target, int cols, int rows, int dropDiv) : cv_(target.NextPage(true)) {
    W = cv_.PageWidth() - 10;
    H = cv_.PageHeight() - 100;
    G = W * 89 / 1000;
    L = G / 120;
    I = G / 60;
    T = H * 25 / 300;
    c = (W - L) / cols;
    r = (H - T) / rows;
    d = T / dropDiv;
    // Pen 6 stays set for every rule of the page, because Text changes only the font.
    cv_.SetPen(6);
  }
  // The font is set again on every call, so the size can change from cell to cell.
  void Text(int x, int y, double size, const std::string& text) {
    cv_.SetFont(PrintFont{QStringLiteral("ＭＳ ゴシック"), size, false, true});
    cv_.Text(x, y, QString::fromStdString(text));
  }
  // A text at x in row k.
  void Xy(int x, int row, double size, const std::string& text) { Text(x, T + row * r + d, size, text); }
  // At column n: x = L + n·c; in column n: with the value inset.
  void At(int col, int row, double size, const std::string& text) { Xy(L + col * c, row, size, text); }
  void In(int col, int row, double size, const std::string& text) { Xy(L + I + col * c, row, size, text); }
  // Rows are counted from the table top at T, not from the page top; Title writes above the table
  // at T - T/3.
  void VLine(int col, int fromRow, int toRow) {
    cv_.Line(L + col * c, T + fromRow * r, L + col * c, T + toRow * r);
  }
  void HLine(int row, int x1, int x2) { cv_.Line(x1, T + row * r, x2, T + row * r); }
  void Title() { Text(L + G / 3, T - T / 3, 12, kTitle); }

  // The fields are public so that callers can place text at fractions of a column, for example L +
  // 33·c + c/4.
  int W, H, G, L, I, T, c, r, d;

 private:
  // This is the page returned by NextPage, and every drawing call of the Grid goes to it. A sheet
  // therefore needs a new Grid for each new page.
  PageCanvas& cv_;
};

// Kinds (0-based) whose total text is not zeroText and exceeds 0.005.
std::vector<int> UsedKinds(const AllPrintTotals& t, size_t region, int count, const char* zeroText) {
  std::vector<int> used;
  for (int k = 0; k < count; ++k) {
    const std::string& s = t.At(region, static_cast<size_t>(k));
    // A kind counts as used only when its text is not the zero text and its value exceeds 0.005 in
    // magnitude. So "-0.00" is skipped, while "-1.20" counts.
    if (s != zeroText && std::fabs(Num(s)) > 0.005) used.push_back(k);
  }
  return used;
}

// Σ text(k) for k in [from, to), re-formatted after each addition.
template <class F>
std::string SumTexts(int from, int to, bool weld, F&& text) {
  // Each addition is re-formatted, which rounds every partial sum. The result can therefore differ
  // from rounding the exact total once. Weld sums keep one decimal and the others keep two.
  std::string sum = weld ? "0.0" : "0.00";
  for (int k = from; k < to; ++k)
    sum = weld ? Up1(Num(sum) + Num(text(k))) : FormatUp2D(Num(sum) + Num(text(k)));
  return sum;
}

const std::string& Cell(const AllPrintTotals& t, size_t region, int index) {
  return t.At(region, static_cast<size_t>(index));
}
const std::string& RebarOf(const AllPrintTotals& t, int p, int k) {
  // Rebar is stored as 100 kinds per part, so part 2, kind 5 is cell 105.
  return Cell(t, out4::kRebarByPartKind, (p - 1) * 100 + k);
}
const std::string& WeldOf(const AllPrintTotals& t, int p, int j) {
  // Welds are stored as kWeldKinds slots per part, in the same part-major order as rebar.
  return Cell(t, out4::kWeldsByPartKind, (p - 1) * kWeldKinds + j);
}
const std::string& EarthOf(const AllPrintTotals& t, int e, int p) {
  // Earthwork is stored kind-major with kParts cells per kind, so kind 2, part 3 is cell 2·15 + 3
  // - 1 = 32.
  return Cell(t, out4::kEarthByKindPart, e * kParts + p - 1);
}

// The part's rebar weight: lengths in m are weighed with the unit weights.
std::string RebarKgOfPart(const AllPrintTotals& t, int p, bool up2) {
  std::string sum = "0.00";
  for (int k = 0; k < 100; ++k) {
    // Unless KgOutput is set, the stored figures are lengths and are weighted by UnitWeights[k];
    // with KgOutput set they are already weights. The running sum is rounded again after each of
    // the 100 kinds, with Up2 or FormatUp2D as up2 selects.
    double v = Num(RebarOf(t, p, k)) * (t.KgOutput ? 1.0 : t.UnitWeights[static_cast<size_t>(k)]);
    sum = up2 ? Up2(Num(sum) + v) : FormatUp2D(Num(sum) + v);
  }
  return sum;
}

std::string KindCaption(const AllPrintTotals& t, int k) {
  std::array<std::string, 101> names;
  // The 0-based names are moved to slots 1..kKinds, leaving slot 0 default, to match the 1-based
  // kind number k + 1 passed to RebarKindText.
  for (size_t i = 0; i < kKinds; ++i) names[i + 1] = t.First.RebarNames[i];
  return RebarKindText(k + 1, 0, RebarNames(names));
}

// A slot: one kind, or from a kind on to the end ("他").
struct Slot {
  int kind;
  // When set, the slot sums every kind from kind to the last one instead of showing one kind.
  bool other;
};
std::vector<Slot> Slots(const std::vector<int>& used, size_t max) {
  std::vector<Slot> s;
  for (size_t n = 0; n < used.size() && n < max; ++n) s.push_back({used[n], false});
  // With 12 used kinds and max 9, the slots hold used[0..8]. Slot 8 becomes the "他" slot and sums
  // kind used[8] through the last kind, so used[9..11] are folded into it. An empty list gives no
  // slots.
  if (used.size() > max) s.back().other = true;
  return s;
}

}  // namespace

void DrawAllPrintGrandTotal(MemoPageTarget& target, const AllPrintTotals& t, const MiscPartNames& misc) {
  // One 39 by 36 grid holds four tables: the part table on rows 0-17, the rebar summary on rows
  // 18-22, grouped earthwork on rows 24-34, and building data in columns 34-39.
  Grid g(target, 39, 36, 12);
  const std::string& concTotal = t.Total(Grand::Conc);
  const std::string& formTotal = t.Total(Grand::Form);
  const std::string& kgTotal = t.Total(Grand::RebarKg);
  // The grand totals are parsed once. Shares below divide by conc and form only when these are
  // positive, and by kg only when it is non-zero.
  const double conc = Num(concTotal), form = Num(formTotal), kg = Num(kgTotal);
  // The part table has room for at most nine rebar slots (columns 8-24, two grid columns each) and
  // four weld slots (columns 29-32).
  const auto rebar = Slots(UsedKinds(t, out4::kRebarByKind, 100, "0.00"), 9);
  const auto welds = Slots(UsedKinds(t, out4::kWeldsByKind, kWeldKinds, "0.0"), 4);
  // The weld grand total is summed here from the weld kinds; it is not read from the grand totals.
  const std::string weldTotal =
      SumTexts(0, kWeldKinds, true, [&](int j) { return Cell(t, out4::kWeldsByKind, j); });
  // An "other" slot sums the given per-kind text from its kind to the last kind; a plain slot
  // returns that kind's text unchanged.
  auto rebarCell = [&](const Slot& s, auto&& text) {
    return s.other ? SumTexts(s.kind, 100, false, text) : text(s.kind);
  };
  auto weldCell = [&](const Slot& s, auto&& text) {
    return s.other ? SumTexts(s.kind, kWeldKinds, true, text) : text(s.kind);
  };
  auto weldText = [&](int col, int row, const std::string& v) {
    std::string w = MemoCutDotZero(v);
    // A trailing ".0" is cut from the count. A text of six CP932 bytes or more drops to size 6 so
    // that it stays within one grid column.
    g.In(col, row, ToCp932(w).size() < 6 ? 7 : 6, R(5, w));
  };

  g.Title();
  // Part table.
  for (int col : {0, 2, 5, 8, 29, 33, 36, 39}) g.VLine(col, 0, 18);
  // The inner rules start at row 1, so the group captions in row 0 run across their sub-columns;
  // the outer rules start at row 0.
  for (int col : {4, 7, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 31, 32, 35, 38}) g.VLine(col, 1, 18);
  for (int row = 0; row <= 18; ++row) g.HLine(row, g.L, g.W - 5);
  g.At(2, 0, 10, "コンクリート");
  g.At(6, 0, 10, "型 枠");
  g.At(16, 0, 10, std::string("鉄 　 　 筋") + (t.KgOutput ? "　(Kg)" : "　(ｍ)"));
  g.At(30, 0, 10, "圧　　接");
  g.Xy(g.L + 33 * g.c + g.c / 4, 0, 10, "型枠/コン");
  g.Xy(g.L + 36 * g.c + g.c / 4, 0, 10, "鉄筋/コン");
  g.Xy(g.L + 2 * g.c + g.c / 2, 1, 10, "小計");
  g.Xy(g.L + 4 * g.c + g.c / 4, 1, 10, "％");
  g.Xy(g.L + 5 * g.c + g.c / 2, 1, 10, "小計");
  g.Xy(g.L + 7 * g.c + g.c / 4, 1, 10, "％");
  for (size_t s = 0; s < rebar.size(); ++s)
    g.In(8 + 2 * static_cast<int>(s), 1, 10, R(5, rebar[s].other ? "他" : KindCaption(t, rebar[s].kind)));
  g.At(26, 1, 10, "  Kg計");
  g.At(28, 1, 10, " ％");
  for (size_t s = 0; s < welds.size(); ++s)
    g.At(29 + static_cast<int>(s), 1, 10,
         welds[s].other ? "他" : t.First.GasLabels[static_cast<size_t>(welds[s].kind)]);

  for (int p = 1; p <= kParts; ++p) {
    // Part p sits on row p + 1, after the two header rows, so parts 1-15 fill rows 2-16 and row 17
    // is left for the totals.
    const int row = p + 1;
    const std::string name = PartName(p, misc);
    g.In(0, row, PartNameSize(name), name);
    const std::string& pc = Cell(t, out4::kConcByPart, p - 1);
    const std::string& pf = Cell(t, out4::kFormByPart, p - 1);
    // Zero figures stay blank, and a share is drawn only when its formatted text is non-zero.
    if (NonZero(pc)) g.In(2, row, 7, R(11, pc));
    if (conc > 0) {
      std::string s = Up1(Num(pc) / conc * 100);
      if (NonZero(s)) g.In(4, row, 7, R(5, s));
    }
    if (NonZero(pf)) g.In(5, row, 7, R(11, pf));
    if (form > 0) {
      std::string s = Up1(Num(pf) / form * 100);
      if (NonZero(s)) g.In(7, row, 7, R(5, s));
    }
    for (size_t s = 0; s < rebar.size(); ++s) {
      std::string v = rebarCell(rebar[s], [&](int k) { return RebarOf(t, p, k); });
      if (NonZero(v)) g.In(8 + 2 * static_cast<int>(s), row, 7, R(11, v));
    }
    // The part's weight is rebuilt from its 100 per-kind cells with the unit weights; it is not
    // read from a stored cell.
    const std::string pkg = RebarKgOfPart(t, p, false);
    if (NonZero(pkg)) g.In(26, row, 7, R(11, pkg));
    if (kg != 0) {
      std::string s = Up1(Num(pkg) / kg * 100);
      if (NonZero(s)) g.In(28, row, 7, R(5, s));
    }
    for (size_t s = 0; s < welds.size(); ++s) {
      std::string v = weldCell(welds[s], [&](int j) { return WeldOf(t, p, j); });
      if (Num(v) > 0) weldText(29 + static_cast<int>(s), row, v);
    }
    // Formwork per concrete and rebar weight per concrete need the part's own concrete, so a part
    // without concrete gets only the unit labels.
    if (Num(pc) > 0) {
      std::string a = Up2(Num(pf) / Num(pc)), b = Up2(Num(pkg) / Num(pc));
      if (NonZero(a)) g.In(33, row, 7, R(11, a));
      if (NonZero(b)) g.In(36, row, 7, R(11, b));
    }
    g.In(35, row, 7, R(5, "m2/m3"));
    g.In(38, row, 7, R(5, "Kg/m3"));
  }
  g.In(0, 17, 8, "タイプ別計");
  // The totals row is drawn without the zero checks, with 100.0 as each share.
  g.In(2, 17, 7, R(11, concTotal));
  g.In(4, 17, 7, R(5, "100.0"));
  g.In(5, 17, 7, R(11, formTotal));
  g.In(7, 17, 7, R(5, "100.0"));
  for (size_t s = 0; s < rebar.size(); ++s)
    g.In(8 + 2 * static_cast<int>(s), 17, 7,
         R(11, rebarCell(rebar[s], [&](int k) { return Cell(t, out4::kRebarByKind, k); })));
  g.In(26, 17, 7, R(11, kgTotal));
  g.In(28, 17, 7, R(5, "100.0"));
  for (size_t s = 0; s < welds.size(); ++s)
    weldText(29 + static_cast<int>(s), 17,
             weldCell(welds[s], [&](int j) { return Cell(t, out4::kWeldsByKind, j); }));
  if (conc > 0) {
    std::string a = Up2(form / conc), b = Up2(kg / conc);
    if (NonZero(a)) g.In(33, 17, 7, R(11, a));
    if (NonZero(b)) g.In(36, 17, 7, R(11, b));
  }
  g.In(35, 17, 7, R(5, "m2/m3"));
  g.In(38, 17, 7, R(5, "Kg/m3"));

  // Rebar summary.
  for (int col : {0, 2, 4}) g.VLine(col, 18, 22);
  // The summary block's rules end at column 28; only rows 19-22 are ruled across the left labels
  // in columns 0-4.
  for (int col : {5, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28}) g.VLine(col, 18, 23);
  for (int row = 19; row <= 22; ++row) g.HLine(row, g.L, g.L + 28 * g.c - 5);
  g.HLine(23, g.L + 5 * g.c, g.L + 28 * g.c - 5);
  // Each left row pairs a label with its font size, figure and unit; the rebar row shows the net
  // tonnage.
  struct Left {
    const char* label;
    double size;
    std::string value;
    const char* unit;
  } left[] = {{"コンクリート総量", 5, concTotal, "m3"},
              {"型枠総量", 9, formTotal, "m2"},
              {"鉄筋総量", 8, t.Total(Grand::NetTon), " t"},
              {"圧接ヶ所計", 8, weldTotal, " ヶ所"}};
  for (int n = 0; n < 4; ++n) {
    g.In(0, 18 + n, left[n].size, left[n].label);
    g.In(2, 18 + n, 7, R(11, left[n].value));
    g.In(4, 18 + n, 7, left[n].unit);
  }
  const char* const rightLabels[] = {" 単位重量(Kg)", " Net重量", " ロス率", " ロス込み", " 計上重量(t)"};
  for (int n = 0; n < 5; ++n) g.In(5, 18 + n, 9, rightLabels[n]);
  // An "other" slot shows "*" as unit weight and no loss rate, because it spans several kinds; its
  // weights are summed like the part rows.
  for (size_t s = 0; s < rebar.size(); ++s) {
    const int col = 8 + 2 * static_cast<int>(s);
    const Slot& sl = rebar[s];
    const size_t k = static_cast<size_t>(sl.kind);
    g.In(col, 18, 7, R(11, sl.other ? "*" : FormatFix3(t.UnitWeights[k])));
    g.In(col, 19, 7, R(11, rebarCell(sl, [&](int i) { return Cell(t, out4::kNetKgByKind, i); })));
    g.In(col, 20, 7, R(10, sl.other ? "" : Up2(t.LossRates[k]) + "%"));
    g.In(col, 21, 7, R(11, rebarCell(sl, [&](int i) { return Cell(t, out4::kLossKgByKind, i); })));
    g.In(col, 22, 7, R(11, rebarCell(sl, [&](int i) { return Cell(t, out4::kCountedTonByKind, i); })));
  }
  // Column 26 holds the totals. The unit weight row 18 and the loss rate row 20 have no total.
  g.In(26, 19, 7, R(11, t.Total(Grand::NetKg)));
  g.In(26, 21, 7, R(11, t.Total(Grand::LossKg)));
  g.In(26, 22, 7, R(11, t.Total(Grand::CountedTon)));

  // Earthwork by part group.
  for (int col : {0, 2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32}) g.VLine(col, 24, 35);
  // Each earthwork kind e takes three grid columns: the value at 2 + 3e and its share at 4 + 3e,
  // so kind 9 uses columns 29 and 31.
  for (int col : {4, 7, 10, 13, 16, 19, 22, 25, 28, 31}) g.VLine(col, 25, 35);
  for (int row = 24; row <= 35; ++row) g.HLine(row, g.L, g.L + 32 * g.c - 5);
  g.Xy(g.L + 2 * g.c + g.c / 2, 24, 10, "捨コン");
  g.Xy(g.L + 5 * g.c + 2, 24, 10, "捨コン型枠長");
  g.At(9, 24, 10, "地 業");
  g.Xy(g.L + 11 * g.c + g.c / 3, 24, 10, "ﾗｯﾌﾟﾙコン");
  g.Xy(g.L + 14 * g.c + g.c / 3, 24, 10, "ﾗｯﾌﾟﾙ型枠");
  g.At(18, 24, 10, "根 伐");
  g.At(21, 24, 10, "盛 土");
  g.At(24, 24, 10, "鋤 取");
  g.At(27, 24, 10, "埋 戻");
  g.At(30, 24, 10, "残 土");
  for (int e = 0; e < 10; ++e) {
    g.Xy(g.L + g.I + (2 + 3 * e) * g.c + g.c / 2, 25, 10, "小計");
    g.Xy(g.L + g.I + (4 + 3 * e) * g.c + g.c / 4, 25, 10, "％");
  }
  // Single-part groups show the stored text. Multi-part groups add their parts and format the sum
  // once with FormatUp2D. The beam group takes parts 4, 5, 7 and 8.
  struct Group {
    const char* label;
    std::vector<int> parts;
  } groups[] = {{" 基　礎", {1}},     {" 基礎柱", {2}},         {" 耐圧版", {3}},
                {" 　梁", {4, 5, 7, 8}}, {" 床/土間", {9, 10}}, {" 　壁", {11}},
                {" その他", {12, 13, 14, 15}}};
  for (int n = 0; n < 7; ++n) {
    const int row = 26 + n;
    g.Xy(g.L + g.I + 4, row, 9, groups[n].label);
    for (int e = 0; e < 10; ++e) {
      const auto& ps = groups[n].parts;
      std::string v = EarthOf(t, e, ps[0]);
      if (ps.size() > 1) {
        double sum = 0;
        for (int p : ps) sum += Num(EarthOf(t, e, p));
        v = FormatUp2D(sum);
      }
      // A group with a zero value gets neither a value nor a share for that kind.
      if (!NonZero(v)) continue;
      g.In(2 + 3 * e, row, 7, R(11, v));
      const std::string& total = Cell(t, out4::kEarthTotals, e);
      // The share is taken against the kind's earthwork total and is written without padding.
      if (NonZero(total)) g.In(4 + 3 * e, row, 7, Up1(Num(v) / Num(total) * 100));
    }
  }
  g.Xy(g.L + g.I + 4, 33, 8, " 土工事計");
  g.Xy(g.L + g.I + 4, 34, 9, " 比率");
  // Ratios divide by Areas[0], the first area of the building data block. When it is zero, neither
  // ratio nor unit is drawn.
  const double area = Num(t.Areas[0]);
  for (int e = 0; e < 10; ++e) {
    const std::string& total = Cell(t, out4::kEarthTotals, e);
    if (NonZero(total)) g.In(2 + 3 * e, 33, 7, R(11, total));
    if (area == 0) continue;
    std::string ratio = Up2(Num(total) / area);
    if (NonZero(ratio)) g.In(2 + 3 * e, 34, 7, R(11, ratio));
    // Kind 1 is given as a length and kind 4 as an area per building area; the other kinds as
    // volumes.
    g.In(4 + 3 * e, 34, 7, e == 1 ? "m/建" : e == 4 ? "m2/建" : "m3/建");
  }

  // Building data and structure ratios.
  for (int col : {34, 39}) {
    // The building data block spans rows 19-23 and the ratio block rows 24-34. The inner rules at
    // columns 36 and 38 start one row lower, under the block captions.
    g.VLine(col, 19, 23);
    g.VLine(col, 24, 34);
  }
  for (int col : {36, 38}) {
    g.VLine(col, 20, 23);
    g.VLine(col, 25, 34);
  }
  for (int row = 19; row <= 34; ++row) g.HLine(row, g.L + 34 * g.c, g.L + 39 * g.c - 5);
  g.In(34, 19, 9, "     建築基礎データ");
  g.In(34, 24, 9, "      躯 体 比 率");
  const char* const areaLabels[] = {"建築面積", "延床面積", "施工面積"};
  for (int n = 0; n < 3; ++n) {
    g.In(34, 20 + n, 8, areaLabels[n]);
    g.In(36, 20 + n, 7, R(11, t.Areas[static_cast<size_t>(n)]));
    g.In(38, 20 + n, 7, "m2");
  }
  const double floorArea = Num(t.Areas[1]), siteArea = Num(t.Areas[2]);
  // Rebar ratios use the counted tonnage, and the weld ratio uses the weld total summed above.
  const double counted = Num(t.Total(Grand::CountedTon)), weld = Num(weldTotal);
  struct Ratio {
    const char* label;
    double num, den;
    const char* unit;
  } ratios[] = {{"ｺﾝｸﾘｰﾄ比率", conc, floorArea, "m3/延"}, {"ｺﾝｸﾘｰﾄ比率", conc, siteArea, "m3/施"},
                {"型枠比率", form, floorArea, "m2/延"},     {"型枠比率", form, siteArea, "m2/施"},
                {"型枠比率", form, conc, "m2/m3"},          {"鉄筋比率", counted, floorArea, "t/延"},
                {"鉄筋比率", counted, siteArea, "t/施"},    {"鉄筋比率", counted, conc, "t/m3"},
                {"圧接比率", weld, counted, "ｹ所/t"}};
  for (int n = 0; n < 9; ++n) {
    const int row = 25 + n;
    g.In(34, row, 7, ratios[n].label);
    // A ratio is drawn only when both of its parts are non-zero. For example, 120 m3 of concrete
    // over a floor area of 400 gives 0.30.
    if (ratios[n].num != 0 && ratios[n].den != 0) g.In(36, row, 7, R(11, Up2(ratios[n].num / ratios[n].den)));
    g.In(38, row, 7, ratios[n].unit);
  }
}

// Each page covers five kinds. Concrete kind n of the page (1-5) is at column 3n - 1 and formwork
// kind n at 3n + 17, with the part sums at 17 and 35. Each value is followed two columns later by
// its share.
void DrawAllPrintConcForm(MemoPageTarget& target, const AllPrintTotals& t, const MiscPartNames& misc) {
  // Kinds after the fifth go on further pages of the same kind table; the
  // totals of kinds after the tenth are summed from their parts.
  auto kindTotal = [&](size_t byPartKind, size_t byKind, int k) {
    // Both branches return a new string, so the lambda returns by value.
    if (k < 10) return Cell(t, byKind, k);
    double sum = 0;
    for (int p = 1; p <= kParts; ++p) sum += Num(Cell(t, byPartKind, (p - 1) * 100 + k));
    return FormatUp2D(sum);
  };
  int lastKind = 0;
  // lastKind ends as the highest kind with any non-zero concrete or formwork part cell, and every
  // kind below it is paged even if empty. With lastKind 12, three pages cover kinds 0-4, 5-9 and
  // 10-14. With no figures at all, lastKind stays 0 and one page is still drawn.
  for (int k = 0; k < 100; ++k)
    for (int p = 1; p <= kParts; ++p)
      if (NonZero(Cell(t, out4::kConcByPartKind, (p - 1) * 100 + k)) ||
          NonZero(Cell(t, out4::kFormByPartKind, (p - 1) * 100 + k)))
        lastKind = std::max(lastKind, k);
  const int pages = lastKind / 5 + 1;
  const std::string& concTotal = t.Total(Grand::Conc);
  const std::string& formTotal = t.Total(Grand::Form);

  for (int page = 0; page < pages; ++page) {
    Grid g(target, 38, 40, 20);
    g.Title();
    const int first = page * 5;
    for (int col : {0, 2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35, 38}) g.VLine(col, 0, 18);
    for (int col : {4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34, 37}) g.VLine(col, 1, 18);
    for (int row = 0; row <= 18; ++row) g.HLine(row, g.L, g.L + 38 * g.c);
    // There are twelve captions of three columns each: n 0-4 are concrete kinds, 5 is the concrete
    // part sum, 6-10 are formwork kinds and 11 is the formwork part sum.
    for (int n = 0; n < 12; ++n) {
      std::string caption =
          n == 5 || n == 11 ? "部位別計"
          : n < 5 ? t.First.ConcNames[static_cast<size_t>(first + n)]
                  : t.First.FormNames[static_cast<size_t>(first + n - 6)];
      g.Xy(g.L + g.G / 10 + (2 + 3 * n) * g.c, 0, 9, caption);
      g.Xy(g.L + (2 + 3 * n) * g.c + g.c / 2, 1, 9, "小計");
      g.Xy(g.L + (4 + 3 * n) * g.c + g.c / 4, 1, 9, "％");
    }
    // One value cell and its share of base, when both are due.
    auto pair = [&](int col, int row, const std::string& v, const std::string& base) {
      // A zero value leaves both cells blank, and a zero base leaves only the share blank.
      if (!NonZero(v)) return;
      g.In(col, row, 7, R(11, v));
      if (NonZero(base)) g.In(col + 2, row, 7, R(5, Up1(Num(v) / Num(base) * 100)));
    };
    for (int p = 1; p <= kParts; ++p) {
      const int row = p + 1;
      const std::string name = PartName(p, misc);
      g.In(0, row, PartNameSize(name), name);
      for (int n = 1; n <= 5; ++n) {
        // For example, on page 1 n = 3 is kind 7, drawn at concrete column 8 and formwork column
        // 26.
        const int k = first + n - 1;
        pair(3 * n - 1, row, Cell(t, out4::kConcByPartKind, (p - 1) * 100 + k),
             kindTotal(out4::kConcByPartKind, out4::kConcByKind, k));
        pair(3 * n + 17, row, Cell(t, out4::kFormByPartKind, (p - 1) * 100 + k),
             kindTotal(out4::kFormByPartKind, out4::kFormByKind, k));
      }
      pair(17, row, Cell(t, out4::kConcByPart, p - 1), concTotal);
      pair(35, row, Cell(t, out4::kFormByPart, p - 1), formTotal);
    }
    g.In(0, 17, 8, "タイプ別計");
    // A zero total leaves both the figure and its 100.0 blank.
    auto total = [&](int col, const std::string& v) {
      if (!NonZero(v)) return;
      g.In(col, 17, 7, R(11, v));
      g.In(col + 2, 17, 7, R(5, "100.0"));
    };
    for (int n = 1; n <= 5; ++n) {
      const int k = first + n - 1;
      total(3 * n - 1, kindTotal(out4::kConcByPartKind, out4::kConcByKind, k));
      total(3 * n + 17, kindTotal(out4::kFormByPartKind, out4::kFormByKind, k));
    }
    total(17, concTotal);
    total(35, formTotal);
    // Only the first page carries the earthwork table; the later pages hold only the kind table.
    if (page > 0) continue;

    // Earthwork by part.
    for (int col : {0, 2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32}) g.VLine(col, 20, 39);
    for (int col : {4, 7, 10, 13, 16, 19, 22, 25, 28, 31}) g.VLine(col, 21, 39);
    for (int row = 20; row <= 39; ++row) g.HLine(row, g.L, g.L + 32 * g.c - 5);
    const char* const captions[] = {"捨コン", "捨ｺﾝ型枠長", "地 業", "ﾗｯﾌﾟﾙｺﾝ", "ﾗｯﾌﾟﾙ型枠",
                                    "根 伐",  "盛 土",      "鋤 取", "埋 戻",   "残 土"};
    for (int e = 0; e < 10; ++e) {
      g.Xy(g.L + g.G / 10 + (2 + 3 * e) * g.c, 20, 10, captions[e]);
      g.Xy(g.L + (2 + 3 * e) * g.c + g.c / 2, 21, 10, "小計");
      g.Xy(g.L + (4 + 3 * e) * g.c + g.c / 4, 21, 10, "％");
    }
    for (int p = 1; p <= kParts; ++p) {
      // Parts fill rows 22-36, under the two header rows 20 and 21, and rows 37 and 38 hold the
      // totals and ratios.
      const int row = p + 21;
      const std::string name = PartName(p, misc);
      g.In(0, row, PartNameSize(name), name);
      for (int e = 0; e < 10; ++e) pair(2 + 3 * e, row, EarthOf(t, e, p), Cell(t, out4::kEarthTotals, e));
    }
    g.In(0, 37, 8, "タイプ別計");
    g.In(0, 38, 9, " 比率");
    const double area = Num(t.Areas[0]);
    for (int e = 0; e < 10; ++e) {
      const std::string& et = Cell(t, out4::kEarthTotals, e);
      if (NonZero(et)) {
        g.In(2 + 3 * e, 37, 7, R(11, et));
        g.In(4 + 3 * e, 37, 7, R(5, "100.0"));
      }
      if (area == 0) continue;
      std::string ratio = Up2(Num(et) / area);
      if (NonZero(ratio)) g.In(2 + 3 * e, 38, 7, R(11, ratio));
      g.In(4 + 3 * e, 38, 7, e == 1 ? "m/建" : e == 4 ? "m2/建" : "m3/建");
    }
  }
}

void DrawAllPrintRebarKinds(MemoPageTarget& target, AllPrintTotals& t, const MiscPartNames& misc) {
  const std::string weldTotal =
      SumTexts(0, kWeldKinds, true, [&](int j) { return Cell(t, out4::kWeldsByKind, j); });
  // The weld sum is stored into t.Cells at the Welds slot after kGrandTotals, so the totals the
  // caller passed in keep this value.
  t.Cells[out4::kGrandTotals / out4::kCell + static_cast<size_t>(Grand::Welds)] = weldTotal;
  const auto usedRebar = UsedKinds(t, out4::kRebarByKind, 100, "0.00");
  const auto usedWelds = UsedKinds(t, out4::kWeldsByKind, kWeldKinds, "0.0");
  // With no used rebar kind nothing is drawn, even when weld kinds are used.
  if (usedRebar.empty()) return;
  const std::string& netKg = t.Total(Grand::NetKg);
  const double weldSum = Num(weldTotal);

  bool rebarDue = true, weldDue = true;
  // Rebar kinds after the twentieth used kind go on further pages too.
  for (size_t page = 0; rebarDue || weldDue; ++page) {
    // Each page takes the next ten used rebar kinds and the next ten weld kinds, and a half that
    // runs out stays off. With 23 used rebar kinds and 4 used weld kinds, page 0 draws both
    // halves, pages 1 and 2 draw only rebar, and the loop stops at page 3.
    rebarDue = rebarDue && usedRebar.size() > page * 10;
    weldDue = weldDue && usedWelds.size() >= page * 10 + 1;
    if (!rebarDue && !weldDue) break;
    Grid g(target, 25, 44, 20);
    if (rebarDue) {
      std::vector<int> kinds(usedRebar.begin() + static_cast<long>(page * 10),
                             usedRebar.begin() + static_cast<long>(std::min(usedRebar.size(), page * 10 + 10)));
      for (int col : {0, 2, 22, 25}) g.VLine(col, 0, 23);
      for (int col : {4, 6, 8, 10, 12, 14, 16, 18, 20, 24}) g.VLine(col, 1, 23);
      // Rows 19-22 stop at column 24, so no rule crosses the share column next to the summary
      // rows.
      for (int row = 0; row <= 23; ++row)
        g.HLine(row, g.L, g.L + (row >= 19 && row <= 22 ? 24 : 25) * g.c);
      // The title is drawn only by the rebar half, so weld-only pages have none.
      g.Title();
      g.Xy(g.L + 8 * g.c + g.c / 2, 0, 9, "鉄");
      g.Xy(g.L + 15 * g.c + g.c / 2, 0, 9, "筋");
      for (size_t s = 0; s < kinds.size(); ++s)
        g.In(2 + 2 * static_cast<int>(s), 1, 9, R(7, KindCaption(t, kinds[s])));
      g.In(22, 1, 9, "   Kg計");
      g.In(24, 1, 9, " ％");
      for (int p = 1; p <= kParts; ++p) {
        const int row = p + 1;
        g.In(0, row, 9, PartName(p, misc));
        for (size_t s = 0; s < kinds.size(); ++s) {
          const std::string& v = RebarOf(t, p, kinds[s]);
          if (NonZero(v)) g.In(2 + 2 * static_cast<int>(s), row, 8, R(12, v));
        }
        // Unlike the grand total sheet, this sum is rounded with Up2.
        const std::string pkg = RebarKgOfPart(t, p, true);
        if (NonZero(pkg)) {
          g.In(22, row, 8, R(12, pkg));
          // Each part's share is taken against the net weight total.
          if (NonZero(netKg)) g.In(24, row, 8, R(5, Up1(Num(pkg) / Num(netKg) * 100)));
        }
      }
      g.In(0, 17, 9, std::string("鉄筋計") + (t.KgOutput ? "(Kg)" : "(ｍ)"));
      g.In(0, 18, 9, "単位重量(Kg)");
      g.In(0, 19, 9, "Net重量");
      g.In(0, 20, 9, " ロス率");
      g.In(0, 21, 9, "ロス込み");
      g.In(0, 22, 9, "計上重量");
      for (size_t s = 0; s < kinds.size(); ++s) {
        const int col = 2 + 2 * static_cast<int>(s);
        const int k = kinds[s];
        auto ifNonZero = [&](int row, const std::string& v) {
          if (NonZero(v)) g.In(col, row, 8, R(12, v));
        };
        ifNonZero(17, Cell(t, out4::kRebarByKind, k));
        g.In(col, 18, 8, R(12, FormatFix3(t.UnitWeights[static_cast<size_t>(k)])));
        ifNonZero(19, Cell(t, out4::kNetKgByKind, k));
        g.In(col, 20, 8, R(12, Up2(t.LossRates[static_cast<size_t>(k)]) + "%"));
        ifNonZero(21, Cell(t, out4::kLossKgByKind, k));
        ifNonZero(22, Cell(t, out4::kCountedTonByKind, k));
      }
      auto total = [&](int row, const std::string& v) {
        if (NonZero(v)) g.In(22, row, 8, R(12, v));
      };
      // Row 17 repeats the net weight, as row 19 does, and it is the only summary row that gets
      // 100.0.
      total(17, netKg);
      if (NonZero(netKg)) g.In(24, 17, 8, R(5, "100.0"));
      total(19, netKg);
      total(21, t.Total(Grand::LossKg));
      total(22, t.Total(Grand::CountedTon));
    }
    if (weldDue) {
      // Weld group g starts after the (10·g)-th used weld kind.
      const int from = page == 0 ? 0 : usedWelds[page * 10 - 1] + 1;
      std::vector<int> kinds;
      // Here a kind is taken when its total parses above zero, which is not the UsedKinds test,
      // and at most ten are taken per page.
      for (int j = from; j < kWeldKinds && kinds.size() < 10; ++j)
        if (Num(Cell(t, out4::kWeldsByKind, j)) > 0) kinds.push_back(j);
      for (int col : {0, 2, 22, 25}) g.VLine(col, 25, 43);
      for (int col : {4, 6, 8, 10, 12, 14, 16, 18, 20, 24}) g.VLine(col, 26, 43);
      for (int row = 25; row <= 43; ++row) g.HLine(row, g.L, g.L + 25 * g.c);
      g.Xy(g.L + 8 * g.c + g.c / 2, 25, 9, "圧");
      g.Xy(g.L + 15 * g.c + g.c / 2, 25, 9, "接");
      for (size_t s = 0; s < kinds.size(); ++s)
        g.In(2 + 2 * static_cast<int>(s), 26, 9, R(5, t.First.GasLabels[static_cast<size_t>(kinds[s])]));
      g.In(22, 26, 9, "   計");
      g.In(24, 26, 9, " ％");
      for (int p = 1; p <= kParts; ++p) {
        // Parts fill rows 27-41, and row 42 holds the weld totals.
        const int row = p + 26;
        g.In(0, row, 9, PartName(p, misc));
        for (size_t s = 0; s < kinds.size(); ++s) {
          const std::string& v = WeldOf(t, p, kinds[s]);
          if (NonZero(v)) g.In(2 + 2 * static_cast<int>(s), row, 8, R(12, v));
        }
        std::string sum = "0.00";
        // The part's weld sum covers all weld kinds, not only the ten on this page, and is rounded
        // again after each addition.
        for (int j = 0; j < kWeldKinds; ++j) sum = Up2(Num(sum) + Num(WeldOf(t, p, j)));
        if (NonZero(sum)) {
          g.In(22, row, 8, R(12, sum));
          if (weldSum != 0) g.In(24, row, 8, R(5, Up1(Num(sum) / weldSum * 100)));
        }
      }
      g.In(0, 42, 9, "　　計");
      for (size_t s = 0; s < kinds.size(); ++s) {
        const std::string& v = Cell(t, out4::kWeldsByKind, kinds[s]);
        if (NonZero(v)) g.In(2 + 2 * static_cast<int>(s), 42, 8, R(12, v));
      }
      if (weldSum != 0) {
        g.In(22, 42, 8, R(12, weldTotal));
        g.In(24, 42, 8, R(5, "100.0"));
      }
    }
  }
}

// The rebar sheet runs last. It is the only one that takes t as writable, and it stores the weld
// total into it.
void DrawAllPrintSheets(MemoPageTarget& target, AllPrintTotals& t, const MiscPartNames& misc) {
  DrawAllPrintGrandTotal(target, t, misc);
  DrawAllPrintConcForm(target, t, misc);
  DrawAllPrintRebarKinds(target, t, misc);
}

}  // namespace vorb
