/*
 * Computes the footing part of one floor entry. It first handles each placement of every listed
 * footing name on the floor, then each continuous-footing span read from the span file. Every
 * member goes through CalcMember, which fills one member block in a fixed order (concrete,
 * formwork, layers, earthwork, bars, added items) and adds it into the result record of its name.
 * Earthwork reads the quantities that Concrete and Layers have already written, and Formwork
 * rounds the sizes that later steps use, so the order matters. The pass ends with two deduction
 * records and the part-pass finish.
 */
#include "calc/frames/FootingPass.h"
#include "calc/basis/OptionItems.h"

#include <cmath>
#include <memory>

#include "calc/basis/ColumnPassKit.h"
#include "calc/basis/NBaseData.h"
#include "calc/basis/RecordReset.h"
#include "common/CalcHelpers.h"
#include "common/SpecLength.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"

namespace vorb {

namespace {

// The ten earthwork groups of a member block.
enum EarthGroup : size_t {
  kBlinding = 0,
  kBlindingForm = 1,
  kGravel = 2,
  kRubble = 3,
  kRubbleForm = 4,
  kDig = 5,
  kFill = 6,
  kStrip = 7,
  kBackfill = 8,
  kSurplus = 9,
};

// Grade-row offsets of the footing specification: the three layer
// extensions, the six extra lengths and the six hook flags.
constexpr size_t kBlindingExt = 28, kGravelExt = 32, kRubbleExt = 36;
// Extra lengths lie six offsets apart per bar group (40, 46, … 70), and hook flags lie one apart
// (76-81).
constexpr size_t kExtraText = 40, kHookFlag = 76;
constexpr size_t kJointText = 16, kHookText = 22;

// The footing being calculated: its list values, where it is placed, and
// for continuous footings the span it runs under.
struct FootingMember {
  int32_t Shape = 1;
  float X = 0, Y = 0, Z = 0;
  std::array<float, 8> Legs{};  // left-top h, v; right-top h, v; left-bottom h, v; right-bottom h, v
  // Base and slope heights, and the list's base bottom, which is used when a placement has no
  // level.
  float Hb = 0, Hs = 0, BaseBottom = 0;
  std::array<RebarSlot, FootingLstRec::kSlots> Rows{};
  float TB = 0, TG = 0, TR = 0;  // blinding, gravel, rubble
  bool FlagC = false, FlagK = false, FlagD = false;
  int32_t FormKind = 0, ConcKind = 0;

  // PlanIndex, GL and Bottom come from FindNextPlacement; CX and CY come from LoadColumnAbove.
  int32_t PlanIndex = 0;
  float GL = 0, Bottom = 0;
  float CX = 0, CY = 0;  // column above with its thickening

  bool Continuous = false;
  // Strip values, copied from the span record in Run; Le is the dig length Earthwork uses for a
  // strip.
  float L = 0, Lb = 0, W = 0, Db = 0, Go = 0, Vb = 0, Le = 0, Hl = 0;
  std::string Label;
};

// A text's number as a float; used where a size is taken back from its two-decimal text.
float Num(const std::string& s) { return static_cast<float>(NumberOfText(s)); }

class FootingPass {
 public:
  explicit FootingPass(CalcRun& run)
      : run_(run), w_(run.W), f_(run.W.Formula1), floor_(run.W.FloorIndex) {}
  ~FootingPass() { GiveBackBlock(std::move(b_)); }

  void Run();

 private:
  bool LoadRecord(const std::string& name);
  bool FindNextPlacement(const std::vector<FszMemberRec>& plan, std::vector<bool>& taken);
  void LoadColumnAbove();
  void CalcMember();
  void Concrete();
  void Formwork();
  void Layers();
  void Earthwork();
  void Bars();
  void BarLine(int32_t group, int32_t kind, int32_t count, BarRowSink& sink);
  void Store();
  void JunctionRecord(const char* name, const std::array<float, 100>& values);

  std::string ShapeVolume(std::string x, const std::string& y, const std::string& h, const std::string& z) const;
  std::string ShapePerimeter(const std::string& x, const std::string& y, const std::string& h,
                             const std::string& z) const;
  double CornerArea() const;
  std::string LengthText() const { return m_.L > 0 ? Up2(m_.L) : std::string("0"); }
  void Fig(const std::string& formula, std::string& fo, std::string& pr, std::string& qt) {
    PutFigure(f_, formula, 1, fo, pr, qt);
  }
  void EarthFig(size_t g, const std::string& formula) {
    Fig(formula, b_->Earth[g].Formula, b_->Earth[g].Product, b_->Earth[g].Qty);
  }

