// The item grid of the part tabs as an estimator uses it: the Enter walk,
// formulas refused or summed, the jumps over small-part blocks, clicks that
// may not move the cursor, the copy-paste board by keys, the part tabs and
// the two clearing buttons.
#include <QCheckBox>
#include <QLabel>
#include <QToolTip>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "ItemGridFormFixture.h"
#include "common/UserIO.h"
#include "takeoff/items/CfFormulaCheck.h"
#include "takeoff/items/CfPasteBoard.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kZeroMsg = "計算式の記入がおかしいか、最終結果が0.00(ゼロ)になっています。";

// Each case reopens the window on a material and its "↑" and enters a formula in row 1. An
// accepted formula moves the cursor down to row 2 and fills the quantity; a refused one stays in
// the cell with an empty quantity, and the cursor stays on row 1.
TEST_F(ItemGridForm, AFormulaIsSummedIntoItsLayerOrRefusedWithTheCursorKept) {
  struct Case {
    const char* formula;
    std::string message;  // empty: accepted
    const char* quantity;
  };
  const Case cases[] = {
      {"2*0", kZeroMsg, ""},
      {"3<4", kFormulaCompareMsg, ""},
      {"2*(", "【ﾓﾙﾀﾙ】の計算式「0.000+2*(」を計算できません。Checkをお願いします。", ""},
      {"2*3", "", "6.000"},
  };
  for (const Case& c : cases) {
    // Open builds a new window each time, so every case starts from the same two rows. The grid
    // pads them with an empty row 0 and an empty trailing row.
    Open({GridItem(101, "ﾓﾙﾀﾙ"), GridItem(101, "↑")});
    ASSERT_EQ(Names(), (Strings{"", "ﾓﾙﾀﾙ", "↑", ""}));
    // This clears the recorded messages so that LastText holds only this case's dialog; the
    // accepted case expects it to be empty.
    io.Clear();
    ClickCell(1, kGridFormula);
    Type(c.formula);
    Press(Qt::Key_Return);
    EXPECT_EQ(io.LastText(), c.message) << c.formula;
    EXPECT_EQ(Cell(1, kGridFormula), c.formula);
    EXPECT_EQ(Cell(1, kGridQty), c.quantity) << c.formula;
    EXPECT_EQ(At(), std::make_pair(c.message.empty() ? 2 : 1, int(kGridFormula))) << c.formula;
    EXPECT_EQ(QApplication::focusWidget(), grid);
  }
  // The accepted quantity is the room's row, the typed formula with it.
  const auto& items = w->Editor().Room.items;
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[1].Str(kItemFormula, 255), "2*3");
  EXPECT_FLOAT_EQ(items[1].Quantity(), 6.0f);
}

TEST_F(ItemGridForm, EnterWalksANewMaterialAndClosesItsLayer) {
  Open({GridItem(101, "ﾓﾙﾀﾙ"), GridItem(101, "↑")});
  // Row 3 is the empty trailing row. The three Enters go from name to spec, and then on to the
  // work column.
  ClickCell(3, kGridName);
  Type("PB");
  Press(Qt::Key_Return);
  EXPECT_EQ(At(), std::make_pair(3, int(kGridSpec)));
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);
  EXPECT_EQ(At(), std::make_pair(3, int(kGridWork)));
  // Enter in column 5 of the last row adds a row and goes to its name.
  ASSERT_EQ(grid->rowCount(), 4);
  Press(Qt::Key_Return);
  EXPECT_EQ(grid->rowCount(), 5);
  EXPECT_EQ(At(), std::make_pair(4, int(kGridName)));
  // An empty name under a material closes the layer.
  Press(Qt::Key_Return);
  // The "↑" goes into row 4, and a new empty row 5 is appended for the next entry.
  EXPECT_EQ(Names(), (Strings{"", "ﾓﾙﾀﾙ", "↑", "PB", "↑", ""}));
  EXPECT_EQ(At(), std::make_pair(5, int(kGridName)));
}

