// 意匠積算's rooms as an estimator uses them: a schedule room taken and its
// outline typed as lengths, the ceiling height changed with the question,
// rooms opened from the list, the room order changed by hand, room types,
// amounts and the reminder before registering.
#include <gtest/gtest.h>

#include <QRadioButton>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include "RoomsFormFixture.h"
#include "common/Numerics.h"
#include "takeoff/items/CfItemGrid.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

const char* const kNoExtensionFirst =
    "最初のLine設定は延長線指定はできません。\r\n平面図作成上で注意すべきことは【必ず逆時計回り】に作成することです。";

struct RoomsForm : RoomsFormFixture {
  const std::vector<CfLineRec>& Lines() { return w->Editor().Room.lines[CfRoomRecords::kLines]; }
};

TEST_F(RoomsForm, AScheduleRoomDrawnByTypedLengthsIsKeptWhenTheWindowCloses) {
  AddScheduleRoom(0, "会議室", 9000.0f, 0.1f);
  AddScheduleRoom(0, "倉庫", 2.4f);
  AddScheduleRoom(1, "外壁", 0.0f);
  Open();
  auto* schedule = Find<QListWidget>("ListBox4");
  ASSERT_EQ(schedule->count(), 2);
  EXPECT_EQ(schedule->item(0)->text(), QString("会議室"));
  EXPECT_EQ(Rooms()->rowCount(), 1);

  // With no room open a ceiling height asks nothing.
  EnterInto("Edit2", "2.7");
  EXPECT_TRUE(io.Texts().empty());
  EXPECT_EQ(Text("Edit2"), QString("2.700"));

  // Up to the slab: storey 3.5 less 0.1 and the slab 0.15.
  ClickScheduleRoom(0);
  EXPECT_EQ(Text("Edit1"), QString("会議室"));
  EXPECT_EQ(Text("Edit2"), QString("3.250"));
  EXPECT_EQ(Text("Edit3"), QString("1"));

  Click(Find<QWidget>("Edit4"));
  TypeEnter("+1");
  EXPECT_EQ(io.Texts(), Strings{kNoExtensionFirst});
  EXPECT_TRUE(Lines().empty());
  io.Clear();
  std::vector<QString> modes;
  for (const char* t : {"4", "3", "-4", ""}) {
    TypeEnter(t);
    modes.push_back(Text("Label23"));
  }
  EXPECT_TRUE(io.Texts().empty());
  EXPECT_EQ(modes, (std::vector<QString>{"Y", "X", "Y", "Y"}));
  ASSERT_EQ(Lines().size(), 4u);
  EXPECT_EQ(std::make_pair(Lines()[3].X2(), Lines()[3].Y2()), std::make_pair(0.0f, 0.0f));
  EXPECT_EQ(w->Editor().RoomEditState, 2);
  EXPECT_FLOAT_EQ(Lines()[0].F32(104), 3.25f);

  // CH 2.5 with the room open: the question, then every wall line.
  io.answers = {Answer::Yes};
  EnterInto("Edit2", "2.5");
  EXPECT_EQ(io.Texts(), Strings{"全線分の壁高を【2.500m】に変更します。\r\nよろしいですか？"});
  for (const CfLineRec& l : Lines()) EXPECT_FLOAT_EQ(l.F32(104), 2.5f);
  ExpectFocus(Find<QWidget>("Edit4"));
  // A ceiling height that is no number is named and the room keeps its own.
  io.Clear();
  EnterInto("Edit2", "2..5");
  EXPECT_EQ(io.Texts(), Strings{NotRealMessage("2..5")});
  EXPECT_FLOAT_EQ(w->Editor().Room.room.F32(132), 2.5f);

  w->close();
  EXPECT_EQ(ReadBytes(work / "ComplexformulaFiniRoomFm4.vrb").size(), 4u + 864);
  EXPECT_EQ(ReadBytes(work / "ComplexformulaRoomCore1.vrb").size(), 4u + 128);
  EXPECT_EQ((ReadBytes(work / "FiniFinal1.vrb").size() - 4) % 880, 0u);
  w = std::make_unique<TComplexFormula>(work, share);
  StartTyping(w.get());
  EXPECT_EQ(GridColumn(2), (Strings{"会議室", ""}));
  EXPECT_EQ(GridColumn(1), (Strings{"x1", ""}));
}

