// What the take-off window shows around the plan and the item grid, as an
// estimator reaches it: 平面 folding the plan, 全体/個別 of the measure
// strip, 計算条件設定終了, the overview 一覧, the fold-back controls of a
// part tab, the room frame panel asked for over an underlay, and the scale
// taken from the real length of a room's first line.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include <fstream>

#include "../items/ItemTestHelpers.h"
#include "RoomsFormFixture.h"
#include "common/Numerics.h"
#include "support/TempHome.h"
#include "plan/forms/PlanLayoutApply.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/items/CfRoomFrame.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

struct ViewsForm : RoomsFormFixture {
  void Show() {
    w->show();
    QApplication::processEvents();
  }
  void Tick(const char* name) {
    auto* box = Find<QCheckBox>(name);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    QApplication::processEvents();
  }
  void ClickButton(const char* name) {
    auto* b = Find<QPushButton>(name);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    QApplication::processEvents();
  }
  void ClickPartTab(int tab) {
    auto* tabs = Find<QTabBar>("PageControl2");
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
    QApplication::processEvents();
  }
  // A 4 × 3 m room of the 内部 tab with its lines and plan area.
  CfRoomRec& AddOutlinedRoom(const std::string& name, const std::vector<CfItemRec>& items = {}) {
    CfRoomRec& r = AddTypedRoom(name, 4, 3, items);
    r.SetF32(176, 12);
    return r;
  }
  const std::vector<CfLineRec>& Lines() { return w->Editor().Room.lines[CfRoomRecords::kLines]; }
  QLabel* FoldBackArea() { return Find<QWidget>("Panel111")->findChild<QLabel*>("Label48"); }
};

TEST_F(ViewsForm, PlanFoldsThePlanAndDecidesWhereTheMultiplierSendsTheTyping) {
  Open();
  Show();
  auto* panel = Find<QWidget>("Panel8");
  ASSERT_TRUE(panel->isAncestorOf(Find<QWidget>("PaintBox1")));
  Tick("CheckBox1");
  EXPECT_EQ(panel->height(), 24);
  // Without the plan the multiplier hands the typing to the room name.
  EnterInto("Edit3", "2");
  ExpectFocus(Find<QWidget>("Edit1"));
  Tick("CheckBox1");
  EXPECT_EQ(panel->height(), std::max(24, Find<QWidget>("Panel2")->height() / 2));
  EnterInto("Edit3", "2");
  ExpectFocus(Find<QWidget>("Edit4"));
}

TEST_F(ViewsForm, TheMeasureStripShowsTheRoomsMeasuresOrTheChosenWalls) {
  Open();
  Show();
  auto* room = Find<QWidget>("Panel19");
  auto* wall = Find<QWidget>("Panel127");
  EXPECT_TRUE(room->isVisible());
  EXPECT_FALSE(wall->isVisible());
  ChooseRadio("RadioGroup25", "個別");
  EXPECT_FALSE(room->isVisible());
  EXPECT_TRUE(wall->isVisible());
  EXPECT_TRUE(wall->isAncestorOf(Find<QWidget>("Label5")));
  ChooseRadio("RadioGroup25", "全体");
  EXPECT_TRUE(room->isVisible());
  EXPECT_FALSE(wall->isVisible());
  EXPECT_TRUE(room->isAncestorOf(Find<QWidget>("CheckBox10")));
}

TEST_F(ViewsForm, EndingTheConditionsSavesWhatTheBoxesHoldAndClosesThem) {
  Open();
  Show();
  Tick("CheckBox53");
  auto* panel = Find<QWidget>("CalcConditionPanel");
  ASSERT_TRUE(panel->isVisible());
  const fs::path file = work / "FiniACCondition.txt";
  const std::string before = ReadBytes(file);
  // A box holding no number: named, nothing saved, the panel stays.
  Click(Find<QWidget>("Edit20"));
  Press(Qt::Key_A, Qt::ControlModifier);
  Type("0.4x");
  ClickButton("BitBtn28");
  EXPECT_EQ(io.Texts(), Strings{NotRealMessage("0.4x")});
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_TRUE(panel->isVisible());
  // Typed without Enter, the value is taken by the button.
  io.Clear();
  Click(Find<QWidget>("Edit20"));
  Press(Qt::Key_A, Qt::ControlModifier);
  Type("0.45");
  ClickButton("BitBtn28");
  EXPECT_TRUE(io.Texts().empty());
  EXPECT_NE(ReadBytes(file).find("/0.45_CPLS/"), std::string::npos) << ReadBytes(file);
  EXPECT_FALSE(Find<QCheckBox>("CheckBox53")->isChecked());
  EXPECT_FALSE(panel->isVisible());
}

