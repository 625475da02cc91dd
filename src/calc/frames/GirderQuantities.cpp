// Girder concrete and formwork texts, the concrete and formwork of its
// thickenings, and the blinding, bedding and earthwork of foundation
// girders.
#include <cmath>

#include "calc/basis/CalcKit.h"
#include "calc/frames/GirderWork.h"
#include "common/Cp932.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"

namespace vorb {

namespace {

// U2 and X turn values into the number texts that make up formulas. R2 turns a value into its U2
// text and back, so later arithmetic uses exactly the figure that the text shows.
std::string U2(float x) { return FormatUp2(x); }
std::string X(float x) { return FormatFix3(x); }
float R2(float x) { return TextNumber(FormatUp2(x)); }
std::string Cut100(const std::string& s) { return CutToBytes(s, 100); }
// A thickening spans the whole member when its length text is "L" in either case, or when its
// extent holds the 55555 whole-length marker.
bool WholeLength(const MashiView& m) { return AsciiUpper(m.LengthText) == "L" || m.Extent == 55555.0f; }
bool StartsF(const std::string& s) { return !s.empty() && (s[0] == 'F' || s[0] == 'f'); }
// A text that may begin with "+", evaluated.
std::string Plain(const std::string& s) { return !s.empty() && s[0] == '+' ? s.substr(1) : s; }
// A cleared item has an empty quantity, so it reads as "0.00" and formulas built from it still
// evaluate.
std::string QtyOr0(const std::string& s) { return s.empty() ? "0.00" : s; }

}  // namespace

// Uppercases the text and substitutes the girder part's member variables before evaluating it with
// Formula1. An empty text gives 0 without evaluating.
float GirderPass::EvalMemberFormula(const std::string& text) {
  if (text.empty()) return 0;
  const std::string t = SubstMemberVars(AsciiUpper(text), kPartGirder, W.Work.Vars);
  return static_cast<float>(EvalFormula(W.Formula1, t));
}

void GirderPass::BuildGirderConcrete() {
  TFormula& f = W.Formula1;
  auto V = [&](const std::string& t) { return t.empty() ? 0.0f : static_cast<float>(EvalFormula(f, Plain(t))); };
  // Both end cases restart at 1 on every call. footEnd sets them to 2 through 7, and MashiLength
  // reads them later, so this routine must run before the thickening routines.
  EndCase1 = EndCase2 = 1;
  const std::string n = std::to_string(MemberCount);
  // The body length leaves out both end zones and the mid-column deduction. For example, SpanL 6,
  // EndZone1 0.5, EndZone2 0 and no deduction give Lc 5.5, so partA is 0.40*0.80*5.50 for B 0.4
  // and D 0.8.
  const float Lc = Geo.SpanL - EndZone1 - EndZone2 - MidColumnDeduct;
  std::string partA = U2(B) + "*" + U2(D) + "*" + U2(Lc);
  std::string partB, partC;
  // An end zone tapers, so it uses the average of the end section and the body section. With B1
  // 0.6, D1 1.0 and a zone of 0.5, that is 0.50*0.90*0.50.
  if (EndZone1 > 0) partB = "+" + U2((B1 + B) / 2) + "*" + U2((D + D1) / 2) + "*" + U2(EndZone1);
  if (EndZone2 > 0) partC = "+" + U2((B2 + B) / 2) + "*" + U2((D + D2) / 2) + "*" + U2(EndZone2);
  // This is the Upper height of the FgHokyoTable type picked by the floor's foundation-girder spec
  // set. The index is clamped to 0..4, so any set number stays inside the table.
  const float jointHigh = FgHokyoTable().Types[static_cast<size_t>(std::clamp(SpecSetOf(W.Specs, kShiyoFGirder, F), 0, 4))].Upper;

  // footEnd corrects only an end of kind 1 whose member is set and is not "DummyN", and whose
  // upper step is positive. It writes the rounded h2, step and width back into the caller's
  // fields, so later routines reuse them. g is the gap from the footing top (base+h) up to the
  // girder bottom.
  auto footEnd = [&](int32_t kind, const std::string& member, float& step, float& h2, float& b1, float bottom,
                     float base, float top, int32_t seg, int32_t& endCase, std::string& val, std::string& d) {
    if (!(kind == 1 && !member.empty() && member != "DummyN" && step > 0)) return;
    float h = R2(h2), s = R2(step), b = R2(b1), g = R2(bottom - (base + h));
    h2 = h;
    step = s;
    b1 = b;
    // When the girder bottom lies above the footing, it adds a g-by-s block plus an h-by-s
    // triangle of width b (case 2). It adds nothing under a wall line. Above jointHigh it gives
    // case 3. For example, b 0.6, g 0.2, s 0.5 and h 0.3 give 0.06+0.045.
    if (g > 0) {
      if (!Plan.Lines[static_cast<size_t>(seg)].WallName.empty()) return;
      if (g + h > jointHigh) {
        endCase = 3;
        return;
      }
      val = "+" + U2(b * g * s + b * h * s / 2);
      d = U2(b) + "*" + U2(g) + "*" + U2(s) + "c+" + U2(b) + "*" + U2(h) + "*" + U2(s) + "/2";
      endCase = 2;
      return;
    }
    float r = 0;
    const float ag = std::fabs(g);
    if (!(bottom > base + 0.001f)) {
      // When the footing's slope top would pass the end's top level, the slope is cut at
      // a=top-base with run c=a*s/h (case 6). Otherwise the overlap is a plain block, less
      // base-top (case 5).
      if (base + h > top) {
        if (top > base && h != 0) {
          const float a = R2(top - base);
          const float c = TextNumber(X(a * s / h));
          r = ag * b * s - b * a * c / 2;
          d = U2(b) + "*" + U2(ag) + "*" + U2(s) + "c-" + U2(b) + "*" + U2(a) + "*" + X(c) + "/2";
          endCase = 6;
        } else {
          float gg = ag;
          if (base - top >= 0) gg = ag - std::fabs(base - top);
          r = std::fabs(gg) * b * s;
          d = U2(b) + "*" + U2(std::fabs(gg)) + "*" + U2(s);
          endCase = 5;
        }
      } else {
        // Case 4 is the overlap block minus the footing's full slope triangle.
        r = ag * b * s - b * h * s / 2;
        d = U2(b) + "*" + U2(ag) + "*" + U2(s) + "c-" + U2(b) + "*" + U2(h) + "*" + U2(s) + "/2";
        endCase = 4;
      }
    } else {
      // Case 7 applies when the bottom lies inside the slope height. It uses two triangles whose
      // runs scale by ag/h and a/h.
      const float a = R2(h - ag);
      const float c1 = TextNumber(X(ag * s / h)), c2 = TextNumber(X(s * a / h));
      r = ag * b * c1 / 2 - b * a * c2 / 2;
      d = U2(b) + "*" + U2(ag) + "*" + X(c1) + "/2" + "c-" + U2(b) + "*" + U2(a) + "*" + X(c2) + "/2";
      endCase = 7;
    }
    // The overlap is taken away from the volume, so a positive r becomes a "-" term and a negative
    // r a "+" term.
    val = r >= 0 ? "-" + U2(r) : "+" + U2(std::fabs(r));
    d = "-(" + d + ")";
  };
  std::string val1, d1, val2, d2;
  footEnd(EndKind1, EndMember1, Geo.UpperStep1, EndFootH2_1, B1, Bottom1, EndBase1, Top1, SegFirst, EndCase1, val1, d1);
  footEnd(EndKind2, EndMember2, Geo.UpperStep2, EndFootH2_2, B2, Bottom2, EndBase2, Top2, SegLast, EndCase2, val2, d2);
  // footEnd has already run even with concrete off, because formwork and MashiLength need its
  // rounding and end cases.
  if (!ConcOn) {
    Block->Conc.Qty.clear();
    return;
  }
  // Sub.Text1 keeps the detail texts separated by the letters A-D, cut to 200 bytes.
  Sub.Text1 = CutToBytes(partA + "A" + partB + "B" + partC + "C" + d1 + "D" + d2, 200);
  Block->Conc.Formula = Cut100(partA + partB + partC + val1 + val2);
  // Each part is replaced by its evaluated figure, so the total sums the rounded partials.
  // ConcTotal keeps the volume for AddNBaseRec.
  partA = U2(V(partA));
  if (!partB.empty()) partB = "+" + U2(V(partB));
  if (!partC.empty()) partC = "+" + U2(V(partC));
  const float v = V(partA + partB + partC + val1 + val2);
  ConcTotal = v;
  const Figure fig = MakeFigure(f, v, {n});
  Block->Conc.Product = fig.Product;
  Block->Conc.Qty = fig.Qty;
}

void GirderPass::BuildGirderFormwork() {
  if (!FwOn) {
    Block->Form.Qty.clear();
    return;
  }
  TFormula& f = W.Formula1;
  auto V = [&](const std::string& t) { return t.empty() ? 0.0f : static_cast<float>(EvalFormula(f, Plain(t))); };
  const std::string n = std::to_string(MemberCount);
  // Formwork uses MidColumnSum for the body length where concrete uses MidColumnDeduct. partA is
  // both sides, D*2.
  const float Lc = Geo.SpanL - EndZone1 - EndZone2 - MidColumnSum;
  std::string partA = U2(D) + "*2*" + U2(Lc), partB, partC, partD, partE, partF;
  auto side = [&](float zone, float bEnd, float dEnd) {
    // When the end width differs from B, the side runs on the slant. For example, zone 0.5 with B
    // 0.4 and B1 0.6 gives sqrt(0.25+0.01), about 0.51.
    const float e = bEnd == B ? zone : std::sqrt(zone * zone + (std::fabs(bEnd - B) / 2) * (std::fabs(bEnd - B) / 2));
    return "+" + U2((D + dEnd) / 2) + "*2*" + U2(e);
  };
  if (EndZone1 > 0) partB = side(EndZone1, B1, D1);
  if (EndZone2 > 0) partC = side(EndZone2, B2, D2);
  // Names starting with F or f get no soffit terms, and so no sloped top term either.
  if (!StartsF(Name)) {
    partD = U2(Lc) + "*" + U2(B);
    if (Geo.SlopedL > 0 && W.Cond.UpperFormwork) partD += "+" + U2(Geo.SlopedL) + "*" + U2(B);
    partD = "+" + U2(V(partD));
    auto soffit = [&](float zone, float bEnd, float dEnd) {
      // The soffit of a zone runs on the slant when the end depth differs, taken as the hypotenuse
      // of the zone and the depth change.
      const float e = dEnd == D ? zone : std::sqrt(zone * zone + (dEnd - D) * (dEnd - D));
      return "+" + U2(V(U2(e) + "*" + U2((B + bEnd) / 2)));
    };
    if (EndZone1 > 0) partE = soffit(EndZone1, B1, D1);
    if (EndZone2 > 0) partF = soffit(EndZone2, B2, D2);
  }
  const float jointHigh = FgHokyoTable().Types[static_cast<size_t>(std::clamp(SpecSetOf(W.Specs, kShiyoFGirder, F), 0, 4))].Upper;
  // The parameters here are copies, so nothing is written back. The conditions match the concrete
  // footEnd.
  auto footEnd = [&](int32_t kind, const std::string& member, float s, float h, float b, float bottom, float base,
                     float top, int32_t seg, int32_t fwKind, std::string& w, std::string& t) {
    if (!(kind == 1 && !member.empty() && member != "DummyN" && s > 0)) return;
    h = R2(h);
    s = R2(s);
    b = R2(b);
    float g = R2(bottom - (base + h));
    float u = 0, q = 0;
    auto slopeFace = [&]() { return b * std::sqrt(s * s + h * h); };
    if (g > 0) {
      if (!Plan.Lines[static_cast<size_t>(seg)].WallName.empty()) return;
      if (g + h > jointHigh) return;
      // Both footing side faces (block plus triangle) and its end face (g+h)*b are added. The
      // slope face counts only where h/s exceeds 0.3.
      q = (g * s + h * s / 2) * 2 + (g + h) * b;
      t = h != 0 ? "(" + U2(g) + "*" + U2(s) + "+" + U2(h) + "*" + U2(s) + "/2)*2c+(" + U2(g) + "+" + U2(h) + ")*" + U2(b)
                 : U2(g) + "*" + U2(s) + "*2+" + U2(g) + "*" + U2(b);
      w = "+" + U2(q);
      if (s > 0 && h / s > 0.3f) u = slopeFace();
    } else {
      const float ag = std::fabs(g);
      if (!(bottom > base + 0.001f)) {
        if (base + h > top && top > base && h != 0) {
          const float a = R2(top - base);
          const float c = TextNumber(X(a * s / h));
          q = (ag * s - a * c / 2) * 2;
          t = "(" + U2(ag) + "*" + U2(s) + "-" + U2(a) + "*" + X(c) + "/2)*2";
        } else if (base + h > top) {
          float gg = ag;
          if (base - top >= 0) gg = std::fabs(ag - std::fabs(base - top));
          q = gg * s * 2;
          t = U2(gg) + "*" + U2(s) + "*2";
        } else {
          q = (ag * s - h * s / 2) * 2;
          t = h != 0 ? "(" + U2(ag) + "*" + U2(s) + "-" + U2(h) + "*" + U2(s) + "/2)*2" : U2(ag) + "*" + U2(s) + "*2";
        }
        if (s > 0 && h / s > 0.3f) u += slopeFace();
        // The end face between the girder bottom and the footing base joins the junction area u.
        u += b * (base - bottom);
      } else {
        const float a = R2(h - ag);
        const float c1 = TextNumber(X(ag / h * s)), c2 = TextNumber(X(a / h * s));
        q = ag * c1 - a * c2 - a * b;
        t = U2(ag) + "*" + X(c1) + "c-" + U2(a) + "*" + X(c2) + "-" + U2(b) + "*" + U2(a);
        u = 0;
        if (h > 0 && s > 0 && h / s > 0.3f) u = slopeFace();
      }
      w = q >= 0 ? "-" + U2(q) : "+" + U2(std::fabs(q));
      t = "-(" + t + ")";
    }
    // The junction area is added to R.JunctionFooting only for a kind from 0 to 99. The default
    // kind of 100 never adds, and the area must exceed 1.0 unless PanelMinus is 1.
    if ((u > 1.0f || W.Cond.PanelMinus == 1) && fwKind >= 0 && fwKind < 100) R.JunctionFooting[static_cast<size_t>(fwKind)] += u;
  };
  std::string w1, t1, w2, t2;
  footEnd(EndKind1, EndMember1, Geo.UpperStep1, EndFootH2_1, B1, Bottom1, EndBase1, Top1, SegFirst, EndFootFwKind1, w1, t1);
  footEnd(EndKind2, EndMember2, Geo.UpperStep2, EndFootH2_2, B2, Bottom2, EndBase2, Top2, SegLast, EndFootFwKind2, w2, t2);
  // Sub.Text2 keeps the detail texts separated by the letters A-G, cut to 200 bytes.
  Sub.Text2 = CutToBytes(partA + "A" + partB + "B" + partC + "C" + partD + "D" + partE + "E" + partF + "F" + t1 + "G" + t2, 200);
  Block->Form.Formula = Cut100(partA + partB + partC + partD + partE + partF + w1 + w2);
  partA = U2(V(partA));
  if (!partB.empty()) partB = "+" + U2(V(partB));
  if (!partC.empty()) partC = "+" + U2(V(partC));
  const float v = V(partA + partB + partC + partD + partE + partF + w1 + w2);
  const Figure fig = MakeFigure(f, v, {n});
  Block->Form.Product = fig.Product;
  Block->Form.Qty = fig.Qty;
}

// Top and side codes 1, 3 and 4 shorten only at case-5 ends. Bottom codes 2 and 5 shorten at case
// 2 and cases 4-7. For example, SpanL 6 with EndCase1 4, UpperStep1 0.5 and a whole-length code 2
// gives 5.5. It depends on the end cases set by BuildGirderConcrete.
float GirderPass::MashiLength(const MashiView& m) {
  float r = EvalMemberFormula(m.LengthText);
  const bool codeA = m.Code == 1 || m.Code == 3 || m.Code == 4;
  const bool codeB = m.Code == 2 || m.Code == 5;
  if (!codeA && !codeB) return r;
  auto hits = [&](int32_t endCase) {
    if (codeA) return endCase == 5;
    return endCase == 2 || (endCase >= 4 && endCase <= 7);
  };
  if (WholeLength(m)) {
    r = Geo.SpanL;
    if (hits(EndCase1)) r -= Geo.UpperStep1;
    if (hits(EndCase2)) r -= Geo.UpperStep2;
  } else if (m.Extent == 11111.0f) {
    if (hits(EndCase1)) r -= Geo.UpperStep1;
  } else if (m.Extent == 22222.0f) {
    if (hits(EndCase2)) r -= Geo.UpperStep2;
  }
  return r;
}

namespace {

// Row k always belongs to the k-th listed thickening, up to kConcRows. A skipped record leaves its
// row untouched.
void MashiLines(GirderPass& g, bool concrete) {
  const auto& recs = g.R.Extra.Mashicon[static_cast<size_t>(g.F)];
  const std::string n = std::to_string(g.MemberCount);
  QuantityGroup& grp = concrete ? g.Block->Conc : g.Block->Form;
  for (size_t k = 0; k < g.MashiIdx.size() && k < kConcRows; ++k) {
    const auto idx = static_cast<size_t>(g.MashiIdx[k]);
    MashiView m = ReadMashi(recs[idx]);
    if (m.T1 == 0 && m.T2 == 0) continue;
    if (concrete && !m.ConcOn) continue;
    const float r = g.MashiLength(m);
    std::string p1, p2;
    if (concrete) {
      // For concrete, the top/bottom layer spans the widened width B+T2, and the side layer spans
      // depth D. For example, T1 0.1, T2 0.05, B 0.4, D 0.8 and length 6 give (0.045+0.04)*6 =
      // 0.51.
      if (m.T1 != 0) p1 = X(m.T1) + "*" + U2(g.B + m.T2);
      if (m.T2 != 0) p2 = X(m.T2) + "*" + U2(g.D);
    } else {
      // For formwork, T1 adds both edge faces and T2 adds a soffit strip, except for names
      // starting with F.
      if (m.T1 != 0) p1 = X(m.T1) + "*2";
      if (m.T2 != 0 && !StartsF(g.Name)) p2 = X(m.T2);
    }
    std::string formula;
    if (!p1.empty() && !p2.empty()) formula = "(" + p1 + "+" + p2 + ")*" + U2(r);
    else if (!p1.empty() || !p2.empty()) formula = (p1.empty() ? p2 : p1) + "*" + U2(r);
    else continue;
    const float v = static_cast<float>(EvalFormula(g.W.Formula1, formula));
    grp.RowFormula[k] = Cut100(formula);
    const Figure fig = MakeFigure(g.W.Formula1, v, {n});
    grp.RowProduct[k] = fig.Product;
    // RowQty holds the single-member value, while RowProduct comes from MakeFigure with the member
    // count.
    grp.RowQty[k] = U2(v);
    grp.RowKind[k] = concrete ? m.ConcKind : m.FwKind;
    grp.RowName[k] = concrete ? "打増部ｺﾝｸﾘｰﾄ" : "打増部型枠";
  }
}

}  // namespace

void GirderPass::BuildMashiConcrete() { MashiLines(*this, true); }
void GirderPass::BuildMashiFormwork() { MashiLines(*this, false); }

void GirderPass::BuildGirderBlinding(bool bedding) {
  EarthItem& item = Block->Earth[bedding ? 2 : 0];
  // Slot 2 is bedding and slot 0 is blinding. Both are cleared for class 2 and for girders with a
  // footing name.
  if (GirderClass == 2 || !NunoName.empty()) {
    item.Qty.clear();
    return;
  }
  const auto& recs = R.Extra.Mashicon[static_cast<size_t>(F)];
  const float T = bedding ? BedT : BlindT;
  float extra = 0;
  for (int32_t i : MashiIdx) {
    MashiView m = ReadMashi(recs[static_cast<size_t>(i)]);
    // Only whole-length side thickenings widen the layer, by their T2.
    if (m.T2 != 0 && WholeLength(m)) extra += m.T2;
  }
  const float e = bedding ? SpecFG[0].BedExt : SpecFG[0].BlindExt;
  const float sf = Geo.SlopeFactor;
  // Each end zone shrinks by the slope factor times its step, and never below 0. The clear span
  // minus those zones is the straight part.
  auto zoneLen = [&](float zone, float step) { return zone > 0 ? std::max(0.0f, zone - sf * step) : 0.0f; };
  const float w1 = zoneLen(EndZone1, Geo.UpperStep1), w2 = zoneLen(EndZone2, Geo.UpperStep2);
  const float L = Geo.SpanClear - w1 - w2;
  std::string parts = U2(L) + "*" + U2(e * 2 + B + extra) + "*" + X(T);
  auto zonePart = [&](float w, float zone, float step, float bEnd) {
    if (w <= 0) return std::string();
    // The end width grows in proportion to how much of the step lies in the zone, and the zone
    // part averages it with the body width.
    const float t = zone != 0 ? (bEnd - B) * (sf * step) / zone : 0.0f;
    const float width = ((e * 2 + B + t) + (B + e * 2)) / 2 + extra;
    return "+" + U2(w) + "*" + U2(width) + "*" + X(T);
  };
  parts += zonePart(w1, EndZone1, Geo.UpperStep1, B1) + zonePart(w2, EndZone2, Geo.UpperStep2, B2);
  std::string strips = "+";
  for (int32_t i : MashiIdx) {
    MashiView m = ReadMashi(recs[static_cast<size_t>(i)]);
    if (m.T2 == 0 || WholeLength(m)) continue;
    float l = EvalMemberFormula(m.LengthText);
    if (m.Extent == 11111.0f) l -= Geo.UpperStep1;
    if (m.Extent == 22222.0f) l -= Geo.UpperStep2;
    if (l > 0) strips += U2(l) + "*" + X(m.T2) + "*" + X(T) + "+";
  }
  // strips starts with "+", so pop_back drops the last trailing "+", or the lone "+" when nothing
  // was added.
  strips.pop_back();
  // Too long a text is collapsed to one figure, so the stored 100-byte formula keeps its meaning.
  // The value itself is still evaluated from the full text.
  if (strips.size() + parts.size() > 100) strips = "+" + U2(static_cast<float>(EvalFormula(W.Formula1, Plain(strips))));
  item.Formula = Cut100(parts + strips);
  const float v = static_cast<float>(EvalFormula(W.Formula1, parts + strips));
  const Figure fig = MakeFigure(W.Formula1, v, {std::to_string(MemberCount)});
  item.Product = fig.Product;
  item.Qty = fig.Qty;
}

void GirderPass::BuildGirderBlindingFw() {
  EarthItem& item = Block->Earth[1];
  if (GirderClass == 2 || !NunoName.empty()) {
    item.Qty.clear();
    return;
  }
  // With the condition off or no blinding, the item keeps whatever it held.
  if (!(W.Cond.SuteconFormwork && BlindT > 0)) return;
  const float e = SpecFG[0].BlindExt;
  const float sf = Geo.SlopeFactor;
  auto zoneLen = [&](float zone, float step) { return zone > 0 ? std::max(0.0f, zone - sf * step) : 0.0f; };
  const float w1 = zoneLen(EndZone1, Geo.UpperStep1), w2 = zoneLen(EndZone2, Geo.UpperStep2);
  const float L = Geo.SpanClear - w1 - w2;
  std::string formula = U2(L) + "*2";
  const float ac = e * 2 + B;
  auto zonePart = [&](float zone, float step, float bEnd) {
    if (!(zone - sf * step > 0)) return std::string();
    // k is the lateral offset of the widening blinding edge over the reduced zone. The edge length
    // is the hypotenuse of run and k, counted for both sides.
    const float k = ((e * 2 + bEnd) - ac) / 2 * (sf * step) / zone;
    const float run = zone - sf * step;
    return "+" + U2(std::sqrt(run * run + k * k)) + "*2";
  };
  formula += zonePart(EndZone1, Geo.UpperStep1, B1) + zonePart(EndZone2, Geo.UpperStep2, B2);
  item.Formula = Cut100(formula);
  const Figure fig = MakeFigure(W.Formula1, EvalFormula(W.Formula1, formula), {std::to_string(MemberCount)});
  item.Product = fig.Product;
  item.Qty = fig.Qty;
}

void GirderPass::BuildGirderEarthwork() {
  EarthItem& excav = Block->Earth[5];
  EarthItem& fill = Block->Earth[6];
  EarthItem& backfill = Block->Earth[8];
  EarthItem& surplus = Block->Earth[9];
  // Slot 7 is cleared only here. Otherwise the routine sets excavation, fill, backfill and surplus
  // only.
  if (GirderClass == 2 || !EarthOn) {
    for (size_t i : {5u, 6u, 7u, 8u, 9u}) Block->Earth[i].Qty.clear();
    return;
  }
  TFormula& f = W.Formula1;
  auto V = [&](const std::string& t) { return t.empty() ? 0.0f : static_cast<float>(EvalFormula(f, Plain(t))); };
  const std::string n = std::to_string(MemberCount);
  const auto& recs = R.Extra.Mashicon[static_cast<size_t>(F)];
  std::vector<MashiView> ms;
  for (int32_t i : MashiIdx) ms.push_back(ReadMashi(recs[static_cast<size_t>(i)]));
  // q is the mean end level. b0 is the mean girder bottom, lowered by the footing's depth and
  // rubble, and r is the digging depth below q.
  const float q = (EndLevel1 + EndLevel2) / 2;
  const float b0 = (Bottom1 + Bottom2) / 2 - (NunoH + NunoRubble);
  float r = NunoGeomRun ? q - b0 + NunoBed + NunoBlind + NunoRubble : q - b0 + BedT + BlindT;
  // Only the first whole-length bottom thickening deepens the dig.
  for (const auto& m : ms)
    if (m.T1 != 0 && (m.Code == 2 || m.Code == 5) && WholeLength(m)) {
      r += m.T1;
      break;
    }
  float extra = 0;
  for (const auto& m : ms)
    if (m.T2 != 0 && WholeLength(m)) extra += m.T2;
  auto setItem = [&](EarthItem& it, const std::string& formula, bool timesCount) {
    it.Formula = Cut100(formula);
    const float v = V(formula);
    if (timesCount) {
      const Figure fig = MakeFigure(f, v, {n});
      it.Product = fig.Product;
      it.Qty = fig.Qty;
    } else {
      it.Qty = U2(v);
      it.Product = CutToBytes("=" + it.Qty + "*" + n, 20);
    }
  };
  std::string surplusFormula;
  if (r >= 0) {
    // y is the working width each side for depth r. A footing end takes off its own Yobori from
    // the net length, which is kept in ExcavNetLen.
    const float y = Yobori(r);
    auto endY = [&](int32_t kind, const std::string& member, float level, float under) {
      return kind == 1 && !member.empty() && member != "DummyN" ? Yobori(level - under) : 0.0f;
    };
    const float y1 = endY(EndKind1, EndMember1, EndLevel1, EndUnder1);
    const float y2 = endY(EndKind2, EndMember2, EndLevel2, EndUnder2);
    const float m = std::max(0.0f, Geo.SpanClear - y1 - y2);
    ExcavNetLen = m;
    std::string formula = "(" + (NunoB > 0 ? U2(NunoB) : U2(B + extra)) + "+" + U2(y) + "*2)*" + U2(m) + "*" + U2(r);
    std::string parts = "+";
    for (const auto& t : ms) {
      // Partial bottom thickenings dig extra strips of depth T1. At an end they shorten by the
      // step plus that end's working width.
      if (t.T1 == 0 || !(t.Code == 2 || t.Code == 5) || t.Extent == 55555.0f) continue;
      float l = EvalMemberFormula(t.LengthText);
      if (t.Extent == 11111.0f) l -= Geo.UpperStep1 + y1;
      if (t.Extent == 22222.0f) l -= Geo.UpperStep2 + y2;
      parts += "(" + U2(B) + "+" + U2(y) + "*2)*" + U2(l) + "*" + X(t.T1) + "+";
    }
    parts.pop_back();
    if (parts.size() + formula.size() > 100) parts = "+" + U2(V(parts));
    setItem(excav, formula + parts, true);
    // c is the depth from ground to the bedding bottom. Bedding is counted first, then blinding,
    // then concrete in proportion. For example, BedT 0.05, BlindT 0.05, D 0.8 and c 0.5 take
    // (0.5-0.1)/0.8, half of the concrete quantity.
    const float c = R2(q - b0 + BedT + BlindT);
    const float hgt = R2(BedT + BlindT + D);
    const std::string bed = QtyOr0(Block->Earth[2].Qty), blind = QtyOr0(Block->Earth[0].Qty);
    const std::string conc = QtyOr0(Block->Conc.Qty);
    if (c >= hgt) {
      surplusFormula = bed + "+" + blind + "+" + conc;
    } else if (R2(BedT + BlindT) > c) {
      if (R2(BedT) > c) {
        if (c >= 0 && BedT != 0) surplusFormula = U2(TextNumber(bed) * c / BedT);
      } else {
        surplusFormula = bed + "+" + U2(BlindT != 0 ? (c - BedT) * TextNumber(blind) / BlindT : 0.0f);
      }
    } else {
      float x = TextNumber(conc);
      if (D > 0) x = (c - BlindT - BedT) * x / D;
      surplusFormula = bed + "+" + blind + "+" + U2(x);
    }
  } else {
    // A negative r means filling up to the girder: the width is B plus the bedding extension (or
    // blinding, without bedding) on each side, and the depth is |r|.
    const float k = BedT > 0 ? SpecFG[0].BedExt : BlindT > 0 ? SpecFG[0].BlindExt : 0.0f;
    setItem(fill, "(" + U2(B) + "+" + U2(k) + "*2)*" + U2(Geo.SpanClear) + "*" + U2(std::fabs(r)), true);
  }
  // Thickenings buried in the ground count as surplus soil.
  float buried = 0;
  const float t0 = (Top1 + Top2) / 2, b1 = (Bottom1 + Bottom2) / 2;
  for (const auto& m : ms) {
    if ((m.T1 == 0 && m.T2 == 0) || !m.ConcOn) continue;
    float hb = 0;
    // Top thickenings count only below ground, capped at the ground. Bottom thickenings count
    // whole when the girder bottom is at or below ground, or else only their part below ground.
    if (m.Code == 1 || m.Code == 4) {
      if (t0 < q) hb = t0 + m.T1 > q ? std::fabs(q - t0) : std::fabs(m.T1);
    } else if (m.Code == 2 || m.Code == 5) {
      if (b1 <= q) hb = m.T1;
      else if (b1 - m.T1 < q) hb = std::fabs(q - (b1 - m.T1));
    }
    const float l = MashiLength(m);
    float vol = (B + m.T2) * hb * l;
    // Side thickenings add the full depth D when the girder top is not above ground, or otherwise
    // the depth from ground down to the bottom.
    if (m.Code >= 3 && m.Code <= 5) {
      if (!(t0 > q)) vol += D * m.T2 * l;
      else if (q > b1) vol += std::fabs(q - b1) * m.T2 * l;
    }
    buried += vol;
  }
  surplusFormula += (surplusFormula.empty() ? "" : "+") + U2(buried);
  setItem(surplus, surplusFormula, false);
  // Backfill is the excavation minus the surplus soil.
  setItem(backfill, QtyOr0(excav.Qty) + "-" + surplus.Qty, false);
  // The quantities are cleared only after they are computed, so ExcavNetLen still holds this
  // member's value.
  if (!NunoName.empty())
    for (EarthItem* it : {&excav, &fill, &surplus, &backfill}) it->Qty.clear();
}

void GirderPass::AddNBaseRec() {
  NBaseRec rec;
  rec.Name = NunoName;
  rec.Length = Geo.SpanClear;
  // The bar length adds the footing width at each bearer to the clear span. BeamVolume reads
  // ConcTotal, so BuildGirderConcrete must run first.
  rec.BarLength = Geo.SpanClear + NunoWidthByGirder(SP, Geo.BearerName1) + NunoWidthByGirder(SP, Geo.BearerName2);
  rec.BeamWidth = B;
  rec.BeamDepth = D;
  rec.BeamVolume = ConcTotal;
  const float ground = (EndLevel1 + EndLevel2) / 2;
  rec.LevelOffset = (Bottom1 + Bottom2) / 2 - ground;
  rec.GroundLevel = ground;
  NBaseList.push_back(rec);
}

}  // namespace vorb
