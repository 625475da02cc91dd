// The part grid and master lists of 共通仕上表 driven by keys and the mouse:
// typing a layer and closing it, taking masters, page keys and checks,
// wall kinds, the baseboard sections and the unit and work-type lists.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "common/Cp932.h"
#include "finishes/forms/CFRmain.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::Press;
using test::ReadBytes;
using test::Type;
using test::NameFile;
using test::WriteBytes;


// Each test gets a fresh temp home. SetUp writes the unit and work-type name files into the share
// folder before the window exists, so the unit list reads m2, m, 箇所 and the work-type list 内装, 塗装,
// which is the order the Down presses below step through.
struct CFRGrid : ::testing::Test {
  test::TempHome home;
  // Tests queue replies in io.answers before an action that asks a question, then read what was
  // shown from io.shown, Texts or LastText.
  test::ScriptedUserIO io;
  fs::path work, share, project;
  // Made by Open rather than SetUp, so a test can write files or register masters first and then
  // build the window over them.
  std::unique_ptr<TCFR> w;
  // The part grid StringGrid5; null until Open has looked it up.
  QTableWidget* grid = nullptr;

  void SetUp() override {
    share = home.Sub("prog");
    project = home.Sub("proj");
    work = home.Sub("proj/Tmp");
    WriteBytes(share / "FiniUnit.vrb", NameFile({"m2", "m", "箇所"}, 20));
    WriteBytes(share / "FiniKouji.vrb", NameFile({"内装", "塗装"}, 100));
  }
  void Open() {
    w = std::make_unique<TCFR>(work, share, "");
    // OpenAddress is replaced by a lambda that ignores its argument, so anything the window opens
    // through it does nothing here.
    w->OpenAddress = [](const QString&) {};
    test::StartTyping(w.get());
    // Pending events are run before the grid is looked up and before any test checks focus.
    QApplication::processEvents();
    grid = Find<QTableWidget>("StringGrid5");
  }
  template <class W>
  W* Find(const char* name) {
    return w->findChild<W*>(name);
  }
  void ClickCell(QTableWidget* g, int row, int col, Qt::MouseButton b = Qt::LeftButton) {
    // Clicks at the centre of the cell's rectangle, which is taken from the cell's item, so the
    // cell needs one.
    QTest::mouseClick(g->viewport(), b, {}, g->visualItemRect(g->item(row, col)).center());
    // Runs the handlers the click queued, so the next check sees their effect.
    QApplication::processEvents();
  }
  void Hover(QTableWidget* g, int row) {
    // Moves over column 2 of a master row without clicking; the tests use this to set which master
    // is highlighted.
    QTest::mouseMove(g->viewport(), g->visualItemRect(g->item(row, 2)).center());
    QApplication::processEvents();
  }
  QString Cell(int row, int col) const {
    // A cell without an item reads as an empty string, the same as one whose text was cleared.
    auto* it = grid->item(row, col);
    return it ? it->text() : QString();
  }
  std::vector<QString> Names() const {
    // Column 1 of every row from the top: layer names, section headers such as 【床】, and the "↑"
    // that closes a layer run.
    std::vector<QString> out;
    for (int r = 0; r < grid->rowCount(); ++r) out.push_back(Cell(r, 1));
    return out;
  }
  // Starts typing in the grid's cell, as a click there does.
  void Into(int row, int col) {
    ClickCell(grid, row, col);
    test::ExpectFocus(grid);
  }
  // Clicks a check box on its box.
  void TickBox(const char* name) {
    auto* box = Find<QCheckBox>(name);
    // Clicking at x 8 lands on the box itself rather than on its caption.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QApplication::processEvents();
  }
  // The group index is not checked here; the tests use groups 1 and 4.
  std::vector<FiniMasterLayer>& Composites(int g) { return w->Data().CompositeMasters[static_cast<size_t>(g)]; }
};

