// 意匠部材's plan popup (the member groups and the cut), its steel panel
// with the material master, and the handlers of its own boxes, on a floor
// of three walls: two named W1 on the lines y = 0 and y = 5, one W2 on
// x = 0.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "plan/PlanFixture.h"
#include "plan/view/PlanHover.h"
#include "plan/model/PlanRules.h"
#include "plan/PlanShots.h"
#include "plan/forms/MashiBasisForm.h"
#include "plan/forms/MaterialMasterPanel.h"
#include "plan/forms/PlanLayoutApply.h"
#include "plan/forms/PlanModePanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "specs/forms/ShiyoGrid.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

using test::Vertex;

// Builds a kind-5 member on floor line `line` whose outline spans `first` to `first + 4`, the four
// corners `Band` pushes for one wall; `Wall("W2", 3, 8)` therefore covers vertices 8 to 11, the
// third band's, and the rooms test expects that 8 back as `OutlineFirst`.
CpxPlanObject Wall(const char* name, int32_t line, int32_t first) {
  CpxPlanObject o = test::Object(5, name, first, first + 4);
  o.Source = line;
  o.Level1 = 0;
  o.Level2 = 3;
  return o;
}

// A wall of 0.2 m about the segment (x0, y0)–(x1, y1), axis-parallel.
void Band(std::vector<CpxOutlineVertex>& v, float x0, float y0, float x1, float y1) {
  // Only the offset across the segment is non-zero, so the band is 0.2 thick and no longer than
  // the segment: `Band(v, 0, 0, 6, 0)` gives hx = 0 and hy = 0.1, so its corners are (0, -0.1),
  // (6, -0.1), (6, 0.1) and (0, 0.1).
  const float hx = x0 == x1 ? 0.1f : 0, hy = y0 == y1 ? 0.1f : 0;
  // The corners go start-minus, end-minus, end-plus, start-plus, which walks round the rectangle
  // rather than across it.
  for (auto [x, y] : {std::pair{x0 - hx, y0 - hy}, {x1 - hx, y1 - hy}, {x1 + hx, y1 + hy}, {x0 + hx, y0 + hy}})
    v.push_back(Vertex(x, y));
}

// The price is the stored integer; the steel test types 1234.5 and reads back 12345000, so on that
// scale 35000000 is the price 3500.
EMMasterRec Material(const char* abbrev, int64_t price) {
  EMMasterRec r;
  r.Abbrev = abbrev;
  r.Unit = "m2";
  r.WorkType = "耐火被覆";
  r.SetPrice(price);
  return r;
}

// A click on a check box's mark.
void Tick(QCheckBox* box) {
  // x = 8 lands on the check mark rather than the caption; the event loop runs afterwards so the
  // box's handlers have acted before anything is asserted.
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
  QApplication::processEvents();
}

// The floor files and the master are written before `Tcomplex` is built, because the form reads
// them while opening; writing them later would leave the editor with an empty floor and an empty
// master.
struct Editor {
  test::PlanProject p;
  std::unique_ptr<Tcomplex> w;

