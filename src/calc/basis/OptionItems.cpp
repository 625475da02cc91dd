/*
 * Adds a part's option items to the run's detail lines and result records. The items come from the
 * part's option file, filtered to the current floor entry. CalcOptionItems merges each record into
 * the result record of its name, writes a head line, and then writes one line per concrete,
 * formwork, earthwork and rebar row through OptionPass. OptionPass evaluates each formula with A,
 * B and C replaced by the record's numerals and multiplies by the member count. OptionItemsOf
 * wraps this as a callback bound to a work folder.
 */
#include "calc/basis/OptionItems.h"

#include <cmath>

#include "calc/basis/CalcKit.h"
#include "common/CalcHelpers.h"
#include "common/Cp932.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// The part's records as the count file gives them, and no more than the
// option file holds; keep(from, to) picks the ones to decode.
template <class Keep>
std::vector<OptionRec> ReadPartOptions(const fs::path& work, int32_t part, Keep keep) {
  // Parts outside 1 to kOptParts, a missing count file, or a count of zero or less give no
  // records.
  if (part < 1 || part > kOptParts) return {};
  const auto counts = ReadBlockFileNoCase<OptCountBlock>(work, kOptCountFile);
  if (!counts) return {};
  const int32_t count = counts->Count[static_cast<size_t>(part)];
  if (count <= 0) return {};
  const auto file = FindNoCase(work, OptFileName(part));
  if (!file) return {};
  const auto bytes = ReadFileBytes(*file);
  if (!bytes) return {};
  // A file shorter than its count gives the records it holds whole.
  const size_t n = std::min(static_cast<size_t>(count), bytes->size() / OptionRec::kSize);
  std::vector<OptionRec> out;
  const std::span<const uint8_t> b(*bytes);
  // For example, count 10 with a file of 7.5 records' bytes decodes at most 7.
  for (size_t i = 0; i < n; ++i) {
    const auto rec = b.subspan(i * OptionRec::kSize, OptionRec::kSize);
    // The floor words at offsets 20 and 24 are read before decoding, so records for other floors
    // are never decoded.
    if (keep(ReadI32At(rec, 20), ReadI32At(rec, 24))) out.push_back(DecodeRecord<OptionRec>(rec));
  }
  return out;
}

}  // namespace

std::vector<OptionRec> LoadPartOptions(const fs::path& work, int32_t part) {
  return ReadPartOptions(work, part, [](int32_t, int32_t) { return true; });
}

bool OptionCoversFloor(int32_t from, int32_t to, int32_t f) {
  // A 0 bound takes the other bound, so the record covers that single floor, and the order of the
  // bounds does not matter. For example, 5 and 3 cover 3 to 5, while 0 and 4 cover only 4.
  if (from == 0) from = to;
  if (to == 0) to = from;
  return (from <= f && f <= to) || (to <= f && f <= from);
}

std::string SubstituteABC(const std::string& text, const OptionRec& o) {
  if (text.empty()) return text;
  std::string s = text;
  for (auto [upper, lower, value] : {std::tuple{"A", "a", o.NumeralA}, std::tuple{"B", "b", o.NumeralB},
                                     std::tuple{"C", "c", o.NumeralC}}) {
    // Both the upper and lower letter get the two-decimal text of the numeral; for example,
    // NumeralA 1.5 gives "1.50".
    const std::string v = FormatUp2(value);
    s = ReplaceVarLetter(s, upper, v);
    s = ReplaceVarLetter(s, lower, v);
  }
  return s;
}

namespace {

// Every "d" of a bar length counts bar diameters: 40d is 40 times t.
std::string DiametersToT(std::string s) {
  // After a replacement, "*t" fills at and at + 1, so the search resumes at at + 2. For example,
  // "40d" becomes "40*t".
  for (size_t at = s.find('d'); at != std::string::npos; at = s.find('d', at + 2)) s.replace(at, 1, "*t");
  return s;
}

// The run's input defaults (rebar and formwork names), or none.
const RangeMaxRec& RangeOf(const CalcWorkspace& w) {
  // When the run has no Range, a default-constructed record is used, so the names are empty and
  // the diameters are whatever its defaults give.
  static const RangeMaxRec none;
  return w.Range ? *w.Range : none;
}

// Adds quantity to a result text the way the records hold sums.
void AddToSlot(std::string& slot, const std::string& qty) { slot = AddQtyTexts(slot, qty); }

// Ties one option record to the workspace and to the result record being filled. Every detail line
// starts as a copy of head, and count is the member count text.
struct OptionPass {
  CalcWorkspace& w;
  const OptionRec& o;
  ResultRec& r;
  Level1Line head;
  std::string count;

