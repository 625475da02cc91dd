/*
 * Shared arithmetic of the quantity passes: formula evaluation through a TFormula with a
 * per-thread cache of variable-free texts, number texts, member-variable substitution, a member's
 * added quantity and bar items, and joint counts. It also covers girder-run index arithmetic,
 * routing of slabs and walls to misc parts, gas label slots, point-on-line tests and text dumps of
 * result files. Added items go through SubstMemberVars, then EvalBracketFormula or EvalFormula,
 * then MakeFigure. Bar items also set the formula variable t, and the point tests set the global
 * IntersectMode before each intersection call.
 */
#include "calc/basis/CalcKit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "calc/basis/CalcFiles.h"
#include "common/CalcHelpers.h"
#include "common/Cp932.h"
#include "common/FormulaEvaluate.h"
#include "common/PlaneGeometry.h"
#include "common/ShortDecimal.h"
#include "common/SpecLength.h"
#include "shell/Global.h"

namespace vorb {

namespace {

std::string Cut(std::string_view s, size_t bytes) { return CutToBytes(std::string(s), bytes); }

bool HasAnyOf(std::string_view s, std::string_view letters) {
  return s.find_first_of(letters) != std::string_view::npos;
}

// Raises only ASCII letters; all other bytes are kept as they are.
std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& ch : u)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return u;
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // is not replaced again.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// A joint spec that LengthFromSpec cannot read becomes a CalcError naming the spec text.
float Lap(const AddContext& c, size_t slot, int32_t dia) {
  try {
    return LengthFromSpec(c.GradeJoint[slot], dia);
  } catch (const SpecLengthError&) {
    throw CalcError("継手長さ「" + c.GradeJoint[slot] + "」は数値ではありません。");
  }
}

// Whether the joint laps of an added bar item are counted, by the part and
// the letters its expression names. The flags are column L, girder L,
// pressure-slab L and S, slab L and S, wall W and H, then the flags of
// items naming no letter for footing, column, girder, pressure slab, slab
// and wall.
bool AddsJoints(const std::array<uint8_t, 14>& fl, int32_t part, bool hasL, bool hasW, bool hasH,
                bool hasS, bool noVar) {
  switch (part) {
    case kPartFooting: return fl[8] && noVar;
    case kPartBaseColumn:
    case kPartColumn: return (fl[9] && noVar) || (fl[0] && hasL);
    case kPartGirder: return (fl[10] && noVar) || (fl[1] && hasL);
    case kPartPressureSlab: return (fl[11] && noVar) || (fl[2] && hasL) || (fl[3] && hasS);
    case kPartSlab: return (fl[12] && noVar) || (fl[4] && hasL) || (fl[5] && hasS);
    case kPartWall: return (fl[13] && noVar) || (fl[7] && hasH) || (fl[6] && hasW);
    default: return false;
  }
}

}  // namespace

namespace {

// A text of numbers, signs, operators and brackets only: no variable can
// change its value.
bool PlainNumberText(std::string_view text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == '*' || c == '/' || c == '(' ||
          c == ')' || c == ' '))
      return false;
  return true;
}

// The values of the plain texts evaluated so far: members of one kind
// repeat the same products ("6.00*2*1") on floor after floor.
std::unordered_map<std::string, double>& PlainValues() {
  // thread_local gives each thread its own cache, so concurrent passes neither share nor lock it.
  thread_local std::unordered_map<std::string, double> values;
  return values;
}

}  // namespace

double EvalFormula(TFormula& f, std::string_view text) {
  const bool plain = PlainNumberText(text);
  auto& values = PlainValues();
  std::string key;
  // Only plain texts are cached, since a text naming a variable such as t can evaluate differently
  // after SetVar. A cache hit returns without calling SetText, so f's own value and error state
  // stay as the last evaluation left them.
  if (plain) {
    key.assign(text);
    if (const auto it = values.find(key); it != values.end()) return it->second;
  }
  try {
    f.SetText(text);
  } catch (const TEEvaluateError&) {
    throw CalcError("計算式「" + std::string(text) + "」を計算できません。");
  }
  // A text the component cannot parse gives what it leaves: not kept.
  if (plain && !f.HasError()) {
    // The cache is emptied whole once it reaches 100000 entries, which bounds its size.
    if (values.size() >= 100000) values.clear();
    values.emplace(std::move(key), f.Value());
  }
  return f.Value();
}

