// Bars of a column placement: main bars, reinforcing bars at foot and
// head, C and G hoops, diamond ties and width ties.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/frames/ColumnPass.h"
#include "calc/frames/ColumnWork.h"
#include "common/SpecLength.h"
#include "specs/ShiyoData.h"

namespace vorb {

namespace {

// Grade-row offsets of the column specification.
constexpr size_t kJointText = 16, kHookText = 22, kFootExt = 28, kHeadExt = 34, kExtraMain = 40,
                 kExtraRein = 46, kHookMain = 52, kHookRein = 53;

int32_t Total(const RebarSlot& s) { return s.Count1 + s.Count2; }

// Diameter ranks of the lap rule for bars two ranks apart.
int32_t DiameterRank(int32_t d) {
  static const std::pair<int32_t, int32_t> ranks[] = {{9, 1},   {12, 2},  {15, 3},  {18, 4},  {21, 5},  {24, 6},
                                                      {28, 7},  {31, 8},  {34, 9},  {37, 10}, {40, 11}, {41, 12}};
  if (d < 9) return 13;
  for (const auto& [upTo, rank] : ranks)
    if (d <= upTo) return rank;
  return 13;
}

}  // namespace

// There is a column below when something is found below and its name is not a footing name. An
// empty name below counts as neither a column nor a footing.
bool ColumnPass::ColumnBelow() const { return !NothingBelow() && !IsFootingName(w_.Work.BelowName); }
bool ColumnPass::FootingBelow() const { return IsFootingName(w_.Work.BelowName); }

// The kind's grade slot is clamped into 0..9 before it indexes GradeRows. The clamped slot is
// written back through the slot argument.
const ShiyoGradeRec& ColumnPass::Grade(int32_t kind, int32_t& slot) {
  slot = std::clamp(BarGradeSlot(run_, kind), 0, 9);
  return w_.Work.GradeRows[static_cast<size_t>(slot)];
}

// Splits each main-bar slot (s = 0, 1) of this column into four groups, at groups_[4*s + g]:
// through, single, ending and starting. With below b=8, own c=12 and above a=10, the through bars
// are t=8, leaving b1=0, c1=4, a1=2; single = min(4, 2) = 2, ending = 0 and starting = 2, which
// sums to 12. With b=12, c=10 and a=8, d1 is negative, so single = 0 and ending = c1 = 2.
void ColumnPass::MatchMainBars() {
  groups_ = {};
  upper_ = {};
  for (auto& g : partners_)
    for (auto& v : g) v.clear();
  for (size_t s = 0; s < 2; ++s) {
    const RebarSlot& own = m_.Bars[s];
    const RebarSlot& below = m_.Below[s];
    const RebarSlot& above = m_.Above[s];
    const int32_t b = Total(below), c = Total(own), a = Total(above);
    // With bars carried one metre up, the bars above beyond this column's count are kept as upper
    // bars, first kind first. For example, above 6+4 with c=8 leaves {Kind2, 4-(8-6)} = 2 bars.
    if (w_.Cond.ColumnBarsUp1m && c < a) {
      if (c < above.Count1)
        upper_[s] = {BarPair{above.Kind1, above.Count1 - c}, BarPair{above.Kind2, above.Count2}};
      else
        upper_[s] = {BarPair{above.Kind2, above.Count2 - (c - above.Count1)}, BarPair{}};
    }
    const int32_t t = std::min({c, b, a});
    const int32_t b1 = b - t, c1 = c - t, a1 = a - t;
    int32_t single = 0, ending = 0, starting = 0;
    if (c1 > 0) {
      const int32_t d1 = c1 - b1, d2 = c1 - a1;
      if (d1 > 0 || d2 > 0) {
        single = std::min(d1, d2);
        if (b1 > 0) ending = b1;
        if (a1 > 0) starting = a1;
      }
      if (d1 < 0 || d2 < 0) {
        single = 0;
        if (b1 > 0) ending = c1;
        if (a1 > 0) starting = c1;
      }
    }
    // The first kind's bars go to the groups in order, then the second's.
    int32_t first = own.Count1;
    // The needs go in group order: through, single, ending, starting. A negative need counts as
    // zero, and each group drains the first kind's count before taking the second kind.
    const int32_t needs[4] = {t, single, ending, starting};
    for (size_t g = 0; g < 4; ++g) {
      BarGroup& grp = groups_[4 * s + g];
      const int32_t need = std::max(0, needs[g]);
      const int32_t fromFirst = std::min(need, std::max(0, first));
      first -= fromFirst;
      grp[0] = {own.Kind1, fromFirst};
      if (need > fromFirst) grp[1] = {own.Kind2, need - fromFirst};
    }
    // Partners below of the through and ending bars.
    int32_t left1 = below.Count1, left2 = below.Count2;
    for (size_t g : {size_t{0}, size_t{2}}) {
      for (size_t k = 0; k < 2; ++k) {
        const BarPair& pr = groups_[4 * s + g][k];
        auto& out = partners_[4 * s + g][k];
        bool secondFirst = false;
        // Only in slot 1 is the second kind below tried first. This happens when the bar's kind
        // differs from the first kind below, a second kind exists, and its kind index is at least
        // as near; a tie goes to the second kind.
        if (s == 1)
          secondFirst = pr.Kind != below.Kind1 && below.Kind2 != 0 &&
                        std::abs(pr.Kind - below.Kind2) <= std::abs(pr.Kind - below.Kind1);
        for (int32_t j = 0; j < pr.Count; ++j) {
          // Bars take the preferred kind while it lasts, then the other one.
          if (secondFirst ? left2 > 0 || left1 <= 0 : !(left1 > 0) && left2 > 0) {
            out.push_back(below.Kind2);
            --left2;
          } else {
            out.push_back(below.Kind1);
            --left1;
          }
        }
      }
    }
  }
}

// MatchMainBars runs first, so every call rebuilds the groups and partners from m_.
void ColumnPass::MainBars(BarRowSink& sink) {
  MatchMainBars();
  // A column with nothing above ends with its four corner bars.
  if (w_.Work.AboveName.empty()) {
    // need is shared by all four moves. Up to four bars leave slot 0's ending group, kind 1 then
    // kind 2, for the corner-ending group 8. If fewer than four were there, the rest come from
    // slot 0's single group into group 9. For example, ending 2+3 gives 2 and 2, and no singles
    // move.
    int32_t need = 4;
    auto move = [&need](BarPair& from, BarPair& to, std::vector<int32_t>* fromPartners,
                        std::vector<int32_t>* toPartners) {
      const int32_t n = std::min(need, from.Count);
      if (n <= 0) return;
      to = {from.Kind, n};
      from.Count -= n;
      need -= n;
      if (fromPartners && toPartners) {
        // The moved ending bars take the first n partners with them, so the bar-to-partner order
        // stays aligned.
        toPartners->assign(fromPartners->begin(), fromPartners->begin() + std::min<size_t>(n, fromPartners->size()));
        fromPartners->erase(fromPartners->begin(), fromPartners->begin() + std::min<size_t>(n, fromPartners->size()));
      }
    };
    move(groups_[2][0], groups_[8][0], &partners_[2][0], &partners_[8][0]);
    move(groups_[2][1], groups_[8][1], &partners_[2][1], &partners_[8][1]);
    move(groups_[1][0], groups_[9][0], nullptr, nullptr);
    move(groups_[1][1], groups_[9][1], nullptr, nullptr);
  }
  // order picks the length formula in MainBarRow. Only rows built with bottom set pass partners,
  // so only they get bottom joints.
  auto rows = [&](const char* name, size_t g, int32_t order, bool bottom) {
    for (size_t k = 0; k < 2; ++k) MainBarRow(sink, name, groups_[g][k], order, bottom ? &partners_[g][k] : nullptr);
  };
  rows("通し主筋", 0, 1, true);
  rows("通し主筋", 4, 1, true);
  rows("単独主筋(４隅）", 9, 2, false);
  rows("単独主筋", 1, 3, false);
  rows("単独主筋", 5, 3, false);
  rows("終了主筋(４隅）", 8, 4, true);
  rows("終了主筋", 2, 5, true);
  rows("終了主筋", 6, 5, true);
  rows("発生主筋", 3, 6, false);
  rows("発生主筋", 7, 6, false);
  // The upper bars' rows come last, with formula order 7 and no partners.
  if (w_.Cond.ColumnBarsUp1m)
    for (size_t s = 0; s < 2; ++s)
      for (size_t k = 0; k < 2; ++k) MainBarRow(sink, "上階主筋", upper_[s][k], 7, nullptr);
}

void ColumnPass::MainBarRow(BarRowSink& sink, const char* name, const BarPair& pair, int32_t order,
                            const std::vector<int32_t>* partners) {
  const int32_t k = pair.Kind, n = pair.Count;
  // A row with no kind or no bars writes nothing.
  if (k <= 0 || n <= 0) return;
  int32_t slot = 0;
  const ShiyoGradeRec& g = Grade(k, slot);
  const RangeMaxRec& range = RangeOf(run_);
  const int32_t dia = RebarDiameter(range, k);
  const std::string hook = Up2(LengthFromSpec(SpecText(g, kHookText), dia));
  const float lap = LengthFromSpec(SpecText(g, kJointText), dia);
  const std::string extM = Up2(LengthFromSpec(SpecText(g, kExtraMain), dia));
  const std::string extR = Up2(LengthFromSpec(SpecText(g, kExtraRein), dia));
  const bool hookM = SpecFlag(g, kHookMain) != 0, hookR = SpecFlag(g, kHookRein) != 0;
  const bool oneMetre = w_.Cond.ColumnBarsUp1m;
  const float H = m_.H;
  // The rise of the bars above a base column, cut to the column's height.
  const bool useR = m_.OnBase && m_.Rise < 9999;
  if (useR) m_.Rise = std::min(m_.Rise, H);
  const float R = m_.Rise;
  const std::string Df = Up2(m_.Df), Dt = Up2(m_.Dt), Hs = Up2(H);

  std::string formula;
  bool plusOne = false;
  // Gives the length below the column's foot. Over a column, it is the hook (when hooked), the
  // extra main length and the foot girder depth Df. With bars carried one metre up there is no
  // such length, and non-starting rows set o = 1 instead. With nothing below, it is the
  // reinforcing extension, plus 1 for a starting row carried up. Over a footing it is empty.
  auto prefixP = [&](bool startRow, float& o) {
    if (ColumnBelow()) {
      if (oneMetre) {
        if (!startRow) o = 1;
        return std::string();
      }
      return (hookM ? hook + "+" : "") + extM + "+" + Df + "+";
    }
    if (NothingBelow()) {
      std::string p = (hookR ? hook + "+" : "") + extR + "+" + Df + "+";
      if (startRow && oneMetre) p += "1+";
      return p;
    }
    return std::string();
  };
  switch (order) {
    case 1: {
      float l = H;
      // A through bar over a base column loses the rise. Carried one metre up, it loses R-1
      // instead, e.g. H=3.5, R=0.6 gives 3.5-(-0.4) = 3.9. A zero rise then keeps H.
      if (useR) l = oneMetre ? (R == 0 ? H : H - (R - 1)) : H - R;
      formula = Up2(l);
      if (hookM) formula += "+" + hook + "*2";
      break;
    }
    case 2:
    case 3: {
      float o = 0;
      formula = prefixP(false, o);
      if (order == 3 && FootingBelow() && oneMetre) o = 1;
      // A single bar's height is H, less 1 when o was set. Corner singles add a hook. Other
      // singles add the extra main length only when a column is above, and a hook when hooked.
      formula += Hs;
      if (o == 1) formula += "-1";
      if (order == 2) {
        formula += "+" + hook;
      } else {
        if (!w_.Work.AboveName.empty()) formula += "+" + extM;
        if (hookM) formula += "+" + hook;
      }
      plusOne = true;
      break;
    }
    case 4:
    case 5: {
      // Ending bars stop 1 below the head when carried one metre up, or the rise below it over a
      // base column.
      float o = oneMetre ? 1.0f : 0.0f;
      if (useR) o = R;
      formula = Hs;
      if (o > 0) formula += "-" + Up2(o);
      if (order == 4) {
        formula += "+" + hook;
      } else {
        if (!w_.Work.AboveName.empty()) formula += "+" + extM;
        if (hookM) formula += "+" + hook;
      }
      break;
    }
    case 6: {
      float o = 0;
      // Starting bars over a footing reach 1 up, or the rise up, past H.
      if (FootingBelow()) {
        if (oneMetre)
          o = 1;
        else if (useR)
          o = R;
      }
      formula = prefixP(true, o) + Hs;
      if (o > 0) formula += "+" + Up2(o);
      plusOne = true;
      break;
    }
    case 7: formula = (hookM ? hook + "+" : "") + extM + "+" + Dt + "+1"; break;
  }

  bool weld = false;
  // The joint count and whether the bar is welded come from the formula's value. plusOne adds one
  // joint for single and starting rows.
  int32_t joints = AutoJointCount(range, k, WeldKind(g), weld, static_cast<float>(sink.Value(formula)));
  if (plusOne) ++joints;
  // A lap is written only for a bar that is not welded, has a non-zero lap and has at least one
  // joint.
  if (!weld && Up2(lap) != "0.00" && joints > 0) formula += "+" + Up2(lap) + "*" + std::to_string(joints);
  const int32_t members = w_.Work.MemberCount;
  const std::string kindName = RebarKindName(run_, k);

  // Rows without partners give weld counts of bars × joints × members, e.g. 4 × 2 × 1 = "8.00".
  if (!partners) {
    sink.Put(name, kindName, formula, {std::to_string(n), std::to_string(members)},
             weld ? Up2(double(n) * joints * members) : std::string());
    return;
  }
  // Bottom joints: each bar is welded to the bar below it when both may be
  // welded, else lapped at its foot with the smaller diameter's lap.
  const std::string M = weld ? Up2(joints) : std::string();
  struct Group {
    std::string Lap;
    int32_t Partner = 0;
    int32_t Bars = 0;
  };
  std::vector<Group> laps, welded;
  // Each bar is matched to the partner at the same index; missing partners count as kind 0.
  // GasJointPattern caps the diameter gap for welding: 1 by a rank gap of two, 2 by 5, 3 by 7,
  // others without a cap. For example, under pattern 1, 22 (rank 6) and 16 (rank 4) may be welded.
  for (int32_t j = 0; j < n; ++j) {
    const int32_t p = j < static_cast<int32_t>(partners->size()) ? (*partners)[static_cast<size_t>(j)] : 0;
    bool pWeld = false;
    AutoJointCount(range, p, WeldKind(g), pWeld, 0);
    bool allowed = true;
    const int32_t d1 = dia, d2 = RebarDiameter(range, p);
    switch (w_.Cond.GasJointPattern) {
      case 1: allowed = std::abs(DiameterRank(d1) - DiameterRank(d2)) <= 2; break;
      case 2: allowed = std::abs(d1 - d2) <= 5; break;
      case 3: allowed = std::abs(d1 - d2) <= 7; break;
      default: break;
    }
    // A bar that is not welded is lapped, even where the specification
    // gives no lap length: it is never counted as a weld.
    const bool joined = weld && pWeld && allowed;
    const std::string lapText =
        joined ? std::string("0.00") : Up2(LengthFromSpec(SpecText(g, kJointText), std::min(dia, d2)));
    const int32_t partner = joined ? p : 0;
    // Welded bars are grouped by partner kind, lapped bars by lap text. Each group becomes one
    // row.
    auto& list = joined ? welded : laps;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const Group& x) { return joined ? x.Partner == partner : x.Lap == lapText; });
    if (it == list.end())
      list.push_back({lapText, partner, 1});
    else
      ++it->Bars;
  }
  // Lapped rows put their lap before the formula. Welded rows count one more weld than the joints
  // for the weld at the foot. SetPair records the partner's kind name and bar count, which Store
  // later reads to split the welds.
  const double m = M.empty() ? 0 : NumberOfText(M);
  for (const Group& grp : laps) {
    sink.Put(name, kindName, grp.Lap == "0.00" ? formula : grp.Lap + "+" + formula,
             {std::to_string(grp.Bars), std::to_string(members)},
             M.empty() ? std::string() : Up2(m * grp.Bars * members));
  }
  for (const Group& grp : welded) {
    SetPair(RebarKindName(run_, grp.Partner) + "//" + std::to_string(grp.Bars));
    sink.Put(name, kindName, formula, {std::to_string(grp.Bars), std::to_string(members)},
             Up2((m + 1) * grp.Bars * members));
  }
}