TEST_F(ViewsForm, TheOverviewListsTheOpenRoomsRowsBesideTheItemGrid) {
  CfItemRec floor = Item(101, "フローリング", 12.5f);
  floor.SetStr(kItemSpec, 100, "t=15");
  AddOutlinedRoom("会議室", {floor, Item(301, "PB", 0), Item(301, "クロス", 33.5f)});
  Open();
  Show();
  ClickRoomRow(0);
  ASSERT_EQ(Text("Edit1"), QString("会議室"));
  Tick("CheckBox19");
  auto* panel = Find<QWidget>("Panel4");
  auto* grid = Find<QTableWidget>("StringGrid7");
  ASSERT_TRUE(panel->isVisible());
  EXPECT_GE(panel->width(), 250);
  // Rows without a quantity are left out.
  Strings names, specs, quantities;
  // Every name and quantity shows whole.
  const QFontMetrics fm(grid->font());
  for (int r = 0; r < grid->rowCount(); ++r)
    for (int c : {1, 3}) EXPECT_LE(fm.horizontalAdvance(grid->item(r, c)->text()), grid->columnWidth(c)) << r << "," << c;
  for (int r = 0; r < grid->rowCount(); ++r) {
    names.push_back(grid->item(r, 1)->text().toStdString());
    specs.push_back(grid->item(r, 2)->text().toStdString());
    quantities.push_back(grid->item(r, 3)->text().toStdString());
  }
  EXPECT_EQ(names, (Strings{"フローリング", "クロス"}));
  EXPECT_EQ(specs, (Strings{"t=15", ""}));
  EXPECT_EQ(quantities, (Strings{"12.50", "33.50"}));
  for (int c : {0, 4, 5}) EXPECT_TRUE(grid->isColumnHidden(c)) << c;
  // Short specifications keep their share of 250 pixels; the name column
  // is at least its share and widened for フローリング.
  EXPECT_EQ(grid->columnWidth(2), 100);
  EXPECT_GT(grid->columnWidth(1), 60);
  EXPECT_GE(grid->columnWidth(3), 250 - 160 - 10);
  // A click in the overview hands the typing to the formula box.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualItemRect(grid->item(1, 2)).center());
  ExpectFocus(Find<QWidget>("Edit11"));
  EXPECT_EQ(grid->currentColumn(), 0);
  Tick("CheckBox19");
  EXPECT_FALSE(panel->isVisible());
}

TEST_F(ViewsForm, APartTabEnablesTheFoldBackAndShowsItsArea) {
  struct Case {
    const char* what;
    float mark, own;
    int tab;
    QString value, area;
  };
  const Case cases[] = {
      {"whole frame on the ceiling", 9999, 12.5f, 3, "A", "12.50m2"},
      {"a fold-back line on the ceiling", 0.8f, 2.25f, 3, "", "9.75m2"},
      {"walls without fold-back lines", 0.8f, 2.25f, 2, "", "0.00m2"},
      {"the floor shows no area", 0.8f, 2.25f, 0, "", ""},
  };
  // One room per case, each with one fold-back line on its ceiling.
  for (const Case& c : cases) {
    CfRoomRec& r = AddOutlinedRoom(c.what);
    CfLineRec hm;
    hm.SetEnds(0.8f, 0.8f, 3.2f, 0.8f);
    hm.SetF32(56, c.mark);
    hm.SetF32(64, c.own);
    r.SetI32(532, static_cast<int32_t>(d.CfRoomHMCeilingLines.size()));
    d.CfRoomHMCeilingLines.push_back(hm);
    r.SetI32(536, static_cast<int32_t>(d.CfRoomHMCeilingLines.size()));
  }
  Open();
  Show();
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClickRoomRow(row++);
    ASSERT_EQ(Text("Edit1"), QString(c.what));
    ClickPartTab(c.tab == 0 ? 1 : 0);
    ClickPartTab(c.tab);
    EXPECT_EQ(Text("Edit31"), c.value);
    EXPECT_EQ(FoldBackArea()->text(), c.area);
    EXPECT_TRUE(Find<QCheckBox>("CheckBox54")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("CheckBox60")->isChecked());
    EXPECT_TRUE(Find<QWidget>("BitBtn33")->isEnabled());
    if (c.tab == 3) {
      EXPECT_EQ(Find<RadioGroup>("RadioGroup19")->ItemIndex(), 2);
    }
  }
}

