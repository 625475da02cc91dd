/*
 * Tests the plan mode side panel, built the same way for each work mode by Window. Window makes a
 * floor-2 model with one fitting, one wall type and one girder, then builds the panel on a host
 * widget, fills its lists and applies the layout for the mode. The tests check which pages show,
 * the label and list texts, and how keyboard presses on tab buttons change the tags and the
 * visible page. Screenshots are saved as they go.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "plan/PlanFixture.h"
#include "plan/PlanShots.h"
#include "plan/forms/PlanModePanel.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

struct Window {
  test::PlanProject p;
  PlanModel m;
  ModeTags tags;
  MashiBasisBlock rule = FreshMashiBasis();
  MashiconRec work;
  QWidget host;
  PlanModePanel* panel;
  // The panel is created with host as its Qt parent, so host owns it and deletes it when the
  // Window is destroyed.
  explicit Window(int32_t mode) {
    PutBuiltInRangeMax(G().RangeMaxData);
    ResetPlanModel(m, p.work, 2);
    m.CurFloor = 2;
    m.View.AreaWidth = 600;
    m.View.AreaHeight = 400;
    m.PlanWorkMode = mode;
    CpxFitting f;
    f.Name = f.RegisterName = "SD1";
    f.Shape = 15;
    f.ShapeText = "15";
    f.SizeText[0] = "9000";
    m.PlanFittings = {f};
    WallLstRec w;
    w.Name = "W18";
    w.ThickTop = 0.18f;
    w.WallType = 2;
    m.Lists.Wall = {w};
    m.Cur().PlanObjects = {test::Object(2, "G1", 0, 0)};
    panel = new PlanModePanel(m, tags, rule, work, &host);
    // SlitWall must be set before FillLists, because the slit label is built from the W18 wall
    // entry: its ThickTop of 0.18 m appears as T=180mm.
    panel->SlitWall = "W18";
    panel->FillLists();
    host.resize(180, 640);
    panel->resize(180, 640);
    test::StartTyping(&host);
    // Applied after both resizes, so the layout is computed for the 180 px wide panel.
    panel->Apply(ApplyWorkModeLayout(m, tags, {180, 300, 640, 640}));
  }
  // findChild returns null for an unknown name, so a mistyped page name makes the test crash
  // rather than fail.
  QWidget* Page(const char* name) { return panel->findChild<QWidget*>(name); }
};

TEST(PlanModePanelForm, EachModeOpensItsFirstTab) {
  Window openings(2);
  EXPECT_EQ(openings.panel->width(), 180);
  EXPECT_TRUE(openings.Page("Panel15")->isVisible());
  EXPECT_EQ(openings.panel->findChild<QLabel*>("Panel28")->text(), "建具リスト（W*H）　☆＝異形");
  EXPECT_EQ(openings.panel->Fittings()->item(0)->text(), "SD1 ( R=W) ☆円");
  EXPECT_EQ(openings.panel->findChild<QPushButton*>("Panel11")->text(), "建具リスト");
  test::SaveShot(openings.host, "mode_panel_openings");

  Window slits(3);
  EXPECT_TRUE(slits.Page("Panel46")->isVisible());
  EXPECT_FALSE(slits.Page("Panel15")->isVisible());
  EXPECT_EQ(slits.panel->findChild<QLabel*>("Panel47")->text(), "W18  T=180mm  ダブル");
  EXPECT_TRUE(slits.panel->findChild<QPushButton*>("Panel11")->isChecked());
  test::SaveShot(slits.host, "mode_panel_slits");
}

TEST(PlanModePanelForm, TheTabsOfTheThickeningMode) {
  Window t(1);
  EXPECT_TRUE(t.Page("Panel7")->isVisible());
  EXPECT_FALSE(t.panel->Thickening()->isVisible());
  EXPECT_EQ(t.panel->findChild<QPushButton*>("Panel26")->text(), "仕様確認");

  t.panel->findChild<QPushButton*>("Panel26")->setFocus();
  // Space on the focused button clicks it; the click moves SideTab to 1 and swaps the help page
  // for the thickening page.
  test::Press(Qt::Key_Space);
  EXPECT_EQ(t.tags.SideTab, 1);
  EXPECT_TRUE(t.panel->Thickening()->isVisible());
  EXPECT_FALSE(t.Page("Panel7")->isVisible());
  EXPECT_EQ(t.panel->findChild<QLineEdit*>("edHoopHonsu")->text(), "@");  // no member picked
  test::SaveShot(t.host, "mode_panel_thickening");

  // The first member of the floor is filled like any other.
  t.m.SelectedMember = 0;
  // Index 0 is the G1 girder added by Window; the second click refills the thickening fields from
  // it.
  t.work.ObjectIndex = 0;
  t.panel->findChild<QCheckBox*>("cbIsKataOriginal")->setChecked(true);
  t.panel->findChild<QPushButton*>("Panel26")->setFocus();
  test::Press(Qt::Key_Space);
  EXPECT_EQ(t.panel->findChild<QLineEdit*>("edKataKei")->text(), "D16");
  EXPECT_EQ(t.panel->findChild<QLineEdit*>("edKataFormula")->text(), "L");

  t.panel->findChild<QPushButton*>("Panel8")->setFocus();
  test::Press(Qt::Key_Space);
  EXPECT_TRUE(t.panel->Help()->isVisible());
  EXPECT_FALSE(t.panel->Thickening()->isVisible());
  EXPECT_TRUE(t.panel->Help()->toPlainText().startsWith("★　梁打増モード　★\n\n１＞平面伏図で対象梁Click"));
  test::SaveShot(t.host, "mode_panel_help");
}

TEST(PlanModePanelForm, MemberTypesInTheListAndTheBox) {
  QListWidget list;
  QComboBox box;
  ShowMemberTypes(&list, &box, {"-仮想間仕切 [辺]", "-仮想間仕切 [点]", "C1[600*600]"});
  EXPECT_EQ(list.currentRow(), 0);
  // Row 2 is chosen so the next call can show that a row still present survives a longer list.
  list.setCurrentRow(2);
  ShowMemberTypes(&list, &box, {"-仮想間仕切 [辺]", "-仮想間仕切 [点]", "C1[600*600]", "C2[R=500]"});
  EXPECT_EQ(list.currentRow(), 2);
  EXPECT_EQ(box.currentText(), "C1[600*600]");
  // Row 2 is gone from this shorter list, so the box falls back to its first entry.
  ShowMemberTypes(&list, &box, {"-仮想間仕切 [辺]", "-仮想間仕切 [点]"});
  EXPECT_EQ(box.currentIndex(), 0);
}

}  // namespace
}  // namespace vorb
