// The pressure-slab pass: the member loop, the list data of a member, its
// concrete, formwork, blinding, groundwork and earthwork texts and the
// summary of a member into the result record of its name.
#include "calc/slabs/RPlatePass.h"
#include "calc/basis/OptionItems.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "calc/basis/ColumnPassKit.h"
#include "calc/basis/PassResults.h"
#include "calc/slabs/RPlateWork.h"
#include "common/Cp932.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"

namespace vorb {

namespace {

// Indices into b.Earth used by this pass. Slot 0 is blinding concrete, slot 1 its formwork, slot 2
// groundwork, and slots 5 to 9 the excavation results. Summarize also totals slot 3 by number, but
// not slot 4.
constexpr size_t kBlinding = 0, kBlindingForm = 1, kGround = 2, kDig = 5, kFill = 6, kStrip = 7, kBackfill = 8,
                 kSurplus = 9;

// A formula evaluated as the evaluator reads it; an empty text is 0.
double Eval(RPlateState& s, std::string_view text) {
  // A text that is empty or holds only spaces gives 0 without calling the evaluator, so an unset
  // opening or step factor adds nothing.
  if (text.find_first_not_of(' ') == std::string_view::npos) return 0.0;
  return EvalFormula(s.run.W.Formula1, text);
}

// The side lengths live as variables in the shared evaluator Formula1, not in the texts. Both
// letter cases are bound, so user formulas may write either. This must run before any opening or
// step text is evaluated.
void SetSideVars(RPlateState& s) {
  TFormula& f = s.run.W.Formula1;
  f.SetVar("L", s.L);
  f.SetVar("l", s.L);
  f.SetVar("S", s.S);
  f.SetVar("s", s.S);
}

// The formula, its product for the member count and the quantity.
void Complete(RPlateState& s, const std::string& formula, std::string& f, std::string& p, std::string& q) {
  // The formula is cut to 100 bytes before it is evaluated, so the stored text and the value
  // computed from it always agree, even when the built text was longer.
  f = CutToBytes(formula, 100);
  const double v = Eval(s, f);
  // The member count goes in as text, and MakeFigure returns both the product text and the
  // quantity text.
  Figure fig = MakeFigure(s.run.W.Formula1, v, {std::to_string(s.run.W.Work.MemberCount)});
  p = fig.Product;
  q = fig.Qty;
}
void Complete(RPlateState& s, const std::string& formula, EarthItem& e) { Complete(s, formula, e.Formula, e.Product, e.Qty); }

// Each opening area is a formula text in OpenName, evaluated against the current L and S.
float PlateOpeningArea(RPlateState& s, size_t i) {
  SetSideVars(s);
  return static_cast<float>(Eval(s, s.PlanItem->OpenName[i]));
}

double PlanOpeningSum(RPlateState& s) {
  double sum = 0;
  // OpenCount is clamped to 0..kFszRegionItems, so a negative count gives no loop and a large one
  // cannot run past the opening arrays.
  const auto n = static_cast<size_t>(std::clamp(s.PlanItem->OpenCount, 0, kFszRegionItems));
  for (size_t i = 0; i < n; ++i) {
    const float v = PlateOpeningArea(s, i);
    // An opening of area 0.5 or less is deducted only when OpenLackDeduct is set. For example,
    // area 0.4 with count 2 adds 0.8 only then, while area 1.2 with count 3 always adds 3.6.
    if (v > 0.5f || s.run.W.Cond.OpenLackDeduct != 0) sum += double(s.PlanItem->OpenNum[i]) * v;
  }
  return sum;
}

// The member pointer picks which deduction flag counts, so one loop serves concrete and formwork.
// Rows with X of 0 are skipped.
double RowOpeningSum(const RPlateState& s, bool RpOpeningRow::*flag) {
  double sum = 0;
  for (const RpOpeningRow& r : s.Openings)
    if (r.X != 0 && r.*flag) sum += double(r.X) * r.Y;
  return sum;
}

// The plan part comes first, then the list-row part, each written as "-" and its FormatUp2 text;
// either part is dropped when absent. Callers choose the test: concrete and formwork pass plan !=
// 0, while the ground items pass plan > 0.
std::string Deduction(double plan, bool planQualifies, double rows) {
  std::string d = planQualifies ? "-" + FormatUp2(static_cast<float>(plan)) : std::string();
  if (rows > 0) d += "-" + FormatUp2(static_cast<float>(rows));
  return d;
}

struct StepFactors {
  double a = 0, b = 0, c = 0;
};

// The last '*' splits off c, and the first '*' of the rest splits a from b. For "1*2*3*4" this
// gives a "1", b "2*3" (evaluated as 6) and c "4". For "3*0.5", a is empty (0), b is 3 and c is
// 0.5. With no '*', only c is set.
StepFactors PlateStepFactors(RPlateState& s, size_t j) {
  const std::string& text = s.PlanItem->StepName[j];
  std::string head, c = text;
  if (auto k = text.rfind('*'); k != std::string::npos) {
    head = text.substr(0, k);
    c = text.substr(k + 1);
  }
  std::string a, b = head;
  if (auto k = head.find('*'); k != std::string::npos) {
    a = head.substr(0, k);
    b = head.substr(k + 1);
  }
  SetSideVars(s);
  StepFactors f;
  f.a = Eval(s, a);
  f.b = Eval(s, b);
  f.c = Eval(s, c);
  return f;
}

// Returns the wall area for a step position code, with x subtracted as many times as the formula
// for that code shows. For example, code 5 with a=2, b=3, c=0.5, x=0.3 gives 0.5*(4+6-1.2)=4.4.
// Codes outside 1..15 give 0.
double StepWallArea(const StepFactors& f, int32_t code, double x) {
  switch (code) {
    case 1: case 3: case 7: case 9: return f.c * (f.a + f.b - x);
    case 2: case 8: return f.c * (f.a + 2 * f.b - 2 * x);
    case 4: case 6: return f.c * (2 * f.a + f.b - 2 * x);
    case 5: return f.c * (2 * f.a + 2 * f.b - 4 * x);
    case 10: case 12: case 13: case 15: return f.a * f.c;
    case 11: case 14: return 2 * f.a * f.c;
    default: return 0;
  }
}

// Same code groups as StepWallArea, but t is taken off each side run. For example, code 1 with
// a=2, b=3, c=0.5, t=0.3 gives 0.5*(1.7+2.7)=2.2.
double StepInnerArea(const StepFactors& f, int32_t code, double t) {
  switch (code) {
    case 2: case 8: return f.c * ((f.a - 2 * t) + 2 * (f.b - t));
    case 4: case 6: return f.c * ((f.b - 2 * t) + 2 * (f.a - t));
    case 5: return f.c * (2 * (f.a - 2 * t) + 2 * (f.b - 2 * t));
    case 10: case 12: case 13: case 15: return f.a * f.c;
    case 11: case 14: return 2 * f.a * f.c;
    case 1: case 3: case 7: case 9: return f.c * ((f.a - t) + (f.b - t));
    default: return 0;
  }
}

// The thickening pieces along sides at girder faces, on the slab's side.
std::vector<std::pair<int32_t, int32_t>> SlabSidePieces(const RPlateState& s) {
  return PiecesOnSlabSide(s.Pieces, s.SideSeg.data(), s.SideDir.data());
}

size_t StepCount(const RPlateState& s) { return static_cast<size_t>(std::clamp(s.PlanItem->StepCount, 0, kFszRegionItems)); }

// When concrete is off, the quantity is cleared, and Summarize then turns it into "0.00" for the
// totals.
void WriteConcrete(RPlateState& s, MemberBlock& b) {
  if (!s.ConcreteOn) {
    b.Conc.Qty.clear();
    return;
  }
  const std::string lt = FormatUp2(s.L), st = FormatUp2(s.S);
  const double plan = PlanOpeningSum(s);
  const std::string d = Deduction(plan, plan != 0, RowOpeningSum(s, &RpOpeningRow::DedConc));
  double steps = 0;
  for (size_t j = 0; j < StepCount(s); ++j)
    steps += StepWallArea(PlateStepFactors(s, j), s.PlanItem->StepPos[j], s.Thickness);
  const std::string a = steps != 0 ? "+" + FormatUp2(static_cast<float>(steps)) : std::string();
  // With no deduction and no step area, the plain L*S*thickness form is used; otherwise the area
  // terms are bracketed before multiplying by the thickness.
  const std::string formula = d.empty() && a.empty() ? lt + "*" + st + "*" + FormatFix3(s.Thickness)
                                                     : "(" + lt + "*" + st + d + a + ")*" + FormatFix3(s.Thickness);
  ThickeningConcreteRows(s.run.W.Formula1, b.Conc, s.Pieces, SlabSidePieces(s), s.TopLevel, s.BottomLevel,
                         s.Thickness, s.ConcreteType, std::to_string(s.run.W.Work.MemberCount));
  Complete(s, formula, b.Conc.Formula, b.Conc.Product, b.Conc.Qty);
}

void WriteFormwork(RPlateState& s, MemberBlock& b) {
  // TopFormCounted is reset here because the state is reused member after member, and Summarize
  // reads this flag for the memo. Without the reset, a member with no formwork would show the
  // previous member's top-formwork label.
  if (!s.FormworkOn || s.PlanItem->Below != 0) {
    b.Form.Qty.clear();
    s.TopFormCounted = false;
    return;
  }
  const double plan = PlanOpeningSum(s);
  const std::string d = Deduction(plan, plan != 0, RowOpeningSum(s, &RpOpeningRow::DedForm));
  double walls = 0, inner = 0;
  for (size_t j = 0; j < StepCount(s); ++j) {
    const StepFactors f = PlateStepFactors(s, j);
    walls += StepWallArea(f, s.PlanItem->StepPos[j], 0);
    inner += StepInnerArea(f, s.PlanItem->StepPos[j], s.Thickness);
  }
  const std::string a = walls != 0 || inner != 0 ? "+" + FormatUp2(static_cast<float>(walls + inner)) : std::string();
  std::string formula = FormatUp2(s.L) + "*" + FormatUp2(s.S) + d + a;
  // Top-face formwork doubles the whole area only when MaxSlope exceeds 0.3 and the UpperFormwork
  // condition is on. For example, "20.00" becomes "(20.00)*2".
  s.TopFormCounted = double(s.MaxSlope) > 0.3 && s.run.W.Cond.UpperFormwork != 0;
  if (s.TopFormCounted) formula = "(" + formula + ")*2";
  ThickeningFormworkRows(s.run.W.Formula1, b.Form, s.Pieces, SlabSidePieces(s), s.BottomLevel, s.FormworkKind,
                         std::to_string(s.run.W.Work.MemberCount));
  Complete(s, formula, b.Form.Formula, b.Form.Product, b.Form.Qty);
}

void WriteGround(RPlateState& s, MemberBlock& b) {
  // The Below code decides the ground items: blinding for codes 3 and above, groundwork only for
  // codes 1 and 4.
  const int32_t code = s.PlanItem->Below;
  const std::string lt = FormatUp2(s.L), st = FormatUp2(s.S);
  const double plan = PlanOpeningSum(s);
  const std::string d = Deduction(plan, plan > 0, RowOpeningSum(s, &RpOpeningRow::DedConc));
  if (code < 3)
    b.Earth[kBlinding].Qty.clear();
  else
    Complete(s, "(" + lt + "*" + st + d + ")*" + FormatFix3(s.Blinding), b.Earth[kBlinding]);
  // Blinding formwork is the perimeter L*2+S*2. When the condition is off or the blinding
  // thickness is 0, slot 1 is not touched here at all.
  if (s.run.W.Cond.SuteconFormwork != 0 && s.Blinding > 0) {
    if (code < 3)
      b.Earth[kBlindingForm].Qty.clear();
    else
      Complete(s, lt + "*2+" + st + "*2", b.Earth[kBlindingForm]);
  }
  if (code != 1 && code != 4)
    b.Earth[kGround].Qty.clear();
  else
    Complete(s, "(" + lt + "*" + st + d + ")*" + FormatFix3(s.Groundwork), b.Earth[kGround]);
}

void WriteEarthwork(RPlateState& s, MemberBlock& b) {
  const int32_t code = s.PlanItem->Below;
  // Codes 0 and 2 have no earthwork; every excavation slot is cleared, including kStrip, and the
  // depth and levels are left untouched.
  if (!s.EarthworkOn || code == 0 || code == 2) {
    for (size_t k : {kDig, kFill, kStrip, kBackfill, kSurplus}) b.Earth[k].Qty.clear();
    return;
  }
  const float gl = RpGLSetting(s);
  double sum = 0;
  int32_t k = 0;
  // The ground level is the mean GLLevel over support points whose member name is empty or begins
  // with F or f. A level above kFszUnsetLimit counts as the GL setting. The list stops at the
  // first entry above 9000, and out-of-range indices are skipped without being counted. For
  // example, levels -0.1 and -0.3 give g = -0.2.
  for (int32_t e : s.PlanItem->SPoint) {
    if (e > 9000) break;
    const int32_t p = FszNodeIndex(e);
    if (p < 0 || p >= static_cast<int32_t>(s.Plan.Members.size())) continue;
    const FszMemberRec& m = s.Plan.Members[static_cast<size_t>(p)];
    if (!m.Name.empty() && m.Name[0] != 'F' && m.Name[0] != 'f') continue;
    sum += m.GLLevel > kFszUnsetLimit ? gl : m.GLLevel;
    ++k;
  }
  // With no point counted, the GL setting is used directly.
  const double g = k > 0 ? sum / k : gl;
  // For a sloped member, the side tops' midpoints are summed over the first sides and divided by
  // k, the number of points counted. Only a member marked kRpSloped then has its bottom moved to
  // that top minus the thickness. A flat member with that mark gets -thickness instead.
  if (std::fabs(s.MaxSlope) >= 0.001f) {
    double top = 0;
    for (int32_t j = 0; j < k && j <= kRpSides; ++j)
      top += (double(s.SideTopFrom[static_cast<size_t>(j)]) + s.SideTopTo[static_cast<size_t>(j)]) / 2;
    top = k > 0 ? top / k : 0;
    if (s.SlopeMark == kRpSloped) s.BottomLevel = static_cast<float>(top - s.Thickness);
  } else if (s.SlopeMark == kRpSloped) {
    s.BottomLevel = -s.Thickness;
  }
  // Example: g = -0.2, bottom = -1.0, code 4, groundwork 0.15 and blinding 0.05 give a depth of
  // 1.0.
  double d = g - s.BottomLevel;
  if (code == 1 || code == 4) d += s.Groundwork;
  if (code == 3 || code == 4) d += s.Blinding;
  const float df = static_cast<float>(d);
  // A non-negative depth writes dig, backfill and surplus; a negative depth writes only fill, over
  // the slab sides, using the depth's magnitude.
  if (df >= 0) {
    Complete(s, FormatUp2(s.ExcavL) + "*" + FormatUp2(s.ExcavS) + "*" + FormatUp2(df), b.Earth[kDig]);
    const float band = static_cast<float>(double(s.L) * s.S - double(s.ExcavL) * s.ExcavS);
    Complete(s, "-" + FormatUp2(band) + "*" + FormatUp2(df), b.Earth[kBackfill]);
    const std::string& back = b.Earth[kBackfill].Qty;
    // Surplus is dig minus backfill, built from their quantity texts. A leading '-' on the
    // backfill flips to '+', so dig "12.00" with backfill "-3.00" gives "12.00+3.00"; otherwise it
    // gives "12.00-3.00".
    const std::string surplus = !back.empty() && back[0] == '-' ? b.Earth[kDig].Qty + "+" + back.substr(1)
                                                                : b.Earth[kDig].Qty + "-" + back;
    Complete(s, surplus, b.Earth[kSurplus]);
  } else {
    Complete(s, FormatUp2(s.L) + "*" + FormatUp2(s.S) + "*" + FormatUp2(-df), b.Earth[kFill]);
  }
}

std::string OrZero(const std::string& t) { return t.empty() ? "0.00" : t; }

void Summarize(RPlateState& s, std::unique_ptr<MemberBlock> held, const SubLine& sub) {
  MemberBlock& b = *held;
  CalcWorkspace& w = s.run.W;
  // Blanking happens before the totals are made, so these items add "0.00" to the record. Mode 1
  // blanks dig and backfill; mode 2 also blanks surplus and fill.
  if (w.Cond.EarthMode == 1 || w.Cond.EarthMode == 2) {
    std::vector<size_t> blank{kDig, kBackfill};
    if (w.Cond.EarthMode == 2) blank.insert(blank.end(), {kSurplus, kFill});
    for (size_t k : blank) b.Earth[k] = EarthItem{};
  }
  b.Name = s.Name;

  // The memo shows the one-based item number, then each side up to the first kRpNone: its line
  // name with any girder-run name, or "(***)___" for a side with no face. It ends with the top
  // level, or a slope label, and is cut to 100 bytes.
  std::string head = "(#" + std::to_string(s.Item + 1) + ")..   ";
  for (size_t e = 0; e < kRpSides && s.SideSeg[e] != kRpNone; ++e) {
    if (s.SideSeg[e] < kRpNoFace) {
      head += s.Plan.Lines[static_cast<size_t>(s.SideSeg[e])].Name;
      const auto run = static_cast<size_t>(GirderRunOf(s.Plan.GirderRuns, s.SideSeg[e]));
      if (run < s.Plan.RunNames.size() && !s.Plan.RunNames[run].empty()) head += " (" + s.Plan.RunNames[run] + ") ";
      head += "...";
    } else
      head += "(***)___";
  }
  head += "..";
  if (std::fabs(s.MaxSlope) < 0.001f)
    head += "SL天 " + FormatUp2(s.TopLevel) + "m";
  else
    head += s.TopFormCounted ? "傾斜(上面型枠)" : "傾斜";
  b.Memo = CutToBytes(head, 100);

  auto& recs = w.Lists.ResultRecs;
  // Members sharing a name add into one record, which is created with zeroed totals the first time
  // that name appears.
  auto found = std::find_if(recs.begin(), recs.end(), [&](const ResultRec& r) { return r.Name == s.Name; });
  if (found == recs.end()) {
    found = recs.emplace(recs.end());
    found->Name = s.Name;
    ZeroResult(*found);
  }
  ResultRec& r = *found;
  r.MemberCount += w.Work.MemberCount;

  // An added item with Kind 0 takes the group's own kind; any other Kind n counts as n-1, and
  // kinds out of range are dropped from the totals. For example, with own kind 2, items of Kind 0
  // and Kind 3 both add to kind 2. The main quantity adds to the own-kind total, then every local
  // sum, "0.00" where unused, adds to its kind's total.
  auto group = [&](QuantityGroup& g, const AddItems& items, int32_t own, std::array<std::string, kKinds>& totals) {
    std::array<std::string, kKinds> local;
    local.fill("0.00");
    auto add = [&](int32_t kind, const std::string& q) {
      if (kind >= 0 && kind < static_cast<int32_t>(kKinds))
        local[static_cast<size_t>(kind)] = AddQtyTexts(local[static_cast<size_t>(kind)], q);
    };
    for (size_t p = 0; p < kAddItems; ++p) {
      if (g.AddQty[p].empty()) continue;
      const int32_t kind = items[p].Kind == 0 ? own : items[p].Kind - 1;
      add(kind, g.AddQty[p]);
      g.AddKind[p] = kind;
    }
    for (size_t p = 0; p < kConcRows; ++p)
      if (!g.RowQty[p].empty()) add(g.RowKind[p], g.RowQty[p]);
    g.Kind = own;
    g.Qty = OrZero(g.Qty);
    if (own >= 0 && own < static_cast<int32_t>(kKinds))
      totals[static_cast<size_t>(own)] = AddQtyTexts(totals[static_cast<size_t>(own)], g.Qty);
    for (size_t k = 0; k < kKinds; ++k) totals[k] = AddQtyTexts(totals[k], local[k]);
  };
  group(b.Conc, w.Work.AddConc, s.ConcreteType, r.Concrete);
  group(b.Form, w.Work.AddForm, s.FormworkKind, r.Formwork);

  for (size_t k : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, kDig, kFill, kStrip, kBackfill, kSurplus}) {
    b.Earth[k].Qty = OrZero(b.Earth[k].Qty);
    r.Earthwork[k] = AddQtyTexts(r.Earthwork[k], b.Earth[k].Qty);
  }

