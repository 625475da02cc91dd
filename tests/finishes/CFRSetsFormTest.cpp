// The finishes mode of the 共通仕上表 window: a set typed once and copied
// into ticked rooms, stepping, the material change and small-part picks.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "finishes/forms/CFRmain.h"
#include "finishes/forms/FiniGrids.h"
#include "shell/Global.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// Builds one schedule material row from a code, a name and a unit. Names() reads the name back
// through Name(), and the material-change test reads the unit back through Str(322, 20).
ScheduleMaterialRec Row(int32_t code, const std::string& name, const std::string& unit = "") {
  ScheduleMaterialRec m;
  m.SetI32(116, code);
  m.SetStr(120, 100, name);
  m.SetStr(322, 20, unit);
  return m;
}

// Each test saves its rooms with Rooms() before Open() builds the window, so the window finds them
// when it loads from the work folder. The scripted io records the last message shown and answers
// questions from its queue.
struct CFRSets : ::testing::Test {
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work, share;
  std::unique_ptr<TCFR> w;
  void SetUp() override {
    share = home.Sub("prog");
    work = home.Sub("proj/Tmp");
    G().BukkenHeader.ProjectName = "テスト";
  }
  // Every room's rows go into one shared material list for the interior tab, and the room keeps
  // the half-open run [first, end) into that list. For example, rooms with 1, 0 and 0 rows get the
  // runs [0,1), [1,1) and [1,1).
  void Rooms(const std::vector<std::pair<std::string, std::vector<ScheduleMaterialRec>>>& rooms) {
    TCFRData d;
    d.WorkFolder = work;
    d.ShareFolder = share;
    for (auto& [name, rows] : rooms) {
      ScheduleRoomRec r;
      r.SetName(name);
      auto& all = d.ScheduleMaterials[kInteriorTab];
      const auto first = static_cast<int32_t>(all.size());
      all.insert(all.end(), rows.begin(), rows.end());
      r.SetRun(first, static_cast<int32_t>(all.size()));
      // All six group references start at -1, the value LastCopy reports while a room holds no
      // copied set.
      for (int g = 0; g < 6; ++g) SetRoomCopyRef(r, g, -1);
      d.ScheduleRooms[kInteriorTab].push_back(r);
    }
    ASSERT_TRUE(SaveScheduleData(d));
  }
  void Open() {
    w = std::make_unique<TCFR>(work, share, "F");
    // The address opener is replaced by a no-op, so no test opens an outside address.
    w->OpenAddress = [](const QString&) {};
    test::StartTyping(w.get());
  }
  template <class W>
  W* Find(const char* name) {
    return w->findChild<W*>(name);
  }
  // Radio buttons take a click on their mark.
  void Choose(const char* name) {
    auto* r = Find<QAbstractButton>(name);
    // The click lands 8 pixels in from the left at mid-height, on the mark. processEvents lets the
    // slots run before the test checks anything.
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2));
    QApplication::processEvents();
  }
  QListWidget* Targets() { return Find<QListWidget>("CheckListBox2"); }
  void Tick(QListWidget* list, int i) {
    // An x of left+10 falls on the item's tick box. ClickName uses left+60, which falls on the
    // name beside the box.
    QRect r = list->visualItemRect(list->item(i));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
  }
  void ClickName(QListWidget* list, int i) {
    QRect r = list->visualItemRect(list->item(i));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 60, r.center().y()));
  }
  std::vector<std::string> Names(int room) {
    std::vector<std::string> out;
    // Reads the window's live data, not the saved file.
    const auto& d = w->Data();
    const auto& r = d.ScheduleRooms[kInteriorTab][room];
    for (int k = r.FirstRow(); k < r.EndRow(); ++k) out.push_back(d.ScheduleMaterials[kInteriorTab][k].Name());
    return out;
  }
};

