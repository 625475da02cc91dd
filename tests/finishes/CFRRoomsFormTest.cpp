// The rooms of the 共通仕上表 window: entering rooms with the keys, the
// refusals, the room list's clicks and drags, closing and the room CSV.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "common/Cp932.h"
#include "common/Files.h"
#include "finishes/forms/CFRmain.h"
#include "shell/Global.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::ReadBytes;

// Makes a material record with only a code and a name set; Rooms gives every row code 101 and
// names each by its room and index, such as A0.
ScheduleMaterialRec Row(int32_t code, const std::string& name) {
  ScheduleMaterialRec m;
  m.SetI32(116, code);
  m.SetStr(120, 100, name);
  return m;
}

// Unlike the grid tests, this window is built over schedule data saved in advance by Rooms.
struct CFRRooms : ::testing::Test {
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work, share;
  std::unique_ptr<TCFR> w;
  void SetUp() override {
    share = home.Sub("prog");
    work = home.Sub("proj/Tmp");
    // The project name appears in the CSV file name and in the messages checked below.
    G().BukkenHeader.ProjectName = "テスト";
  }
  // Rooms of the interior tab with their numbers of floor rows.
  void Rooms(std::vector<std::pair<std::string, int>> rooms) {
    // The data is assembled and saved before Open, so the window loads it at start.
    TCFRData d;
    d.WorkFolder = work;
    d.ShareFolder = share;
    // Worked: {{"A", 1}, {"B", 2}} appends A0, B0 and B1, giving A the run 0 to 1 and B the run 1
    // to 3, end to end; every room's ceiling is 2.4.
    for (auto& [name, n] : rooms) {
      ScheduleRoomRec r;
      r.SetName(name);
      r.SetF32(116, 2.4f);
      auto& rows = d.ScheduleMaterials[kInteriorTab];
      const auto first = static_cast<int32_t>(rows.size());
      for (int i = 0; i < n; ++i) rows.push_back(Row(101, name + std::to_string(i)));
      r.SetRun(first, static_cast<int32_t>(rows.size()));
      d.ScheduleRooms[kInteriorTab].push_back(r);
    }
    // A failed save stops the test here.
    ASSERT_TRUE(SaveScheduleData(d));
  }
  void Open() {
    w = std::make_unique<TCFR>(work, share, "F");
    w->OpenAddress = [](const QString&) {};
    test::StartTyping(w.get());
  }
  template <class W = QLineEdit>
  W* Find(const char* name) {
    return w->findChild<W*>(name);
  }
  QTableWidget* List() { return Find<QTableWidget>("StringGrid1"); }
  QPoint RowCentre(int row) {
    // Uses x 20 and the vertical middle of the row, in viewport coordinates; a release at the
    // row's top edge is the refused case.
    return {20, List()->rowViewportPosition(row) + List()->rowHeight(row) / 2};
  }
  // Press and release are separate so a drag can move the mouse between them.
  void Press(int row) { QTest::mousePress(List()->viewport(), Qt::LeftButton, {}, RowCentre(row)); }
  void Release(QPoint at) { QTest::mouseRelease(List()->viewport(), Qt::LeftButton, {}, at); }
  void ClickRow(int row) {
    Press(row);
    Release(RowCentre(row));
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    // Names come from the data, not from the list widget.
    for (const auto& r : w->Data().ScheduleRooms[kInteriorTab]) out.push_back(r.Name());
    return out;
  }
};

