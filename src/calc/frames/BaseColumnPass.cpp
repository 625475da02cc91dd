/*
 * Computes the quantity rows for the base columns of one floor (concrete, formwork, surplus soil
 * and backfill, and the main, foot, hoop and tie bars) and adds them to the result records. Run
 * walks the placements in the plan above the floor through ForEachListedPlacement.
 * FindNextPlacement claims each plan entry, loads its list record and resolves its height from the
 * member below and the ground beams at its top. Each placement that has a member below then fills
 * the MemberBlock b_ in a fixed order, and Store passes the block on to the member lists.
 * Per-placement state lives in m_ and in w_.Work, which the helper calls also read.
 */
#include "calc/frames/BaseColumnPass.h"
#include "calc/basis/OptionItems.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "calc/frames/ColumnPass.h"
#include "calc/basis/RecordReset.h"
#include "common/CalcHelpers.h"
#include "common/Cp932.h"
#include "common/SpecLength.h"
#include "specs/ShiyoData.h"

namespace vorb {

namespace {

constexpr double kPi = std::numbers::pi;
// Starting value for the highest ground-beam top. It stays unchanged only when no girder end was
// visited, because std::max takes any real top above it.
constexpr float kUnresolved = -9999.0f;

// Grade-row offsets of the base-column specification.
constexpr size_t kJointText = 16, kHookText = 22, kMainLength = 38, kExtraText = 44, kHookMain = 50,
                 kHookRein = 51;
// Indices in b_->Earth: 9 receives the surplus soil and 8 the matching backfill deduction.
constexpr size_t kSurplus = 9, kBackfill = 8;

// The first fields are copied from the base-column list record, and the ones from PlanIndex on are
// derived for each placement. Soil is set by Concrete and read by Earthwork.
struct BaseColumnMember {
  int32_t Shape = 0;
  float A = 0, B = 0, C = 0, HoopA = 0, HoopB = 0;
  std::array<RebarSlot, 2> Main{};
  RebarSlot Foot{}, Hoop{}, Dia{}, TieX{}, TieY{};
  std::array<RebarSlot, 2> Below{};
  int32_t HoopCode = 0;
  bool FlagC = false, FlagK = false;
  int32_t FormKind = 0, ConcKind = 0;
  // 9999 means unset: BaseTop and Rise are used only below that value.
  float BaseTop = 9999, Rise = 9999;

  int32_t PlanIndex = 0;
  float H = 0, Dt = 0;
  float Bottom = 0, GL = 0;
  float Hb = 0, Hs = 0, BaseBottom = 0;
  bool BelowEarth = false;
  // RiseRoom is how far the plan level lies above the resolved top, and it bounds the bar rise.
  // BelowGround is the part of the height that lies below GL.
  float RiseRoom = 0, BelowGround = 0;
  std::string Soil;  // section text that starts the surplus-soil formula
};

class BaseColumnPass {
 public:
  explicit BaseColumnPass(CalcRun& run) : run_(run), w_(run.W), f_(run.W.Formula1), floor_(run.W.FloorIndex) {}
  // Returns whatever block b_ still holds when the pass ends.
  ~BaseColumnPass() { GiveBackBlock(std::move(b_)); }
  void Run();

 private:
  const std::vector<FszMemberRec>& Plan(int32_t g) const { return run_.Plans[static_cast<size_t>(g)].Members; }
  bool FindNextPlacement(std::vector<bool>& taken);
  void LoadRecord();
  void LoadBelow(float dummyDepth);
  void Concrete();
  void Formwork();
  void Earthwork();
  void MainBars(BarRowSink& sink);
  void FootBars(BarRowSink& sink);
  void JointsAndLaps(const ShiyoGradeRec& g, int32_t kind, int32_t bars, std::string& formula, std::string& welds,
                     BarRowSink& sink);
  void HoopsAndTies(BarRowSink& sink);
  void Store();
  void WallConnectionRecord();