TEST_F(RoomsForm, TypedLengthsGoAlongTheAxisOnTheLineOrByAnOffsetPair) {
  AddScheduleRoom(0, "倉庫", 2.4f);
  Open();
  ClickScheduleRoom(0);
  Click(Find<QWidget>("Edit4"));
  struct Step {
    const char* text;
    float x, y;     // the new line's end
    const char* mode;
  } steps[] = {{"2", 2, 0, "Y"},     {"3", 2, 3, "X"},
               {"1.5", 3.5f, 3, "Y"},  // along X from (2, 3)
               {"+1", 4.5f, 3, "Y"},   // the line (2, 3)–(3.5, 3) lengthened by 1
               {"3*4", 7.5f, 7, "A"}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    TypeEnter(steps[i].text);
    ASSERT_EQ(Lines().size(), i + 1) << steps[i].text;
    EXPECT_NEAR(Lines()[i].X2(), steps[i].x, 0.002) << steps[i].text;
    EXPECT_NEAR(Lines()[i].Y2(), steps[i].y, 0.002) << steps[i].text;
    EXPECT_EQ(Text("Label23"), QString(steps[i].mode)) << steps[i].text;
    EXPECT_EQ(Text("Edit4"), QString(""));
    // The angle group shows the mode the input went on to.
    QString chosen;
    for (auto* b : Find<QWidget>("RadioGroup1")->findChildren<QRadioButton*>())
      if (b->isChecked()) chosen = b->text();
    EXPECT_EQ(chosen, QString(steps[i].mode)) << steps[i].text;
  }
  // With the angle A, "(" turns the typed line round and is not typed.
  const CfEditor& e = w->Editor();
  const float sx = e.LineStartX, sy = e.LineStartY, ex = e.LineEndX, ey = e.LineEndY;
  Type("(");
  EXPECT_EQ(Text("Edit4"), QString(""));
  EXPECT_EQ(std::vector<float>({e.LineStartX, e.LineStartY, e.LineEndX, e.LineEndY}), std::vector<float>({ex, ey, sx, sy}));
  // A text that is no number stays in the box with its message.
  TypeEnter("3m");
  EXPECT_EQ(io.Texts(), Strings{NotRealMessage("3m")});
  EXPECT_EQ(Text("Edit4"), QString("3m"));
  EXPECT_EQ(Lines().size(), 5u);
  EXPECT_EQ(w->Editor().RoomEditState, 1);
}

TEST_F(RoomsForm, PickingAScheduleRoomWhileARoomIsOpenRegistersItFirst) {
  AddScheduleRoom(0, "倉庫", 2.4f);
  AddProjectRoom("事務室", 0);
  Open();
  ClickRoomRow(0);
  EXPECT_EQ(Text("Edit1"), QString("事務室"));
  EXPECT_EQ(w->Editor().RoomEditState, 2);
  EnterInto("Edit3", "3");
  EXPECT_EQ(w->Editor().Room.room.Multiplier(), 3);

  ClickScheduleRoom(0);
  ASSERT_EQ(w->Data().CfRooms.size(), 1u);
  EXPECT_EQ(w->Data().CfRooms[0].Multiplier(), 3);  // the open room was committed
  EXPECT_EQ(w->Data().CfRooms[0].Name(), "事務室");
  EXPECT_EQ(GridColumn(1), (Strings{"x3", ""}));
  EXPECT_EQ(Text("Edit1"), QString("倉庫"));
  EXPECT_EQ(w->Editor().RoomEditState, 1);
  EXPECT_EQ(w->Editor().Room.room.I32(0), 0);  // a new room, not the one committed
}

TEST_F(RoomsForm, AScheduleRoomOfCeilingTypeOneStartsWithTwoEmptyHeightPoints) {
  AddScheduleRoom(0, "倉庫", 2.4f);
  AddScheduleRoom(0, "吹抜", 1.0f);
  Open();
  ClickScheduleRoom(0);
  EXPECT_TRUE(w->Editor().HeightPoints.empty());
  ClickScheduleRoom(1);
  ASSERT_EQ(w->Editor().HeightPoints.size(), 2u);
  for (const CfSegRec& p : w->Editor().HeightPoints) EXPECT_EQ(p.b, CfSegRec{}.b);
}

TEST_F(RoomsForm, RowsOpenTheirRoomsAndTheEmptyRowOpensNone) {
  AddProjectRoom("外壁北", 1);
  AddProjectRoom("事務室", 0, 2);
  AddProjectRoom("外壁南", 1);
  CfRoomRec& axis = AddProjectRoom("通り芯", 2);
  axis.SetI32(8, 3);
  Open();
  auto* tabs = Find<QTabBar>("PageControl1");
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
  EXPECT_EQ(GridColumn(2), (Strings{"外壁北", "外壁南", ""}));
  ClickRoomRow(1);
  EXPECT_EQ(Text("Edit1"), QString("外壁南"));
  EnterInto("Edit3", "4");
  // The empty row commits the open room and opens nothing.
  ClickRoomRow(2);
  EXPECT_EQ(w->Editor().RoomEditState, 0);
  EXPECT_EQ(Text("Edit1"), QString(""));
  EXPECT_EQ(w->Data().CfRooms[2].Multiplier(), 4);
  EXPECT_EQ(GridColumn(1), (Strings{"x1", "x4", ""}));
  // 軸関連: storey 3.000 less the slab 0.150.
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
  ClickRoomRow(0);
  EXPECT_EQ(Text("Edit1"), QString("通り芯"));
  EXPECT_EQ(Text("Edit2"), QString("2.850"));
}