double NumberOfText(std::string_view text) {
  // Surrounding spaces and one leading plus sign are dropped, and an all-space text is 0.
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (t.empty()) return 0.0;
  std::string_view digits = t.front() == '+' ? t.substr(1) : t;
  double v = 0.0;
  // ShortDecimalValue is tried first; otherwise from_chars must consume every remaining character,
  // or a CalcError names the text.
  if (ShortDecimalValue(digits, v)) return v;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
    throw CalcError("「" + std::string(text) + "」は数値ではありません。");
  return v;
}

std::string CountText(double n) {
  std::string t = FormatFix3(static_cast<float>(n));
  // A three-decimal text holding ".000" is redone with no decimals, so whole counts print without
  // a fraction.
  if (t.find(".000") != std::string::npos) return FormatFix0(static_cast<float>(n));
  return t;
}

Figure MakeFigure(TFormula& f, double value, std::initializer_list<std::string_view> counts) {
  // The product text is the value followed by each count, cut to 20 bytes, and the quantity is
  // what that cut text evaluates to, so a count cut off is left out of the quantity too.
  std::string product = FormatUp2(static_cast<float>(value));
  for (auto c : counts) product += "*" + std::string(c);
  product = Cut(product, 20);
  Figure fig;
  fig.Qty = FormatUp2(static_cast<float>(EvalFormula(f, product)));
  fig.Product = Cut("=" + product, 20);
  return fig;
}

std::string AddQtyTexts(std::string_view a, std::string_view b) {
  // Most of what a member adds to its name's sums is nothing at all.
  constexpr std::string_view zero = "0.00";
  // Two zero texts skip parsing and formatting entirely.
  if (a == zero && b == zero) return std::string(zero);
  return FormatUp2(static_cast<float>(NumberOfText(a) + NumberOfText(b)));
}

std::string SubstMemberVars(std::string_view text, int32_t part, const MemberVars& v) {
  std::string s(text);
  // Each letter is replaced in both cases by the same FormatUp2 text; which letters apply depends
  // on the part, and other parts keep the text unchanged.
  auto put = [&s](const char* upper, const char* lower, float value) {
    std::string t = FormatUp2(value);
    s = ReplaceVarLetter(s, upper, t);
    s = ReplaceVarLetter(s, lower, t);
  };
  switch (part) {
    case kPartBaseColumn: put("L", "l", v.MemberHeight); break;
    case kPartColumn:
      // For a column, C is the height below the top girder: height 3.50 and depth 0.80 give C =
      // 2.70.
      put("L", "l", v.MemberHeight);
      put("C", "c", v.MemberHeight - v.TopGirderDepth);
      put("G", "g", v.TopGirderDepth);
      break;
    case kPartGirder: put("L", "l", v.SpanLength); break;
    case kPartPressureSlab:
    case kPartSlab:
      put("S", "s", v.SlabSideS);
      put("L", "l", v.SlabSideL);
      break;
    case kPartWall:
      put("W", "w", v.SpanLength);
      put("H", "h", v.WallHeight);
      break;
    default: break;
  }
  return s;
}

