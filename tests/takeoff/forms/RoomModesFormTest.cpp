// 意匠積算's room list as the estimator steps through it and rearranges it:
// ↑ and ↓ from the shown room and the automatic stepping of AS, the floor
// order, the list modes 確認 印刷 ﾀｲﾌﾟ 抹消, the grid following the pointer
// with the open room in yellow, the sub-functions and the manual order's
// guard against an open room.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "RoomsFormFixture.h"
#include "UnderlayImage.h"
#include "common/draw/WinColor.h"
#include "support/LayoutCheck.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

struct RoomModesForm : RoomsFormFixture {
  // Rooms of 内部 on the given floor entries.
  void RoomsOnFloors(const std::vector<std::pair<std::string, int32_t>>& rooms, int tab = 0) {
    for (const auto& [name, floor] : rooms) AddProjectRoom(name, tab).SetI32(8, floor);
  }
  Strings RoomNames() {
    Strings out;
    for (const CfRoomRec& r : w->Data().CfRooms) out.push_back(r.Name());
    return out;
  }
  Strings BzNames() {
    Strings out;
    for (const CfBzRoomRec& b : w->Data().CfBzRooms) out.push_back(b.Str(28, 20));
    return out;
  }
  void Tick() { QMetaObject::invokeMethod(w->findChild<QTimer*>("Timer2"), "timeout"); }
  void ChooseMode(const char* caption) {
    for (auto* b : Find<QWidget>("RadioGroup28")->findChildren<QRadioButton*>())
      if (b->text() == caption) Click(b);
  }
  // A panel's height once the layout has placed it.
  int HeightOf(const char* name) {
    QApplication::processEvents();
    return Find<QWidget>(name)->height();
  }
  QColor FontColour(const char* name) { return Find<QWidget>(name)->palette().color(QPalette::ButtonText); }
  void MovePointerOverGrid(int y) {
    QWidget* vp = Rooms()->viewport();
    QMouseEvent move(QEvent::MouseMove, QPointF(60, y), vp->mapToGlobal(QPointF(60, y)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
  }
  int RowCentreY(int row) { return Rooms()->visualRect(Rooms()->model()->index(row, 2)).center().y(); }
  std::vector<std::string> CheckEntries() {
    std::vector<std::string> out;
    auto* l = Find<QListWidget>("CheckListBox2");
    for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
    return out;
  }
};

const QColor kIdle = FromWinColor(0x315100), kActive = FromWinColor(0x0000FF);

TEST_F(RoomModesForm, StepButtonsGoFromTheShownRoomAndStopAtTheEnds) {
  for (const char* n : {"A", "B", "C"}) AddProjectRoom(n, 0);
  Open();
  ClickRoomRow(0);
  EnterInto("Edit3", "2");
  // Each step commits the room it leaves; past the last room the empty
  // row closes the room; at either end nothing moves or reloads.
  struct Step {
    const char* button;
    const char* shown;  // the name box afterwards
    int row;
  } steps[] = {{"BitBtn40", "B", 1}, {"BitBtn40", "C", 2}, {"BitBtn40", "", 3}, {"BitBtn40", "", 3},
               {"BitBtn39", "C", 2}, {"BitBtn39", "B", 1}, {"BitBtn39", "A", 0}, {"BitBtn39", "A", 0}};
  for (const Step& s : steps) {
    Click(Find<QPushButton>(s.button));
    EXPECT_EQ(Text("Edit1"), QString(s.shown)) << s.button << " " << s.row;
    EXPECT_EQ(w->Editor().RoomListTag, s.row) << s.button;
    EXPECT_EQ(w->Editor().RoomEditState, *s.shown ? 2 : 0);
  }
  EXPECT_EQ(w->Data().CfRooms[0].Multiplier(), 2);
  // Without AS the buttons give no direction.
  EXPECT_EQ(FontColour("BitBtn39"), kIdle);
  EXPECT_TRUE(io.Texts().empty());
}

TEST_F(RoomModesForm, AutomaticSteppingFollowsTheChosenDirectionAtTheTypedInterval) {
  for (const char* n : {"A", "B", "C"}) AddProjectRoom(n, 0);
  Open();
  auto* timer = w->findChild<QTimer*>("Timer2");
  auto* as = Find<QCheckBox>("CheckBox72");
  ClickRoomRow(0);
  Click(as);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 3000);
  EXPECT_EQ(as->palette().color(QPalette::WindowText), kActive);
  // Armed, no direction yet: ticks do nothing.
  Tick();
  EXPECT_EQ(Text("Edit1"), QString("A"));
  Click(Find<QPushButton>("BitBtn40"));
  EXPECT_EQ(Text("Edit1"), QString("B"));
  EXPECT_EQ(FontColour("BitBtn40"), kActive);
  EXPECT_EQ(FontColour("BitBtn39"), kIdle);
  for (const char* shown : {"C", "", ""}) {
    Tick();
    EXPECT_EQ(Text("Edit1"), QString(shown));
  }
  EXPECT_TRUE(timer->isActive());
  Click(Find<QPushButton>("BitBtn39"));
  EXPECT_EQ(FontColour("BitBtn39"), kActive);
  EXPECT_EQ(FontColour("BitBtn40"), kIdle);
  Tick();
  EXPECT_EQ(Text("Edit1"), QString("B"));

  // The interval: Enter takes whole seconds and hands the focus to AS;
  // a text that is no whole number keeps the last interval.
  auto* interval = Find<QLineEdit>("Edit32");
  Click(interval);
  Press(Qt::Key_A, Qt::ControlModifier);
  TypeEnter("5");
  EXPECT_EQ(timer->interval(), 5000);
  ExpectFocus(as);
  Click(interval);
  Press(Qt::Key_A, Qt::ControlModifier);
  TypeEnter("x");
  EXPECT_EQ(io.LastText(), "'x' は有効な整数値ではありません");
  EXPECT_EQ(timer->interval(), 5000);

  // Unticked: off, no direction left.
  Click(as);
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(FontColour("BitBtn39"), kIdle);
  Click(as);
  Tick();
  EXPECT_EQ(Text("Edit1"), QString("B"));
}

TEST_F(RoomModesForm, FloorOrderSortsTheTabsRoomsKeepingEqualFloorsInOrder) {
  RoomsOnFloors({{"A3", 3}, {"B2", 2}});
  RoomsOnFloors({{"X", 2}}, 1);
  RoomsOnFloors({{"C3", 3}, {"D2", 2}});
  Open();
  auto* more = Find<QCheckBox>("CheckBox31");
  EXPECT_EQ(HeightOf("Panel142"), 100);
  Click(more);
  EXPECT_EQ(HeightOf("Panel142"), 170);
  struct Case {
    const char* button;
    Strings order;  // every room; the other tab's after the sorted ones
  } cases[] = {{"BitBtn41", {"B2", "D2", "A3", "C3", "X"}}, {"BitBtn42", {"A3", "C3", "B2", "D2", "X"}}};
  for (const Case& c : cases) {
    Click(Find<QPushButton>(c.button));
    EXPECT_EQ(RoomNames(), c.order) << c.button;
    EXPECT_EQ(BzNames(), c.order) << c.button;
  }
  EXPECT_EQ(GridColumn(0), (Strings{"2F", "2F", "1F", "1F", ""}));
  // With a room open the order stays.
  ClickRoomRow(0);
  Click(Find<QPushButton>("BitBtn41"));
  EXPECT_EQ(io.LastText(), "階毎の並べ替えは、部屋が選択されていない時に実行できます。");
  EXPECT_EQ(RoomNames(), (Strings{"A3", "C3", "B2", "D2", "X"}));
  Click(more);
  EXPECT_EQ(HeightOf("Panel142"), 100);
}

TEST_F(RoomModesForm, ListModesShowTheGridOrTheCheckListWithTheirPanels) {
  for (const char* n : {"A", "B"}) AddProjectRoom(n, 0);
  Open();
  QWidget* list = Find<QWidget>("CheckListBox2");
  QWidget* print = Find<QWidget>("CfReportPanel");
  struct Case {
    const char* mode;
    bool grid, checkList, typePanel, deletePanel, printPanel;
  } cases[] = {{"抹消", false, true, false, true, false},
               {"ﾀｲﾌﾟ", false, true, true, false, false},
               {"印刷", true, false, false, false, true},
               {"確認", true, false, false, false, false}};
  for (const Case& c : cases) {
    ChooseMode(c.mode);
    EXPECT_EQ(Rooms()->isVisible(), c.grid) << c.mode;
    EXPECT_EQ(list->isVisible(), c.checkList) << c.mode;
    EXPECT_EQ(Find<QWidget>("Panel11")->isVisible(), c.typePanel) << c.mode;
    EXPECT_EQ(Find<QWidget>("Panel93")->isVisible(), c.deletePanel) << c.mode;
    EXPECT_EQ(print->isVisible(), c.printPanel) << c.mode;
    if (c.printPanel) {
      EXPECT_EQ(HeightOf("CfReportPanel"), 245);
    }
    if (c.checkList) {
      EXPECT_EQ(list->palette().color(QPalette::Base), FromWinColor(0xE6FFE6));
      EXPECT_TRUE(Find<QCheckBox>("CheckBox44")->isChecked());
    }
    if (c.grid) {
      EXPECT_EQ(Rooms()->currentRow(), 2) << c.mode;
    }
  }
  // 印刷 ticked the print switch, which chose 個別.
  EXPECT_TRUE(Find<QCheckBox>("CheckBox34")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("RadioGroup12_0")->isChecked());
  // A click in the first page number takes it whole for typing over.
  ChooseMode("印刷");
  auto* firstPage = Find<QLineEdit>("Edit51");
  Click(firstPage);
  ExpectFocus(firstPage);
  Type("4");
  EXPECT_EQ(firstPage->text(), QString("4"));
}

TEST_F(RoomModesForm, TheRoomColumnShowsEveryCaptionWholeInEachMode) {
  AddProjectRoom("事務室", 0);
  Open();
  w->show();
  Click(Find<QCheckBox>("CheckBox31"));
  for (const char* mode : {"確認", "ﾀｲﾌﾟ", "抹消"}) {
    ChooseMode(mode);
    const std::vector<std::string> cut = CutTexts(Find<QWidget>("RoomPanel"));
    EXPECT_TRUE(cut.empty()) << mode << ": " << Listed(cut);
  }
}

TEST_F(RoomModesForm, WithAnUnderlayShownTheCheckListHoldsItsRoomsAndDeletesTheOnesChecked) {
  d.CfUnderlays.push_back(RegisteredUnderlay("A.jpg", 2));
  d.CfUnderlayMuls.push_back(DefaultUnderlayMul());
  d.CfCoreLineSets.push_back(CoreLineSetOf("A.jpg"));
  WriteUnderlayImage(work / "A.jpg", 400, 300);
  AddProjectRoom("R1", 0);
  AddProjectRoom("R2", 0).SetStr(448, 63, "A.jpg");
  AddProjectRoom("R3", 0).SetStr(448, 63, "A.jpg");
  Open();
  ChooseUnderlay(1);
  ASSERT_EQ(Find<QComboBox>("ComboBox5")->currentText(), QString("*A.jpg"));
  ChooseMode("抹消");
  EXPECT_EQ(CheckEntries(), (Strings{"1F>1xR2", "1F>1xR3"}));
  // A click on R2 checks the entries below it: R3.
  auto* l = Find<QListWidget>("CheckListBox2");
  const QRect r = l->visualItemRect(l->item(0));
  QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.right() - 20, r.center().y()));
  ASSERT_EQ(l->item(1)->checkState(), Qt::Checked);
  io.answers = {Answer::Yes};
  Click(Find<QPushButton>("BitBtn24"));
  EXPECT_EQ(RoomNames(), (Strings{"R1", "R2"}));
  // The deletion returns the list to 確認.
  EXPECT_TRUE(Rooms()->isVisible());
  EXPECT_FALSE(l->isVisible());
}