TEST_F(RoomsForm, RoomsAreReorderedByHandWithTheirScheduleLinks) {
  for (const char* n : {"A", "B", "C"}) AddProjectRoom(n, 0);
  Open();
  Click(Find<QCheckBox>("CheckBox77"));
  ClickRoomRow(2);
  EXPECT_EQ(Text("Panel151"), QString("1FCx1"));
  ClickRoomRow(0);
  EXPECT_EQ(GridColumn(2), (Strings{"C", "A", "B", ""}));
  EXPECT_EQ(Text("Panel151"), QString("移動元部屋？"));
  Strings bz;
  for (const CfBzRoomRec& b : w->Data().CfBzRooms) bz.push_back(b.Str(28, 20));
  EXPECT_EQ(bz, (Strings{"C", "A", "B"}));
  // The empty row names no room: nothing moves.
  ClickRoomRow(0);
  ClickRoomRow(3);
  EXPECT_EQ(GridColumn(2), (Strings{"C", "A", "B", ""}));
  // The source again ends the pick with a hint.
  ClickRoomRow(1);
  ClickRoomRow(1);
  EXPECT_EQ(io.LastText(), "手動順序入れ替えの終了（部屋確認モードにする）は■部屋順番手動入替のチェックをはずします。");
  EXPECT_EQ(GridColumn(2), (Strings{"C", "A", "B", ""}));
}

TEST_F(RoomsForm, ATypeNameReplacesTheFirstPrefixOfTheCheckedRooms) {
  AddProjectRoom("A>B>会議室", 0);
  AddProjectRoom("倉庫", 0);
  Open();
  auto* types = Find<QListWidget>("CheckListBox2");
  ASSERT_EQ(types->count(), 2);
  EXPECT_EQ(types->item(0)->text(), QString("1F>1xA>B>会議室"));
  // A click on an entry inverts the entries below it: the last one is
  // clicked again to leave only the first checked.
  for (int row : {0, 1}) {
    QTest::mouseClick(types->viewport(), Qt::LeftButton, Qt::NoModifier, types->visualItemRect(types->item(row)).center());
    Press(Qt::Key_Space);
  }
  ASSERT_EQ(types->item(0)->checkState(), Qt::Checked);
  ASSERT_EQ(types->item(1)->checkState(), Qt::Unchecked);
  Click(Find<QLineEdit>("Edit49"));
  Type("X");
  Click(Find<QPushButton>("BitBtn70"));
  EXPECT_EQ(GridColumn(2), (Strings{"X>B>会議室", "倉庫", ""}));
  EXPECT_EQ(types->item(0)->checkState(), Qt::Unchecked);
}

TEST_F(RoomsForm, AmountsShowTheOpenRoomToTheThousand) {
  struct Case {
    float price;
    const char* shown;
  } cases[] = {{2499, "¥2,000"}, {2500, "¥2,000"}, {3500, "¥4,000"}};
  for (const Case& c : cases) {
    CfItemRec it;
    it.SetI32(8, 101);
    it.SetF32(12, 1);
    it.SetStr(16, 100, "床材");
    it.SetF32(1060, c.price);
    AddProjectRoom(std::string("R") + c.shown, 0, 1, 2.5f, {it});
  }
  Open();
  Click(Find<QCheckBox>("CheckBox24"));
  EXPECT_EQ(Text("Label90"), QString("¥8,000"));  // 2,499 + 2,500 + 3,500 to the thousand
  for (int row = 0; row < 3; ++row) {
    ClickRoomRow(row);
    EXPECT_EQ(Text("Label88"), QString(cases[row].shown)) << row;
  }
  EXPECT_EQ(Text("Label87"), QString("[50%]"));
}

TEST_F(RoomsForm, TheReminderAsksBeforeARoomWithoutHeightIsRegistered) {
  AddProjectRoom("屋上", 0, 21, 0.0f);
  AddProjectRoom("倉庫", 0);
  Open();
  ClickRoomRow(0);
  io.answers = {Answer::No};
  Click(Find<QPushButton>("BitBtn20"));
  EXPECT_EQ(io.LastText(), "★リマインダー★\r\n\r\n■部屋の高さが0.00mです。\r\n■部屋が【x21】倍されています。\r\n\r\nこのまま登録しますか？");
  EXPECT_EQ(w->Editor().RoomEditState, 2);
  EXPECT_EQ(Text("Edit1"), QString("屋上"));
  // Yes registers it and goes on to the next room.
  io.answers = {Answer::Yes};
  Click(Find<QPushButton>("BitBtn20"));
  EXPECT_EQ(Text("Edit1"), QString("倉庫"));
  // With ﾘﾏｲﾝﾀﾞ unticked nothing is asked.
  Click(Find<QCheckBox>("CheckBox75"));
  ClickRoomRow(0);
  io.Clear();
  Click(Find<QPushButton>("BitBtn20"));
  EXPECT_TRUE(io.Texts().empty());
  EXPECT_EQ(Text("Edit1"), QString("倉庫"));
}

}  // namespace
}  // namespace vorb::test
