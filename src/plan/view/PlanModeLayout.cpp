/*
 * Describes each plan work mode's screen as a list of steps, each setting one property of a named
 * control, while some functions also change the model. Find takes the last step for a control and
 * property, so a later step overrides an earlier one. ApplyWorkModeLayout resets shared controls,
 * sizes the side panels by mode, and then adds the per-mode steps. For modes 1 and 3 it calls
 * ShowSideTab, and for modes 1000 to 1009 it calls ApplyMemberFaceModeLayout; both append to the
 * same layout. Object marks are cleared, PlanWorkMode may be rewritten from the tags, or the mode
 * and selection reset.
 */
#include "plan/view/PlanModeLayout.h"

#include "shell/Global.h"

namespace vorb {

namespace {

// Colour given to Edit4 and Splitter10.
constexpr int32_t kWhite = 0xFFFFFF;

// Appends settings to a layout.
struct Steps {
  // Holds a reference to the layout's step list, so a Steps must not outlive the ModeLayout it was
  // built on; each helper appends exactly one step, except Hide and Check, which append two.
  std::vector<LayoutStep>& out;
  void Set(const std::string& c, LayoutProp p, int32_t v) { out.push_back({c, p, v, {}, {}, 0}); }
  void Width(const std::string& c, int32_t v) { Set(c, LayoutProp::Width, v); }
  void Height(const std::string& c, int32_t v) { Set(c, LayoutProp::Height, v); }
  void Align(const std::string& c, LayoutAlign a) { Set(c, LayoutProp::Align, a); }
  void Enabled(const std::string& c, bool on) { Set(c, LayoutProp::Enabled, on ? 1 : 0); }
  void Checked(const std::string& c, bool on) { Set(c, LayoutProp::Checked, on ? 1 : 0); }
  void Pressed(const std::string& c, bool on) { Set(c, LayoutProp::Pressed, on ? 1 : 0); }
  void ItemIndex(const std::string& c, int32_t i) { Set(c, LayoutProp::ItemIndex, i); }
  void Caption(const std::string& c, const std::string& t) { out.push_back({c, LayoutProp::Caption, 0, t, {}, 0}); }
  void Text(const std::string& c, const std::string& t) { out.push_back({c, LayoutProp::Text, 0, t, {}, 0}); }
  void Items(const std::string& c, std::vector<std::string> items) {
    out.push_back({c, LayoutProp::Items, 0, {}, std::move(items), 0});
  }
  void Cell(const std::string& c, int32_t col, int32_t row, const std::string& t) {
    // Packs column and row into one number as col*1000 + row, so column 2, row 1 is 2001.
    out.push_back({c, LayoutProp::Cell, 0, t, {}, col * 1000 + row});
  }
  // Hidden: no alignment and no width.
  void Hide(const std::string& c) {
    Align(c, kAlignNone);
    Width(c, 0);
  }
  // A check box with its caption and tick.
  void Check(const std::string& c, const std::string& caption, bool on) {
    Caption(c, caption);
    Checked(c, on);
  }
};

// The title and the lines of a help text, each line followed by an empty
// one except the last.
std::vector<std::string> SpacedHelp(const char* title, std::initializer_list<const char*> lines) {
  // Title T with lines A and B gives T, "", A, "", B. pop_back drops the empty entry after the
  // last line; with no lines it drops the one after the title.
  std::vector<std::string> out = {title, ""};
  for (const char* l : lines) {
    out.emplace_back(l);
    out.emplace_back("");
  }
  out.pop_back();
  return out;
}

// The freed list lacks Button13, bbnZELMms and RadioGroup24, so unlocking leaves those three
// disabled by a lock as they were.
const char* const kLockedButtons[] = {"Button28", "Button13", "Button11", "Button9", "Button5",
                                      "Button27", "Button38", "Button35", "Button32", "bbnZELMms",
                                      "RadioGroup24", "Button26", "BitBtn13", "RadioGroup7", "CheckBox11"};
const char* const kFreedButtons[] = {"Button28", "Button11", "Button9",  "Button5",     "Button27", "Button38",
                                     "Button35", "Button32", "Button26", "BitBtn13", "RadioGroup7", "CheckBox11"};

}  // namespace

// Searches backward so the step added last wins; returns null when the control never got that
// property.
const LayoutStep* ModeLayout::Find(const std::string& component, LayoutProp prop) const {
  for (auto it = Steps.rbegin(); it != Steps.rend(); ++it)
    if (it->Component == component && it->Prop == prop) return &*it;
  return nullptr;
}

// Only modes 1 to 3 have help text, and any other mode gets an empty list. Mode 1's list is
// spelled out with its own spacing, while modes 2 and 3 are spaced by SpacedHelp.
std::vector<std::string> ModeHelpLines(int32_t mode) {
  switch (mode) {
    case 1:
      return {"★　梁打増モード　★",
              "",
              "１＞平面伏図で対象梁Click",
              "",
              "２＞断面左図で打増面の設定",
              "＊打増面のラインが赤くなったら",
              "　クリックし、厚の設定（ｍｍ）",
              "　上下はＳＬ差、左右は実際の厚さ",
              "",
              "３＞断面右図で打増長の設定",
              "",
              "★打増終了は［ＯＫ］をClick"};
    case 2:
      return SpacedHelp("★　開口部設定モード　★",
                        {"１＞平面伏図で対象壁Click", "２＞右建具リストで建具選択", "３＞任意建具を作成したい場合は",
                         "４＞任意建具の作成と設定にCheck", "５＞下の断面壁上で設置場所を選択",
                         "６＞最適の位置でClickで決定", "７＞正確な位置決めは右ボタンClick",
                         "８＞位置移動・削除は対象建具をClick", "★［Shift]+Clickで壁ｸﾞﾙｰﾌﾟ化",
                         "★［Alt]+Clickで開口ｸﾞﾙｰﾌﾟ化", "★伏図で右ボタンをClickすれば、、、",
                         "★削除・コピー等ができます"});
    case 3:
      return SpacedHelp("★　スリット設定モード　★",
                        {"１＞平面伏図で対象壁Click", "２＞下断面壁で水平・垂直を選択", "３＞方向選択は壁の辺でClick",
                         "４＞マウスを動かして設置位置調整", "５＞決定したらマウスClick",
                         "６＞正確な位置決めは右ボタンClick", "７＞マウスを動かして設置位置調整",
                         "★［Shift]+Clickで壁ｸﾞﾙｰﾌﾟ化", "★［Alt]+Clickでｽﾘｯﾄｸﾞﾙｰﾌﾟ化",
                         "★伏図で右ボタンをClickすれば、、、", "★削除・コピー等ができます"});
    default:
      return {};
  }
}

// Steps are added in this order: common resets, the side panel width by mode, zoom, Panel6,
// mode-specific steps, and finally mode 1's ComboBox5 placement. Mode steps override the common
// ones, such as Panel11's width and Panel5's height.
ModeLayout ApplyWorkModeLayout(PlanModel& m, ModeTags& tags, const PanelSizes& sizes) {
  ModeLayout layout;
  Steps s{layout.Steps};
  const int32_t mode = m.PlanWorkMode;
  for (CpxPlanObject& o : m.Cur().PlanObjects) {
    o.Spare48 = 0;  // display colour
    o.Spare72 = 0;  // group mark
  }
  for (const char* c : {"Edit4", "RadioGroup1", "Panel5", "Panel25", "Memo1", "Panel24", "Panel54", "Panel30"})
    s.Height(c, 0);
  s.Height("Panel28", 24);
  for (const char* c : {"N4", "N5", "N9", "N6", "N2", "N7", "N8"}) s.Enabled(c, true);
  for (const char* c : {"Panel7", "Panel15", "Panel46"}) s.Hide(c);
  s.Width("Panel26", 0);
  s.Width("Panel11", sizes.Panel17Width / 2);

  // panel17 follows the width Panel17 will have: it starts from the current size and becomes 180
  // wherever Panel17 is set. half and third derive from it, so 180 gives 90 and 60.
  int32_t panel17 = sizes.Panel17Width;
  // Modes 1000 to 1009 show Panel17ms at 123, while higher modes hide it and show Panel59ms. Modes
  // 2 and 20 set Panel17 only for sub-modes 3, 4, 52, 53 and 55, and Panel73fini otherwise.
  if (mode >= 1000) {
    if (mode <= 1009) {
      s.Width("Panel17ms", 123);
    } else {
      s.Width("Panel17ms", 0);
      s.Width("Panel59ms", 180);
    }
  } else if (mode == 2 || mode == 20) {
    const int32_t sub = m.PlanFiniSubMode;
    if (sub == 3 || sub == 4 || sub == 52 || sub == 53 || sub == 55) {
      s.Width("Panel17", panel17 = 180);
    } else {
      s.Width("Panel73fini", 180);
    }
  } else {
    s.Width("Panel17", panel17 = 180);
  }

  // The view is re-zoomed unless KeepZoom is 9 or FiniKeepZoom is -1.
  if (tags.KeepZoom != 9 && tags.FiniKeepZoom != -1) ZoomPlanView(m.View, 0, 0, 0);
  const int32_t panel6 = 180;
  s.Width("Panel6", panel6);

  const int32_t half = panel17 / 2, third = panel17 / 3;
  if (mode == 1) {
    s.Height("Panel16", 37);
    s.Height("Panel5", 33);
    s.Caption("Panel11", "概要");
    s.Width("Panel11", third);
    s.Caption("Panel26", "仕様確認");
    s.Width("Panel26", third);
    s.Align("Panel7", kAlignClient);
    s.Height("Panel24", 25);
    s.Height("Panel18", 30);
    s.Height("GroupBox1", 40);
    s.Text("edAtsu1", "");
    s.Text("edAtsu2", "");
    ShowSideTab(m, tags, sizes, layout);
    s.Enabled("N7", false);
    s.Enabled("N8", false);
  } else if (mode == 2) {
    s.Items("RadioGroup1", {"個別壁入力", "通り壁入力"});
    s.Height("RadioGroup1", 40);
    s.ItemIndex("RadioGroup1", 0);
    s.Height("Panel5", 0);
    s.Height("Panel24", 25);
    s.Height("Panel18", 0);
    s.Height("GroupBox1", 0);
    s.Caption("Panel28", "建具リスト（W*H）　☆＝異形");
    s.Check("CheckBox2", "伏図内に開口名称を表示", true);
    s.Check("CheckBox10", "開口作成 W*H", false);
    s.Height("Edit4", 17);
    s.Width("Edit4", 75);
    s.Text("Edit4", "");
    s.Set("Edit4", LayoutProp::Color, kWhite);
    s.Height("Panel29", 35);
    s.Height("Panel16", 0);
    s.Width("Panel26", 0);
    s.Width("Panel11", half);
    s.Caption("Panel11", "建具リスト");
    s.Align("Panel15", kAlignClient);
    s.Enabled("N7", false);
    s.Enabled("N8", false);
  } else if (mode == 3) {
    s.Items("RadioGroup1", {"階毎入力", "全階入力"});
    s.Height("RadioGroup1", 40);
    s.ItemIndex("RadioGroup1", 0);
    s.Height("Panel5", 33);
    s.Height("Panel24", 25);
    s.Width("Panel26", 0);
    s.Width("Panel11", half);
    s.Caption("Panel11", "パタン");
    s.Align("Panel46", kAlignClient);
    s.Caption("Panel47", "");
    ShowSideTab(m, tags, sizes, layout);
    for (const char* c : {"N4", "N5", "N9", "N6", "N2", "N7", "N8"}) s.Enabled(c, false);
  } else if (mode == 20) {
    s.Height("Panel24", 25);
    s.Height("Panel54", 0);
    s.Text("Edit21", "");
    // Edit22 shows the current floor's storey height from the shared header with three decimals;
    // an index outside the list gives 0.
    const auto& storeys = G().BukkenHeader.StoreyHeight;
    const float h = m.CurFloor >= 0 && static_cast<size_t>(m.CurFloor) < storeys.size()
                        ? storeys[static_cast<size_t>(m.CurFloor)]
                        : 0.0f;
    s.Text("Edit22", FormatFix3(h));
    s.Text("Edit23", "0");
    s.Caption("Panel28", "部屋設定関係");
    s.Height("Panel29", 18);
    s.Height("RadioGroup5fini", 50);
    s.ItemIndex("RadioGroup5fini", 1);
    s.Check("CheckBox2", "指定済外面ライン表示", false);
    s.Check("CheckBox10", "部屋登録順に編集する", false);
    s.Check("CheckBox9", "部屋分割（補助線を引く）", false);
    s.Height("Panel16", 0);
    s.Width("Panel11", third);
    s.Caption("Panel11", "指定部位");
    s.Width("Panel26", third);
    s.Caption("Panel26", "計算条件");
    s.Align("Panel15", kAlignClient);
  } else if (mode >= 1000 && mode <= 1009) {
    // Overrides the 180 set for Panel6 above.
    s.Width("Panel6", 120);
    for (const char* c : {"Panel5", "Panel18", "GroupBox1", "Panel16"}) s.Height(c, 0);
    ApplyMemberFaceModeLayout(m, tags, layout);
  }

  if (mode == 1) {
    // Places ComboBox5 inside Panel6 with a 5-pixel margin: width 180 - 10 = 170 and height
    // Panel6Height - 20.
    s.Width("Edit1", 0);
    s.Set("ComboBox5", LayoutProp::Left, 5);
    s.Set("ComboBox5", LayoutProp::Top, 10);
    s.Width("ComboBox5", panel6 - 10);
    s.Height("ComboBox5", sizes.Panel6Height - 20);
  }
  return layout;
}

// Rewrites PlanWorkMode from the tags, so the caller sees a new mode. From 1020 up, SteelTarget 0,
// 1 or 2 gives 1021, 1022 or 3, and any other value keeps the mode with no grid steps. Between
// 1000 and 1009, MemberTarget 0, 1 or 2 gives 1001, 1002 or 1005.
void ApplyMemberFaceModeLayout(PlanModel& m, const ModeTags& tags, ModeLayout& layout) {
  Steps s{layout.Steps};
  s.Hide("Panel3");
  s.Height("Panel29ms", 1);
  s.Height("RadioGroup6ms", 1);
  s.Enabled("CheckBox2ms", true);
  s.Height("Panel13ms", 117);
  s.Height("Panel76ms", 50);
  s.Align("Panel77ms", kAlignClient);

  if (m.PlanWorkMode >= 1020) {
    if (tags.SteelTarget == 0) m.PlanWorkMode = 1021;
    if (tags.SteelTarget == 1) m.PlanWorkMode = 1022;
    if (tags.SteelTarget == 2) m.PlanWorkMode = 3;
    const std::string grid = "sgrLengthSetms";
    // Mode 3 has a one-row grid of W and H labels. Modes 1021 and 1022 have two rows, the last
    // label being H or L, with every value cell emptied.
    if (m.PlanWorkMode == 3) {
      s.Height("Panel64ms", 1);
      s.Height("Panel62ms", 1);
      s.Height("Panel70ms", 29);
      s.Height(grid, 16);
      s.Set(grid, LayoutProp::RowCount, 1);
      s.Cell(grid, 0, 0, " W*");
      s.Cell(grid, 2, 0, " H*");
      s.Cell(grid, 1, 0, "");
      s.Cell(grid, 3, 1, "");
    } else if (m.PlanWorkMode == 1021 || m.PlanWorkMode == 1022) {
      s.Height("Panel64ms", 108);
      s.Height("Panel62ms", 170);
      s.Height("Panel70ms", 1);
      s.Height(grid, 32);
      s.Set(grid, LayoutProp::RowCount, 2);
      s.Cell(grid, 0, 0, " A*");
      s.Cell(grid, 2, 0, " B*");
      s.Cell(grid, 0, 1, " C*");
      s.Cell(grid, 2, 1, m.PlanWorkMode == 1021 ? " H*" : " L*");
      for (int32_t c : {1, 3})
        for (int32_t r : {0, 1}) s.Cell(grid, c, r, "");
    }
    // Pushed directly; every mode from 1020 up returns here and never gets the Panel15ms alignment
    // at the end.
    layout.Steps.push_back({"StringGrid1ms", LayoutProp::ColumnWidth, 180, {}, {}, 0});
    return;
  }

  if (m.PlanWorkMode >= 1000 && m.PlanWorkMode <= 1009) {
    s.Height("RadioGroup2ms", 33);
    s.Height("RadioGroup6ms", 33);
    s.Height("Panel73ms", 48);
    const int32_t target = tags.MemberTarget;
    if (target == 0) {
      m.PlanWorkMode = 1001;
      s.Caption("RadioGroup2ms", "");
      s.Items("RadioGroup2ms", {"交点上", "交点外", "線割付", "線計測"});
      s.ItemIndex("RadioGroup2ms", 0);
      s.Check("CheckBox9ms", "柱は上下の梁天間", false);
      s.Check("CheckBox2ms", "柱上端は上の梁下端まで", false);
    } else if (target == 1 || target == 2) {
      s.Items("RadioGroup3ms", {"指定線上", "通上計測"});
      s.Height("RadioGroup3ms", 33);
      if (target == 1) {
        m.PlanWorkMode = 1002;
      } else {
        m.PlanWorkMode = 1005;
        s.Height("Panel75ms", 50);
        // Target 2 asks the caller to clear the length inputs and repaint the plan. FaceAction 0
        // and 1 add their own control settings, and other values add none.
        layout.ResetLengthInputs = true;
        s.Height("Panel79", 1);
        if (tags.FaceAction == 0) {
          s.Caption("CheckBox2ms", "先付壁を壁巾調整");
          s.Check("CheckBox9ms", "辺直交で持出設定", true);
          s.Height("Panel29ms", 40);
          s.Items("RadioGroup3ms", {"計測", "割付"});
          s.Height("RadioGroup3ms", 33);
          s.Caption("Label12ms", "計測数値");
          s.Text("Edit5ms", "");
          s.Caption("Label32ms", "mm");
          s.Height("Panel79", 54);
          s.Height("Panel73ms", 106);
          s.Text("Edit6ms", "");
          s.ItemIndex("RadioGroup6ms", -1);
        } else if (tags.FaceAction == 1) {
          s.Height("Panel29ms", 40);
          s.Height("Panel73ms", 93);
          s.ItemIndex("RadioGroup6ms", -1);
        }
        layout.RepaintPlan = true;
      }
      s.Caption("RadioGroup2ms", "");
      s.Items("RadioGroup2ms", {"部材面", "交点外"});
    }
  }
  s.Align("Panel15ms", kAlignClient);
}

// Hides every side panel, unpresses the tab buttons and clears the flags and help lines before
// showing the chosen tab. Tab 0 serves modes 1 to 3 with Panel11 pressed, tab 1 serves only mode
// 1, and tab 2 shows the help memo. Any other mode or tab leaves all panels hidden.
void ShowSideTab(const PlanModel& m, const ModeTags& tags, const PanelSizes& sizes, ModeLayout& layout) {
  Steps s{layout.Steps};
  const int32_t mode = m.PlanWorkMode;
  for (const char* c : {"Panel7", "Panel25", "Memo1", "Panel15", "Panel46"}) s.Hide(c);
  for (const char* c : {"Panel11", "Panel26", "Panel8"}) s.Pressed(c, false);
  layout.HelpShown = layout.ConfirmShown = layout.FillBarGroups = false;
  layout.HelpLines.clear();
  if (tags.SideTab == 0) {
    if (mode == 1) {
      s.Align("Panel7", kAlignClient);
      s.Height("PaintBox3", 0);
    } else if (mode == 2) {
      s.Align("Panel15", kAlignClient);
      // PaintBox3 takes half of Panel7's height in modes 2 and 3 and none in mode 1.
      s.Height("PaintBox3", sizes.Panel7Height / 2);
    } else if (mode == 3) {
      layout.SlitCaption = true;
      s.Align("Panel46", kAlignClient);
      s.Height("PaintBox3", sizes.Panel7Height / 2);
    }
    if (mode >= 1 && mode <= 3) s.Pressed("Panel11", true);
  } else if (tags.SideTab == 1) {
    if (mode == 1) {
      s.Align("Panel25", kAlignClient);
      s.Height("PaintBox10", sizes.Panel25Height / 4);
      s.Pressed("Panel26", true);
      for (const auto& [box, text] : {std::pair{"edKataKei", "D"}, {"edKataHonsu", "本"}, {"edKataFormula", ""},
                                      {"edHoopKei", "D"}, {"edHoopHonsu", "@"}, {"edHoopFormula", ""},
                                      {"edHaraKei", "D"}, {"edHaraHonsu", "本"}, {"edHaraFormula", ""}})
        s.Text(box, text);
      s.Checked("CheckBox3", false);
      layout.ConfirmShown = true;
      // Every member of the floor, the first one too.
      const size_t count = m.Floor(m.CurFloor).PlanObjects.size();
      // True only when SelectedMember indexes the floor's objects.
      layout.FillBarGroups = m.SelectedMember >= 0 && static_cast<size_t>(m.SelectedMember) < count;
    }
  } else if (tags.SideTab == 2) {
    s.Align("Memo1", kAlignClient);
    s.Pressed("Panel8", true);
    layout.HelpShown = true;
    layout.HelpLines = ModeHelpLines(mode);
  }
}

// Switches ToolbarLock between 0 and 1 and disables or enables the listed controls; any nonzero
// value counts as locked and is set back to 0. Unlocking also hides Panel17 and Panel73fini. Both
// ways uncheck N7 and N8 and ask for the section panel to be hidden.
ModeLayout ToggleToolbarLock(ModeTags& tags) {
  ModeLayout layout;
  Steps s{layout.Steps};
  s.Checked("N7", false);
  s.Checked("N8", false);
  layout.HideSectionPanel = true;
  if (tags.ToolbarLock == 0) {
    for (const char* c : kLockedButtons) s.Enabled(c, false);
    tags.ToolbarLock = 1;
  } else {
    for (const char* c : kFreedButtons) s.Enabled(c, true);
    tags.ToolbarLock = 0;
    s.Width("Panel17", 0);
    s.Width("Panel73fini", 0);
  }
  s.Set("Splitter10", LayoutProp::Color, kWhite);
  return layout;
}

// Zero widths hide every mode side panel and ComboBox5.
ModeLayout HideModePanels() {
  ModeLayout layout;
  Steps s{layout.Steps};
  for (const char* c : {"Panel17", "Panel59ms", "Panel17ms", "Panel73fini", "ComboBox5"}) s.Width(c, 0);
  return layout;
}

void ResetWorkMode(PlanModel& m) {
  // Mode 0 with no selected member.
  m.PlanWorkMode = 0;
  m.SelectedMember = kPlanNone;
}

void ClearAllMemberAndPointFlags(PlanModel& m) {
  // Floors run from 1 to FloorCount and are also bounded by the size of Floors, so floor 0 is
  // never cleared.
  for (int32_t f = 1; f <= m.FloorCount && static_cast<size_t>(f) < m.Floors.size(); ++f) {
    PlanFloor& fl = m.Floor(f);
    for (CpxPlanObject& o : fl.PlanObjects) {
      o.Flag = 0;
      o.Spare48 = 0;
    }
    for (CpxPoint& p : fl.Points) p.Flag = 0;
  }
}

}  // namespace vorb
