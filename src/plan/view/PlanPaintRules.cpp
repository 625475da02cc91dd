/*
 * Makes the plan paint's decisions without a canvas. PlanKindPair gives, per mode and sub-mode,
 * the two kinds that are edited. PlanObjectPenColour builds on that pair and then applies mode
 * rules in a fixed order. The label builders turn members into positioned texts centred on their
 * screen label points. PostPlanPaint runs once the paint has ended: it reports diagnostics and,
 * when no target member was found, drops the editor back to mode 0.
 */
#include "plan/view/PlanPaintRules.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "shell/Global.h"
#include "common/UserIO.h"
#include "plan/view/PlanModeLayout.h"

namespace vorb {

namespace {

// N marks an empty slot in a kind pair.
constexpr int32_t N = kPlanNone;

// A footing is a kind 1 member whose name begins with F or f.
bool IsFooting(const CpxPlanObject& o) {
  return o.Kind == 1 && !o.Name.empty() && (o.Name[0] == 'F' || o.Name[0] == 'f');
}

int32_t ScreenX(const PlanModel& m, float x) { return PlanScreenX(m.View, x); }
int32_t ScreenY(const PlanModel& m, float y) { return PlanScreenY(m.View, y); }

int32_t LabelLeft(int32_t cx, const std::string& text) {
  // Labels are centred at 6 pixels per CP932 byte. Example: a 5-byte text starts 15 pixels left of
  // cx.
  return cx - static_cast<int32_t>(std::nearbyint(6.0 * static_cast<double>(Cp932Length(text)) / 2));
}

}  // namespace

KindPair PlanKindPair(int32_t mode, int32_t subMode, const PlanPaintOptions& o, bool forPaint) {
  switch (mode) {
    // Modes 0, 1 and 3 give the paint and the member painter different pairs. Mode 0 draws nothing
    // last, but the painter keeps kinds 5 and 1 in their own colours.
    case 0: return forPaint ? KindPair{N, N} : KindPair{5, 1};
    case 1: return forPaint ? KindPair{2, N} : KindPair{N, N};
    case 2: return {5, N};
    case 3: return forPaint ? KindPair{5, N} : KindPair{N, N};
    case 20:
      if (subMode == 5) return {N, N};
      // In sub-mode 53, WallDisplay 0 keeps kinds 5 and 1, and any other value keeps kind 5 only.
      if (subMode == 53) return o.WallDisplay == 0 ? KindPair{5, 1} : KindPair{5, N};
      return {5, 1};
    case 1001: return {1, N};
    case 1002: return {2, 1};
    case 1004: return {N, N};
    case 1005: return {5, 1};
    case 2000:
      // SteelTarget 1 or less, negatives included, gives kind 1. Values 2 to 4 give kind 2, and
      // anything higher gives kind 5.
      if (o.SteelTarget <= 1) return {1, N};
      if (o.SteelTarget <= 4) return {2, N};
      return {5, N};
    case 9999: return {5, N};
    default: return {N, N};
  }
}

int32_t PlanObjectPenColour(const PlanModel& m, const CpxPlanObject& obj, const PlanPaintOptions& o) {
  const int32_t mode = m.PlanWorkMode;
  const KindPair pq = PlanKindPair(mode, m.PlanFiniSubMode, o, false);
  const bool edited = obj.Kind == pq.first || obj.Kind == pq.second;
  // The plain plan (mode 0) shows girders in their own colour beside the
  // walls and columns it edits.
  int32_t c = pq.first == N || edited || mode == 0 ? obj.Spare48 : kColourSilver;
  if (mode == 4 && edited) c = kColourGrey;
  if (mode == 20 && m.PlanFiniSubMode == 10) c = kColourSilver;
  // Mode 101 ignores the member itself: the colour depends only on whether list item 0 is chosen.
  if (mode == 101) c = o.MemberListItem == 0 ? kColourDarkGreen : kColourWhite;
  if (mode > 1000 && (IsFooting(obj) || obj.OutlineForm == 2)) c = kColourSilver;
  if (mode == 1004 || (mode >= 1010 && mode <= 1999)) c = kColourSilver;
  if (obj.Flag == -1 || o.WallColourCheck) c = kColourSilver;
  return c;
}

PlanLabel MemberNameLabel(const std::string& name, int32_t cx, int32_t cy) {
  PlanLabel l;
  // The name is cut to 13 bytes and padded with one space on each side.
  l.Text = " " + CutToBytes(name, 13) + " ";
  l.X = LabelLeft(cx, l.Text);
  l.Y = cy - 10;
  l.Green = true;
  return l;
}

std::vector<PlanLabel> HighlightLabels(const PlanModel& m, const PlanPaintOptions& o) {
  std::vector<PlanLabel> out;
  const auto& objs = m.Floor(m.CurFloor).PlanObjects;
  for (const CpxListRow& row : m.PickListB) {
    // The loop stops at the first row outside the list, so later valid rows get no label either.
    if (row.Index < 0 || static_cast<size_t>(row.Index) >= objs.size()) break;
    const CpxPlanObject& obj = objs[static_cast<size_t>(row.Index)];
    // Digits of the row's decimal code choose the green ground. A '1' greens the name and a '2'
    // greens the height, so code 12 greens both.
    const std::string code = std::to_string(row.Code);
    const int32_t cx = ScreenX(m, obj.LabelX), cy = ScreenY(m, obj.LabelY);
    if (o.NameLabels) {
      PlanLabel l;
      l.Text = " " + obj.Name + " ";
      l.X = LabelLeft(cx, l.Text);
      // With both labels, the name sits at cy − 10 and the height at cy + 2. A single label sits
      // at cy − 4.
      l.Y = o.HeightLabels ? cy - 10 : cy - 4;
      l.Green = code.find('1') != std::string::npos;
      out.push_back(l);
    }
    if (o.HeightLabels) {
      PlanLabel l;
      // A level above 9000 shows " * ". Kind 1 shows Level1 in millimetres, and other kinds show
      // the mean of both levels. Example: 1.2 and 1.4 give 1300.
      if (obj.Level1 > 9000 || obj.Level2 > 9000)
        l.Text = " * ";
      else if (obj.Kind == 1)
        l.Text = " " + FormatFix0(obj.Level1 * 1000) + " ";
      else
        l.Text = " " + FormatFix0((obj.Level1 + obj.Level2) / 2 * 1000) + " ";
      l.X = LabelLeft(cx, l.Text);
      l.Y = o.NameLabels ? cy + 2 : cy - 4;
      l.Green = code.find('2') != std::string::npos;
      out.push_back(l);
    }
  }
  return out;
}

std::vector<PlanLabel> LevelLabels(const PlanModel& m, const PlanPaintOptions& o) {
  std::vector<PlanLabel> out;
  for (const CpxPlanObject& obj : m.Floor(m.CurFloor).PlanObjects) {
    if (obj.OutlineForm == -1) continue;
    if (!((obj.Kind == 4 && o.SlabLevels) || (obj.Kind == 3 && o.PressureLevels))) continue;
    // A level above 6000 is shown and compared as 0. The label is green when it is within 0.001 of
    // HighlightLevel.
    const float level = obj.Level1 > 6000 ? 0.0f : obj.Level1;
    PlanLabel l;
    l.Text = " " + obj.Name + "[ " + FormatFix0(level * 1000) + " ]";
    l.X = LabelLeft(ScreenX(m, obj.LabelX), l.Text);
    l.Y = ScreenY(m, obj.LabelY) - 4;
    l.Green = std::fabs(o.HighlightLevel - level) < 0.001f;
    out.push_back(l);
  }
  return out;
}

bool PostPlanPaint(PlanModel& m, const PlanPaintNotes& notes) {
  if (!notes.Diagnostics.empty()) {
    std::vector<std::string> seen;
    std::string text;
    // Repeats are dropped and first-seen order is kept. The rest are joined by CRLF into one
    // message.
    for (const std::string& d : notes.Diagnostics) {
      if (std::find(seen.begin(), seen.end(), d) != seen.end()) continue;
      seen.push_back(d);
      text += (text.empty() ? "" : "\r\n") + d;
    }
    ShowMessage(text);
  }
  // The diagnostics message appears even when the mode is kept.
  if (!notes.NoTargetMembers) return false;
  ShowMessage(kNoTargetMembers);
  m.PlanWorkMode = 0;
  m.PlanFiniSubMode = 0;
  ClearAllMemberAndPointFlags(m);
  return true;
}

}  // namespace vorb