  CalcRun& run_;
  CalcWorkspace& w_;
  TFormula& f_;
  int32_t floor_;
  GirderEndsByNode girderEnds_;  // the ground beams of the floor
  BaseColumnMember m_;
  std::unique_ptr<MemberBlock> b_ = TakeEmptyBlock();
  SubLine s_;
};

// Reads row MemberIndex of the list for floor_+1. Slots 0 and 1 are the main bars, 5 the hoop, 6
// the diagonal, and 7 and 8 the X and Y ties. The foot bars come from slot 2 of the column list at
// the same index, or stay empty when that list is shorter. The shape and sizes are also copied
// into w_.Work for the shared helpers.
void BaseColumnPass::LoadRecord() {
  const auto i = static_cast<size_t>(w_.Work.MemberIndex);
  const BColumnLstRec& r = run_.Lists.BColumn[static_cast<size_t>(floor_ + 1)][i];
  m_.Shape = r.ShapeType;
  m_.A = r.SizeX;
  m_.B = r.SizeY;
  m_.C = r.SizeZ;
  m_.HoopA = r.HoopX;
  m_.HoopB = r.HoopY;
  m_.Main = {r.Slots[0], r.Slots[1]};
  m_.Hoop = r.Slots[5];
  m_.Dia = r.Slots[6];
  m_.TieX = r.Slots[7];
  m_.TieY = r.Slots[8];
  m_.HoopCode = r.HoopCode;
  m_.FlagC = r.CalCon == 1;
  m_.FlagK = r.CalKata == 1;
  m_.FormKind = r.KatawakuKind;
  m_.ConcKind = MemberConcreteKind(run_, r.ConcreteKind, kShiyoBColumn, floor_);
  m_.BaseTop = r.BaseTop;
  m_.Rise = r.MainBarRise;
  LoadAddItems(w_.Work, r.Add);
  const auto& columns = run_.Lists.Column[static_cast<size_t>(floor_ + 1)];
  m_.Foot = i < columns.size() ? columns[i].Slots[2] : RebarSlot{};
  w_.Work.ColumnShape = m_.Shape;
  w_.Work.ColumnA = m_.A;
  w_.Work.ColumnB = m_.B;
  w_.Work.ColumnC = m_.C;
}

// Clears the data of the member below, then fills it from a footing of that name or from a base
// column two floors down. Levels of two or less have no base column below. A dummy node first
// takes dummyDepth as its base height, and a listed footing of the same name overrides that value.
void BaseColumnPass::LoadBelow(float dummyDepth) {
  m_.Hb = m_.Hs = m_.BaseBottom = 0;
  m_.Below = {};
  m_.BelowEarth = false;
  const std::string& name = w_.Work.BelowName;
  if (name.empty()) return;
  if (IsFootingName(name)) {
    if (name == kFszDummyNode) m_.Hb = dummyDepth;
    for (const auto& f : run_.Lists.Footing)
      if (f.Name == name) {
        m_.Hb = f.BaseHeight;
        m_.Hs = f.SlopeHeight;
        m_.BaseBottom = f.SLToBaseBottom;
        m_.BelowEarth = f.CalDo == 1;
        break;
      }
    return;
  }
  if (floor_ - 1 < 2) return;
  for (const auto& b : run_.Lists.BColumn[static_cast<size_t>(floor_ - 1)])
    if (b.Name == name) {
      m_.Below = {b.Slots[0], b.Slots[1]};
      return;
    }
}

// Claims the first plan entry not yet taken whose name matches and whose NodeState is not -1. It
// resets m_ and returns false once none remain.
bool BaseColumnPass::FindNextPlacement(std::vector<bool>& taken) {
  const auto& plan = Plan(floor_ + 1);
  for (size_t i = 0; i < plan.size(); ++i) {
    const FszMemberRec& p = plan[i];
    if (taken[i] || p.NodeState == -1 || p.Name != w_.Work.MemberName) continue;
    taken[i] = true;
    m_ = BaseColumnMember{};
    m_.PlanIndex = static_cast<int32_t>(i);
    m_.H = p.Level > kFszUnsetLimit ? HeaderStoreyHeight(run_.Header, floor_ + 1) : p.Level;
    LoadRecord();
    w_.Work.AboveName.clear();
    w_.Work.BelowName.clear();

    // The footing below: at the same position, else the one whose outline
    // holds the base column's centre.
    const FszMemberRec* below = MemberBelow(run_, p, floor_ + 1, true);
    const bool dummy = below && below->Name == kFszDummyNode;
    if (below) {
      w_.Work.BelowName = below->Name;
      m_.Bottom = below->Level;
      m_.GL = below->GLLevel > kFszUnsetLimit ? HeaderGL(run_.Header, floor_) : below->GLLevel;
      LoadBelow(dummy ? below->AxisAngle : 0.0f);
      // An unset bottom over a real footing takes the footing's base-bottom level.
      if (m_.Bottom > kFszUnsetLimit && !dummy) m_.Bottom = m_.BaseBottom;
    }

    // Ground beams at the top.
    w_.Work.ConnectionArea = 0;
    m_.Dt = 0;
    float r = kUnresolved;
    const int32_t at = FindPlanRecordAt(run_, p, floor_);
    // With no plan record on the floor, r becomes 0, so the unresolved branch below is not taken.
    if (at == kNoPlanRecord) {
      r = 0;
    } else {
      girderEnds_.ForEach(run_, at, [&](const FszGbwRec& l, const std::string& mark, float e) {
        if (l.Name.empty()) return;
        const GirderSection s = GirderEndSection(run_, l.Name, mark, floor_);
        m_.Dt = std::max(m_.Dt, s.Depth);
        if (e > kFszUnsetLimit) {
          e = s.Top;
          // A dummy footing's bottom is given below the girder top.
          if (dummy && m_.Bottom > kFszUnsetLimit) m_.Bottom = e - (9999.0f - m_.Bottom);
        }
        r = std::max(r, e);
        // The girder depth is cut where its underside lies below the footing top. For example, top
        // e = 0, depth 0.8, footing top -0.5: under = -0.8, so h = 0.8 - 0.3 = 0.5, and a width of
        // 0.4 gives an area of 0.2. Areas of 1.0 or less are deducted only when PanelMinus is 1.
        const float foot = m_.Bottom + m_.Hb + m_.Hs;
        const float under = e - s.Depth;
        const float h = under >= foot ? s.Depth : s.Depth - (foot - under);
        const float area = s.Width * h;
        if (area > 1.0f || w_.Cond.PanelMinus == 1) w_.Work.ConnectionArea += area;
      });
    }
    // A dummy footing whose bottom no girder resolved has no level to
    // stand on: it counts as no member below.
    if (dummy && m_.Bottom > kFszUnsetLimit) w_.Work.BelowName.clear();

    // Height from the footing's top to the ground beams' top (or the
    // record's own top).
    const float h0 = m_.H;
    // For example, a level of 0.2 with a girder top r = 0, bottom -1.5, Hb 0.4 and Hs 0.1: H is
    // capped to 0 and RiseRoom = 0.2. H then becomes 0 - (-1.0) = 1.0. With GL -0.05, BelowGround
    // is 1.0 - 0.05 = 0.95. A BaseTop below 9999 overrides both r and H.
    if (r == kUnresolved) {
      r = 0;
      if (m_.H > 0 || m_.H == kFszBaseColumnOnly) m_.H = 0;
    } else if (m_.H > r || m_.H == kFszBaseColumnOnly) {
      m_.H = r;
    }
    if (m_.BaseTop < 9999) r = m_.H = m_.BaseTop;
    if (h0 != kFszBaseColumnOnly && h0 > m_.H) {
      m_.RiseRoom = h0 - m_.H;
    } else {
      m_.RiseRoom = 0;
      if (h0 != kFszBaseColumnOnly) m_.H = h0;
    }
    m_.H -= m_.Bottom + m_.Hb + m_.Hs;
    m_.BelowGround = std::max(0.0f, m_.H + (m_.GL - r));
    return true;
  }
  return false;
}

void BaseColumnPass::Concrete() {
  if (!m_.FlagC) return;
  const float t = w_.Work.GradeThickening[0];
  // Soil is the plan area written as a factor string ending in '*'; Concrete multiplies it by H,
  // and Earthwork by BelowGround. For example, shape 1 with A 0.5, B 0.6, t 0.05 and H 1.0 gives
  // 0.60*0.70*1.00. For any other shape Soil stays empty, so Earthwork also does nothing.
  const std::string A1 = Up2(m_.A + 2 * t), B1 = Up2(m_.B + 2 * t), H = Up2(m_.H);
  switch (m_.Shape) {
    case 1: m_.Soil = A1 + "*" + B1 + "*"; break;
    case 2: m_.Soil = Up2(kPi * (m_.A + t) * (m_.A + t)) + "*"; break;
    case 3:
      m_.Soil = "(" + Up2(double(m_.A + 2 * t) * (m_.B + t)) + "+" + Up2(SegmentArea(m_.A + 2 * t, m_.C + t)) + ")*";
      break;
    case 4: m_.Soil = Up2((double(m_.A) + m_.C + 4 * t) / 2) + "*" + B1 + "*"; break;
    default: return;
  }
  PutFigure(f_, m_.Soil + H, w_.Work.MemberCount, b_->Conc.Formula, b_->Conc.Product, b_->Conc.Qty);
}

void BaseColumnPass::Formwork() {
  if (!m_.FlagK) return;
  const double t = w_.Work.GradeThickening[0];
  const double a = m_.A + 2 * t, b = m_.B + 2 * t, b2 = m_.B + t, c = m_.C + 2 * t;
  const std::string H = Up2(m_.H), D = Up2(w_.Work.ConnectionArea);
  std::string formula;
  switch (m_.Shape) {
    case 1: formula = "(" + Up2(a) + "*2+" + Up2(b) + "*2)*" + H; break;
    case 2: formula = "2*" + Up2(kPi) + "*" + Up2(m_.A + t) + "*" + H; break;
    case 3: formula = "(" + Up2(a) + "+" + Up2(b2) + "*2+" + Up2(SegmentArc(a, m_.C + t)) + ")*" + H; break;
    // Perimeter of a trapezoid with parallel sides a and c, height b, one side square to them and
    // one slanted.
    case 4: formula = Up2(a + b + c + std::sqrt(b * b + (a - c) * (a - c))) + "*" + H; break;
    default: return;
  }
  PutFigure(f_, formula + "-" + D, w_.Work.MemberCount, b_->Form.Formula, b_->Form.Product, b_->Form.Qty);
}

void BaseColumnPass::Earthwork() {
  // The soil the base column displaces below the ground: surplus soil, and
  // the same volume less backfill around the footing.
  if (!m_.BelowEarth || m_.Soil.empty()) return;
  // Both rows depend on the Soil string that Concrete sets. The backfill row repeats the surplus
  // row with its sign flipped, cut to 100 and 20 bytes.
  const int32_t n = w_.Work.MemberCount;
  EarthItem& s = b_->Earth[kSurplus];
  PutOnceFigure(f_, m_.Soil + Up2(m_.BelowGround), n, s);
  EarthItem& k = b_->Earth[kBackfill];
  k.Formula = CutToBytes("-" + s.Formula, 100);
  k.Qty = "-" + s.Qty;
  k.Product = CutToBytes("=" + k.Qty + "*" + std::to_string(n), 20);
}

void BaseColumnPass::JointsAndLaps(const ShiyoGradeRec& g, int32_t kind, int32_t bars, std::string& formula,
                                   std::string& welds, BarRowSink& sink) {
  const RangeMaxRec& range = RangeOf(run_);
  const int32_t d = RebarDiameter(range, kind);
  bool weld = false;
  // The joint count is derived from the evaluated bar length of the formula so far. A welded joint
  // only adds bars × count × members to welds, while a lap adds lap × count to the formula when
  // the lap is nonzero.
  const int32_t c = AutoJointCountPlusOne(range, kind, WeldKind(g), weld, static_cast<float>(sink.Value(formula)));
  welds.clear();
  if (weld) {
    welds = Up2(double(bars) * c * w_.Work.MemberCount);
    return;
  }
  const std::string lap = Up2(LengthFromSpec(SpecText(g, kJointText), d));
  if (lap != "0.00" && c > 0) formula += "+" + lap + "*" + Up2(c);
}

void BaseColumnPass::MainBars(BarRowSink& sink) {
  const RangeMaxRec& range = RangeOf(run_);
  for (size_t s = 0; s < 2; ++s) {
    RebarSlot own = m_.Main[s], below = m_.Below[s];
    for (RebarSlot* x : {&own, &below})
      if (x->Kind1 == x->Kind2) {
        x->Kind2 = 0;
        x->Count1 += x->Count2;
        x->Count2 = 0;
        x->KindCount = 1;
      }
    // The bars the base column below does not carry up get rows here.
    const int32_t take = std::max(0, own.Count1 + own.Count2 - (below.Count1 + below.Count2));
    // The shortfall is taken from kind 2 first. For example, 8 of kind 1 and 4 of kind 2 over 10
    // bars below: take = 2 and first = 2, so the rows are 2 of kind 1 and none of kind 2.
    const int32_t first = std::min(take, own.Count1);
    const std::pair<int32_t, int32_t> pairs[2] = {{own.Kind1, first}, {own.Kind2, take - first}};
    for (const auto& [k, n] : pairs) {
      if (k <= 0 || n <= 0) continue;
      const int32_t slot = std::clamp(BarGradeSlot(run_, k), 0, 9);
      const ShiyoGradeRec& g = w_.Work.GradeRows[static_cast<size_t>(slot)];
      const int32_t d = RebarDiameter(range, k);
      std::string formula;
      if (SpecFlag(g, kHookMain)) formula = Up2(LengthFromSpec(SpecText(g, kHookText), d)) + "+";
      formula += Up2(LengthFromSpec(SpecText(g, kMainLength), d)) + "+" + Up2(m_.H + m_.Hb + m_.Hs);
      std::string welds;
      JointsAndLaps(g, k, n, formula, welds, sink);
      // The bars rise above the base column's top into the column.
      float r = 0;
      // A given rise is capped by RiseRoom. The 1 m option applies when the rise is 0 or unset and
      // is not capped, but no room (RiseRoom 0) cancels any rise.
      if (m_.Rise < 9999 && m_.Rise > 0 && m_.RiseRoom > 0) r = std::min(m_.Rise, m_.RiseRoom);
      if (w_.Cond.ColumnBarsUp1m && (m_.Rise == 0 || m_.Rise == 9999)) r = 1;
      if (m_.RiseRoom == 0) r = 0;
      if (r > 0) formula += "+" + Up2(r);
      sink.Put("主筋", RebarKindName(run_, k), formula, {std::to_string(n), std::to_string(w_.Work.MemberCount)},
               welds);
    }
  }
}

void BaseColumnPass::FootBars(BarRowSink& sink) {
  const std::pair<int32_t, int32_t> pairs[2] = {{m_.Foot.Kind1, m_.Foot.Count1}, {m_.Foot.Kind2, m_.Foot.Count2}};
  for (const auto& [k, n] : pairs) {
    if (k <= 0 || n <= 0) continue;
    const int32_t slot = std::clamp(BarGradeSlot(run_, k), 0, 9);
    const ShiyoGradeRec& g = w_.Work.GradeRows[static_cast<size_t>(slot)];
    const int32_t d = RebarDiameter(RangeOf(run_), k);
    std::string formula;
    if (SpecFlag(g, kHookRein)) formula = Up2(LengthFromSpec(SpecText(g, kHookText), d)) + "+";
    formula += Up2(LengthFromSpec(SpecText(g, kExtraText), d)) + "+" + Up2(m_.H + m_.Hb + m_.Hs);
    std::string welds;
    JointsAndLaps(g, k, n, formula, welds, sink);
    sink.Put("脚補強筋", RebarKindName(run_, k), formula, {std::to_string(n), std::to_string(w_.Work.MemberCount)},
             welds);
  }
}

void BaseColumnPass::HoopsAndTies(BarRowSink& sink) {
  // z is the zone the hoops and ties are counted over: the column height plus the footing's base
  // and slope heights.
  const float z = m_.H + m_.Hb + m_.Hs;
  const HoopSection sec = HoopSectionOf(m_.Shape, m_.A, m_.B, m_.C, m_.HoopA, m_.HoopB);
  const bool circle = sec.Shape == 2;
  if (m_.Hoop.KindCount != 0) {
    const auto [n1, n2] = SlotCounts(m_.Hoop, z);
    const double l = HoopPerimeter(sec);
    const int32_t type = GHoopType(m_.HoopCode);
    PutTypedHoopRow(run_, sink, "フープ", type, m_.Hoop.Kind1, n1, l);
    if (m_.Hoop.KindCount == 2) PutTypedHoopRow(run_, sink, "フープ", type, m_.Hoop.Kind2, n2, l);
  }
  if (m_.Dia.KindCount != 0) {
    const auto [n1, n2] = SlotCounts(m_.Dia, z);
    // For a circular section the diagonal is 2A, matching the radius A used in Concrete; otherwise
    // it is the section's diagonal.
    const double l = circle ? 2.0 * m_.A : std::sqrt(sec.A * sec.A + sec.B * sec.B);
    PutDiaTieRow(run_, sink, m_.Dia.Kind1, n1, l);
    if (m_.Dia.KindCount == 2) PutDiaTieRow(run_, sink, m_.Dia.Kind2, n2, l);
  }
  for (bool x : {true, false}) {
    const RebarSlot& slot = x ? m_.TieX : m_.TieY;
    if (slot.KindCount == 0) continue;
    auto [n1, n2] = SlotCounts(slot, z);
    if (slot.IsPitch == 1 && z == 0) n1 = n2 = 0;  // no zone, no ties
    n1 *= slot.Times;
    n2 *= slot.Times;
    const double l = circle ? 2.0 * m_.A : (x ? sec.A : sec.B);
    const char* name = x ? "巾止筋X" : "巾止筋Y";
    PutTieRow(run_, sink, name, slot.Kind1, n1, l);
    if (slot.KindCount == 2) PutTieRow(run_, sink, name, slot.Kind2, n2, l);
  }
}

void BaseColumnPass::Store() {
  b_->Name = w_.Work.MemberName;
  b_->Memo = CutToBytes(std::to_string(m_.PlanIndex) + "  " + ColumnShapeName(m_.Shape) + "↓" + w_.Work.BelowName +
                           "   柱高 = " + Up2(m_.H) + " m" + "   ↑梁成 = " + Up2(m_.Dt) + " m",
                       100);
  ResultRec& r = ResultOfName(w_.Lists.ResultRecs, b_->Name);
  r.MemberCount += w_.Work.MemberCount;
  AddConcFormToResult(r, *b_, m_.ConcKind, m_.FormKind);
  AddEarthToResult(r, *b_);
  AddRebarToResult(r, *b_, RangeOf(run_));
  AddWeldsToResult(r, *b_, w_.GasLabels, false);
  KeepMember(w_.Lists, std::move(b_), s_);
}

void BaseColumnPass::WallConnectionRecord() {
  ResultRec r = DeductionRecord("壁接続");
  for (size_t k = 0; k < kKinds; ++k) {
    float& v = run_.WallConnBaseColumn[k];
    // Negative totals are reset to 0 in run_ itself, and each kind goes into the formwork column
    // as a deduction. This record is added even when no placement was calculated.
    if (v < 0) v = 0;
    r.Formwork[k] = Up2(-v);
  }
  w_.Lists.ResultRecs.push_back(r);
}

void BaseColumnPass::Run() {
  BeginPartPass(w_);
  w_.Work.SpecPart = 2;
  w_.Work.GradeRows = FloorGradeRows(run_, kShiyoBColumn, floor_);
  w_.Work.GradeThickening = FloorThickenings(run_, floor_);

  const int32_t above = floor_ + 1;
  girderEnds_.Build(run_, floor_);
  // Only floors 1 to FloorCount-1 whose above entry lies within the list bounds and has both plan
  // entries and list records are calculated. The wall record and the pass finish run in every
  // case.
  if (floor_ >= 1 && floor_ <= w_.FloorCount - 1 && above <= kLstMaxFloorEntry && !Plan(above).empty() &&
      !run_.Lists.BColumn[static_cast<size_t>(above)].empty()) {
    const auto& list = run_.Lists.BColumn[static_cast<size_t>(above)];
    auto find = [this](std::vector<bool>& taken) { return FindNextPlacement(taken); };
    ForEachListedPlacement(w_.Work, list, Plan(above).size(), find, [&] {
      if (w_.Work.BelowName.empty()) return;  // stands on nothing: not calculated
      w_.Work.MemberCount = 1;
      w_.Work.Vars.MemberHeight = m_.H;
      w_.Work.Vars.TopGirderDepth = m_.Dt;
      w_.Lists.MemberBlocks.Renew(b_);
      s_ = SubLine{};
      // Concrete must precede Earthwork, which reads m_.Soil. Each placement counts as one member.
      Concrete();
      Formwork();
      Earthwork();
      w_.Work.BarLineCount = 0;
      BarRowSink sink(run_, *b_);
      MainBars(sink);
      FootBars(sink);
      HoopsAndTies(sink);
      CalcAddConcFormItems(run_, *b_);
      CalcAddRebarItems(run_, *b_);
      Store();
    });
  }
  WallConnectionRecord();
  FinishPartPass(run_.Work, w_, PassNamesOf(run_, kPartBaseColumn), run_.Blocks, OptionItemsOf(run_.Work));
}

}  // namespace

void BaseColumn_Calc(CalcRun& run) { BaseColumnPass(run).Run(); }

}  // namespace vorb
