// 意匠積算's room list as an estimator works through it: 登録＞次へ from room
// to room and onto a new schedule room, 抹消 and 全指定部屋抹消 with their
// questions, the check list's click, a room drawn on another underlay, F10
// in the header boxes, and the project's amount after each change.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "RoomsFormFixture.h"
#include "UnderlayImage.h"
#include "takeoff/data/CfRecords.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// A wall row with a unit price, no work type. (Not on 床, the part the
// item grid shows: a committed room takes that part's rows from the grid.)
CfItemRec PricedRow(float price) {
  CfItemRec it;
  it.SetI32(8, 301);
  it.SetF32(12, 1);
  it.SetStr(16, 100, "壁材");
  it.SetF32(1060, price);
  return it;
}

struct RoomListForm : RoomsFormFixture {
  // Rooms of 内部, each with one row of the given price (0: no row).
  void PricedRooms(const std::vector<std::pair<std::string, float>>& rooms) {
    for (const auto& [name, price] : rooms)
      AddProjectRoom(name, 0, 1, 2.5f, price > 0 ? std::vector<CfItemRec>{PricedRow(price)} : std::vector<CfItemRec>{});
  }
  // Opens the window with the amounts shown and no reminder.
  void OpenWithAmounts() {
    Open();
    Click(Find<QCheckBox>("CheckBox24"));
    Click(Find<QCheckBox>("CheckBox75"));
  }
  Strings RoomNames() {
    Strings out;
    for (const CfRoomRec& r : w->Data().CfRooms) out.push_back(r.Name());
    return out;
  }
  void ClickCheckEntry(int row) {
    auto* l = Find<QListWidget>("CheckListBox2");
    const QRect r = l->visualItemRect(l->item(row));
    // On the entry's text, beside its check box.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.right() - 20, r.center().y()));
  }
  std::vector<bool> Checks() {
    std::vector<bool> out;
    auto* l = Find<QListWidget>("CheckListBox2");
    for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->checkState() == Qt::Checked);
    return out;
  }
};

TEST_F(RoomListForm, RegisteringStepsThroughTheRoomsAndOntoANewScheduleRoom) {
  AddScheduleRoom(0, "会議室", 2.4f);
  PricedRooms({{"事務室", 0}, {"倉庫", 3000}});
  OpenWithAmounts();
  auto* next = Find<QPushButton>("BitBtn20");
  // Nothing is open: 登録＞次へ does nothing.
  Click(next);
  EXPECT_EQ(w->Editor().RoomEditState, 0);
  EXPECT_EQ(Text("Label90"), QString("¥3,000"));

  ClickRoomRow(0);
  EnterInto("Edit3", "2");
  Click(next);
  EXPECT_EQ(w->Data().CfRooms[0].Multiplier(), 2);
  EXPECT_EQ(Text("Edit1"), QString("倉庫"));
  EXPECT_EQ(Rooms()->currentRow(), 1);
  EXPECT_EQ(Text("Label88"), QString("¥3,000"));
  // Past the last room: no room is open, the empty row is chosen.
  Click(next);
  EXPECT_EQ(w->Editor().RoomEditState, 0);
  EXPECT_EQ(Text("Edit1"), QString(""));
  EXPECT_EQ(Rooms()->currentRow(), 2);

  // A schedule room drawn by typed lengths joins the list.
  ClickScheduleRoom(0);
  Click(Find<QWidget>("Edit4"));
  for (const char* t : {"4", "3", "-4", ""}) TypeEnter(t);
  ASSERT_EQ(w->Editor().RoomEditState, 2);
  Click(next);
  EXPECT_EQ(RoomNames(), (Strings{"事務室", "倉庫", "会議室"}));
  EXPECT_EQ(GridColumn(2), (Strings{"事務室", "倉庫", "会議室", ""}));
  EXPECT_EQ(w->Editor().RoomEditState, 0);
  EXPECT_EQ(Text("Label90"), QString("¥3,000"));
  EXPECT_TRUE(io.Texts().empty());
}

