// The bars of a plan wall: vertical and horizontal bars of one or two
// layers, the bars of a tapered part, the end reinforcement at its points,
// tie bars through the thickness and the reinforcement around each
// opening. The openings' share of the wall bars is deducted by area.
#include <algorithm>
#include <cmath>
#include <functional>

#include "calc/basis/CalcKit.h"
#include "calc/basis/ColumnPassKit.h"
#include "calc/basis/RunTexts.h"
#include "calc/walls/WallWork.h"
#include "common/CalcHelpers.h"
#include "common/Cp932.h"
#include "common/SpecLength.h"
#include "shell/Global.h"

namespace vorb::wall {

namespace {

// Columns of the further length texts of a grade row.
enum RowText : size_t { kVertGirder = 0, kVertSlab, kHorzColumn, kHorzWall, kHorzEnd, kOpenV, kOpenH, kOpenD,
                        kTaperExtra };

struct Pair {
  int32_t a = 0, b = 0;
};

// Counts of a bar group over a span: the typed counts, or by pitch split
// between the kinds (the inner layer gives kind A the smaller half). A
// mode or layout out of range gives none.
Pair GroupCounts(const RebarSlot& g, float span, bool inner) {
  if (g.KindCount > 0 && g.IsPitch == 0) return {g.Count1, g.Count2};
  if (g.IsPitch != 1) return {};
  const int32_t n = BarCountByPitch(span, g.Count1);
  if (g.KindCount == 1) return {n, 0};
  if (g.KindCount == 2) return inner ? Pair{n / 2, n - n / 2} : Pair{n - n / 2, n / 2};
  return {};
}

// Free sides (vertical, horizontal) and corners (diagonal) of an opening
// by its place on the wall face.
std::array<int32_t, 3> FreeSides(int32_t place) {
  switch (place) {
    case 1: case 3: case 7: case 9: return {1, 1, 1};
    case 2: case 8: return {2, 1, 2};
    case 4: case 6: return {1, 2, 2};
    case 5: return {2, 2, 4};
    case 10: case 12: return {0, 1, 0};
    case 11: return {0, 2, 0};
    case 13: case 15: return {1, 0, 0};
    case 14: return {2, 0, 0};
    default: return {0, 0, 0};
  }
}

}  // namespace

// What distinguishes the bar lines: the item name, the bar length before
// laps (given the bar diameter), how the laps are written and counted,
// the multiplier after the length and the deduction basis per bar.
struct Pass::LineRule {
  std::string item;
  std::function<std::string(int32_t dia)> body;  // the length without laps
  bool joints = true;
  int32_t extraJoint = 0;
  enum Count { kBracketed, kTimes, kInMultiplier };
  Count count = kBracketed;  // "(" length ")*" n, length "*" n, or n after the length
  bool lapIfAny = false;     // laps only when there is a lap and a joint
};

void Pass::BarLine(const LineRule& rule, int32_t kind, int32_t count, float basis) {
  if (kind == 0 || count == 0) return;
  TFormula& f = run.W.Formula1;
  const RangeMaxRec& range = RangeOf(run);
  const int32_t row = BarGradeSlot(run, kind);
  const int32_t dia = RebarDiameter(range, kind);
  const std::string body = rule.body(dia);
  std::string formula = body, welds;
  if (rule.joints) {
    bool weld = false;
    const int32_t j = AutoJointCount(range, kind, weldFrom[static_cast<size_t>(row)], weld,
                                     static_cast<float>(EvalFormula(f, body))) + rule.extraJoint;
    std::string lapText = "0.00";
    if (weld) welds = CountProductText({j, count, memberCount});
    else lapText = FormatUp2(LengthFromSpec(LapText(row), dia));
    if (!rule.lapIfAny || (lapText != "0.00" && !lapText.empty() && j > 0))
      formula += "+" + lapText + "*" + std::to_string(j);
  }
  if (rule.count == LineRule::kBracketed) formula = "(" + formula + ")*" + std::to_string(count);
  else if (rule.count == LineRule::kTimes) formula += "*" + std::to_string(count);
  if (basis > 0) {
    // The openings' share of the bars: their deducted area over the wall's.
    const float B = basis;
    float A = 0, D = 0;
    for (const Opening& o : openings) {
      const float a = DeductedArea(o);
      A += a * static_cast<float>(o.Count);
      if (W * H != 0) D += a / (W * H) * B * static_cast<float>(o.Count);
    }
    if (D > 0) formula += "-" + FormatUp2(B) + "*" + FormatUp2(A) + "/" + FormatUp2(W * H);
  }
  const std::string pc = std::to_string(memberCount);
  const double v = EvalFormula(f, formula);
  const Figure fig = rule.count == LineRule::kInMultiplier ? MakeFigure(f, v, {std::to_string(count), pc}) : MakeFigure(f, v, {pc});
  BarRow line{RunCut(rule.item, 20), RunCut(RebarKindName(run, kind), 4), RunCut(formula, 100),
              fig.Product, welds, fig.Qty};
  AppendBarRow(*block, run.W.Work.BarLineCount, line);
}

void Pass::CollectEndBars() {
  endBars.clear();
  auto take = [&](int32_t node) {
    node = DecodeNode(node);
    if (node < 0 || node >= static_cast<int32_t>(floorEndBars.size())) return;
    endBars.push_back(floorEndBars[static_cast<size_t>(node)]);
    floorEndBars[static_cast<size_t>(node)] = FszIronRec{};  // a shared point gives its bars once
  };
  for (int32_t i = segFirst; i <= segLast; ++i) {
    const FszGbwRec* s = Seg(i);
    if (!s) continue;
    const bool arc = s->Kind == 2;
    take(arc ? s->ArcStColumnW : s->StColumnW);
    if (i == segLast) take(arc ? s->ArcEdColumnW : s->EdColumnW);
  }
}

void Pass::Bars() {
  auto spec = [&](int32_t dia, size_t col, int32_t kind) {
    const int32_t row = BarGradeSlot(run, kind);
    return FormatUp2(LengthFromSpec(rowTexts[static_cast<size_t>(row)][col], dia));
  };
  // Anchorages: vertical at the bottom and top, horizontal at the ends.
  auto Ab = [&](int32_t dia, int32_t kind) {
    return wallType == 2 ? std::string("0.00") : spec(dia, lowerGirderName.empty() ? kVertSlab : kVertGirder, kind);
  };
  auto At = [&](int32_t dia, int32_t kind) {
    return wallType == 1 ? std::string("0.00") : spec(dia, girderName.empty() ? kVertSlab : kVertGirder, kind);
  };
  auto A1 = [&](int32_t dia, int32_t kind, bool freeEnd) {
    return spec(dia, freeEnd && wallType == 4 ? kHorzEnd : endMember1.empty() ? kHorzWall : kHorzColumn, kind);
  };
  auto A2 = [&](int32_t dia, int32_t kind, bool freeEnd) {
    return spec(dia, freeEnd && wallType == 3 ? kHorzEnd : endMember2.empty() ? kHorzWall : kHorzColumn, kind);
  };
  const std::string h = FormatUp2(H), w = FormatUp2(W);
  const bool noExtraJoint = wallType == 1 || wallType == 2 || wallType == 10;

  // Vertical and horizontal bars of both layers.
  auto layered = [&](bool vertical) {
    const RebarSlot& g1 = bars[vertical ? 0 : 2];
    const RebarSlot& g2 = bars[vertical ? 1 : 3];
    const float span = vertical ? W : H;
    const Pair p1 = GroupCounts(g1, span, false), p2 = GroupCounts(g2, span, true);
    std::array<int32_t, 4> kinds{g1.Kind1, g1.Kind2, g2.Kind1, g2.Kind2};
    std::array<int32_t, 4> basis{p1.a, p1.b, p2.a, p2.b};
    std::array<int32_t, 4> lines = basis;
    int32_t &d = basis[0], &e = basis[1], &m = basis[2], &o = basis[3];
    if (vertical) {
      // The end reinforcement stands in for some of the vertical bars.
      int32_t r = 0;
      for (const FszIronRec& x : endBars) r += x.BarNumA + x.BarNumB;
      if (r > 0) {
        int32_t &v = lines[0], &l = lines[1], &s = lines[2], &u = lines[3];
        if (d > 0 && e > 0 && m > 0 && o > 0) {
          const int32_t q = r / 4;
          v = d - q, l = e - q, s = m - q, u = o - (r - 3 * q);
        } else if (d > 0 && e > 0 && m == 0 && o == 0) {
          const int32_t q = r / 2;
          v = d - q, l = e - (r - q);
        } else if (d > 0 && e == 0 && m > 0 && o == 0) {
          const int32_t q = r / 2;
          v = d - q, s = m - (r - q);
        } else if (d > 0 && e > 0 && m > 0 && o == 0) {
          const int32_t q = r / 3;
          v = d - q, l = e - q, s = m - (r - 2 * q);
        } else if (d > 0 && e == 0 && m > 0 && o > 0) {
          const int32_t q = r / 3;
          v = d - q, s = m - q, u = o - (r - 2 * q);
        } else {
          v = d - r;
        }
        for (int32_t& c : lines) c = std::max(c, 0);
      }
    }
    // The bars at the wall's ends carry no share of the openings.
    if (layers == 2) {
      if (d > 0 && e > 0 && m > 0 && o > 0) --d, --e, --m, --o;
      if (d > 0 && e == 0 && m > 0 && o > 0) d -= 2, --m, --o;
      if (d > 0 && e > 0 && m == 0 && o > 0) --d, --e, o -= 2;
      if (d > 0 && e > 0 && m > 0 && o == 0) --d, --e, m -= 2;
      if (d > 0 && e == 0 && m > 0 && o == 0) d -= 2, m -= 2;
      if (d > 0 && e == 0 && m == 0 && o > 0) d -= 2, o -= 2;
      if (d > 0 && e > 0 && m == 0 && o == 0) d -= 2, e -= 2;
    } else if (d > 0 && e > 0) {
      --d, --e;
    } else {
      d -= 2;
    }
    // Equal kinds on one line.
    const std::array<std::pair<size_t, size_t>, 6> merges{{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}};
    for (const auto& [x, y] : merges) {
      if (kinds[x] != kinds[y]) continue;
      basis[x] += basis[y];
      lines[x] += lines[y];
      kinds[y] = basis[y] = lines[y] = 0;
    }
    for (size_t i = 0; i < 4; ++i) {
      const int32_t kind = kinds[i];
      LineRule rule;
      rule.item = vertical ? "縦筋" : "横筋";
      if (vertical) {
        rule.body = [&, kind](int32_t dia) { return Ab(dia, kind) + "+" + h + "+" + At(dia, kind); };
        rule.extraJoint = noExtraJoint ? 0 : 1;
      } else {
        rule.body = [&, kind](int32_t dia) { return A1(dia, kind, true) + "+" + w + "+" + A2(dia, kind, true); };
      }
      BarLine(rule, kind, std::max(lines[i], 0), (vertical ? H : W) * static_cast<float>(std::max(basis[i], 0)));
    }
  };
  layered(true);
  layered(false);

  // Bars of the tapered part.
  auto single = [&](const RebarSlot& g, float span, const LineRule& rule) {
    Pair p = GroupCounts(g, span, false);
    if (g.Kind1 == g.Kind2) {
      BarLine(rule, g.Kind1, p.a + p.b);
      return;
    }
    BarLine(rule, g.Kind1, p.a);
    BarLine(rule, g.Kind2, p.b);
  };
  {
    LineRule rule;
    rule.item = "テーパー部縦筋";
    const std::string S = FormatUp2(std::sqrt(taperH * taperH + (t2 - t) * (t2 - t)));
    const int32_t k1 = bars[5].Kind1;
    rule.body = [&, k1](int32_t dia) { return Ab(dia, k1) + "+" + S + "+" + spec(dia, kTaperExtra, k1); };
    single(bars[5], W, rule);
  }
  {
    LineRule rule;
    rule.item = "テーパー部横筋";
    const int32_t k1 = bars[6].Kind1;
    rule.body = [&, k1](int32_t dia) { return A1(dia, k1, false) + "+" + w + "+" + A2(dia, k1, false); };
    single(bars[6], taperH, rule);
  }

  // End reinforcement at the wall's points, per kind.
  {
    std::array<int32_t, 101> sums{};
    for (const FszIronRec& x : endBars) {
      if (x.BarDiaA >= 1 && x.BarDiaA <= 20) sums[static_cast<size_t>(x.BarDiaA)] += x.BarNumA;
      if (x.BarDiaB >= 1 && x.BarDiaB <= 20) sums[static_cast<size_t>(x.BarDiaB)] += x.BarNumB;
    }
    for (int32_t k = 1; k <= 100; ++k) {
      if (sums[static_cast<size_t>(k)] == 0) continue;  // no line of that kind
      LineRule rule;
      rule.item = "端部補強筋";
      rule.body = [&, k](int32_t dia) { return Ab(dia, k) + "+" + h + "+" + At(dia, k); };
      rule.extraJoint = wallType == 1 || wallType == 2 ? 0 : 1;
      BarLine(rule, k, sums[static_cast<size_t>(k)]);
    }
  }

  // Tie bars through the thickness.
  {
    const RebarSlot& g = bars[4];
    Pair p;
    if (g.KindCount > 0 && g.IsPitch == 0) {
      p = {g.Count1, g.Count2};
    } else if (g.KindCount > 0 && g.IsPitch == 1) {
      const int32_t n = (BarCountByPitch(H, g.Count1) - 1) * (BarCountByPitch(W, g.Count1) - 1);
      if (g.KindCount == 1) p = {n, 0};
      else if (g.KindCount == 2) p = {n - n / 2, n / 2};
    }
    LineRule rule;
    rule.item = "巾止筋";
    const std::string tt = FormatFix3(t);
    rule.body = [tt](int32_t) { return tt; };
    rule.joints = false;
    rule.count = LineRule::kTimes;
    if (g.KindCount > 0) {
      if (g.Kind1 == g.Kind2) {
        BarLine(rule, g.Kind1, p.a + p.b, t * static_cast<float>(p.a + p.b));
      } else {
        BarLine(rule, g.Kind1, p.a, t * static_cast<float>(p.a));
        BarLine(rule, g.Kind2, p.b, t * static_cast<float>(p.b));
      }
    }
  }

  // Reinforcement around the openings, by their free sides and corners.
  for (int32_t dir = 0; dir < 3; ++dir) {
    const RebarSlot& g = bars[static_cast<size_t>(7 + dir)];
    for (const Opening& o : openings) {
      const OpeningSizes z = OpeningSize(o.Name, o.Code);
      const int32_t free = FreeSides(o.Code % 100)[static_cast<size_t>(dir)] * o.Count;
      LineRule rule;
      rule.count = LineRule::kInMultiplier;
      if (dir == 0) {
        rule.item = z.Name + "/縦補強";
        const bool toGirder = o.Code / 100 > 0;
        const float lo = toGirder ? H : z.Shape == 15 ? 2 * z.W : z.H;
        rule.body = [&, lo](int32_t dia) { return FormatUp2(lo) + "+" + spec(dia, kOpenV, g.Kind1) + "*2"; };
        rule.extraJoint = o.Code % 100 > 12 || toGirder ? 1 : 0;
      } else if (dir == 1) {
        rule.item = z.Name + "/横補強";
        const float lw = z.Shape == 15 ? 2 * z.W : z.W;
        rule.body = [&, lw](int32_t dia) { return FormatUp2(lw) + "+" + spec(dia, kOpenH, g.Kind1) + "*2"; };
        rule.lapIfAny = true;
      } else {
        rule.item = z.Name + "/斜補強";
        rule.body = [&](int32_t dia) { return spec(dia, kOpenD, g.Kind1) + "*2"; };
        rule.joints = false;
      }
      if (g.Kind1 == g.Kind2) {
        BarLine(rule, g.Kind1, (g.Count1 + g.Count2) * free);
      } else {
        BarLine(rule, g.Kind1, g.Count1 * free);
        BarLine(rule, g.Kind2, g.Count2 * free);
      }
    }
  }
}

}  // namespace vorb::wall