TEST_F(CFRRooms, RoomsAreEnteredByEnterAndByTheButton) {
  Open();
  // The name box has the focus on opening.
  test::ExpectFocus(Find("Edit1"));
  test::TypeEnter("LDK");
  test::ExpectFocus(Find("Edit4"));
  test::TypeEnter("2.4");
  // Enter on the ceiling box rewrites its value with three decimals.
  EXPECT_EQ(Find("Edit4")->text(), "2.400");
  test::ExpectFocus(Find("Edit8"));
  // Enter walks the boxes in the order name, ceiling, dado Edit8, Edit16, FL-SL Edit3; Enter on
  // the last one registers the room.
  test::TypeEnter("0.9");
  test::ExpectFocus(Find("Edit16"));
  test::TypeEnter("0");
  test::ExpectFocus(Find("Edit3"));
  test::TypeEnter("0.05");
  ASSERT_EQ(Names(), std::vector<std::string>{"LDK"});
  const auto& r = w->Data().ScheduleRooms[kInteriorTab][0];
  EXPECT_FLOAT_EQ(RoomFlSl(r), 0.05f);
  EXPECT_FLOAT_EQ(RoomCeiling(r), 2.4f);
  EXPECT_FLOAT_EQ(RoomDado(r), 0.9f);
  // The list shows the room plus one further row, and the focus is back on the name.
  EXPECT_EQ(List()->rowCount(), 2);
  EXPECT_EQ(List()->item(0, 0)->text(), "□LDK");
  test::ExpectFocus(Find("Edit1"));
  EXPECT_TRUE(io.shown.empty());

  // The same name again is refused at Enter.
  test::TypeEnter("LDK");
  EXPECT_EQ(io.LastText(), "場所（あるいは部屋）の名称が【重複】しているか【未入力】です！");
  // A second room by 登　録 with the heights still shown.
  Find("Edit1")->selectAll();
  test::Type("洋室");
  test::Click(Find<QPushButton>("BitBtn16"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"LDK", "洋室"}));
  EXPECT_FLOAT_EQ(RoomCeiling(w->Data().ScheduleRooms[kInteriorTab][1]), 2.4f);

  w->close();
  // Closing saves the rooms; the expected file size is 4 bytes plus 420 for each of the two rooms.
  EXPECT_EQ(ReadBytes(work / "FiniListRoom22.vrb").size(), 4u + 2 * 420);
}

TEST_F(CFRRooms, BoxThatIsNoNumberIsNamedAndNothingIsStored) {
  Open();
  Find("Edit1")->setText("和室");
  // A decimal comma is not accepted as a number.
  Find("Edit4")->setText("2,4");
  test::Click(Find<QPushButton>("BitBtn16"));
  // The message names the box by its label and quotes its text; nothing is stored, and the list
  // keeps only its one row.
  EXPECT_EQ(io.LastText(), "【C.H.天井高(m)】の「2,4」は数値ではありません。\r\n数値を入力してから登録してください。");
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(List()->rowCount(), 1);
  // The focus goes to the faulty box, and its text is kept.
  test::ExpectFocus(Find("Edit4"));
  EXPECT_EQ(Find("Edit4")->text(), "2,4");

  // Name and FL-SL both empty: only the name is asked for.
  io.Clear();
  Find("Edit1")->clear();
  Find("Edit3")->clear();
  test::Click(Find<QPushButton>("BitBtn16"));
  // Exactly one message is shown: while the name is missing, the empty FL-SL box raises none.
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"場所（あるいは部屋）の名称が【重複】しているか【未入力】です。"});
  test::ExpectFocus(Find("Edit1"));
}

TEST_F(CFRRooms, ClosingWithABoxThatIsNoNumberStaysOpen) {
  Rooms({{"A", 1}});
  Open();
  // Clicking a listed room shows it in the boxes.
  ClickRow(0);
  ASSERT_EQ(Find("Edit1")->text(), "A");
  Find("Edit8")->setText("x");
  // Close refuses while a box holds something that is not a number, so the window stays visible.
  w->close();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(io.LastText(), "【腰壁高(m)】の「x」は数値ではありません。\r\n数値を入力してから登録してください。");
  Find("Edit8")->setText("0.5");
  // Once the box reads a number, close stores the shown room and hides the window.
  w->close();
  EXPECT_FALSE(w->isVisible());
  TCFRData d;
  d.WorkFolder = work;
  d.ShareFolder = share;
  // Read back from disk by LoadScheduleData into fresh data with the same folders.
  LoadScheduleData(d);
  ASSERT_EQ(d.ScheduleRooms[kInteriorTab].size(), 1u);
  EXPECT_FLOAT_EQ(RoomDado(d.ScheduleRooms[kInteriorTab][0]), 0.5f);
}