TEST_F(ViewsForm, OverAnUnderlayWithoutItsPictureTheRoomFrameIsAskedFirst) {
  AddScheduleRoom(0, "会議室", 2.4f);
  // B.jpg is chosen but its picture cannot be shown.
  std::ofstream(work / "B.jpg") << "no picture";
  Open();
  Show();
  ChooseUnderlay(1);
  ASSERT_EQ(Find<QComboBox>("ComboBox5")->currentIndex(), 1);
  ASSERT_FALSE(w->Editor().UnderlayShown);
  io.Clear();
  ClickScheduleRoom(0);
  auto* frame = Find<QLabel>("Panel74");
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->text(), QString("0.00*0.00"));
  EXPECT_EQ(w->Editor().RoomFramePanel, CfRoomFramePanel::Asking);
  Click(Find<QWidget>("Edit4"));
  TypeEnter("6");
  EXPECT_EQ(io.Texts(), Strings{kRoomFrameGuide});
  EXPECT_EQ(Text("Edit4"), QString(""));
  io.Clear();
  TypeEnter("6*4.5");
  EXPECT_TRUE(io.Texts().empty());
  EXPECT_EQ(frame->text(), QString("6.00*4.50"));
  EXPECT_EQ(w->Editor().RoomFramePanel, CfRoomFramePanel::Shown);
  EXPECT_EQ(w->Editor().Room.room.F32(184), 6.0f);
  EXPECT_EQ(w->Editor().Room.room.F32(188), 4.5f);
  // The next Enter fixes the outline's start; with the pointer over the
  // plan lines are typed from there.
  TypeEnter("");
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(w->Editor().RoomFrameTag, 1);
  auto* plan = Find<QWidget>("PaintBox1");
  QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), plan->mapToGlobal(QPointF(40, 40)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(plan, &move);
  Click(Find<QWidget>("Edit4"));
  TypeEnter("4");
  EXPECT_TRUE(io.Texts().empty());
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(ViewsForm, WithoutAnUnderlayTheFrameShowsBlueAtZeroAndLinesAreTypedAtOnce) {
  AddScheduleRoom(0, "会議室", 2.4f);
  Open();
  Show();
  ClickScheduleRoom(0);
  auto* frame = Find<QLabel>("Panel74");
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->text(), "0.00*0.00");
  EXPECT_TRUE(frame->styleSheet().contains("#d8e4f8")) << frame->styleSheet().toStdString();
  EXPECT_TRUE(frame->styleSheet().contains("#0000ff")) << frame->styleSheet().toStdString();
  Click(Find<QWidget>("Edit4"));
  TypeEnter("4");
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(ViewsForm, TheRealLengthOfTheFirstLineRescalesTheUnderlayAndKeepsTheOutlineOnIt) {
  CfRoomRec& r = AddOutlinedRoom("会議室");
  r.SetStr(448, 63, "A.jpg");
  OpenOnUnderlayA();
  ClickRoomRow(0);
  ASSERT_EQ(Text("Edit1"), QString("会議室"));
  const float before = w->Editor().UnderlayScale;
  ASSERT_GT(before, 0.0f);
  io.Clear();
  // Nothing typed: the notice, nothing changes.
  Click(Find<QWidget>("Edit4"));
  TypeEnter("");
  EXPECT_EQ(io.Texts(),
            Strings{"上記L1=欄に今設定した最初のLine長さを単位（ｍ）を入力して[ENTER]を押します。"});
  EXPECT_EQ(w->Editor().UnderlayScale, before);
  io.Clear();
  auto* box = Find<CfPlanBox>("PaintBox1");
  auto pixels = [&] {
    std::vector<QPoint> out;
    for (const CfLineRec& l : Lines()) out.push_back(PlanToPixel(PlanTransformOf(w->Editor(), box->View()), l.X2(), l.Y2()));
    return out;
  };
  const std::vector<QPoint> drawn = pixels();
  TypeEnter("8");
  EXPECT_TRUE(io.Texts().empty());
  // The outline stays where it was drawn on the picture.
  EXPECT_EQ(pixels(), drawn);
  EXPECT_NEAR(w->Editor().UnderlayScale / before, 0.5, 0.01);
  EXPECT_EQ(w->Data().CfUnderlays[0].F32(64), w->Editor().UnderlayScale);
  ASSERT_EQ(Lines().size(), 4u);
  EXPECT_NEAR(Lines()[0].X2() - Lines()[0].X1(), 8, 0.05);
  EXPECT_NEAR(Lines()[1].Y2() - Lines()[1].Y1(), 6, 0.05);
  // The outline stays closed.
  EXPECT_EQ(Lines()[3].X2(), Lines()[0].X1());
  EXPECT_EQ(Lines()[3].Y2(), Lines()[0].Y1());
  ExpectFocus(Find<QWidget>("Edit4"));
}

}  // namespace
}  // namespace vorb::test