  void Line(int32_t cls, const std::string& item, const std::string& kind, const std::string& bar,
            const std::string& formula, const Figure& fig, const std::string& welds) {
    // Each text is cut to the byte width of its field: 20, 4, 100 and 30.
    Level1Line l = head;
    l.LineClass = cls;
    l.ItemName = item;
    l.KindText = CutToBytes(kind, 20);
    l.BarKind = CutToBytes(bar, 4);
    l.Formula = CutToBytes(formula, 100);
    l.ProductText = CutToBytes(fig.Product, 30);
    l.Quantity = CutToBytes(fig.Qty, 30);
    l.WeldCount = CutToBytes(welds, 30);
    w.Lists.Level1List.push_back(std::move(l));
  }

  // One concrete, formwork or earthwork item.
  void Quantity(const std::string& formula, const std::string& times, int32_t cls, const std::string& item,
                const std::string& kind, std::string& slot) {
    const std::string q = SubstituteABC(formula, o);
    const double m = EvalFormula(w.Formula1, SubstituteABC(times, o));
    // The quantity formula is multiplied by the evaluated times text, and the member count is
    // added as a factor by MakeFigure.
    const std::string text = "(" + q + ")*" + CountText(m);
    const float d = EvalBracketFormula(w.Formula1, text);
    const Figure fig = MakeFigure(w.Formula1, d, {count});
    // When the product, without its first character, evaluates to 0.0001 or less in size, no line
    // is written and nothing is added to the slot.
    if (std::fabs(EvalFormula(w.Formula1, fig.Product.substr(1))) <= 0.0001) return;
    Line(cls, item, kind, {}, text, fig, {});
    AddToSlot(slot, fig.Qty);
  }

  void Rebar(const OptBarRow& row) {
    const RangeMaxRec& range = RangeOf(w);
    const int32_t dia = RebarDiameter(range, row.BarKind);
    // t is the diameter divided by 1000, so 40d of a bar with diameter 13 evaluates as 40 * 0.013.
    w.Formula1.SetVar("t", dia / 1000.0);
    std::string add;
    // Anchor and lap lengths are added as so many diameters per count; for example, Anchor 35 with
    // AnchorCount 2 appends "+35d*2".
    if (row.AnchorCount != 0) add += "+" + std::to_string(o.Anchor) + "d*" + std::to_string(row.AnchorCount);
    if (row.YochoCount != 0) add += "+" + std::to_string(o.Yocho) + "d*" + std::to_string(row.YochoCount);
    std::string welds;
    // Bars thinner than the weld-from diameter of o.Gas get joint lengths added to their length;
    // thicker bars count the joints as welds instead.
    if (row.JointCount != 0) {
      if (dia < WeldFromDiameter(range, o.Gas))
        add += "+" + std::to_string(o.Joint) + "d*" + std::to_string(row.JointCount);
      else
        welds = std::to_string(row.JointCount);
    }
    // The formula is cut after substitution, so the shown text and the evaluated text are the
    // same.
    const std::string formula = CutToBytes(SubstituteABC(row.Formula + add, o), 100);
    const double len = EvalFormula(w.Formula1, DiametersToT(formula));
    double c = EvalFormula(w.Formula1, SubstituteABC(row.Honsu, o));
    // A count given by division rounds up; for example, "5/2" gives 2.5 and so 3 bars.
    if (row.Honsu.find('/') != std::string::npos && c > std::trunc(c)) c = std::trunc(c) + 1;
    const Figure fig = MakeFigure(w.Formula1, len, {CountText(c), count});
    // Welds are joints times bars times members; for example, 2 joints, 3 bars and 4 members give
    // "24.00".
    if (!welds.empty())
      welds = FormatUp2(static_cast<float>(
          EvalFormula(w.Formula1, welds + "*" + FormatUp2(static_cast<float>(c)) + "*" + count)));
    const std::string& kindName = range.RebarName[static_cast<size_t>(row.BarKind)];
    Line(kLineBarAdded, "鉄筋", row.Memo, kindName, formula, fig, welds);
    AddToSlot(r.Rebar[static_cast<size_t>(row.BarKind - 1)], fig.Qty);
    // A kind name whose weld slot is 0 or less adds nothing. Without welds, "0.0" is added to the
    // slot.
    const int32_t slot = w.WeldSlot(kindName);
    if (slot > 0) AddToSlot(r.Welds[static_cast<size_t>(slot - 1)], welds.empty() ? "0.0" : welds);
  }
};

// Earthwork groups of the option record (根伐, 盛土, 残土, 埋戻, 捨コン,
// 地業, ラップル, 鋤取) in the order the items are added, with their
// detail-line class, name and result slot.
struct EarthStep {
  // The detail-line group the earthwork rows are taken from.
  int32_t Group;  // 4-11
  size_t Slot;    // result earthwork slot
  const char* Name;
};
// Earthwork slots 1 and 4 receive nothing from option records.
constexpr EarthStep kEarthSteps[] = {{kGrpSute, 0, "捨コン"},   {kGrpChigyo, 2, "地業"},
                                     {kGrpRappl, 3, "ラップルコンクリ"}, {kGrpNegiri, 5, "根伐"},
                                     {kGrpMorido, 6, "盛土"},  {kGrpSuki, 7, "鋤取"},
                                     {kGrpUmemo, 8, "埋戻"},   {kGrpZando, 9, "残土"}};

}  // namespace

