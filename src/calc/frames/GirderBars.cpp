// Girder bars: main bars top and bottom with their continuity into the
// neighbouring girders of the run, web bars, stirrups, ties and auxiliary
// stirrups, the junction reinforcement of ground beams on footings and the
// bars of thickened parts.
#include <algorithm>
#include <cmath>

#include "calc/basis/CalcKit.h"
#include "calc/basis/RunTexts.h"
#include "calc/frames/GirderWork.h"
#include "calc/basis/PassResults.h"
#include "common/CalcHelpers.h"
#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/SpecLength.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"

namespace vorb {

namespace {

// Computes the bar rows of one girder segment, each line a length formula, a kind name, a product
// and a quantity handed to AppendBar, which cuts each text to its byte width and warns once when
// the block refuses a row. FindGirderNeighbours reads the segment's run on the plan and the end
// bars of the girders on either side. SplitBars uses that to divide the top or bottom main bars
// into nine groups by whether each bar continues into the neighbour or is anchored. MainBars turns
// the groups into formulas and leaves the chosen anchorage texts in AnchorTexts and the terminal
// flags in TopTerminal1/2; GirderStirrupLines with kind 2 leaves its zone rows in StpZones.
// WebBars and FoundationJointBars add web and footing-junction rows, and ThickenedPartBars reuses
// AnchorTexts, the terminal flags and StpZones, so it gives full rows only once MainBars and the
// stirrup lines have run.
std::string U2(float x) { return FormatUp2(x); }
bool HasG(const std::string& s) { return s.find_first_of("Gg") != std::string::npos; }

float Len(const std::string& text, int32_t dia) {
  try {
    return LengthFromSpec(text, dia);
  } catch (const SpecLengthError&) {
    throw CalcError("長さ「" + text + "」は数値ではありません。");
  }
}

// The next search starts after the inserted text, so a replacement that contains the searched text
// is not replaced again; "12d+3d" with "d" to "*t" becomes "12*t+3*t".
std::string ReplaceAllText(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  return s;
}

// Folds the second row into the first when both rows hold the same kind; kind 5 with counts 3 and
// 2 becomes kind 5 with count 5 and an empty second row. Two empty rows (both kind 0) also match
// and have their counts added.
void MergeRows(RebarSlot& s, bool state = true) {
  if (s.Kind1 == s.Kind2) {
    s.Count1 += s.Count2;
    s.Kind2 = 0;
    s.Count2 = 0;
    if (state) s.KindCount = 1;
  }
}
// Same merge for the neighbour layout {kind1, kind2, count1, count2} filled in
// FindGirderNeighbours.
void MergeRows(std::array<int32_t, 4>& s) {
  if (s[0] == s[1]) {
    s[2] += s[3];
    s[1] = 0;
    s[3] = 0;
  }
}

// Row names indexed like the groups of SplitBars: 0 through bars, 1 anchored at both ends, 2 and 3
// anchored at end 1 or end 2 only, 4 and 5 end-1 extras continued or anchored, 6 centre extras, 7
// and 8 end-2 extras continued or anchored.
constexpr const char* kTopItems[9] = {"上主筋/通し筋",   "上主筋/両アンカ筋", "上主筋/左アンカ筋",
                                      "上主筋/右アンカ筋", "上端部/左通し筋",   "上端部/左アンカ筋",
                                      "上中央/トップ筋",  "上端部/右通し筋",   "上端部/右アンカ筋"};
constexpr const char* kBottomItems[9] = {"下主筋/通し筋",   "下主筋/両アンカ筋", "下主筋/左アンカ筋",
                                         "下主筋/右アンカ筋", "下端部/左通し筋",   "下端部/左アンカ筋",
                                         "下中央/トップ筋",  "下端部/右通し筋",   "下端部/右アンカ筋"};

}  // namespace

// Takes the grade text of kinds 1 to 100 from the table at kind - 1 and an empty grade for any
// other kind; callers clamp the returned column to 0..9 before indexing the spec.
int32_t GirderPass::GradeColumn(int32_t kind) {
  const std::string grade = kind >= 1 && kind <= 100 ? G().ReinBarTypeTable.Grade[static_cast<size_t>(kind - 1)] : "";
  return CheckRebarGradeSpec(SpecKind(), grade, KindName(kind), GradesG, GradesFG, W.CalcAbort);
}

// Unlike GradeColumn, kind 0 is a valid index here; kinds outside 0..100 give an empty name.
std::string GirderPass::KindName(int32_t kind) const {
  return kind >= 0 && kind <= 100 ? R.RangeData.RebarName[static_cast<size_t>(kind)] : std::string();
}

int32_t GirderPass::Diameter(int32_t kind) const { return RebarDiameter(R.RangeData, kind); }

// Texts are cut to 20, 4, 100, 10 and 10 bytes; Product passes unchanged. After the first refused
// row sets BarRowsFullNoticed, later refusals show no further message.
void GirderPass::AppendBar(const BarRow& row) {
  RunTexts& texts = ThreadRunTexts();
  auto cut = [&texts](const std::string& s, size_t bytes) { return std::string(texts.Cut(s, bytes)); };
  const BarRow r{cut(row.Name, 20), cut(row.Kind, 4), cut(row.Formula, 100), row.Product, cut(row.Welds, 10),
                 cut(row.Qty, 10)};
  if (!AppendBarRow(*Block, W.Work.BarLineCount, r) && !BarRowsFullNoticed) {
    BarRowsFullNoticed = true;
    UI().Message(MsgKind::Warning, BarRowsFullNotice(Name), false);
  }
}

void GirderPass::FindGirderNeighbours() {
  RunIdx = GirderRunOf(Plan.GirderRuns, SegFirst);
  RunPos = PosInGirderRun(Plan.GirderRuns, SegFirst, RunIdx);
  RunFirst = GirderRunStart(Plan.GirderRuns, RunIdx);
  // A run index past the end of the run list counts as a run of one segment, so RunLast equals
  // RunFirst.
  RunLast = RunFirst + (RunIdx < static_cast<int32_t>(Plan.GirderRuns.size()) ? Plan.GirderRuns[static_cast<size_t>(RunIdx)] : 1) - 1;
  Prev = GirderNeighbour{};
  Next = GirderNeighbour{};
  // Eccentricity by mode: mode 1 gives dist - width/2 (dist 0.30, width 0.40 gives 0.10), mode 2
  // the opposite sign, mode 3 dist itself, and any other mode the value passed as keep.
  auto ecc = [](int32_t mode, float dist, float width, float keep) {
    switch (mode) {
      case 1: return dist - width / 2;
      case 2: return width / 2 - dist;
      case 3: return dist;
      default: return keep;
    }
  };
  const FszGbwRec& own = Plan.Lines[static_cast<size_t>(SegFirst)];
  // The segment's own eccentricity uses its width B and keeps the previous Geo.MemberEcc for modes
  // other than 1 to 3.
  Geo.MemberEcc = ecc(own.EccMode, own.EccValue, B, Geo.MemberEcc);
  // For the previous segment the end touching this girder is its end 2 (EndEd, TopEd); for the
  // next one it is its end 1. A plan top above 9000 falls back to the list record's BeamTop, and
  // end code A/a takes slots 0 and 3 instead of 2 and 5.
  auto fill = [&](GirderNeighbour& nb, const FszGbwRec& s, bool atEnd2) {
    if (s.Kind == -1 || s.Name.empty()) return;
    nb.Name = s.Name;
    const std::string code = atEnd2 ? s.EndEd : s.EndSt;
    const float planTop = atEnd2 ? s.TopEd : s.TopSt;
    const GirderLstRec* g = GirderRecordByName(SP, s.Name);
    if (!g) return;
    nb.D = g->DepthB;
    nb.StpH = g->StpHeightB;
    nb.Top = planTop > 9000 ? g->BeamTop : planTop;
    const bool outer = code == "A" || code == "a";
    const RebarSlot& t = g->Slots[outer ? 0 : 2];
    const RebarSlot& b = g->Slots[outer ? 3 : 5];
    nb.TopBars = {t.Kind1, t.Kind2, t.Count1, t.Count2};
    nb.BottomBars = {b.Kind1, b.Kind2, b.Count1, b.Count2};
    nb.Ecc = ecc(s.EccMode, s.EccValue, g->WidthB, 0);
    nb.Bottom = nb.Top - nb.D;
  };
  // Prev is filled only when the segment is not the first of its run, so a girder never continues
  // into a different run.
  if (SegFirst != RunFirst && SegFirst > 0) fill(Prev, Plan.Lines[static_cast<size_t>(SegFirst - 1)], true);
  const int32_t after = SegLast + 1;
  // Next is filled only when the segment after SegLast lies in the same run.
  if (after < static_cast<int32_t>(Plan.Lines.size()) && GirderRunOf(Plan.GirderRuns, after) == RunIdx)
    fill(Next, Plan.Lines[static_cast<size_t>(after)], false);
}

void GirderPass::SplitBars(bool bottom) {
  auto& groups = Groups[bottom ? 1 : 0];
  for (auto& g : groups) g = {};
  std::array<RebarSlot, 3>& s = bottom ? BottomSlots : TopSlots;
  std::array<int32_t, 4>& P = bottom ? Prev.BottomBars : Prev.TopBars;
  std::array<int32_t, 4>& N = bottom ? Next.BottomBars : Next.TopBars;
  RebarSlot &L = s[0], &C = s[1], &Rr = s[2];
  // Rows of equal kind are merged first so that the kind comparisons below see one row per kind.
  for (RebarSlot* x : {&L, &C, &Rr}) MergeRows(*x);
  MergeRows(P);
  MergeRows(N);
  // Swaps rows so that the same kind sits in the same row at all three positions and in the
  // neighbour arrays; the row index is what matches bars between positions below.
  for (RebarSlot* x : {&C, &Rr})
    if (x->Kind2 == L.Kind1 || L.Kind2 == x->Kind1) {
      std::swap(x->Kind1, x->Kind2);
      std::swap(x->Count1, x->Count2);
    }
  for (auto* x : {&P, &N})
    if ((*x)[1] == L.Kind1 || L.Kind2 == (*x)[0]) {
      std::swap((*x)[0], (*x)[1]);
      std::swap((*x)[2], (*x)[3]);
    }
  // Reference levels of the rows at each end (the centre stirrup height
  // moves them to the bar layer).
  auto ownLevel = [&](float top, float bot) {
    if (!bottom) return SecCB > 0 ? top - (D - SecCB) : top;
    return SecCB < 0 ? bot + D - std::fabs(SecCB) : bot;
  };
  auto nbrLevel = [&](const GirderNeighbour& nb) {
    if (!bottom) return nb.StpH > 0 ? nb.Top - (nb.D - nb.StpH) : nb.Top;
    return nb.StpH < 0 ? nb.Bottom + nb.D - std::fabs(nb.StpH) : nb.Bottom;
  };
  for (int32_t row = 0; row < 2; ++row) {
    auto kind = [&](const RebarSlot& x) { return row == 0 ? x.Kind1 : x.Kind2; };
    auto count = [&](const RebarSlot& x) { return row == 0 ? x.Count1 : x.Count2; };
    int32_t m = 0, a = 0;
    // Bars run the whole span only when one kind fills the row at both ends and the centre; a is
    // then the smallest of the three counts. Otherwise m and a stay 0 and every count of the row
    // becomes an extra of its position.
    if (kind(L) == kind(C) && kind(C) == kind(Rr)) {
      m = kind(L);
      a = std::min({count(L), count(C), count(Rr)});
    }
    // The part of a position's count above a; an excess below 1 yields count 0 and kind 0.
    auto extra = [&](const RebarSlot& x, int32_t& k) {
      int32_t e = count(x) - a;
      k = kind(x);
      if (e < 1) {
        e = 0;
        k = 0;
      }
      return e;
    };
    int32_t k1 = 0, kc = 0, k2 = 0;
    const int32_t e1 = extra(L, k1), eC = extra(C, kc), e2 = extra(Rr, k2);
    // Decides how many bars stop at an end. Without continuity (level or eccentricity more than
    // 0.01 apart, or the neighbour's row kind not m) all a through bars and all e extras are
    // anchored. With continuity and neighbour count n: n >= a + e anchors none; n < a anchors a -
    // n through bars and all extras; otherwise it anchors a + e - n extras only.
    auto cont = [&](const GirderNeighbour& nb, const std::array<int32_t, 4>& bars, float own, int32_t e, int32_t& g,
                    int32_t& k) {
      g = a;
      k = e;
      if (std::fabs(own - nbrLevel(nb)) <= 0.01f && std::fabs(Geo.MemberEcc - nb.Ecc) <= 0.01f &&
          bars[static_cast<size_t>(row)] == m) {
        const int32_t n = bars[static_cast<size_t>(2 + row)];
        if (n < a + e) {
          if (n < a) {
            g = a - n;
          } else {
            g = 0;
            k = a + e - n;
          }
        } else {
          g = 0;
          k = 0;
        }
      }
    };
    int32_t g1 = a, u1 = e1, g2 = a, u2 = e2;
    cont(Prev, P, ownLevel(Top1, Bottom1), e1, g1, u1);
    cont(Next, N, ownLevel(Top2, Bottom2), e2, g2, u2);
    const auto r = static_cast<size_t>(row);
    // With a = 4, g1 = 4 (no previous girder) and g2 = 1: group 1 gets 1 bar, group 2 gets 3,
    // group 3 none and group 0 gets 4 - 4 = 0, so the four bars are all accounted for.
    const int32_t both = std::min(g1, g2);
    if (both > 0) groups[1][r] = {m, both};
    if (g1 - both > 0) groups[2][r] = {m, g1 - both};
    if (g2 - both > 0) groups[3][r] = {m, g2 - both};
    if (a - std::max(g1, g2) > 0) groups[0][r] = {m, a - std::max(g1, g2)};
    // Of each end's extras, e - u continue into the neighbour and go to the continued group, u
    // stay anchored; the centre extras always form group 6.
    groups[4][r] = {k1, e1 - u1};
    groups[5][r] = {k1, u1};
    groups[6][r] = {kc, eC};
    groups[7][r] = {k2, e2 - u2};
    groups[8][r] = {k2, u2};
  }
}

void GirderPass::MainBars(bool bottom) {
  const GirderBarSpec& spec = Spec();
  // Anchorage texts of both ends per grade column.
  auto choose = [&](int32_t endKind, const std::string& member, const std::string& upper, const std::string& nbr,
                    const std::string& cross, bool& terminal, size_t j) -> std::string {
    const GirderSpecColumn& c = spec[j];
    if (!bottom && endKind == 2 && !member.empty() && upper.empty() && nbr.empty()) {
      terminal = true;
      return c.Anchor[kAncTopColEnd];
    }
    if ((endKind == 1 && !upper.empty()) || (endKind == 2 && !member.empty()) || WallGirderRun)
      return c.Anchor[bottom ? kAncBotCol : kAncTopCol];
    if (HasG(Name)) {
      if (!cross.empty()) return c.Anchor[bottom ? kAncBotG : kAncTopG];
      if (!nbr.empty()) return "0";
      return c.Anchor[bottom ? kAncBotCantTip : kAncTopCantTip];
    }
    if (!cross.empty()) return c.Anchor[bottom ? kAncBotB : kAncTopB];
    if (!nbr.empty()) return "0";
    return c.Anchor[bottom ? kAncBotCantTip : kAncTopCantTip];
  };
  std::array<std::string, 10> anc1, anc2;
  bool term1 = false, term2 = false;
  for (size_t j = 0; j < 10; ++j) {
    // The terminal test does not depend on j, so the flags left after the loop hold for every
    // column.
    term1 = term2 = false;
    anc1[j] = choose(EndKind1, EndMember1, UpperEndMember1, Prev.Name, Geo.CrossName1, term1, j);
    anc2[j] = choose(EndKind2, EndMember2, UpperEndMember2, Next.Name, Geo.CrossName2, term2, j);
  }
  if (!bottom) {
    TopTerminal1 = term1;
    TopTerminal2 = term2;
  }
  const auto& groups = Groups[bottom ? 1 : 0];
  const float w1 = Geo.SupportWidth1, w2 = Geo.SupportWidth2, L = Geo.SpanL;
  // Each row's length is p1 + p2 + p3: half a support width where bars continue past the support,
  // the anchorage where they stop, and the extra length E at inner cut-off points. With L = 6.00
  // and both anchorages 0.80, group 1 gives "0.80+6.00+0.80" and group 6 gives E + 3.00 + E.
  for (size_t g = 0; g < 9; ++g) {
    for (size_t row = 0; row < 2; ++row) {
      const int32_t k = groups[g][row][0], c = groups[g][row][1];
      if (k <= 0 || c <= 0) continue;
      const auto j = static_cast<size_t>(std::clamp(GradeColumn(k), 0, 9));
      const int32_t d = Diameter(k);
      const GirderSpecColumn& col = spec[j];
      float A1 = Len(anc1[j], d), A2 = Len(anc2[j], d);
      // A terminal top bar also crosses the whole support, so its width is added to the anchorage.
      if (!bottom && TopTerminal1) A1 += w1;
      if (!bottom && TopTerminal2) A2 += w2;
      const float E = Len(col.ExtraTop, d);
      float p1 = 0, p2 = 0, p3 = 0;
      switch (g) {
        case 0: p1 = w1 / 2, p2 = L, p3 = w2 / 2; break;
        case 1: p1 = A1, p2 = L, p3 = A2; break;
        case 2: p1 = A1, p2 = L, p3 = w2 / 2; break;
        case 3: p1 = w1 / 2, p2 = L, p3 = A2; break;
        case 4: p1 = w1 / 2, p2 = L / 4, p3 = E; break;
        case 5: p1 = A1, p2 = L / 4, p3 = E; break;
        case 6: p1 = E, p2 = L / 2, p3 = E; break;
        case 7: p1 = E, p2 = L / 4, p3 = w2 / 2; break;
        default: p1 = E, p2 = L / 4, p3 = A2; break;
      }
      // Groups 0 to 3 use the main-bar hook flag, the shorter end and centre groups the end-bar
      // flag.
      const size_t hookRow = g <= 3 ? (bottom ? kHookMainBottom : kHookMainTop) : (bottom ? kHookEndBottom : kHookEndTop);
      std::string formula = U2(p1) + "+" + U2(p2) + "+" + U2(p3);
      if (col.HookFlags[hookRow]) formula += "+" + U2(Len(col.Hook, d)) + "*2";
      BarRow line{};
      line.Name = bottom ? kBottomItems[g] : kTopItems[g];
      line.Kind = KindName(k);
      // Joints are counted only for the bars spanning the whole girder (groups 0 to 3). Group 1 is
      // counted from its evaluated length; the others from the span, which with CustomizeMode 1
      // includes half of each support.
      if (g <= 3) {
        bool weld = false;
        float n = 0;
        if (g == 1) {
          n = static_cast<float>(AutoJointCount(R.RangeData, k, col.WeldFrom, weld,
                                                static_cast<float>(EvalFormula(W.Formula1, formula))));
        } else {
          const float S = W.Cond.CustomizeMode == 1 ? L + w1 / 2 + w2 / 2 : L;
          n = GirderJointCount(R.RangeData, k, col.WeldFrom, weld, S, W.Cond.GirderJointSpecial);
        }
        // Welded joints become a weld quantity of count × joints × MemberCount; otherwise each
        // joint adds a lap length to the formula, skipped when the lap prints as zero or there are
        // no joints.
        if (weld) {
          line.Welds = U2(static_cast<float>(c) * n * static_cast<float>(MemberCount));
        } else {
          const std::string p = U2(Len(col.Lap, d));
          if (p != "0.00" && n > 0) formula += "+" + p + "*" + U2(n);
        }
      }
      line.Formula = formula;
      const Figure fig = MakeFigure(W.Formula1, EvalFormula(W.Formula1, formula), {std::to_string(c), std::to_string(MemberCount)});
      line.Product = fig.Product;
      line.Qty = fig.Qty;
      AppendBar(line);
    }
    // Stored once per side: AnchorTexts 0-9 top end 1, 10-19 top end 2, 20-29 bottom end 1, 30-39
    // bottom end 2, each indexed by grade column.
    if (g == 0) {
      for (size_t j = 0; j < 10; ++j) {
        AnchorTexts[(bottom ? 20 : 0) + j] = anc1[j];
        AnchorTexts[(bottom ? 30 : 10) + j] = anc2[j];
      }
    }
  }
}

void GirderPass::WebBars() {
  // No web kinds, no rows; the slot is merged in place, so WebSlot stays merged for the
  // thickened-part web bars.
  if (WebSlot.KindCount == 0) return;
  MergeRows(WebSlot);
  const GirderBarSpec& spec = Spec();
  for (int32_t row = 0; row < 2; ++row) {
    const int32_t k = row == 0 ? WebSlot.Kind1 : WebSlot.Kind2;
    const int32_t c = row == 0 ? WebSlot.Count1 : WebSlot.Count2;
    if (k <= 0 || c <= 0) continue;
    const auto j = static_cast<size_t>(std::clamp(GradeColumn(k), 0, 9));
    const int32_t d = Diameter(k);
    const GirderSpecColumn& col = spec[j];
    const std::string x = U2(Len(col.ExtraWeb, d));
    std::string formula = U2(Geo.SpanL);
    // The extra length is added at both ends only when it does not print as zero.
    if (x != "0.00") formula = x + "+" + formula + "+" + x;
    if (col.HookFlags[kHookWeb]) formula += "+" + U2(Len(col.Hook, d)) + "*2";
    bool weld = false;
    const int32_t n = AutoJointCount(R.RangeData, k, col.WeldFrom, weld, static_cast<float>(EvalFormula(W.Formula1, formula)));
    BarRow r{};
    r.Name = "腹筋";
    r.Kind = KindName(k);
    if (weld) {
      r.Welds = U2(static_cast<float>(n * c * MemberCount));
    } else {
      const std::string p = U2(Len(col.WebLap, d));
      // Unlike the main bars, the joint count is written as a plain integer.
      if (p != "0.00" && n > 0) formula += "+" + p + "*" + std::to_string(n);
    }
    r.Formula = formula;
    const Figure fig = MakeFigure(W.Formula1, EvalFormula(W.Formula1, formula), {std::to_string(c), std::to_string(MemberCount)});
    r.Product = fig.Product;
    r.Qty = fig.Qty;
    AppendBar(r);
  }
}

void GirderPass::GirderStirrupLines(int32_t kind) {
  if (kind < 1 || kind > 3) return;
  // kind 1 uses the tie slots, 2 the stirrup slots, 3 the auxiliary stirrup slots; other values
  // write nothing.
  const std::array<RebarSlot, 3>& s = kind == 1 ? TieSlots : kind == 2 ? StpSlots : AuxSlots;
  const float h1 = std::fabs(Sec1B), hc = std::fabs(SecCB), h2 = std::fabs(Sec2B);
  // The compared dimension is width A for ties, A + B for stirrups and B for auxiliary stirrups,
  // with the signed B values.
  auto size = [&](int32_t place) -> float {
    const float a = place == 0 ? Sec1A : place == 1 ? SecCA : Sec2A;
    const float b = place == 0 ? Sec1B : place == 1 ? SecCB : Sec2B;
    return kind == 1 ? a : kind == 2 ? a + b : b;
  };
  const bool eq1 = size(0) == size(1) && s[0] == s[1];
  const bool eq2 = size(2) == size(1) && s[2] == s[1];
  // Pattern 1: both ends equal the centre, one zone over the span. Pattern 2: only end 1 differs.
  // Pattern 3: only end 2 differs. Pattern 4: both differ, giving end zones and a centre zone.
  const int32_t pattern = eq1 && eq2 ? 1 : !eq1 && eq2 ? 2 : eq1 && !eq2 ? 3 : 4;
  const float L = Geo.SpanL;
  // An end zone length of 0 means a quarter span; L = 6.00 gives end zones of 1.50 and a centre of
  // 3.00 in pattern 4.
  const float Z1 = EndZone1 != 0 ? EndZone1 : L / 4, Z2 = EndZone2 != 0 ? EndZone2 : L / 4;
  struct Zone {
    const char* label;
    int32_t place;  // slot and length of 0 end 1, 1 centre, 2 end 2
    float length;
    int32_t given1, given2;
  };
  std::vector<Zone> zones;
  const RebarSlot &a = s[0], &c = s[1], &b = s[2];
  switch (pattern) {
    case 1: zones.push_back({"spnM", 1, L, a.Count1 + c.Count1 + b.Count1, a.Count2 + c.Count2 + b.Count2}); break;
    case 2:
      zones.push_back({"HL", 0, Z1, a.Count1, a.Count2});
      zones.push_back({"spnM-HL", 1, L - Z1, c.Count1 + b.Count1, c.Count2 + b.Count2});
      break;
    case 3:
      zones.push_back({"HR", 2, Z2, b.Count1, b.Count2});
      zones.push_back({"spnM-HR", 1, L - Z2, c.Count1 + a.Count1, c.Count2 + a.Count2});
      break;
    default:
      zones.push_back({"HL", 0, Z1, a.Count1, a.Count2});
      zones.push_back({"HR", 2, Z2, b.Count1, b.Count2});
      zones.push_back({"spnM-HL-HR", 1, L - Z1 - Z2, c.Count1, c.Count2});
      break;
  }
  const GirderBarSpec& spec = Spec();
  for (const Zone& z : zones) {
    const RebarSlot& slot = s[static_cast<size_t>(z.place)];
    int32_t n1 = z.given1, n2 = z.given2;
    // With IsPitch, Count1 holds the pitch and the count comes from the zone length; end zones
    // take one bar fewer. For two kinds the count is split with the odd bar in row 1, so 7 gives 4
    // and 3.
    if (slot.IsPitch) {
      int32_t n = BarCountByPitch(z.length, slot.Count1);
      if (z.place != 1 && n > 0) --n;
      if (slot.KindCount == 2) {
        n2 = n / 2;
        n1 = n - n2;
      } else {
        n1 = n;
        n2 = 0;
      }
    }
    // End zones use the mean of the end and centre sections; x is then the width, width + height
    // or height according to kind.
    float x = 0, zw = SecCA, zh = hc;
    if (z.place == 0) {
      zw = (SecCA + Sec1A) / 2;
      zh = (h1 + hc) / 2;
    } else if (z.place == 2) {
      zw = (Sec2A + SecCA) / 2;
      zh = (hc + h2) / 2;
    }
    x = kind == 1 ? zw : kind == 2 ? zh + zw : zh;
    for (int32_t row = 0; row < 2; ++row) {
      const int32_t k = row == 0 ? slot.Kind1 : slot.Kind2;
      int32_t cnt = row == 0 ? n1 : n2;
      if (k <= 0 || cnt <= 0) continue;
      // Ties and auxiliary stirrups are multiplied by the slot's Times; stirrup counts are not.
      if (kind != 2) cnt *= slot.Times;
      if (cnt <= 0) continue;
      const auto j = static_cast<size_t>(std::clamp(GradeColumn(k), 0, 9));
      const int32_t d = Diameter(k);
      const GirderSpecColumn& col = spec[j];
      const size_t hookRow = kind == 1 ? kHookTie : kind == 2 ? kHookStirrup : kHookAux;
      const std::string hook = col.HookFlags[hookRow] ? "+" + U2(Len(col.Hook, d)) + "*2" : "";
      BarRow r{};
      r.Kind = KindName(k);
      std::string formula;
      std::vector<std::string> counts{std::to_string(cnt), std::to_string(MemberCount)};
      if (kind == 1) {
        r.Name = "巾止筋";
        formula = U2(x) + hook;
      } else if (kind == 3) {
        r.Name = "STR補強筋";
        formula = U2(x) + hook + (std::fabs(x) >= W.Cond.StirrupJointDepth ? "+" + U2(Len(col.Lap, d)) : "");
      } else {
        // Shape 0 adds two laps when the centre height reaches StirrupJointDepth; shape 1 adds 80d
        // or 20d by the centre height; shape 2 is one spiral of perimeter × (count + 3) + 74d
        // counted per member; shapes 3 and 4 add 1 or 2 welds per stirrup.
        static const char* kShapes[] = {"(標準)", "(ﾗｯｷｮ)", "(sprl)", "(溶接1)", "(溶接2)"};
        r.Name = std::string("STP/") + (StpShape >= 0 && StpShape <= 4 ? kShapes[StpShape] : "");
        const std::string P = U2(2 * x);
        std::string shape;
        if (StpShape == 0 && hc >= W.Cond.StirrupJointDepth) shape = "+" + U2(Len(col.Lap, d)) + "*2";
        if (StpShape == 1) shape = "+" + U2(Len(hc >= 2 ? "80d" : "20d", d));
        if (StpShape == 2) {
          formula = P + "*" + std::to_string(cnt + 3) + "+" + U2(Len("74d", d));
          counts = {std::to_string(MemberCount)};
        } else {
          formula = P + hook + shape;
        }
        if (StpShape == 3 || StpShape == 4)
          r.Welds = U2(static_cast<float>(cnt * (StpShape == 3 ? 1 : 2) * MemberCount));
      }
      r.Formula = formula;
      const double v = EvalFormula(W.Formula1, formula);
      const Figure fig = counts.size() == 2 ? MakeFigure(W.Formula1, v, {counts[0], counts[1]}) : MakeFigure(W.Formula1, v, {counts[0]});
      r.Product = fig.Product;
      r.Qty = fig.Qty;
      AppendBar(r);
      // Keeps up to six stirrup rows with their zone sizes and labels for ThickenedPartBars.
      if (kind == 2 && StpZones.size() < 6) StpZones.push_back({k, cnt, zw, zh, z.label});
    }
  }
}

void GirderPass::FoundationJointBars() {
  // The junction spec set comes from the F-girder spec selection, clamped to 0..4.
  const ShiyoFgHokyoRec& spec =
      FgHokyoTable().Types[static_cast<size_t>(std::clamp(SpecSetOf(W.Specs, kShiyoFGirder, F), 0, 4))];
  auto end = [&](int32_t kind, const std::string& member, float step, float bottom, float base, float h1, float h2,
                 int32_t seg) {
    // Writes the rows of one end. Dj is the girder bottom above the end's base; rows are written
    // only at a kind-1 end with a member, a positive upper step, a positive Dj, and a segment
    // without a wall or of kind -1.
    const float Dj = bottom - base;
    const FszGbwRec& s = Plan.Lines[static_cast<size_t>(seg)];
    if (!(kind == 1 && !member.empty() && step > 0 && Dj > 0 && (s.WallName.empty() || s.Kind == -1))) return;
    // Dj must lie above Lower and at most Upper; above Middle rows 1 to 3 are written, otherwise
    // row 0 alone.
    if (Dj <= spec.Lower || Dj > spec.Upper) return;
    std::vector<int32_t> rows = Dj > spec.Middle ? std::vector<int32_t>{1, 2, 3} : std::vector<int32_t>{0};
    for (int32_t row : rows) {
      const FgHokyoBarRec& bar = spec.Bars[static_cast<size_t>(row)];
      int32_t k1 = bar.Kind1, k2 = bar.Kind2, c1 = bar.Count1, c2 = bar.Count2;
      // Mode 1 counts by pitch: row 2 over the step, less one bar and doubled; the other rows over
      // the width B, or over Dj for row 3. Two kinds split the count with the odd bar in row 1.
      if (bar.Mode == 1) {
        if (row == 2) {
          const int32_t n = BarCountByPitch(step, bar.Count1) - 1;
          if (bar.KindCount == 2) {
            c2 = 2 * (n / 2);
            c1 = 2 * (n - n / 2);
          } else {
            c1 = 2 * n;
            c2 = 0;
          }
        } else {
          const int32_t n = BarCountByPitch(row == 3 ? Dj : B, bar.Count1);
          if (bar.KindCount == 2) {
            c2 = n / 2;
            c1 = n - c2;
          } else {
            c1 = n;
            c2 = 0;
          }
        }
      }
      if (k2 == k1) {
        c1 += c2;
        k2 = 0;
        c2 = 0;
      }
      std::string formula = bar.Formula;
      // Row 2 uses the mean of Dj and Dj - h2 for D; L is two steps plus the girder width.
      formula = ReplaceVarLetter(formula, "D", U2(row == 2 ? (Dj + (Dj - h2)) / 2 : Dj));
      formula = ReplaceVarLetter(formula, "H", U2(h1));
      formula = ReplaceVarLetter(formula, "h", U2(h1));
      formula = ReplaceVarLetter(formula, "L", U2(step * 2 + B));
      formula = ReplaceVarLetter(formula, "l", U2(step * 2 + B));
      for (int32_t r = 0; r < 2; ++r) {
        const int32_t k = r == 0 ? k1 : k2, c = r == 0 ? c1 : c2;
        if (k <= 0 || c <= 0) continue;
        GradeColumn(k);
        W.Formula1.SetVar("t", Diameter(k) / 1000.0);
        // Each "d" becomes "*t" with t the diameter in metres, so "40d" evaluates as 40 × t; the
        // written formula keeps the d form.
        const double v = EvalFormula(W.Formula1, ReplaceAllText(formula, "d", "*t"));
        BarRow br{};
        br.Name = row <= 1 ? "基礎接合部/補強A" : row == 2 ? "基礎接合部/補強B" : "基礎接合部/補強C";
        br.Kind = KindName(k);
        br.Formula = formula;
        const Figure fig = MakeFigure(W.Formula1, v, {std::to_string(c), std::to_string(MemberCount)});
        br.Product = fig.Product;
        br.Qty = fig.Qty;
        AppendBar(br);
      }
    }
  };
  end(EndKind1, EndMember1, Geo.UpperStep1, Bottom1, EndBase1, EndFootH1_1, EndFootH2_1, SegFirst);
  end(EndKind2, EndMember2, Geo.UpperStep2, Bottom2, EndBase2, EndFootH1_2, EndFootH2_2, SegLast);
}

namespace {

// The smallest (less one rank) or largest bar kind of a side's slots.
int32_t SideKind(const std::array<RebarSlot, 3>& s, bool smallest) {
  int32_t best = 0;
  for (const auto& x : s)
    for (int32_t k : {x.Kind1, x.Kind2})
      if (k > 0) best = best == 0 ? k : smallest ? std::min(best, k) : std::max(best, k);
  // No kind present gives 0 in both modes.
  if (smallest) return best > 0 ? best - 1 : 0;
  return best;
}

// Only the bytes A to Z are changed.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

void GirderPass::ThickenedPartBars() {
  // Only thickened parts listed in MashiIdx are read.
  if (MashiIdx.empty()) return;
  const auto& recs = R.Extra.Mashicon[static_cast<size_t>(F)];
  RecordReader rule(R.Extra.MashiBasis);
  std::string minThick, narrowWidth, kataKindName, narrowCount, wideCount, stopAnchor, fukuTB, fukuSide, fuku2a,
      fuku2b, widePitch;
  // The basis record is read at fixed offsets: eleven 5-byte texts at steps of 6 bytes, then the
  // kind mode at 68 and the count mode at 72.
  rule.Str(0, 5, minThick);
  rule.Str(6, 5, narrowWidth);
  rule.Str(12, 5, kataKindName);
  rule.Str(18, 5, narrowCount);
  rule.Str(24, 5, wideCount);
  rule.Str(30, 5, stopAnchor);
  rule.Str(36, 5, fukuTB);
  rule.Str(42, 5, fukuSide);
  rule.Str(48, 5, fuku2a);
  rule.Str(54, 5, fuku2b);
  rule.Str(60, 5, widePitch);
  int32_t kataKindMode = 0;
  uint8_t kataCountMode = 0;
  rule.I32(68, kataKindMode);
  rule.U8(72, kataCountMode);
  // Minimum thickness and narrow width are in millimetres; the thickness is turned into metres
  // here and the width at its comparison with B.
  const float t0 = TextNumber(minThick) / 1000;
  const int32_t k0 = RebarKindIndex(R.RangeData, kataKindName);
  const float wl = TextNumber(narrowWidth);
  const int32_t nNarrow = static_cast<int32_t>(TextNumber(narrowCount));
  const int32_t nWide = static_cast<int32_t>(TextNumber(wideCount));
  std::string pitchDigits;
  // Only digits and points of the pitch text are kept before conversion.
  for (char ch : widePitch)
    if ((ch >= '0' && ch <= '9') || ch == '.') pitchDigits += ch;
  const int32_t widePitchMm = static_cast<int32_t>(TextNumber(pitchDigits));
  const GirderBarSpec& spec = Spec();
  const float L = Geo.SpanL;

  for (int32_t idx : MashiIdx) {
    MashiView m = ReadMashi(recs[static_cast<size_t>(idx)]);
    int32_t s = 0;
    // Side code s: codes 1 and 2 need T1 of at least t0, code 3 needs T2. Codes 4 and 5 keep their
    // code when both pass, fall to 3 with only T2 and to code - 3 with only T1, so code 5 with a
    // thin T2 becomes 2; s = 0 writes nothing.
    const bool aOk = m.T1 >= t0, bOk = m.T2 >= t0;
    switch (m.Code) {
      case 1:
      case 2: s = aOk ? m.Code : 0; break;
      case 3: s = bOk ? 3 : 0; break;
      case 4:
      case 5: s = aOk && bOk ? m.Code : bOk ? 3 : aOk ? m.Code - 3 : 0; break;
      default: s = 0;
    }
    if (s == 0 || !m.BarsOn) continue;
    // A copy of the girder anchorages in which the ends where the thickening stops take the stop
    // anchorage: extent 11111 replaces the end-2 texts, 22222 the end-1 texts, any extent below
    // 11111 both; other extents keep the girder texts.
    std::array<std::string, 40> anc = AnchorTexts;
    const std::string stop = stopAnchor + "d";
    for (size_t j = 0; j < 10; ++j) {
      if (m.Extent == 11111.0f) anc[10 + j] = anc[30 + j] = stop;
      else if (m.Extent == 22222.0f) anc[j] = anc[20 + j] = stop;
      else if (m.Extent < 11111.0f) anc[j] = anc[10 + j] = anc[20 + j] = anc[30 + j] = stop;
    }
    const float l = EvalMemberFormula(m.LengthText);
    // Replaces the letters of a user formula after lowering it: a and b by the thicknesses, w by
    // B, h by D, l by the thickened length.
    auto letters = [&](std::string t) {
      t = Lower(t);
      t = ReplaceAllText(t, "a", U2(m.T1));
      t = ReplaceAllText(t, "b", U2(m.T2));
      t = ReplaceAllText(t, "w", U2(B));
      t = ReplaceAllText(t, "h", U2(D));
      t = ReplaceAllText(t, "l", FormatFix3(l));
      return t;
    };
    const std::string kataF = letters(m.KataFormula), fukuF = letters(m.FukuFormula), webF = letters(m.WebFormula);

    // Shared row writer: "d" is evaluated as the diameter in metres, and the lap text is added to
    // both the shown and the evaluated formula when joints are not welded.
    auto writeLine = [&](const char* item, int32_t k, int32_t c, const std::string& formula, bool web) {
      if (k <= 0 || c <= 0) return;
      const int32_t d = Diameter(k);
      W.Formula1.SetVar("t", d / 1000.0);
      std::string display = formula;
      std::string evalText = ReplaceAllText(formula, "d", "*t");
      const auto j = static_cast<size_t>(std::clamp(GradeColumn(k), 0, 9));
      const GirderSpecColumn& col = spec[j];
      bool weld = false;
      const int32_t n = AutoJointCount(R.RangeData, k, col.WeldFrom, weld, static_cast<float>(EvalFormula(W.Formula1, evalText)));
      BarRow r{};
      r.Name = item;
      r.Kind = KindName(k);
      if (weld) {
        r.Welds = U2(static_cast<float>(c * n * MemberCount));
      } else {
        const std::string p = U2(Len(web ? col.WebLap : col.Lap, d));
        if (p != "0.00" && n > 0) {
          const std::string more = "+" + p + "*" + std::to_string(n);
          evalText += more;
          display += more;
        }
      }
      r.Formula = display;
      const Figure fig = MakeFigure(W.Formula1, EvalFormula(W.Formula1, evalText), {std::to_string(c), std::to_string(MemberCount)});
      r.Product = fig.Product;
      r.Qty = fig.Qty;
      AppendBar(r);
    };

    // Shoulder bars.
    if (m.KataRule) {
      m.Kata = RebarSlot{};
      m.Kata.Kind1 = k0;
      m.Kata.KindCount = 1;
      // Side 3 always gets 2 shoulder bars, sides 4 and 5 get one more than the base count, sides
      // 1 and 2 the base count.
      auto byS = [&](int32_t base) { return s == 3 ? 2 : (s == 4 || s == 5) ? base + 1 : base; };
      // A girder no wider than the narrow width (within 0.0001) takes the narrow count; a wider
      // one takes the fixed wide count when the count mode is set, otherwise a count by pitch
      // across B.
      if (B <= wl / 1000 || std::fabs(B - wl / 1000) < 0.0001f) m.Kata.Count1 = byS(nNarrow);
      else if (kataCountMode) m.Kata.Count1 = byS(nWide);
      else m.Kata.Count1 = byS(BarCountByPitch(B, widePitchMm));
    }
    {
      int32_t E = m.Kata.Kind1, Fk = m.Kata.Kind2, G = m.Kata.Count1, H = m.Kata.Count2;
      // A pitch slot is counted over the thickened length and split with the odd bar in the first
      // row.
      if (m.Kata.IsPitch) {
        G = BarCountByPitch(l, G);
        if (m.Kata.KindCount == 1) H = 0;
        else if (m.Kata.KindCount == 2) {
          H = G / 2;
          G = G - H;
        }
      }
      if (E == Fk) {
        Fk = 0;
        G += H;
        H = 0;
      }
      std::array<std::array<int32_t, 2>, 2> top{}, bot{};  // rows of {kind, count}
      // Side 3 gives the bottom half (rounded down) and the top the rest; side 4 puts one bar of
      // the first kind at the bottom and the others at the top, side 5 the reverse. With s = 4 and
      // G = 3 the top gets 2 and the bottom 1.
      switch (s) {
        case 1: top = {{{E, G}, {Fk, H}}}; break;
        case 2: bot = {{{E, G}, {Fk, H}}}; break;
        case 3:
          bot = {{{E, G / 2}, {Fk, H / 2}}};
          top = {{{E, G - G / 2}, {Fk, H - H / 2}}};
          break;
        case 4:
          top = {{{E, G - 1}, {Fk, H}}};
          bot = {{{E, 1}, {0, 0}}};
          break;
        case 5:
          bot = {{{E, G - 1}, {Fk, H}}};
          top = {{{E, 1}, {0, 0}}};
          break;
        default: break;
      }
      for (int32_t side = 0; side < 2; ++side) {
        const bool isTop = side == 0;
        for (auto row : isTop ? top : bot) {
          if (row[1] < 1) continue;
          int32_t k = row[0];
          // Kind mode 1 uses one rank below the smallest kind of that side's main bars, mode 2 the
          // largest kind.
          if (m.KataRule && kataKindMode == 1) k = SideKind(isTop ? TopSlots : BottomSlots, true);
          if (m.KataRule && kataKindMode == 2) k = SideKind(isTop ? TopSlots : BottomSlots, false);
          if (k <= 0) continue;
          std::string formula;
          // Rule rows are the thickened length plus each end's anchorage, zero anchorages left out
          // and the support width added at terminal top ends.
          if (m.KataRule) {
            const auto j = static_cast<size_t>(std::clamp(GradeColumn(k), 0, 9));
            const int32_t d = Diameter(k);
            float A1 = Len(anc[(isTop ? 0 : 20) + j], d), A2 = Len(anc[(isTop ? 10 : 30) + j], d);
            if (isTop && TopTerminal1) A1 += Geo.SupportWidth1;
            if (isTop && TopTerminal2) A2 += Geo.SupportWidth2;
            formula = U2(l);
            if (A1 != 0) formula = U2(A1) + "+" + formula;
            if (A2 != 0) formula += "+" + U2(A2);
          } else {
            formula = kataF;
          }
          writeLine(isTop ? "打増部/肩筋上" : "打増部/肩筋下", k, row[1], formula, false);
        }
      }
    }

    // Auxiliary stirrups.
    {
      std::vector<StpZoneRow> rows;
      // Zone rows are used under the rule or when the given kind is -1; otherwise the given slot
      // is counted over the thickened length.
      const bool byZones = m.FukuRule || m.Fuku.Kind1 == -1;
      if (byZones) {
        const float Z1 = EndZone1 != 0 ? EndZone1 : L / 4, Z2 = EndZone2 != 0 ? EndZone2 : L / 4;
        const float hc = std::fabs(SecCB), h1 = std::fabs(Sec1B), h2 = std::fabs(Sec2B);
        // Each copied stirrup row is scaled to the part of its zone the thickening covers; rows
        // the thickening misses are cleared and then skipped by their kind 0.
        for (StpZoneRow z : StpZones) {
          const std::string lab = Lower(z.Label);
          auto clear = [&] { z = StpZoneRow{}; };
          // A zone of length 0 holds no bars.
          auto share = [&](float part, float whole) {
            if (whole <= 0) {
              clear();
              return;
            }
            // count × part / whole, truncated, plus one bar; 10 bars with part 1.5 of 6.00 give 2
            // + 1 = 3.
            z.Count = TruncI32(z.Count * part / whole) + 1;
          };
          // Extent 55555 keeps the full count of a whole-span zone.
          if (lab == "spnm" && m.Extent != 55555.0f) share(l, L);
          // Width and height become the mean of the section at the thickening's far edge, found at
          // fraction r from the centre section towards the end section, and the section at its
          // near edge.
          auto taper = [&](float r, float hEnd, float wEnd, float hNear, float wNear) {
            const float hf = hc + (hEnd - hc) * r;
            const float wf = std::fabs(SecCA) + (wEnd - SecCA) * r;
            z.Width = (wf + wNear) / 2;
            z.Height = (hNear + hf) / 2;
          };
          // Extent 11111 places the thickening from end 1 over length l, 22222 from end 2. A zone
          // the thickening fully covers keeps its row as it stands.
          if (m.Extent == 11111.0f || m.Extent == 22222.0f) {
            const bool fromEnd1 = m.Extent == 11111.0f;
            if (lab == "hl") {
              if (Z1 <= 0) clear();
              else if (fromEnd1) {
                if (l < Z1) {
                  taper((Z1 - l) / Z1, h1, Sec1A, h1, Sec1A);
                  share(l, Z1);
                }
              } else if (L - Z1 >= l) {
                clear();
              } else {
                const float e = l - (L - Z1);
                taper(e / Z1, h1, Sec1A, hc, SecCA);
                share(e, Z1);
              }
            } else if (lab == "hr") {
              if (Z2 <= 0) clear();
              else if (fromEnd1) {
                if (L - Z2 >= l) clear();
                else {
                  const float e = l - (L - Z2);
                  taper(e / Z2, h2, Sec2A, hc, SecCA);
                  share(e, Z2);
                }
              } else if (l < Z2) {
                taper((Z2 - l) / Z2, h2, Sec2A, h2, Sec2A);
                share(l, Z2);
              }
            } else if (lab == "spnm-hl") {
              if (fromEnd1) {
                if (l > Z1) share(l - Z1, L - Z1);
                else clear();
              } else if (L - Z1 > l) {
                share(l, L - Z1);
              }
            } else if (lab == "spnm-hr") {
              if (fromEnd1) {
                if (L - Z2 > l) share(l, L - Z2);
              } else if (l > Z2) {
                share(l - Z2, L - Z2);
              } else {
                clear();
              }
            } else if (lab == "spnm-hl-hr") {
              const float mid = L - Z1 - Z2;
              if (fromEnd1) {
                if (l > Z1 && l < L - Z2) share(l - Z1, mid);
                else if (l <= Z1) clear();
              } else {
                const float e = l - Z2;
                if (l > Z2 && mid > e) share(e, mid);
                else if (l <= Z2) clear();
              }
            }
          } else if (m.Extent < 11111.0f) {
            // Otherwise the extent is the start offset s0 from end 1 and the thickening ends at s1
            // = s0 + l.
            const float s0 = m.Extent, s1 = s0 + l;
            if (lab == "hl") {
              if (s0 >= Z1 || Z1 <= 0) {
                clear();
              } else {
                // Section sizes vary linearly from the end section at 0 to the centre section at
                // Z1; the row takes the mean of the values at the covered part's two edges.
                const float hs = hc + (h1 - hc) * (Z1 - s0) / Z1;
                const float he = Z1 > s1 ? hc + (h1 - hc) * (Z1 - s1) / Z1 : hc;
                const float ws = SecCA + (Sec1A - SecCA) * (Z1 - s0) / Z1;
                const float we = Z1 > s1 ? SecCA + (Sec1A - SecCA) * (Z1 - s1) / Z1 : SecCA;
                z.Height = (hs + he) / 2;
                z.Width = (ws + we) / 2;
                share(std::min(s1, Z1) - s0, Z1);
              }
            } else if (lab == "hr") {
              const float start = L - Z2;
              if (start >= s1 || Z2 <= 0) {
                clear();
              } else {
                const float hs = s0 > start ? hc + (h2 - hc) * (s0 - start) / Z2 : hc;
                const float he = hc + (h2 - hc) * (std::min(s1, L) - start) / Z2;
                const float ws = s0 > start ? SecCA + (Sec2A - SecCA) * (s0 - start) / Z2 : SecCA;
                const float we = SecCA + (Sec2A - SecCA) * (std::min(s1, L) - start) / Z2;
                z.Height = (hs + he) / 2;
                z.Width = (ws + we) / 2;
                share(s0 > start ? l : s1 - start, Z2);
              }
            } else if (lab == "spnm-hl") {
              if (s1 > Z1) share(std::min(s1 - Z1, l), L - Z1);
              else clear();
            } else if (lab == "spnm-hr") {
              if (L - Z2 > s0) share(std::min(L - Z2 - s0, l), L - Z2);
              else clear();
            } else if (lab == "spnm-hl-hr") {
              // The covered part of the centre zone lies between the larger of s0 and Z1 and the
              // smaller of s1 and L - Z2; a part equal to the whole centre zone keeps its full
              // count.
              if (L - Z2 > s0 && s1 > Z1) {
                const float a0 = std::max(s0, Z1), a1 = std::min(s1, L - Z2);
                const float part = std::fabs(a1 - a0), mid = L - Z1 - Z2;
                if (std::fabs(part - mid) >= 0.001f) share(part, mid);
              } else {
                clear();
              }
            }
          }
          rows.push_back(z);
        }
      } else {
        int32_t G = m.Fuku.Count1, H = m.Fuku.Count2;
        if (m.Fuku.IsPitch) {
          G = BarCountByPitch(l, G);
          if (m.Fuku.KindCount == 1) H = 0;
          else if (m.Fuku.KindCount == 2) {
            H = G / 2;
            G -= H;
          }
        }
        rows.push_back({m.Fuku.Kind1, G, 0, 0, ""});
        rows.push_back({m.Fuku.Kind2, H, 0, 0, ""});
      }
      for (const StpZoneRow& z : rows) {
        if (z.Kind <= 0 || z.Count <= 0) continue;
        std::string formula;
        if (m.FukuRule) {
          // Side 1 or 2 rows go round the width and both thicknesses a, side 3 round the height
          // and both thicknesses b, sides 4 and 5 round both.
          const std::string W_ = U2(z.Width), H_ = U2(z.Height), a = FormatFix3(m.T1), b = FormatFix3(m.T2);
          if (s == 1 || s == 2) formula = W_ + "+" + a + "*2+" + fukuTB + "d*2";
          else if (s == 3) formula = H_ + "+" + b + "*2+" + fukuSide + "d*2";
          else formula = W_ + "+" + H_ + "+" + b + "*2+" + a + "*2+" + fuku2a + "d+" + fuku2b + "d";
        } else {
          formula = fukuF;
        }
        writeLine("打増部/副帯", z.Kind, z.Count, formula, false);
      }
    }

    // Auxiliary web bars.
    {
      std::array<std::array<int32_t, 2>, 2> rows{};
      if (m.WebRule) {
        // Rule web bars apply only to thickenings on the sides (s 3, 4, 5) and take half of each
        // girder web row.
        if ((s == 3 || s == 4 || s == 5) && WebSlot.KindCount > 0) {
          MergeRows(WebSlot);
          rows = {{{WebSlot.Kind1, WebSlot.Count1 / 2}, {WebSlot.Kind2, WebSlot.Count2 / 2}}};
        }
      } else if (m.Web.KindCount > 0) {
        // A given web slot is merged on a copy, so the record itself is left unchanged.
        RebarSlot w = m.Web;
        MergeRows(w);
        rows = {{{w.Kind1, w.Count1}, {w.Kind2, w.Count2}}};
      }
      for (auto row : rows) {
        const int32_t k = row[0], c = row[1];
        if (k <= 0 || c <= 0) continue;
        std::string formula;
        if (m.WebRule) {
          const auto j = static_cast<size_t>(std::clamp(GradeColumn(k), 0, 9));
          const int32_t d = Diameter(k);
          const GirderSpecColumn& col = spec[j];
          const std::string x = U2(Len(col.ExtraWeb, d));
          formula = U2(l);
          if (x != "0.00") formula = x + "+" + formula + "+" + x;
          if (col.HookFlags[kHookWeb]) formula += "+" + U2(Len(col.Hook, d)) + "*2";
        } else {
          formula = webF;
        }
        writeLine("打増部/腹筋", k, c, formula, true);
      }
    }
  }
}

}  // namespace vorb