// A text holding h or H is evaluated with both set to the clear height H-Dt. Otherwise the first
// 'm' is dropped and the rest read as a number, so "0.5m" gives 0.5. A text with neither gives 0.
float ColumnPass::SpecLengthH(const std::string& text) {
  if (text.find_first_of("hH") != std::string::npos) {
    const double clear = double(m_.H) - m_.Dt;
    f_.SetVar("H", clear);
    f_.SetVar("h", clear);
    return static_cast<float>(EvalFormula(f_, text));
  }
  const size_t at = text.find('m');
  if (at == std::string::npos) return 0;
  std::string rest = text;
  rest.erase(at, 1);
  return static_cast<float>(NumberOfText(rest));
}

// Slot 2 holds the foot bars and slot 3 the head bars, each with up to two kinds.
void ColumnPass::EndBars(BarRowSink& sink) {
  for (size_t s : {size_t{2}, size_t{3}}) {
    const RebarSlot& slot = m_.Bars[s];
    const BarPair kinds[2] = {{slot.Kind1, slot.Count1}, {slot.Kind2, slot.Count2}};
    for (const BarPair& pr : kinds) {
      if (pr.Kind <= 0 || pr.Count <= 0) continue;
      int32_t gs = 0;
      const ShiyoGradeRec& g = Grade(pr.Kind, gs);
      const RangeMaxRec& range = RangeOf(run_);
      const int32_t dia = RebarDiameter(range, pr.Kind);
      const std::string hook = Up2(LengthFromSpec(SpecText(g, kHookText), dia));
      const std::string extR = Up2(LengthFromSpec(SpecText(g, kExtraRein), dia));
      const float lap = LengthFromSpec(SpecText(g, kJointText), dia);
      const bool hookR = SpecFlag(g, kHookRein) != 0;
      std::string formula;
      const char* name;
      if (s == 2) {
        name = "脚補強筋";
        // Foot bars reach down past the foot girder unless a footing is below; then they run the
        // foot extent and an extra length. Head bars run through the head girder depth Dt.
        if (!FootingBelow()) formula = (hookR ? hook + "+" : "") + extR + "+" + Up2(m_.Df) + "+";
        formula += Up2(SpecLengthH(SpecText(g, kFootExt))) + "+" + extR;
      } else {
        name = "頭補強筋";
        formula = (hookR ? hook + "+" : "") + extR + "+" + Up2(SpecLengthH(SpecText(g, kHeadExt))) + "+" +
                  Up2(m_.Dt) + "+" + extR;
      }
      // Hooked reinforcing bars take a hook at both ends.
      if (hookR) formula += "+" + hook;
      bool weld = false;
      const int32_t joints = AutoJointCount(range, pr.Kind, WeldKind(g), weld, static_cast<float>(sink.Value(formula)));
      if (!weld && Up2(lap) != "0.00" && joints > 0) formula += "+" + Up2(lap) + "*" + std::to_string(joints);
      const int32_t members = w_.Work.MemberCount;
      sink.Put(name, RebarKindName(run_, pr.Kind), formula, {std::to_string(pr.Count), std::to_string(members)},
               weld ? Up2(double(pr.Count) * joints * members) : std::string());
    }
  }
}