TEST_F(RoomListForm, DeletingTheOpenRoomAsksFirstAndOpensTheRoomThatTakesItsRow) {
  PricedRooms({{"R1", 2000}, {"R2", 3000}, {"R3", 5000}});
  OpenWithAmounts();
  auto* erase = Find<QPushButton>("BitBtn3");
  // Nothing open: nothing to ask.
  Click(erase);
  EXPECT_TRUE(io.Texts().empty());

  ClickRoomRow(1);
  EnterInto("Edit3", "3");
  io.answers = {Answer::No};
  Click(erase);
  EXPECT_EQ(io.Texts(), Strings{"表示されている【R2x3】を抹消します。\r\nよろしいですか？"});
  EXPECT_EQ(RoomNames(), (Strings{"R1", "R2", "R3"}));
  EXPECT_EQ(Text("Edit1"), QString("R2"));
  EXPECT_EQ(w->Editor().RoomEditState, 2);

  // Each Yes: the room goes, the amounts are those of the rooms left.
  struct Step {
    int row;                 // the row opened before 抹消
    Strings left;
    const char* opened;      // the room opened after it ("" none)
    const char* total;
  } steps[] = {{1, {"R1", "R3"}, "R3", "¥7,000"},
               {1, {"R1"}, "", "¥2,000"},
               {0, {}, "", "¥0"}};
  for (const Step& s : steps) {
    ClickRoomRow(s.row);
    io.Clear();
    io.answers = {Answer::Yes};
    Click(erase);
    EXPECT_EQ(io.Texts().size(), 1u) << s.row;
    EXPECT_EQ(RoomNames(), s.left);
    EXPECT_EQ(Text("Edit1"), QString(s.opened));
    EXPECT_EQ(w->Editor().RoomEditState, *s.opened ? 2 : 0);
    EXPECT_EQ(Text("Label90"), QString(s.total)) << s.opened;
  }
  EXPECT_EQ(GridColumn(2), Strings{""});
  w->close();
  EXPECT_EQ(ReadBytes(work / "ComplexformulaFiniRoomFm4.vrb").size(), 4u);
}

TEST_F(RoomListForm, CheckedRoomsAreDeletedTogetherAfterAQuestion) {
  PricedRooms({{"R1", 0}, {"R2", 2000}, {"R3", 4000}, {"R4", 8000}});
  OpenWithAmounts();
  // A click on an entry inverts every entry below it, none above.
  ClickCheckEntry(1);
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true, true}));
  ClickCheckEntry(3);
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true, true}));
  ClickCheckEntry(0);
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false, false}));
  ClickCheckEntry(1);
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true, true, true}));
  ClickCheckEntry(2);
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(Find<QListWidget>("CheckListBox2")->palette().color(QPalette::Base), QColor(0xFF, 0xE8, 0xDD));

  // The open room keeps what was changed in it.
  ClickRoomRow(0);
  EnterInto("Edit3", "4");
  auto* erase = Find<QPushButton>("BitBtn24");
  io.answers = {Answer::No};
  Click(erase);
  EXPECT_EQ(io.Texts(), Strings{"指定された部屋を抹消します。本当によろしいですか？"});
  EXPECT_EQ(RoomNames().size(), 4u);
  io.answers = {Answer::Yes};
  Click(erase);
  EXPECT_EQ(RoomNames(), (Strings{"R1", "R4"}));
  EXPECT_EQ(w->Data().CfRooms[0].Multiplier(), 4);
  EXPECT_EQ(GridColumn(2), (Strings{"R1", "R4", ""}));
  EXPECT_EQ(Rooms()->currentRow(), 2);
  EXPECT_EQ(w->Editor().RoomEditState, 0);
  EXPECT_EQ(Text("Label90"), QString("¥8,000"));
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false}));
  EXPECT_EQ(Find<QListWidget>("CheckListBox2")->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xB0));
}

