/*
 * Computes the column pass of floor entry floor_. For each listed column, FindNextPlacement finds
 * a plan placement with its name, sets the members above and below, the girder depths at head (Dt)
 * and foot (Df) and the foot level. Run's per-placement step then loads the list rows, adjusts the
 * height and writes concrete, formwork and bar rows into the member block b_. Store folds them
 * into the name's result record, with welds sorted into gas-weld slots. m_ is rebuilt per
 * placement and carries the state between these steps.
 */
#include "calc/frames/ColumnPass.h"
#include "calc/basis/OptionItems.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/frames/ColumnWork.h"
#include "calc/basis/RecordReset.h"
#include "common/CalcHelpers.h"
#include "common/Cp932.h"
#include "specs/ShiyoData.h"

namespace vorb {

namespace {

constexpr double kPi = std::numbers::pi;

// Plan positions within 0.01 on a coordinate count as the same.
bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

// A floor entry out of range gives an empty plan.
const std::vector<FszMemberRec>& PlanOf(const CalcRun& run, int32_t floor) {
  static const std::vector<FszMemberRec> none;
  if (floor < 1 || floor > kLstMaxFloorEntry) return none;
  return run.Plans[static_cast<size_t>(floor)].Members;
}

// Sizes and shape of a member by name: a column of the floor's column
// list, else a footing of the footing list; nothing found: 0 and shape 1.
struct MemberSize {
  bool Column = false;
  int32_t Shape = 1;
  float X = 0, Y = 0, Z = 0;
  std::array<float, 8> Legs{};
};

// Names starting with C are looked up only in the floor's column list, and only for floor entries
// 2 and above. Every other name is looked up in the footing list. For footing shape 5, X is the
// larger of X and Z.
MemberSize LoadLowerMemberSize(const CalcRun& run, const std::string& name, int32_t floor) {
  MemberSize s;
  if (StartsWithLetter(name, 'C')) {
    if (floor < 2 || floor > kLstMaxFloorEntry) return s;
    for (const auto& c : run.Lists.Column[static_cast<size_t>(floor)])
      if (c.Name == name) {
        s.Column = true;
        s.Shape = c.ShapeType;
        s.X = c.SizeX;
        s.Y = c.SizeY;
        s.Z = c.SizeZ;
        return s;
      }
    return s;
  }
  for (const auto& f : run.Lists.Footing)
    if (f.Name == name) {
      s.Shape = f.ShapeType;
      s.X = f.SizeX;
      s.Y = f.SizeY;
      s.Z = f.SizeZ;
      s.Legs = f.CutSize;
      if (s.Shape == 5) s.X = std::max(f.SizeX, f.SizeZ);
      return s;
    }
  return s;
}

// Extents of a placed member along its own X and Y.
std::pair<double, double> Extents(const MemberSize& s, const FszMemberRec& p) {
  // A round column spans 2X both ways, and shape 3 adds Z to Y. Rotation is in turns, so any value
  // but 0 or 0.5, e.g. 0.25, swaps the extents.
  double ex = s.X, ey = s.Y;
  if (s.Column && s.Shape == 2) ex = ey = 2.0 * s.X;
  if (s.Column && s.Shape == 3) ey += s.Z;
  if (p.Rotation != 0.0f && p.Rotation != 0.5f) std::swap(ex, ey);
  return {ex, ey};
}

}  // namespace

bool IsFootingName(const std::string& name) {
  return StartsWithLetter(name, 'F') || name == kFszDummyNode;
}

int32_t FindPlanRecordAt(const CalcRun& run, const FszMemberRec& p, int32_t g) {
  const auto& plan = PlanOf(run, g);
  for (size_t i = 0; i < plan.size(); ++i)
    if (Near(plan[i].X, p.X) && Near(plan[i].Y, p.Y)) return static_cast<int32_t>(i);
  return kNoPlanRecord;
}

std::pair<double, double> PlacementCentre(const CalcRun& run, const FszMemberRec& p, int32_t g) {
  const MemberSize s = LoadLowerMemberSize(run, p.Name, g);
  const auto [ex, ey] = Extents(s, p);
  // Offset codes 1 and 2 measure the offset from opposite edges, with mirrored signs for X and Y;
  // code 3 takes the value as it is; other codes give no offset. The offset is then turned by
  // AxisAngle+Rotation turns. For example, 0.1 along X at a quarter turn moves the centre 0.1
  // along Y.
  auto offset = [](int32_t code, float value, double extent, bool alongY) -> double {
    switch (code) {
      case 1: return alongY ? value - extent / 2 : extent / 2 - value;
      case 2: return alongY ? extent / 2 - value : value - extent / 2;
      case 3: return value;
      default: return 0;
    }
  };
  const double oy = offset(p.EccModeY, p.EccY, ey, true);
  const double ox = offset(p.EccModeX, p.EccX, ex, false);
  const double t = (double(p.AxisAngle) + p.Rotation) * 2 * kPi;
  return {p.X + ox * std::cos(t) - oy * std::sin(t), p.Y + ox * std::sin(t) + oy * std::cos(t)};
}

bool PointInLowerMember(const CalcRun& run, const FszMemberRec& n, int32_t nFloor, const FszMemberRec& m,
                        int32_t mFloor) {
  // Empty and column names are never treated as holding the point, nor are shapes outside 1..5.
  if (m.Name.empty() || StartsWithLetter(m.Name, 'C')) return false;
  const auto [px, py] = PlacementCentre(run, n, nFloor);
  const auto [cx, cy] = PlacementCentre(run, m, mFloor);
  const MemberSize s = LoadLowerMemberSize(run, m.Name, mFloor);
  if (s.Shape < 1 || s.Shape > 5) return false;
  const auto [ex, ey] = Extents(s, m);
  // The point in the member's own frame: the quarter turns are in the
  // extents, the axis turn is undone here.
  const double t = -double(m.AxisAngle) * 2 * kPi;
  const double dx = px - cx, dy = py - cy;
  const double lx = dx * std::cos(t) - dy * std::sin(t), ly = dx * std::sin(t) + dy * std::cos(t);
  // A margin of 0.1 on each side lets a point on the outline count as inside.
  if (!(std::fabs(lx) < ex / 2 + 0.1 && std::fabs(ly) < ey / 2 + 0.1)) return false;
  if (s.Shape != 3) return true;
  // Shape 3: outside the four rectangular corner notches.
  const double x0 = -ex / 2, x1 = ex / 2, y0 = -ey / 2, y1 = ey / 2;
  // Legs holds four (X cut, Y cut) pairs for the corners: top left, top right, bottom left, bottom
  // right.
  const auto& g = s.Legs;
  if (lx < x0 + g[0] && ly > y1 - g[1]) return false;
  if (lx > x1 - g[2] && ly > y1 - g[3]) return false;
  if (lx < x0 + g[4] && ly < y0 + g[5]) return false;
  if (lx > x1 - g[6] && ly < y0 + g[7]) return false;
  return true;
}

// A member at the same position wins; only there does footingOnly filter. Failing that, the first
// lower member whose outline holds the centre is taken.
const FszMemberRec* MemberBelow(const CalcRun& run, const FszMemberRec& p, int32_t floor, bool footingOnly) {
  const auto& lower = PlanOf(run, floor - 1);
  for (const auto& q : lower)
    if (Near(q.X, p.X) && Near(q.Y, p.Y) && !q.Name.empty() && (!footingOnly || IsFootingName(q.Name))) return &q;
  for (const auto& q : lower)
    if (PointInLowerMember(run, p, floor, q, floor - 1)) return &q;
  return nullptr;
}

// a is the chord and c the height of a circular segment, with r = ((a/2)² + c²)/(2c). For example,
// a=2, c=0.5 gives r=1.25, th=atan(1/0.75) ≈ 0.927 and area ≈ 1.5625 × 0.927 - 0.75 ≈ 0.70. A
// segment taller than half the chord takes the circle less the smaller segment.
double SegmentArea(double a, double c) {
  if (c <= 0) return 0;
  if (c == a / 2) return kPi * c * c / 2;
  const double r = ((a / 2) * (a / 2) + c * c) / (2 * c);
  const double th = std::atan((a / 2) / std::fabs(r - c));
  if (c < a / 2) return r * r * th - (r - c) * a / 2;
  return kPi * r * r - (r * r * th - (c - r) * a / 2);
}

// Gives the arc length over the same chord and height. A near-zero height gives the chord itself;
// a=2, c=1 gives r=c=1 and a half circle of π.
double SegmentArc(double a, double c) {
  if (std::fabs(c) < 0.001) return a;
  const double r = ((a / 2) * (a / 2) + c * c) / (2 * c);
  if (r > c) return 2 * r * std::atan((a / 2) / (r - c));
  if (r == c) return kPi * r;
  return 2 * kPi * r - 2 * r * std::atan((a / 2) / (c - r));
}

std::string ColumnShapeName(int32_t shape) {
  switch (shape) {
    case 1: return "角柱";
    case 2: return "円柱";
    case 3: return "角＋円柱";
    case 4: return "台形柱";
    default: return {};
  }
}

// Given hoop sizes replace the column's sizes and make the hoop section rectangular.
HoopSection HoopSectionOf(int32_t shape, float a, float b, float c, float hoopA, float hoopB) {
  HoopSection s{shape, a, b, c};
  if (hoopA > 0) s.A = hoopA;
  if (hoopB > 0) s.B = hoopB;
  if (hoopA > 0 || hoopB > 0) s.Shape = 1;
  return s;
}

double HoopPerimeter(const HoopSection& s) {
  switch (s.Shape) {
    case 1: return 2 * s.A + 2 * s.B;
    case 2: return 2 * kPi * s.A;
    case 3: return s.A + 2 * s.B + SegmentArc(s.A, s.C);
    // The trapezoid has parallel sides A and C at distance B; the slanted side is √((A-C)² + B²).
    case 4: return s.A + s.B + s.C + std::sqrt((s.A - s.C) * (s.A - s.C) + s.B * s.B);
    default: return 0;
  }
}

// For a pitch slot, Count1 is the pitch and the count comes from the zone. Two kinds split it with
// the odd bar going to the first, so 7 gives 4/3. Unknown pitch codes give no bars.
std::pair<int32_t, int32_t> SlotCounts(const RebarSlot& s, float zone) {
  if (s.KindCount == 0) return {0, 0};
  if (s.IsPitch == 0) return {s.Count1, s.Count2};
  if (s.IsPitch != 1) return {0, 0};
  const int32_t c = BarCountByPitch(zone, s.Count1);
  if (s.KindCount == 1) return {c, 0};
  if (s.KindCount == 2) return {c - c / 2, c / 2};
  return {0, 0};
}

// Codes above 10 hold the C type in the hundreds and the G type in the units, each plus one, so
// 305 gives C 2 and G 4. For smaller codes a G code of 1 maps to 0.
int32_t CHoopType(int32_t code) { return code > 10 ? code / 100 - 1 : code; }
int32_t GHoopType(int32_t code) { return code > 10 ? code % 100 - 1 : (code == 1 ? 0 : code); }

std::string HoopTypeText(int32_t type) {
  static const char* texts[] = {"(標準)",  "(sprl)",  "(溶接1)", "(溶接2)",
                                "(溶接3)", "(溶接4)", "(溶接5)", "(溶接6)"};
  return type >= 0 && type <= 7 ? texts[type] : "";
}

void PutTypedHoopRow(CalcRun& run, BarRowSink& sink, const std::string& name, int32_t type, int32_t kind,
                     int32_t count, double l) {
  if (kind <= 0 || count <= 0) return;
  BarGradeSlot(run, kind);
  const int32_t n = run.W.Work.MemberCount;
  // Only types 2..7 write weld counts, as count × (type-1) × members.
  const std::string welds = type >= 2 && type <= 7 ? CountProductText({count, type - 1, n}) : std::string();
  sink.Put(name + HoopTypeText(type), RebarKindName(run, kind), Up2(l), {std::to_string(count), std::to_string(n)},
           welds);
}

void PutDiaTieRow(CalcRun& run, BarRowSink& sink, int32_t kind, int32_t count, double l) {
  if (kind <= 0 || count <= 0) return;
  BarGradeSlot(run, kind);
  // Diamond ties are written as two bars per count.
  sink.Put("ダイヤ筋", RebarKindName(run, kind), Up2(l),
           {CountProductText({2, count}), std::to_string(run.W.Work.MemberCount)}, {});
}

void PutTieRow(CalcRun& run, BarRowSink& sink, const std::string& name, int32_t kind, int32_t count, double l) {
  if (kind <= 0 || count <= 0) return;
  BarGradeSlot(run, kind);
  sink.Put(name, RebarKindName(run, kind), Up2(l), {std::to_string(count), std::to_string(run.W.Work.MemberCount)},
           {});
}

// --- the pass ------------------------------------------------------------------------

void ColumnPass::LoadRecord() {
  // Reads the column list record at w_.Work.MemberIndex of this floor entry into m_. It also
  // copies the shape sizes into w_.Work.
  const auto& list = run_.Lists.Column[static_cast<size_t>(floor_)];
  const ColumnLstRec& r = list[static_cast<size_t>(w_.Work.MemberIndex)];
  m_.Shape = r.ShapeType;
  m_.A = r.SizeX;
  m_.B = r.SizeY;
  m_.C = r.SizeZ;
  m_.HoopA = r.HoopX;
  m_.HoopB = r.HoopY;
  for (size_t i = 0; i < m_.Bars.size(); ++i) m_.Bars[i] = r.Slots[i];
  m_.HoopCode = r.HoopCode;
  m_.FlagC = r.CalCon == 1;
  m_.FlagK = r.CalKata == 1;
  m_.FormKind = r.KatawakuKind;
  m_.ConcKind = MemberConcreteKind(run_, r.ConcreteKind, kShiyoColumn, floor_);
  LoadAddItems(w_.Work, r.Add);
  w_.Work.ColumnShape = m_.Shape;
  w_.Work.ColumnA = m_.A;
  w_.Work.ColumnB = m_.B;
  w_.Work.ColumnC = m_.C;
  // A column on a footing takes the base column listed with it.
  if (StartsWithLetter(w_.Work.BelowName, 'F')) {
    const auto& bc = run_.Lists.BColumn[static_cast<size_t>(floor_)];
    if (static_cast<size_t>(w_.Work.MemberIndex) < bc.size()) {
      const BColumnLstRec& b = bc[static_cast<size_t>(w_.Work.MemberIndex)];
      m_.Below = {b.Slots[0], b.Slots[1]};
      m_.BaseTop = b.BaseTop;
      m_.Rise = b.MainBarRise;
    }
    m_.OnBase = true;
  }
}

void ColumnPass::LoadBelow() {
  m_.Below = {};
  const std::string& name = w_.Work.BelowName;
  // Columns below are looked up only on floor entries 2 and above.
  if (name.empty() || StartsWithLetter(name, 'F') || floor_ - 1 < 2) return;
  for (const auto& c : run_.Lists.Column[static_cast<size_t>(floor_ - 1)])
    if (c.Name == name) {
      m_.Below = {c.Slots[0], c.Slots[1]};
      return;
    }
}

void ColumnPass::LoadAbove() {
  m_.Above = {};
  const std::string& name = w_.Work.AboveName;
  // Nothing above is looked up from the top floor.
  if (name.empty() || floor_ >= w_.FloorCount || floor_ + 1 > kLstMaxFloorEntry) return;
  for (const auto& c : run_.Lists.Column[static_cast<size_t>(floor_ + 1)])
    if (c.Name == name) {
      m_.Above = {c.Slots[0], c.Slots[1]};
      return;
    }
}

bool ColumnPass::FindNextPlacement(std::vector<bool>& taken) {
  const auto& plan = PlanOf(run_, floor_);
  for (size_t i = 0; i < plan.size(); ++i) {
    const FszMemberRec& p = plan[i];
    // Placements already taken, with NodeState -1, of another name, or at the base-column-only
    // level are skipped.
    if (taken[i] || p.NodeState == -1 || p.Name != w_.Work.MemberName || p.Level == kFszBaseColumnOnly) continue;
    taken[i] = true;
    m_ = ColumnMember{};
    m_.PlanIndex = static_cast<int32_t>(i);
    // A level past the unset limit takes the storey height from the header.
    m_.H = p.Level > kFszUnsetLimit ? HeaderStoreyHeight(run_.Header, floor_) : p.Level;
    m_.DX = p.DX;
    m_.DY = p.DY;
    m_.V = p.Rise;

    w_.Work.AboveName.clear();
    // The member above is the first record at the same position on the next floor, even if its
    // name is empty.
    if (floor_ < w_.FloorCount)
      for (const auto& u : PlanOf(run_, floor_ + 1))
        if (Near(u.X, p.X) && Near(u.Y, p.Y)) {
          w_.Work.AboveName = u.Name;
          break;
        }

    // The member below: at the same position, else the footing whose
    // outline holds the column's centre.
    w_.Work.BelowName.clear();
    const FszMemberRec* below = MemberBelow(run_, p, floor_, false);
    if (below) {
      w_.Work.BelowName = below->Name;
      m_.BelowDX = below->DX;
      m_.BelowDY = below->DY;
    }

    // Girders at the top.
    w_.Work.ConnectionArea = 0;
    m_.Dt = 0;
    topEnds_.ForEach(run_, m_.PlanIndex, [&](const FszGbwRec& l, const std::string& mark, float) {
      const GirderSection s = GirderEndSection(run_, l.Name, mark, floor_);
      const float area = s.Width * s.Depth;
      if (area > 1.0f || w_.Cond.PanelMinus == 1) w_.Work.ConnectionArea += area;
      m_.Dt = std::max(m_.Dt, s.Depth);
    });

    // Girders at the foot.
    float bottom = -9999;
    if (floor_ > 1) {
      m_.Df = 0;
      const int32_t at = FindPlanRecordAt(run_, p, floor_ - 1);
      if (at == kNoPlanRecord) {
        bottom = 0;
      } else {
        footEnds_.ForEach(run_, at, [&](const FszGbwRec& l, const std::string& mark, float top) {
          if (l.Name.empty()) return;
          const GirderSection s = GirderEndSection(run_, l.Name, mark, floor_ - 1);
          const float e = top > kFszUnsetLimit ? s.Top : top;
          m_.Df = std::max(m_.Df, s.Depth);
          bottom = std::max(bottom, e);
        });
      }
    }

    // Over a footing, the foot level is the listed base top when set, else the girder bottom. A
    // placement whose height does not reach past it stays taken and is skipped.
    if (IsFootingName(w_.Work.BelowName)) {
      LoadRecord();
      if (bottom == -9999) bottom = 0;
      if (m_.BaseTop < 9999) bottom = m_.BaseTop;
      if (m_.H <= bottom) continue;  // no column above the footing's top
      m_.Bottom = bottom;
    }
    return true;
  }
  return false;
}

void ColumnPass::AdjustHeight(const FszMemberRec& p) {
  // With DX, DY offsets the part above V is leaned by the shift d from the member below, giving
  // √((H-V)² + d²) + V. For example, H=3, V=0, d=0.4 gives ≈ 3.027.
  if (IsFootingName(w_.Work.BelowName)) m_.H -= m_.Bottom;
  if (std::fabs(p.DX) > 0.001f || std::fabs(p.DY) > 0.001f) {
    const double dx = double(p.DX) - m_.BelowDX, dy = double(p.DY) - m_.BelowDY;
    const double d = std::sqrt(dx * dx + dy * dy);
    m_.H = static_cast<float>(std::sqrt((m_.H - double(m_.V)) * (m_.H - double(m_.V)) + d * d) + m_.V);
  }
}

void ColumnPass::Concrete() {
  if (!m_.FlagC) return;
  const std::string A = Up2(m_.A), B = Up2(m_.B), H = Up2(m_.H);
  std::string formula;
  switch (m_.Shape) {
    case 1: formula = A + "*" + B + "*" + H; break;
    // A shows as the radius here.
    case 2: formula = Up2(kPi * m_.A * m_.A) + "*" + H; break;
    // Shape 3 adds the circular segment on chord A with height C to the A×B rectangle.
    case 3: formula = "(" + Up2(double(m_.A) * m_.B) + "+" + Up2(SegmentArea(m_.A, m_.C)) + ")*" + H; break;
    // Shape 4 uses the trapezoid's mean width (A+C)/2.
    case 4: formula = Up2((double(m_.A) + m_.C) / 2) + "*" + B + "*" + H; break;
    default: return;
  }
  PutFigure(f_, formula, w_.Work.MemberCount, b_->Conc.Formula, b_->Conc.Product, b_->Conc.Qty);
}

void ColumnPass::Formwork() {
  if (!m_.FlagK) return;
  const std::string A = Up2(m_.A), B = Up2(m_.B), H = Up2(m_.H), D = Up2(w_.Work.ConnectionArea);
  std::string formula;
  switch (m_.Shape) {
    // Formwork is the section perimeter times the height, less the head girder connection area.
    // Shape 4 subtracts it only when it is non-zero.
    case 1: formula = "(" + A + "*2+" + B + "*2)*" + H + "-" + D; break;
    case 2: formula = "2*" + Up2(kPi) + "*" + A + "*" + H + "-" + D; break;
    case 3: formula = "(" + A + "+" + B + "*2+" + Up2(SegmentArc(m_.A, m_.C)) + ")*" + H + "-" + D; break;
    case 4: {
      const double q = double(m_.A) + m_.B + m_.C +
                       std::sqrt(double(m_.B) * m_.B + (double(m_.A) - m_.C) * (double(m_.A) - m_.C));
      formula = Up2(q) + "*" + H;
      if (w_.Work.ConnectionArea != 0) formula += "-" + D;
      break;
    }
    default: return;
  }
  PutFigure(f_, formula, w_.Work.MemberCount, b_->Form.Formula, b_->Form.Product, b_->Form.Qty);
}

void ColumnPass::Store() {
  b_->Name = w_.Work.MemberName;
  // The memo is cut to 100 bytes.
  b_->Memo = CutToBytes(std::to_string(m_.PlanIndex) + "  " + ColumnShapeName(m_.Shape) + "   柱高 = " + Up2(m_.H) +
                           " m" + "   ↑梁成 = " + Up2(m_.Dt) + " m",
                       100);
  ResultRec& r = ResultOfName(w_.Lists.ResultRecs, b_->Name);
  r.MemberCount += w_.Work.MemberCount;
  AddConcFormToResult(r, *b_, m_.ConcKind, m_.FormKind);
  const RangeMaxRec& range = RangeOf(run_);
  AddRebarToResult(r, *b_, range);

  auto addWelds = [&r](int32_t slot, double count) {
    if (slot >= 1 && slot <= static_cast<int32_t>(kGasSlots))
      r.Welds[static_cast<size_t>(slot - 1)] = AddQtyTexts(r.Welds[static_cast<size_t>(slot - 1)], Up2(count));
  };
  for (size_t i = 0; i < kAddItems; ++i)
    if (!b_->BarAddWelds[i].empty())
      addWelds(GasStringSlot(w_.GasLabels, b_->BarAddKind[i]), NumberOfText(b_->BarAddWelds[i]));
  // Welds of the bar rows, those joining a bar of another kind below apart.
  for (size_t i = 0; i < kBarRows; ++i) {
    const std::string& welds = b_->BarRowWelds[i];
    if (welds.empty() || welds == "0.00") continue;
    const double count = NumberOfText(welds);
    const std::string& pair = pairs_[i].empty() ? std::string("0//0") : pairs_[i];
    const size_t cut = pair.find("//");
    const std::string other = pair.substr(0, cut);
    const double n = cut == std::string::npos ? 0 : NumberOfText(pair.substr(cut + 2));
    const std::string& kind = b_->BarRowKind[i];
    if (other == kind) {
      addWelds(GasStringSlot(w_.GasLabels, kind), count);
      continue;
    }
    if (count - n > 0) addWelds(GasStringSlot(w_.GasLabels, kind), count - n);
    if (n == 0) continue;
    if (w_.Cond.GasJointPattern == 0) {
      addWelds(GasStringSlot(w_.GasLabels, kind), n);
    } else {
      const int32_t dk = RebarDiameter(range, RebarKindIndex(range, kind));
      const int32_t dother = RebarDiameter(range, RebarKindIndex(range, other));
      const std::string label = dk < dother ? kind + "/" + other : other + "/" + kind;
      addWelds(GasStringSlot(w_.GasLabels, label), n);
    }
  }
  // b_ is moved out into the lists here, so Store must be the last step per placement.
  KeepMember(w_.Lists, std::move(b_), s_);
}

void ColumnPass::WallConnectionRecord() {
  ResultRec r = DeductionRecord("壁接続");
  bool any = false;
  for (size_t k = 0; k < kKinds; ++k)
    if (run_.WallConnColumn[k] > 0) {
      r.Formwork[k] = Up2(-run_.WallConnColumn[k]);
      any = true;
    }
  if (any) w_.Lists.ResultRecs.push_back(r);
}

void ColumnPass::Run() {
  BeginPartPass(w_);
  w_.Work.SpecPart = 5;
  w_.Work.GradeRows = FloorGradeRows(run_, kShiyoColumn, floor_);

  const auto& plan = PlanOf(run_, floor_);
  topEnds_.Build(run_, floor_);
  // The foot ends come from the floor entry below; out of range, Build leaves them empty.
  footEnds_.Build(run_, floor_ - 1);
  const bool listed = floor_ >= 2 && floor_ <= kLstMaxFloorEntry && !run_.Lists.Column[static_cast<size_t>(floor_)].empty();
  if (floor_ != 1 && listed && !plan.empty()) {
    const auto& list = run_.Lists.Column[static_cast<size_t>(floor_)];
    auto find = [this](std::vector<bool>& taken) { return FindNextPlacement(taken); };
    ForEachListedPlacement(w_.Work, list, plan.size(), find, [&] {
      const FszMemberRec& p = plan[static_cast<size_t>(m_.PlanIndex)];
      w_.Work.MemberCount = 1;
      // FindNextPlacement may already have loaded the record and set these. They are reset, and
      // LoadRecord sets them again only over an F… footing.
      m_.BaseTop = m_.Rise = 9999;
      m_.OnBase = false;
      LoadBelow();
      // LoadRecord runs after LoadBelow so that a base column's slots replace the column-below
      // slots that LoadBelow cleared and loaded.
      LoadRecord();
      LoadAbove();
      AdjustHeight(p);
      w_.Work.Vars.MemberHeight = m_.H;
      w_.Work.Vars.TopGirderDepth = m_.Dt;
      w_.Lists.MemberBlocks.Renew(b_);
      s_ = SubLine{};
      Concrete();
      Formwork();
      w_.Work.BarLineCount = 0;
      // Every row starts with no partner pair before the bar rows are written.
      pairs_.fill("0//0");
      BarRowSink sink(run_, *b_);
      MainBars(sink);
      EndBars(sink);
      CHoops(sink);
      GHoops(sink);
      DiaTies(sink);
      Ties(sink, true);
      Ties(sink, false);
      CalcAddConcFormItems(run_, *b_);
      CopyGradeJointsForAddedBars(w_.Work);
      CalcAddRebarItems(run_, *b_);
      Store();
    });
  }
  WallConnectionRecord();
  FinishPartPass(run_.Work, w_, PassNamesOf(run_, kPartColumn), run_.Blocks, OptionItemsOf(run_.Work));
}

void Column_Calc(CalcRun& run) { ColumnPass(run).Run(); }

}  // namespace vorb