float EvalBracketFormula(TFormula& f, std::string text) {
  // Positions below count from 0; a group without "(" starts after a, and
  // a = npos stands for "before the text", where nothing is deleted.
  constexpr size_t kBefore = std::string::npos;
  size_t a = kBefore;
  for (int round = 0; round < 101; ++round) {
    // Each round evaluates the group that ends at the first ")", starting after the last "("
    // before it, and puts the value in place of the bracketed text: "(2+3)*4" becomes "5.00000*4"
    // and then evaluates to 20. At most 101 rounds are run.
    size_t p = text.find(')');
    if (p == std::string::npos) break;
    size_t open = p == 0 ? std::string::npos : text.rfind('(', p - 1);
    size_t i = open != std::string::npos ? open : a;
    size_t from = i == kBefore ? 0 : i + 1;
    double value = from <= p ? EvalFormula(f, std::string_view(text).substr(from, p - from)) : 0.0;
    std::string put = FormatFix5(static_cast<float>(value));
    if (i == kBefore) {
      text.insert(0, put);
    } else if (i < p) {
      text.erase(i, p - i + 1);
      text.insert(i, put);
    } else {
      // A group start left beyond the bracket by an earlier round: the
      // deletion covers nothing, the value goes in at the start.
      text.insert(std::min(i, text.size()), put);
    }
    // A negative value put after a minus leaves "--"; the first such pair becomes "+", or is
    // dropped at the start, so "3-(-2)" reads "3+2.00000".
    size_t dd = text.find("--");
    if (dd == 0)
      text.erase(0, 2);
    else if (dd != std::string::npos)
      text.replace(dd, 2, "+");
    // The group start is kept so that a ")" with no "(" before it is evaluated from just after the
    // previous group's start.
    a = i;
  }
  return static_cast<float>(EvalFormula(f, text));
}

void CalcAddQuantityItems(TFormula& f, const AddContext& c, const AddItems& items, QuantityGroup& g) {
  for (size_t i = 0; i < kAddItems; ++i) {
    const AddItem& it = items[i];
    // Items with an empty expression are skipped and leave their slots in g as they were.
    if (it.Expr.empty()) continue;
    std::string e = SubstMemberVars(it.Expr, c.Part, c.Vars);
    std::string cnt = SubstMemberVars(it.CountExpr, c.Part, c.Vars);
    double n = EvalFormula(f, cnt);
    // The formula is the expression times the evaluated count: expression 0.5 with count "2" gives
    // "(0.5)*2", and the figure then multiplies by the member count.
    g.AddFormula[i] = Cut("(" + e + ")*" + CountText(n), 100);
    float v = EvalBracketFormula(f, g.AddFormula[i]);
    Figure fig = MakeFigure(f, v, {std::to_string(c.MemberCount)});
    g.AddProduct[i] = fig.Product;
    g.AddQty[i] = fig.Qty;
    g.AddKind[i] = it.Kind;
    g.AddName[i] = it.Label;
  }
}

