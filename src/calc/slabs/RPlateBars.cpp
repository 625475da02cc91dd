// The bars of a pressure slab, one direction at a time: each layer counted
// zone by zone, split into bars running through a strip, bars of its end
// portions only and of its centre portion only, partial top and bottom bars
// paired into bend bars, shoulder bars, the tie bars (st巾止) between the
// mats and the bars cut by openings; then one rebar line per group and kind
// with its length formula, laps or pressure welds, and total length.
//
// Direction 1 (短辺) runs along S and is counted across L, direction 2
// (長辺) runs along L and is counted across S. A layer is cut by end strips
// into zones "A" (centre strip, end portions), "B" (centre strip, centre
// portion), "C" (end strips, end portions) and "D" (end strips, centre
// portion).
#include <algorithm>
#include <cmath>

#include "calc/basis/CalcKit.h"
#include "calc/basis/PassResults.h"
#include "calc/slabs/RPlateWork.h"
#include "common/CalcHelpers.h"
#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/SpecLength.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"

namespace vorb {

namespace {

// Index of a layer in Arrangement::Layer and in the per-direction rebar and tie tables; slot k of
// a direction belongs to layer k / 4.
constexpr size_t kTop = 0, kBottom = 1;
// Zone index within a layer; slot 4 * layer + zone of SlotsOf holds that zone's bars.
constexpr size_t kZoneA = 0, kZoneB = 1, kZoneC = 2, kZoneD = 3;

// Offsets of the length texts in a pressure-slab grade row.
constexpr size_t kLapText = 16, kTopExtraText = 22, kTopToGirder = 28, kBottomToGirder = 34, kTopFree = 40,
                 kBottomFree = 46;

// Entry 0 carries Kind1/Count1 of a slot and entry 1 carries Kind2/Count2; a kind of 0 or below
// marks an empty entry, and every writer skips entries without both a positive kind and a positive
// count.
struct Pair {
  std::array<int32_t, 2> Kind{}, Count{};
};

// The bar groups of one layer.
//  0 whole span (uniform layers), 1 end strips through, 2 centre strip
//  through, 3 centre strip end portions only, 4 centre strip centre portion
//  only, 5 centre-strip bend, 6 shoulder (top only), 7 end strips end
//  portions only, 8 end strips centre portion only, 9 end-strip bend.
using Groups = std::array<Pair, 10>;

// Bars taken out by one opening, with Length as the length each of them loses along its run; it is
// written out as a line with a negative length.
struct CutEntry {
  Pair Bars;
  float Length = 0;
};

// PlanCuts keeps at most three entries per layer for each drawn opening, and RowCuts holds one
// entry per layer for each opening row of the list; Ties is filled only while arranging direction
// 1.
struct Arrangement {
  std::array<Groups, 2> Layer{};                                // top, bottom
  std::array<std::array<std::array<CutEntry, 3>, 5>, 2> PlanCuts{};  // [layer][opening][entry]
  std::array<std::array<CutEntry, 5>, 2> RowCuts{};                   // [layer][row]
  std::array<Pair, 8> Ties{};                                           // set 1 "A"-"D", set 2 "A"-"D"
};

// A rebar slot of one zone together with the multipliers of its two kinds; a multiplier below 1
// means the count is used as it stands.
struct Slot {
  RebarSlot Bars;
  std::array<int32_t, 2> Mult{};
};

// Blank or empty text gives 0 without reaching the formula evaluator.
double Eval(RPlateState& s, std::string_view text) {
  if (text.find_first_not_of(' ') == std::string_view::npos) return 0.0;
  return EvalFormula(s.run.W.Formula1, text);
}

// A length text in L and S (for example "S/4") in metres.
float PlateLengthExpr(RPlateState& s, const std::string& text) {
  // The text is upper-cased first, so only the upper-case letters need replacing; L and S go in as
  // FormatUp2 texts, so the result carries that rounding.
  std::string t = ReplaceVarLetter(AsciiUpper(text), "S", FormatUp2(s.S));
  t = ReplaceVarLetter(t, "L", FormatUp2(s.L));
  return static_cast<float>(Eval(s, t));
}

// The eight slots of a direction: top "A"-"D", bottom "A"-"D".
std::array<Slot, 8> SlotsOf(const RPlateState& s, int32_t dir) {
  // Direction 1 takes BarSlots 0-5 and ZoneDSlots 0-1; direction 2 takes BarSlots 6-11 and
  // ZoneDSlots 2-3, and the zone "D" slot of each layer is placed fourth.
  const size_t base = dir == 1 ? 0 : 6, d = dir == 1 ? 0 : 2;
  const std::array<RebarSlot, 8> raw{s.BarSlots[base], s.BarSlots[base + 1], s.BarSlots[base + 2], s.ZoneDSlots[d],
                                     s.BarSlots[base + 3], s.BarSlots[base + 4], s.BarSlots[base + 5],
                                     s.ZoneDSlots[d + 1]};
  std::array<Slot, 8> out;
  for (size_t k = 0; k < 8; ++k) {
    out[k].Bars = raw[k];
    out[k].Mult = s.Multipliers[static_cast<size_t>(dir - 1)][k];
    // In pitch mode Count1 holds the pitch; copying it to Count2 gives both kinds the same pitch.
    if (out[k].Bars.IsPitch) out[k].Bars.Count2 = out[k].Bars.Count1;
  }
  return out;
}

// Falls back to Count2 when Count1 is below 1.
int32_t PitchOf(const RebarSlot& b) { return b.Count1 >= 1 ? b.Count1 : b.Count2; }

// Bars of a slot over width w, less adj in pitch mode.
Pair CountRule(const Slot& sl, float w, int32_t adj, int32_t fromN = -1) {
  Pair p;
  const RebarSlot& b = sl.Bars;
  p.Kind = {b.Kind1, b.Kind2};
  // A slot with no kinds gives its kinds with zero counts.
  if (b.KindCount == 0) return p;
  const int32_t m1 = sl.Mult[0], m2 = sl.Mult[1];
  if (!b.IsPitch) {
    p.Count = {m1 >= 1 ? b.Count1 * m1 : b.Count1, m2 >= 1 ? b.Count2 * m2 : b.Count2};
    return p;
  }
  const int32_t n = fromN >= 0 ? fromN : BarCountByPitch(w, PitchOf(b)) - adj;
  if (b.KindCount == 1) {
    p.Count = {m1 >= 1 ? n * m1 : n, 0};
  } else {
    p.Count[1] = m2 >= 1 ? n * m2 : n / 2;
    p.Count[0] = m1 >= 1 ? n * m1 : n - p.Count[1];
  }
  return p;
}

// Splits one strip per kind position by comparing its end-portion bars e with its centre-portion
// bars m. Equal kinds and counts run through. With the same kind the smaller count runs through,
// and the excess goes to the ends-only or centre-only group, but an excess below 2 is dropped:
// ends 10 and centre 11 give 10 through and 0 centre-only. Different kinds put nothing through.
// Only assigned entries are written, so g must start zeroed.
void Split(Groups& g, const Pair& e, const Pair& m, size_t through, size_t endsOnly, size_t centreOnly) {
  for (size_t p = 0; p < 2; ++p) {
    const int32_t ek = e.Kind[p], ec = e.Count[p], mk = m.Kind[p], mc = m.Count[p];
    if (ek == mk && ec == mc) {
      g[through].Kind[p] = ek;
      g[through].Count[p] = ec;
    } else if (ek == mk && ec < mc) {
      g[through].Kind[p] = ek;
      g[through].Count[p] = ec;
      g[centreOnly].Kind[p] = mk;
      g[centreOnly].Count[p] = mc - ec < 2 ? 0 : mc - ec;
    } else if (ek == mk) {
      g[through].Kind[p] = ek;
      g[through].Count[p] = mc;
      g[endsOnly].Kind[p] = ek;
      g[endsOnly].Count[p] = ec - mc < 2 ? 0 : ec - mc;
    } else {
      g[endsOnly].Kind[p] = ek;
      g[endsOnly].Count[p] = ec;
      g[centreOnly].Kind[p] = mk;
      g[centreOnly].Count[p] = mc;
    }
  }
}

// Pairs partial groups of one strip into bend (top ends with bottom centre)
// or reverse-bend bars (bottom ends with top centre).
void Bends(Groups& top, Groups& bot, size_t endsOnly, size_t centreOnly, size_t bend, bool bendOn, bool reverseOn) {
  // True when a nonzero kind of group gx in x appears with a positive count at any position of
  // group gy in y.
  auto candidate = [](const Groups& x, const Groups& y, size_t gx, size_t gy) {
    for (size_t i = 0; i < 2; ++i)
      for (size_t j = 0; j < 2; ++j)
        if (x[gx].Kind[i] != 0 && x[gx].Kind[i] == y[gy].Kind[j] && x[gx].Count[i] > 0 && y[gy].Count[j] > 0)
          return true;
    return false;
  };
  // The reverse pairing is tested first, and plain is only tried when there is no reverse
  // candidate; so a reverse candidate with reverse bends switched off leaves the strip unchanged.
  const bool reverse = candidate(bot, top, endsOnly, centreOnly);
  const bool plain = !reverse && candidate(top, bot, endsOnly, centreOnly);
  if (!((reverse && reverseOn) || (plain && bendOn))) return;
  Groups& x = reverse ? bot : top;
  Groups& y = reverse ? top : bot;
  // The same positions are paired first, then the crossed ones.
  const std::pair<size_t, size_t> pairings[] = {{0, 0}, {1, 1}, {0, 1}, {1, 0}};
  for (auto [p, q] : pairings) {
    Pair& xp = x[endsOnly];
    Pair& yq = y[centreOnly];
    if (xp.Kind[p] <= 0 || xp.Kind[p] != yq.Kind[q]) continue;
    x[bend].Kind[p] = xp.Kind[p];
    // The smaller count of the pair becomes bend bars, and the larger keeps the rest. Example: top
    // ends-only 6 of a kind and bottom centre-only 10 of it give 6 bend bars; 4 stay centre-only
    // and the ends-only entry is cleared.
    if (xp.Count[p] < yq.Count[q]) {
      x[bend].Count[p] = xp.Count[p];
      yq.Count[q] -= xp.Count[p];
      xp.Kind[p] = xp.Count[p] = 0;
    } else if (xp.Count[p] == yq.Count[q]) {
      x[bend].Count[p] = xp.Count[p];
      xp.Kind[p] = xp.Count[p] = 0;
      yq.Kind[q] = yq.Count[q] = 0;
    } else {
      x[bend].Count[p] = yq.Count[q];
      xp.Count[p] -= yq.Count[q];
      yq.Kind[q] = yq.Count[q] = 0;
    }
  }
}

// Splits an opening size text into its size along L (X) and along S (Y),
// L and S written out.
void OpeningSizes(RPlateState& s, const std::string& text, float& x, float& y) {
  // The text is held to 12 bytes before and after each substitution. A text starting with S names
  // the size along S first, so the two are swapped to keep x along L. Without a '*', the whole
  // text is x and y is 0.
  std::string t = CutToBytes(AsciiUpper(text), 12);
  const bool sFirst = !t.empty() && t[0] == 'S';
  t = CutToBytes(ReplaceVarLetter(t, "L", FormatFix3(s.L)), 12);
  t = CutToBytes(ReplaceVarLetter(t, "S", FormatFix3(s.S)), 12);
  const size_t star = t.find('*');
  x = static_cast<float>(NumberOfText(t.substr(0, star)));
  y = star == std::string::npos ? 0.0f : static_cast<float>(NumberOfText(t.substr(star + 1)));
  if (sFirst) std::swap(x, y);
}

// How an opening with a position code cuts the bars of a zone: 0 not, 1
// plainly, 2 doubled, 3 the whole zone.
int32_t CutRule(int32_t dir, size_t zone, int32_t code) {
  auto in = [code](std::initializer_list<int32_t> l) { return std::find(l.begin(), l.end(), code) != l.end(); };
  if (dir == 1) {
    switch (zone) {
      case kZoneA: return in({2, 8}) ? 1 : code == 14 ? 2 : in({10, 12}) ? 3 : 0;
      case kZoneB: return in({5, 14}) ? 1 : code == 11 ? 3 : 0;
      case kZoneC: return in({1, 3, 7, 9}) ? 1 : in({10, 12, 13, 15}) ? 2 : 0;
      default: return in({4, 6, 13, 15}) ? 1 : code == 11 ? 2 : 0;
    }
  }
  switch (zone) {
    case kZoneA: return in({4, 6}) ? 1 : code == 11 ? 2 : in({13, 15}) ? 3 : 0;
    case kZoneB: return in({5, 11}) ? 1 : code == 14 ? 3 : 0;
    case kZoneC: return in({1, 3, 7, 9}) ? 1 : in({10, 12, 13, 15}) ? 2 : 0;
    default: return in({2, 8, 10, 12}) ? 1 : code == 14 ? 2 : 0;
  }
}

// Bars cut over the width across: the pitch count less 2, or the full pitch count for rule 3. Rule
// 2 doubles the count, and each count is multiplied by pieces. A counted-mode slot yields its
// kinds with zero counts.
Pair CutCounts(const Slot& sl, float across, int32_t rule, int32_t pieces) {
  Pair p;
  p.Kind = {sl.Bars.Kind1, sl.Bars.Kind2};
  if (!sl.Bars.IsPitch) return p;  // counted bars are not cut
  const int32_t n = BarCountByPitch(across, PitchOf(sl.Bars)) - 2;
  Pair c = CountRule(sl, across, 0, rule == 3 ? n + 2 : n);
  for (size_t k = 0; k < 2; ++k) p.Count[k] = c.Count[k] * pieces * (rule == 2 ? 2 : 1);
  return p;
}

// Counts the tie bars between the mats. The tie slots run set 1 "A"-"D" and then set 2 "A"-"D".
// Slots taken as a pitch are counted as a grid: the pitch count along one length times the pitch
// count along the other.
void CountTies(RPlateState& s, Arrangement& a) {
  std::array<RebarSlot, 8> tie = s.TieSlots;
  for (RebarSlot& t : tie)
    if (t.IsPitch) t.Count2 = t.Count1;
  const float eS = PlateLengthExpr(s, s.EndWidthTexts[0]), eL = PlateLengthExpr(s, s.EndWidthTexts[1]);
  auto same = [](const RebarSlot& x, const RebarSlot& y) {
    return x.Kind1 == y.Kind1 && x.Kind2 == y.Kind2 && x.Count1 == y.Count1 && x.Count2 == y.Count2;
  };
  auto split = [](const RebarSlot& t, int32_t n) {
    Pair p;
    p.Kind = {t.Kind1, t.Kind2};
    // Two kinds alternate, and the first takes the odd bar: 9 ties give 5 and 4.
    p.Count = t.KindCount == 1 ? std::array<int32_t, 2>{n, 0} : std::array<int32_t, 2>{n - n / 2, n / 2};
    return p;
  };
  // A single set whose four zones match is counted once over the whole plate, into Ties[0] only.
  if (!s.TieBothSets && same(tie[0], tie[1]) && same(tie[0], tie[2]) && same(tie[0], tie[3])) {
    const RebarSlot& t = tie[0];
    if (t.KindCount <= 0) return;
    if (!t.IsPitch) {
      a.Ties[0].Kind = {t.Kind1, t.Kind2};
      a.Ties[0].Count = {t.Count1, t.Count2};
    } else {
      const int32_t p = PitchOf(t);
      // Pitch grid over the whole plate: the count along S times the count along L.
      a.Ties[0] = split(t, BarCountByPitch(s.S, p) * BarCountByPitch(s.L, p));
    }
    return;
  }
  const std::array<std::array<Slot, 8>, 2> main{SlotsOf(s, 1), SlotsOf(s, 2)};
  const size_t rows = s.TieBothSets ? 8 : 4;
  std::array<bool, 8> merged{};
  // Rows "A" and "B" (or "C" and "D") with equal ties are merged when both sets are in use, or
  // when the two zones' main bars use the same pitch; the second row is cleared, and the first
  // then spans the full length.
  for (size_t r = 0; r < rows; r += 2) {
    const auto& m = main[r / 4];
    const size_t za = (r % 4) == 0 ? kZoneA : kZoneC;
    const bool mainPitch = m[za].Bars.IsPitch && m[za + 1].Bars.IsPitch && m[za].Bars.Count1 == m[za + 1].Bars.Count1;
    if (same(tie[r], tie[r + 1]) && (s.TieBothSets || mainPitch)) {
      merged[r] = true;
      tie[r + 1] = RebarSlot{};
    }
  }
  for (size_t r = 0; r < rows; ++r) {
    const RebarSlot& t = tie[r];
    if ((t.Kind1 == 0 && t.Kind2 == 0) || (t.Count1 == 0 && t.Count2 == 0) || t.KindCount <= 0) continue;
    const bool set1 = r < 4;
    const size_t zone = r % 4;
    const float full = set1 ? s.S : s.L, endA = set1 ? eS : eL, endB = set1 ? eL : eS;
    const float spanB = set1 ? s.L : s.S;
    // lenA runs along the set's own direction: an end width for "A" and "C", the centre length for
    // "B" and "D", and the full length once merged. lenB runs across: the centre width for "A" and
    // "B", and an end width for "C" and "D".
    const float lenA = merged[r] ? full : (zone == kZoneA || zone == kZoneC) ? endA : full - 2 * endA;
    const float lenB = (zone == kZoneA || zone == kZoneB) ? spanB - 2 * endB : endB;
    const Slot& ms = main[set1 ? 0 : 1][zone];
    const int32_t own = PitchOf(t);
    const int32_t q = ms.Bars.IsPitch ? ms.Bars.Count1 : own;
    Pair p;
    if (!t.IsPitch) {
      p.Kind = {t.Kind1, t.Kind2};
      p.Count = {t.Count1, t.Count2};
    } else {
      // A centre-portion zone loses 2 bars along its length, and an end-strip zone loses 1 across
      // it. Zone "C" with m1 5 and m2 3 gives 5 * 2 = 10 ties.
      int32_t m1 = BarCountByPitch(lenA, own) - (zone == kZoneB || zone == kZoneD ? 2 : 0);
      int32_t m2 = s.TieBothSets ? (q > 0 ? BarCountByPitch(lenB, q) : 0) : BarCountByPitch(lenB, own);
      if (zone == kZoneC || zone == kZoneD) --m2;
      p = split(t, std::max(m1, 0) * std::max(m2, 0));
    }
    // Each zone's count is multiplied by how many times it occurs: 2 for "A" and "D", 4 for "C"
    // and 1 for "B". The "C" example above thus becomes 40. Merged rows use 2 for "C" and 1 for
    // "A".
    int32_t like = zone == kZoneA || zone == kZoneD ? 2 : zone == kZoneC ? 4 : 1;
    if (merged[r]) like = zone == kZoneC ? 2 : 1;
    for (int32_t& c : p.Count) c *= like;
    a.Ties[r] = p;
  }
}

Arrangement ArrangePlateBars(RPlateState& s, int32_t dir) {
  Arrangement a;
  std::array<Slot, 8> sl = SlotsOf(s, dir);
  for (Slot& x : sl)
    if (x.Bars.Kind2 == x.Bars.Kind1) x.Bars.Kind2 = 0;
  for (size_t layer = 0; layer < 2; ++layer)
    for (size_t z = 1; z < 4; ++z) {
      Slot& x = sl[4 * layer + z];
      // When a zone's second kind equals zone "A"'s first kind, its two kinds are swapped with
      // their counts and multipliers, so that Split compares like kinds at like positions.
      if (x.Bars.Kind2 != 0 && x.Bars.Kind2 == sl[4 * layer].Bars.Kind1) {
        std::swap(x.Bars.Kind1, x.Bars.Kind2);
        std::swap(x.Bars.Count1, x.Bars.Count2);
        std::swap(x.Mult[0], x.Mult[1]);
      }
    }
  for (Slot& x : sl) {
    // Counts with no kind are cleared, so they cannot break the sameness test or the splits.
    if (x.Bars.Kind1 == 0) x.Bars.Count1 = 0;
    if (x.Bars.Kind2 == 0) x.Bars.Count2 = 0;
  }
  // span is the width the bars are counted across; run is the length they run.
  const float span = dir == 1 ? s.L : s.S, run = dir == 1 ? s.S : s.L;
  std::array<float, 2> eSpan{}, eRun{};
  for (size_t layer = 0; layer < 2; ++layer) {
    const size_t sText = 2 * layer, lText = 2 * layer + 1;
    // EndWidthTexts holds S and L of the top layer at 0 and 1, and of the bottom layer at 2 and 3.
    eSpan[layer] = PlateLengthExpr(s, s.EndWidthTexts[dir == 1 ? lText : sText]);
    eRun[layer] = PlateLengthExpr(s, s.EndWidthTexts[dir == 1 ? sText : lText]);
  }
  // "A" and "B" take the centre strip width; "C" and "D" take one end strip's width.
  auto zoneWidth = [&](size_t layer, size_t z) { return z < 2 ? span - 2 * eSpan[layer] : eSpan[layer]; };
  auto sameZones = [&](size_t layer) {
    const Slot& A = sl[4 * layer];
    for (size_t z = 1; z < 4; ++z) {
      const Slot& x = sl[4 * layer + z];
      if (x.Bars.Kind1 != A.Bars.Kind1 || x.Bars.Count1 != A.Bars.Count1 || x.Mult != A.Mult ||
          x.Bars.Kind2 != A.Bars.Kind2 || x.Bars.Count2 != A.Bars.Count2)
        return false;
    }
    return true;
  };
  // Uniform holds only when every zone of both layers matches its zone "A". It is left in the
  // state for the opening cuts below and is set again for each direction.
  s.Uniform = sameZones(kTop) && sameZones(kBottom);
  if (s.Uniform) {
    for (size_t layer = 0; layer < 2; ++layer) a.Layer[layer][0] = CountRule(sl[4 * layer], span, 0);
  } else {
    for (size_t layer = 0; layer < 2; ++layer) {
      std::array<Pair, 4> z;
      // The end-strip zones are counted one bar short.
      for (size_t k = 0; k < 4; ++k) z[k] = CountRule(sl[4 * layer + k], zoneWidth(layer, k), k >= 2 ? 1 : 0);
      Split(a.Layer[layer], z[kZoneA], z[kZoneB], 2, 3, 4);
      Split(a.Layer[layer], z[kZoneC], z[kZoneD], 1, 7, 8);
    }
    const bool bendOn = s.BendFlags[dir == 1 ? 0 : 1] != 0, reverseOn = s.BendFlags[dir == 1 ? 2 : 3] != 0;
    // The end strips are paired before the centre strip. The two calls share the same flags.
    Bends(a.Layer[kTop], a.Layer[kBottom], 7, 8, 9, bendOn, reverseOn);
    Bends(a.Layer[kTop], a.Layer[kBottom], 3, 4, 5, bendOn, reverseOn);
  }
  // Shoulder bars come from BarSlots 12 (direction 1) or 13 and always go to top group 6, even
  // when the layer is uniform.
  const RebarSlot& sh = s.BarSlots[dir == 1 ? 12 : 13];
  Groups& top = a.Layer[kTop];
  top[6].Kind = {sh.Kind1, sh.Kind2};
  top[6].Count = {sh.Count1, sh.Count2};
  // Outside the uniform case, the shoulder bars replace top bars: they are taken from the
  // centre-strip through group when it has that kind position, or else from its end-only and
  // centre-only groups, never below 0. A uniform layer is reduced when its lines are written.
  if (!s.Uniform)
    for (size_t p = 0; p < 2; ++p) {
      if (top[6].Kind[p] <= 0 || top[6].Count[p] <= 0) continue;
      auto reduce = [&](size_t g) { top[g].Count[p] = std::max(0, top[g].Count[p] - top[6].Count[p]); };
      if (top[2].Kind[p] >= 1 && top[2].Count[p] >= 1) {
        reduce(2);
      } else {
        for (size_t g : {size_t{3}, size_t{4}})
          if (top[g].Kind[p] > 0 && top[g].Count[p] > 0) reduce(g);
      }
    }

  // Openings drawn on the plan, then the opening rows of the list.
  const FszSlabRec& item = *s.PlanItem;
  // The length along the run of a zone: an end portion for "A" and "C", the centre portion for "B"
  // and "D".
  auto portion = [&](size_t layer, size_t z) { return z == kZoneA || z == kZoneC ? eRun[layer] : run - 2 * eRun[layer]; };
  // Finds the bars each opening cuts. In a zoned layer, a drawn opening cuts only the zones
  // CutRule picks, and a band code replaces its size with the zone's width or portion. A uniform
  // layer is cut once, through its zone "A" slot.
  auto cutEntries = [&](float x, float y, bool plan, int32_t code, int32_t pieces, auto&& store) {
    for (size_t k = 0; k < 8; ++k) {
      const size_t layer = k / 4, z = k % 4;
      if (sl[k].Bars.KindCount <= 0) continue;
      float across = dir == 1 ? x : y, along = dir == 1 ? y : x;
      int32_t rule = 1;
      if (plan && !s.Uniform) {
        rule = CutRule(dir, z, code);
        if (rule == 0) continue;
        const bool acrossBand = dir == 1 ? code >= 10 && code <= 12 : code >= 13 && code <= 15;
        const bool alongBand = dir == 1 ? code >= 13 && code <= 15 : code >= 10 && code <= 12;
        if (acrossBand) across = zoneWidth(layer, z);
        if (alongBand) along = portion(layer, z);
      } else if (s.Uniform && z != kZoneA) {
        continue;
      }
      store(layer, CutEntry{CutCounts(sl[k], across, rule, pieces), along});
    }
  };
  const auto openings = static_cast<size_t>(std::clamp(item.OpenCount, 0, kFszRegionItems));
  for (size_t i = 0; i < openings; ++i) {
    // Both letter cases of L and S are set before the opening name is evaluated as a formula for
    // its area.
    s.run.W.Formula1.SetVar("L", s.L);
    s.run.W.Formula1.SetVar("l", s.L);
    s.run.W.Formula1.SetVar("S", s.S);
    s.run.W.Formula1.SetVar("s", s.S);
    const double area = Eval(s, item.OpenName[i]);
    // An opening of area 0.5 or less is skipped unless OpenLackDeduct is set.
    if (!(area > 0.5 || s.run.W.Cond.OpenLackDeduct != 0)) continue;
    float x = 0, y = 0;
    OpeningSizes(s, item.OpenName[i], x, y);
    std::array<size_t, 2> used{};
    cutEntries(x, y, true, item.OpenPos[i], item.OpenNum[i], [&](size_t layer, CutEntry e) {
      // Entries beyond three per layer for an opening are dropped.
      if (used[layer] < 3) a.PlanCuts[layer][i][used[layer]++] = e;
    });
  }
  // An opening row with X of 0, or with DedBars off, cuts nothing.
  for (size_t r = 0; r < s.Openings.size(); ++r) {
    const RpOpeningRow& row = s.Openings[r];
    if (row.X == 0 || !row.DedBars) continue;
    float x = 0, y = 0;
    // The text starts with a digit, so OpeningSizes does not swap: X stays along L.
    OpeningSizes(s, FormatFix3(row.X) + "*" + FormatFix3(row.Y), x, y);
    static constexpr const char* kLetters1 = "ABCD";
    // The row's position letter picks the zone. Direction 2 reads the letters in the order "DBCA",
    // so a row marked "A" cuts zone "D" there, and a row marked "D" cuts zone "A".
    static constexpr const char* kLetters2 = "DBCA";
    for (size_t k = 0; k < 8; ++k) {
      const size_t layer = k / 4, z = k % 4;
      if (sl[k].Bars.KindCount <= 0) continue;
      if (s.Uniform ? z != kZoneA : row.Pos != std::string(1, (dir == 1 ? kLetters1 : kLetters2)[z])) continue;
      const float across = dir == 1 ? x : y, along = dir == 1 ? y : x;
      a.RowCuts[layer][r] = CutEntry{CutCounts(sl[k], across, 1, 1), along};
    }
  }
  // Ties do not depend on direction, so they are counted once, with direction 1.
  if (dir == 1) CountTies(s, a);
  return a;
}

// Writing the lines of a direction.
struct LineWriter {
  // The plate's state, from which lengths, grades and names are read, and the member block that
  // receives the lines.
  RPlateState& s;
  MemberBlock& b;
  // Set once the block is full, so the notice is shown only once per plate.
  bool full = false;

