/*
 * Tests the layout steps that each plan work mode produces. A ModeLayout is a list of LayoutSteps,
 * each setting one property of one named component to a value, text or item list, plus flags such
 * as whether help is shown or bar groups are filled. Find returns the step for a component and
 * property, or null. ApplyWorkModeLayout and the related calls also change the PlanModel itself:
 * they clear object marks, refine the work mode, and keep or reset the zoom. TwoFloors gives each
 * case a two-floor model with an 800 by 600 view and two girders on floor 2.
 */
#include <gtest/gtest.h>

#include <map>

#include "plan/PlanFixture.h"
#include "plan/view/PlanModeLayout.h"
#include "shell/Global.h"

namespace vorb {
namespace {

PlanModel TwoFloors(int32_t mode) {
  PlanModel m;
  ResetPlanModel(m, "/nonexistent", 2);
  m.CurFloor = 2;
  m.PlanWorkMode = mode;
  m.View.AreaWidth = 800;
  m.View.AreaHeight = 600;
  m.Cur().PlanObjects = {test::Object(2, "G1", 0, 0), test::Object(2, "G2", 0, 0)};
  return m;
}

int32_t Value(const ModeLayout& l, const char* c, LayoutProp p) {
  const LayoutStep* s = l.Find(c, p);
  return s ? s->Value : -12345;
}
std::string Text(const ModeLayout& l, const char* c, LayoutProp p) {
  const LayoutStep* s = l.Find(c, p);
  return s ? s->Text : "<none>";
}

TEST(PlanModeLayout, HelpTabsOfTheThreeMemberModes) {
  const auto one = ModeHelpLines(1), two = ModeHelpLines(2), three = ModeHelpLines(3);
  ASSERT_EQ(one.size(), 12u);
  EXPECT_EQ(one[0], "★　梁打増モード　★");
  EXPECT_EQ(one[11], "★打増終了は［ＯＫ］をClick");
  ASSERT_EQ(two.size(), 25u);  // title and twelve lines, an empty line between
  EXPECT_EQ(two[1], "");
  EXPECT_EQ(two[18], "★［Shift]+Clickで壁ｸﾞﾙｰﾌﾟ化");
  EXPECT_EQ(two[24], "★削除・コピー等ができます");
  EXPECT_EQ(three[0], "★　スリット設定モード　★");
  EXPECT_EQ(three[18], "★［Alt]+Clickでｽﾘｯﾄｸﾞﾙｰﾌﾟ化");

  // Mode 20 has no help lines, yet the help is still shown, empty, with Memo1 aligned as in the
  // other modes.
  for (int32_t mode : {1, 2, 3, 20}) {
    PlanModel m = TwoFloors(mode);
    ModeTags tags;
    tags.SideTab = 2;
    ModeLayout l;
    ShowSideTab(m, tags, {}, l);
    EXPECT_TRUE(l.HelpShown);
    EXPECT_EQ(l.HelpLines, ModeHelpLines(mode)) << mode;
    EXPECT_EQ(Value(l, "Memo1", LayoutProp::Align), kAlignClient);
  }
  EXPECT_TRUE(ModeHelpLines(20).empty());
}

TEST(PlanModeLayout, EachModeOpensItsPanels) {
  G().BukkenHeader.StoreyHeight[2] = 3.25f;
  struct Case {
    int32_t mode, sub;
    const char* open;  // the right-hand panel opened 180 wide
    const char* tabCaption;
    int32_t tabWidth;
  } cases[] = {
      {1, 0, "Panel17", "概要", 60},     {2, 0, "Panel73fini", "建具リスト", 90},
      {2, 3, "Panel17", "建具リスト", 90}, {3, 0, "Panel17", "パタン", 90},
      {20, 55, "Panel17", "指定部位", 60}, {20, 0, "Panel73fini", "指定部位", 60},
  };
  // Each case opens one right-hand panel at the first of the four sizes, 180. For modes 2 and 20
  // the sub-mode decides between Panel73fini and Panel17.
  for (const Case& c : cases) {
    PlanModel m = TwoFloors(c.mode);
    m.PlanFiniSubMode = c.sub;
    m.Cur().PlanObjects[0].Spare48 = 65535;
    ModeTags tags;
    const ModeLayout l = ApplyWorkModeLayout(m, tags, {180, 300, 200, 400});
    EXPECT_EQ(Value(l, c.open, LayoutProp::Width), 180) << c.mode << "/" << c.sub;
    EXPECT_EQ(Text(l, "Panel11", LayoutProp::Caption), c.tabCaption);
    EXPECT_EQ(Value(l, "Panel11", LayoutProp::Width), c.tabWidth);
    // Applying a mode clears the mark set on the first object.
    EXPECT_EQ(m.Cur().PlanObjects[0].Spare48, 0);
  }
  PlanModel m = TwoFloors(20);
  ModeTags tags;
  ModeLayout l = ApplyWorkModeLayout(m, tags, {});
  // Mode 20 shows floor 2's storey height of 3.25 with three decimals.
  EXPECT_EQ(Text(l, "Edit22", LayoutProp::Text), "3.250");
  EXPECT_EQ(Text(l, "CheckBox9", LayoutProp::Caption), "部屋分割（補助線を引く）");

  m = TwoFloors(3);
  l = ApplyWorkModeLayout(m, tags, {});
  EXPECT_EQ(l.Find("RadioGroup1", LayoutProp::Items)->Items, (std::vector<std::string>{"階毎入力", "全階入力"}));
  EXPECT_TRUE(l.SlitCaption);
  // Mode 3 disables each of these items.
  for (const char* popup : {"N4", "N5", "N9", "N6", "N2", "N7", "N8"}) EXPECT_EQ(Value(l, popup, LayoutProp::Enabled), 0);

  m = TwoFloors(1);
  l = ApplyWorkModeLayout(m, tags, {180, 300, 200, 400});
  // With the sizes 180 and 300, mode 1 gives ComboBox5 170 by 280, and it enables N4 but not N7.
  EXPECT_EQ(Value(l, "ComboBox5", LayoutProp::Width), 170);
  EXPECT_EQ(Value(l, "ComboBox5", LayoutProp::Height), 280);
  EXPECT_EQ(Value(l, "N4", LayoutProp::Enabled), 1);
  EXPECT_EQ(Value(l, "N7", LayoutProp::Enabled), 0);
}

TEST(PlanModeLayout, TheZoomIsKeptOnlyWhenATagAsksForIt) {
  for (int32_t keep : {0, 9}) {
    PlanModel m = TwoFloors(2);
    // The two zoom calls leave zoom 1.2 and box width 938; KeepZoom 9 keeps them, while 0 returns
    // to zoom 1.0 and the area width of 800.
    ZoomPlanView(m.View, 0, 0, 0);
    ZoomPlanView(m.View, 100, 100, 1);
    ModeTags tags;
    tags.KeepZoom = keep;
    ApplyWorkModeLayout(m, tags, {});
    EXPECT_FLOAT_EQ(m.View.PlanZoom, keep == 9 ? 1.2f : 1.0f);
    EXPECT_EQ(m.View.BoxWidth, keep == 9 ? 938 : 800);
  }
}

TEST(PlanModeLayout, SteelAndMemberFaceTargetsRefineTheMode) {
  struct Case {
    int32_t mode, target, face, result;
    std::vector<std::pair<int32_t, const char*>> cells;  // column * 1000 + row
  } cases[] = {
      {1020, 2, 0, 3, {{0, " W*"}, {2000, " H*"}, {1000, ""}, {3001, ""}}},
      {1020, 0, 0, 1021, {{0, " A*"}, {2000, " B*"}, {1, " C*"}, {2001, " H*"}}},
      {1020, 1, 0, 1022, {{2001, " L*"}}},
      {1020, 3, 0, 1020, {}},
      {1000, 0, 0, 1001, {}},
      {1000, 1, 0, 1002, {}},
      {1000, 2, 0, 1005, {}},
  };
  // Traces: from 1020, target 2 gives mode 3, 0 gives 1021, 1 gives 1022, and 3 leaves 1020. From
  // 1000, targets 0, 1 and 2 give 1001, 1002 and 1005. The cells map collects what was written to
  // sgrLengthSetms, so an unwritten cell reads as empty.
  for (const Case& c : cases) {
    PlanModel m = TwoFloors(c.mode);
    ModeTags tags;
    tags.SteelTarget = tags.MemberTarget = c.target;
    tags.FaceAction = c.face;
    ModeLayout l;
    ApplyMemberFaceModeLayout(m, tags, l);
    EXPECT_EQ(m.PlanWorkMode, c.result) << c.mode << "/" << c.target;
    std::map<int32_t, std::string> cells;
    for (const LayoutStep& s : l.Steps)
      if (s.Component == "sgrLengthSetms" && s.Prop == LayoutProp::Cell) cells[s.Index] = s.Text;
    for (const auto& [at, text] : c.cells) EXPECT_EQ(cells[at], text) << c.result << " " << at;
    if (c.result == 1005) {
      EXPECT_TRUE(l.ResetLengthInputs);
      EXPECT_EQ(Value(l, "CheckBox9ms", LayoutProp::Checked), 1);
      EXPECT_EQ(l.Find("RadioGroup2ms", LayoutProp::Items)->Items, (std::vector<std::string>{"部材面", "交点外"}));
    }
  }
}

// The enabled state of each component after the layouts, in order.
std::map<std::string, int32_t> EnabledAfter(std::initializer_list<ModeLayout> layouts) {
  std::map<std::string, int32_t> state;
  // A later step for the same component overwrites an earlier one, so the map holds the final
  // state.
  for (const ModeLayout& l : layouts)
    for (const LayoutStep& s : l.Steps)
      if (s.Prop == LayoutProp::Enabled) state[s.Component] = s.Value;
  return state;
}

TEST(PlanModeLayout, TheToolbarLockIsAToggle) {
  ModeTags tags;
  const ModeLayout lock = ToggleToolbarLock(tags);
  EXPECT_EQ(tags.ToolbarLock, 1);
  const ModeLayout unlock = ToggleToolbarLock(tags);
  EXPECT_EQ(tags.ToolbarLock, 0);
  // Locking disables 15 components. Unlocking enables some again but leaves Button13, bbnZELMms
  // and RadioGroup24 off. The lock also hides the section panel without setting a Panel17 width,
  // while the unlock closes Panel73fini.
  auto state = EnabledAfter({lock});
  EXPECT_EQ(state.size(), 15u);
  for (const auto& [c, on] : state) EXPECT_EQ(on, 0) << c;
  state = EnabledAfter({lock, unlock});
  for (const char* c : {"Button13", "bbnZELMms", "RadioGroup24"}) EXPECT_EQ(state[c], 0) << c;
  for (const char* c : {"Button9", "Button5", "CheckBox11"}) EXPECT_EQ(state[c], 1) << c;
  EXPECT_TRUE(lock.HideSectionPanel);
  EXPECT_EQ(Value(unlock, "Panel73fini", LayoutProp::Width), 0);
  EXPECT_EQ(lock.Find("Panel17", LayoutProp::Width), nullptr);
}

TEST(PlanModeLayout, ConfirmTabResetsTheBarBoxesAndFillsEveryMember) {
  // kPlanNone and 2 name neither of the two girders, so only 0 and 1 set FillBarGroups; the bar
  // boxes are reset to their bare marks in every case.
  for (int32_t selected : {kPlanNone, 0, 1, 2}) {
    PlanModel m = TwoFloors(1);
    m.SelectedMember = selected;
    ModeTags tags;
    tags.SideTab = 1;
    ModeLayout l;
    ShowSideTab(m, tags, {180, 0, 0, 400}, l);
    EXPECT_EQ(Text(l, "edKataKei", LayoutProp::Text), "D");
    EXPECT_EQ(Text(l, "edKataHonsu", LayoutProp::Text), "本");
    EXPECT_EQ(Text(l, "edHoopHonsu", LayoutProp::Text), "@");
    EXPECT_EQ(Value(l, "PaintBox10", LayoutProp::Height), 100);
    EXPECT_EQ(l.FillBarGroups, selected == 0 || selected == 1) << selected;
  }
}

TEST(PlanModeLayout, ResetAndFlagsOfEveryFloor) {
  PlanModel m = TwoFloors(3);
  m.SelectedMember = 1;
  for (int32_t f : {1, 2}) {
    m.Floor(f).PlanObjects = {test::Object(2, "G1", 0, 0)};
    m.Floor(f).PlanObjects[0].Flag = 1;
    m.Floor(f).PlanObjects[0].Spare48 = 65280;
    m.Floor(f).Points = {test::Point(0, 0)};
    m.Floor(f).Points[0].Flag = 1;
  }
  // Flags and marks are cleared on every floor, not only the current one, and the reset returns
  // the mode to 0 and the selection to none.
  ClearAllMemberAndPointFlags(m);
  ResetWorkMode(m);
  EXPECT_EQ(m.PlanWorkMode, 0);
  EXPECT_EQ(m.SelectedMember, kPlanNone);
  for (int32_t f : {1, 2}) {
    EXPECT_EQ(m.Floor(f).PlanObjects[0].Flag, 0);
    EXPECT_EQ(m.Floor(f).PlanObjects[0].Spare48, 0);
    EXPECT_EQ(m.Floor(f).Points[0].Flag, 0);
  }
}

}  // namespace
}  // namespace vorb
