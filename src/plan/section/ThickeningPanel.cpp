/*
 * Drives the thickening panel of a girder: the faces added to the girder's section, and three bar
 * groups (shoulder bars, sub-hoops, sub-web bars), each with kind, spacing and formula boxes. The
 * section comes from the first detail block. Each accepted face entry fills the next of the
 * record's two faces and sketches it relative to SL. A bar group is shown either from the working
 * MashiconRec or from the rule block and the beam's girder section. WorkSlots lends the record's
 * three slots to the bar notation as slots 1 to 3 and writes them back when it goes out of scope.
 * LoadThickeningIntoPanel and StoreThickeningFromPanel move a record between the model's list, the
 * working record and the boxes.
 */
#include "plan/section/ThickeningPanel.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "plan/model/PlanSectionLookup.h"
#include "plan/section/RebarNotation.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"

namespace vorb {

namespace {

// Face codes of MashiconRec::Face; SketchConfiguration returns -1 for any code above 5.
constexpr int32_t kLeft = 0, kBottom = 1, kRight = 2, kTop = 3;

const char* const kBottomRefused = "入力数値で打増設定できません！入力はSLからの+-値(大抵はマイナス）で入力！";
const char* const kTopRefused = "入力数値で打増設定できません！入力はSL基準から+-値です。SLに合わせる場合はゼロ入力！";
const char* const kSideRefused = "入力数値で打増設定できません！入力打増の実幅をプラスで入力！";

// Returns false after showing the not-a-real message; v is used only when the result is true.
bool ReadNumber(const std::string& text, double& v) {
  if (TryTextToReal(text, v)) return true;
  ShowError(NotRealMessage(text));
  return false;
}

// The face being entered: 0 for face 1 while none is entered, 1 for face
// 2; -1 when both are entered.
int FaceBeingEntered(const MashiconRec& w) { return w.FaceCount == 0 ? 0 : w.FaceCount == 1 ? 1 : -1; }

// Incrementing FaceCount moves FaceBeingEntered on, so each accepted entry fills the next face and
// a third entry finds no face.
void SetFace(MashiconRec& w, int n, float thickness, std::array<float, 4> x, std::array<float, 4> y) {
  const size_t f = static_cast<size_t>(n);
  w.FaceThickness[f] = thickness;
  for (size_t i = 0; i < 4; ++i) {
    w.SketchX[f][i] = x[i];
    w.SketchY[f][i] = y[i];
  }
  w.SketchCount[f] = 4;
  ++w.FaceCount;
}

// The slots of the working record as the bar notation numbers them (1
// shoulder bars, 2 sub-hoops, 3 sub-web bars).
struct WorkSlots {
  MashiconRec& w;
  std::array<RebarSlot, 3> slots;
  RebarSlots at{&slots, nullptr};
  // The copies are written back only by the destructor, so the record sees slot changes only once
  // the WorkSlots object goes out of scope.
  explicit WorkSlots(MashiconRec& r) : w(r), slots{r.KataSlot, r.HoopSlot, r.HaraSlot} {}
  ~WorkSlots() {
    w.KataSlot = slots[0];
    w.HoopSlot = slots[1];
    w.HaraSlot = slots[2];
  }
};

RebarNames KindNames() { return G().RangeMaxData.RebarName; }

std::string& FormulaOf(MashiconRec& w, int group) {
  return group == 0 ? w.KataFormula : group == 1 ? w.HoopFormula : w.HaraFormula;
}

// Sub-hoops marked with Kind1 −1 show "***" in both boxes and keep their formula. Formatting a
// slot without kinds stores its default mode, which the WorkSlots destructor then writes into w.
void ShowGroup(MashiconRec& w, ThickeningBoxes& b, int group) {
  const size_t g = static_cast<size_t>(group);
  if (group == 1) {
    b.SameAsStirrup = w.HoopSlot.Kind1 == -1;
    if (b.SameAsStirrup) {
      b.Kind[g] = b.Count[g] = "***";
      b.Formula[g] = w.HoopFormula;
      return;
    }
  }
  WorkSlots s(w);
  const RebarSlot& slot = s.slots[g];
  b.Kind[g] = RebarKindText(slot.Kind1, slot.Kind2, KindNames());
  b.Count[g] = FormatRebarSpacingText(s.at, group + 1);
  b.Formula[g] = FormulaOf(w, group);
}

// The girder's width within the rule's limit (mm).
bool WithinWidthLimit(float width, const std::string& limitText) {
  // The limit text is in mm and the width in metres: "600" gives 0.6, and a width of 0.6 counts as
  // within because of the 0.0001 tolerance.
  double limit = 0;
  TryTextToReal(limitText, limit);
  const double l = limit / 1000;
  return width < l || std::fabs(width - l) < 0.0001;
}

// Returns 0 for a text that is not a whole number.
int32_t WholeOf(const std::string& text) {
  int32_t v = 0;
  ToWholeNumber(text, v);
  return v;
}

bool IsSide(int32_t face) { return face == kLeft || face == kRight; }

// The girder section of the thickening's beam (its plan object's name, or
// the record's girder name when the object is not on the floor).
void LookUpBeam(PlanModel& m, const MashiconRec& w) {
  // An ObjectIndex outside the floor's plan objects falls back to the record's GirderName.
  const auto& objects = m.Cur().PlanObjects;
  const bool listed = w.ObjectIndex >= 0 && static_cast<size_t>(w.ObjectIndex) < objects.size();
  FindGirderSection(m, listed ? objects[static_cast<size_t>(w.ObjectIndex)].Name : w.GirderName);
}

void EnableGroup(ThickeningBoxes& b, int group) {
  // The boxes of a group that follows the rule are closed for typing.
  b.Enabled[static_cast<size_t>(group)] = !b.FollowRule[static_cast<size_t>(group)];
}

}  // namespace

// Item 0 stands for "same as the list". After it comes one item per name, numbered from 1 and
// stopping at the first empty name, so an item's index equals its kind number.
std::vector<std::string> ThickeningKindItems(const std::array<std::string, 101>& names) {
  std::vector<std::string> items{"0(*).リストと同じ"};
  for (size_t k = 0; k < 100 && !names[k].empty(); ++k) items.push_back(std::to_string(k + 1) + "." + names[k]);
  return items;
}

std::array<std::string, 101> ProjectConcreteKindNames(const std::filesystem::path& work) {
  try {
    // A file error shows its message and yields empty names, as does a missing block.
    if (const auto block = ReadBlockFileNoCase<ShiyoTypeBlockRec>(work, kShiyoTypeNewFileName)) return block->ConName;
  } catch (const FileError& e) {
    ShowError(e.what());
  }
  return {};
}

void ResetBarBoxes(ThickeningBoxes& b, int group) {
  const size_t g = static_cast<size_t>(group);
  b.Kind[g] = "D";
  // Sub-hoops default to a pitch; the other two groups default to a count.
  b.Count[g] = group == 1 ? "@" : "本";
  b.Formula[g].clear();
}

bool SectionOfDetail(const PlanModel& m, ThickeningSection& s) {
  // Only the first detail block is read, and it needs at least four vertices; the x of vertex 1 is
  // not kept.
  if (m.DetailBlocks.empty() || m.DetailBlocks[0].Count < 4) return false;
  const CpxWorkBlock& d = m.DetailBlocks[0];
  s = {d.X[0], d.Y[0], d.Y[1], d.X[2], d.Y[2], d.X[3], d.Y[3]};
  return true;
}

float ThickeningSL(int32_t floor) {
  const auto& h = G().BukkenHeader.StoreyHeight;
  float sl = 0;
  // Floor 0 gives 0, and entries beyond the table are not added.
  for (int32_t f = 1; f <= floor && static_cast<size_t>(f) < h.size(); ++f) sl += h[static_cast<size_t>(f)];
  return sl;
}

FaceEntry ApplyTopBottomThickening(MashiconRec& w, ThickeningBoxes& b, const ThickeningSection& s, float sl) {
  // An empty level box is taken as 0, that is, at SL.
  if (b.Atsu1.empty()) b.Atsu1 = "0";
  double typed = 0;
  if (!ReadNumber(b.Atsu1, typed)) return FaceEntry::NotNumber;
  // The typed level is in mm relative to SL. c is in metres, and the box is rewritten as whole mm.
  const float c = static_cast<float>(typed / 1000);
  b.Atsu1 = FormatFix0(c * 1000);
  const int n = FaceBeingEntered(w);
  // Only a top or bottom face takes a level against SL.
  if (n < 0) return FaceEntry::NoFace;
  const int32_t d = w.Face[static_cast<size_t>(n)];
  if (d != kBottom && d != kTop) return FaceEntry::NoFace;
  // The current bottom (vertex 1) and top (vertex 3) levels, taken relative to SL.
  const float dBottom = s.Y1 - sl, dTop = s.Y3 - sl;
  // A bottom may only be lowered and a top only raised. With sl = 3.0 and bottom 2.3, dBottom is
  // −0.7, so −900 is accepted (0.2 thick, from 2.3 down to 2.1) and −500 is refused.
  if (d == kBottom && c > dBottom) {
    ShowMessage(kBottomRefused);
    return FaceEntry::Refused;
  }
  if (d == kTop && c < dTop) {
    ShowMessage(kTopRefused);
    return FaceEntry::Refused;
  }
  const std::array<float, 4> x{s.X0, s.X0, s.X2, s.X2};
  if (d == kBottom) {
    SetFace(w, n, std::fabs(dBottom - c), x, {sl + dBottom, sl + c, sl + c, sl + dBottom});
  } else {
    // A zero level means up to SL. With top 2.95 and sl = 3.0, dTop is −0.05 and t is 0.05; a
    // level of 100 gives t = 0.1 + 0.05 = 0.15.
    const float t = std::fabs(c) < 0.001f ? std::fabs(dTop) : c - dTop;
    SetFace(w, n, t, x, {s.Y3 + t, s.Y3, s.Y3, s.Y3 + t});
  }
  if (n == 1) {  // the two faces meet at the corner
    // The second face's vertices on the side thickening's outer edge take face 0's x, so the
    // second face spans the side face as well.
    if (w.Face[0] == kLeft) w.SketchX[1][0] = w.SketchX[0][0], w.SketchX[1][1] = w.SketchX[0][1];
    if (w.Face[0] == kRight) w.SketchX[1][2] = w.SketchX[0][2], w.SketchX[1][3] = w.SketchX[0][3];
  }
  return FaceEntry::Accepted;
}

FaceEntry ApplySideThickening(MashiconRec& w, ThickeningBoxes& b, const ThickeningSection& s) {
  double typed = 0;
  // Unlike the level box, an empty side box is not given a default before it is read.
  if (!ReadNumber(b.Atsu2, typed)) return FaceEntry::NotNumber;
  const float t = static_cast<float>(typed / 1000);
  b.Atsu2 = FormatFix0(t * 1000);
  const int n = FaceBeingEntered(w);
  if (n < 0 || !IsSide(w.Face[static_cast<size_t>(n)])) return FaceEntry::NoFace;
  const int32_t d = w.Face[static_cast<size_t>(n)];
  const float old = d == kLeft ? s.X0 : s.X2;
  // t is the side face's width in metres; a left face moves out from X0 and a right face from X2.
  const float face = d == kLeft ? s.X0 - t : s.X2 + t;
  GeoPoint at;
  // The probe spans the section's own levels (a beam may lie at any
  // height), a metre beyond them each way.
  const float low = std::min({s.Y0, s.Y1, s.Y2, s.Y3}) - 1, high = std::max({s.Y0, s.Y1, s.Y2, s.Y3}) + 1;
  // A face line that crosses the section's edge from vertex 0 to vertex 3 is refused.
  if (IntersectSegments({face, low, face, high}, {s.X0, s.Y0, s.X3, s.Y3}, at)) {
    ShowMessage(kSideRefused);
    return FaceEntry::Refused;
  }
  const std::array<float, 4> x = d == kLeft ? std::array<float, 4>{face, face, old, old}
                                            : std::array<float, 4>{old, old, face, face};
  SetFace(w, n, t, x, {s.Y0, s.Y2, s.Y2, s.Y0});
  if (n == 1) {
    // The vertices at Y2 take a bottom face's new level, and those at Y0 take a top face's level,
    // so the side face reaches the other face's outer edge.
    if (w.Face[0] == kBottom) w.SketchY[1][1] = w.SketchY[0][1], w.SketchY[1][2] = w.SketchY[0][2];
    if (w.Face[0] == kTop) w.SketchY[1][0] = w.SketchY[0][0], w.SketchY[1][3] = w.SketchY[0][3];
  }
  return FaceEntry::Accepted;
}

void ShowShoulderBars(MashiconRec& w, ThickeningBoxes& b) { ShowGroup(w, b, 0); }
void ShowSubHoopBars(MashiconRec& w, ThickeningBoxes& b) { ShowGroup(w, b, 1); }
void ShowSubWebBars(MashiconRec& w, ThickeningBoxes& b) { ShowGroup(w, b, 2); }

void FillShoulderBarsFromRule(PlanModel& m, const MashiBasisBlock& rule, MashiconRec& w, ThickeningBoxes& b) {
  ResetBarBoxes(b, 0);
  // Shoulder bars always count, and their kind comes from the rule.
  w.KataSlot.IsPitch = 0;
  b.Kind[0] = rule.Texts[kMbKataKind];
  LookUpBeam(m, w);
  b.Formula[0] = "L";
  const bool within = WithinWidthLimit(m.MemberWidth, rule.Texts[kMbWidthLimit]);
  const std::string& count = rule.Texts[within ? kMbKataNarrow : kMbKataWide];
  // Two faces add one bar to the rule's count, so "2" gives "本3". A single top or bottom face
  // takes the count as it is, and a single side face always gets "本2".
  if (w.FaceCount == 2)
    b.Count[0] = "本" + std::to_string(WholeOf(count) + 1);
  else if (!IsSide(w.Face[0]))
    b.Count[0] = "本" + count;
  else
    b.Count[0] = "本2";
  EnableGroup(b, 0);
}

void FillSubHoopFromRule(PlanModel& m, const MashiBasisBlock& rule, MashiconRec& w, ThickeningBoxes& b) {
  ResetBarBoxes(b, 1);
  w.HoopSlot.IsPitch = 1;
  b.SameAsStirrup = false;
  LookUpBeam(m, w);  // this beam's section, never the one looked up before
  // The girder's hoop slot is formatted on a scratch array as slot 2, so any default mode for a
  // slot without kinds lands there and not in w.
  const RebarSlot& hoop = m.GirderHoopSlot;
  b.Kind[1] = RebarKindText(hoop.Kind1, hoop.Kind2, KindNames());
  std::array<RebarSlot, 3> scratch{};
  RebarSlots at{&scratch, nullptr};
  b.Count[1] = FormatRebarSpacingText(at, hoop.Count1, hoop.Count2, hoop.KindCount, hoop.IsPitch, 2);
  if (b.Atsu1.empty()) b.Atsu1 = "0";
  if (b.Atsu2.empty()) b.Atsu2 = "0";
  const std::string W = FormatUp2(m.MemberWidth), H = FormatUp2(m.MemberDepth);
  // For example, with rule values "10" and "8", two faces give "a*2+W+H+b*2+18d", where W and H
  // are the member's width and depth texts. With no face, the formula stays empty from the reset.
  if (w.FaceCount == 2)
    b.Formula[1] = "a*2+" + W + "+" + H + "+" + "b*2+" +
                   std::to_string(WholeOf(rule.Texts[kMbHoopTwoA]) + WholeOf(rule.Texts[kMbHoopTwoB])) + "d";
  else if (w.FaceCount == 1 && (w.Face[0] == kTop || w.Face[0] == kBottom))
    b.Formula[1] = W + "+a*2+" + rule.Texts[kMbHoopOne] + "d*2";
  else if (w.FaceCount == 1 && IsSide(w.Face[0]))
    b.Formula[1] = H + "+b*2+" + rule.Texts[kMbHoopSide] + "d*2";
  EnableGroup(b, 1);
}

void FillSubWebFromRule(PlanModel& m, const MashiBasisBlock&, MashiconRec& w, ThickeningBoxes& b) {
  ResetBarBoxes(b, 2);
  w.HaraSlot.IsPitch = 0;
  LookUpBeam(m, w);
  // Sub-web bars are copied from the girder's side bars only when a side face is entered;
  // otherwise the boxes keep their reset values.
  if (w.FaceCount == 2 || (w.FaceCount == 1 && IsSide(w.Face[0]))) {
    const RebarSlot& web = m.GirderSideSlot;
    b.Kind[2] = RebarKindText(web.Kind1, web.Kind2, KindNames());
    std::array<RebarSlot, 3> scratch{};
    RebarSlots at{&scratch, nullptr};
    b.Count[2] = FormatRebarSpacingText(at, web.Count1, web.Count2, web.KindCount, web.IsPitch, 3);
    b.Formula[2] = "L";
  }
  EnableGroup(b, 2);
}

void FillBarGroups(PlanModel& m, const MashiBasisBlock& rule, MashiconRec& w, ThickeningBoxes& b) {
  // Each group is filled either from the rule or from the working record, according to its
  // follow-rule tick.
  if (b.FollowRule[0]) FillShoulderBarsFromRule(m, rule, w, b);
  else ShowShoulderBars(w, b);
  if (b.FollowRule[1]) FillSubHoopFromRule(m, rule, w, b);
  else ShowSubHoopBars(w, b);
  if (b.FollowRule[2]) FillSubWebFromRule(m, rule, w, b);
  else ShowSubWebBars(w, b);
}

bool LoadThickeningIntoPanel(const PlanModel& m, int32_t edited, MashiconRec& w, ThickeningBoxes& b) {
  // An index outside the model's list changes nothing.
  if (edited < 0 || static_cast<size_t>(edited) >= m.PlanMashicons.size()) return false;
  w = m.PlanMashicons[static_cast<size_t>(edited)];
  b.CalcConcrete = w.CalcConcrete != 0;
  b.CalcFormwork = w.CalcFormwork != 0;
  b.CalcRebar = w.CalcRebar != 0;
  b.FollowRule = {w.KataStandard != 0, w.HoopStandard != 0, w.HaraStandard != 0};
  for (int g = 0; g < 3; ++g) {
    const size_t i = static_cast<size_t>(g);
    b.Kind[i].clear();
    b.Count[i].clear();
    b.Formula[i].clear();
    // Groups that follow the rule are left with empty boxes here.
    if (!b.FollowRule[i]) ShowGroup(w, b, g);
  }
  b.FormworkKind = w.FormworkKind;
  b.ConcreteKind = w.ConcreteKind;
  return true;
}

bool StoreThickeningFromPanel(PlanModel& m, int32_t edited, MashiconRec& w, const ThickeningBoxes& b) {
  if (edited < 0 || static_cast<size_t>(edited) >= m.PlanMashicons.size()) return false;
  MashiconRec r = w;
  // Negative kinds, meaning no item was picked, are stored as 0.
  r.ConcreteKind = b.ConcreteKind < 0 ? 0 : b.ConcreteKind;
  r.FormworkKind = b.FormworkKind < 0 ? 0 : b.FormworkKind;
  r.CalcConcrete = b.CalcConcrete;
  r.CalcFormwork = b.CalcFormwork;
  r.CalcRebar = b.CalcRebar;
  r.KataStandard = b.FollowRule[0];
  r.HoopStandard = b.FollowRule[1];
  r.HaraStandard = b.FollowRule[2];
  {
    // The slots are parsed into r inside this scope, so the WorkSlots destructor writes them into
    // r before r is copied out.
    WorkSlots s(r);
    for (int g = 0; g < 3; ++g) {
      const size_t i = static_cast<size_t>(g);
      if (g == 1 && b.SameAsStirrup) {
        // Kind1 −1 marks the sub-hoops as the same as the stirrups, which ShowGroup reads back;
        // the group's other fields stay as they were in w.
        s.slots[1].Kind1 = -1;
        continue;
      }
      // The kind has to be parsed first, because the spacing text is read by the KindCount it
      // sets.
      ParseRebarTypeText(s.at, g + 1, b.Kind[i], KindNames());
      // When a count fails, r is dropped, so w and the model entry stay unchanged.
      if (!ParseRebarSpacingText(s.at, g + 1, b.Count[i]).ok) return false;
    }
  }
  r.KataFormula = CutToBytes(b.Formula[0], 100);
  r.HoopFormula = CutToBytes(b.Formula[1], 100);
  r.HaraFormula = CutToBytes(b.Formula[2], 100);
  w = r;
  // Both the working record and the model's entry receive the stored record.
  m.PlanMashicons[static_cast<size_t>(edited)] = r;
  return true;
}

void EnterBarKind(MashiconRec& w, ThickeningBoxes& b, int group) {
  WorkSlots s(w);
  const size_t g = static_cast<size_t>(group);
  b.Kind[g] = ParseRebarTypeText(s.at, group + 1, b.Kind[g], KindNames());
}

bool EnterBarCount(MashiconRec& w, ThickeningBoxes& b, int group) {
  WorkSlots s(w);
  const size_t g = static_cast<size_t>(group);
  const SpacingParse p = ParseRebarSpacingText(s.at, group + 1, b.Count[g]);
  // A rejected count keeps the typed text in the box.
  if (p.ok) b.Count[g] = p.text;
  return p.ok;
}

void ToggleBarCountMode(MashiconRec& w, ThickeningBoxes& b, int group) {
  WorkSlots s(w);
  const size_t g = static_cast<size_t>(group);
  RebarSlot& slot = s.slots[g];
  // The slot follows what the box shows before it swaps: a box reset to
  // "@" or typed as a pitch may belong to a slot still marked as a count.
  const std::string& t = b.Count[g];
  if (t.rfind("@", 0) == 0) slot.IsPitch = 1;
  if (t.rfind("本", 0) == 0) slot.IsPitch = 0;
  b.Count[g] = ToggleRebarPitchMode(s.at, group + 1);
  // The counts are cleared, because a value does not carry over between pitch and count.
  SetRebarSlotSpacing(s.at, 0, 0, group + 1);
}

void LeaveBarFormula(MashiconRec& w, const ThickeningBoxes& b, int group) {
  FormulaOf(w, group) = CutToBytes(b.Formula[static_cast<size_t>(group)], 100);
}

void SetSameAsStirrup(ThickeningBoxes& b, bool ticked) {
  b.SameAsStirrup = ticked;
  // Only the boxes change here; the slot is marked when the panel is stored.
  b.Kind[1] = ticked ? "***" : "D";
  b.Count[1] = ticked ? "***" : "@";
}

bool BarBoxesOpen(const ThickeningBoxes& b, int group) {
  return b.Enabled[static_cast<size_t>(group)] && !(group == 1 && b.SameAsStirrup);
}

GirderMashiPanel GirderMashiPanelOf(const ThickeningBoxes& b) {
  GirderMashiPanel p;
  p.Level = b.Atsu1;
  p.Side = b.Atsu2;
  p.ConcreteKind = b.ConcreteKind < 0 ? 0 : b.ConcreteKind;
  p.FormworkKind = b.FormworkKind < 0 ? 0 : b.FormworkKind;
  p.CalcConcrete = b.CalcConcrete;
  p.CalcFormwork = b.CalcFormwork;
  p.CalcRebar = b.CalcRebar;
  p.KataStandard = b.FollowRule[0];
  p.HoopStandard = b.FollowRule[1];
  p.HaraStandard = b.FollowRule[2];
  p.HoopAsStirrup = b.SameAsStirrup;
  p.KataKind = b.Kind[0];
  p.KataSpacing = b.Count[0];
  p.KataFormula = b.Formula[0];
  p.HoopKind = b.Kind[1];
  p.HoopSpacing = b.Count[1];
  p.HoopFormula = b.Formula[1];
  p.HaraKind = b.Kind[2];
  p.HaraSpacing = b.Count[2];
  p.HaraFormula = b.Formula[2];
  return p;
}

std::array<std::string, 3> SpanRulerLabels(int32_t unitItem, double length) {
  static const double kFactor[] = {1, 10, 100}, kStep[] = {1, 0.1, 0.01};
  static const char* const kSuffix[] = {"x00", "x0", "x"};
  // An item outside 0..2 is taken as 0.
  const size_t u = unitItem >= 0 && unitItem <= 2 ? static_cast<size_t>(unitItem) : 0;
  const double f = kFactor[u], s = kStep[u];
  // e is the length on the unit's step. For unit item 1 and a length of 3.46 with Round(34.6) =
  // 35, e is 3.5 and the labels are "34x0", "35x0" and "36x0".
  const double e = static_cast<double>(Round(length * f)) / f;
  return {FormatFix0(static_cast<float>((e - s) * f)) + kSuffix[u], FormatFix0(static_cast<float>(e * f)) + kSuffix[u],
          FormatFix0(static_cast<float>((e + s) * f)) + kSuffix[u]};
}

// Returns 0 for no face or a single top face, 1 for a single bottom face, and 2 for any other
// single face of code 5 or below. Two faces give 4 when either is a bottom face, else 3; any code
// above 5 gives -1.
int32_t SketchConfiguration(const MashiconRec& w) {
  const int32_t a = w.Face[0], b = w.Face[1];
  if (w.FaceCount <= 0) return 0;
  if (w.FaceCount == 1) {
    if (a > 5) return -1;
    return a == kTop ? 0 : a == kBottom ? 1 : 2;
  }
  if (a > 5 || b > 5) return -1;
  return a == kBottom || b == kBottom ? 4 : 3;
}

}  // namespace vorb