  Editor() {
    // The built-in range maxima go into the global data before any form reads them.
    PutBuiltInRangeMax(G().RangeMaxData);
    std::vector<CpxOutlineVertex> v;
    Band(v, 0, 0, 6, 0);
    Band(v, 0, 5, 6, 5);
    Band(v, 0, 0, 0, 5);
    // Twelve vertices in all, four per wall, in the order W1 on y = 0, W1 on y = 5, W2 on x = 0;
    // the object list below keeps the same order.
    p.Write(CpxVertexFileName(2), v);
    p.Write(CpxPointFileName(2), std::vector<CpxPoint>{test::Point(0, 0), test::Point(6, 5)});
    p.Write(CpxObjectFileName(2), std::vector<CpxPlanObject>{Wall("W1", 1, 0), Wall("W1", 2, 4), Wall("W2", 3, 8)});
    p.Write("EMMaster.vrb", std::vector<EMMasterRec>{Material("RW25", 35000000), Material("KT", 12345000)});
    w = std::make_unique<Tcomplex>(p.work, p.home.Path(), 2, std::vector<std::string>{"", "基礎", "1F", "RF"});
    w->show();
    test::StartTyping(w.get());
  }
  PlanModel& M() { return w->Model(); }
  QAction* Item(const char* name) { return w->Popup()->findChild<QAction*>(name); }
  // Maps plan coordinates to pixels through the current view, so the tests aim by plan position,
  // not by pixel.
  QPoint At(double x, double y) { return {PlanScreenX(M().View, x), PlanScreenY(M().View, y)}; }
  // `Spare48` is the member's mark as these tests read it: `kPlanGrouped`, `kPlanPicked`, `0xFFFF`
  // for the current wall, or 0.
  std::vector<int32_t> Colours() {
    std::vector<int32_t> c;
    for (const CpxPlanObject& o : M().Cur().PlanObjects) c.push_back(o.Spare48);
    return c;
  }
};

TEST(PlanEditorPopup, ARightClickCollectsTheLikesOfTheMemberAndTheItemsGroupAndUngroup) {
  Editor e;
  QMenu* popup = e.w->Popup();
  ASSERT_TRUE(popup);
  // Nothing is flagged and nothing copied yet, so cut and paste start disabled.
  for (const char* name : {"Cut1", "Paste1"}) EXPECT_FALSE(e.Item(name)->isEnabled()) << name;
  for (const char* name : {"N4", "N5", "N9", "N6", "N2", "N7", "N8"}) EXPECT_TRUE(e.Item(name)->isEnabled()) << name;
  EXPECT_EQ(e.Item("N6")->text(), "グループ化  [↑And条件]");

  e.Item("N4")->trigger();  // 部材名称表示: names are compared
  EXPECT_TRUE(e.w->PopupChecks().ByName);
  // (3, 0) lies on the axis of the first W1 wall.
  ASSERT_TRUE(e.w->OpenPopup(e.At(3, 0)));
  EXPECT_TRUE(popup->isVisible());
  test::SaveShot(*popup, "plan_editor_popup");
  popup->hide();
  // Walls are visited first to last; W2 is of the same kind, another name.
  ASSERT_EQ(e.M().PickListB.size(), 3u);
  // With names compared, the other W1 gets code 1 and W2 gets 0.
  EXPECT_EQ(e.M().PickListB[1].Code, 1);
  EXPECT_EQ(e.M().PickListB[2].Code, 0);

  // Grouping marks only the members whose code matched, so W2 keeps 0.
  e.Item("N6")->trigger();
  EXPECT_EQ(e.Colours(), (std::vector<int32_t>{kPlanGrouped, kPlanGrouped, 0}));
  EXPECT_EQ(e.M().Cur().PlanObjects[1].Spare72, 9999.0f);

  // The last pick stays marked when the group is dissolved.
  e.M().Cur().PlanObjects[0].Spare48 = kPlanPicked;
  // Ungrouping clears every `kPlanGrouped` mark but leaves the `kPlanPicked` one on member 0.
  e.Item("N2")->trigger();
  EXPECT_EQ(e.Colours(), (std::vector<int32_t>{kPlanPicked, 0, 0}));

  // A pointer over no member leaves the last collection as it was.
  e.M().PickListB.clear();
  // (3, 2.5) is midway between the two W1 walls and 3 away from W2, so the popup opens without
  // collecting.
  ASSERT_TRUE(e.w->OpenPopup(e.At(3, 2.5)));
  popup->hide();
  EXPECT_TRUE(e.M().PickListB.empty());
}

