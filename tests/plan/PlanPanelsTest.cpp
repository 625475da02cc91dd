#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "plan/PlanFixture.h"
#include "plan/PlanShots.h"
#include "plan/forms/PlanDataGridPanel.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

TEST(PlanDataGridPanelForm, ShowsTheSlitsOfTheWallAndItsLegend) {
  PlanModel m;
  ResetPlanModel(m, "/nonexistent", 2);
  m.CurFloor = 2;
  G().FloorNameTable[2] = "1F";
  m.PlanWorkMode = 3;
  m.SectionWallFloor = 2;
  PlanSlitView s;
  s.TypeName = "完全スリット";
  s.WallName = "W18";
  s.Position = 1;
  s.Length = "W";
  // Passing the view through EncodeRecord and DecodeRecord yields the stored CpxSlit form that the
  // grid reads back.
  m.Cur().Slits = {DecodeRecord<CpxSlit>(EncodeRecord(s))};
  PlanDataGridPanel p;
  // Keyboard focus is set up here so that the later test::Press reaches the panel's buttons.
  test::StartTyping(&p);
  p.Show(ShowSlitOpeningGrid(m, p.Filter(), false));
  p.resize(p.sizeHint().expandedTo(QSize(640, 420)));
  test::SaveShot(p, "plan_data_grid");
  // The grid keeps 100 rows even though only one slit is registered; the count label reports that
  // single entry.
  EXPECT_EQ(p.Grid()->rowCount(), 100);
  EXPECT_EQ(p.Grid()->item(1, 3)->text(), "1H下");
  EXPECT_EQ(p.findChild<QLabel*>("Label4")->text(), "登録数 1");
  EXPECT_EQ(p.findChild<QLabel*>("Label24")->text(), "1F");
  EXPECT_TRUE(p.findChild<QPlainTextEdit*>("Memo2")->toPlainText().contains("３：壁の上端  ７：開口部の上端"));
  EXPECT_FALSE(p.SpecButton()->isVisible());

  int filtered = 0;
  p.OnFilter = [&] { ++filtered; };
  // The second button of the group selects filter 2, so the filter value is the button's index
  // plus one; the key press must reach OnFilter exactly once.
  QWidget* second = p.findChild<QGroupBox*>("rgSlitGridMode")->findChildren<QAbstractButton*>()[1];
  second->setFocus();
  test::Press(Qt::Key_Space);
  EXPECT_EQ(filtered, 1);
  EXPECT_EQ(p.Filter(), 2);
  m.SelectedMember = 0;
  s.Object = 5;
  m.PlanWorkMode = 1;
  m.PlanMashicons.resize(3);
  // Passing true to ShowSlitOpeningGrid brings up the spec button and the beam-only delete text,
  // while the filter chosen before is kept.
  p.Show(ShowSlitOpeningGrid(m, p.Filter(), true));
  EXPECT_EQ(p.Filter(), 2);  // kept over the new items
  EXPECT_TRUE(p.SpecButton()->isVisible());
  EXPECT_EQ(p.SpecButton()->text(), "変更終了");
  EXPECT_EQ(p.findChild<QPushButton*>("Button16")->text(), "この梁のみﾃﾞｰﾀ抹消");
  EXPECT_EQ(p.Grid()->item(1, 0)->text(), "1");
}

// A window with the components one layout names.
struct Window : QWidget {
  // The actions N4, N7 and N8 of this menu are looked up by name when the layout sets their
  // enabled state.
  QMenu* popup = new QMenu(this);
  // Each child gets the object name the layout addresses, because ApplyLayout finds its targets by
  // name.
  Window() {
    auto* l = new QVBoxLayout(this);
    for (const char* name : {"Panel17", "Panel73fini", "Panel26"}) {
      auto* w = new QWidget(this);
      w->setObjectName(name);
      l->addWidget(w);
    }
    auto* tab = new QPushButton(QStringLiteral("一般仕様　"), this);
    tab->setObjectName("Panel11");
    l->addWidget(tab);
    l->addWidget(new RadioGroup("RadioGroup1", {}, this));
    auto* check = new QCheckBox(this);
    check->setObjectName("CheckBox2");
    l->addWidget(check);
    auto* edit = new QLineEdit(QStringLiteral("x"), this);
    edit->setObjectName("Edit4");
    l->addWidget(edit);
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName("Memo1");
    l->addWidget(memo);
    for (const char* name : {"N4", "N7", "N8"}) popup->addAction(name)->setObjectName(name);
  }
};

TEST(PlanLayoutApplyForm, TheOpeningModeLaysOutTheWindow) {
  Window w;
  // The window is shown so that isVisible on a child reflects what the layout hid, not just a
  // hidden parent.
  w.show();
  PlanModel m;
  ResetPlanModel(m, "/nonexistent", 1);
  m.PlanWorkMode = 2;
  ModeTags tags;
  // The layout is computed from the model in mode 2 and then applied, so the edit is cleared, the
  // check box ticked and N7 disabled.
  ApplyLayout(&w, ApplyWorkModeLayout(m, tags, {}));
  EXPECT_EQ(w.findChild<QWidget*>("Panel73fini")->width(), 180);
  EXPECT_FALSE(w.findChild<QWidget*>("Panel26")->isVisible());
  EXPECT_EQ(w.findChild<QPushButton*>("Panel11")->text(), "建具リスト");
  auto* rg = w.findChild<RadioGroup*>("RadioGroup1");
  EXPECT_EQ(rg->Items(), (QStringList{"個別壁入力", "通り壁入力"}));
  EXPECT_EQ(rg->ItemIndex(), 0);
  EXPECT_EQ(rg->height(), 40);
  EXPECT_TRUE(w.findChild<QCheckBox*>("CheckBox2")->isChecked());
  EXPECT_EQ(w.findChild<QCheckBox*>("CheckBox2")->text(), "伏図内に開口名称を表示");
  EXPECT_EQ(w.findChild<QLineEdit*>("Edit4")->text(), "");
  EXPECT_TRUE(w.findChild<QAction*>("N4")->isEnabled());
  EXPECT_FALSE(w.findChild<QAction*>("N7")->isEnabled());

  // Side tab 2 makes ShowSideTab fill the help text for the opening mode into Memo1 and turn
  // Panel11 into an unchecked toggle.
  tags.SideTab = 2;
  ModeLayout help;
  ShowSideTab(m, tags, {}, help);
  ApplyLayout(&w, help);
  EXPECT_TRUE(w.findChild<QPlainTextEdit*>("Memo1")->toPlainText().startsWith("★　開口部設定モード　★\n\n１＞"));
  EXPECT_TRUE(w.findChild<QPushButton*>("Panel11")->isCheckable());
  EXPECT_FALSE(w.findChild<QPushButton*>("Panel11")->isChecked());
}

}  // namespace
}  // namespace vorb