void ColumnPass::CHoops(BarRowSink& sink) {
  const RebarSlot& slot = m_.Bars[4];
  if (slot.KindCount == 0) return;
  // C hoops are counted over the clear height H-Dt.
  const auto [n1, n2] = SlotCounts(slot, m_.H - m_.Dt);
  const double p = HoopPerimeter(HoopSectionOf(m_.Shape, m_.A, m_.B, m_.C, m_.HoopA, m_.HoopB));
  const int32_t type = CHoopType(m_.HoopCode);
  auto row = [&](int32_t kind, int32_t count) {
    if (kind <= 0 || count <= 0) return;
    // Type 1 writes one bar per member: the perimeter times count+3, plus the spec length "74d"
    // for the diameter.
    if (type == 1) {
      BarGradeSlot(run_, kind);
      const int32_t dia = RebarDiameter(RangeOf(run_), kind);
      sink.Put("Cフープ" + HoopTypeText(type), RebarKindName(run_, kind),
               Up2(p) + "*" + std::to_string(count + 3) + "+" + Up2(LengthFromSpec("74d", dia)),
               {"1", std::to_string(w_.Work.MemberCount)}, {});
      return;
    }
    PutTypedHoopRow(run_, sink, "Cフープ", type, kind, count, p);
  };
  row(slot.Kind1, n1);
  if (slot.KindCount == 2) row(slot.Kind2, n2);
}