void CalcAddBarItems(TFormula& f, const AddContext& c, const AddItems& items, MemberBlock& b,
                     const std::function<int32_t(int32_t kind)>& gradeSlot) {
  const RangeMaxRec& range = *c.Range;
  for (size_t i = 0; i < kAddItems; ++i) {
    const AddItem& it = items[i];
    const int32_t k = it.Kind;
    // Only kinds 1-100 index RebarName; items outside that range are skipped like empty ones.
    if (it.Expr.empty() || k < 1 || k > 100) continue;
    // Letters are looked for in the expression before substitution, so they tell which member
    // variables it named; a letter anywhere in the text counts.
    const bool hasL = HasAnyOf(it.Expr, "lL"), hasW = HasAnyOf(it.Expr, "wW"),
               hasH = HasAnyOf(it.Expr, "hH"), hasS = HasAnyOf(it.Expr, "sS");
    const bool noVar = !(hasL || hasW || hasH || hasS);
    // The count text is checked for every variable letter, C and G included, to decide below
    // whether a fractional count is rounded up.
    const bool countVar = HasAnyOf(it.CountExpr, "lLwWhHCcGgsS");
    std::string e = SubstMemberVars(it.Expr, c.Part, c.Vars);
    std::string cnt = SubstMemberVars(it.CountExpr, c.Part, c.Vars);
    b.BarAddKind[i] = range.RebarName[k];
    // The grade slot is clamped to 0-9 before it indexes GradeJoint and GradeWeldFrom.
    const size_t slot = static_cast<size_t>(std::clamp(gradeSlot(k), 0, 9));
    const int32_t dia = RebarDiameter(range, k);
    // t is the bar diameter divided by 1000, and every "d" becomes "*t": with diameter 19, "40d"
    // evaluates as 40*0.019 = 0.76.
    f.SetVar("t", dia / 1000.0);
    std::string evalText = Cut(ReplaceAll(e, "d", "*t"), 100);
    std::string display = e;
    double l = EvalFormula(f, evalText);
    const bool joints = AddsJoints(range.JointFlags, c.Part, hasL, hasW, hasH, hasS, noVar);
    bool weld = false;
    int32_t j = 0;
    if (joints) {
      j = AutoJointCount(range, k, c.GradeWeldFrom[slot], weld, static_cast<float>(l));
      // Laps are added only when the joints are not welded: l grows by the lap times the joint
      // count, and the same text is appended to the shown formula.
      const std::string lap = weld ? "0.00" : FormatUp2(Lap(c, slot, dia));
      if (!weld && j > 0) {
        const std::string more = "+" + lap + "*" + std::to_string(j);
        evalText = Cut(evalText + more, 100);
        l = EvalFormula(f, evalText);
        display += more;
      }
    }
    b.BarAddFormula[i] = Cut(display, 100);
    double n = EvalFormula(f, cnt);
    // A fractional count from a count text that names a variable is rounded up, 2.3 to 3; a plain
    // count keeps its fraction.
    if (countVar && n - std::floor(n) > 0) n = std::ceil(n);
    Figure fig = MakeFigure(f, static_cast<float>(l), {CountText(n), std::to_string(c.MemberCount)});
    b.BarAddQty[i] = fig.Qty;
    b.BarAddProduct[i] = fig.Product;
    b.BarAddName[i] = it.Label;
    // Welded joints are counted instead, as members times joints times count.
    if (joints && weld && j > 0)
      b.BarAddWelds[i] = FormatUp2(static_cast<float>(c.MemberCount * j * n));
  }
}

bool AppendBarRow(MemberBlock& b, int32_t& next, const BarRow& row) {
  // A next outside 0..kBarRows-1 leaves the block and next untouched and returns false, so a full
  // block drops the row.
  if (next < 0 || next >= static_cast<int32_t>(kBarRows)) return false;
  const auto r = static_cast<size_t>(next);
  b.BarRowName[r] = row.Name;
  b.BarRowKind[r] = row.Kind;
  b.BarRowFormula[r] = row.Formula;
  b.BarRowProduct[r] = row.Product;
  b.BarRowWelds[r] = row.Welds;
  b.BarRowQty[r] = row.Qty;
  ++next;
  return true;
}

std::string BarRowsFullNotice(std::string_view memberName) {
  return "部材 " + std::string(memberName) + " の鉄筋が101行を超えました。超えた行は集計されません。";
}

float YoboriWidth(int32_t pattern, std::string_view fixedText, float h) {
  const double d = h;
  // p15, p30 and p25 are 15%, 30% and 25% of h: pattern 1 with h = 3 gives 3 * 0.3 / 2 + 0.6 =
  // 1.05.
  const double p15 = d * 0.3 / 2, p30 = d * 0.6 / 2, p25 = d * 0.5 / 2;
  switch (pattern) {
    case 1: return static_cast<float>(h <= 2 ? p15 + 0.4 : h <= 5 ? p15 + 0.6 : p30 + 0.6);
    case 2: return static_cast<float>(h <= 2 ? p15 + 0.4 : h <= 5 ? p15 + 0.5 : p30 + 0.6);
    case 3: return static_cast<float>(h < 1.5 ? 0.5 : h < 5 ? p15 + 0.5 : p30 + 0.5);
    // Pattern 4 takes the fixed text as the width, and an unknown pattern gives 0.
    case 4: return static_cast<float>(NumberOfText(fixedText));
    case 5: return static_cast<float>(h < 1.5 ? 0.5 : p25 + 0.5);
    case 6: return h <= 1.5f ? 0.4f : h <= 2 ? 0.9f : h <= 3 ? 1.2f : 1.5f;
    default: return 0.0f;
  }
}