TEST_F(CFRRooms, LeavingAChangedRoomAsksToRegisterIt) {
  Rooms({{"A", 1}, {"B", 0}});
  Open();
  ClickRow(0);
  auto* grid = Find<QTableWidget>("StringGrid5");
  // Sets the current cell in the name column, focuses the grid and types the name followed by
  // Enter.
  auto typeMaterial = [grid](int row, const QString& name) {
    grid->setCurrentCell(row, 1);
    grid->setFocus();
    test::TypeEnter(name);
  };
  typeMaterial(2, "PB");
  io.answers.push_back(Answer::No);
  ClickRow(1);
  EXPECT_EQ(io.LastText(), "【A】の材料は変更されていますが、未登録の状態です。\r\n登録しますか？");
  // No to the question still moves to B, and A's change is dropped: the data keeps its one row,
  // A0.
  EXPECT_EQ(Find("Edit1")->text(), "B");
  EXPECT_EQ(w->Data().ScheduleMaterials[kInteriorTab].size(), 1u);

  // Yes stores the room with its runs closed, and B's range follows.
  ClickRow(0);
  typeMaterial(2, "PB");
  io.Clear();
  io.answers.push_back(Answer::Yes);
  // Yes stores A and moves to B, with one message shown.
  ClickRow(1);
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(Find("Edit1")->text(), "B");
  const auto& rooms = w->Data().ScheduleRooms[kInteriorTab];
  std::vector<std::string> names;
  for (int i = rooms[0].FirstRow(); i < rooms[0].EndRow(); ++i)
    names.push_back(w->Data().ScheduleMaterials[kInteriorTab][i].Name());
  // Worked: A's run grows from A0 alone to A0, PB and "↑", rows 0 to 3; B, which has no rows, is
  // the empty range 3 to 3.
  EXPECT_EQ(names, (std::vector<std::string>{"A0", "PB", "↑"}));
  EXPECT_EQ(rooms[1].FirstRow(), rooms[0].EndRow());
  EXPECT_EQ(rooms[1].EndRow(), rooms[0].EndRow());
}

