// The view controls of 共通仕上表: the header grid and the widths it gives,
// the room list's check column, the list board's type size, the spare
// header cell, the take-off colour list, the small-part list's focus and
// text an input method commits into the part grid.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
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

struct CFRView : ::testing::Test {
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work, share;
  std::unique_ptr<TCFR> w;
  QTableWidget* grid = nullptr;

  void SetUp() override {
    share = home.Sub("prog");
    work = home.Sub("proj/Tmp");
    G().BukkenHeader.ProjectName = "テスト";
  }
  void Open(const QString& edition = "F") {
    w = std::make_unique<TCFR>(work, share, edition);
    w->OpenAddress = [](const QString&) {};
    test::StartTyping(w.get());
    QApplication::processEvents();
    grid = Find<QTableWidget>("StringGrid5");
  }
  template <class W = QWidget>
  W* Find(const char* name) {
    return w->findChild<W*>(name);
  }
  void ClickCell(QTableWidget* g, int row, int col) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(row, col)).center());
    QApplication::processEvents();
  }
  // Check boxes and radio buttons take a click on their mark.
  void Choose(const char* name) {
    auto* b = Find<QAbstractButton>(name);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    QApplication::processEvents();
  }
  void Rooms(const std::vector<std::string>& names) {
    TCFRData d;
    d.WorkFolder = work;
    d.ShareFolder = share;
    for (const auto& name : names) {
      ScheduleRoomRec r;
      r.SetName(name);
      r.SetRun(0, 0);
      for (int g = 0; g < 6; ++g) SetRoomCopyRef(r, g, -1);
      d.ScheduleRooms[kInteriorTab].push_back(r);
    }
    ASSERT_TRUE(SaveScheduleData(d));
  }
  void Resize(int width, int height) {
    w->showNormal();
    w->resize(width, height);
    QApplication::processEvents();
  }
};

TEST_F(CFRView, InputMethodTextOpensTheCellWhole) {
  // Typing starts an empty cell and replaces a filled one, the first
  // character included.
  const struct {
    const char* before;
    const char* typed;
    const char* after;
  } cases[] = {
      {"", "フローリング", "フローリング"},
      {"OLD", "床", "床"},
      {"", "ｸﾛｽ張", "ｸﾛｽ張"},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SetCellText(grid, 1, 1, c.before);
    ClickCell(grid, 1, 1);
    test::ExpectFocus(grid);
    test::Type(c.typed);
    test::Press(Qt::Key_Return);
    EXPECT_EQ(CellText(grid, 1, 1), c.after);
  }
}

TEST_F(CFRView, HeaderGridLabelsThePartGridColumns) {
  Open();
  auto* header = Find<QTableWidget>("StringGrid4");
  EXPECT_TRUE(header->isVisible());
  EXPECT_TRUE(grid->horizontalHeader()->isHidden());
  EXPECT_EQ(CellText(header, 0, 1), "名称");
  EXPECT_EQ(CellText(header, 0, 4), "工種");
  // At any width the captions stand over their columns, and the change
  // rows take the same columns.
  Choose("CheckBox8");
  Choose("CheckBox10");
  for (int width : {1600, 1100}) {
    SCOPED_TRACE(width);
    Resize(width, 760);
    auto* Panel25 = Find("Panel25");
    for (int c = 1; c <= 3; ++c) {
      EXPECT_EQ(header->columnViewportPosition(c), grid->columnViewportPosition(c));
      EXPECT_EQ(header->columnWidth(c), grid->columnWidth(c));
      EXPECT_EQ(Find<QTableWidget>("StringGrid11")->columnWidth(c), grid->columnWidth(c));
    }
    // The change rows keep their work-type column beside the 変更 button.
    auto* to = Find<QTableWidget>("StringGrid11");
    EXPECT_GE(to->viewport()->width() - to->columnViewportPosition(4), 30);
    EXPECT_NEAR(grid->columnWidth(2), Panel25->width() * 0.40, 1.0);
    EXPECT_LE(header->columnViewportPosition(4) + 20, header->viewport()->width());
  }
}

TEST_F(CFRView, RoomListColumnsFitAndTheCheckColumnIsMarked) {
  Rooms({"LDK", "洋室"});
  Open();
  auto* rooms = Find<QTableWidget>("StringGrid1");
  for (int width : {1600, 1000}) {
    SCOPED_TRACE(width);
    Resize(width, 760);
    EXPECT_EQ(rooms->columnWidth(1), 54);
    EXPECT_LE(rooms->columnWidth(0) + rooms->columnWidth(1), rooms->viewport()->width());
    EXPECT_GE(rooms->columnWidth(0) + rooms->columnWidth(1), rooms->viewport()->width() - 4);
  }

  // The check column is painted pale with a grey frame only while
  // 部位共通材確認 is ticked.
  auto cell = [&] { return rooms->visualRect(rooms->model()->index(0, 1)); };
  auto pixel = [&] { return rooms->viewport()->grab().toImage().pixelColor(cell().right() - 3, cell().bottom() - 3); };
  const QColor plain = pixel();
  Choose("CheckBox8");
  Choose("CheckBox7");
  EXPECT_EQ(pixel(), QColor(0xFF, 0xF4, 0xF4));
  EXPECT_EQ(rooms->viewport()->grab().toImage().pixelColor(cell().left(), cell().center().y()),
            QColor(0x80, 0x80, 0x80));
  Choose("CheckBox7");
  EXPECT_EQ(pixel(), plain);
  // Closing the options panel unticks it, and the column is plain again.
  Choose("CheckBox7");
  Choose("CheckBox8");
  EXPECT_FALSE(Find<QCheckBox>("CheckBox7")->isChecked());
  EXPECT_EQ(pixel(), plain);
}