int32_t RebarDiameter(const RangeMaxRec& range, int32_t kind) {
  if (kind < 0 || kind > 100) return 0;
  return RebarDiameterOfName(range.RebarName[static_cast<size_t>(kind)]);
}

int32_t WeldFromDiameter(const RangeMaxRec& range, int32_t kind) {
  // An out-of-range kind gives 100.
  if (kind < 0 || kind > 100) return 100;
  return WeldFromDiameterOfName(range.RebarName[static_cast<size_t>(kind)]);
}

int32_t AutoJointCount(const RangeMaxRec& range, int32_t kind, int32_t weldFromKind, bool& weld, float l) {
  JointCount j = vorb::AutoJointCount(RebarDiameter(range, kind), WeldFromDiameter(range, weldFromKind), l);
  weld = j.Weld;
  return j.Count;
}

int32_t AutoJointCountPlusOne(const RangeMaxRec& range, int32_t kind, int32_t weldFromKind, bool& weld, float l) {
  int32_t n = AutoJointCount(range, kind, weldFromKind, weld, l);
  // The count is still computed for its weld flag; lengths under 3 give no joints, and others give
  // one more than AutoJointCount.
  return l < 3 ? 0 : n + 1;
}

float SlabJointCount(const RangeMaxRec& range, int32_t kind, int32_t weldFromKind, bool& weld, float l) {
  AutoJointCount(range, kind, weldFromKind, weld, l);
  // Only the weld flag is taken from AutoJointCount; the count is a half plus a half per whole 4.5
  // of length, so 10 gives 0.5 + 0.5 * 2 = 1.5.
  return 0.5f + 0.5f * std::trunc(l / 4.5f);
}

float GirderJointCount(const RangeMaxRec& range, int32_t kind, int32_t weldFromKind, bool& weld, float l,
                       bool girderJointSpecial) {
  AutoJointCount(range, kind, weldFromKind, weld, l);
  // Under 5 gives 0.5, or 1 with girderJointSpecial; 10 and above (within 0.0001) gives 2, and
  // anything between gives 1.
  if (l < 5) return girderJointSpecial ? 1.0f : 0.5f;
  return (l > 10 || std::fabs(l - 10.0) < 0.0001) ? 2.0f : 1.0f;
}

int32_t GirderRunOf(const std::vector<int32_t>& runs, int32_t n) {
  for (size_t i = 0; i < runs.size(); ++i) {
    // Subtracts run lengths until n goes negative: runs {3, 4} and n = 5 give run 1. An n past the
    // last run gives 0.
    n -= runs[i];
    if (n < 0) return static_cast<int32_t>(i);
  }
  return 0;
}

int32_t GirderRunStart(const std::vector<int32_t>& runs, int32_t r) {
  int32_t s = 0;
  // Sums the lengths of the runs before r; an r beyond the list sums them all.
  for (int32_t i = 0; i < r && i < static_cast<int32_t>(runs.size()); ++i) s += runs[static_cast<size_t>(i)];
  return s;
}

int32_t PosInGirderRun(const std::vector<int32_t>& runs, int32_t n, int32_t& curRun) {
  curRun = GirderRunOf(runs, n);
  return n - GirderRunStart(runs, curRun);
}

int32_t ZatsuTargetOf(int32_t part, std::string_view name, const ZatsuRouting& slab, const ZatsuRouting& wall) {
  if (part != kPartSlab && part != kPartWall) return 0;
  const ZatsuRouting& z = part == kPartSlab ? slab : wall;
  // There is no routing without a first prefix and target, even when a second is set; prefixes
  // match the start of the name ignoring ASCII case, and the first prefix wins.
  if (z.Prefix1.empty() || z.Target1 == 0) return 0;
  const std::string n = Upper(name);
  if (n.starts_with(Upper(z.Prefix1))) return z.Target1;
  if (!z.Prefix2.empty() && z.Target2 != 0 && n.starts_with(Upper(z.Prefix2))) return z.Target2;
  return 0;
}

