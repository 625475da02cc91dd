/*
 * Shared helpers for the member passes. They turn formulas into figure texts, look up
 * specification sets, grade rows and concrete kinds per floor, and fold a member block's concrete,
 * formwork, earthwork, rebar and weld quantities into per-name result records. LoadAddItems fills
 * MemberWork's added items, and CalcAddConcFormItems and CalcAddRebarItems then evaluate them into
 * a block using the workspace formula and AddContextOfMember. Quantities stay as texts and are
 * summed with AddQtyTexts, with an empty text counted as "0.00".
 */
#include "calc/basis/ColumnPassKit.h"

#include <span>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/PassResults.h"
#include "common/Cp932.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"

namespace vorb {

namespace {

constexpr const char* kZero = "0.00";

std::string OrZero(const std::string& s) { return s.empty() ? std::string(kZero) : s; }

}  // namespace

std::string Up2(double v) { return FormatUp2(static_cast<float>(v)); }

// Falls back to the run's own RangeData until W.Range has been pointed at it.
const RangeMaxRec& RangeOf(const CalcRun& run) { return run.W.Range ? *run.W.Range : run.RangeData; }

void PutFigure(TFormula& f, const std::string& formula, int32_t n, std::string& formulaOut,
               std::string& product, std::string& qty) {
  // Only the stored text is cut to 100 bytes; the full formula is evaluated. An empty formula
  // clears the product and the quantity.
  formulaOut = CutToBytes(formula, 100);
  if (formula.empty()) {
    product.clear();
    qty.clear();
    return;
  }
  Figure fig = MakeFigure(f, EvalFormula(f, formula), {std::to_string(n)});
  product = fig.Product;
  qty = fig.Qty;
}

void PutOnceFigure(TFormula& f, const std::string& formula, int32_t n, EarthItem& e) {
  e.Formula = CutToBytes(formula, 100);
  // The quantity is the formula's value alone, never multiplied by n; n appears only in the
  // product text, so a quantity text Q with n 2 gives "=Q*2", cut to 20 bytes.
  e.Qty = Up2(EvalFormula(f, formula));
  e.Product = CutToBytes("=" + e.Qty + "*" + std::to_string(n), 20);
}

int32_t BarGradeSlot(CalcRun& run, int32_t kind) {
  std::array<std::string, 10> names;
  // Both name lists passed to the check come from the member's current grade rows, so GradeRows
  // must be loaded first; the check may set CalcAbort.
  for (size_t i = 0; i < names.size(); ++i) names[i] = GradeName(run.W.Work.GradeRows[i]);
  // Kinds outside 1-100 give an empty grade text.
  const std::string grade = kind >= 1 && kind <= 100 ? G().ReinBarTypeTable.Grade[static_cast<size_t>(kind - 1)] : "";
  return CheckRebarGradeSpec(run.W.Work.SpecPart, grade, RebarKindName(run, kind), names, names, run.W.CalcAbort);
}

std::string RebarKindName(const CalcRun& run, int32_t kind) {
  // RebarName is indexed by the kind itself (1-100), not kind-1.
  if (kind < 1 || kind > 100) return {};
  return RangeOf(run).RebarName[static_cast<size_t>(kind)];
}

double BarRowSink::Value(const std::string& formula) { return EvalFormula(run_.W.Formula1, formula); }

void BarRowSink::Put(const std::string& name, const std::string& kindName, const std::string& formula,
                     std::initializer_list<std::string_view> counts, const std::string& welds) {
  // Every row is evaluated with Formula1. Only this sink's first overflow shows a warning, and
  // later rows that do not fit are dropped silently.
  Figure fig = MakeFigure(run_.W.Formula1, Value(formula), counts);
  BarRow row{name, kindName, CutToBytes(formula, 100), fig.Product, welds, fig.Qty};
  if (!AppendBarRow(block_, run_.W.Work.BarLineCount, row) && !warned_) {
    warned_ = true;
    ShowWarning(BarRowsFullNotice(run_.W.Work.MemberName));
  }
}

std::array<ShiyoGradeRec, kShiyoGrades> FloorGradeRows(const CalcRun& run, int32_t shiyoPart, int32_t floor) {
  // An unknown part or floor gives set 0 from SpecSetOf; GradeRowsOf then returns default rows for
  // a part outside its range.
  return GradeRowsOf(run.W.Specs, shiyoPart, SpecSetOf(run.W.Specs, shiyoPart, floor));
}

int32_t FloorConcreteKind(const CalcRun& run, int32_t shiyoPart, int32_t floor) {
  const int32_t base = ConcreteKindBase(shiyoPart);
  // The concrete kind sits in the type block at the part's base plus the floor, so floors outside
  // 1-100 or an unknown part give kind 0.
  if (base < 0 || floor < 1 || floor > 100) return 0;
  return run.W.Specs.Type.Entry[static_cast<size_t>(base + floor)];
}

int32_t MemberConcreteKind(const CalcRun& run, int32_t listKind, int32_t shiyoPart, int32_t floor) {
  // A list kind of 0 means the floor's kind; otherwise the list stores the kind plus one, so 3
  // gives kind 2.
  return listKind == 0 ? FloorConcreteKind(run, shiyoPart, floor) : listKind - 1;
}

std::array<float, kShiyoGrades> FloorThickenings(const CalcRun& run, int32_t floor) {
  std::array<float, kShiyoGrades> t{};
  auto rows = FloorGradeRows(run, kShiyoBColumn, floor);
  // Reads the real in field 28 of each base-column grade row of the floor's set.
  for (size_t i = 0; i < t.size(); ++i) t[i] = SpecReal(rows[i], 28);
  return t;
}

float HeaderGL(const BukkenHeaderRec& h, int32_t floor) {
  // GL has no entry for index 0, while the storey height does, so floor 0 gives GL 0 but a real
  // height.
  if (floor < 1 || floor >= static_cast<int32_t>(h.GLSetting.size())) return 0.0f;
  return h.GLSetting[static_cast<size_t>(floor)];
}

float HeaderStoreyHeight(const BukkenHeaderRec& h, int32_t floor) {
  if (floor < 0 || floor >= static_cast<int32_t>(h.StoreyHeight.size())) return 0.0f;
  return h.StoreyHeight[static_cast<size_t>(floor)];
}

void LoadAddItems(MemberWork& w, const AddBlock& a) {
  // Field by field: the items keep their texts' storage from member to member.
  auto set = [](AddItem& item, const std::string& expr, const std::string& count, int32_t kind,
                const std::string& label) {
    item.Expr = expr;
    item.CountExpr = count;
    item.Kind = kind;
    item.Label = label;
  };
  for (size_t i = 0; i < kAddItems; ++i) {
    set(w.AddConc[i], a.AddCFormula[i], a.AddCTimes[i], a.AddCKind[i], a.AddCMemo[i]);
    set(w.AddForm[i], a.AddKFormula[i], a.AddKTimes[i], a.AddKKind[i], a.AddKMemo[i]);
    set(w.AddBars[i], a.AddTFormula[i], a.AddTCount[i], a.AddTKind[i], a.AddTMemo[i]);
  }
}

void CalcAddConcFormItems(CalcRun& run, MemberBlock& b) {
  const AddContext c = run.W.AddContextOfMember();
  // Concrete and formwork share one context, taken from Work at call time, so Vars and the counts
  // must be set before the call.
  CalcAddQuantityItems(run.W.Formula1, c, run.W.Work.AddConc, b.Conc);
  CalcAddQuantityItems(run.W.Formula1, c, run.W.Work.AddForm, b.Form);
}

void CopyGradeJointsForAddedBars(MemberWork& w) {
  for (size_t g = 0; g < kShiyoGrades; ++g) {
    // Kept in MemberWork so that AddContextOfMember can give added bar items the weld kind and
    // joint text (field 16) of each grade row; run this after GradeRows is set.
    w.AddGradeWeldFrom[g] = WeldKind(w.GradeRows[g]);
    w.AddGradeJoint[g] = SpecText(w.GradeRows[g], 16);
  }
}

void CalcAddRebarItems(CalcRun& run, MemberBlock& b) {
  const AddContext c = run.W.AddContextOfMember();
  CalcAddBarItems(run.W.Formula1, c, run.W.Work.AddBars, b, [&run](int32_t k) { return BarGradeSlot(run, k); });
}

void ZeroResult(ResultRec& r) {
  // Every quantity slot starts as "0.00" rather than empty.
  for (auto* arr : {&r.Concrete, &r.Formwork, &r.Rebar})
    for (auto& s : *arr) s = kZero;
  for (auto& s : r.Earthwork) s = kZero;
  for (auto& s : r.Welds) s = kZero;
}

ResultRec DeductionRecord(const std::string& name) {
  ResultRec r;
  ZeroResult(r);
  r.Name = name;
  // The count 99999 sets the record apart from those created by ResultOfName, which start at 0.
  r.MemberCount = 99999;
  return r;
}

void KeepMember(PassLists& lists, std::unique_ptr<MemberBlock>&& b, const SubLine& s) {
  // The list takes ownership of the block, and each call appends exactly one sub line beside it.
  lists.MemberBlocks.Adopt(std::move(b));
  lists.SubLines.push_back(s);
}

ResultRec& ResultOfName(std::vector<ResultRec>& recs, const std::string& name) {
  // Returns the first record with the name, or appends a zeroed one. The reference stays valid
  // only until recs next grows.
  for (auto& r : recs)
    if (r.Name == name) return r;
  ResultRec r;
  ZeroResult(r);
  r.Name = name;
  r.MemberCount = 0;
  recs.push_back(std::move(r));
  return recs.back();
}

namespace {

void AddGroup(std::array<std::string, kKinds>& slots, QuantityGroup& g, int32_t kind) {
  std::array<double, kKinds> added{};
  for (size_t i = 0; i < kAddItems; ++i) {
    if (g.AddQty[i].empty()) continue;
    // An added item with kind 0 takes the group's kind; any other kind is stored one above, so 3
    // books under 2. AddKind is rewritten to the resolved 0-based kind.
    const int32_t k = g.AddKind[i] > 0 ? g.AddKind[i] - 1 : kind;
    g.AddKind[i] = k;
    if (k >= 0 && k < static_cast<int32_t>(kKinds)) added[static_cast<size_t>(k)] += NumberOfText(g.AddQty[i]);
  }
  // The named rows (deductions and the like) count under their own kind.
  for (size_t i = 0; i < kConcRows; ++i) {
    if (g.RowQty[i].empty()) continue;
    const int32_t k = g.RowKind[i];
    if (k >= 0 && k < static_cast<int32_t>(kKinds)) added[static_cast<size_t>(k)] += NumberOfText(g.RowQty[i]);
  }
  g.Kind = kind;
  // The group's own quantity is booked under its kind; an out-of-range kind drops it, but g.Kind
  // still records it.
  if (kind >= 0 && kind < static_cast<int32_t>(kKinds))
    slots[static_cast<size_t>(kind)] = AddQtyTexts(slots[static_cast<size_t>(kind)], OrZero(g.Qty));
  // Each kind's summed added items and named rows are added once as a text; kinds whose sum is
  // zero are left untouched.
  for (size_t k = 0; k < kKinds; ++k)
    if (added[k] != 0.0) slots[k] = AddQtyTexts(slots[k], Up2(added[k]));
}

}  // namespace

void AddConcFormToResult(ResultRec& r, MemberBlock& b, int32_t concKind, int32_t formKind) {
  AddGroup(r.Concrete, b.Conc, concKind);
  AddGroup(r.Formwork, b.Form, formKind);
}

void AddEarthToResult(ResultRec& r, const MemberBlock& b) {
  for (size_t i = 0; i < kEarthGroups; ++i) r.Earthwork[i] = AddQtyTexts(r.Earthwork[i], OrZero(b.Earth[i].Qty));
}

void AddRebarToResult(ResultRec& r, const MemberBlock& b, const RangeMaxRec& range) {
  for (size_t i = 0; i < kBarRows; ++i) {
    if (b.BarRowKind[i].empty() && b.BarRowQty[i].empty()) continue;
    // Row kinds are names matched back to index 1-100 through the range table and stored at
    // index-1; names that do not match drop the row.
    const int32_t k = RebarKindIndex(range, b.BarRowKind[i]);
    if (k >= 1 && k <= 100)
      r.Rebar[static_cast<size_t>(k - 1)] = AddQtyTexts(r.Rebar[static_cast<size_t>(k - 1)], OrZero(b.BarRowQty[i]));
  }
  for (size_t i = 0; i < kAddItems; ++i) {
    if (b.BarAddQty[i].empty()) continue;
    const int32_t k = RebarKindIndex(range, b.BarAddKind[i]);
    if (k >= 1 && k <= 100)
      r.Rebar[static_cast<size_t>(k - 1)] = AddQtyTexts(r.Rebar[static_cast<size_t>(k - 1)], b.BarAddQty[i]);
  }
}

void AddWeldsToResult(ResultRec& r, const MemberBlock& b, GasLabelTable& labels, bool addedItems) {
  auto add = [&](const std::string& kind, const std::string& count) {
    if (count.empty()) return;
    // Counts are booked under the label slot of the kind text; slot 0 (table full) or a slot
    // beyond kGasSlots drops the count.
    const int32_t slot = GasStringSlot(labels, kind);
    if (slot >= 1 && slot <= static_cast<int32_t>(kGasSlots))
      r.Welds[static_cast<size_t>(slot - 1)] = AddQtyTexts(r.Welds[static_cast<size_t>(slot - 1)], count);
  };
  if (addedItems)
    for (size_t i = 0; i < kAddItems; ++i) add(b.BarAddKind[i], b.BarAddWelds[i]);
  for (size_t i = 0; i < kBarRows; ++i) add(b.BarRowKind[i], b.BarRowWelds[i]);
}

PassNames PassNamesOf(const CalcRun& run, int32_t part) {
  PassNames n;
  n.PartName = FixedPartName(part);
  // A view of the first kKinds concrete names in the type block, valid only while the run lives.
  n.ConcNames = std::span<const std::string>(run.W.Specs.Type.ConName.data(), kKinds);
  n.Range = &RangeOf(run);
  n.Header = &run.Header;
  return n;
}

}  // namespace vorb
