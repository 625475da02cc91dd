// The bars of a slab member for one direction: the counts of every bar item
// from the list's bar slots (mesh or strips, straight, top, bent and
// shoulder bars, bars cut by openings, st巾止 pieces), then the bar lines
// with their anchorage classes, length formulas, laps and joints.
#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/basis/CalcKit.h"
#include "calc/basis/RunTexts.h"
#include "calc/basis/PassResults.h"
#include "calc/slabs/SlabWork.h"
#include "common/CalcHelpers.h"
#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/SpecLength.h"
#include "common/UserIO.h"
#include "shell/Global.h"

namespace vorb::slab {

namespace {

// A bar slot being counted.
struct Work {
  // One slot's kinds, values (counts or pitches), pitch flag, kind count g and multipliers; c1 and
  // c2 are filled in by countSlot.
  int32_t slot = 0;
  int32_t k1 = 0, k2 = 0, v1 = 0, v2 = 0;
  bool pitch = false;
  int32_t g = 0;
  int32_t m1 = 0, m2 = 0;
  int32_t c1 = 0, c2 = 0;  // counts once counted
  bool HasBars() const { return g > 0 && (k1 > 0 || k2 > 0); }
  // A pitch slot keeps its pitch in v1, with v2 as the fallback when v1 is below 1.
  int32_t Pitch() const { return v1 >= 1 ? v1 : v2; }
};

struct Counts {
  int32_t c1 = 0, c2 = 0;
};

// Rule of splitting n bar positions between the two kinds of a slot.
Counts Split(const Work& s, int32_t n) {
  // With one kind, all positions go to kind 1. With two kinds, kind 2 takes half, rounded down,
  // and kind 1 the rest, unless a multiplier of at least 1 replaces the share: n 7 with no
  // multipliers gives 4 and 3.
  Counts c;
  if (s.g == 1) {
    c.c1 = s.m1 >= 1 ? n * s.m1 : n;
  } else if (s.g == 2) {
    c.c2 = s.m2 >= 1 ? n * s.m2 : n / 2;
    c.c1 = s.m1 >= 1 ? n * s.m1 : n - c.c2;
  }
  return c;
}

// The bars of a slot over a width (end strips lose one position).
Counts Count(const Work& s, float width, bool endStrip) {
  if (s.g == 0) return {};
  // Count slots give their counts directly, scaled by any multiplier.
  if (!s.pitch) return {s.m1 >= 1 ? s.v1 * s.m1 : s.v1, s.m2 >= 1 ? s.v2 * s.m2 : s.v2};
  int32_t n = BarCountByPitch(width, s.Pitch());
  if (endStrip) --n;
  return Split(s, n);
}

// Bars an opening of the given width across cuts in a slot.
Counts OpeningCount(const Work& s, float across, bool full) {
  if (!s.pitch) return {};
  // The count over the opening's width drops two bars unless the opening's code makes it count
  // over the whole strip.
  const int32_t n = BarCountByPitch(across, s.Pitch()) - (full ? 0 : 2);
  return Split(s, n);
}

bool In(int32_t v, const std::vector<int32_t>& l) {
  for (int32_t x : l)
    if (x == v) return true;
  return false;
}

// The two sizes of an opening text "a*b" with L and S put in; false when
// either side is no number.
bool OpeningSizes(std::string text, float L, float S, float& first, float& second) {
  text = AsciiUpper(text);
  // A leading S swaps the two sizes after they are read. Example: "S*2" with S 4 reads 4 and 2,
  // then returns 2 and 4.
  const bool swap = !text.empty() && text[0] == 'S';
  text = ReplaceVarLetter(text, "L", FormatFix3(L));
  text = ReplaceVarLetter(text, "S", FormatFix3(S));
  const size_t star = text.find('*');
  if (star == std::string::npos) return false;
  double a = 0, b = 0;
  if (!TryTextToReal(text.substr(0, star), a) || !TryTextToReal(text.substr(star + 1), b)) return false;
  first = static_cast<float>(a);
  second = static_cast<float>(b);
  if (swap) std::swap(first, second);
  return true;
}

struct CodeRule {
  // Codes are the plan-opening position codes that touch a column; twice doubles their bars, and
  // full counts them without the two-bar drop.
  std::vector<int32_t> codes, twice, full;
};

}  // namespace

// Counts the bars of one direction into bars: four columns per layer from the list slots, then
// either a uniform mesh or strip items with bent bars. Shoulder bars follow, and for direction 1
// also the st巾止 pieces. Rebar reads the tables this leaves.
void Pass::BarCounts(int32_t dir) {
  const bool d1 = dir == 1;
  const std::array<int32_t, 4> topNos = d1 ? std::array<int32_t, 4>{1, 2, 3, 15} : std::array<int32_t, 4>{7, 8, 9, 17};
  const std::array<int32_t, 4> botNos =
      d1 ? std::array<int32_t, 4>{4, 5, 6, 16} : std::array<int32_t, 4>{10, 11, 12, 18};
  std::array<Work, 4> topW, botW;
  auto read = [&](int32_t no) {
    RebarSlot& r = slots[static_cast<size_t>(no)];
    // Pitch slots copy their pitch into Count2 in the slot itself, so both kinds share one pitch.
    if (r.IsPitch) r.Count2 = r.Count1;
    Work w;
    w.slot = no;
    w.k1 = r.Kind1;
    w.k2 = r.Kind2;
    w.v1 = r.Count1;
    w.v2 = r.Count2;
    w.pitch = r.IsPitch != 0;
    w.g = r.KindCount;
    w.m1 = mult1[static_cast<size_t>(no)];
    w.m2 = mult2[static_cast<size_t>(no)];
    return w;
  };
  for (size_t c = 0; c < 4; ++c) {
    topW[c] = read(topNos[c]);
    botW[c] = read(botNos[c]);
  }
  for (auto* group : {&topW, &botW}) {
    // Each layer is normalised: a second kind equal to the first is dropped, and kinds are swapped
    // so that a column's kind matching column 0's first kind lines up with it. Values of absent
    // kinds become zero.
    for (Work& w : *group)
      if (w.k2 == w.k1) w.k2 = 0;
    for (size_t c = 1; c < 4; ++c) {
      Work& w = (*group)[c];
      if (w.k2 != 0 && w.k2 == (*group)[0].k1) {
        std::swap(w.k1, w.k2);
        std::swap(w.v1, w.v2);
        std::swap(w.m1, w.m2);
      }
    }
    for (Work& w : *group) {
      if (w.k1 == 0) w.v1 = 0;
      if (w.k2 == 0) w.v2 = 0;
    }
  }

  bars = BarTables{};
  auto same = [](const Work& a, const Work& b) {
    return a.k1 == b.k1 && a.v1 == b.v1 && a.m1 == b.m1 && a.k2 == b.k2 && a.v2 == b.v2 && a.m2 == b.m2;
  };
  // The layout is a mesh only when every column matches column 0 in both layers.
  mesh = true;
  for (size_t c = 1; c < 4; ++c)
    if (!same(topW[0], topW[c]) || !same(botW[0], botW[c])) mesh = false;

  const float C = d1 ? spanL : spanS;
  const float aTop = EndZoneLength(endZoneTexts[0]), bTop = EndZoneLength(endZoneTexts[1]);
  const float aBot = EndZoneLength(endZoneTexts[2]), bBot = EndZoneLength(endZoneTexts[3]);
  // The end-strip width is the b zone for direction 1 and the a zone otherwise.
  const float wTop = d1 ? bTop : aTop, wBot = d1 ? bBot : aBot;
  const bool deductSmall = run.W.Cond.OpenLackDeduct != 0;
  const int32_t openCount = std::clamp(region->OpenCount, 0, 5);

  // Sizes of the plan openings that cut bars: across and along this direction.
  struct PlanOpening {
    bool cuts = false;
    float across = 0, along = 0;
  };
  std::array<PlanOpening, 5> plans{};
  for (int32_t w = 0; w < openCount; ++w) {
    float first = 0, second = 0;
    if (!OpeningSizes(region->OpenName[static_cast<size_t>(w)], spanL, spanS, first, second)) continue;
    const float area = EvalOpenArea(w);
    // Openings of area up to 0.5 cut bars only when OpenLackDeduct is set.
    if (!(area > 0.5f || deductSmall)) continue;
    plans[static_cast<size_t>(w)] = {true, d1 ? first : second, d1 ? second : first};
  }
  std::array<PlanOpening, 5> lists{};
  for (size_t w = 0; w < 5; ++w) {
    // A list opening needs a nonzero X size and bar flag; its sizes are read as an "X*Y" text.
    if (openX[w] == 0 || openBar[w] == 0) continue;
    float first = 0, second = 0;
    if (!OpeningSizes(FormatFix3(openX[w]) + "*" + FormatFix3(openY[w]), spanL, spanS, first, second)) continue;
    lists[w] = {true, d1 ? first : second, d1 ? second : first};
  }

  if (mesh) {
    auto layer = [&](const Work& s, std::array<int32_t, 20>& kinds, std::array<int32_t, 20>& counts,
                     std::array<std::array<std::array<BarTables::OpenBars, 3>, 2>, 5>& planT,
                     std::array<std::array<BarTables::OpenBars, 2>, 5>& listT) {
      const Counts c = Count(s, C, false);
      kinds[0] = s.k1;
      kinds[1] = s.k2;
      counts[0] = c.c1;
      counts[1] = c.c2;
      if (!s.HasBars()) return;
      for (size_t w = 0; w < 5; ++w) {
        if (plans[w].cuts) {
          const Counts o = OpeningCount(s, plans[w].across, false);
          // Plan openings count OpenNum times, while list openings count once; in a mesh only the
          // first entry of each opening is used.
          const int32_t mult = region->OpenNum[w];
          planT[w][0][0] = {s.k1, o.c1 * mult, plans[w].along};
          planT[w][1][0] = {s.k2, o.c2 * mult, plans[w].along};
        }
        if (lists[w].cuts) {
          const Counts o = OpeningCount(s, lists[w].across, false);
          listT[w][0] = {s.k1, o.c1, lists[w].along};
          listT[w][1] = {s.k2, o.c2, lists[w].along};
        }
      }
    };
    layer(topW[0], bars.TopKinds, bars.TopCounts, bars.PlanTop, bars.ListTop);
    layer(botW[0], bars.BottomKinds, bars.BottomCounts, bars.PlanBottom, bars.ListBottom);
  } else {
    // Which plan-opening codes touch each column, doubled or over the whole strip.
    static const CodeRule kRules1[4] = {{{2, 8, 10, 12, 14}, {14}, {10, 12}},
                                        {{5, 11, 14}, {}, {11}},
                                        {{1, 3, 7, 9, 10, 12, 13, 15}, {10, 12, 13, 15}, {}},
                                        {{4, 6, 11, 13, 15}, {11}, {}}};
    static const CodeRule kRules2[4] = {{{4, 6, 11, 13, 15}, {11}, {13, 15}},
                                        {{5, 11, 14}, {}, {14}},
                                        {{1, 3, 7, 9, 10, 12, 13, 15}, {10, 12, 13, 15}, {}},
                                        {{2, 8, 10, 12, 14}, {14}, {}}};
    static const char* kLetters1[4] = {"A", "B", "C", "D"};
    static const char* kLetters2[4] = {"D", "B", "C", "A"};
    std::array<std::array<int32_t, 2>, 5> entry{};  // next plan-opening entry per opening and layer

    auto countSlot = [&](Work& s, size_t col, bool isTop) {
      const float zone = isTop ? wTop : wBot;
      // Columns 0 and 1 span C less both end strips, while columns 2 and 3 span one end strip and
      // lose one position. Example: C 6 and zone 1 count over 4 and over 1.
      const float width = col < 2 ? C - 2 * zone : zone;
      const Counts c = Count(s, width, col >= 2);
      s.c1 = s.k1 > 0 ? c.c1 : 0;
      s.c2 = s.k2 > 0 ? c.c2 : 0;
      if (!s.HasBars()) return;
      const CodeRule& rule = (d1 ? kRules1 : kRules2)[col];
      const float a = isTop ? aTop : aBot, b = isTop ? bTop : bBot;
      for (size_t w = 0; w < 5; ++w) {
        if (plans[w].cuts) {
          const int32_t code = region->OpenPos[w];
          if (In(code, rule.codes)) {
            float across = plans[w].across, along = plans[w].along;
            const bool even = col == 0 || col == 2;
            if (d1) {
              // Codes 13–15 and 10–12 replace the opening's sizes with end-zone or mid-zone
              // widths, depending on the direction and the column.
              if (code >= 13 && code <= 15) along = even ? a : spanS - 2 * a;
              if (code >= 10 && code <= 12) across = col < 2 ? spanL - 2 * b : b;
            } else {
              if (code >= 10 && code <= 12) along = even ? b : spanL - 2 * b;
              if (code >= 13 && code <= 15) across = col < 2 ? spanS - 2 * a : a;
            }
            const Counts o = OpeningCount(s, across, In(code, rule.full));
            const int32_t times = region->OpenNum[w] * (In(code, rule.twice) ? 2 : 1);
            int32_t& k = entry[w][isTop ? 0 : 1];
            // At most three plan entries are kept per opening and layer; later matches are
            // dropped.
            if (k < 3) {
              auto& t = isTop ? bars.PlanTop : bars.PlanBottom;
              t[w][0][static_cast<size_t>(k)] = {s.k1, o.c1 * times, along};
              t[w][1][static_cast<size_t>(k)] = {s.k2, o.c2 * times, along};
              ++k;
            }
          }
        }
        // List openings match a column by position letter, with the letter order reversed for
        // direction 2.
        if (lists[w].cuts && openPos[w] == (d1 ? kLetters1 : kLetters2)[col]) {
          const Counts o = OpeningCount(s, lists[w].across, false);
          auto& t = isTop ? bars.ListTop : bars.ListBottom;
          t[w][0] = {s.k1, o.c1, lists[w].along};
          t[w][1] = {s.k2, o.c2, lists[w].along};
        }
      }
    };
    for (size_t col : {0, 1, 2}) countSlot(topW[col], col, true);
    for (size_t col : {0, 1, 2}) countSlot(botW[col], col, false);
    countSlot(topW[3], 3, true);
    countSlot(botW[3], 3, false);

    // Straight, span-end top and span-centre top bars of one strip and layer.
    auto items = [](const Work& end, const Work& centre, std::array<int32_t, 20>& kinds,
                    std::array<int32_t, 20>& counts, size_t straight, size_t endTop, size_t centreTop) {
      for (size_t alt = 0; alt < 2; ++alt) {
        const int32_t ke = alt ? end.k2 : end.k1, ne = alt ? end.c2 : end.c1;
        const int32_t kc = alt ? centre.k2 : centre.k1, nc = alt ? centre.c2 : centre.c1;
        auto put = [&](size_t item, int32_t k, int32_t n) {
          kinds[2 * item + alt] = k;
          counts[2 * item + alt] = n;
        };
        // With one kind at span end and centre, the common count runs straight and the excess
        // becomes top bars; an excess below 2 gives none. Example: end 10 and centre 7 give 7
        // straight and 3 end-top bars, while end 8 gives 0.
        if (ke == kc) {
          put(straight, ke, std::min(ne, nc));
          if (ne < nc) put(centreTop, kc, nc - ne < 2 ? 0 : nc - ne);
          if (nc < ne) put(endTop, ke, ne - nc < 2 ? 0 : ne - nc);
        } else {
          put(endTop, ke, ne);
          put(centreTop, kc, nc);
        }
      }
    };
    // Span-end bars of one layer meeting span-centre bars of the other
    // become bent bars.
    auto bends = [&](size_t endItem, size_t centreItem, size_t bentItem) {
      auto kindsOf = [&](bool top) -> std::array<int32_t, 20>& { return top ? bars.TopKinds : bars.BottomKinds; };
      auto countsOf = [&](bool top) -> std::array<int32_t, 20>& { return top ? bars.TopCounts : bars.BottomCounts; };
      auto meets = [&](bool endTop) {
        for (size_t i = 0; i < 2; ++i)
          for (size_t j = 0; j < 2; ++j) {
            const size_t ie = 2 * endItem + i, jc = 2 * centreItem + j;
            if (countsOf(endTop)[ie] > 0 && countsOf(!endTop)[jc] > 0 && kindsOf(endTop)[ie] == kindsOf(!endTop)[jc])
              return true;
          }
        return false;
      };
      int32_t B = 0;
      if (meets(true)) B = 1;
      if (meets(false)) B = 2;
      const uint8_t bent = bendFlags[d1 ? 0 : 1], reverse = bendFlags[d1 ? 2 : 3];
      if ((B == 1 && !bent) || (B == 2 && !reverse) || B == 0) return;
      const bool endTop = B == 1;
      auto& ek = kindsOf(endTop);
      auto& ec = countsOf(endTop);
      auto& ck = kindsOf(!endTop);
      auto& cc = countsOf(!endTop);
      static constexpr size_t kPairs[4][3] = {{0, 0, 0}, {1, 1, 1}, {0, 1, 0}, {1, 0, 1}};
      for (const auto& pr : kPairs) {
        const size_t i = 2 * endItem + pr[0], j = 2 * centreItem + pr[1], t = 2 * bentItem + pr[2];
        if (!(ek[i] > 0 && ek[i] == ck[j])) continue;
        ek[t] = ek[i];
        int32_t &E = ec[i], &Cn = cc[j];
        // The smaller count moves to the bent item on the end layer, and whatever runs out loses
        // its kind. Example: end 5 and centre 3 give 3 bent bars, with 2 left at the end and the
        // centre emptied.
        if (E < Cn) {
          ec[t] = E;
          Cn -= E;
          ek[i] = 0;
          E = 0;
        } else if (E == Cn) {
          ec[t] = E;
          ek[i] = 0;
          E = 0;
          ck[j] = 0;
          Cn = 0;
        } else {
          ec[t] = Cn;
          E -= Cn;
          ck[j] = 0;
          Cn = 0;
        }
      }
    };
    // Columns 2 and 3 feed items 1, 7 and 8 and bend into item 9; columns 0 and 1 feed items 2, 3
    // and 4 and bend into item 5. The row names in Rebar follow these items.
    items(topW[2], topW[3], bars.TopKinds, bars.TopCounts, 1, 7, 8);
    items(botW[2], botW[3], bars.BottomKinds, bars.BottomCounts, 1, 7, 8);
    bends(7, 8, 9);
    items(topW[0], topW[1], bars.TopKinds, bars.TopCounts, 2, 3, 4);
    items(botW[0], botW[1], bars.BottomKinds, bars.BottomCounts, 2, 3, 4);
    bends(3, 4, 5);
  }

  // Shoulder bars.
  const RebarSlot& shoulder = slots[d1 ? 13 : 14];
  bars.TopKinds[12] = shoulder.Kind1;
  bars.TopKinds[13] = shoulder.Kind2;
  bars.TopCounts[12] = shoulder.Count1;
  bars.TopCounts[13] = shoulder.Count2;
  // Shoulder bars reduce item 2's top count when it has bars, otherwise items 3 and 4, never below
  // zero.
  if (!mesh)
    for (size_t x = 0; x < 2; ++x) {
      const int32_t s = bars.TopCounts[12 + x];
      if (!(bars.TopKinds[12 + x] > 0 && s > 0)) continue;
      auto reduce = [&](size_t i) {
        if (bars.TopKinds[i] > 0 && bars.TopCounts[i] > 0) bars.TopCounts[i] = std::max(0, bars.TopCounts[i] - s);
      };
      if (bars.TopKinds[4 + x] >= 1 && bars.TopCounts[4 + x] >= 1) {
        reduce(4 + x);
      } else {
        reduce(6 + x);
        reduce(8 + x);
      }
    }

  // st巾止 pieces, counted once with the short-direction bars.
  if (!d1) return;
  std::array<Work, 8> st;
  for (size_t j = 0; j < 8; ++j) st[j] = read(static_cast<int32_t>(35 + j));
  auto sameSt = [](const Work& a, const Work& b) { return a.k1 == b.k1 && a.v1 == b.v1 && a.k2 == b.k2 && a.v2 == b.v2; };
  auto put = [&](size_t j, const Work& s, int32_t n, int32_t factor) {
    Counts c;
    if (s.pitch) {
      if (s.g == 1) c.c1 = n;
      if (s.g == 2) {
        c.c2 = n / 2;
        c.c1 = n - c.c2;
      }
    } else {
      c = {s.v1, s.v2};
    }
    bars.StKinds[2 * j] = s.k1;
    bars.StKinds[2 * j + 1] = s.k2;
    bars.StCounts[2 * j] = c.c1 * factor;
    bars.StCounts[2 * j + 1] = c.c2 * factor;
  };
  // Without voids, with the first four st slots alike, one piece count covers the whole plan:
  // positions along S times positions along L. Count slots keep their own counts, because put
  // ignores n for them.
  if (voidFlag == 0 && sameSt(st[0], st[1]) && sameSt(st[0], st[2]) && sameSt(st[0], st[3])) {
    const Work& s = st[0];
    if (s.g > 0) put(0, s, s.pitch ? BarCountByPitch(spanS, s.Pitch()) * BarCountByPitch(spanL, s.Pitch()) : 0, 1);
    return;
  }
  const float midS = spanS - 2 * aTop, midL = spanL - 2 * bTop;
  struct Field {
    float along, across, alongMerged;
    int32_t alongLess, acrossLess, factor, factorMerged, main;
  };
  // Each field gives the along width, across width, merged along width, positions dropped each
  // way, factor, merged factor and main slot; fields 4–7 are used only when voidFlag is set.
  const Field fields[8] = {{aTop, midL, spanS, 0, 0, 2, 1, 1},  {midS, midL, 0, 2, 0, 1, 1, 2},
                           {aTop, bTop, spanS, 0, 1, 4, 2, 3},  {midS, bTop, 0, 2, 1, 2, 2, 15},
                           {bTop, midS, spanL, 0, 0, 2, 1, 7},  {midL, midS, 0, 2, 0, 1, 1, 8},
                           {bTop, aTop, spanL, 0, 1, 4, 2, 9},  {midL, aTop, 0, 2, 1, 2, 2, 17}};
  const size_t last = voidFlag ? 8 : 4;
  std::array<bool, 8> merged{}, emptied{};
  for (size_t j = 0; j < last; j += 2) {
    const RebarSlot &ma = slots[static_cast<size_t>(fields[j].main)], &mb = slots[static_cast<size_t>(fields[j + 1].main)];
    const bool mainsAgree = ma.IsPitch && mb.IsPitch && ma.Count1 == mb.Count1;
    // Field pairs merge when their st slots agree and either voids are present or both main slots
    // are pitches with equal pitch. The merged field counts over the merged width with its merged
    // factor, and its partner is skipped.
    if (sameSt(st[j], st[j + 1]) && (voidFlag || mainsAgree)) {
      merged[j] = true;
      emptied[j + 1] = true;
    }
  }
  for (size_t j = 0; j < last; ++j) {
    const Work& s = st[j];
    if (emptied[j] || !(s.k1 > 0 || s.k2 > 0) || !(s.v1 > 0 || s.v2 > 0) || s.g == 0) continue;
    const Field& f = fields[j];
    int32_t n = 0;
    if (s.pitch) {
      const int32_t v = s.Pitch();
      int32_t along = std::max(0, BarCountByPitch(merged[j] ? f.alongMerged : f.along, v)) - f.alongLess;
      int32_t p = v;
      if (voidFlag) {
        const RebarSlot& m = slots[static_cast<size_t>(f.main)];
        // With voids, the across count uses the main slot's pitch when that slot is a pitch.
        p = m.IsPitch ? m.Count1 : v;
      }
      const int32_t across = std::max(0, BarCountByPitch(f.across, p) - f.acrossLess);
      n = along > 0 ? along * across : 0;
    }
    put(j, s, n, merged[j] ? f.factorMerged : f.factor);
  }
}

// --- bar lines ------------------------------------------------------------------

void Pass::Rebar(int32_t dir) {
  const bool d1 = dir == 1;
  CalcWorkspace& w = run.W;
  const RangeMaxRec& range = run.RangeData;
  // H, the span of the lines, is spanS for direction 1 and spanL otherwise, with centre lengths H
  // less both end zones.
  const float H = d1 ? spanS : spanL;
  const float aTop = EndZoneLength(endZoneTexts[d1 ? 0 : 1]);
  const float aBot = EndZoneLength(endZoneTexts[d1 ? 2 : 3]);
  const float cTop = H - 2 * aTop, cBot = H - 2 * aBot;
  const std::array<float, 2> r = d1 ? endRatiosS : endRatiosL;
  const int32_t J = r[0] >= r[1] ? 1 : 2;
  const float rMin = std::min(r[0], r[1]), rMax = std::max(r[0], r[1]);
  // J is 1 when end 1 has the larger anchored share; K is the share anchored at one end only and Q
  // the share continued at both. Example: shares 1.0 and 0.4 give J 1, rMin 0.4, K 0.6 and Q 0.
  const float K = rMax - rMin, Q = 1 - rMax;
  const std::string m = std::to_string(w.Work.MemberCount);
  const std::string prefix = d1 ? "*" : " ";

  std::array<bool, 2> girder{};
  std::array<float, 2> half{};
  const std::array<int32_t, 2> segs = d1 ? endSegsS : endSegsL;
  for (size_t e = 0; e < 2; ++e) {
    // An end counts as on a girder only for a segment below 5001 with a name; its allowance is
    // half that girder's width.
    const FszGbwRec* seg = segs[e] < 5001 ? Seg(segs[e]) : nullptr;
    girder[e] = seg && !seg->Name.empty();
    half[e] = girder[e] ? GirderWidth(seg->Name) / 2 : 0.0f;
  }

  auto length = [](const std::string& text, int32_t d) {
    try {
      return LengthFromSpec(text, d);
    } catch (const SpecLengthError&) {
      throw CalcError("長さ「" + text + "」は数値ではありません。");
    }
  };
  auto gradeCol = [&](int32_t k) {
    const std::string grade = k >= 1 && k <= 100 ? G().ReinBarTypeTable.Grade[static_cast<size_t>(k - 1)] : "";
    return std::clamp(CheckRebarGradeSpec(specKind, grade, range.RebarName[static_cast<size_t>(k)], grades, grades,
                                          w.CalcAbort),
                      0, 9);
  };
  auto append = [&](const BarRow& row) {
    if (AppendBarRow(*block, w.Work.BarLineCount, row)) return;
    // A full row table shows its notice once per pass; later rows are dropped silently.
    if (!barsFull) ShowMessage(BarRowsFullNotice(w.Work.MemberName));
    barsFull = true;
  };
  // One line without joints (st巾止, openings).
  auto plainLine = [&](const std::string& name, int32_t k, int32_t n, const std::string& formula) {
    if (k <= 0 || n <= 0 || k > 100) return;
    gradeCol(k);
    BarRow row;
    row.Name = RunCut(name, 20);
    row.Kind = range.RebarName[static_cast<size_t>(k)];
    row.Formula = RunCut(formula, 100);
    const Figure fig = MakeFigure(w.Formula1, EvalFormula(w.Formula1, formula), {std::to_string(n), m});
    row.Product = fig.Product;
    row.Qty = fig.Qty;
    append(row);
  };

  enum class Shape { Full, End1, End2, Centre };
  enum class Cls { Both, One, Cont, None };
  bool topLayer = true;
  // The name of the row in hand; a line's name is it and a tail, built only
  // for the lines that are written.
  std::string base;
  const std::string h1 = FormatUp2(half[0]), h2 = FormatUp2(half[1]);
  // Writes one bar line of kind k, n bars.
  auto line = [&](int32_t k, int32_t n, std::string_view tail, Shape shape, Cls cls, float span) {
    if (k <= 0 || n <= 0 || k > 100) return;
    std::string name = base;
    name += tail;
    const int32_t col = gradeCol(k);
    const auto C = static_cast<size_t>(col);
    const int32_t d = RebarDiameter(range, k);
    // Each end takes the to-beam or the cantilever anchorage set of the current layer, depending
    // on whether that end lies on a girder.
    const auto& set1 = girder[0] ? (topLayer ? topToBeam : bottomToBeam) : (topLayer ? topCanti : bottomCanti);
    const auto& set2 = girder[1] ? (topLayer ? topToBeam : bottomToBeam) : (topLayer ? topCanti : bottomCanti);
    // Every length is read (a text that is no length stops the run), only
    // those of the shape written out.
    const float l1 = length(set1[C], d), l2 = length(set2[C], d), lx = length(topExtra[C], d);
    auto e1 = [&](bool atGirder) { return atGirder ? h1 : FormatUp2(l1); };
    auto e2 = [&](bool atGirder) { return atGirder ? h2 : FormatUp2(l2); };
    const std::string p = FormatUp2(span);
    std::string formula;
    bool autoJoints = true;
    switch (shape) {
      case Shape::Full: {
        // A line anchored at one end takes the half girder width at the other end, chosen by J; a
        // continued line takes it at both ends. Only lines anchored at both ends count joints by
        // their own length, while the others count them over H.
        const bool half1 = (cls == Cls::One && J == 2) || cls == Cls::Cont;
        const bool half2 = (cls == Cls::One && J == 1) || cls == Cls::Cont;
        autoJoints = cls == Cls::Both;
        formula = e2(half2) + "+" + p + "+" + e1(half1);
        break;
      }
      // Span-end lines add the top extension at their inner end, and centre lines add it at both
      // ends.
      case Shape::End1: formula = e1(cls == Cls::Cont) + "+" + p + "+" + FormatUp2(lx); break;
      case Shape::End2: formula = e2(cls == Cls::Cont) + "+" + p + "+" + FormatUp2(lx); break;
      case Shape::Centre: {
        const std::string x = FormatUp2(lx);
        formula = x + "+" + p + "+" + x;
        break;
      }
    }
    TFormula& f = w.Formula1;
    float len = static_cast<float>(EvalFormula(f, formula));
    bool weld = false;
    float j = autoJoints ? static_cast<float>(AutoJointCount(range, k, weldFrom[C], weld, len))
                         : SlabJointCount(range, k, weldFrom[C], weld, H);
    BarRow row;
    row.Name = RunCut(name, 20);
    row.Kind = range.RebarName[static_cast<size_t>(k)];
    std::string lapText = "0.00";
    if (weld)
      row.Welds = FormatUp2(static_cast<float>(n) * j * static_cast<float>(w.Work.MemberCount));
    else
      lapText = FormatUp2(length(lap[C], d));
    // Without welding, each joint adds one lap length to the formula. Example: "0.40+4.00+0.40"
    // with one joint of 0.50 becomes "…+0.50*1.00".
    if (lapText != "0.00" && j > 0) {
      formula += "+" + lapText + "*" + FormatUp2(j);
      len = static_cast<float>(EvalFormula(f, formula));  // the whole text; the line keeps its first 100 bytes
    }
    row.Formula = RunCut(formula, 100);
    const Figure fig = MakeFigure(f, len, {std::to_string(n), m});
    row.Product = fig.Product;
    row.Qty = fig.Qty;
    append(row);
  };

  auto clsText = [](Cls c) { return c == Cls::Both ? "両ア" : c == Cls::One ? "片ア" : "連続"; };
  // Full-length lines not split by shares are anchored at one end when K is exactly 1, continued
  // when Q is exactly 1, and anchored at both ends otherwise.
  const Cls single = K == 1 ? Cls::One : Q == 1 ? Cls::Cont : Cls::Both;
  const bool end1Cont = (K == 1 && J == 2) || Q == 1, end2Cont = (K == 1 && J == 1) || Q == 1;

  struct Row {
    bool top;
    size_t item;
    int kind;  // 0 mesh, 1 full, 2 span ends, 3 centre
    float span;
    int32_t factor;
    const char* name;
  };
  const float t = thick;
  // The factor 2 counts the end strips on both sides of the span.
  const Row rows[] = {
      {true, 0, 0, H, 1, "モチアミ上筋/"},       {true, 1, 1, H, 2, "(両端)上端筋/"},
      {true, 7, 2, aTop, 2, "(両端)ﾄｯﾌﾟ筋/"},     {true, 8, 3, cTop, 2, "(両端)中央ﾄｯﾌﾟ筋"},
      {true, 9, 1, H + t, 2, "(両端)ベンド筋/"},    {true, 2, 1, H, 1, "(中央)上端筋/"},
      {true, 3, 2, aTop, 1, "(中央)ﾄｯﾌﾟ筋/"},     {true, 4, 3, cTop, 1, "(中央)中央ﾄｯﾌﾟ筋"},
      {true, 5, 1, H + t, 1, "(中央)ベンド筋/"},    {false, 0, 0, H, 1, "モチアミ下筋/"},
      {false, 1, 1, H, 2, "(両端)下端筋/"},       {false, 7, 2, aBot, 2, "(両端)下ﾄｯﾌﾟ筋/"},
      {false, 8, 3, cBot, 2, "(両端)下中央ﾄｯﾌﾟ"},  {false, 9, 1, H + t, 2, "(両端)逆ベンド筋/"},
      {false, 2, 1, H, 1, "(中央)下端筋/"},       {false, 3, 2, aBot, 1, "(中央)下ﾄｯﾌﾟ筋/"},
      {false, 4, 3, cBot, 1, "(中央)下中央ﾄｯﾌﾟ筋"}, {false, 5, 1, H + t, 1, "(中央)逆ベンド筋/"},
      {true, 6, 1, H, 1, "肩筋/"},
  };
  for (const Row& row : rows) {
    topLayer = row.top;
    const auto& kinds = row.top ? bars.TopKinds : bars.BottomKinds;
    const auto& counts = row.top ? bars.TopCounts : bars.BottomCounts;
    base.assign(prefix).append(row.name);
    // Span-end rows write each end separately, continued or anchored by whether that end
    // continues.
    if (row.kind == 2) {
      for (int end = 1; end <= 2; ++end)
        for (size_t alt = 0; alt < 2; ++alt) {
          const size_t i = 2 * row.item + alt;
          const bool cont = end == 1 ? end1Cont : end2Cont;
          line(kinds[i], counts[i] * row.factor, cont ? "連続" : "ア", end == 1 ? Shape::End1 : Shape::End2,
               cont ? Cls::Cont : Cls::None, row.span);
        }
      continue;
    }
    for (size_t alt = 0; alt < 2; ++alt) {
      const size_t i = 2 * row.item + alt;
      const int32_t k = kinds[i];
      int32_t n = counts[i] * row.factor;
      if (row.kind == 3) {
        line(k, n, {}, Shape::Centre, Cls::None, row.span);
      } else if (row.kind == 1) {
        line(k, n, clsText(single), Shape::Full, single, row.span);
      } else {
        if (row.top && bars.TopKinds[12 + alt] > 0 && bars.TopCounts[12 + alt] > 0)
          n = counts[i] - bars.TopCounts[12 + alt];
        int32_t both = 0, one = 0, cont = 0;
        // Mesh rows are split by the shares: with rMin 0.4, K 0.6 and 10 bars this gives 4
        // anchored at both ends, 6 at one end and 0 continued.
        if (rMin == 1) {
          both = n;
        } else if (Q == 1) {
          cont = n;
        } else {
          both = RoundI32(static_cast<float>(n) * rMin);
          one = RoundI32(static_cast<float>(n) * K);
          cont = n - both - one;
        }
        line(k, both, clsText(Cls::Both), Shape::Full, Cls::Both, row.span);
        line(k, one, clsText(Cls::One), Shape::Full, Cls::One, row.span);
        line(k, cont, clsText(Cls::Cont), Shape::Full, Cls::Cont, row.span);
      }
    }
  }

  const std::string thickText = FormatUp2(thick);
  // Every st巾止 entry is written with the slab thickness as its length.
  for (size_t j = 0; j < 16; ++j) plainLine("st巾止", bars.StKinds[j], bars.StCounts[j], thickText);

  static const char* kHex = "0123456789ABCDEF";
  for (int layer = 0; layer < 2; ++layer) {
    const auto& t2 = layer == 0 ? bars.PlanTop : bars.PlanBottom;
    for (size_t wo = 0; wo < 5; ++wo)
      for (size_t e = 0; e < 3; ++e)
        for (size_t alt = 0; alt < 2; ++alt) {
          const auto& o = t2[wo][alt][e];
          if (o.Kind <= 0 || o.Count <= 0) continue;
          std::string code;
          // Plan opening lines carry the position code in hexadecimal without a sign, so code 13
          // is written as "D"; their formula deducts the cut length.
          for (int32_t c = region->OpenPos[wo]; ; c /= 16) {
            code.insert(code.begin(), kHex[std::abs(c % 16)]);
            if (c / 16 == 0) break;
          }
          plainLine("開口/" + AsciiUpper(region->OpenName[wo]) + "(" + code + ")" + (layer == 0 ? "上" : "下"), o.Kind,
                    o.Count, "-" + FormatUp2(o.Cut));
        }
  }
  for (int layer = 0; layer < 2; ++layer) {
    const auto& t2 = layer == 0 ? bars.ListTop : bars.ListBottom;
    for (size_t wo = 0; wo < 5; ++wo)
      for (size_t alt = 0; alt < 2; ++alt) {
        const auto& o = t2[wo][alt];
        if (o.Kind <= 0 || o.Count <= 0) continue;
        // List opening lines are named by their X*Y sizes and position letter.
        plainLine("開口/" + FormatFix3(openX[wo]) + "*" + FormatFix3(openY[wo]) + openPos[wo] + (layer == 0 ? "上" : "下"),
                  o.Kind, o.Count, "-" + FormatUp2(o.Cut));
      }
  }
}

}  // namespace vorb::slab