TEST_F(CFRGrid, TypedLayerClosedAndTakenAgain) {
  Open();
  // A fresh window shows the floor page: its header and five empty rows.
  EXPECT_EQ(Names(), (std::vector<QString>{"【床】", "", "", "", "", ""}));
  Into(1, 1);
  // After the thickness, the unit cell already shows the first unit.
  test::TypeEnter("PB12");
  test::TypeEnter("t12.5");
  EXPECT_EQ(Cell(1, 3), "m2");  // the unit list's first
  // The first Down keeps m2 and only the second moves to m, as the checks below show.
  Press(Qt::Key_Down);
  EXPECT_EQ(Cell(1, 3), "m2");
  Press(Qt::Key_Down);
  EXPECT_EQ(Cell(1, 3), "m");
  Press(Qt::Key_Return);
  Press(Qt::Key_Down);
  // Work types behave the same way: two Downs give 塗装, the second entry.
  Press(Qt::Key_Down);
  EXPECT_EQ(Cell(1, 4), "塗装");
  Press(Qt::Key_Return);
  // Enter on the work type goes to the name column of the next row.
  EXPECT_EQ(grid->currentRow(), 2);
  EXPECT_EQ(grid->currentColumn(), 1);
  Press(Qt::Key_Return);  // on the empty name: the layer is closed
  EXPECT_EQ(Cell(2, 1), "↑");
  EXPECT_EQ(grid->currentRow(), 3);
  // Closing stored the typed layer as the one single master of group 1, with m as its unit.
  auto& singles = w->Data().SingleMasters[1];
  ASSERT_EQ(singles.size(), 1u);
  EXPECT_EQ(singles[0].Str(218, 20), "m");
  // Group 1 now holds two composite entries, while the composite grid shows one row for the one
  // layer.
  EXPECT_EQ(Composites(1).size(), 2u);
  EXPECT_EQ(Find<QTableWidget>("sgrFukugou")->rowCount(), 1);

  // One cushion: Ctrl+Down highlights, the first Enter arms, the second takes.
  Press(Qt::Key_Down, Qt::ControlModifier);
  // PickFirst 0 means the first single is the highlighted one.
  EXPECT_EQ(w->Data().Edit.Mode, KeyMode::Singles);
  EXPECT_EQ(w->Data().Edit.PickFirst, 0);
  Press(Qt::Key_Return);
  // The first Enter only arms, so row 3 is still empty.
  EXPECT_EQ(Cell(3, 1), "");
  EXPECT_TRUE(w->Data().Edit.SinglesArmed);
  Press(Qt::Key_Return);
  EXPECT_EQ(Cell(3, 1), "PB12");
  EXPECT_EQ(Cell(3, 2), "t12.5");
  // Taking writes the name and thickness into the cursor's row and moves down one row.
  EXPECT_EQ(grid->currentRow(), 4);
  // Ctrl+Left leaves master picking and goes back to typing.
  Press(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(w->Data().Edit.Mode, KeyMode::Typing);

  // Closing offers a new master set; its name writes both copies.
  io.answers = {Answer::Yes};
  w->close();
  // Yes to the close question puts the focus in the set name box, Edit2; Enter there finishes the
  // close.
  test::ExpectFocus(Find<QLineEdit>("Edit2"));
  test::TypeEnter("RC1");
  EXPECT_FALSE(w->isVisible());
  // The set is written under both the project and the share folder, in a folder named PFMD_ plus
  // the typed name; only the file sizes are compared.
  for (const fs::path& set : {project / "PFMD_RC1", share / "PFMD_RC1"}) {
    EXPECT_EQ(ReadBytes(set / "FiniMaster1.vrb").size(), 364u);
    EXPECT_EQ(ReadBytes(set / "FiniFukugouMaster1.vrb").size(), 920u);
  }
}

TEST_F(CFRGrid, PageKeysCheckMissingEntries) {
  Open();
  Into(1, 1);
  // A name without a unit or work type is left in row 1 before the page key is pressed.
  Type("PB");
  io.answers = {Answer::No};
  // F2 first checks the shown page; the message names the row by its name and lists both empty
  // columns.
  Press(Qt::Key_F2);
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(io.LastText(),
            "「PB」の[単位]と[工種]が未入力です。\r\n以上のデータが不足しています。\r\nこのままの状態で登録し、後で修正しますか？");
  // No keeps the floor page, index 0.
  EXPECT_EQ(Find<QTabBar>("PageControl2")->currentIndex(), 0);
  io.answers = {Answer::Yes};
  // Yes lets F5 go on to page index 4.
  Press(Qt::Key_F5);
  EXPECT_EQ(Find<QTabBar>("PageControl2")->currentIndex(), 4);
  // That page's grid has 24 rows, with 【梁出隅】 at row 18.
  EXPECT_EQ(grid->rowCount(), 24);
  EXPECT_EQ(Names()[18], "【梁出隅】");
  EXPECT_EQ(w->Data().EditMaterials.size(), 1u);  // the floor row stays
}

TEST_F(CFRGrid, SectionWalksOnTheSkirtingPage) {
  Open();
  Into(1, 1);
  // F2 opens the skirting page, where 【RC柱】 stands at row 6 and row 5 is the last row of the
  // section above it.
  Press(Qt::Key_F2);
  ASSERT_EQ(Names()[6], "【RC柱】");
  // Enter in column 4 of a section's last row adds a row before the header.
  ClickCell(grid, 5, 1);
  // S is typed in row 5, then the cursor is walked right to column 4.
  Type("S");
  Press(Qt::Key_Right);
  Press(Qt::Key_Right);
  Press(Qt::Key_Right);
  EXPECT_EQ(grid->currentColumn(), 4);
  Press(Qt::Key_Return);
  // The new row sits at 6 and the header moves down to 7.
  EXPECT_EQ(grid->currentRow(), 6);
  EXPECT_EQ(Names()[7], "【RC柱】");
  EXPECT_EQ(Cell(6, 1), "");
  // Ctrl+Del right above a header deletes nothing.
  Press(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Names()[7], "【RC柱】");
  // The count is the page's 18 rows plus the one added.
  EXPECT_EQ(grid->rowCount(), 19);
  // Down over a header lands below it; Up below it skips it.
  Press(Qt::Key_Down);
  // From row 6, Down jumps the header at 7 to row 8, and Up from 8 returns to 6.
  EXPECT_EQ(grid->currentRow(), 8);
  Press(Qt::Key_Up);
  EXPECT_EQ(grid->currentRow(), 6);
  // Ctrl+Right is for the wall page only.
  Press(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(w->Data().Edit.Mode, KeyMode::Typing);
}

TEST_F(CFRGrid, WallKinds) {
  Open();
  Into(1, 1);
  // F3 opens the wall page, headed 【RC壁・柱・梁】.
  Press(Qt::Key_F3);
  EXPECT_EQ(Names()[0], "【RC壁・柱・梁】");
  ClickCell(grid, 1, 1);
  // On a wall row, Ctrl+Right enters wall-kind mode; Right moves to the next kind, and Enter
  // writes it with a leading "*" into the row and returns to typing.
  Press(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(w->Data().Edit.Mode, KeyMode::WallKinds);
  Press(Qt::Key_Right);
  Press(Qt::Key_Return);
  EXPECT_EQ(Cell(1, 1), "*RC柱");
  EXPECT_EQ(w->Data().Edit.Mode, KeyMode::Typing);

  // The kinds are also in StringGrid6, whose row 0 is clicked with the mouse.
  auto* kinds = Find<QTableWidget>("StringGrid6");
  for (int col : {2, 3}) {
    const QPoint at = kinds->visualItemRect(kinds->item(0, col)).center();
    // Each cell is hovered before it is clicked, in column 2 and then column 3.
    QTest::mouseMove(kinds->viewport(), at);
    QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {}, at);
  }
  // Each inserted at the cursor, which then moves below it.
  EXPECT_EQ(Cell(1, 1), "*RC梁");
  EXPECT_EQ(Cell(2, 1), "*LGS//");
  EXPECT_EQ(Cell(3, 1), "*RC柱");
}

TEST_F(CFRGrid, CompositeOnRcWallFillsEmptyBaseboardSections) {
  Open();
  // A composite of six layers in the skirting group.
  std::vector<EditRow> run;
  // Each layer has its own name, L1 to L6, with unit m and work type 内装.
  for (int i = 1; i <= 6; ++i) run.push_back({"", "L" + std::to_string(i), "", "m", "内装"});
  // Registered straight into the data of group 4, before any key press.
  RegisterCompositeMaster(Composites(4), 4, 0, run);
  Into(1, 1);
  Press(Qt::Key_F2);
  ClickCell(grid, 1, 1);
  // Ctrl+Up highlights the composite; PickLast 5 shows that its six layer rows, 0 to 5, are all
  // picked.
  Press(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(w->Data().Edit.PickLast, 5);
  // The first Enter arms and the second takes.
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);
  auto names = Names();
  // 【RC壁】 takes the six layers and "↑"; 【RC柱】 and 【2次壁】 get rows
  // of their own for it, their headers intact.
  ASSERT_EQ(names[0], "【RC壁】");
  EXPECT_EQ(names[1], "L1");
  EXPECT_EQ(names[7], "↑");
  // The headers are searched for, because the inserted rows move them.
  const int rc = static_cast<int>(std::find(names.begin(), names.end(), "【RC柱】") - names.begin());
  const int second = static_cast<int>(std::find(names.begin(), names.end(), "【2次壁】") - names.begin());
  ASSERT_LT(rc, second);
  EXPECT_EQ(names[rc + 1], "L1");
  EXPECT_EQ(names[rc + 7], "↑");
  EXPECT_EQ(names[second + 6], "L6");
  EXPECT_EQ(names[second + 7], "↑");
  // Worked: 【RC柱】 at rc, L1 to L6 at rc+1 to rc+6 and "↑" at rc+7 put 【2次壁】 at rc+8, so no older
  // row of the section is left between them.
  EXPECT_EQ(second, rc + 8);

  // With 【2次壁】 filled, only an empty 【RC柱】 is filled.
  io.answers = {Answer::Yes};
  // BitBtn5, answered Yes, clears the shown skirting page.
  Find<QPushButton>("BitBtn5")->click();
  EXPECT_EQ(io.LastText(), "表示中の 【巾木部材料】 を抹消し新しい仕上を作成します。\r\nよろしいですか？");
  // Row 14 of the cleared page belongs to 【2次壁】; typing X there makes that section non-empty.
  ClickCell(grid, 14, 1);
  Type("X");
  ClickCell(grid, 1, 1);
  Press(Qt::Key_Up, Qt::ControlModifier);
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);
  // Row 14 now holds L1, while 【2次壁】 keeps its empty first row with X below it, and no layers are
  // added there.
  names = Names();
  EXPECT_EQ(names[14], "L1");
  const int filled = static_cast<int>(std::find(names.begin(), names.end(), "【2次壁】") - names.begin());
  EXPECT_EQ(names[filled + 1], "");
  EXPECT_EQ(names[filled + 2], "X");
}

TEST_F(CFRGrid, ThreeLayersBeforeAnExistingEnd) {
  Open();
  // Three layers, A, B and C, in one composite of group 1.
  RegisterCompositeMaster(Composites(1), 1, 0,
                          {{"", "A", "", "m2", "内装"}, {"", "B", "", "m2", "内装"}, {"", "C", "", "m2", "内装"}});
  // RefreshMasterLists makes the lists show masters registered directly in the data.
  w->RefreshMasterLists();
  Find<QCheckBox>("CheckBox3")->click();  // 直: every Enter takes
  Into(1, 1);
  // With 直 on, one Enter after Ctrl+Up takes without arming.
  Press(Qt::Key_Up, Qt::ControlModifier);
  Press(Qt::Key_Return);
  auto names = Names();
  EXPECT_EQ((std::vector<QString>(names.begin(), names.begin() + 6)),
            (std::vector<QString>{"【床】", "A", "B", "C", "↑", ""}));
  // Again on the "↑" row: the inserted rows stand before it, and the
  // fourth stays empty.
  ClickCell(grid, 4, 1);
  Press(Qt::Key_Return);
  names = Names();
  // Worked: three names and an empty row went in before the "↑", which moved from row 4 to row 8;
  // only one "↑" remains.
  EXPECT_EQ((std::vector<QString>(names.begin(), names.begin() + 10)),
            (std::vector<QString>{"【床】", "A", "B", "C", "A", "B", "C", "", "↑", ""}));
}

TEST_F(CFRGrid, MouseTakesAndMasterKeys) {
  Open();
  // One single, PB with thickness 9.5, in group 1.
  RegisterSingleMasters(w->Data().SingleMasters[1], 1, 0, {{"", "PB", "9.5", "m2", "内装"}});
  w->RefreshMasterLists();
  auto* singles = Find<QTableWidget>("StringGrid2");
  ASSERT_EQ(singles->rowCount(), 1);
  Into(1, 1);
  // Hovering a single row sets the pick to the singles list.
  Hover(singles, 0);
  EXPECT_EQ(w->Data().Edit.Pick, PickGrid::Singles);
  ClickCell(singles, 0, 2);
  // The first click only arms, so the grid cell is still empty.
  EXPECT_EQ(Cell(1, 1), "");
  EXPECT_TRUE(w->Data().Edit.SinglesArmed);
  ClickCell(singles, 0, 2);
  EXPECT_EQ(Cell(1, 1), "PB");
  // Taking puts the focus back on the part grid.
  test::ExpectFocus(grid);

  // The pane's header clears the highlight.
  QTest::mouseMove(Find<QLabel>("Panel89"));
  QApplication::processEvents();
  EXPECT_EQ(w->Data().Edit.Pick, PickGrid::None);

  // F9 in the keyword box highlights the first single; Esc leaves.
  Find<QLineEdit>("Edit5")->setFocus();
  // F9 is pressed while the keyword box Edit5 has the focus.
  Press(Qt::Key_F9);
  EXPECT_EQ(w->Data().Edit.Pick, PickGrid::Singles);
  EXPECT_EQ(w->Data().Edit.PickFirst, 0);
  Press(Qt::Key_Escape);
  EXPECT_EQ(w->Data().Edit.Pick, PickGrid::None);
  // Esc also returns the focus to the part grid.
  test::ExpectFocus(grid);

  // Deleting by the popup's question, nothing highlighted: none named.
  io.answers = {Answer::No};
  // The Delete1 action asks before deleting; answering No deletes nothing.
  w->findChild<QAction*>("Delete1")->trigger();
  EXPECT_EQ(io.LastText(), "指定されているマスターを削除します。\r\nよろしいですか？");
  Hover(singles, 0);
  io.answers = {Answer::Yes};
  // With the single hovered, Yes removes it from group 1's data and from the list.
  w->findChild<QAction*>("Delete1")->trigger();
  EXPECT_TRUE(w->Data().SingleMasters[1].empty());
  EXPECT_EQ(singles->rowCount(), 0);
}

TEST_F(CFRGrid, CompositeHoverAndClicks) {
  Open();
  // Two composites in group 1: A with B, and C alone; the grid shows one row per layer, three in
  // all.
  RegisterCompositeMaster(Composites(1), 1, 0, {{"", "A", "", "m2", "内装"}, {"", "B", "", "m2", "内装"}});
  RegisterCompositeMaster(Composites(1), 1, 0, {{"", "C", "", "m2", "内装"}});
  w->RefreshMasterLists();
  auto* comps = Find<QTableWidget>("sgrFukugou");
  ASSERT_EQ(comps->rowCount(), 3);
  Into(1, 1);
  // Hovering either row of a composite picks all its rows: row 1 gives PickFirst 0 and PickLast 1.
  Hover(comps, 1);
  EXPECT_EQ(w->Data().Edit.Pick, PickGrid::Composites);
  EXPECT_EQ(w->Data().Edit.PickFirst, 0);
  EXPECT_EQ(w->Data().Edit.PickLast, 1);
  // Row 2 is C's composite, which starts there.
  Hover(comps, 2);
  EXPECT_EQ(w->Data().Edit.PickFirst, 2);
  Hover(comps, 0);
  ClickCell(comps, 0, 2);  // arms
  EXPECT_EQ(Cell(1, 1), "");
  ClickCell(comps, 0, 2);  // takes
  // Taking writes A, B and a closing "↑" from row 1, and the cursor lands on row 4 below them.
  EXPECT_EQ((std::vector<QString>{Cell(1, 1), Cell(2, 1), Cell(3, 1)}), (std::vector<QString>{"A", "B", "↑"}));
  EXPECT_EQ(grid->currentRow(), 4);
  test::ExpectFocus(grid);
}

TEST_F(CFRGrid, UnitAndWorkTypeLists) {
  Open();
  Into(1, 1);
  test::TypeEnter("PB");
  test::TypeEnter("x");
  auto* units = Find<QListWidget>("ListBox8");
  auto* types = Find<QListWidget>("ListBox9");
  EXPECT_EQ(Cell(1, 3), "m2");
  // Right moves to the work-type column; as with units, the first Down stays on 内装 and the second
  // gives 塗装.
  Press(Qt::Key_Right);
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  EXPECT_EQ(Cell(1, 4), "塗装");
  // Going Left back to the unit column leaves the list's current item at m2.
  Press(Qt::Key_Left);
  EXPECT_EQ(units->currentItem()->text(), "m2");
  test::Click(units);
  // With the list clicked and its current row set to 1, one Down moves to 箇所 in row 2 and writes
  // it into the cell.
  units->setCurrentRow(1);
  Press(Qt::Key_Down);
  EXPECT_EQ(Cell(1, 3), "箇所");
  // Enter keeps 箇所 and passes the focus to the work-type list, still on 塗装.
  Press(Qt::Key_Return);
  EXPECT_EQ(Cell(1, 3), "箇所");
  test::ExpectFocus(types);
  EXPECT_EQ(types->currentItem()->text(), "塗装");
  types->setCurrentRow(0);
  // Enter in that list writes its current entry, 内装, and returns to the grid at the name column of
  // the next row.
  Press(Qt::Key_Return);
  EXPECT_EQ(Cell(1, 4), "内装");
  test::ExpectFocus(grid);
  EXPECT_EQ(grid->currentRow(), 2);
  EXPECT_EQ(grid->currentColumn(), 1);

  // The unit editor: a long name keeps its first 20 bytes.
  Find<QCheckBox>("CheckBox4")->click();
  // CheckBox4 opens the unit editor box, Edit6.
  test::ExpectFocus(Find<QLineEdit>("Edit6"));
  // Twenty-five letters are typed; the stored name is cut to the first 20, abcdefghijklmnopqrst.
  Type("abcdefghijklmnopqrstuvwxy");
  Find<QPushButton>("BitBtn8")->click();
  // The new unit is appended as the fourth entry, and nothing is left selected.
  EXPECT_EQ(units->count(), 4);
  EXPECT_EQ(units->item(3)->text(), "abcdefghijklmnopqrst");
  EXPECT_EQ(units->currentRow(), -1);
  Find<QPushButton>("BitBtn10")->click();  // nothing chosen: nothing removed
  EXPECT_EQ(units->count(), 4);
}

TEST_F(CFRGrid, LayerButtonClosesInTheNameColumn) {
  Open();
  Into(1, 1);
  test::TypeEnter("PB");
  Press(Qt::Key_Down);
  ASSERT_EQ(grid->currentColumn(), 2);
  // BitBtn26 closes the layer the same way Enter on an empty name does: "↑" in row 2, column 2
  // empty, and the cursor on row 3.
  Find<QPushButton>("BitBtn26")->click();
  EXPECT_EQ(Cell(2, 1), "↑");
  EXPECT_EQ(Cell(2, 2), "");
  EXPECT_EQ(grid->currentRow(), 3);
  EXPECT_EQ(Composites(1).size(), 2u);
  // Closed already: the button changes nothing.
  Find<QPushButton>("BitBtn26")->click();
  EXPECT_EQ(Composites(1).size(), 2u);
  EXPECT_EQ(w->Data().SingleMasters[1][0].I32(4), 1);
}

TEST_F(CFRGrid, RoomGridShowsRoomsAndTheCommonCheck) {
  // Rooms A (rows X, Y) and B (row X, taken off, ceiling "*").
  std::string rooms("\2\0\0\0", 4), rows("\3\0\0\0", 4);
  ScheduleRoomRec a, b;
  a.SetName("A");
  // A's run is rows 0 to 2, X and Y; B's is rows 2 to 3, the second X.
  a.SetRun(0, 2);
  b.SetName("B");
  b.SetRun(2, 3);
  b.SetTakenOff(1);
  b.SetF32(116, 9999.0f);
  for (auto* r : {&a, &b}) rooms.append(reinterpret_cast<const char*>(r->b.data()), r->b.size());
  for (const char* n : {"X", "Y", "X"}) {
    // GridMaterialRow builds each row with code 101, unit m2 and work type 内装.
    ScheduleMaterialRec m = GridMaterialRow(101, {"", n, "", "m2", "内装"});
    rows.append(reinterpret_cast<const char*>(m.b.data()), m.b.size());
  }
  WriteBytes(work / "FiniListRoom22.vrb", rooms);
  WriteBytes(work / "FiniList1Bz2.vrb", rows);
  CfRoomRec takeoff;  // a take-off room of B
  takeoff.SetI32(24, 2001);
  // One take-off record, with its field at 24 set, is written after its head; only its first 864
  // bytes are used.
  WriteBytes(work / "ComplexformulaFiniRoomFm4.vrb",
             std::string("\1\0\0\0", 4) + std::string(reinterpret_cast<const char*>(takeoff.b.data()), 864));
  // The window is made after the files are written, so it reads them at start.
  Open();
  auto* list = Find<QTableWidget>("StringGrid1");
  ASSERT_EQ(list->rowCount(), 3);
  // A is marked □ and B, the room set as taken off, is marked ■; the third row has no item.
  EXPECT_EQ(list->item(0, 0)->text(), "□A");
  EXPECT_EQ(list->item(1, 0)->text(), "■B");
  EXPECT_EQ(list->item(2, 0), nullptr);

  // RoomTag 2 picks B, the second room; ShowScheduleRoom then fills the boxes, the board label and
  // the grid from it.
  w->Data().Edit.RoomTag = 2;
  w->ShowScheduleRoom();
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "B");
  EXPECT_EQ(Find<QLineEdit>("Edit4")->text(), "*");
  EXPECT_EQ(Find<QLabel>("Label4")->text(), "【B】材料一覧（確認専用）");
  EXPECT_EQ(Cell(1, 1), "X");
  EXPECT_EQ(w->Data().ScheduleRooms[2][1].I32(0), -1);

  // Ticking CheckBox8 and then CheckBox7 fills column 1 of both listed rooms with 10000; unticking
  // CheckBox7 clears it again.
  TickBox("CheckBox8");
  TickBox("CheckBox7");
  EXPECT_EQ(list->item(0, 1)->text(), "10000");
  EXPECT_EQ(list->item(1, 1)->text(), "10000");
  TickBox("CheckBox7");
  EXPECT_EQ(list->item(0, 1)->text(), "");
}