TEST(PlanEditorPopup, OpensBelowTheMemberFaceModesAndTheThickeningModeCollectsGirdersOnly) {
  Editor e;
  e.Item("N4")->trigger();
  e.w->Button1Click();  // 梁増打: its hover finds girders, and there are none
  // A single seeded entry: if the popup had collected anything, the size would no longer be 1.
  e.M().PickListB.push_back({1, 0});
  ASSERT_TRUE(e.w->OpenPopup(e.At(3, 0)));
  e.w->Popup()->hide();
  EXPECT_EQ(e.M().PickListB.size(), 1u);
  // `Button3Click` leaves the current work before ２次壁 is chosen.
  e.w->Button3Click();
  e.w->Button11Click();  // ２次壁: the right button belongs to its tools
  EXPECT_FALSE(e.w->OpenPopup(e.At(3, 0)));
  EXPECT_FALSE(e.w->Popup()->isVisible());
}

TEST(PlanEditorPopup, TheCutRemovesTheAreasFlaggedOpeningsOnceAndIsThenOffered) {
  Editor e;
  e.w->Button9Click();
  auto& openings = e.M().Cur().FixAll;
  // One opening at the middle of each wall, with `FixLink` 0, 1 and 2 so the survivors of the cut
  // can be told apart.
  openings.assign(3, FixAllRec{});
  const float at[3][2] = {{3, 0}, {3, 5}, {0, 2.5f}};
  for (size_t k = 0; k < 3; ++k) {
    openings[k].FixLink = static_cast<int32_t>(k);
    openings[k].FixA2 = at[k][0];
    openings[k].FixB2 = at[k][1];
  }
  // An Alt rectangle drawn round the opening on y = 5 marks it and offers the cut.
  QWidget* box = e.w->findChild<QWidget*>(QStringLiteral("PaintBox1"));
  ASSERT_NE(box, nullptr);
  // The rectangle from (2, 6) to (4, 4) holds (3, 5) only; (3, 0) and (0, 2.5) fall outside it.
  QTest::mousePress(box, Qt::LeftButton, Qt::AltModifier, e.At(2, 6));
  QTest::mouseMove(box, e.At(4, 4));
  QTest::mouseRelease(box, Qt::LeftButton, Qt::AltModifier, e.At(4, 4));
  QApplication::processEvents();
  EXPECT_EQ(openings[0].FixMark, 0);
  EXPECT_EQ(openings[1].FixMark, 1);
  EXPECT_EQ(openings[2].FixMark, 0);
  ASSERT_TRUE(e.Item("Cut1")->isEnabled());
  // Only the marked opening goes, and the two left keep their order, links 0 then 2.
  e.Item("Cut1")->trigger();
  ASSERT_EQ(openings.size(), 2u);
  EXPECT_EQ(openings[0].FixLink, 0);
  EXPECT_EQ(openings[1].FixLink, 2);
  // No mark remains after the cut, so the item turns off again and the sub-mode goes back to 0.
  EXPECT_FALSE(e.Item("Cut1")->isEnabled());
  EXPECT_EQ(e.M().PlanFiniSubMode, 0);
}

