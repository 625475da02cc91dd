// The beam thickening (梁増打) input of the plan editor: the faces of the
// picked beam's section with their thickness (top or bottom as a level
// against SL, sides as the real thickness), and the bars of the thickened
// part — shoulder bars (肩筋), sub-hoops (副帯) and sub-web bars (副腹) —
// each following the general rule (梁打増補強要領) or typed. Everything
// works on a working copy of one thickening record and on the texts of the
// panel's boxes; the form shows them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framing/MashiRules.h"
#include "plan/section/GirderMashi.h"
#include "plan/model/PlanModel.h"

namespace vorb {

// The texts and ticks of the panel (the form's data).
struct ThickeningBoxes {
  std::string Atsu1, Atsu2;  // top/bottom level against SL (mm), side thickness (mm)
  // Per bar group (0 shoulder bars, 1 sub-hoops, 2 sub-web bars): kind,
  // count or pitch, length formula; whether the group follows the rule;
  // whether its three boxes can be typed in.
  std::array<std::string, 3> Kind, Count, Formula;
  std::array<bool, 3> FollowRule{};
  std::array<bool, 3> Enabled{true, true, true};
  bool SameAsStirrup = false;  // CheckBox3 スターラップと同径同ピッチ
  bool CalcConcrete = false, CalcFormwork = false, CalcRebar = false;
  int32_t ConcreteKind = -1, FormworkKind = -1;  // chosen items, -1 none
};

// The items of the concrete-kind and formwork-kind boxes: "0(*).リストと同じ",
// then "n." and the name of each kind n = 1, 2, … of names, up to the first
// empty name and at most 100.
std::vector<std::string> ThickeningKindItems(const std::array<std::string, 101>& names);
// The concrete-kind names of "ShiyoTypeNew.vrb" of the work folder; empty
// names when the file is missing or cannot be read (the problem is shown).
std::array<std::string, 101> ProjectConcreteKindNames(const std::filesystem::path& work);

// The group's boxes set back to "D", "本" (or "@" for the sub-hoops) and an
// empty formula.
void ResetBarBoxes(ThickeningBoxes& b, int group);

// The beam's section in the vertical section (the first detail block):
// left face x0 at y0, bottom y1, right face x2 at y2, top x3 and y3 (m).
struct ThickeningSection {
  float X0 = 0, Y0 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0;
};
// From m.DetailBlocks[0]; false when there is no block of four vertices.
bool SectionOfDetail(const PlanModel& m, ThickeningSection& s);

// SL of the current floor: the storey heights of floor entries 1 to it.
float ThickeningSL(int32_t floor);

enum class FaceEntry { Accepted, Refused, NotNumber, NoFace };

// Enter in the top/bottom box: the face being entered (face 1 while none
// is entered, else face 2) gets its thickness and outline when it is the
// top or the bottom; a level the face cannot take is refused with its
// message. The box shows the typed value again in whole millimetres.
FaceEntry ApplyTopBottomThickening(MashiconRec& w, ThickeningBoxes& b, const ThickeningSection& s, float sl);
// Enter in the side box: the same for a left or right face; a thickness
// that would put the face inside the section is refused.
FaceEntry ApplySideThickening(MashiconRec& w, ThickeningBoxes& b, const ThickeningSection& s);

// One bar group shown from the working record.
void ShowShoulderBars(MashiconRec& w, ThickeningBoxes& b);
void ShowSubHoopBars(MashiconRec& w, ThickeningBoxes& b);
void ShowSubWebBars(MashiconRec& w, ThickeningBoxes& b);

// One bar group filled from the rule and the section of the thickening's
// girder (each group looks it up, so that no group takes the size or bars
// of a girder looked up before).
void FillShoulderBarsFromRule(PlanModel& m, const MashiBasisBlock& rule, MashiconRec& w, ThickeningBoxes& b);
void FillSubHoopFromRule(PlanModel& m, const MashiBasisBlock& rule, MashiconRec& w, ThickeningBoxes& b);
void FillSubWebFromRule(PlanModel& m, const MashiBasisBlock& rule, MashiconRec& w, ThickeningBoxes& b);

// The confirm tab: every group from the rule where it follows it, else
// from the record.
void FillBarGroups(PlanModel& m, const MashiBasisBlock& rule, MashiconRec& w, ThickeningBoxes& b);

// A row of the data grid chosen for a change: record `edited` of the
// floor's thickenings into the working copy and the boxes. False for an
// index that names no record.
bool LoadThickeningIntoPanel(const PlanModel& m, int32_t edited, MashiconRec& w, ThickeningBoxes& b);
// 変更決定: the boxes into the working copy and the copy over record
// `edited`. A spacing that is not a whole number stops with its message
// and changes no record (false).
bool StoreThickeningFromPanel(PlanModel& m, int32_t edited, MashiconRec& w, const ThickeningBoxes& b);

// The bar boxes of one group (0 shoulder bars, 1 sub-hoops, 2 sub-web
// bars) typed in. Return in the kind box: the kind normalised into the
// working record's slot and the box. Return in the count box: the spacing
// stored and normalised; false (the message shown, box and slot as they
// were) when a part is no whole number. Space in the count box: pitch and
// count swap (the shoulder and web bars always count), the slot's two
// spacings become 0 and the box shows "@" or "本" (the mode the box showed
// counts, so "@200" always turns into a count). Leaving the formula box:
// its text, cut to 100 bytes, is the group's formula.
void EnterBarKind(MashiconRec& w, ThickeningBoxes& b, int group);
bool EnterBarCount(MashiconRec& w, ThickeningBoxes& b, int group);
void ToggleBarCountMode(MashiconRec& w, ThickeningBoxes& b, int group);
void LeaveBarFormula(MashiconRec& w, const ThickeningBoxes& b, int group);
// スターラップと同径同ピッチ clicked: the sub-hoop kind and count read "***"
// and are closed while it is ticked, and open again as "D" and "@".
void SetSameAsStirrup(ThickeningBoxes& b, bool ticked);
// Whether the kind and count boxes of a group can be typed in.
bool BarBoxesOpen(const ThickeningBoxes& b, int group);

// The panel's texts as the thickening's OK (ApplyGirderMashi) reads them.
GirderMashiPanel GirderMashiPanelOf(const ThickeningBoxes& b);

// The three labels of the span ruler for a span length (m) in the unit of
// the unit box (0 "100mm", 1 "10mm", 2 "1mm").
std::array<std::string, 3> SpanRulerLabels(int32_t unitItem, double length);

// What the sketch shows: 0 top, 1 bottom, 2 side, 3 side and top, 4 side
// and bottom; -1 nothing.
int32_t SketchConfiguration(const MashiconRec& w);

}  // namespace vorb