  CalcRun& run_;
  CalcWorkspace& w_;
  TFormula& f_;
  int32_t floor_;
  FootingMember m_;
  std::unique_ptr<MemberBlock> b_ = TakeEmptyBlock();
  SubLine s_;
};

// Copies the list record of the name into m_. With duplicate names the last record wins. False
// means there is no record, and m_ is left as it was. It also loads the record's added items into
// the work area.
bool FootingPass::LoadRecord(const std::string& name) {
  const FootingLstRec* rec = nullptr;
  for (const auto& r : run_.Lists.Footing)
    if (r.Name == name) rec = &r;  // the last of the name
  if (!rec) return false;
  m_.Shape = rec->ShapeType;
  m_.X = rec->SizeX;
  m_.Y = rec->SizeY;
  m_.Z = rec->SizeZ;
  m_.Legs = rec->CutSize;
  m_.Hb = rec->BaseHeight;
  m_.Hs = rec->SlopeHeight;
  m_.BaseBottom = rec->SLToBaseBottom;
  m_.Rows = rec->Slots;
  m_.TB = rec->LeanConcThick;
  m_.TG = rec->GravelThick;
  m_.TR = rec->RubbleThick;
  m_.FlagC = rec->CalCon == 1;
  m_.FlagK = rec->CalKata == 1;
  m_.FlagD = rec->CalDo == 1;
  m_.FormKind = rec->KatawakuKind;
  m_.ConcKind = MemberConcreteKind(run_, rec->ConcreteKind, kShiyoFooting, floor_);
  LoadAddItems(w_.Work, rec->Add);
  return true;
}

// Takes the first placement that is not yet taken, not marked removed (NodeState -1), and named as
// the current member. Unset ground and bottom levels (above kFszUnsetLimit) fall back to the
// floor's header level and to the list's base bottom.
bool FootingPass::FindNextPlacement(const std::vector<FszMemberRec>& plan, std::vector<bool>& taken) {
  for (size_t i = 0; i < plan.size(); ++i) {
    const FszMemberRec& p = plan[i];
    if (taken[i] || p.NodeState == -1 || p.Name != w_.Work.MemberName) continue;
    taken[i] = true;
    m_.PlanIndex = static_cast<int32_t>(i);
    LoadRecord(w_.Work.MemberName);
    m_.GL = p.GLLevel > kFszUnsetLimit ? HeaderGL(run_.Header, floor_) : p.GLLevel;
    m_.Bottom = p.Level > kFszUnsetLimit ? m_.BaseBottom : p.Level;
    w_.Work.AboveName.clear();
    // The name at the same spot (within 0.01) on the next floor entry becomes AboveName, which
    // LoadColumnAbove looks up.
    if (floor_ < w_.FloorCount)
      for (const auto& u : run_.Plans[static_cast<size_t>(floor_ + 1)].Members)
        if (std::fabs(u.X - p.X) < 0.01f && std::fabs(u.Y - p.Y) < 0.01f) {
          w_.Work.AboveName = u.Name;
          break;
        }
    return true;
  }
  return false;
}

// The footing's slope rises to the column above, widened by the floor's first thickening on both
// sides: a 0.60 column with 0.025 thickening gives 0.65. With no name above, or on the top floor
// entry, both stay 0. The values are also published as ColumnA and ColumnB.
void FootingPass::LoadColumnAbove() {
  m_.CX = m_.CY = 0;
  if (floor_ < w_.FloorCount && !w_.Work.AboveName.empty()) {
    const float t = w_.Work.GradeThickening[0];
    for (const auto& c : run_.Lists.Column[static_cast<size_t>(floor_ + 1)])
      if (c.Name == w_.Work.AboveName) {
        m_.CX = c.SizeX + 2 * t;
        m_.CY = c.SizeY + 2 * t;
      }
  }
  w_.Work.ColumnA = m_.CX;
  w_.Work.ColumnB = m_.CY;
}

// The four cut corners as right triangles: half the product of their two legs. Shape 3 counts them
// twice. Legs of 0.2 by 0.2 at each corner give 4*0.04/2 = 0.08, or 0.16 for shape 3.
double FootingPass::CornerArea() const {
  double c = 0;
  for (size_t k = 0; k < 4; ++k) c += double(m_.Legs[2 * k]) * m_.Legs[2 * k + 1];
  c /= 2;
  if (m_.Shape == 3) c *= 2;
  return c;
}

// Volume formula text of the plan shape times height h: a rectangle (1), a rectangle less its
// corners (2-4), or for shape 5 the trapezoid with parallel sides x and z, rewritten as
// (x+z)/2*y*h. Other shapes give an empty formula.
std::string FootingPass::ShapeVolume(std::string x, const std::string& y, const std::string& h,
                                     const std::string& z) const {
  switch (m_.Shape) {
    case 1: return x + "*" + y + "*" + h;
    case 2:
    case 3:
    case 4: return "(" + x + "*" + y + "-" + Up2(CornerArea()) + ")*" + h;
    case 5: x = Up2(Num(x) + Num(z)); return x + "/2*" + y + "*" + h;
    default: return {};
  }
}

// Formula of the plan outline times h. Shapes 1 and 3 use the rectangle perimeter. Shapes 2 and 4
// take the corner legs off and add the cut diagonals. Shape 5 adds the slanted side
// sqrt((x-z)^2+y^2) to x, y and z. An h of "sute" returns the bare length, which the blinding
// formwork uses.
std::string FootingPass::ShapePerimeter(const std::string& x, const std::string& y, const std::string& h,
                                        const std::string& z) const {
  std::string p;
  switch (m_.Shape) {
    case 1:
    case 3: p = x + "*2+" + y + "*2"; break;
    case 2:
    case 4: {
      double s = 0, d = 0;
      for (size_t k = 0; k < 4; ++k) {
        const double a = m_.Legs[2 * k], b = m_.Legs[2 * k + 1];
        s += a + b;
        d += std::sqrt(a * a + b * b);
      }
      p = x + "*2+" + y + "*2-" + Up2(s) + "+" + Up2(d);
      break;
    }
    case 5: {
      const double dx = Num(x) - Num(z), yy = Num(y);
      p = x + "+" + y + "+" + z + "+" + Up2(std::sqrt(dx * dx + yy * yy));
      break;
    }
    default: return {};
  }
  return h == "sute" ? p : "(" + p + ")*" + h;
}

void FootingPass::Concrete() {
  // With the concrete flag off the quantity is cleared, and Earthwork then reads it as 0.00.
  if (!m_.FlagC) {
    b_->Conc.Qty.clear();
    return;
  }
  if (m_.Continuous) {
    // A strip's section is the base rectangle X*Hb plus the trapezoid of height Hs between widths
    // X and W, run over its length: X 1.2, Hb 0.3, Hs 0.2 and W 0.4 give 0.36+0.16 = 0.52 per
    // metre.
    const double v = double(m_.X) * m_.Hb + double(m_.Hs) * (m_.X + m_.W) / 2;
    Fig(Up2(v) + "*" + LengthText(), b_->Conc.Formula, b_->Conc.Product, b_->Conc.Qty);
    return;
  }
  // The slope between the footing (X by Y) and the column above (CX by CY) is a prismoid of height
  // Hs: X=Y=2, CX=CY=0.6 and Hs=0.3 give (4.6*2+3.2*0.6)*0.3/6 = 0.556. Below 0.0001 it is left
  // out of the formula.
  const double vs = ((2.0 * m_.X + m_.CX) * m_.Y + (m_.X + 2.0 * m_.CX) * m_.CY) * m_.Hs / 6;
  const std::string slope = std::fabs(vs) < 0.0001 ? std::string() : Up2(vs);
  s_.Text1.clear();
  if (!slope.empty())
    s_.Text1 = "((2*" + Up2(m_.X) + "+" + Up2(m_.CX) + ")*" + Up2(m_.Y) + "+B(2*" + Up2(m_.CX) + "+" + Up2(m_.X) +
               ")*" + Up2(m_.CY) + ")*" + Up2(m_.Hs) + "/6";
  const std::string base = ShapeVolume(Up2(m_.X), Up2(m_.Y), Up2(m_.Hb), Up2(m_.Z));
  Fig(slope.empty() ? base : base + "+" + slope, b_->Conc.Formula, b_->Conc.Product, b_->Conc.Qty);
  // The sub-line text holds the base formula and the slope formula, joined by A and cut to 200
  // bytes.
  s_.Text1 = CutToBytes(base + "A" + s_.Text1, 200);
}

void FootingPass::Formwork() {
  if (!m_.FlagK) {
    b_->Form.Qty.clear();
    s_.Text2.clear();
    return;
  }
  if (m_.Continuous) {
    std::string slant = "0";
    const double run = (double(m_.X) - m_.W) / 2;
    // A strip's sloped faces get formwork only when steeper than 0.3 rise per run. X 1.2 and W 0.4
    // give a run of 0.4; Hs 0.2 makes the ratio 0.5, so each side adds sqrt(0.16+0.04) = 0.447 to
    // Hb. Both sides count, over L (0 when L is negative).
    if (m_.Hs > 0 && run > 0 && m_.Hs / run > 0.3) slant = Up2(std::sqrt(run * run + double(m_.Hs) * m_.Hs));
    Fig("(" + Up2(m_.Hb) + "+" + slant + ")*" + (m_.L < 0 ? std::string("0") : Up2(m_.L)) + "*2",
        b_->Form.Formula, b_->Form.Product, b_->Form.Qty);
    return;
  }
  std::string slope;
  s_.Text2.clear();
  if (m_.Hs > 0) {
    // The runs use the unrounded sizes. The sizes are then rounded to two decimals in m_ itself,
    // and Layers, Earthwork and Bars work with these rounded values.
    const double runY = (double(m_.Y) - m_.CY) / 2, runX = (double(m_.X) - m_.CX) / 2;
    m_.X = Num(Up2(m_.X));
    m_.Y = Num(Up2(m_.Y));
    m_.CX = Num(Up2(m_.CX));
    m_.CY = Num(Up2(m_.CY));
    // A run of 0 (a column as wide as the footing) is a vertical face: steep.
    auto steep = [this](double run) { return run == 0 || m_.Hs / run > 0.3; };
    double sum = 0;
    std::string t;
    // Each steep pair of opposite faces counts as two trapezoids between the footing and column
    // widths, with the slant as their height.
    if (steep(runY)) {
      const std::string sY = Up2(std::sqrt(runY * runY + double(m_.Hs) * m_.Hs));
      sum += Num(sY) * (double(m_.X) + m_.CX) / 2 * 2;
      t += "(" + Up2(m_.X) + "+" + Up2(m_.CX) + ")/2*" + sY + "*2+B";
    }
    if (steep(runX)) {
      const std::string sX = Up2(std::sqrt(runX * runX + double(m_.Hs) * m_.Hs));
      sum += Num(sX) * (double(m_.Y) + m_.CY) / 2 * 2;
      t += "(" + Up2(m_.Y) + "+" + Up2(m_.CY) + ")/2*" + sX + "*2";
    }
    // When neither face pair is steep, the slope part and its sub-line text are dropped.
    if (std::fabs(sum) >= 0.0001) {
      slope = Up2(sum);
      s_.Text2 = t;
    }
  }
  const std::string base = ShapePerimeter(Up2(m_.X), Up2(m_.Y), Up2(m_.Hb), Up2(m_.Z));
  Fig(slope.empty() ? base : base + "+" + slope, b_->Form.Formula, b_->Form.Product, b_->Form.Qty);
  s_.Text2 = CutToBytes(base + "A" + s_.Text2, 200);
}

// Blinding, gravel and rubble volumes under the member. Each layer is widened on every side by its
// own extension from the first grade row. A strip uses the widened X times its length; an isolated
// footing uses the plan shape of the widened sizes.
void FootingPass::Layers() {
  const ShiyoGradeRec& g0 = w_.Work.GradeRows[0];
  auto sizes = [this](float e) {
    return std::array<std::string, 3>{Up2(m_.X + 2 * e), Up2(m_.Y + 2 * e), Up2(m_.Z + 2 * e)};
  };
  const std::string L = Up2(m_.L);
  // 捨コン and its formwork
  {
    const auto s = sizes(SpecReal(g0, kBlindingExt));
    // Blinding and gravel thicknesses enter with three decimals, rubble with two.
    EarthFig(kBlinding, m_.Continuous ? s[0] + "*" + L + "*" + FormatFix3(m_.TB)
                                      : ShapeVolume(s[0], s[1], FormatFix3(m_.TB), s[2]));
    // Blinding formwork is added only when the run's conditions ask for it and there is blinding.
    // It is the strip's two edges or the widened outline length.
    if (w_.Cond.SuteconFormwork && m_.TB > 0)
      EarthFig(kBlindingForm, m_.Continuous ? L + "*2" : ShapePerimeter(s[0], s[1], "sute", s[2]));
  }
  // 地業
  {
    const auto s = sizes(SpecReal(g0, kGravelExt));
    EarthFig(kGravel, m_.Continuous ? s[0] + "*" + L + "*" + FormatFix3(m_.TG)
                                    : ShapeVolume(s[0], s[1], FormatFix3(m_.TG), s[2]));
  }
  // ラップル and its formwork
  {
    const auto s = sizes(SpecReal(g0, kRubbleExt));
    const std::string t = Up2(m_.TR);
    EarthFig(kRubble, m_.Continuous ? s[0] + "*" + t + "*" + LengthText() : ShapeVolume(s[0], s[1], t, s[2]));
    // A strip always gets rubble formwork on both sides; an isolated footing without rubble gets a
    // fixed 0.00.
    if (m_.Continuous)
      EarthFig(kRubbleForm, t + "*" + LengthText() + "*2");
    else if (std::fabs(m_.TR) < 0.001f)
      b_->Earth[kRubbleForm].Qty = "0.00";
    else
      EarthFig(kRubbleForm, ShapePerimeter(s[0], s[1], t, s[2]));
  }
}

void FootingPass::Earthwork() {
  // With the earthwork flag off, the five excavation groups are cleared. Otherwise an empty
  // earlier quantity counts as 0.00.
  if (!m_.FlagD) {
    for (size_t g : {kDig, kFill, kStrip, kBackfill, kSurplus}) b_->Earth[g].Qty.clear();
    return;
  }
  const int32_t n = 1;
  auto qtyOr0 = [](const std::string& q) { return q.empty() ? std::string("0.00") : q; };
  const std::string C = qtyOr0(b_->Conc.Qty), B = qtyOr0(b_->Earth[kBlinding].Qty),
                    G = qtyOr0(b_->Earth[kGravel].Qty), R = qtyOr0(b_->Earth[kRubble].Qty);
  const double X = m_.X, Y = m_.Y, cX = m_.CX, cY = m_.CY, hb = m_.Hb, hs = m_.Hs;
  const double vs = ((2 * X + cX) * Y + (X + 2 * cX) * cY) * hs / 6;
  const std::string vsText = Up2(vs);
  const double layers = double(m_.TR) + m_.TG + m_.TB;
  // Dig depth to the bottom of the lowest layer. For a strip it is the slope and base heights less
  // the offset Go; otherwise it is GL less the footing bottom. All layer thicknesses are added in
  // both cases.
  const float d = m_.Continuous ? static_cast<float>(hs - m_.Go + hb + layers)
                                : static_cast<float>(m_.GL - m_.Bottom + layers);
  // A negative depth puts the bottom above ground. Only fill is figured, widened by the extension
  // of the first present layer in the order gravel, rubble, blinding. The method then returns
  // before dig, surplus and backfill.
  if (d < 0) {
    const float e = m_.TG > 0   ? SpecReal(w_.Work.GradeRows[0], kGravelExt)
                    : m_.TR > 0 ? SpecReal(w_.Work.GradeRows[0], kRubbleExt)
                    : m_.TB > 0 ? SpecReal(w_.Work.GradeRows[0], kBlindingExt)
                                : 0.0f;
    const std::string ad = Up2(std::fabs(d));
    EarthFig(kFill, m_.Continuous ? "(" + Up2(X) + "+" + Up2(e) + "*2)*" + Up2(m_.L) + "*" + ad
                                  : "(" + Up2(X) + "+" + Up2(e) + "*2)*(" + Up2(Y) + "+" + Up2(e) + "*2)*" + ad);
    return;
  }
  // The working width on each side comes from the run's excavation-width setting for this depth. A
  // strip is dug over Le.
  const float w = YoboriWidth(w_.Cond.YoboriPattern, w_.Cond.YoboriFixed, d);
  EarthFig(kDig, m_.Continuous
                     ? "(" + Up2(X) + "+" + Up2(w) + "*2)*" + Up2(m_.Le) + "*" + Up2(d)
                     : "(" + Up2(X) + "+" + Up2(w) + "*2)*(" + Up2(Y) + "+" + Up2(w) + "*2)*" + Up2(d));

  // Surplus soil: the layers and the part of the footing below the ground.
  const double q = RoundTo2(d);
  // Cumulative heights from the rubble bottom: the tops of rubble, gravel, blinding, base and
  // slope. The rounded depth q picks how many lie fully below ground, and the layer it ends in
  // counts in proportion.
  const double H1 = RoundTo2(m_.TR), H2 = RoundTo2(static_cast<float>(m_.TR + m_.TG)),
               H3 = RoundTo2(static_cast<float>(layers)), H4 = RoundTo2(static_cast<float>(layers + hb)),
               H5 = RoundTo2(static_cast<float>(layers + hb + hs));
  const std::string L = Up2(m_.L);
  const double P = (NumberOfText(C) / n - NumberOfText(vsText)) * n;  // the base part of the concrete
  std::string surplus;
  if (q >= H5) {
    surplus = R + "+" + G + "+" + B + "+" + C;
  } else if (q >= H4) {
    // s is the buried slope height. The section narrows linearly toward cX and cY: with X=2,
    // cX=0.6, hs=0.3 and s=0.15, a = 0.6+1.4*0.5 = 1.3. The buried slope is the prismoid between
    // X,Y and a,b.
    const double s = q - hb - m_.TB - m_.TG - m_.TR;
    if (!m_.Continuous) {
      const double a = hs == 0 ? 0 : cX + (X - cX) * (hs - s) / hs;
      const double b = hs == 0 ? 0 : cY + (Y - cY) * (hs - s) / hs;
      const double v = n * s / 6 * ((2 * a + X) * b + (2 * X + a) * Y);
      surplus = R + "+" + G + "+" + B + "+" + Up2(P) + "+" + Up2(v);
    } else {
      const std::string p = Up2(X * hb);
      // For a strip, k widens W toward the section width at height s. That trapezoid is added to
      // the base X*hb and multiplied by L.
      const double k = std::fabs(hs) < 0.001 ? 0 : (X - m_.W) / 2 * (hs - s) / hs;
      const double area = (X + m_.W + 2 * k) / 2 * s;
      surplus = std::fabs(area) < 0.001 ? R + "+" + G + "+" + B + "+" + p + "*" + L
                                        : R + "+" + G + "+" + B + "+(" + p + "+" + Up2(area) + ")*" + L;
    }
  } else if (q >= H3) {
    // Depth ends inside the base: the base part P, in proportion to the buried height (X*L per
    // metre of depth for a strip).
    const double above = q - m_.TB - m_.TG - m_.TR;
    const double v = m_.Continuous ? X * above * m_.L : (hb == 0 ? 0 : NumberOfText(Up2(P)) * above / hb);
    surplus = R + "+" + G + "+" + B + "+" + Up2(v);
  } else if (q >= H2) {
    // Shallower depths take a proportional share of the one layer they end in; a layer of zero
    // thickness gives 0.
    surplus = R + "+" + G + "+" + Up2(m_.TB == 0 ? 0 : NumberOfText(B) * (q - m_.TG - m_.TR) / m_.TB);
  } else if (q >= H1) {
    surplus = R + "+" + Up2(m_.TG == 0 ? 0 : NumberOfText(G) * (q - m_.TR) / m_.TG);
  } else {
    surplus = Up2(m_.TR == 0 ? 0 : NumberOfText(R) * q / m_.TR);
  }
  if (m_.Continuous) {
    // The buried share of the ground beam; a beam of no depth buries none.
    double p = 0;
    if (double(m_.Go) + m_.Db > 0) {
      // With Go=-0.2, Db=0.8 and Vb=1.6: (0.8-0.6)/0.8*1.6 = 0.4. A share of 0 or below counts
      // none, and Go+Db at or below 0 counts the whole volume.
      p = m_.Db == 0 ? 0 : (double(m_.Db) - (double(m_.Go) + m_.Db)) / m_.Db * m_.Vb;
      if (p <= 0) p = 0;
    } else {
      p = m_.Vb;
    }
    surplus += "+" + Up2(p);
  }
  PutOnceFigure(f_, surplus, n, b_->Earth[kSurplus]);
  // Backfill is the dig quantity text less the surplus quantity text; both use n = 1.
  PutOnceFigure(f_, b_->Earth[kDig].Qty + "-" + b_->Earth[kSurplus].Qty, n, b_->Earth[kBackfill]);
}

// --- bars -----------------------------------------------------------------------

constexpr const char* kRowLabels[6] = {"横ベース筋", "縦ベース筋", "横ハカマ筋", "縦ハカマ筋", "ダイヤ筋", "フープ筋"};

// Adds one or two bar lines per list slot, in slot order: the slot's first kind, and its second
// kind when KindCount is 2.
void FootingPass::Bars() {
  BarRowSink sink(run_, *b_);
  for (int32_t g = 0; g < 6; ++g) {
    const RebarSlot& r = m_.Rows[static_cast<size_t>(g)];
    if (r.KindCount == 0) continue;
    if (g == 4 && m_.Continuous) continue;  // no diagonal bars in a strip
    int32_t a = 0, b = 0;
    // Base and skirt bars are given as counts, or with IsPitch 1 as a pitch over the width they
    // spread across: Y for groups 0 and 2, X for groups 1 and 3. For two kinds, a pitch count c
    // gives c/2 to the second and the rest to the first, so 7 gives 4 and 3. Other IsPitch values
    // leave both counts 0.
    if (g <= 3) {
      if (r.IsPitch == 0) {
        a = r.Count1;
        b = r.Count2;
      } else if (r.IsPitch == 1) {
        const float spacing = (g == 0 || g == 2) ? m_.Y : m_.X;
        const int32_t c = BarCountByPitch(spacing, r.Count1);
        if (r.KindCount == 1) {
          a = c;
        } else if (r.KindCount == 2) {
          b = c / 2;
          a = c - c / 2;
        }
      }
    } else {
      // Diagonal and hoop groups always take the two values as counts.
      a = r.Count1;
      b = r.Count2;
    }
    BarLine(g, r.Kind1, a, sink);
    if (r.KindCount == 2) BarLine(g, r.Kind2, b, sink);
  }
}

// Builds one bar row. The length formula comes from the footing sizes, plus extra and hook lengths
// at both ends from the kind's grade row, plus joints.
void FootingPass::BarLine(int32_t group, int32_t kind, int32_t count, BarRowSink& sink) {
  std::string label = kRowLabels[group];
  if (m_.Continuous && group == 0) label = "ベース筋";
  if (m_.Continuous && group == 1) label = "配力筋";
  const int32_t g = BarGradeSlot(run_, kind);
  // The grade slot is clamped to the ten grade rows.
  const ShiyoGradeRec& row = w_.Work.GradeRows[static_cast<size_t>(std::clamp(g, 0, 9))];
  const int32_t d = RebarDiameter(RangeOf(run_), kind);
  const float extra = LengthFromSpec(SpecText(row, kExtraText + 6 * static_cast<size_t>(group)), d);
  const float hook = SpecFlag(row, kHookFlag + static_cast<size_t>(group)) ? LengthFromSpec(SpecText(row, kHookText), d)
                                                                          : 0.0f;
  const double X = m_.X, Y = m_.Y, Z = m_.Z;
  double rho = 1;
  // Lengths across a cut shape scale by net area over the full rectangle: X=Y=2 with 0.08 of
  // corners gives 3.92/4 = 0.98. Other shapes keep 1, and a zero-size rectangle gives 0.
  if (m_.Shape == 2 || m_.Shape == 3 || m_.Shape == 5) {
    const double net = m_.Shape == 5 ? (X + Z) / 2 * Y : X * Y - CornerArea();
    rho = X * Y == 0 ? 0 : net / (X * Y);
  }
  // Bars along X are spaced over Y and the other way round; a strip's
  // bars along it are Lb long.
  const double alongY = m_.Continuous ? double(m_.Lb) : Y;
  double l = 0;
  switch (group) {
    case 0: l = X * rho; break;
    case 1: l = alongY * rho; break;
    // Skirt bars follow the slope. The length is the flat width a (beam width for a strip, column
    // width otherwise) plus two slanted legs, and the formula later adds the base height twice.
    case 2: {
      l = X * rho;
      const double a = m_.Continuous ? m_.W : m_.CX;
      if (m_.Hs != 0) l = a + 2 * std::sqrt(std::pow((l - a) / 2, 2) + double(m_.Hs) * m_.Hs);
      break;
    }
    case 3: {
      l = alongY * rho;
      if (m_.Hs != 0 && !m_.Continuous)
        l = m_.CY + 2 * std::sqrt(std::pow((l - m_.CY) / 2, 2) + double(m_.Hs) * m_.Hs);
      break;
    }
    case 4: l = std::sqrt(X * X + Y * Y); break;
    // Hoop length round the plan outline, matching ShapePerimeter; shapes outside 1-5 give 0.
    case 5: {
      if (m_.Shape == 1 || m_.Shape == 3) {
        l = 2 * Y + 2 * X;
      } else if (m_.Shape == 2 || m_.Shape == 4) {
        double s = 0, dg = 0;
        for (size_t k = 0; k < 4; ++k) {
          const double a = m_.Legs[2 * k], b = m_.Legs[2 * k + 1];
          s += a + b;
          dg += std::sqrt(a * a + b * b);
        }
        l = 2 * Y + 2 * X - s + dg;
      } else if (m_.Shape == 5) {
        l = X + Y + Z + std::sqrt((X - Z) * (X - Z) + Y * Y);
      }
      break;
    }
  }
  std::string formula = Up2(l);
  if (group == 2 || group == 3) formula = Up2(m_.Hb) + "*2+" + Up2(l);
  if (extra != 0) formula += "+" + Up2(extra) + "*2";
  if (hook != 0) formula += "+" + Up2(hook) + "*2";
  bool weld = false;
  // The joint count is decided on the evaluated length. Welded joints go to a separate count of
  // joints × bars × members; otherwise one lap length per joint is added to the bar formula.
  const int32_t joints =
      AutoJointCount(RangeOf(run_), kind, WeldKind(row), weld, static_cast<float>(sink.Value(formula)));
  std::string welds;
  if (weld) {
    welds = CountProductText({joints, count, w_.Work.MemberCount});
  } else if (joints > 0) {
    formula += "+" + Up2(LengthFromSpec(SpecText(row, kJointText), d)) + "*" + std::to_string(joints);
  }
  sink.Put(label, RebarKindName(run_, kind), formula, {std::to_string(count), std::to_string(w_.Work.MemberCount)},
           welds);
}

// --- storing ------------------------------------------------------------------------

void FootingPass::Store() {
  // Earth mode 1 drops dig and backfill from the stored block; mode 2 also drops surplus and fill.
  if (w_.Cond.EarthMode == 1 || w_.Cond.EarthMode == 2) {
    for (size_t g : {kDig, kBackfill}) b_->Earth[g] = EarthItem{};
    if (w_.Cond.EarthMode == 2)
      for (size_t g : {kSurplus, kFill}) b_->Earth[g] = EarthItem{};
  }
  b_->Name = w_.Work.MemberName;
  // The memo shows the base bottom level: for a strip Go+Hl less the slope and base heights,
  // otherwise the footing bottom. It is headed by the strip label or the placement index.
  const float level = m_.Continuous ? m_.Go + m_.Hl - m_.Hs - m_.Hb : m_.Bottom;
  const std::string head = m_.Continuous ? "(布基礎) " + m_.Label : std::to_string(m_.PlanIndex);
  b_->Memo = CutToBytes(head + "  ベース底  " + Up2(level) + " m    ", 100);

  // Quantities add into the result record of the name, and then the block and its sub-line go to
  // the kept members.
  ResultRec& r = ResultOfName(w_.Lists.ResultRecs, b_->Name);
  r.MemberCount += w_.Work.MemberCount;
  AddConcFormToResult(r, *b_, m_.ConcKind, m_.FormKind);
  AddEarthToResult(r, *b_);
  AddRebarToResult(r, *b_, RangeOf(run_));
  AddWeldsToResult(r, *b_, w_.GasLabels, true);
  KeepMember(w_.Lists, std::move(b_), s_);
}

void FootingPass::CalcMember() {
  // Each member starts from a renewed block, a blank sub-line and a member count of 1.
  w_.Lists.MemberBlocks.Renew(b_);
  s_ = SubLine{};
  w_.Work.MemberCount = 1;
  Concrete();
  Formwork();
  // A strip of no positive length gets no layers.
  if (!m_.Continuous || m_.L > 0) Layers();
  Earthwork();
  w_.Work.BarLineCount = 0;
  // From here on a strip's Y is its length, so pitch counts of groups 0 and 2 spread along it.
  if (m_.Continuous) m_.Y = m_.L;
  Bars();
  CalcAddConcFormItems(run_, *b_);
  CopyGradeJointsForAddedBars(w_.Work);
  CalcAddRebarItems(run_, *b_);
  Store();
}

void FootingPass::JunctionRecord(const char* name, const std::array<float, 100>& values) {
  ResultRec r = DeductionRecord(name);
  // The values are footing formwork areas covered by ground beams or walls.
  for (size_t k = 0; k < kKinds; ++k) r.Formwork[k] = Up2(-std::max(0.0f, values[k]));
  w_.Lists.ResultRecs.push_back(r);
}

void FootingPass::Run() {
  // The spec part, the floor's footing grade rows and its thickenings are set once for every
  // member of the pass.
  BeginPartPass(w_);
  w_.Work.SpecPart = 1;
  w_.Work.GradeRows = FloorGradeRows(run_, kShiyoFooting, floor_);
  w_.Work.GradeThickening = FloorThickenings(run_, floor_);
  // False for the isolated footings; it turns true with the first span and stays true to the end
  // of the pass.
  run_.ContinuousFooting = false;

  // Isolated footings: every placement of each footing name, in list order.
  const auto& plan = run_.Plans[static_cast<size_t>(floor_)].Members;
  const auto& list = run_.Lists.Footing;
  if (!plan.empty() && !list.empty()) {
    auto find = [&](std::vector<bool>& taken) {
      // Each search starts from a fresh member, so no value carries over between placements.
      m_ = FootingMember{};
      return FindNextPlacement(plan, taken);
    };
    ForEachListedPlacement(w_.Work, list, plan.size(), find, [&] {
      LoadColumnAbove();
      CalcMember();
    });
  }

  // Continuous footings under the ground-beam spans of the girder pass.
  for (const NBaseRec& nb : ReadNBaseFile(run_.Work)) {
    // Each span is treated as a rectangle (shape 1) with the record's section, and the span values
    // fill the strip fields. CX and CY stay 0 from the fresh member, and ColumnA and ColumnB are
    // zeroed with them.
    run_.ContinuousFooting = true;
    w_.Work.MemberName = nb.Name;
    m_ = FootingMember{};
    // A name without a footing record has no section to compute (the data
    // check names it): the span is left out.
    if (!LoadRecord(nb.Name)) continue;
    m_.Continuous = true;
    m_.Shape = 1;
    m_.L = nb.Length;
    m_.Lb = nb.BarLength;
    m_.W = nb.BeamWidth;
    m_.Db = nb.BeamDepth;
    m_.Go = nb.LevelOffset;
    m_.Vb = nb.BeamVolume;
    m_.Le = nb.DigLength;
    m_.Hl = nb.GroundLevel;
    m_.Label = nb.Label;
    w_.Work.ColumnA = w_.Work.ColumnB = 0;
    CalcMember();
  }

  JunctionRecord("梁接続", run_.JunctionFooting);
  JunctionRecord("壁接続", run_.JunctionWall);
  RunHeaderBlocks& h = run_.Blocks;
  FinishPartPass(run_.Work, w_, PassNamesOf(run_, kPartFooting), h, OptionItemsOf(run_.Work));
}

}  // namespace

// Runs one footing pass over floor entry run.W.FloorIndex.
void Footing_Calc(CalcRun& run) { FootingPass(run).Run(); }

}  // namespace vorb