TEST_F(RoomModesForm, TheGridFollowsThePointerAndPaintsTheOpenRoomYellow) {
  for (const char* n : {"A", "B", "C"}) AddProjectRoom(n, 0);
  Open();
  w->show();
  QApplication::processEvents();
  QTableWidget* g = Rooms();
  // Floor and multiplier narrow, the name over the rest without a scroll.
  EXPECT_EQ(g->columnWidth(0) + g->columnWidth(1), 50);
  EXPECT_EQ(g->columnWidth(0) + g->columnWidth(1) + g->columnWidth(2), g->viewport()->width());
  MovePointerOverGrid(RowCentreY(1));
  EXPECT_EQ(g->currentRow(), 1);
  // Below the last row: the empty last row.
  MovePointerOverGrid(RowCentreY(3) + 40);
  EXPECT_EQ(g->currentRow(), 3);

  ClickRoomRow(2);
  auto yellowAt = [&](int row) {
    const QImage shot = g->viewport()->grab().toImage();
    const QRect cell = g->visualRect(g->model()->index(row, 2));
    return shot.pixelColor(cell.right() - 3, cell.center().y()) == FromWinColor(0x00FFFF);
  };
  MovePointerOverGrid(RowCentreY(0));
  EXPECT_TRUE(yellowAt(2));
  EXPECT_FALSE(yellowAt(0));
  EXPECT_FALSE(yellowAt(1));
  // Closed: the empty last row names no room and is not highlighted.
  Click(Find<QPushButton>("BitBtn40"));
  ASSERT_EQ(w->Editor().RoomListTag, 3);
  EXPECT_FALSE(yellowAt(2));
  EXPECT_FALSE(yellowAt(3));

  // After a type name is applied no room is highlighted.
  ClickRoomRow(1);
  ASSERT_TRUE(yellowAt(1));
  Click(Find<QPushButton>("BitBtn70"));
  EXPECT_EQ(w->Editor().RoomListTag, 3);
  EXPECT_FALSE(yellowAt(1));
  MovePointerOverGrid(RowCentreY(3));

  // While the copy guide is shown the list stays where it is.
  QWidget* guide = w->findChild<QWidget*>("Panel112");
  if (!guide) {
    guide = new QWidget(w.get());
    guide->setObjectName("Panel112");
  }
  guide->setFixedHeight(30);
  guide->show();
  MovePointerOverGrid(RowCentreY(1));
  EXPECT_EQ(g->currentRow(), 3);
}