TEST_F(ItemGridForm, UpAndDownJumpOverASmallPartBlockAndClicksCannotEnterIt) {
  Open({GridItem(101, "ﾓﾙﾀﾙ"), GridItem(101, "↑"), GridItem(101, "*ﾌﾛｱ"), GridItem(101, "ﾀｲﾙ"),
        GridItem(101, "↑"), GridItem(101, "ｸﾛｽ"), GridItem(101, "↑")});
  // The grid puts an empty row 3 before the "*" heading, so the block covers rows 4 to 6.
  ASSERT_EQ(Names(), (Strings{"", "ﾓﾙﾀﾙ", "↑", "", "*ﾌﾛｱ", "ﾀｲﾙ", "↑", "ｸﾛｽ", "↑", ""}));
  struct Case {
    int from;
    Qt::Key key;
    int to;
  };
  const Case cases[] = {
      {3, Qt::Key_Down, 7},  // onto the heading: after the block's "↑"
      {7, Qt::Key_Up, 3},    // from below its "↑": above the heading
      {1, Qt::Key_Down, 2}, {2, Qt::Key_Up, 1}, {0, Qt::Key_Up, 0}, {9, Qt::Key_Down, 9},
  };
  for (const Case& c : cases) {
    ClickCell(c.from, kGridName);
    ASSERT_EQ(At().first, c.from);
    Press(c.key);
    EXPECT_EQ(At(), std::make_pair(c.to, int(kGridName))) << c.from;
  }
  // A quantity cell or a row of the block leaves the cursor where it was.
  ClickCell(7, kGridSpec);
  for (auto [row, col] : {std::pair{7, int(kGridQty)}, std::pair{5, int(kGridName)}, std::pair{4, int(kGridFormula)}}) {
    ClickCell(row, col);
    EXPECT_EQ(At(), std::make_pair(7, int(kGridSpec))) << row << "," << col;
  }
}

TEST_F(ItemGridForm, MarkedRowsAreCutToTheBoardPreviewedWithdrawnAndPasted) {
  Open({GridItem(101, "A"), GridItem(101, "B"), GridItem(101, "↑"), GridItem(101, "C"), GridItem(101, "↑")});
  ASSERT_EQ(Names(), (Strings{"", "A", "B", "↑", "C", "↑", ""}));
  auto& board = w->Data().CfPasteBoardIndex;
  ClickCell(1, kGridName);
  // Two Shift+Down presses from row 1 leave the cursor on row 3. They open a single board entry,
  // still marked as copied.
  Press(Qt::Key_Down, Qt::ShiftModifier);
  Press(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(At().first, 3);
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0].F32(8), kBoardCopied);
  // 切取 (the default) takes the marked rows out of the grid.
  Press(Qt::Key_C, Qt::ControlModifier);
  // Only A and B leave the grid, the two rows stored on the board. The cursor falls back to row 1.
  EXPECT_EQ(Names(), (Strings{"", "↑", "C", "↑", ""}));
  EXPECT_EQ(At().first, 1);
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0].F32(8), kBoardClosed);
  ASSERT_EQ(w->Data().CfPasteBoardItems.size(), 2u);
  EXPECT_EQ(w->Data().CfPasteBoardItems[1].Name(), "B");

  // A range marked and unmarked again is dropped alone; the stored entry stays.
  ClickCell(2, kGridName);
  Press(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(board.size(), 2u);
  Press(Qt::Key_Up, Qt::ShiftModifier);
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0].F32(8), kBoardClosed);

  // Ctrl+P shows the entry at the cursor; Ctrl+C over it is refused; Esc
  // withdraws it.
  ClickCell(4, kGridName);
  Press(Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(Names(), (Strings{"", "↑", "C", "↑", "A", "B", ""}));
  Press(Qt::Key_C, Qt::ControlModifier);
  // The refused Ctrl+C stores nothing, so the stored count stays at 2.
  EXPECT_EQ(w->Data().CfPasteBoardItems.size(), 2u);
  EXPECT_EQ(Names(), (Strings{"", "↑", "C", "↑", "A", "B", ""}));
  Press(Qt::Key_Escape);
  EXPECT_EQ(Names(), (Strings{"", "↑", "C", "↑", ""}));
  // Esc removes only the previewed rows; the cursor stays on row 4.
  EXPECT_EQ(At(), std::make_pair(4, int(kGridName)));
  // Ctrl+V pastes it, and with 切貼 it leaves the board.
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Names(), (Strings{"", "↑", "C", "↑", "A", "B", ""}));
  EXPECT_TRUE(board.empty());
}

// This is the 複写 mode, so Ctrl+C leaves the marked rows in the grid.
TEST_F(ItemGridForm, CopyKeepsTheRowsAndRowsWithoutNameOrFormulaAreNotStored) {
  Open({GridItem(101, "A"), GridItem(101, "↑")});
  Click(Find<QRadioButton>("RadioGroup39Copy"));
  ClickCell(0, kGridName);
  Press(Qt::Key_Down, Qt::ShiftModifier);  // an empty row starts no range
  EXPECT_TRUE(w->Data().CfPasteBoardIndex.empty());
  // The cursor is now on row 1, so this range starts at A. The stored rows are A first and then
  // its "↑".
  Press(Qt::Key_Down, Qt::ShiftModifier);
  Press(Qt::Key_Down, Qt::ShiftModifier);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Names(), (Strings{"", "A", "↑", ""}));
  ASSERT_EQ(w->Data().CfPasteBoardItems.size(), 2u);
  EXPECT_EQ(w->Data().CfPasteBoardItems[0].Name(), "A");
}