  const RangeMaxRec& range = s.run.RangeData;
  // Every bar row gets at least "0.00", but only RebarKindIndex results 1..100 reach a Rebar
  // total. Added bars are totaled only when their text is not empty, and keep that empty text.
  for (size_t row = 0; row < kBarRows; ++row) {
    const int32_t k = RebarKindIndex(range, b.BarRowKind[row]);
    b.BarRowQty[row] = OrZero(b.BarRowQty[row]);
    if (k >= 1 && k <= 100) r.Rebar[static_cast<size_t>(k - 1)] = AddQtyTexts(r.Rebar[static_cast<size_t>(k - 1)], b.BarRowQty[row]);
  }
  for (size_t i = 0; i < kAddItems; ++i) {
    if (b.BarAddQty[i].empty()) continue;
    const int32_t k = RebarKindIndex(range, b.BarAddKind[i]);
    if (k >= 1 && k <= 100) r.Rebar[static_cast<size_t>(k - 1)] = AddQtyTexts(r.Rebar[static_cast<size_t>(k - 1)], b.BarAddQty[i]);
  }
  // Weld labels take their slots in this order: added items, then bar rows.
  // A label finding no free slot has no total to go to and is left out.
  auto weld = [&](const std::string& kind, const std::string& count) {
    if (count.empty()) return;
    const int32_t slot = GasStringSlot(w.GasLabels, kind);
    if (slot >= 1 && slot <= static_cast<int32_t>(kGasSlots))
      r.Welds[static_cast<size_t>(slot - 1)] = AddQtyTexts(r.Welds[static_cast<size_t>(slot - 1)], count);
  };
  for (size_t i = 0; i < kAddItems; ++i) weld(b.BarAddKind[i], b.BarAddWelds[i]);
  for (size_t row = 0; row < kBarRows; ++row) weld(b.BarRowKind[row], b.BarRowWelds[row]);