TEST_F(CFRView, ListBoardTypeSizeAndCaptionPanel) {
  Open();
  Resize(1500, 760);
  auto* board = Find<QTableWidget>("StringGrid7");
  Choose("CheckBox1");
  for (auto [button, size] : {std::pair{"RadioGroup1Large", 9}, std::pair{"RadioGroup1Small", 8}}) {
    SCOPED_TRACE(button);
    Choose(button);
    EXPECT_EQ(board->font().pointSize(), size);
    EXPECT_GE(board->verticalHeader()->defaultSectionSize(), QFontMetrics(board->font()).height());
    test::ExpectFocus(grid);
  }
  // The caption panel stops 400 pixels short of the place tabs' width and
  // still shows its last control whole.
  auto* Panel12 = Find("Panel12");
  auto* split = qobject_cast<QSplitter*>(Find("Panel25")->parentWidget());
  ASSERT_NE(split, nullptr);
  for (int master : {600, 1}) {  // the part pane narrower, then wider than the panel's width
    split->setSizes({split->width() - master, master});
    QApplication::processEvents();
    const int wanted = Find("PageControl1")->width() - 400;
    EXPECT_EQ(Panel12->width(), std::min(wanted, Find("Panel25")->width()));
    EXPECT_EQ(master == 1, wanted < Find("Panel25")->width());
  }
  auto* manual = Find("CheckBox34");
  EXPECT_LE(manual->geometry().right(), Panel12->width());
  EXPECT_GE(manual->width(), manual->sizeHint().width());
}

TEST_F(CFRView, EditButtonOpensTheSpareHeaderCell) {
  Open();
  ClickCell(grid, 1, 1);
  test::Press(Qt::Key_F3);  // the 壁 page shows the wall kinds
  auto* spare = Find<QTableWidget>("StringGrid9");
  ASSERT_TRUE(spare->isVisible());
  EXPECT_EQ(spare->editTriggers(), QAbstractItemView::NoEditTriggers);
  test::Click(Find<QPushButton>("BitBtn4"));
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(spare->isAncestorOf(editor));
  EXPECT_FALSE(spare->showGrid());
  test::Type("*PB");
  test::Press(Qt::Key_Return);
  EXPECT_EQ(CellText(spare, 0, 5), "*PB");
  EXPECT_EQ(spare->currentColumn(), 5);
}

TEST_F(CFRView, TakeOffListTakesNoSelectionAndHandsTheFocusOn) {
  Rooms({"LDK"});
  Open();
  auto* list = Find<QListWidget>("CheckListBox1");
  ASSERT_TRUE(list->isVisible());
  EXPECT_FALSE(list->toolTip().isEmpty());
  // No room shown: nothing has been taken off from it.
  EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0xEE, 0xFF, 0xEE));
  list->addItem("x");  // an item would not stay selected either
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  QApplication::processEvents();
  EXPECT_EQ(list->currentRow(), -1);
  EXPECT_TRUE(list->selectedItems().isEmpty());
  test::ExpectFocus(grid);
}

TEST_F(CFRView, WallCommonBoxKeepsTypedRows) {
  Open();
  ClickCell(grid, 1, 1);
  test::Type("FL");
  test::Press(Qt::Key_Down);
  test::Type("t12");  // left in its editor
  Choose("CheckBox14");
  EXPECT_EQ(CellText(grid, 1, 1), "FL");
  EXPECT_EQ(CellText(grid, 2, 1), "t12");
  test::ExpectFocus(grid);
}

TEST_F(CFRView, ClickedSmallPartListTakesTheKeys) {
  Open("");
  auto* tabs = Find<QTabWidget>("PageControl1");
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
  auto* balcony = Find("RadioGroup2")->findChildren<QRadioButton*>().at(1);
  QTest::mouseClick(balcony, Qt::LeftButton, {}, QPoint(8, balcony->height() / 2));
  auto* list = Find<QListWidget>("ListBox4");
  int at = 1;
  while (!CellText(grid, at, 1).isEmpty()) ++at;
  ClickCell(grid, at, 1);

  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  QApplication::processEvents();
  test::ExpectFocus(list);
  EXPECT_EQ(list->currentRow(), 1);
  test::Press(Qt::Key_Return);
  EXPECT_EQ(CellText(grid, at, 1), "*上げ裏");
  test::ExpectFocus(grid);

  // A double click picks too.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  QApplication::processEvents();
  EXPECT_EQ(CellText(grid, at + 1, 1), "*上げ裏");
}

TEST_F(CFRView, ChangeModeKeepsTheTwinListClosed) {
  Open();
  Choose("CheckBox8");
  Choose("CheckBox10");
  EXPECT_TRUE(Find("CheckListBox3")->isVisible());
  EXPECT_FALSE(Find("ListBox3")->isVisible());
  EXPECT_EQ(Find("CheckListBox3")->parentWidget(), Find("Panel88"));
}

}  // namespace
}  // namespace vorb