TEST_F(ItemGridForm, PartTabsKeepTheRowsOfThePartThatIsLeft) {
  // Code 101 rows belong to tab 0 and code 301 rows to tab 2. This is why F3, which selects index
  // 2, shows only PB.
  Open({GridItem(101, "ﾓﾙﾀﾙ"), GridItem(101, "↑"), GridItem(301, "PB"), GridItem(301, "↑")});
  auto* tabs = Find<QTabBar>("PageControl2");
  ClickCell(3, kGridName);
  Type("ｸﾛｽ");
  Press(Qt::Key_Return);
  Press(Qt::Key_F3);
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_EQ(Names(), (Strings{"", "PB", "↑", ""}));
  ClickTab(tabs, 0);
  // ｸﾛｽ, typed on tab 0, is still there after the round trip through tab 2.
  EXPECT_EQ(Names(), (Strings{"", "ﾓﾙﾀﾙ", "↑", "ｸﾛｽ", ""}));
  // 雑 takes its marker rows by Ctrl+S and Ctrl+M; other parts do not.
  ClickCell(4, kGridName);
  Press(Qt::Key_S, Qt::ControlModifier);
  // On tab 0, Ctrl+S leaves the row empty.
  EXPECT_EQ(Cell(4, kGridName), "");
  Press(Qt::Key_F5);
  ClickCell(0, kGridName);
  Press(Qt::Key_S, Qt::ControlModifier);
  Press(Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(Names(), (Strings{"<S>", "<M>", ""}));
  // After the two markers are placed, the cursor is on the next empty row.
  EXPECT_EQ(At(), std::make_pair(2, int(kGridName)));
}

TEST_F(ItemGridForm, InsertAndCtrlDeleteOpenAndRemoveRows) {
  Open({GridItem(101, "A"), GridItem(101, "B"), GridItem(101, "↑")});
  ClickCell(2, kGridName);
  // Insert opens an empty row at the cursor and pushes B down. Ctrl+Delete then removes that same
  // row 2.
  Press(Qt::Key_Insert);
  EXPECT_EQ(Names(), (Strings{"", "A", "", "B", "↑", ""}));
  Press(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Names(), (Strings{"", "A", "B", "↑", ""}));
  // The part's rows follow the grid at once.
  Strings rows;
  for (const auto& it : w->Editor().Room.items)
    if (!it.Name().empty()) rows.push_back(it.Name());
  EXPECT_EQ(rows, (Strings{"A", "B", "↑"}));
}

TEST_F(ItemGridForm, TheClearingButtonsAskFirstAndTouchOnlyTheHandMadeRowsOfThePart) {
  const std::string ask = "部（下に表示中）で手動入力された全材料を削除します。\r\n削除を実行すれば、【床】部はVorbFNの自動計算部のみ計上することになります。\r\nよろしいですか？";
  // Each room item becomes "name=formula", so a cleared formula shows as "ﾜｯｸｽ=" and a deleted row
  // does not show at all.
  auto rows = [this] {
    Strings out;
    for (const auto& it : w->Editor().Room.items) out.push_back(it.Name() + "=" + it.Str(kItemFormula, 255));
    return out;
  };
  Open({GridItem(101, "ﾜｯｸｽ", "2", 2), GridItem(101, "↑"), GridItem(301, "PB", "3", 3), GridItem(301, "↑")});
  auto has = [&](const std::string& row) {
    Strings r = rows();
    return std::find(r.begin(), r.end(), row) != r.end();
  };
  // Answers are used in order. With No, BitBtn44 asks its question but changes nothing.
  io.answers = {Answer::No};
  Click(Find<QPushButton>("BitBtn44"));
  ASSERT_FALSE(io.shown.empty());
  EXPECT_EQ(io.shown[0].text,
            "【床】部（下に表示中）で手動入力された全材料の式を消去します。\r\n消去を実行すれば手動入力材料の計算式が消えて数量ゼロとなります。\r\nよろしいですか？");
  EXPECT_TRUE(has("ﾜｯｸｽ=2"));
  io.Clear();
  io.answers = {Answer::Yes};
  Click(Find<QPushButton>("BitBtn44"));
  // With Yes, BitBtn44 empties the formula of the tab 0 material. The tab 2 row keeps "3".
  EXPECT_TRUE(has("ﾜｯｸｽ="));
  EXPECT_TRUE(has("PB=3"));
  io.Clear();
  io.answers = {Answer::Yes};
  Click(Find<QPushButton>("BitBtn43"));
  ASSERT_FALSE(io.shown.empty());
  // Both questions name the shown part, here 【床】 for tab 0. BitBtn43 then removes the tab 0 row
  // itself.
  EXPECT_EQ(io.shown[0].text, "【床】" + ask);
  EXPECT_FALSE(has("ﾜｯｸｽ="));
  EXPECT_TRUE(has("PB=3"));
  EXPECT_EQ(QApplication::focusWidget(), grid);
}

TEST_F(ItemGridForm, EnterOnALineRangeRecalculatesTheRoomIntoTheOverview) {
  Open({GridItem(101, "ﾓﾙﾀﾙ"), GridItem(101, "↑")});
  auto* overview = Find<QTableWidget>("StringGrid7");
  auto* box = Find<QCheckBox>("CheckBox19");  // 一覧
  // Ticking 一覧 shows the overview grid StringGrid7. Its rows are read from columns 1 and 3,
  // skipping rows with an empty column 1.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  QApplication::processEvents();
  auto shown = [&] {
    Strings rows;
    for (int r = 0; r < overview->rowCount(); ++r)
      if (overview->item(r, 1) && !overview->item(r, 1)->text().isEmpty())
        rows.push_back(overview->item(r, 1)->text().toStdString() + " " + overview->item(r, 3)->text().toStdString());
    return rows;
  };
  // The overview stays empty until Enter is pressed on the range cell. Entering a formula alone
  // does not fill it.
  EXPECT_EQ(shown(), Strings{});
  ClickCell(1, kGridFormula);
  Type("2*3");
  Press(Qt::Key_Return);
  ClickCell(1, kGridRange);
  Press(Qt::Key_Return);
  // The overview gives two decimals, while the grid's quantity cell gives three. The cursor stays
  // on the range cell.
  EXPECT_EQ(shown(), (Strings{"ﾓﾙﾀﾙ 6.00"}));
  EXPECT_EQ(Cell(1, kGridQty), "6.000");
  EXPECT_EQ(At(), std::make_pair(1, int(kGridRange)));
}

TEST_F(ItemGridForm, ThePartTabSetsTheNamedPicksAndTheOneLayerButton) {
  Open({GridItem(101, "ﾓﾙﾀﾙ"), GridItem(101, "↑")});
  auto* tabs = Find<QTabBar>("PageControl2");
  auto* named = Find<QCheckBox>("CheckBox58");  // 済雑
  auto* oneLayer = Find<QPushButton>("BitBtn26");
  ASSERT_FALSE(named->isChecked());
  EXPECT_EQ(named->text(), "済雑");
  // Tab 4 ticks 済雑 and turns the one-layer button green with its 完 label. Tab 2 unticks the box
  // again.
  ClickTab(tabs, 4);
  EXPECT_TRUE(named->isChecked());
  EXPECT_EQ(oneLayer->text(), "↑【Oneﾚｲﾔｰ完】");
  EXPECT_TRUE(oneLayer->styleSheet().contains("#008000"));  // green
  ClickTab(tabs, 2);
  EXPECT_FALSE(named->isChecked());
  // The box can still be ticked by hand on any part.
  QTest::mouseClick(named, Qt::LeftButton, {}, QPoint(6, named->height() / 2));
  EXPECT_TRUE(named->isChecked());
}

TEST_F(ItemGridForm, CtrlArrowsShowWhichMasterGridTheKeysActOn) {
  Open({GridItem(101, "ﾓﾙﾀﾙ"), GridItem(101, "↑")});
  auto colour = [this](const char* name) { return Find<QLabel>(name)->palette().color(QPalette::Window); };
  auto* toMasters = Find<QLabel>("Label34");
  auto* back = Find<QLabel>("Label50");
  EXPECT_EQ(toMasters->text(), "[Ctrl]+[↑↓}=ﾏｽﾀKb");
  EXPECT_EQ(back->text(), "[Ctrl]+[←]=戻り");
  const QColor yellow(255, 255, 0), pink(0xD2, 0xD2, 0xFF);
  ClickCell(1, kGridName);
  // The composite colour belongs to Panel89 and the single colour to Panel104. masters is true
  // while the keys act on a master grid; only then is Label34 disabled and Label50 enabled.
  struct Case {
    Qt::Key key;
    QColor composite, single;
    bool masters;
  };
  const Case cases[] = {
      {Qt::Key_Down, QToolTip::palette().color(QPalette::ToolTipBase), yellow, true},
      {Qt::Key_Up, yellow, pink, true},
      {Qt::Key_Left, QToolTip::palette().color(QPalette::ToolTipBase), pink, false},
  };
  for (const Case& c : cases) {
    Press(c.key, Qt::ControlModifier);
    EXPECT_EQ(colour("Panel89"), c.composite) << c.key;
    EXPECT_EQ(colour("Panel104"), c.single) << c.key;
    EXPECT_EQ(toMasters->isEnabled(), !c.masters) << c.key;
    EXPECT_EQ(back->isEnabled(), c.masters) << c.key;
  }
}

}  // namespace
}  // namespace vorb::test