  // Ownership of the block moves into the list here, so b and held must not be used afterwards.
  // The sub line is appended in the same order as the blocks.
  w.Lists.MemberBlocks.Adopt(std::move(held));
  w.Lists.SubLines.push_back(sub);
}

void SelectRPlateSpecRows(RPlateState& s) {
  MemberWork& m = s.run.W.Work;
  m.SpecPart = kShiyoRPlate;
  m.GradeRows = GradeRowsOf(s.run.W.Specs, kShiyoRPlate, SpecSetOf(s.run.W.Specs, kShiyoRPlate, s.Floor));
  // For each grade row, its weld kind and its spec text at 16 are copied for the added items.
  for (size_t k = 0; k < kShiyoGrades; ++k) {
    m.AddGradeWeldFrom[k] = WeldKind(m.GradeRows[k]);
    m.AddGradeJoint[k] = SpecText(m.GradeRows[k], 16);
  }
}

int32_t GradeSlotOf(RPlateState& s, int32_t kind) {
  std::array<std::string, 10> names;
  for (size_t k = 0; k < 10; ++k) names[k] = GradeName(s.run.W.Work.GradeRows[k]);
  // A kind outside 1..100 uses an empty grade, and the bar name index is clamped to 0..100. The
  // first ten grade names go in twice.
  const std::string grade = kind >= 1 && kind <= 100 ? G().ReinBarTypeTable.Grade[static_cast<size_t>(kind - 1)] : "";
  return CheckRebarGradeSpec(kShiyoRPlate, grade, s.run.RangeData.RebarName[static_cast<size_t>(std::clamp(kind, 0, 100))],
                             names, names, s.run.W.CalcAbort);
}

void AddedItems(RPlateState& s, MemberBlock& b) {
  CalcWorkspace& w = s.run.W;
  // The side lengths are copied before the added items are calculated, so their formulas can use
  // them.
  w.Work.Vars.SlabSideL = s.L;
  w.Work.Vars.SlabSideS = s.S;
  AddContext c = w.AddContextOfMember();
  c.Range = &s.run.RangeData;
  CalcAddQuantityItems(w.Formula1, c, w.Work.AddConc, b.Conc);
  CalcAddQuantityItems(w.Formula1, c, w.Work.AddForm, b.Form);
  CalcAddBarItems(w.Formula1, c, w.Work.AddBars, b, [&](int32_t kind) { return GradeSlotOf(s, kind); });
}

bool SetItem(RPlateState& s, size_t i) {
  s.Item = static_cast<int32_t>(i);
  s.PlanItem = &s.Plan.RPlateRegions[i];
  // Item, PlanItem and Name are set before the lookup because LookupRPlateListRecord matches on
  // s.Name.
  s.Name = s.PlanItem->Name;
  // An item whose name has no list record is not calculated: the data check
  // names it, and it must not take the previous member's values.
  return !s.Name.empty() && LookupRPlateListRecord(s);
}

// Builds the outline twice: the faces of the second build see the slope of
// the member found by the first.
bool Outline(RPlateState& s) { return BuildRPlateOutline(s) && BuildRPlateOutline(s); }

}  // namespace