TEST_F(CFRRooms, StoringARoomStepsToTheNextAndTheLastToANewRoom) {
  Rooms({{"A", 1}, {"B", 2}});
  Open();
  ClickRow(0);
  Find("Edit8")->setText("0.3");
  // Storing A keeps the dado typed in and steps to B, tag 2.
  test::Click(Find<QPushButton>("BitBtn16"));
  EXPECT_FLOAT_EQ(RoomDado(w->Data().ScheduleRooms[kInteriorTab][0]), 0.3f);
  EXPECT_EQ(Find("Edit1")->text(), "B");
  EXPECT_EQ(w->RoomTag(), 2);
  // Storing B, the last room, clears the boxes for a new room: tag -1 and list row 2, the row
  // after the rooms.
  test::Click(Find<QPushButton>("BitBtn16"));
  EXPECT_EQ(Find("Edit1")->text(), "");
  EXPECT_EQ(w->RoomTag(), -1);
  EXPECT_EQ(List()->currentRow(), 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
  // Each stored room has its layer run closed by "↑".
  EXPECT_EQ(w->Data().ScheduleRooms[kInteriorTab][1].FirstRow(), 2);
  EXPECT_EQ(w->Data().ScheduleRooms[kInteriorTab][1].EndRow(), 5);
  // ↑ on the first room shows it again.
  ClickRow(0);
  test::Click(Find<QPushButton>("BitBtn12"));
  EXPECT_EQ(Find("Edit1")->text(), "A");
  EXPECT_EQ(w->RoomTag(), 1);
  EXPECT_TRUE(io.shown.empty());
}

TEST_F(CFRRooms, LeavingANewRoomAsksAndNoDropsIt) {
  Rooms({{"A", 1}, {"B", 0}});
  Open();
  ClickRow(0);
  // Each BitBtn14 press steps one row down the list: from A to B, then to the new-room row with
  // tag 9999 and ceiling 0.
  test::Click(Find<QPushButton>("BitBtn14"));
  test::Click(Find<QPushButton>("BitBtn14"));
  EXPECT_EQ(w->RoomTag(), 9999);
  EXPECT_EQ(Find("Edit4")->text(), "0");
  // The new room is named C but not stored; No on leaving drops it, and B is shown.
  Find("Edit1")->setText("C");
  io.answers.push_back(Answer::No);
  ClickRow(1);
  EXPECT_EQ(io.LastText(), "新しい部屋【C】が作成されていますがまだ未登録の状態です。\r\n登録しますか？");
  EXPECT_EQ(Find("Edit1")->text(), "B");
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));

  // A room dragged onto the new-room row waits unnamed with its copied
  // finishes; leaving it with Yes is refused for its name.
  Press(0);
  // A is dragged onto the centre of row 2, the new-room row.
  QTest::mouseMove(List()->viewport(), RowCentre(2));
  Release(RowCentre(2));
  ASSERT_EQ(w->RoomTag(), 9999);
  ASSERT_EQ(Find("Edit1")->text(), "");
  io.Clear();
  // Yes would store the unnamed room, so a second message asks for a name and the list stays on
  // row 2.
  io.answers.push_back(Answer::Yes);
  ClickRow(0);
  EXPECT_EQ(io.Texts(), (std::vector<std::string>{"新しい部屋が作りかけの状態で残されていまがまだ未登録の状態です。\r\n登録しますか？",
                                                  "場所（あるいは部屋）の名称が未入力です。"}));
  EXPECT_EQ(List()->currentRow(), 2);
  test::ExpectFocus(Find("Edit1"));
}

TEST_F(CFRRooms, NewRoomLeftByAClickKeepsItsLayerRunOpen) {
  Rooms({{"A", 1}});
  Open();
  ClickRow(0);
  auto* board = Find<QLabel>("Label4");
  // Label4 names the shown room.
  EXPECT_EQ(board->text(), "【A】材料一覧（確認専用）");
  // ↓ onto the new-room row: the board no longer names A.
  test::Click(Find<QPushButton>("BitBtn14"));
  ASSERT_EQ(w->RoomTag(), 9999);
  // Stepping onto the new-room row removes the room name from the board.
  EXPECT_EQ(board->text(), "材料一覧（確認専用）");
  test::ExpectFocus(Find("Edit1"));
  test::Type("B");
  auto* grid = Find<QTableWidget>("StringGrid5");
  const QModelIndex cell = grid->model()->index(1, 1);
  // The grid's row 1 is clicked through its model index, and PB is typed there before leaving with
  // a click on A.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
  test::TypeEnter("PB");
  io.answers.push_back(Answer::Yes);
  ClickRow(0);
  EXPECT_EQ(io.LastText(), "新しい部屋【B】が作成されていますがまだ未登録の状態です。\r\n登録しますか？");
  ASSERT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
  const auto& b = w->Data().ScheduleRooms[kInteriorTab][1];
  std::vector<std::string> rows;
  for (int i = b.FirstRow(); i < b.EndRow(); ++i) rows.push_back(w->Data().ScheduleMaterials[kInteriorTab][i].Name());
  // B's run holds only PB, with no "↑" after it.
  EXPECT_EQ(rows, std::vector<std::string>{"PB"});
}