TEST(PlanEditorSteel, MasterOpensFromTheSteelPanelAndItsEditsAreNeverWritten) {
  Editor e;
  // The master's bytes are taken before any edit, to compare with what is on disk after the form
  // closes.
  const std::string before = e.p.Bytes("EMMaster.vrb");
  ASSERT_EQ(e.M().EMMasterList.size(), 2u) << "the work folder's master is read at opening";
  QPushButton* steel = e.w->findChild<QPushButton*>("Button24ms");
  ASSERT_TRUE(steel);
  EXPECT_EQ(steel->text(), "鉄骨系");
  test::Click(steel);
  EXPECT_EQ(e.M().PlanWorkMode, 1021);  // target 基礎・柱
  EXPECT_EQ(e.w->Tags().ToolbarLock, 1);
  QWidget* panel = e.w->findChild<QWidget*>("Panel59ms");
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->width(), 180);

  auto* master = e.w->findChild<QCheckBox*>("CheckBox7ms");
  ASSERT_TRUE(master->isVisible());
  QApplication::processEvents();
  // The width is read after pending events have run, so the layout is settled before the master is
  // sized against it.
  const int planWidth = e.w->findChild<QWidget*>("PaintBox1")->width();
  Tick(master);
  ASSERT_TRUE(master->isChecked());
  MaterialMasterPanel* grid = e.w->Master();
  ASSERT_TRUE(grid->isVisible());
  EXPECT_EQ(grid->maximumWidth(), planWidth / 2) << "beside the plan with half the plan box's width";
  test::SaveShot(*e.w, "plan_editor_master");
  // From the input row up to the first material's price.
  test::ExpectFocus(grid->Grid());
  // Two rows up from the input row reach the first material's row, and five columns right reach
  // its price, the cell (1, 6) checked below.
  for (int k = 0; k < 2; ++k) test::Press(Qt::Key_Up);
  for (int k = 0; k < 5; ++k) test::Press(Qt::Key_Right);
  test::TypeEnter("1234.5");
  // The typed 1234.5 is stored as 12345000, the value `Material` gave KT.
  EXPECT_EQ(e.M().EMMasterList[0].Price(), 12345000);
  EXPECT_EQ(grid->Grid()->CellText(1, 6), "1234.5");

  Tick(e.w->findChild<QCheckBox*>("CheckBox8ms"));  // 表示拡大: in the plan's place
  ASSERT_TRUE(e.w->findChild<QCheckBox*>("CheckBox8ms")->isChecked());
  EXPECT_FALSE(e.w->findChild<QWidget*>("PaintBox1")->isVisible());
  EXPECT_TRUE(grid->isVisible());

  // `Button25ms` undoes everything the steel button set: work mode, toolbar lock, the panel, the
  // grid and the hidden plan box.
  test::Click(e.w->findChild<QPushButton*>("Button25ms"));
  EXPECT_EQ(e.M().PlanWorkMode, 0);
  EXPECT_EQ(e.w->Tags().ToolbarLock, 0);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(grid->isVisible());
  EXPECT_TRUE(e.w->findChild<QWidget*>("PaintBox1")->isVisible());
  // After the steel work the group item is off while the name item stays on.
  EXPECT_FALSE(e.Item("N6")->isEnabled());
  EXPECT_TRUE(e.Item("N4")->isEnabled());

  e.w->close();
  // Closing the form writes nothing back, so the edited price lives only in memory.
  EXPECT_EQ(e.p.Bytes("EMMaster.vrb"), before);
}

TEST(PlanEditorHandlers, SectionSettingAndSlitPatternReachTheSectionInput) {
  Editor e;
  auto* setting = static_cast<RadioGroup*>(e.w->findChild<QGroupBox*>("RadioGroup1"));
  e.w->Button9Click();  // 開口
  // `0xFFFF` marks member 1 as the current wall, which item 1 must release.
  e.M().Cur().PlanObjects[1].Spare48 = 0xFFFF;  // the current wall
  e.M().SelectedMember = 1;
  ASSERT_TRUE(setting && setting->OnClick);
  setting->OnClick(1);
  EXPECT_EQ(e.w->SectionView().SettingItem, 1);
  EXPECT_EQ(e.M().Cur().PlanObjects[1].Spare48, 0) << "全階入力 lets the current wall go";
  EXPECT_EQ(e.M().SelectedMember, kPlanNone);
  setting->OnClick(0);
  EXPECT_EQ(e.w->SectionView().SettingItem, 0);

  e.w->Button3Click();
  e.w->Button2Click();  // 構造SLIT: the pattern group sits on the slit page
  auto* pattern = static_cast<RadioGroup*>(e.w->findChild<QGroupBox*>("RadioGroup4"));
  ASSERT_TRUE(pattern && pattern->isVisible());
  test::SaveShot(*e.w, "plan_editor_slit_pattern");
  EXPECT_EQ(pattern->title(), "壁・スリット配筋パタン");
  EXPECT_EQ(pattern->Items(), (QStringList{"パタン１", "パタン２"}));
  pattern->OnClick(1);
  EXPECT_EQ(e.w->Pointer().Wall.SlitPattern, 1);

  // Items map to snap steps 0 → 10, 1 → 100 and 2 → 1000; visiting 1, 2, 0 makes each change
  // differ from the step before it.
  const std::pair<int, float> steps[] = {{1, 100}, {2, 1000}, {0, 10}};
  for (auto [item, step] : steps) {
    e.w->ComboBox2Change(item);
    EXPECT_EQ(e.w->Pointer().Sec.SnapStep, step) << item;
  }
}