bool LookupRPlateListRecord(RPlateState& s) {
  const auto& list = s.run.Lists.RPlate;
  int32_t j = -1;
  // The loop does not stop at a match, so the last record with the name wins. Its index also
  // selects the void record.
  for (size_t k = 0; k < list.size(); ++k)
    if (list[k].Name == s.Name) j = static_cast<int32_t>(k);
  if (j < 0) return false;
  const RPlateLstRec& r = list[static_cast<size_t>(j)];
  s.Thickness = r.Thickness;
  std::copy(r.Slots.begin(), r.Slots.end(), s.BarSlots.begin());
  s.Uniform = false;
  s.BendFlags = {r.BendS1, r.BendL1, r.BendS2, r.BendL2};
  s.Blinding = r.LeanConcThick;
  s.Groundwork = r.GravelThick;
  s.ConcreteOn = r.CalCon != 0;
  s.EarthworkOn = r.CalDo != 0;
  s.FormworkKind = r.KatawakuKind;
  // ConcreteKind 0 takes the spec entry for the floor, clamped to 1..100; any other value n
  // becomes n-1.
  s.ConcreteType = r.ConcreteKind != 0
                       ? r.ConcreteKind - 1
                       : s.run.W.Specs.Type.Entry[static_cast<size_t>(ConcreteKindBase(kShiyoRPlate) + std::clamp(s.Floor, 1, 100))];
  MemberWork& m = s.run.W.Work;
  for (size_t k = 0; k < kAddItems; ++k) {
    m.AddConc[k] = {r.Add.AddCFormula[k], r.Add.AddCTimes[k], r.Add.AddCKind[k], r.Add.AddCMemo[k]};
    m.AddForm[k] = {r.Add.AddKFormula[k], r.Add.AddKTimes[k], r.Add.AddKKind[k], r.Add.AddKMemo[k]};
    m.AddBars[k] = {r.Add.AddTFormula[k], r.Add.AddTCount[k], r.Add.AddTKind[k], r.Add.AddTMemo[k]};
  }
  const auto& voids = s.run.Lists.RPlateVoid;
  const VoidLstRec v = static_cast<size_t>(j) < voids.size() ? voids[static_cast<size_t>(j)] : NewVoidLstRec();
  s.FormworkOn = v.Flag0 != 0;
  s.TieBothSets = v.Flag1 != 0;
  s.ZoneDSlots = v.PairSlots;
  for (size_t d = 0; d < 2; ++d)
    for (size_t k = 0; k < 8; ++k)
      s.Multipliers[d][k] = {v.SecondCounts[8 * d + k].Count1, v.SecondCounts[8 * d + k].Count2};
  s.TieSlots = v.TieSlots;
  s.EndWidthTexts = {v.XU, v.YU, v.XD, v.YD};
  // Every opening row is reset first, so no row is kept from an earlier member. Each deduction
  // flag is true only for the value 1.
  for (size_t k = 0; k < s.Openings.size(); ++k) {
    s.Openings[k] = RpOpeningRow{};
    if (v.OpenSizeX[k] > 0)
      s.Openings[k] = {v.OpenSizeX[k], v.OpenSizeY[k], v.OpenPos[k], v.OpenDedCon[k] == 1, v.OpenDedKata[k] == 1,
                       v.OpenDedRebar[k] == 1};
  }
  return true;
}

