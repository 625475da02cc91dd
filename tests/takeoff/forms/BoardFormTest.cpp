// The copy-paste board as an estimator uses it: opened by its check box,
// an entry opened by pointing at it, pasted into the open room by a click
// (and gone from the board with 切貼), refused without an open room, and
// the whole board erased after its question.
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <algorithm>

#include "../items/ItemTestHelpers.h"
#include "RoomsFormFixture.h"
#include "takeoff/items/CfPasteBoard.h"

namespace vorb::test {
namespace {

struct BoardForm : RoomsFormFixture {
  void SetUp() override {
    RoomsFormFixture::SetUp();
    AddProjectRoom("事務室", 0, 1, 2.5f, {Item(301, "PB", 0, "4*2.5"), Item(301, "↑")});
    // One entry of two wall rows copied from another room.
    CfNamedEntryRec e = NamedEntry(0, "2_1F会議室:-1");
    d.CfPasteBoardItems = {Item(301, "ｸﾛｽ", 12.5f), Item(301, "↑", 0.005f)};
    e.SetI32(4, 2);
    e.SetF32(8, kBoardClosed);
    d.CfPasteBoardIndex = {e};
    Open();
  }
  QTableWidget* Entries() { return Find<QTableWidget>("StringGrid9"); }
  void PointAtEntry(int row) {
    const QPoint at = Entries()->visualRect(Entries()->model()->index(row, 1)).center();
    QMouseEvent move(QEvent::MouseMove, at, Entries()->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Entries()->viewport(), &move);
    QApplication::processEvents();
  }
  void ClickEntry(int row) {
    QTest::mouseClick(Entries()->viewport(), Qt::LeftButton, {},
                      Entries()->visualRect(Entries()->model()->index(row, 1)).center());
    QApplication::processEvents();
  }
  void ClickTab(const char* bar, int index) {
    auto* tabs = Find<QTabBar>(bar);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
    QApplication::processEvents();
  }
  void OpenBoard() {
    auto* box = Find<QCheckBox>("CheckBox111");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QApplication::processEvents();
  }
  // The StringGrid5 row whose name is name (-1 none).
  int GridRowOf(const std::string& name) {
    auto* g = Find<QTableWidget>("StringGrid5");
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->item(r, kGridName) && g->item(r, kGridName)->text().toStdString() == name) return r;
    return -1;
  }
  void ClickGridCell(int row, int col) {
    auto* g = Find<QTableWidget>("StringGrid5");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
    QApplication::processEvents();
  }
  // Whether the board list shows entry row as the open one (bold on yellow).
  bool ShownOpen(int row) {
    auto* it = Entries()->item(row, 1);
    return it && it->background().color() == QColor(255, 255, 0);
  }
  std::string Caption() { return Find<QCheckBox>("CheckBox111")->text().toStdString(); }
};

TEST_F(BoardForm, APointedEntryIsPastedIntoTheOpenRoomAndLeavesTheBoard) {
  OpenBoard();
  EXPECT_TRUE(Find<QWidget>("Panel167")->isVisible());
  EXPECT_EQ(Find<QCheckBox>("CheckBox111")->text(), "ｺﾋﾟﾍﾟ板[01]");
  // Without an open room nothing is pasted.
  PointAtEntry(0);
  ClickEntry(0);
  EXPECT_EQ(io.LastText(), "計算済み部屋を編集中の時のみ保存されているｺﾋﾟﾍﾟ項目を投入できます。");
  ClickRoomRow(0);
  QApplication::processEvents();
  ASSERT_EQ(w->Editor().RoomEditState, 2);
  ClickTab("PageControl2", 2);  // 壁
  PointAtEntry(0);
  auto* items = Find<QTableWidget>("StringGrid10");
  ASSERT_EQ(items->rowCount(), 2);
  EXPECT_EQ(items->item(0, 1)->text(), "ｸﾛｽ");
  const int before = w->Editor().Grid.RowCount();
  ClickEntry(0);
  const CfGrid& g = w->Editor().Grid;
  EXPECT_EQ(g.RowCount(), before + 2);
  std::vector<std::string> names = Column(g, kGridName), qty = Column(g, kGridQty);
  const auto at = std::find(names.begin(), names.end(), "ｸﾛｽ");
  ASSERT_NE(at, names.end());
  const size_t k = static_cast<size_t>(at - names.begin());
  EXPECT_EQ(qty[k], "12.500");
  EXPECT_EQ(qty[k + 1], "");  // 0.005 is no quantity
  EXPECT_TRUE(w->Data().CfPasteBoardIndex.empty());  // 切貼
  EXPECT_EQ(Find<QCheckBox>("CheckBox111")->text(), "ｺﾋﾟﾍﾟ板[00]");
}

TEST_F(BoardForm, TheListFollowsCopyPreviewWithdrawPasteAndThePartTab) {
  // A floor entry: without a room the shown part's entries come first.
  CfNamedEntryRec floorEntry = NamedEntry(2, "0_1F廊下:-1");
  floorEntry.SetI32(4, 3);
  floorEntry.SetF32(8, kBoardClosed);
  w->Data().CfPasteBoardItems.push_back(Item(101, "ﾓﾙﾀﾙ", 1));
  w->Data().CfPasteBoardIndex.push_back(floorEntry);
  OpenBoard();
  ASSERT_EQ(Caption(), "ｺﾋﾟﾍﾟ板[02]");
  EXPECT_EQ(Entries()->item(0, 2)->text(), "@[床]");
  ClickRoomRow(0);
  QApplication::processEvents();
  ClickTab("PageControl2", 2);  // 壁: its entries move up
  EXPECT_EQ(Entries()->item(0, 2)->text(), "@[壁]");

  // Ctrl+C lists the new entry at once.
  const int pb = GridRowOf("PB");
  ASSERT_GE(pb, 0);
  ClickGridCell(pb, kGridName);
  Press(Qt::Key_Down, Qt::ShiftModifier);
  Press(Qt::Key_Down, Qt::ShiftModifier);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(GridRowOf("PB"), -1);
  EXPECT_EQ(Caption(), "ｺﾋﾟﾍﾟ板[03]");
  ASSERT_EQ(Entries()->rowCount(), 3);
  for (int r = 0; r < 3; ++r) EXPECT_FALSE(ShownOpen(r)) << r;

  // Ctrl+P shows the previewed entry open; Esc closes it again.
  Press(Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(ShownOpen(0));
  EXPECT_EQ(Find<QTableWidget>("StringGrid10")->rowCount(), 2);
  Press(Qt::Key_Escape);
  EXPECT_FALSE(ShownOpen(0));
  // Ctrl+V with 切貼 takes the entry off the list.
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_GE(GridRowOf("ｸﾛｽ"), 0);
  EXPECT_EQ(Caption(), "ｺﾋﾟﾍﾟ板[02]");
  EXPECT_EQ(Entries()->rowCount(), 2);
}

TEST_F(BoardForm, AnEntryOpenedOnTheBoardIsNoMarkedRangeOfTheGrid) {
  OpenBoard();
  ClickRoomRow(0);
  QApplication::processEvents();
  ClickTab("PageControl2", 2);  // 壁, the entry's part
  PointAtEntry(0);
  ASSERT_EQ(w->Data().CfPasteBoardIndex[0].F32(8), kBoardOpen);
  const int pb = GridRowOf("PB");
  ASSERT_GE(pb, 0);
  const int rows = Find<QTableWidget>("StringGrid5")->rowCount();
  // Ctrl+C copies nothing and cuts nothing: the open entry keeps its rows.
  ClickGridCell(pb, kGridName);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Find<QTableWidget>("StringGrid5")->rowCount(), rows);
  EXPECT_EQ(GridRowOf("PB"), pb);
  ASSERT_EQ(w->Data().CfPasteBoardIndex.size(), 1u);
  EXPECT_EQ(w->Data().CfPasteBoardIndex[0].I32(0), 0);
  EXPECT_EQ(w->Data().CfPasteBoardIndex[0].I32(4), 2);
  ASSERT_EQ(w->Data().CfPasteBoardItems.size(), 2u);
  // Shift+Down starts a range of its own instead of stretching the entry,
  // and pointing at the board leaves that range alone.
  Press(Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_EQ(w->Data().CfPasteBoardIndex.size(), 2u);
  EXPECT_EQ(w->Data().CfPasteBoardIndex[0].I32(4), 2);
  PointAtEntry(1);
  PointAtEntry(0);
  EXPECT_EQ(w->Data().CfPasteBoardIndex[1].F32(8), kBoardCopied);
  ClickGridCell(pb + 1, kGridName);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(GridRowOf("PB"), -1);
  ASSERT_EQ(w->Data().CfPasteBoardItems.size(), 3u);
  EXPECT_EQ(w->Data().CfPasteBoardItems[0].Name(), "ｸﾛｽ");
  EXPECT_EQ(w->Data().CfPasteBoardItems[2].Name(), "PB");
}

TEST_F(BoardForm, ErasingTheBoardAsksFirst) {
  OpenBoard();
  io.answers = {Answer::No};
  QTest::mouseClick(Find<QPushButton>("BitBtn66"), Qt::LeftButton);
  EXPECT_EQ(w->Data().CfPasteBoardIndex.size(), 1u);
  io.answers = {Answer::Yes};
  QTest::mouseClick(Find<QPushButton>("BitBtn66"), Qt::LeftButton);
  EXPECT_TRUE(w->Data().CfPasteBoardIndex.empty());
  EXPECT_TRUE(w->Data().CfPasteBoardItems.empty());
  EXPECT_EQ(Entries()->rowCount(), 1);  // one empty row stays
}

}  // namespace
}  // namespace vorb::test
