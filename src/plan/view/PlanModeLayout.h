// The work modes of the plan editor and the layout of its right-hand
// panels, kept as data: per mode and sub-mode an ordered list of settings
// (panel sizes and alignments, captions, radio items, check texts and
// ticks, enabled popup items, box texts) that the editor window applies to
// its components by name, the help lines of the side panel's help tab, the
// toolbar lock and the reset of the pick state and marks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan/model/PlanModel.h"

namespace vorb {

// What one setting changes.
enum class LayoutProp {
  Width,      // pixels; 0 collapses
  Height,
  Left,
  Top,
  Align,      // LayoutAlign
  Caption,    // panel, label, button, check box or radio group caption
  Items,      // radio group or list items
  ItemIndex,  // chosen item; -1 none
  Checked,    // check box or popup item tick (0/1)
  Enabled,    // 0/1
  Text,       // edit box text
  Color,      // 0x00BBGGRR
  Pressed,    // tab panel bevel: 1 pressed, 0 raised
  Cell,       // grid cell Index = column × 1000 + row gets Text
  RowCount,   // grid rows
  ColumnWidth,  // grid column Index gets Value pixels
};

enum LayoutAlign : int32_t { kAlignNone = 0, kAlignClient = 1, kAlignBottom = 2, kAlignRight = 3 };

struct LayoutStep {
  std::string Component;  // objectName of the component
  LayoutProp Prop = LayoutProp::Width;
  int32_t Value = 0;
  std::string Text;
  std::vector<std::string> Items;
  int32_t Index = 0;
};

// Sizes of the window's panels that the layout divides.
struct PanelSizes {
  int32_t Panel17Width = 180;
  int32_t Panel6Height = 0;
  int32_t Panel7Height = 0;
  int32_t Panel25Height = 0;
};

// The tags that the layout reads and keeps.
struct ModeTags {
  int32_t SideTab = 0;      // Panel24.Tag: 0 first tab, 1 confirm, 2 help
  int32_t ToolbarLock = 0;  // Edit1.Tag: 1 while a mode runs
  int32_t KeepZoom = 0;     // PaintBox1.Tag: 9 keeps the plan's zoom
  int32_t FiniKeepZoom = 0; // Panel76fini.Tag: -1 keeps it too
  int32_t MemberTarget = 0;  // item of ComboBox8ms
  int32_t SteelTarget = 0;   // item of ComboBox6ms
  int32_t FaceAction = 0;    // item of RadioGroup2ms (部材面, 交点外)
};

struct ModeLayout {
  std::vector<LayoutStep> Steps;
  // Memo1's lines when the help tab is shown (empty otherwise).
  std::vector<std::string> HelpLines;
  bool HelpShown = false;
  // The confirm tab of the thickening mode: fill the three bar groups of
  // SelectedMember (from the rule or the record) and draw the sketch.
  bool FillBarGroups = false;
  bool ConfirmShown = false;
  // The member panel's length inputs are to be reset (ResetLengthInputs).
  bool ResetLengthInputs = false;
  // The section panel below the plan is to be closed (HidePanel4).
  bool HideSectionPanel = false;
  // The plan view is to be repainted.
  bool RepaintPlan = false;
  // Panel47 is to show the slit wall's caption (ShowSlitSpecCaption).
  bool SlitCaption = false;

  const LayoutStep* Find(const std::string& component, LayoutProp prop) const;  // the last such step
};

// The help lines of the side panel's help tab in a mode (none for modes
// other than 1 to 3).
std::vector<std::string> ModeHelpLines(int32_t mode);

// Lays out the panels for m.PlanWorkMode (and m.PlanFiniSubMode); resets
// the plan zoom unless the tags keep it; clears the display marks of the
// current floor's members.
ModeLayout ApplyWorkModeLayout(PlanModel& m, ModeTags& tags, const PanelSizes& sizes);
// Refines the member-face (1000 …) and steel (1020 …) modes by their target
// box and lays out their panel; appends to layout.
void ApplyMemberFaceModeLayout(PlanModel& m, const ModeTags& tags, ModeLayout& layout);
// The side tab chosen by tags.SideTab; appends to layout.
void ShowSideTab(const PlanModel& m, const ModeTags& tags, const PanelSizes& sizes, ModeLayout& layout);
// Flips the toolbar lock: locked, every other mode button is disabled;
// freed, they are enabled again, except V.E., 外装 and 一括/個別.
ModeLayout ToggleToolbarLock(ModeTags& tags);
// Closes the right-hand mode panels.
ModeLayout HideModePanels();
// Mode 0 and nothing picked.
void ResetWorkMode(PlanModel& m);
// Clears the work flags and display colours of every floor's members and
// points.
void ClearAllMemberAndPointFlags(PlanModel& m);

}  // namespace vorb
