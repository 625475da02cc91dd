// The quantity lines of a slab member (concrete, formwork, blinding and its
// formwork, bedding, excavation, fill, backfill and surplus soil), the
// formula helpers they share with the bars, and the closing of the member:
// its header and the merge of its quantities into the result of its name.
#include <algorithm>
#include <bit>
#include <bitset>
#include <cmath>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "calc/slabs/SlabWork.h"
#include "common/CalcHelpers.h"
#include "common/Cp932.h"
#include "shell/Global.h"

namespace vorb::slab {

namespace {

enum Earth : size_t { kBlind = 0, kBlindFw = 1, kBedding = 2, kRubble = 3, kExcav = 5, kFill = 6, kStrip = 7,
                      kBackfill = 8, kSurplus = 9 };

int32_t Items(int32_t count) { return std::clamp(count, 0, kFszRegionItems); }

}  // namespace

float SlabAddEdgeLength(int32_t code, float x, float y, float z, float t, bool deductThick) {
  const float d = deductThick ? t : 0.0f;
  switch (code) {
    case 1: case 3: case 7: case 9: return z * (x + y - d);
    case 2: case 8: return z * (x + 2 * y - 2 * d);
    case 4: case 6: return z * (2 * x + y - 2 * d);
    case 5: return z * (2 * x + 2 * y - 4 * d);
    case 10: case 12: case 13: case 15: return x * z;
    case 11: case 14: return 2 * x * z;
    default: return 0.0f;
  }
}

// The same edge choice as SlabAddEdgeLength, but t comes off both ends of the edges, so code 1
// with x=2, y=3, z=0.5, t=0.2 gives 0.5*(1.8+2.8)=2.3. Codes 10 to 15 are not reduced.
float SlabAddEdgeLengthNet(int32_t code, float x, float y, float z, float t) {
  switch (code) {
    case 1: case 3: case 7: case 9: return z * ((x - t) + (y - t));
    case 2: case 8: return z * ((x - 2 * t) + 2 * (y - t));
    case 4: case 6: return z * (2 * (x - t) + (y - 2 * t));
    case 5: return z * (2 * (x - 2 * t) + 2 * (y - 2 * t));
    case 10: case 12: case 13: case 15: return x * z;
    case 11: case 14: return 2 * x * z;
    default: return 0.0f;
  }
}

// --- formula helpers ----------------------------------------------------------

float Pass::EvalLenText(const std::string& text) {
  // The text is uppercased first, so the letters s and l are replaced too. The spans go into the
  // formula as FormatUp2 text, not as variables.
  std::string s = ReplaceVarLetter(AsciiUpper(text), "S", FormatUp2(spanS));
  s = ReplaceVarLetter(s, "L", FormatUp2(spanL));
  return static_cast<float>(EvalFormula(run.W.Formula1, s));
}

float Pass::EndZoneLength(const std::string& text) {
  // The cache key compares the spans' bit patterns, not their float values. A text is evaluated
  // only on its first use with a given pair of spans. The list is only searched linearly and only
  // grows here.
  const auto L = std::bit_cast<uint32_t>(spanL), S = std::bit_cast<uint32_t>(spanS);
  for (const KnownLength& k : zoneLengths)
    if (k.spanL == L && k.spanS == S && k.text == text) return k.value;
  const float v = EvalLenText(text);
  zoneLengths.push_back({text, L, S, v});
  return v;
}

namespace {
// Both cases of each letter are set because EvalOpenArea and ParseAddText pass their text through
// without uppercasing it.
void SetSpans(TFormula& f, float L, float S) {
  f.SetVar("L", L);
  f.SetVar("l", L);
  f.SetVar("S", S);
  f.SetVar("s", S);
}
}  // namespace

// n is not range-checked here; OpenTerm passes only indexes below Items(OpenCount).
float Pass::EvalOpenArea(int32_t n) {
  SetSpans(run.W.Formula1, spanL, spanS);
  return static_cast<float>(EvalFormula(run.W.Formula1, region->OpenName[static_cast<size_t>(n)]));
}

// Splits the step text at its stars. The part after the last '*' is z, and what comes before is
// split at its first '*' into x and y. "2*3*0.5" gives x=2, y=3, z=0.5 and "3*0.5" leaves x empty.
// "1*2*3*4" gives x="1", y="2*3" (evaluated as 6) and z="4". Each of the three parts is evaluated
// separately with the spans set.
std::array<float, 3> Pass::ParseAddText(int32_t n) {
  const std::string& text = region->StepName[static_cast<size_t>(n)];
  std::string x, y, z;
  const size_t last = text.rfind('*');
  if (last == std::string::npos) {
    z = text;
  } else {
    z = text.substr(last + 1);
    const std::string before = text.substr(0, last);
    const size_t first = before.find('*');
    if (first == std::string::npos) {
      y = before;
    } else {
      x = before.substr(0, first);
      y = before.substr(first + 1);
    }
  }
  TFormula& f = run.W.Formula1;
  SetSpans(f, spanL, spanS);
  const float vx_ = static_cast<float>(EvalFormula(f, x));
  const float vy_ = static_cast<float>(EvalFormula(f, y));
  const float vz_ = static_cast<float>(EvalFormula(f, z));
  return {vx_, vy_, vz_};
}

// --- quantity lines -------------------------------------------------------------

namespace {

// The opening deduction term of a line: the plan openings (small ones only
// with the option), then the list openings whose flag for the line is set.
std::string OpenTerm(Pass& p, const std::array<uint8_t, 5>& flags, bool positiveOnly) {
  // Plan openings of area 0.5 or less are skipped unless OpenLackDeduct is set, and each kept area
  // is multiplied by its OpenNum.
  float sum = 0;
  for (int32_t i = 0; i < Items(p.region->OpenCount); ++i) {
    const float a = p.EvalOpenArea(i);
    if (a > 0.5f || p.run.W.Cond.OpenLackDeduct != 0)
      sum += static_cast<float>(p.region->OpenNum[static_cast<size_t>(i)]) * a;
  }
  float q = 0;
  for (size_t j = 0; j < 5; ++j)
    if (p.openX[j] != 0 && flags[j] != 0) q += p.openX[j] * p.openY[j];
  std::string t;
  // With positiveOnly, a negative sum of plan openings is dropped; otherwise any nonzero sum is
  // written. The list openings follow as a second term, only when their total is positive.
  if (positiveOnly ? sum > 0 : sum != 0) t = "-" + FormatUp2(sum);
  if (q > 0) t += "-" + FormatUp2(q);
  return t;
}

// Finishes an earthwork line from its formula.
void FinishEarth(TFormula& f, EarthItem& e, const std::string& formula, const std::string& n) {
  // The formula is cut to 100 bytes before it is evaluated, so the stored text is the one that was
  // computed. The quantity text is cut to 10 bytes.
  e.Formula = CutToBytes(formula, 100);
  const Figure fig = MakeFigure(f, EvalFormula(f, e.Formula), {n});
  e.Product = fig.Product;
  e.Qty = CutToBytes(fig.Qty, 10);
}

}  // namespace

void Pass::Concrete() {
  QuantityGroup& g = block->Conc;
  // Only Qty is cleared. Store later writes "0.00" into an empty Qty, so a disabled group adds
  // nothing to the result.
  if (!concOn) {
    g.Qty.clear();
    return;
  }
  TFormula& f = run.W.Formula1;
  const std::string L = FormatUp2(spanL), S = FormatUp2(spanS), t = FormatFix3(thick);
  const std::string n = std::to_string(run.W.Work.MemberCount);
  const std::string open = OpenTerm(*this, openConc, false);
  float a = 0;
  // Step faces are taken with the thickness deducted, because the slab's own depth is already
  // counted in L*S*t.
  for (int32_t j = 0; j < Items(region->StepCount); ++j) {
    const auto v = ParseAddText(j);
    a += SlabAddEdgeLength(region->StepPos[static_cast<size_t>(j)], v[0], v[1], v[2], thick, true);
  }
  const std::string add = a != 0 ? "+" + FormatUp2(a) : std::string();
  // Without openings or steps the formula stays the plain L*S*t. Otherwise the deductions and
  // additions are bracketed and multiplied by t.
  g.Formula = CutToBytes(open.empty() && add.empty() ? L + "*" + S + "*" + t
                                                    : "(" + L + "*" + S + open + add + ")*" + t,
                         100);

  // The thickened girders reaching into the slab.
  ThickeningConcreteRows(f, g, cuts, SlabSidePieces(), top, bottom, thick, concKind, n);

  const Figure fig = MakeFigure(f, EvalFormula(f, g.Formula), {n});
  g.Product = fig.Product;
  g.Qty = CutToBytes(fig.Qty, 10);
}

void Pass::Formwork() {
  QuantityGroup& g = block->Form;
  // The formwork line is worked out only when region->Below is 0; any other value clears it.
  if (!fwOn || region->Below != 0) {
    g.Qty.clear();
    return;
  }
  TFormula& f = run.W.Formula1;
  const std::string L = FormatUp2(spanL), S = FormatUp2(spanS);
  const std::string n = std::to_string(run.W.Work.MemberCount);
  const std::string open = OpenTerm(*this, openFw, false);
  float a = 0, b = 0;
  for (int32_t j = 0; j < Items(region->StepCount); ++j) {
    const auto v = ParseAddText(j);
    const int32_t code = region->StepPos[static_cast<size_t>(j)];
    a += SlabAddEdgeLength(code, v[0], v[1], v[2], thick, false);
    b += SlabAddEdgeLengthNet(code, v[0], v[1], v[2], thick);
  }
  // The gross and net step faces are added as a single term after the openings are deducted.
  std::string formula = L + "*" + S + open + (a != 0 || b != 0 ? "+" + FormatUp2(a + b) : std::string());
  // Store reads slopeKept to choose between the two sloped header labels.
  slopeKept = slope;
  // A steep slab needs top formwork as large as its bottom formwork.
  if (slope > 0.3f && run.W.Cond.UpperFormwork != 0) formula = "(" + formula + ")*2";
  g.Formula = CutToBytes(formula, 100);

  // Sides of thickened girders that the slab's bottom meets.
  ThickeningFormworkRows(f, g, cuts, SlabSidePieces(), bottom, fwKind, n);

  const Figure fig = MakeFigure(f, EvalFormula(f, g.Formula), {n});
  g.Product = fig.Product;
  g.Qty = CutToBytes(fig.Qty, 10);
}

// An under-layer of the slab over the blinding outline, less its openings.
void Pass::UnderLayer(size_t group, bool applies, float thickness) {
  // Uses the positive-only opening term, so negative plan-opening sums are never written into an
  // under-layer.
  EarthItem& e = block->Earth[group];
  if (!applies) {
    e.Qty.clear();
    return;
  }
  const std::string open = OpenTerm(*this, openConc, true);
  FinishEarth(run.W.Formula1, e,
              "(" + FormatUp2(spanL) + "*" + FormatUp2(spanS) + open + ")*" + FormatFix3(thickness),
              std::to_string(run.W.Work.MemberCount));
}

// Blinding applies only when region->Below is 3 or more.
void Pass::Blind() { UnderLayer(kBlind, region->Below >= 3, blindT); }

void Pass::BlindFw() {
  // When the option is off or blindT is not positive, the item is left as it was rather than
  // cleared.
  if (run.W.Cond.SuteconFormwork == 0 || !(blindT > 0)) return;
  EarthItem& e = block->Earth[kBlindFw];
  if (region->Below < 3) {
    e.Qty.clear();
    return;
  }
  // The blinding formwork is the perimeter 2L+2S.
  FinishEarth(run.W.Formula1, e, FormatUp2(spanL) + "*2+" + FormatUp2(spanS) + "*2",
              std::to_string(run.W.Work.MemberCount));
}

// Bedding applies only when region->Below is 1 or 4.
void Pass::Bedding() { UnderLayer(kBedding, region->Below == 1 || region->Below == 4, bedT); }

void Pass::Earthwork() {
  auto& E = block->Earth;
  const int32_t kind = region->Below;
  if (!earthOn || kind == 0 || kind == 2) {
    // kStrip is only ever cleared in this pass and never computed.
    for (size_t i : {kExcav, kFill, kStrip, kBackfill, kSurplus}) E[i].Qty.clear();
    return;
  }
  TFormula& f = run.W.Formula1;
  const std::string n = std::to_string(run.W.Work.MemberCount);
  // Floors outside 1..21 get a ground level of 0.
  const float gl = floor >= 1 && floor <= 21 ? run.Header.GLSetting[static_cast<size_t>(floor)] : 0.0f;

  // Ground level: the mean over the boundary nodes that carry no member or
  // a footing.
  float sum = 0;
  int32_t r = 0;
  for (size_t i = 0; i < static_cast<size_t>(kEdges); ++i) {
    const int32_t raw = region->SPoint[i];
    // A node value above 9000 ends the node list.
    if (raw > 9000) break;
    const int32_t node = FszNodeIndex(raw);
    if (node < 0 || node >= static_cast<int32_t>(plan->Members.size())) continue;
    const FszMemberRec& m = plan->Members[static_cast<size_t>(node)];
    // A node counts only when its member name is empty or starts with F or f. A GLLevel above 9000
    // falls back to the floor's setting.
    if (!m.Name.empty() && m.Name[0] != 'F' && m.Name[0] != 'f') continue;
    ++r;
    sum += m.GLLevel > 9000.0f ? gl : m.GLLevel;
  }
  // When no node counted, the floor's setting is used.
  const float G = r > 0 ? sum / static_cast<float>(r) : gl;

  if (std::fabs(slope) >= 0.001f) {
    float h = 0;
    // The averaging runs over the first r edges, r being the number of nodes that counted. bottom
    // is replaced only when sloped equals 6666.
    for (int32_t e = 0; e < r && e < kEdges; ++e)
      h += (level1[static_cast<size_t>(e)] + level2[static_cast<size_t>(e)]) / 2;
    h = r > 0 ? h / static_cast<float>(r) : 0.0f;
    if (sloped == 6666.0f) bottom = h - thick;
  }
  // D is the depth from ground level down to the lowest under-layer. For example, G=0, bottom=-0.5
  // and kind 4 with bedT=0.05 and blindT=0.05 gives D=0.6.
  float D = G - bottom;
  if (kind == 1 || kind == 4) D += bedT;
  if (kind == 3 || kind == 4) D += blindT;

  // A non-negative D gives excavation, backfill and surplus; a negative D gives fill over the slab
  // area to depth -D.
  if (D >= 0) {
    FinishEarth(f, E[kExcav], FormatUp2(earthL) + "*" + FormatUp2(earthS) + "*" + FormatUp2(D), n);
    const float u = spanL * spanS - earthL * earthS;
    // Backfill is written as minus the span area outside the earth outline times D.
    FinishEarth(f, E[kBackfill], "-" + FormatUp2(u) + "*" + FormatUp2(D), n);
    E[kBackfill].Product = CutToBytes("=" + E[kBackfill].Qty + "*" + n, 20);
    const std::string& back = E[kBackfill].Qty;
    // Surplus is excavation less backfill. A leading '-' on the backfill is turned into '+', so
    // "12.00" and "-3.00" give "12.00+3.00" rather than a double minus.
    const std::string surplus = !back.empty() && back[0] == '-' ? E[kExcav].Qty + "+" + back.substr(1)
                                                                 : E[kExcav].Qty + "-" + back;
    FinishEarth(f, E[kSurplus], surplus, n);
    E[kSurplus].Product = CutToBytes("=" + E[kSurplus].Qty + "*" + n, 20);
  } else {
    FinishEarth(f, E[kFill], FormatUp2(spanL) + "*" + FormatUp2(spanS) + "*" + FormatUp2(-D), n);
    // Unlike backfill and surplus, the fill product is not multiplied by the member count.
    E[kFill].Product = CutToBytes("=" + E[kFill].Qty, 20);
  }
}

// --- the member's header and result ---------------------------------------------

void Pass::Store() {
  CalcWorkspace& w = run.W;
  MemberWork& mw = w.Work;
  auto& E = block->Earth;
  auto empty = [](EarthItem& e) { e = EarthItem{}; };
  // EarthMode 1 resets excavation and backfill; mode 2 also resets surplus and fill. Each reset
  // empties the whole item, not just its quantity.
  if (w.Cond.EarthMode == 1) {
    empty(E[kExcav]);
    empty(E[kBackfill]);
  } else if (w.Cond.EarthMode == 2) {
    for (size_t i : {kExcav, kBackfill, kSurplus, kFill}) empty(E[i]);
  }
  block->Name = mw.MemberName;

  std::string h = "(#" + std::to_string(mw.MemberIndex + 1) + ")..   ";
  // The edges are read until the first kNone. Any segment at or above kNoGirder is shown as
  // "(***)___".
  for (int32_t e = 0; e < kEdges && edgeSeg[static_cast<size_t>(e)] != kNone; ++e) {
    const int32_t s = edgeSeg[static_cast<size_t>(e)];
    if (s >= kNoGirder) {
      h += "(***)___";
      continue;
    }
    const FszGbwRec* seg = Seg(s);
    // A run index outside RunNames gives no label.
    const int32_t r = GirderRunOf(plan->GirderRuns, s);
    const std::string lbl = r >= 0 && r < static_cast<int32_t>(plan->RunNames.size())
                                ? plan->RunNames[static_cast<size_t>(r)]
                                : std::string();
    h += (seg ? seg->Name : std::string()) + (lbl.empty() ? std::string() : " (" + lbl + ") ") + "...";
  }
  h += "..";
  // A slab within 0.001 of flat shows its top level. Otherwise it shows a slope label, which names
  // top formwork when Formwork doubled the formula.
  if (std::fabs(slope) < 0.001f)
    h += "SL天 " + FormatUp2(top) + "m";
  else
    h += slopeKept > 0.3f && w.Cond.UpperFormwork != 0 ? "傾斜(上面型枠)" : "傾斜";
  block->Memo = CutToBytes(h, 100);

  // A target of zero sends the member to the main lists; target n sends it to the misc lists at
  // n-1.
  const int32_t target = ZatsuTargetOf(kPartSlab, mw.MemberName, w.Cond.SlabRouting, w.Cond.WallRouting);
  auto& recs = target ? w.Lists.MiscResultRecs[static_cast<size_t>(target - 1)] : w.Lists.ResultRecs;
  auto& blocks = target ? w.Lists.MiscMemberBlocks[static_cast<size_t>(target - 1)] : w.Lists.MemberBlocks;
  auto& subs = target ? w.Lists.MiscSubLines[static_cast<size_t>(target - 1)] : w.Lists.SubLines;

  // Members are merged by name. The first member of a name creates a record with every quantity
  // set to "0.00" and a count of 0; later ones add their count and quantities.
  auto found = std::find_if(recs.begin(), recs.end(), [&](const ResultRec& r) { return r.Name == block->Name; });
  if (found == recs.end()) {
    found = recs.emplace(recs.end());
    found->Concrete.fill("0.00");
    found->Formwork.fill("0.00");
    found->Earthwork.fill("0.00");
    found->Rebar.fill("0.00");
    found->Welds.fill("0.00");
    found->Name = block->Name;
    found->MemberCount = 0;
  }
  ResultRec& rec = *found;
  rec.MemberCount += mw.MemberCount;

  // The group's own quantity to its kind, then the sums by kind of its added
  // items and rows to theirs. A kind the group adds nothing to is added
  // "0.00", which leaves a "0.00" of the name as it is.
  static constexpr std::string_view kZero = "0.00";
  // kindSums is reused between calls, but a slot is read only once the local bitset marks it
  // summed, so texts left from an earlier group are ignored.
  auto sumGroup = [&](QuantityGroup& g, const AddItems& adds, int32_t own, std::array<std::string, kKinds>& out) {
    auto& sums = kindSums;  // a kind's text is set when first summed
    std::bitset<kKinds> summed;
    auto sumInto = [&](int32_t kind, const std::string& qty) {
      if (kind < 0 || kind >= static_cast<int32_t>(kKinds)) return;
      const auto k = static_cast<size_t>(kind);
      sums[k] = AddQtyTexts(summed[k] ? std::string_view(sums[k]) : kZero, qty);
      summed[k] = true;
    };
    for (size_t i = 0; i < kAddItems; ++i) {
      if (g.AddQty[i].empty()) continue;
      // An add item's Kind is 1-based, and 0 means the group's own kind. A kind outside
      // 0..kKinds-1 is skipped by sumInto but still stored in AddKind.
      const int32_t kind = adds[i].Kind != 0 ? adds[i].Kind - 1 : own;
      sumInto(kind, g.AddQty[i]);
      g.AddKind[i] = kind;
    }
    for (size_t i = 0; i < kConcRows; ++i)
      if (!g.RowQty[i].empty()) sumInto(g.RowKind[i], g.RowQty[i]);
    g.Kind = own;
    // An empty quantity is stored as "0.00". An out-of-range own kind adds nothing to out.
    if (g.Qty.empty()) g.Qty = "0.00";
    if (own >= 0 && own < static_cast<int32_t>(kKinds))
      out[static_cast<size_t>(own)] = AddQtyTexts(out[static_cast<size_t>(own)], g.Qty);
    for (size_t k = 0; k < kKinds; ++k) {
      if (!summed[k] && out[k] == kZero) continue;
      out[k] = AddQtyTexts(out[k], summed[k] ? std::string_view(sums[k]) : kZero);
    }
  };
  sumGroup(block->Conc, mw.AddConc, concKind, rec.Concrete);
  sumGroup(block->Form, mw.AddForm, fwKind, rec.Formwork);

  // Earth index 4 has no name and is not merged.
  for (size_t i : {kBlind, kBlindFw, kBedding, kRubble, kExcav, kFill, kStrip, kBackfill, kSurplus}) {
    if (E[i].Qty.empty()) E[i].Qty = "0.00";
    rec.Earthwork[i] = AddQtyTexts(rec.Earthwork[i], E[i].Qty);
  }

  const RangeMaxRec& range = run.RangeData;
  auto kindIndex = [&](const std::string& name) { return kindsByName.Of(range, name); };
  static const std::string kZeroQty = "0.00";
  for (size_t i = 0; i < kBarRows; ++i) {
    // Every bar row gets a "0.00" quantity, even a row without a kind, which is not merged.
    if (block->BarRowQty[i].empty()) block->BarRowQty[i] = kZeroQty;
    if (block->BarRowKind[i].empty()) continue;
    const int32_t k = kindIndex(block->BarRowKind[i]);
    // Kinds resolve to 1-based indexes, and only 1 to 100 are added to Rebar.
    if (k >= 1 && k <= 100) rec.Rebar[static_cast<size_t>(k - 1)] = AddQtyTexts(rec.Rebar[static_cast<size_t>(k - 1)], block->BarRowQty[i]);
  }
  for (size_t i = 0; i < kAddItems; ++i) {
    // Add items need both a quantity and a kind to be merged.
    if (block->BarAddQty[i].empty() || block->BarAddKind[i].empty()) continue;
    const int32_t k = kindIndex(block->BarAddKind[i]);
    if (k >= 1 && k <= 100) rec.Rebar[static_cast<size_t>(k - 1)] = AddQtyTexts(rec.Rebar[static_cast<size_t>(k - 1)], block->BarAddQty[i]);
  }
  auto weld = [&](const std::string& kindName, const std::string& welds) {
    if (welds.empty()) return;
    // Weld slots are 1-based, and a slot below 1 drops the welds. Add items are merged before
    // rows.
    const int32_t s = GasStringSlot(w.GasLabels, kindName);
    if (s >= 1) rec.Welds[static_cast<size_t>(s - 1)] = AddQtyTexts(rec.Welds[static_cast<size_t>(s - 1)], welds);
  };
  for (size_t i = 0; i < kAddItems; ++i) weld(block->BarAddKind[i], block->BarAddWelds[i]);
  for (size_t i = 0; i < kBarRows; ++i) weld(block->BarRowKind[i], block->BarRowWelds[i]);

  // After the move, block no longer holds the member block, so it must be the last use of block
  // here. sub is pushed after it.
  blocks.Adopt(std::move(block));
  subs.push_back(sub);
}

}  // namespace vorb::slab