TEST_F(CFRRooms, PlacesOfTheInsulationTabAreNamedOneAfterAnother) {
  Open();
  auto* tabs = Find<QTabWidget>("PageControl1");
  // Tab 5 of PageControl1 shows the name box and hides the ceiling box.
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(5).center());
  QApplication::processEvents();
  test::ExpectFocus(Find("Edit1"));
  EXPECT_TRUE(Find("Edit1")->isVisible());
  EXPECT_FALSE(Find("Edit4")->isVisible());
  // Enter with nothing typed registers a place named 断熱関連.
  test::Press(Qt::Key_Return);
  // Each name is registered at Enter and the part grid takes the focus;
  // the name box stays there for the next place.
  auto names = [this] {
    std::vector<std::string> out;
    // This tab's places are kept in ScheduleRooms[7].
    for (const auto& r : w->Data().ScheduleRooms[7]) out.push_back(r.Name());
    return out;
  };
  EXPECT_EQ(names(), std::vector<std::string>{"断熱関連"});
  test::ExpectFocus(Find<QTableWidget>("StringGrid5"));
  test::Click(Find("Edit1"));
  // Ctrl+A selects the old name, so the typed name replaces it.
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::TypeEnter("防水関連");
  EXPECT_EQ(names(), (std::vector<std::string>{"断熱関連", "防水関連"}));
  EXPECT_TRUE(io.shown.empty());
}

TEST_F(CFRRooms, DragCopiesFinishesAndARowLineIsRefused) {
  Rooms({{"A", 2}, {"B", 0}, {"C", 1}});
  Open();
  // A release on a row's line copies nothing.
  Press(0);
  QTest::mouseMove(List()->viewport(), RowCentre(1));
  // Releasing at the top edge of row 1 is refused with a message, and no room is chosen.
  Release({20, List()->rowViewportPosition(1)});
  EXPECT_EQ(io.LastText(), "対象部屋名称の【Y座標中央辺り】でマウスボタンを離してください。");
  EXPECT_EQ(w->RoomTag(), -1);

  // Onto a room without materials: copied without a question.
  io.Clear();
  Press(0);
  QTest::mouseMove(List()->viewport(), RowCentre(1));
  // Dropped on the centre of B, which has no materials: the finishes are copied without a
  // question, and B is shown.
  Release(RowCentre(1));
  EXPECT_TRUE(io.shown.empty());
  EXPECT_EQ(Find("Edit1")->text(), "B");
  EXPECT_EQ(w->RoomTag(), 2);
  // Onto a room with materials: asked, and No keeps it.
  ClickRow(2);
  io.Clear();
  // Two replies are queued; only the last message shown, the copy question naming the target and
  // the source, is checked.
  io.answers = {Answer::No, Answer::No};
  Press(0);
  QTest::mouseMove(List()->viewport(), RowCentre(2));
  Release(RowCentre(2));
  EXPECT_EQ(io.Texts().back(),
            "コピー先【C】にはすでに仕上材が登録されています。\r\nコピー元【A】の仕上材が全部位に適用・変更されます。\r\n実行しますか？");
}

