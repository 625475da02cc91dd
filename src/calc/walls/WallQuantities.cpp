// The quantity lines of a plan wall (concrete with the foundation-wall part
// below the first floor's structural level, formwork with its tapered part
// and reveals), the formwork the wall covers on the members around it, and
// the closing of the member: its header and the merge of its quantities
// into the result of its name.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/basis/CalcKit.h"
#include "calc/basis/ColumnPassKit.h"
#include "calc/walls/WallWork.h"
#include "common/Cp932.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"

namespace vorb::wall {

namespace {

// Short forms of the two formatters that every formula text below is built from.
std::string U(float x) { return FormatUp2(x); }
std::string F3(float x) { return FormatFix3(x); }

// True when the name holds a G or g anywhere. Formwork uses it to choose between the G and B cover
// tables.
bool HasG(const std::string& s) { return s.find_first_of("Gg") != std::string::npos; }

// A linear search of a brace list; the shape and position code tables below are written with it.
bool In(int32_t v, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

}  // namespace

// The reveal of an opening: its perimeter less the edges on the wall's
// boundary (its bottom, top and ends by its position).
float RevealLength(const OpeningSizes& z, int32_t code) {
  // Shapes 0 and 17 and up, and any other shape not listed, start from zero length. Example: shape
  // 1, w 1.8, h 2.0 gives 2*(3.8) = 7.6. Code 1 is both on the bottom and at end 1, so w and then
  // h come off, leaving 3.8.
  const int32_t s = z.Shape;
  const float w = z.W, h = z.H, c = z.C, d = z.D;
  float len = 0;
  if ((s >= 1 && s <= 4) || (s >= 10 && s <= 13)) len = 2 * (w + h);
  else if (s == 6 || s == 8) len = 2 * (w + h) + 2 * d;
  else if (s == 7 || s == 9) len = 2 * (w + h) + 2 * c;
  else if (s == 15) len = 2 * std::numbers::pi_v<float> * w;
  else if (s == 16) len = w + 2 * std::sqrt(h * h + (w / 2) * (w / 2));
  else if (s == 14) {
    // A flat arc, with a rise under 0.001, counts as the straight chord w.
    float arc = w;
    if (std::fabs(c) >= 0.001f) {
      // The radius of a circle through the chord w with rise c. Example: w 2, c 1 gives R =
      // (1+1)/2 = 1. That equals c, so the arc is a half circle, πR = 3.14. When R > c the arc is
      // shorter than half; otherwise it is the circle less the short arc.
      const float R = (w * w / 4 + c * c) / (2 * c);
      if (c == R) arc = std::numbers::pi_v<float> * R;
      else if (R > c) arc = 2 * R * std::atan((w / 2) / (R - c));
      else arc = 2 * std::numbers::pi_v<float> * R - 2 * R * std::atan((w / 2) / (c - R));
    }
    // The opening is a base, two upright sides and the arc on top.
    len = w + 2 * h + arc;
  }
  // Bottom edges are taken off only for shapes up to 16. Shapes 0 and 15 lose nothing. The listed
  // shapes lose w less their offset c.
  if (In(code, {1, 2, 3, 10, 13, 14, 15}) && s <= 16) {  // on the wall's bottom
    if (In(s, {2, 3, 8, 10, 12})) len -= w - c;
    else if (s == 13) len -= c;
    else if (s != 0 && s != 15) len -= w;
  }
  // Top edges are taken off only for shapes up to 13. Ends are taken off for shapes up to 14.
  if (In(code, {7, 8, 9, 12, 13, 14, 15}) && s <= 13) {  // up to its top
    if (In(s, {4, 5, 6, 10, 12})) len -= w - c;
    else if (s == 11) len -= c;
    else if (s != 0) len -= w;
  }
  if (In(code, {1, 4, 7, 10, 11, 12, 13}) && s <= 14) {  // at end 1
    if (In(s, {2, 5, 9, 11, 13})) len -= h - d;
    else if (s == 10) len -= d;
    else if (s != 0) len -= h;
  }
  if (In(code, {3, 6, 9, 10, 11, 12, 15}) && s <= 14) {  // at end 2
    if (In(s, {3, 4, 7, 11, 13})) len -= h - d;
    else if (s == 12) len -= d;
    else if (s != 0) len -= h;
  }
  return len;
}

// The length of the opening's side lying on the wall's end 1, from the same code and shape cases
// as the end-1 deduction above. Formwork takes it off the column cover at that end.
float SideAtEnd1(const OpeningSizes& z, int32_t code) {
  if (!In(code, {1, 4, 7, 10, 11, 12, 13}) || z.Shape > 16 || In(z.Shape, {0, 15, 16})) return 0;
  if (In(z.Shape, {2, 5, 9, 11, 13})) return z.H - z.D;
  return z.Shape == 10 ? z.D : z.H;
}

float SideAtEnd2(const OpeningSizes& z, int32_t code) {
  if (!In(code, {3, 6, 9, 10, 11, 12, 15}) || z.Shape > 16 || In(z.Shape, {0, 15, 16})) return 0;
  if (In(z.Shape, {3, 4, 7, 11, 13})) return z.H - z.D;
  return z.Shape == 12 ? z.D : z.H;
}

// The length of the opening's edge on the wall's top, including shape 11's offset c. Formwork
// takes it off the length of the girder cover.
float SideAtTop(const OpeningSizes& z, int32_t code) {
  if (!In(code, {7, 8, 9, 12, 13, 14, 15}) || z.Shape > 16 || In(z.Shape, {0, 14, 15, 16})) return 0;
  if (In(z.Shape, {4, 5, 6, 10, 12})) return z.W - z.C;
  return z.Shape == 11 ? z.C : z.W;
}

// Each opening adds Count × area × t, each term rounded through the formula evaluator. The memo
// pieces are joined by % and are added only while areaText is non-empty.
Pass::ConcOpenings Pass::ConcreteOpenings() {
  ConcOpenings c;
  for (const Opening& o : openings) {
    const float a = DeductedArea(o);
    c.D += static_cast<float>(EvalFormula(run.W.Formula1, U(static_cast<float>(o.Count) * a * t)));
    if (!areaText.empty())
      c.areas += (c.areas.empty() ? "" : "%") + areaText + "*" + F3(t) + "*" + std::to_string(o.Count);
  }
  return c;
}

Pass::FormParts Pass::FormworkParts() {
  TFormula& f = run.W.Formula1;
  const CalcConditions& cond = run.W.Cond;
  FormParts p;
  float R = 0;
  for (const Opening& o : openings) {
    const float a = DeductedArea(o);
    const float n = static_cast<float>(o.Count);
    // The total is re-evaluated from its rounded text at each step, so the sum matches the printed
    // figures. Every opening counts on both wall faces.
    p.D = static_cast<float>(EvalFormula(f, U(p.D)) + EvalFormula(f, U(n * a * 2)));
    if (!areaText.empty()) p.areas += (p.areas.empty() ? "" : "%") + areaText + "*2*" + std::to_string(o.Count);
    // An opening of 0.5 or less (0.6 × 0.8 = 0.48, say) still comes off the face area. It gets no
    // reveal or side deductions unless OpenLackDeduct is set.
    if (!(a > 0.5f || cond.OpenLackDeduct != 0)) continue;
    const OpeningSizes z = OpeningSize(o.Name, o.Code);
    // The reveal area is the reveal length times the wall thickness times the count.
    R += RevealLength(z, o.Code) * t * n;
    p.E1 += SideAtEnd1(z, o.Code) * n;
    p.E2 += SideAtEnd2(z, o.Code) * n;
    p.Tp += SideAtTop(z, o.Code) * n;
  }
  // Reveals: asked for, a wall without openings has none at all.
  p.revealValue = "0.00";
  if (cond.OpenInsideFormwork != 0) {
    // With the option on and no openings, the value is empty, so the formula gets no reveal term
    // at all. With the option off it stays "0.00".
    p.revealValue = openings.empty() ? std::string() : U(R);
    p.revealText = p.revealValue;
  }
  // The sloped and the upright face of the tapered part.
  if (taperH > 0) {
    // The sloped face plus the upright face, times the length. Example: t 0.2, t2 0.15, taperH
    // 0.12 gives sqrt(0.0025+0.0144) = 0.13, plus 0.12 = 0.25, times W 5 = 1.25.
    const float v = (std::sqrt((t - t2) * (t - t2) + taperH * taperH) + taperH) * W;
    p.taperText = "+" + U(v);
    p.taperValue = U(v);
  }
  return p;
}

void Pass::Concrete() {
  QuantityGroup& c = block->Conc;
  // Reset for every member, so Store never books a foundation-wall amount left from an earlier
  // wall.
  kisoConc = 0;
  if (!concOn) {
    // An empty Qty is turned into "0.00" by Store.
    c.Qty.clear();
    return;
  }
  TFormula& f = run.W.Formula1;
  auto value = [&f](const std::string& s) { return static_cast<float>(EvalFormula(f, s)); };
  const std::string pc = std::to_string(memberCount);

  // The part of a first-floor wall below the floor's structural level.
  std::string kisoFormula;
  if (kisoH > 0) {
    const float h = kisoH;
    std::string kisoText;
    if (taperH == 0) {
      kisoConc = h * t;
      kisoText = U(h) + "*" + F3(t);
    } else {
      const float d = std::fabs(t2 - t);
      // The taper reaches above the foundation-wall part. The extra width at that part's top is e,
      // and the part is a trapezoid. Example: d 0.05, taperH 0.3, h 0.1 gives e = 0.0333, so the
      // section is 0.02 + 0.0417*0.1 = 0.0242.
      if (taperH >= h) {
        const float e = (taperH - h) * d / taperH;
        kisoConc = h * t + (d + e) / 2 * h;
        kisoText = "(" + U(h) + "*" + F3(t) + "+" + U(h) + "*" + F3((d + e) / 2) + ")";
      } else {
        // The whole taper lies within the part, so its triangle d/2 × taperH is added once.
        kisoConc = h * t + d / 2 * taperH;
        kisoText = "(" + U(h) + "*" + F3(t) + "+" + U(taperH) + "*" + F3(d / 2) + ")";
      }
    }
    // Openings reaching into that part.
    float D = 0;
    for (const Opening& o : openings) {
      const float a = OpeningArea(o.Name, o.Code);
      // The same 0.5 threshold as the formwork reveals.
      if (a <= 0.5f && run.W.Cond.OpenLackDeduct == 0) continue;
      const OpeningSizes z = OpeningSize(o.Name, o.Code);
      if (o.Code == 10) {  // under a hanging wall over the whole length
        kisoConc = z.H >= h ? 0.0f : (h - z.H) * kisoConc / h;
        D = 0;
        break;
      }
      // Codes 13 to 15 take the section times the opening width, without the count. Codes 0 to 3
      // take width × the height inside the part × t × count.
      if (o.Code >= 13 && o.Code <= 15) D += kisoConc * z.W;
      else if (o.Code >= 0 && o.Code <= 3) D += z.W * std::min(z.H, h) * t * static_cast<float>(o.Count);
    }
    kisoFormula = U(W) + "*" + kisoText + (D != 0 ? "-" + U(D) : std::string());
    // From here kisoConc holds the evaluated amount: W times the section, less the openings.
    kisoConc = value(kisoFormula);
  }

  const std::string mainText = U(W) + "*" + U(H - taperH) + "*" + F3(t);
  PieceRows(c, true);
  const std::string taperText = taperH > 0 ? "+" + U(W) + "*" + U(taperH) + "*" + F3((t + t2) / 2) : std::string();
  const auto [D2, areas] = ConcreteOpenings();
  const std::string openText = D2 != 0 ? "-" + U(D2) : std::string();
  // The footing adjustments are appended one at a time, each append cut again to 100 bytes.
  const EndFix end1 = FootingConcFix(1), end2 = FootingConcFix(2);
  c.Formula = CutToBytes(mainText + taperText + openText, 100);
  if (!end1.adj.empty()) c.Formula = CutToBytes(c.Formula + end1.adj, 100);
  if (!end2.adj.empty()) c.Formula = CutToBytes(c.Formula + end2.adj, 100);
  sub.Text1 = CutToBytes(mainText + "A" + taperText + "#B" + areas + "#C" + end1.text + "#D" + end2.text, 200);
  // The part is kept separate only when the option is on and the wall concrete kind of this floor
  // differs from the floor below.
  const bool separate = kisoConc > 0 && run.W.Cond.KisoConSeparate != 0 &&
                        FloorConcreteKind(run, kShiyoWall, floor) != FloorConcreteKind(run, kShiyoWall, floor - 1);
  if (separate) sub.Text1 = CutToBytes(sub.Text1 + "<基礎壁分>" + kisoFormula, 200);

  const std::string mainValue = U(value(mainText));
  const std::string taperValue = taperText.empty() ? std::string() : "+" + U(value(taperText));
  // F is built from the rounded value of each part, not from the raw formula, so the quantity
  // matches the printed parts.
  const float F = value(mainValue + taperValue + openText + end1.adj + end2.adj);
  c.Product = CutToBytes("=" + U(F) + "*" + pc, 20);
  c.Qty = U(F);
  // This only notes the amount in the formula. Store moves it to the other concrete kind.
  if (separate) c.Formula = CutToBytes(c.Formula + "   <" + U(kisoConc) + "...基礎壁分>", 100);
}

void Pass::Formwork() {
  QuantityGroup& k = block->Form;
  if (!fwOn) {
    k.Qty.clear();
    return;
  }
  TFormula& f = run.W.Formula1;
  auto value = [&f](const std::string& s) { return static_cast<float>(EvalFormula(f, s)); };
  const std::string pc = std::to_string(memberCount);
  const CalcConditions& cond = run.W.Cond;

  const float hMain = H - taperH;
  // The trailing minus is followed directly by the deduction text. That text is always present,
  // "0.00" with no openings.
  const std::string mainText = U(W) + "*" + U(hMain) + "*2-";
  const std::string memoMain = U(W) + "*" + U(hMain) + "*2";
  PieceRows(k, false);
  const FormParts fp = FormworkParts();
  const std::string &areas = fp.areas, &revealValue = fp.revealValue, &revealText = fp.revealText,
                    &taperText = fp.taperText, &taperValue = fp.taperValue;
  const float E1 = fp.E1, E2 = fp.E2, Tp = fp.Tp;
  const std::string deductText = U(fp.D);

  const EndFix end1 = FootingFormFix(1), end2 = FootingFormFix(2);
  std::string formula = mainText + deductText + taperText;
  // The value is empty only with reveals asked for and no openings.
  if (!revealValue.empty()) formula += "+" + revealValue;
  formula += end1.adj + end2.adj;
  // The whole formula is evaluated; the block keeps its first 100 bytes.
  k.Formula = CutToBytes(formula, 100);
  sub.Text2 = CutToBytes(memoMain + "A" + taperValue + "#B" + areas + "#C" + end1.text + "#D" + end2.text + "#E" + revealText, 200);
  const float F = value(formula);
  const std::string perMember = CutToBytes(U(F) + "*" + pc, 20);
  k.Qty = CutToBytes(U(value(perMember)), 10);
  k.Product = CutToBytes("=" + perMember, 20);

  // The formwork the wall covers on the columns at its ends and on the
  // girder above it, per formwork kind of those members.
  const bool always = cond.PanelMinus == 1;
  auto cover = [&](std::array<float, 100>& table, int32_t kind, float area) {
    if ((area > 1.0f || always) && kind >= 0 && kind < 100) table[static_cast<size_t>(kind)] += area;
  };
  if (!endMember1.empty() && endKind1 == 2) {
    // The member height itself is shortened, so later reads see it less the opening sides.
    // Example: hEnd1 3.0, E1 2.0, t 0.2 gives 0.2, which is not booked unless PanelMinus is 1.
    hEnd1 = std::max(hEnd1 - E1, 0.0f);
    cover(run.WallConnColumn, fwKindEnd1, hEnd1 * t);
  }
  if (!endMember2.empty() && endKind2 == 2) {
    hEnd2 = std::max(hEnd2 - E2, 0.0f);
    cover(run.WallConnColumn, fwKindEnd2, hEnd2 * t);
  }
  if (!girderName.empty()) {
    CalcRun::SlabCoverTables& g = run.WallGirderCover;
    // A name starting with F or f goes to the foundation tables: "FG3" goes to FG, "FB1" to FB,
    // "B2" to B.
    const bool fnd = girderName[0] == 'F' || girderName[0] == 'f';
    auto& table = fnd ? (HasG(girderName) ? g.FG : g.FB) : (HasG(girderName) ? g.G : g.B);
    // The wall length less the top edges of its openings, times the thickness.
    cover(table, fwKindUpperGirder, (W - Tp) * t);
  }
}

std::string Pass::Header() const {
  const auto& runs = plan->GirderRuns;
  int32_t r = 0;
  const int32_t pos = PosInGirderRun(runs, segFirst, r);
  auto labelOf = [&](int32_t run) {
    return run >= 0 && run < static_cast<int32_t>(plan->RunNames.size()) ? plan->RunNames[static_cast<size_t>(run)]
                                                                          : std::string();
  };
  // The grid lines the wall runs between: the runs of other segments
  // through its end points.
  std::string from, to;
  bool haveFrom = false, haveTo = false;
  // The run of line i is the first whose end lies past i (0 past the last
  // run); with i rising it never moves back, so the runs are walked once.
  size_t runOfLine = 0;
  int32_t runEnd = runs.empty() ? 0 : runs[0];
  for (int32_t i = 0; i < static_cast<int32_t>(plan->Lines.size()) && !(haveFrom && haveTo); ++i) {
    while (runOfLine < runs.size() && i >= runEnd)
      if (++runOfLine < runs.size()) runEnd += runs[runOfLine];
    const int32_t lineRun = runOfLine < runs.size() ? static_cast<int32_t>(runOfLine) : 0;
    // Lines of the wall's own run are skipped, so only crossing grid lines name its ends.
    if (lineRun == r) continue;
    const FszGbwRec& s = plan->Lines[static_cast<size_t>(i)];
    const bool arc = s.Kind == 2;
    const int32_t a = DecodeNode(arc ? s.ArcStColumnW : s.StColumnW);
    const int32_t b = DecodeNode(arc ? s.ArcEdColumnW : s.EdColumnW);
    // The first matching line wins, and the loop ends once both ends are named.
    if (!haveFrom && (a == node1 || b == node1)) {
      from = labelOf(lineRun);
      haveFrom = true;
    }
    if (!haveTo && (a == node2 || b == node2)) {
      to = labelOf(lineRun);
      haveTo = true;
    }
  }
  // Ends of kind 1 are labelled with the member above in brackets.
  const std::string end1 = endKind1 == 1 ? "左端:" + endMember1 + "(" + upperEndMember1 + ")" : endMember1;
  const std::string end2 = endKind2 == 1 ? "右端:" + endMember2 + "(" + upperEndMember2 + ")" : endMember2;
  std::string type;
  switch (wallType) {
    case 1: type = "(腰壁)"; break;
    case 2: type = "(垂壁)"; break;
    case 3: case 4: type = "(袖壁)"; break;
    case 10: type = "(腰壁＆垂壁)"; break;
    case 11: type = "(両袖壁)"; break;
    default: break;
  }
  std::string opens;
  for (const Opening& o : openings)
    opens += "..." + o.Name + (o.Count > 1 ? "(" + std::to_string(o.Count) + ")" : std::string());
  // Run and position are shown counting from 1.
  return "[#" + std::to_string(r + 1) + "." + std::to_string(pos + 1) + "]" + labelOf(r) + ":" + from + "～" + to +
         ".." + type + "上梁(" + girderName + ")/下梁(" + lowerGirderName + ")/" + end1 + "/ " + end2 + "...." + opens;
}

void Pass::DropEarthByOption() {
  auto& E = block->Earth;
  // 1 keeps fill and surplus soil only, 2 none of the four.
  if (run.W.Cond.EarthMode == 1) {
    // Any mode other than 1 or 2 keeps all earth items.
    E[5] = EarthItem{};
    E[8] = EarthItem{};
  } else if (run.W.Cond.EarthMode == 2) {
    for (size_t i : {5, 6, 8, 9}) E[i] = EarthItem{};
  }
}

Pass::TargetLists Pass::ListsOfName() {
  PassLists& l = run.W.Lists;
  const int32_t target = ZatsuTargetOf(kPartWall, name, run.W.Cond.SlabRouting, run.W.Cond.WallRouting);
  // A target of 0 means the wall's own lists. A target n means misc part n, stored at index n-1.
  if (target == 0) return {&l.ResultRecs, &l.MemberBlocks, &l.SubLines, 0};
  const auto m = static_cast<size_t>(target - 1);
  return {&l.MiscResultRecs[m], &l.MiscMemberBlocks[m], &l.MiscSubLines[m], target};
}

void Pass::Store() {
  CalcWorkspace& w = run.W;
  DropEarthByOption();
  block->Name = name;

  const TargetLists lists = ListsOfName();
  std::string header = Header();
  // Misc-part memos drop the "[#run.pos]" prefix. With no ']' found, find returns npos, and npos+1
  // wraps to 0, which keeps the whole header.
  if (lists.target != 0) header = header.substr(header.find(']') + 1);
  block->Memo = CutToBytes(std::to_string(wallCount) + "  " + header, 100);

  ResultRec& rec = ResultOfName(*lists.recs, name);
  // Walls of one name add into one result record.
  rec.MemberCount += memberCount;
  if (block->Conc.Qty.empty()) block->Conc.Qty = "0.00";
  AddConcFormToResult(rec, *block, concKind, fwKind);
  // The foundation-wall part is booked under the concrete of the pour
  // below when that is another kind.
  const int32_t kb = FloorConcreteKind(run, kShiyoWall, floor - 1);
  // The amount moves between kinds: added to kind kb and taken off concKind. Example: concKind 2
  // holding 10.50 with 1.20 below on kind 1 leaves kind 1 +1.20 and kind 2 at 9.30. In any other
  // case kisoConc is zeroed.
  if (kisoConc > 0 && w.Cond.KisoConSeparate != 0 && kb != concKind && kb >= 0 && kb < 100 && concKind >= 0 &&
      concKind < 100) {
    auto& byKind = rec.Concrete;
    byKind[static_cast<size_t>(kb)] = AddQtyTexts(byKind[static_cast<size_t>(kb)], FormatUp2(kisoConc));
    byKind[static_cast<size_t>(concKind)] =
        FormatUp2(static_cast<float>(NumberOfText(byKind[static_cast<size_t>(concKind)]) -
                                     NumberOfText(FormatUp2(kisoConc))));
  } else {
    kisoConc = 0;
  }
  AddEarthToResult(rec, *block);
  AddRebarToResult(rec, *block, RangeOf(run));
  AddWeldsToResult(rec, *block, w.GasLabels, true);
  // The list takes ownership of the block, so block is not used after this. sub is copied in.
  lists.blocks->Adopt(std::move(block));
  lists.subs->push_back(sub);
}

}  // namespace vorb::wall