int32_t RebarKindIndex(const RangeMaxRec& range, std::string_view name) {
  // The last kind of that name counts.
  for (int32_t k = 100; k >= 1; --k)
    if (range.RebarName[static_cast<size_t>(k)] == name) return k;
  // 0 when no kind has the name.
  return 0;
}

int32_t GasStringSlot(GasLabelTable& t, std::string_view label) {
  // Slot 0 is not used; a label already held is marked used and its slot returned.
  for (size_t s = 1; s <= kGasSlots; ++s)
    if (t.Labels[s] == label) {
      t.Used[s] = 1;
      return static_cast<int32_t>(s);
    }
  // Otherwise the highest-numbered unused slot takes the label, cut to 10 bytes; 0 when every slot
  // is used.
  for (size_t s = kGasSlots; s >= 1; --s)
    if (t.Used[s] == 0) {
      t.Labels[s] = Cut(label, 10);
      t.Used[s] = 1;
      return static_cast<int32_t>(s);
    }
  return 0;
}

float ArcRise(float x1, float y1, float cx, float cy, float x2, float y2, float r) {
  float t = ArcAngleTurns(x1, y1, cx, cy, x2, y2, r);
  // The rise of the arc above its chord is r(1 - cos(πt)), with t from ArcAngleTurns: t = 0.5 and
  // r = 2 give 2.
  return static_cast<float>(r * (1 - std::cos(std::numbers::pi * t)));
}

bool PointOnSegment(const GeoPoint& a, const GeoPoint& b, const GeoPoint& at) {
  GeoPoint hit;
  // The point becomes a zero-length segment; IntersectMode is a global, set here before every test
  // so that another caller's mode does not carry over.
  IntersectMode = kIntersectSecondStart;
  return IntersectSegments(GeoSeg{a.x, a.y, b.x, b.y}, GeoSeg{at.x, at.y, at.x, at.y}, hit);
}

bool PointOnArc(const GeoArc& arc, const GeoPoint& at) {
  GeoPoint h1, h2;
  bool f1 = false, f2 = false;
  IntersectMode = kIntersectSecondStart;
  return IntersectArcSegment(arc, GeoSeg{at.x, at.y, at.x, at.y}, f1, f2, h1, h2);
}

std::string DumpLevel1(const std::vector<Level1Line>& lines) {
  std::string out;
  // One text line per detail line, with fields joined by "|".
  for (const auto& l : lines)
    out += std::to_string(l.LineClass) + "|" + l.ItemName + "|" + l.KindText + "|" + l.BarKind + "|" +
           l.Formula + "|" + l.ProductText + "|" + l.Quantity + "|" + l.WeldCount + "\n";
  return out;
}

std::string DumpLevel2(const std::vector<Level2Rec>& recs) {
  std::string out;
  // Lists only nonempty entries, each as tag, index and text; rebar and weld indexes start at 1,
  // the others at 0.
  auto items = [&out](char tag, const auto& arr, int base) {
    for (size_t k = 0; k < arr.size(); ++k)
      if (!arr[k].empty()) out += " " + std::string(1, tag) + std::to_string(k + base) + "=" + arr[k];
  };
  for (const auto& r : recs) {
    out += r.MemberName + "|" + std::to_string(r.MemberCount) + "|";
    items('c', r.Concrete, 0);
    items('f', r.Formwork, 0);
    items('e', r.Earthwork, 0);
    items('r', r.Rebar, 1);
    items('w', r.Welds, 1);
    out += "\n";
  }
  return out;
}

std::string DumpResultFile(const std::filesystem::path& folder, std::string_view name) {
  const std::string u = Upper(name);
  if (!FindNoCase(folder, name)) return {};
  // The list type is chosen by the name in any case; a missing file, or any other name such as
  // "S-Level1Z2_5.vrb", gives empty text.
  if (u.find("-LEVEL1_") != std::string::npos) return DumpLevel1(ReadResultList<Level1Line>(folder, name));
  if (u.find("-LEVEL2_") != std::string::npos) return DumpLevel2(ReadResultList<Level2Rec>(folder, name));
  return {};
}

}  // namespace vorb