  // The index of the grade row for a bar kind. Kinds 1 to 100 look their grade up in the bar-type
  // table; any other kind passes an empty grade.
  int32_t GradeRow(int32_t kind) {
    std::array<std::string, 10> names;
    for (size_t k = 0; k < 10; ++k) names[k] = GradeName(s.run.W.Work.GradeRows[k]);
    const std::string grade = kind >= 1 && kind <= 100 ? G().ReinBarTypeTable.Grade[static_cast<size_t>(kind - 1)] : "";
    return CheckRebarGradeSpec(kShiyoRPlate, grade, KindName(kind), names, names, s.run.W.CalcAbort);
  }
  std::string KindName(int32_t kind) const {
    // The kind is clamped to 0..100 before indexing the rebar names.
    return s.run.RangeData.RebarName[static_cast<size_t>(std::clamp(kind, 0, 100))];
  }
  const ShiyoGradeRec& Row(int32_t kind) { return s.run.W.Work.GradeRows[static_cast<size_t>(GradeRow(kind))]; }
  float Length(const ShiyoGradeRec& r, size_t offset, int32_t kind) {
    return LengthFromSpec(SpecText(r, offset), RebarDiameter(s.run.RangeData, kind));
  }

  // Appends a line; a member holds 101 lines, the notice tells of more.
  void Put(const std::string& name, int32_t kind, const std::string& formula, int32_t count,
           const std::string& welds = {}) {
    // The formula is held to 100 bytes, and that same text is evaluated for the line's length.
    const std::string f = CutToBytes(formula, 100);
    const double v = Eval(s, f);
    Figure fig = MakeFigure(s.run.W.Formula1, v, {std::to_string(count), std::to_string(s.run.W.Work.MemberCount)});
    BarRow row{CutToBytes(name, 20), KindName(kind), f, fig.Product, welds, fig.Qty};
    if (!AppendBarRow(b, s.run.W.Work.BarLineCount, row) && !full) {
      full = true;
      ShowMessage(BarRowsFullNotice(s.Name));
    }
  }
};

// Auto counts joints from the length of the line; Slab counts them from the run R.
enum class Joints { Auto, Slab };

void PlateBarItems(RPlateState& s, LineWriter& out, const Arrangement& a, int32_t dir) {
  const std::string mark = dir == 1 ? "*" : " ";
  // R is the run of the bars; e is the end-portion length of the top and bottom layers along it,
  // and c is the centre portion left between the two ends.
  const float R = dir == 1 ? s.S : s.L;
  const std::array<float, 2> e{PlateLengthExpr(s, s.EndWidthTexts[dir == 1 ? 0 : 1]),
                               PlateLengthExpr(s, s.EndWidthTexts[dir == 1 ? 2 : 3])};
  const std::array<float, 2> c{R - 2 * e[0], R - 2 * e[1]};
  // The segments of the two sides where the bars end: SpanSideSeg entries 2 and 3 for direction 1,
  // and 0 and 1 for direction 2.
  const std::array<int32_t, 2> sideSeg = dir == 1 ? std::array<int32_t, 2>{s.SpanSideSeg[2], s.SpanSideSeg[3]}
                                                  : std::array<int32_t, 2>{s.SpanSideSeg[0], s.SpanSideSeg[1]};
  const float s1 = dir == 1 ? s.StopShare[0] : s.StopShare[2], s2 = dir == 1 ? s.StopShare[1] : s.StopShare[3];
  std::array<bool, 2> girder{};
  std::array<float, 2> h{};
  for (size_t k = 0; k < 2; ++k) {
    const int32_t n = sideSeg[k];
    // A side counts as a girder only for a segment index in range with a named line; h is then
    // half that girder's width, and otherwise 0.
    if (n >= 0 && n < 5001 && n < static_cast<int32_t>(s.Plan.Lines.size()) &&
        !s.Plan.Lines[static_cast<size_t>(n)].Name.empty()) {
      girder[k] = true;
      h[k] = RpGirderWidth(s, s.Plan.Lines[static_cast<size_t>(n)].Name) / 2;
    }
  }
  // J is the end with the larger stop share. Example: shares 0.6 and 0.2 give both 0.2, one 0.4
  // and none 0.4; cls is "片ア" only when one is exactly 1, "連続" only when none is exactly 1, and
  // "両ア" otherwise.
  const int32_t J = s1 >= s2 ? 1 : 2;
  const float both = std::min(s1, s2), one = std::max(s1, s2) - std::min(s1, s2), none = 1 - std::max(s1, s2);
  const char* cls = one == 1.0f ? "片ア" : none == 1.0f ? "連続" : "両ア";

  struct Ends {
    std::string a1, a2, h1, h2;
    float an1 = 0, an2 = 0;
  };
  // Per end, the anchorage length from the grade row: the girder text when a girder lies there and
  // the free text otherwise, each for the top or the bottom layer.
  auto endsOf = [&](size_t layer, const ShiyoGradeRec& row, int32_t kind) {
    Ends en;
    const size_t toGirder = layer == kTop ? kTopToGirder : kBottomToGirder;
    const size_t free = layer == kTop ? kTopFree : kBottomFree;
    en.an1 = out.Length(row, girder[0] ? toGirder : free, kind);
    en.an2 = out.Length(row, girder[1] ? toGirder : free, kind);
    en.a1 = FormatUp2(en.an1);
    en.a2 = FormatUp2(en.an2);
    en.h1 = FormatUp2(h[0]);
    en.h2 = FormatUp2(h[1]);
    return en;
  };
  // Laps or welds of a line, then the line.
  auto finish = [&](const std::string& name, int32_t kind, const ShiyoGradeRec& row, std::string formula, int32_t count,
                    Joints mode) {
    const double len = Eval(s, CutToBytes(formula, 100));
    bool welded = false;
    double j = 0;
    if (mode == Joints::Slab)
      j = SlabJointCount(s.run.RangeData, kind, WeldKind(row), welded, R);
    else
      j = AutoJointCount(s.run.RangeData, kind, WeldKind(row), welded, static_cast<float>(len));
    std::string welds;
    const std::string lap = welded ? "0.00" : FormatUp2(out.Length(row, kLapText, kind));
    if (welded) welds = FormatUp2(static_cast<float>(count * j * s.run.W.Work.MemberCount));
    if (lap != "0.00" && j > 0) formula += "+" + lap + "*" + FormatUp2(static_cast<float>(j));
    out.Put(name, kind, formula, count, welds);
  };
  // A line of bars running the whole length with the ends of its class.
  auto through = [&](size_t layer, const std::string& name, int32_t kind, int32_t count, float runPart,
                     const char* lineCls) {
    const ShiyoGradeRec& row = out.Row(kind);
    const Ends en = endsOf(layer, row, kind);
    const std::string r = FormatUp2(runPart);
    std::string f;
    const std::string c(lineCls);
    if (c == "両ア") f = en.a2 + "+" + r + "+" + en.a1;
    else if (c == "片ア") f = J == 1 ? en.h2 + "+" + r + "+" + en.a1 : en.a2 + "+" + r + "+" + en.h1;
    else f = en.h2 + "+" + r + "+" + en.h1;
    finish(name + "/" + c, kind, row, f, count, c == "両ア" ? Joints::Auto : Joints::Slab);
  };
  // Bars of one end portion only, written once for each side. That side's end is a half width when
  // the bars run on there, and an anchorage otherwise; the extra length reaches past the end
  // portion.
  auto endsOnly = [&](size_t layer, const std::string& name, int32_t kind, int32_t count, int side) {
    const ShiyoGradeRec& row = out.Row(kind);
    const Ends en = endsOf(layer, row, kind);
    const bool free = none == 1.0f || (one == 1.0f && J == (side == 1 ? 2 : 1));
    const std::string end = free ? (side == 1 ? en.h1 : en.h2) : (side == 1 ? en.a1 : en.a2);
    const std::string x = FormatUp2(out.Length(row, kTopExtraText, kind));
    finish(name + "/" + (free ? "連続" : "ア"), kind, row, end + "+" + FormatUp2(e[layer]) + "+" + x, count, Joints::Auto);
  };
  // A centre-portion bar reaches the extra length past the centre on each side.
  auto centreOnly = [&](size_t layer, const std::string& name, int32_t kind, int32_t count) {
    const ShiyoGradeRec& row = out.Row(kind);
    const std::string x = FormatUp2(out.Length(row, kTopExtraText, kind));
    finish(name, kind, row, x + "+" + FormatUp2(c[layer]) + "+" + x, count, Joints::Auto);
  };

  // Indexed by layer and group. The bottom layer has no shoulder name, since shoulder bars are top
  // bars only.
  static const char* const kNames[2][10] = {
      {"モチアミ上筋", "(両端)上端筋", "(中央)上端筋", "(中央)ﾄｯﾌﾟ筋", "(中央)中央ﾄｯﾌﾟ筋", "(中央)ベンド筋", "肩筋",
       "(両端)ﾄｯﾌﾟ筋", "(両端)中央ﾄｯﾌﾟ筋", "(両端)ベンド筋"},
      {"モチアミ下筋", "(両端)下端筋", "(中央)下端筋", "(中央)下ﾄｯﾌﾟ筋", "(中央)下中央ﾄｯﾌﾟ筋", "(中央)逆ベンド筋", "",
       "(両端)下ﾄｯﾌﾟ筋", "(両端)下中央ﾄｯﾌﾟ", "(両端)逆ベンド筋"}};
  for (size_t layer = 0; layer < 2; ++layer) {
    const Groups& g = a.Layer[layer];
    auto name = [&](size_t grp) { return mark + kNames[layer][grp]; };
    auto each = [&](size_t grp, auto&& write) {
      for (size_t p = 0; p < 2; ++p)
        if (g[grp].Kind[p] > 0 && g[grp].Count[p] > 0) write(g[grp].Kind[p], g[grp].Count[p], p);
    };
    // Uniform bars, split by the shares of their sides.
    for (size_t p = 0; p < 2; ++p) {
      const int32_t kind = g[0].Kind[p];
      if (kind <= 0) continue;
      int32_t n = g[0].Count[p];
      const Pair& sh = a.Layer[kTop][6];
      if (layer == kTop && sh.Kind[p] > 0 && sh.Count[p] > 0) n -= sh.Count[p];
      std::array<int32_t, 3> split{};
      if (both == 1.0f) split = {n, 0, 0};
      else if (none == 1.0f) split = {0, 0, n};
      else {
        const auto q = RoundI32(n * double(both)), r = RoundI32(n * double(one));
        split = {q, r, n - q - r};
      }
      const char* classes[] = {"両ア", "片ア", "連続"};
      for (size_t k = 0; k < 3; ++k)
        if (split[k] > 0) through(layer, name(0), kind, split[k], R, classes[k]);
    }
    // End-strip counts are doubled for the two end strips. Group 7 is written once per side, and
    // bend bars are made longer by the slab thickness.
    each(1, [&](int32_t k, int32_t n, size_t) { through(layer, name(1), k, 2 * n, R, cls); });
    each(7, [&](int32_t k, int32_t n, size_t) { endsOnly(layer, name(7), k, 2 * n, 1); });
    each(7, [&](int32_t k, int32_t n, size_t) { endsOnly(layer, name(7), k, 2 * n, 2); });
    each(8, [&](int32_t k, int32_t n, size_t) { centreOnly(layer, name(8), k, 2 * n); });
    each(9, [&](int32_t k, int32_t n, size_t) { through(layer, name(9), k, 2 * n, R + s.Thickness, cls); });
    each(2, [&](int32_t k, int32_t n, size_t) { through(layer, name(2), k, n, R, cls); });
    each(3, [&](int32_t k, int32_t n, size_t) { endsOnly(layer, name(3), k, n, 1); });
    each(3, [&](int32_t k, int32_t n, size_t) { endsOnly(layer, name(3), k, n, 2); });
    each(4, [&](int32_t k, int32_t n, size_t) { centreOnly(layer, name(4), k, n); });
    each(5, [&](int32_t k, int32_t n, size_t) { through(layer, name(5), k, n, R + s.Thickness, cls); });
  }
  {
    const Groups& g = a.Layer[kTop];
    for (size_t p = 0; p < 2; ++p)
      if (g[6].Kind[p] > 0 && g[6].Count[p] > 0) through(kTop, mark + kNames[0][6], g[6].Kind[p], g[6].Count[p], R, cls);
  }
  // Each tie is one slab thickness long.
  for (const Pair& t : a.Ties)
    for (size_t p = 0; p < 2; ++p)
      if (t.Kind[p] > 0 && t.Count[p] > 0) {
        out.GradeRow(t.Kind[p]);
        out.Put("st巾止", t.Kind[p], FormatUp2(s.Thickness), t.Count[p]);
      }
  // The low four bits of the position code appear as one hex digit in the line name.
  static constexpr const char* kHex = "0123456789ABCDEF";
  const FszSlabRec& item = *s.PlanItem;
  for (size_t layer = 0; layer < 2; ++layer)
    for (size_t i = 0; i < 5; ++i)
      for (const CutEntry& en : a.PlanCuts[layer][i])
        for (size_t p = 0; p < 2; ++p) {
          if (en.Bars.Kind[p] <= 0 || en.Bars.Count[p] <= 0) continue;
          out.GradeRow(en.Bars.Kind[p]);
          const std::string name = "開口/" + AsciiUpper(item.OpenName[i]) + "(" + kHex[item.OpenPos[i] & 15] + ")" +
                                   (layer == kTop ? "上" : "下");
          // A negative length takes the cut bars off the totals.
          out.Put(name, en.Bars.Kind[p], "-" + FormatUp2(en.Length), en.Bars.Count[p]);
        }
  for (size_t layer = 0; layer < 2; ++layer)
    for (size_t r = 0; r < 5; ++r) {
      const CutEntry& en = a.RowCuts[layer][r];
      for (size_t p = 0; p < 2; ++p) {
        if (en.Bars.Kind[p] <= 0 || en.Bars.Count[p] <= 0) continue;
        out.GradeRow(en.Bars.Kind[p]);
        const RpOpeningRow& row = s.Openings[r];
        const std::string name =
            "開口/" + FormatFix3(row.X) + "*" + FormatFix3(row.Y) + row.Pos + (layer == kTop ? "上" : "下");
        out.Put(name, en.Bars.Kind[p], "-" + FormatUp2(en.Length), en.Bars.Count[p]);
      }
    }
}

}  // namespace

// Both directions write through one writer, so the block-full notice appears at most once per
// plate.
void RPlateBars(RPlateState& s, MemberBlock& b) {
  LineWriter out{s, b};
  for (int32_t dir : {1, 2}) {
    const Arrangement a = ArrangePlateBars(s, dir);
    PlateBarItems(s, out, a, dir);
  }
}

}  // namespace vorb