TEST_F(RoomListForm, TheNextRoomOnAnotherUnderlayIsOpenedThereOnlyAfterYes) {
  d.CfUnderlays.push_back(RegisteredUnderlay("A.jpg", 2));
  d.CfUnderlayMuls.push_back(DefaultUnderlayMul());
  d.CfCoreLineSets.push_back(CoreLineSetOf("A.jpg"));
  WriteUnderlayImage(work / "A.jpg", 400, 300);
  WriteUnderlayImage(work / "B.jpg", 400, 300);
  AddProjectRoom("事務室", 0);
  AddProjectRoom("倉庫", 0).SetStr(448, 63, "A.jpg");
  Open();
  // B.jpg has no core lines: every room of the tab is listed.
  ChooseUnderlay(2);
  auto* underlays = Find<QComboBox>("ComboBox5");
  ASSERT_EQ(underlays->currentText(), QString("B.jpg"));
  EXPECT_EQ(GridColumn(2), (Strings{"事務室", "倉庫", ""}));
  const std::string question =
      "指定場所【倉庫】は表示中の壁紙と異なる壁紙【A.jpg】上で作成されているため現壁紙上に表示できません。\r\n"
      "壁紙を替えますか？";

  // B.jpg is not calibrated yet: choosing it asked for its scale.
  io.Clear();
  ClickRoomRow(0);
  io.answers = {Answer::No};
  Click(Find<QPushButton>("BitBtn20"));
  EXPECT_EQ(io.Texts(), Strings{question});
  EXPECT_EQ(underlays->currentText(), QString("B.jpg"));
  EXPECT_EQ(w->Editor().RoomEditState, 0);
  EXPECT_EQ(Text("Edit1"), QString(""));

  ClickRoomRow(0);
  io.Clear();
  io.answers = {Answer::Yes};
  Click(Find<QPushButton>("BitBtn20"));
  EXPECT_EQ(io.Texts(), Strings{question});
  EXPECT_EQ(underlays->currentText(), QString("*A.jpg"));
  EXPECT_EQ(w->Editor().CurUnderlayName, "A.jpg");
  EXPECT_EQ(GridColumn(2), (Strings{"倉庫", ""}));
  EXPECT_EQ(Text("Edit1"), QString("倉庫"));
  EXPECT_EQ(w->Editor().RoomEditState, 2);
  EXPECT_EQ(Rooms()->currentRow(), 0);
}