void ColumnPass::GHoops(BarRowSink& sink) {
  const RebarSlot& slot = m_.Bars[5];
  if (slot.KindCount == 0) return;
  // G hoops are counted over the girder depth Dt.
  auto [n1, n2] = SlotCounts(slot, m_.Dt);
  // One hoop fewer than the pitch gives: the girder's own hoop is not counted.
  if (n2 > 0 && n2 == n1)
    --n2;
  else
    --n1;
  const double p = HoopPerimeter(HoopSectionOf(m_.Shape, m_.A, m_.B, m_.C, m_.HoopA, m_.HoopB));
  const int32_t type = GHoopType(m_.HoopCode);
  PutTypedHoopRow(run_, sink, "Gフープ", type, slot.Kind1, n1, p);
  if (slot.KindCount == 2) PutTypedHoopRow(run_, sink, "Gフープ", type, slot.Kind2, n2, p);
}

void ColumnPass::DiaTies(BarRowSink& sink) {
  const RebarSlot& slot = m_.Bars[6];
  if (slot.KindCount == 0) return;
  const auto [n1, n2] = SlotCounts(slot, m_.H - m_.Dt);
  const HoopSection s = HoopSectionOf(m_.Shape, m_.A, m_.B, m_.C, m_.HoopA, m_.HoopB);
  // A round section's tie is 2A long. Other sections use the diagonal of the hoop section's A and
  // B.
  const double l = s.Shape == 2 ? 2.0 * m_.A : std::sqrt(s.A * s.A + s.B * s.B);
  PutDiaTieRow(run_, sink, slot.Kind1, n1, l);
  if (slot.KindCount == 2) PutDiaTieRow(run_, sink, slot.Kind2, n2, l);
}

void ColumnPass::Ties(BarRowSink& sink, bool x) {
  const RebarSlot& slot = m_.Bars[x ? 7 : 8];
  if (slot.KindCount == 0) return;
  // A Times of 101 on the C-hoop slot counts width ties over H-Dt, and 102 over Dt; otherwise over
  // H. Each count is then multiplied by the tie slot's own Times.
  float zone = m_.H;
  if (m_.Bars[4].Times == 101) zone = m_.H - m_.Dt;
  if (m_.Bars[4].Times == 102) zone = m_.Dt;
  auto [n1, n2] = SlotCounts(slot, zone);
  n1 *= slot.Times;
  n2 *= slot.Times;
  const HoopSection s = HoopSectionOf(m_.Shape, m_.A, m_.B, m_.C, m_.HoopA, m_.HoopB);
  // X ties run along A and Y ties along B. A round section uses 2A for both.
  const double l = s.Shape == 2 ? 2.0 * m_.A : (x ? s.A : s.B);
  const char* name = x ? "巾止筋X" : "巾止筋Y";
  PutTieRow(run_, sink, name, slot.Kind1, n1, l);
  if (slot.KindCount == 2) PutTieRow(run_, sink, name, slot.Kind2, n2, l);
}

}  // namespace vorb