TEST_F(CFRRooms, BalconyTakesItsLayoutAndWritesEachSmallPartHeaderOnce) {
  // Built directly, without Rooms or Open, and with an empty third argument.
  w = std::make_unique<TCFR>(work, share, "");
  w->OpenAddress = [](const QString&) {};
  test::StartTyping(w.get());
  auto* tabs = Find<QTabWidget>("PageControl1");
  // Tab 1 is the outer-wall tab, whose name box reads 外壁.
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
  QApplication::processEvents();
  EXPECT_EQ(Find("Edit1")->text(), "外壁");
  // The second radio button in RadioGroup2 is the balcony choice.
  auto* balcony = Find<QWidget>("RadioGroup2")->findChildren<QRadioButton*>().at(1);
  // On its circle: the button is wider than its caption.
  QTest::mouseClick(balcony, Qt::LeftButton, {}, QPoint(8, balcony->height() / 2));
  EXPECT_EQ(Find("Edit1")->text(), "ﾊﾞﾙｺﾆｰ");
  // Choosing it renames the name box, relabels Edit3, disables Edit8 at 0.000, fills ListBox4 with
  // ten entries and no current one, and shows PaintBox1.
  EXPECT_EQ(Find<QLabel>("Label2")->text(), "a-床厚さ(m)");
  EXPECT_EQ(Find("Edit3")->accessibleName(), "a-床厚さ(m)");
  EXPECT_FALSE(Find("Edit8")->isEnabled());
  EXPECT_EQ(Find("Edit8")->text(), "0.000");
  auto* list = Find<QListWidget>("ListBox4");
  ASSERT_EQ(list->count(), 10);
  EXPECT_EQ(list->currentRow(), -1);
  EXPECT_TRUE(Find<QWidget>("PaintBox1")->isVisible());

  // The 巾木 page steps the list to its first part and writes its header
  // with an empty row under it.
  auto* parts = Find<QTabBar>("PageControl2");
  // Tab 1 of PageControl2 is the 巾木 page; the list's current row moves to 2.
  QTest::mouseClick(parts, Qt::LeftButton, {}, parts->tabRect(1).center());
  EXPECT_EQ(list->currentRow(), 2);
  auto* grid = Find<QTableWidget>("StringGrid5");
  auto cells = [grid] {
    std::vector<QString> out;
    for (int r = 0; r < grid->rowCount(); ++r) out.push_back(grid->item(r, 1) ? grid->item(r, 1)->text() : QString());
    return out;
  };
  auto shown = cells();
  // The header appears once, the row after it is empty, and the cursor waits on that row.
  ASSERT_EQ(std::count(shown.begin(), shown.end(), "*C-内側壁巾木"), 1);
  const auto at = std::find(shown.begin(), shown.end(), "*C-内側壁巾木") - shown.begin();
  EXPECT_EQ(shown.at(at + 1), "");
  EXPECT_EQ(grid->currentRow(), at + 1);

  // The 天井 page has no balcony parts: nothing is written there.
  QTest::mouseClick(parts, Qt::LeftButton, {}, parts->tabRect(3).center());
  shown = cells();
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const QString& c) { return c.startsWith("*"); }), 0);
}

TEST_F(CFRRooms, RoomCsvIsWrittenAndTheFormReset) {
  Rooms({{"A", 1}});
  Open();
  ClickRow(0);
  // Yes to the first question lets the CSV be written.
  io.answers.push_back(Answer::Yes);
  test::Click(Find<QPushButton>("BitBtn23"));
  EXPECT_EQ(io.shown.front().text, "テスト仕上表をCSVファイルで作成します。");
  EXPECT_EQ(io.LastText(), "【テスト部屋別共通仕上表.CSV】を物件フォルダ内に作成しました。");
  // The file is written in the work folder with a lower-case extension, though the message spells
  // it .CSV.
  EXPECT_TRUE(fs::exists(work / PathOf("テスト部屋別共通仕上表.csv")));
  // The form is reset: no room is shown and the list is on row 1, after the single room.
  EXPECT_EQ(w->RoomTag(), -1);
  EXPECT_EQ(Find("Edit1")->text(), "");
  EXPECT_EQ(List()->currentRow(), 1);

  // A failed write is reported and the form is reset all the same.
  ClickRow(0);
  io.Clear();
  io.answers.push_back(Answer::Yes);
  // The hook returns false only for renames and is put back right after the click, so it affects
  // this click alone.
  auto previous = SetDiskChangeHook([](DiskChange c, const fs::path&) { return c != DiskChange::Rename; });
  test::Click(Find<QPushButton>("BitBtn23"));
  SetDiskChangeHook(previous);
  // The failure is shown as an error, and the form is still reset.
  EXPECT_EQ(io.shown.back().kind, MsgKind::Error);
  EXPECT_EQ(w->RoomTag(), -1);
  EXPECT_EQ(Find("Edit1")->text(), "");
}

}  // namespace
}  // namespace vorb