TEST_F(RoomListForm, RecalculationIsOfferedForAnOpenRoomAndNotOverAnImage) {
  PricedRooms({{"R1", 0}, {"R2", 0}});
  AddUnderlayA();
  Open();
  auto* recalc = Find<QPushButton>("BitBtn60");
  EXPECT_FALSE(recalc->isEnabled());
  ClickRoomRow(0);
  EXPECT_TRUE(recalc->isEnabled());
  // 全指定部屋抹消 closes the room; registration would step from the end.
  ClickCheckEntry(0);
  io.answers = {Answer::Yes};
  Click(Find<QPushButton>("BitBtn24"));
  ASSERT_EQ(RoomNames(), Strings{"R1"});
  EXPECT_FALSE(recalc->isEnabled());
  EXPECT_EQ(w->Editor().RoomListTag, Rooms()->rowCount() - 1);
  ClickRoomRow(0);
  EXPECT_TRUE(recalc->isEnabled());
  // An image chosen: off; no image again: on.
  ChooseUnderlay(1);
  ASSERT_EQ(Find<QComboBox>("ComboBox5")->currentIndex(), 1);
  EXPECT_FALSE(recalc->isEnabled());
  Click(Find<QComboBox>("ComboBox5"));
  QApplication::processEvents();
  Press(Qt::Key_Up);
  Press(Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(Find<QComboBox>("ComboBox5")->currentIndex(), 0);
  EXPECT_TRUE(recalc->isEnabled());
}

TEST_F(RoomListForm, TheNextRoomShowsItsFirstWallInTheSectionView) {
  AddTypedRoom("R1", 4, 3);
  AddTypedRoom("R2", 5, 2);
  for (int32_t k = d.CfRooms[1].I32(144); k < d.CfRooms[1].I32(148); ++k) d.CfRoomLines[static_cast<size_t>(k)].SetF32(104, 2.8f);
  Open();
  auto* elevation = Find<QCheckBox>("CheckBox20");
  if (!elevation->isChecked()) Click(elevation);
  ASSERT_TRUE(elevation->isChecked());
  Click(Find<QCheckBox>("CheckBox75"));  // no reminder
  ClickRoomRow(0);
  Click(Find<QPushButton>("BitBtn20"));
  ASSERT_EQ(Text("Edit1"), QString("R2"));
  EXPECT_EQ(Text("Edit36"), QString("2.800"));
  EXPECT_EQ(w->Editor().LineListTag, 1);
  // 抹消 starts the line input afresh.
  io.answers = {Answer::Yes};
  Click(Find<QPushButton>("BitBtn3"));
  EXPECT_EQ(w->Editor().RoomEditState, 0);
  EXPECT_EQ(w->Editor().LineRubberEndX, 0);
  EXPECT_EQ(w->Editor().FootMarkX, 0);
}

TEST_F(RoomListForm, AnOpenedRoomShowsItsFirstEdgesArcAndNoPickedWallValuesOfTheRoomBefore) {
  // R1's first wall an arc of radius 2.5 on side 1; R2's walls straight.
  CfRoomRec& r1 = AddTypedRoom("R1", 4, 3);
  CfLineRec& arc = d.CfRoomLines[static_cast<size_t>(r1.I32(144))];
  arc.SetF32(52, 2.5f);
  arc.b[8] = 1;
  AddTypedRoom("R2", 5, 2);
  Open();
  ClickRoomRow(0);
  EXPECT_EQ(Text("Edit5"), QString("-2.500"));
  bool radius = false;
  for (auto* b : Find<QWidget>("RadioGroup2")->findChildren<QRadioButton*>())
    if (b->text() == QString("半径")) radius = b->isChecked();
  EXPECT_TRUE(radius);
  // A height typed for the picked walls (answered No) …
  io.answers = {Answer::No};
  EnterInto("Edit6", "2.7");
  ASSERT_EQ(Text("Edit6"), QString("2.7"));
  // … is not shown for the next room.
  ClickRoomRow(1);
  ASSERT_EQ(Text("Edit1"), QString("R2"));
  EXPECT_EQ(Text("Edit6"), QString(""));
  EXPECT_EQ(Text("Edit8"), QString(""));
  EXPECT_EQ(Text("Edit5"), QString("0.000"));
}

TEST_F(RoomListForm, TheNameBoxClickedWhileGridLinesAreDrawnKeepsTheNextGridNumber) {
  AddProjectRoom("事務室", 0).SetStr(448, 63, "A.jpg");
  OpenOnUnderlayA();
  ClickRoomRow(0);
  ASSERT_EQ(Text("Edit1"), QString("事務室"));
  auto* axis = Find<QCheckBox>("CheckBox86");
  ASSERT_TRUE(axis->isEnabled());
  Click(axis);
  ASSERT_TRUE(axis->isChecked());
  const QString number = Text("Edit1");
  ASSERT_NE(number, QString("事務室"));
  Click(Find<QWidget>("Edit1"));
  EXPECT_EQ(Text("Edit1"), number);
  ExpectFocus(Find<QWidget>("Edit1"));
}

TEST_F(RoomListForm, F10InTheHeaderBoxesSwitchesTheCoreLineCountersAndLeavesTheBox) {
  d.CfCoreLines.resize(1);
  AddProjectRoom("事務室", 0);
  Open();
  ClickRoomRow(0);
  auto* counter = Find<QLabel>("Label81");
  EXPECT_EQ(counter->text(), QString("全芯=1 現芯=0 "));
  const char* boxes[] = {"Edit1", "Edit2", "Edit7", "Edit50"};
  bool on = true;
  for (const char* box : boxes) {
    const QString before = Text(box);
    Click(Find<QWidget>(box));
    Press(Qt::Key_F10);
    on = !on;
    EXPECT_EQ(counter->text(), on ? QString("全芯=1 現芯=0 ") : QString("全芯=0 現芯=0 ")) << box;
    EXPECT_EQ(Text(box), before) << box;
  }
  EXPECT_TRUE(io.Texts().empty());
}

}  // namespace
}  // namespace vorb::test