// The first loop builds every outline and walks its areas with MarkWalk set. The second loop
// computes each member's quantities. A failed outline ends its loop, and RegionFailed ends both.
void RPlate_Calc(CalcRun& run) {
  CalcWorkspace& w = run.W;
  BeginPartPass(w);
  // Girder contact values are cleared before any member is registered on the girders.
  for (auto& t : run.RPlateGirderContact) t.fill(0.0f);
  RPlateState s(run);
  const size_t count = s.Plan.RPlateRegions.size();
  if (count > 0 && !run.Lists.RPlate.empty()) {
    RegisterRPlatesOnGirders(s);
    for (size_t i = 0; i < count && !s.RegionFailed; ++i) {
      if (!SetItem(s, i)) continue;
      s.ExcavationMode = false;
      if (!Outline(s)) break;
      s.MarkWalk = true;
      RPlateAreaAndSpans(s);
      s.MarkWalk = false;
    }
    for (size_t i = 0; i < count && !s.RegionFailed; ++i) {
      SelectRPlateSpecRows(s);
      if (!SetItem(s, i)) continue;
      s.ExcavationMode = false;
      if (!Outline(s)) break;
      RPlateAreaAndSpans(s);
      std::unique_ptr<MemberBlock> held;
      w.Lists.MemberBlocks.Renew(held);
      MemberBlock& b = *held;
      SubLine sub;
      // The member count is 1 for each member; Complete and Summarize read it.
      w.Work.MemberCount = 1;
      // The notice also fires for a NaN side, but the member is still calculated.
      if (!(s.L > 0) || !(s.S > 0))
        ShowMessage(RpMemberNotice(s, "面積がゼロになっているか、辺の長さがマイナスになっている耐圧版があります") + "\r\n");
      WriteConcrete(s, b);
      WriteFormwork(s, b);
      WriteGround(s, b);
      w.Work.BarLineCount = 0;
      RPlateBars(s, b);
      AddedItems(s, b);

      // The slab sides are saved, the excavation outline is built, and the slab sides are then
      // restored. The quantities above need the slab sizes, while WriteEarthwork uses both the
      // slab and the excavation sizes.
      const float l = s.L, sv = s.S;
      s.ExcavationMode = true;
      if (!BuildRPlateOutline(s)) break;
      RPlateAreaAndSpans(s);
      s.ExcavL = s.L;
      s.ExcavS = s.S;
      s.L = l;
      s.S = sv;
      s.ExcavationMode = false;

      WriteEarthwork(s, b);
      Summarize(s, std::move(held), sub);
    }
  }
  if (s.RegionFailed) {
    // CalcAbort is set so the failure reaches the caller.
    w.CalcAbort = true;  // the run stops here: no closing steps, no files
    return;
  }
  // Closing steps run only when no region has failed.
  FinishPartPass(run.Work, w, PassNamesOf(run, kPartPressureSlab), run.Blocks, OptionItemsOf(run.Work));
}

}  // namespace vorb