TEST(PlanEditorHandlers, TheRulesFormOpensOnThePageOfTheSlitWallsBars) {
  Editor e;
  WallLstRec single, twice;
  single.Name = "W1";
  single.WallType = 1;
  twice.Name = "W2";
  twice.WallType = 2;
  e.M().Lists.Wall = {single, twice};
  e.w->Button2Click();
  // A wall of type 1 (W1) opens page 2 of the rules form, type 2 (W2) page 3.
  const std::pair<const char*, int32_t> cases[] = {{"W1", 2}, {"W2", 3}};
  for (auto [wall, page] : cases) {
    static_cast<PlanModePanel*>(e.w->findChild<QWidget*>("Panel17"))->SlitWall = wall;
    int32_t shown = 0;
    // The hook must be set before `Button10Click`, because the form runs modally; it reads the
    // page and closes the form so that the click returns.
    test::WhenModal([&](QWidget* modal) {
      shown = static_cast<TMashiBasisform*>(modal)->Page();
      modal->close();
    });
    e.w->Button10Click();
    EXPECT_EQ(shown, page) << wall;
  }
}

TEST(PlanEditorHandlers, TheFreeOpeningBoxAndTheFittingsList) {
  Editor e;
  e.w->Button9Click();
  auto* make = e.w->findChild<QCheckBox*>("CheckBox10");
  auto* size = e.w->findChild<QLineEdit*>("Edit4");
  ASSERT_TRUE(make && size);
  // The section is shown with fitting 0 chosen, so the reset to `kPlanNone` on ticking can be
  // observed.
  e.w->Pointer().SectionShown = true;
  e.w->Pointer().Sec.PickedFitting = 0;
  size->setText("0.9*2.1");
  Tick(make);
  EXPECT_TRUE(make->isChecked());
  test::ExpectFocus(size);
  // Ticking empties the size box, turns it yellow and gives it focus; unticking turns it white
  // again and moves focus to the fittings list.
  EXPECT_EQ(size->text(), "");
  EXPECT_EQ(size->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x00));
  EXPECT_EQ(e.w->Pointer().Sec.PickedFitting, kPlanNone);
  EXPECT_EQ(e.w->Pointer().Sec.FreeW, kPlanNone);
  Tick(make);
  EXPECT_EQ(size->palette().color(QPalette::Base), QColor(Qt::white));
  test::ExpectFocus(e.w->findChild<QListWidget*>("ListBox1"));

  // A pick in the list ends the free opening and changes the fitting.
  make->setChecked(true);
  // The list index is 2 and the tag 3, one more than the index.
  e.w->ListBox1Click(2);
  EXPECT_FALSE(make->isChecked());
  EXPECT_EQ(e.w->Pointer().Sec.PickedFitting, 2);
  EXPECT_EQ(e.w->Pointer().Sec.ListTag, 3);
}

TEST(PlanEditorHandlers, RoomsModeCopiesTheMembersForTheFinishing) {
  Editor e;
  // Rooms mode copies all three members and their 12 vertices, four each, and W2 keeps the first
  // vertex 8 that `Wall` gave it.
  e.w->Button5Click();
  const PlanFloor& f = e.M().Cur();
  ASSERT_EQ(f.FiniMembers.size(), 3u);
  EXPECT_EQ(f.FiniMemberVertices.size(), 12u);
  EXPECT_EQ(f.FiniMembers[2].Name, "W2");
  EXPECT_EQ(f.FiniMembers[2].OutlineFirst, 8);
}

}  // namespace
}  // namespace vorb