TEST_F(CFRSets, TypedSetIsCopiedIntoTickedRoomsAndSteppedTo) {
  Rooms({{"LDK", {Row(401, "巾木")}}, {"洋室", {}}, {"和室", {}}});
  Open();
  Choose("RadioGroup6Finish");
  // Finishes mode shows the target list with one entry per saved room.
  EXPECT_TRUE(Targets()->isVisible());
  EXPECT_EQ(Targets()->count(), 3);
  // No set is stored yet, so the counter reads 0/0 and stepping forward only reports that nothing
  // more exists.
  EXPECT_EQ(Find<QLabel>("Label9")->text(), "0/0");
  test::Click(Find<QPushButton>("BitBtn21"));
  EXPECT_EQ(io.LastText(), "【床】部の共通材はこれ以上登録されていません。");

  auto* grid = Find<QTableWidget>("StringGrid5");
  // Typing starts in cell (1,1) of the part grid. The Down press commits the text before the copy
  // button is tried.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 1)).center());
  test::ExpectFocus(grid);
  test::Type("FL12");
  test::Press(Qt::Key_Down);
  // Cleared so that LastText holds only the copy's own message.
  io.Clear();
  test::Click(Find<QPushButton>("BitBtn28"));
  EXPECT_EQ(io.LastText(), "コピー先部屋が指定されていません。\r\n指定したい部屋にチェックを入れてください。");
  // With no room ticked, the copy is refused and no history entry is stored.
  EXPECT_TRUE(w->Data().WallBzIds.empty());

  Tick(Targets(), 2);  // ticks the third, the others stay
  Tick(Targets(), 1);  // ticks the second and inverts the third
  Tick(Targets(), 0);  // ticks the first and inverts the others
  // Traced: [F,F,T], then [F,T,F], then [T,F,T].
  EXPECT_EQ(w->CopyTicks(), (std::vector<bool>{true, false, true}));
  io.answers = {Answer::Yes};
  test::Click(Find<QPushButton>("BitBtn28"));
  EXPECT_EQ(io.LastText(), "表示中の [床部材料] を指定部屋の登録済材料と【置換】します。\r\n実行してもよろしいですか？");
  // Replace keeps LDK's other rows and puts FL12 after them. The unticked 洋室 stays empty. The
  // counter reads 1/1 because the copy stored exactly one history entry.
  EXPECT_EQ(Names(0), (std::vector<std::string>{"巾木", "FL12"}));
  EXPECT_TRUE(Names(1).empty());
  EXPECT_EQ(Names(2), std::vector<std::string>{"FL12"});
  EXPECT_EQ(Find<QLabel>("Label9")->text(), "1/1");

  // Back to rooms with the same set stores nothing more; again in finishes
  // mode the copy is listed with its rooms ticked.
  Choose("RadioGroup6Room");
  // Leaving with an unchanged set adds no second entry.
  EXPECT_EQ(w->Data().WallBzIds.size(), 1u);
  Choose("RadioGroup6Finish");
  EXPECT_EQ(Find<QLabel>("Label9")->text(), "1/1");
  EXPECT_EQ(w->CopyTicks(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(CellText(grid, 1, 1), "FL12");

  // A release on the second room inverts the third.
  Tick(Targets(), 1);
  // From [T,F,T], ticking the second entry gives [T,T,F].
  EXPECT_EQ(w->CopyTicks(), (std::vector<bool>{true, true, false}));

  // 共通仕上初期化 empties the floor sets; the rooms keep their rows.
  io.answers = {Answer::Yes};
  test::Click(Find<QPushButton>("BitBtn24"));
  EXPECT_EQ(io.LastText(),
            "マスターデータは残りますが、登録されている　【床共通仕上】　の全てを初期化します。\r\n本当によろしいですか？");
  EXPECT_TRUE(w->Data().WallBzIds.empty());
  EXPECT_EQ(Find<QLabel>("Label9")->text(), "0/0");
  // The third room's floor reference is reset to -1, but its copied row is kept.
  EXPECT_EQ(w->Data().ScheduleRooms[kInteriorTab][2].LastCopy(1), -1);
  EXPECT_EQ(Names(2), std::vector<std::string>{"FL12"});
}

TEST_F(CFRSets, MaterialChangeAsksBeforeAnythingChanges) {
  Rooms({{"LDK", {Row(101, "床材", "m2")}}, {"洋室", {Row(101, "床材", "m2")}}});
  Open();
  FiniMasterItem m;
  m.SetStr(16, 100, "床材");
  m.SetStr(218, 20, "m2");
  // A master and a room item with the same name and unit as the room rows, so the test can see the
  // change reach them as well.
  w->Data().SingleMasters[1] = {m};
  CfItemRec item;
  item.SetStr(16, 100, "床材");
  item.SetStr(218, 20, "m2");
  w->Data().RoomItems = {item};
  // A full snapshot, used to prove byte for byte that a No answer changes nothing.
  const auto before = w->Data();
  Choose("CheckBox8");
  Choose("CheckBox10");
  auto* rooms = Find<QListWidget>("CheckListBox3");
  ASSERT_TRUE(rooms->isVisible());
  // The second room's tick changes, yet EditMaterials stays empty because no room was loaded.
  Tick(rooms, 1);  // within the tick box: no room is loaded
  EXPECT_EQ(w->Data().EditMaterials.size(), 0u);
  // A click on the name loads LDK, and its entry gets the ☆ mark.
  ClickName(rooms, 0);
  EXPECT_EQ(rooms->item(0)->text(), "☆LDK");
  auto* grid = Find<QTableWidget>("StringGrid5");
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualItemRect(grid->item(1, 1)).center());
  EXPECT_EQ(CellText(Find<QTableWidget>("StringGrid10"), 0, 1), "床材");
  // Picking the floor row also ticks 洋室, which holds the same material.
  EXPECT_EQ(rooms->item(1)->checkState(), Qt::Checked);
  auto* to = Find<QTableWidget>("StringGrid11");
  test::ExpectFocus(to);
  // Two moves to the right reach the column that the question later reports as [単位].
  test::Press(Qt::Key_Right);
  test::Press(Qt::Key_Right);
  test::Type("m3");
  test::Press(Qt::Key_Return);

  io.answers = {Answer::No};
  test::Click(Find<QPushButton>("BitBtn18"));
  EXPECT_EQ(io.LastText(),
            "チェック指定された部屋の仕上表で画面上に表示されている材料の記述を\r\n[単位]の【m2】を⇒【m3】へ\r\n"
            "変換します。\r\n実行してもよろしいですか？");
  EXPECT_EQ(w->Data().SingleMasters[1][0].b, before.SingleMasters[1][0].b);
  EXPECT_EQ(w->Data().RoomItems[0].b, before.RoomItems[0].b);
  EXPECT_EQ(w->Data().ScheduleMaterials[kInteriorTab][1].b, before.ScheduleMaterials[kInteriorTab][1].b);

  // Yes rewrites the unit in the master, the room item and both rooms' rows. LDK stays the room
  // shown.
  io.answers = {Answer::Yes};
  test::Click(Find<QPushButton>("BitBtn18"));
  EXPECT_EQ(w->Data().SingleMasters[1][0].Str(218, 20), "m3");
  EXPECT_EQ(w->Data().RoomItems[0].Str(218, 20), "m3");
  EXPECT_EQ(w->Data().ScheduleMaterials[kInteriorTab][0].Str(322, 20), "m3");
  EXPECT_EQ(w->Data().ScheduleMaterials[kInteriorTab][1].Str(322, 20), "m3");
  EXPECT_EQ(rooms->item(0)->text(), "☆LDK");

  // All new texts emptied: a deletion, and No keeps every room's rows.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 1)).center());
  test::ExpectFocus(to);
  test::Press(Qt::Key_Delete, Qt::ControlModifier);
  // A copy of the rows, kept to check that No removes nothing.
  const auto rows = w->Data().ScheduleMaterials[kInteriorTab];
  io.answers = {Answer::No};
  test::Click(Find<QPushButton>("BitBtn18"));
  EXPECT_EQ(io.LastText(),
            "チェック指定された部屋の仕上表から画面上に表示されている材料を削除します\r\n実行してもよろしいですか？");
  ASSERT_EQ(w->Data().ScheduleMaterials[kInteriorTab].size(), rows.size());
  io.answers = {Answer::Yes};
  test::Click(Find<QPushButton>("BitBtn18"));
  // Both ticked rooms lose their rows, so the shared list ends empty.
  EXPECT_TRUE(w->Data().ScheduleMaterials[kInteriorTab].empty());
  EXPECT_EQ(w->Data().SingleMasters[1][0].Str(218, 20), "m3");  // the masters stay
}

TEST_F(CFRSets, BalconyPartsArePickedIntoTheGrid) {
  w = std::make_unique<TCFR>(work, share, "");
  w->OpenAddress = [](const QString&) {};
  test::StartTyping(w.get());
  auto* tabs = w->findChild<QTabWidget*>("PageControl1");
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
  auto* balcony = Find<QWidget>("RadioGroup2")->findChildren<QRadioButton*>().at(1);
  QTest::mouseClick(balcony, Qt::LeftButton, {}, QPoint(8, balcony->height() / 2));
  auto* list = Find<QListWidget>("ListBox4");
  auto* grid = Find<QTableWidget>("StringGrid5");
  // Finds the first empty row of the name column, starting at row 1.
  int at = 1;
  while (!CellText(grid, at, 1).isEmpty()) ++at;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(at, 1)).center());
  // The row count is kept to check that a successful pick adds exactly one row.
  const int rows = grid->rowCount();

  list->setFocus();
  test::Press(Qt::Key_Home);
  // Home and then three Downs reach item 3, which is refused on this tab. The target cell stays
  // empty.
  for (int i = 0; i < 3; ++i) test::Press(Qt::Key_Down);
  test::Press(Qt::Key_Return);
  EXPECT_EQ(io.LastText(), "タブが[床]の時のみこの小部位は利用できます。");
  EXPECT_EQ(CellText(grid, at, 1), "");

  list->setFocus();
  // Two Ups from item 3 reach item 1, which writes *上げ裏. The grid then gains a row, the current
  // row moves below it and the focus returns to the grid.
  test::Press(Qt::Key_Up);
  test::Press(Qt::Key_Up);
  test::Press(Qt::Key_Return);
  EXPECT_EQ(CellText(grid, at, 1), "*上げ裏");
  EXPECT_EQ(CellText(grid, at + 1, 1), "");
  EXPECT_EQ(grid->rowCount(), rows + 1);
  EXPECT_EQ(grid->currentRow(), at + 1);
  test::ExpectFocus(grid);
}

}  // namespace
}  // namespace vorb