void CalcOptionItems(CalcWorkspace& w, const fs::path& work) {
  // Only records covering the current floor entry are decoded.
  const std::vector<OptionRec> options = ReadPartOptions(
      work, w.PartIndex, [&](int32_t from, int32_t to) { return OptionCoversFloor(from, to, w.FloorIndex); });
  if (options.empty()) return;
  const std::string partName = w.PartName(w.PartIndex);
  for (const OptionRec& o : options) {
    auto& recs = w.Lists.ResultRecs;
    auto it = std::find_if(recs.begin(), recs.end(), [&](const ResultRec& r) { return r.Name == o.Name; });
    // The loop fills a copy of the result record, which is written back or appended at the end of
    // each record; p refers to this copy.
    ResultRec r;
    if (it != recs.end()) {
      r = *it;
    } else {
      r.Name = o.Name;
    }
    // Member counts add up when several records share a name.
    r.MemberCount += o.Member;
    w.Work.MemberName = o.Name;

    OptionPass p{w, o, r, {}, std::to_string(o.Member)};
    p.head.PartCode = PartCodeOf(w.PartIndex);
    p.head.PartName = partName;
    p.head.Floor = w.FloorIndex;
    p.head.FloorName = w.FloorName();
    Level1Line h = p.head;
    h.ItemName = o.Name;
    h.Formula = CutToBytes(o.Memo, 100);
    // The head line carries the record's name and memo and comes before the record's item lines.
    w.Lists.Level1List.push_back(h);

    // Kind numbers outside 1 to kKinds are skipped; slot and name index are KindNo - 1.
    for (const OptKindRow& k : o.ConRows)
      if (k.KindNo > 0 && k.KindNo <= static_cast<int32_t>(kKinds))
        p.Quantity(k.Formula, k.Times, kLineConcrete, "コンクリート",
                   w.Specs.Type.ConName[static_cast<size_t>(k.KindNo - 1)], r.Concrete[static_cast<size_t>(k.KindNo - 1)]);
    for (const OptKindRow& k : o.KataRows)
      if (k.KindNo > 0 && k.KindNo <= static_cast<int32_t>(kKinds))
        p.Quantity(k.Formula, k.Times, kLineFormwork, "型枠",
                   RangeOf(w).FormworkName[static_cast<size_t>(k.KindNo - 1)], r.Formwork[static_cast<size_t>(k.KindNo - 1)]);
    // The line class is kLineEarthFirst + 100 * slot; for example, 根伐 in slot 5 gives
    // kLineEarthFirst + 500.
    for (const EarthStep& e : kEarthSteps)
      for (const OptEarthRow& row : EarthRowsOf(o, e.Group))
        p.Quantity(row.Formula, row.Times, static_cast<int32_t>(kLineEarthFirst + 100 * e.Slot), e.Name, {},
                   r.Earthwork[e.Slot]);
    for (const OptBarRow& b : o.IronRows)
      if (b.BarKind > 0 && b.BarKind <= static_cast<int32_t>(kKinds)) p.Rebar(b);

    if (it != recs.end())
      *it = r;
    else
      recs.push_back(std::move(r));
  }
}

std::function<void(CalcWorkspace&)> OptionItemsOf(const fs::path& work) {
  // The work path is captured by value, so the callback does not depend on the caller's path
  // object.
  return [work](CalcWorkspace& w) { CalcOptionItems(w, work); };
}

}  // namespace vorb