TEST_F(CFRGrid, WorkTypeGroupFilters) {
  Open();
  auto& singles = w->Data().SingleMasters[1];
  // PB has work type 内装 and EP has 塗装.
  RegisterSingleMasters(singles, 1, 0, {{"", "PB", "", "m2", "内装"}, {"", "EP", "", "m2", "塗装"}});
  w->RefreshMasterLists();
  auto* groups = Find<QTableWidget>("StringGrid3");
  auto* label = Find<QLabel>("Label33");
  auto* all = Find<QCheckBox>("CheckBox49");
  // Row 1 of StringGrid3 is the 塗装 group; choosing it shows that name in Label33, clears 全工種 and
  // leaves only EP in the singles list.
  ClickCell(groups, 1, 0);
  EXPECT_EQ(label->text(), "塗装");
  EXPECT_FALSE(all->isChecked());
  EXPECT_EQ(Find<QTableWidget>("StringGrid2")->rowCount(), 1);
  // Ticking 全工種 shows both singles; unticking it again leaves the label empty.
  TickBox("CheckBox49");
  EXPECT_EQ(label->text(), "全工種");
  EXPECT_EQ(Find<QTableWidget>("StringGrid2")->rowCount(), 2);
  TickBox("CheckBox49");
  EXPECT_EQ(label->text(), "");
}

}  // namespace
}  // namespace vorb