TEST_F(RoomModesForm, ManualOrderClosesTheOpenRoomOrRefusesOneStillBeingDrawn) {
  AddScheduleRoom(0, "会議室", 2.4f);
  for (const char* n : {"A", "B"}) AddProjectRoom(n, 0);
  Open();
  auto* order = Find<QCheckBox>("CheckBox77");
  ClickRoomRow(1);
  EnterInto("Edit3", "3");
  Click(order);
  EXPECT_TRUE(order->isChecked());
  EXPECT_EQ(Text("Edit1"), QString(""));
  EXPECT_EQ(w->Data().CfRooms[1].Multiplier(), 3);
  EXPECT_EQ(order->palette().color(QPalette::WindowText), kActive);
  EXPECT_TRUE(Find<QWidget>("Panel151")->isVisible());
  EXPECT_EQ(Text("Panel151"), QString("移動元部屋？"));
  EXPECT_TRUE(io.Texts().empty());
  Click(order);
  EXPECT_EQ(order->palette().color(QPalette::WindowText), FromWinColor(0x008000));
  EXPECT_FALSE(Find<QWidget>("Panel151")->isVisible());

  // A schedule room taken but not yet drawn would be lost.
  ClickScheduleRoom(0);
  ASSERT_EQ(Text("Edit1"), QString("会議室"));
  Click(order);
  EXPECT_EQ(io.LastText(), "部屋を編集中はこの機能は利用できません。");
  EXPECT_FALSE(order->isChecked());
  EXPECT_EQ(Text("Edit1"), QString("会議室"));
  EXPECT_EQ(w->Editor().RoomEditState, 1);

  // 編集終了 closes the open room onto the empty last row.
  ClickRoomRow(0);
  Click(Find<QCheckBox>("CheckBox31"));
  Click(Find<QPushButton>("BitBtn5"));
  EXPECT_EQ(Text("Edit1"), QString(""));
  EXPECT_EQ(Rooms()->currentRow(), 2);
  EXPECT_EQ(w->Editor().RoomListTag, 2);
}

TEST_F(RoomModesForm, DeletingTheLastRoomLetsTheScheduleCopyBeChosenAgain) {
  AddProjectRoom("A", 0);
  Open();
  // The schedule copy box is another panel's; a stand-in when it has none.
  auto* copy = w->findChild<QCheckBox*>("CheckBox100");
  if (!copy) {
    copy = new QCheckBox(w.get());
    copy->setObjectName("CheckBox100");
  }
  copy->setEnabled(false);
  ClickRoomRow(0);
  io.answers = {Answer::No};
  Click(Find<QPushButton>("BitBtn3"));
  EXPECT_FALSE(copy->isEnabled());
  io.answers = {Answer::Yes};
  Click(Find<QPushButton>("BitBtn3"));
  EXPECT_TRUE(w->Data().CfRooms.empty());
  EXPECT_TRUE(copy->isEnabled());
}

}  // namespace
}  // namespace vorb::test
