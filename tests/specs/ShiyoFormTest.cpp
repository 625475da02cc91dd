// The specification windows driven with the keys and clicks of a user;
// what was entered is looked for in the files the window writes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "app/forms/SecondMenu1.h"
#include "common/forms/PrintPreview.h"
#include "specs/ShiyoSub.h"
#include "specs/ShiyoTestSupport.h"
#include "specs/forms/Shiyo1.h"
#include "specs/forms/ShiyoHokyoForm1.h"
#include "support/GridKeys.h"
#include "support/Keyboard.h"
#include "support/LayoutCheck.h"

namespace vorb {
namespace {

struct ShiyoForm : test::ShiyoFixture {
  template <class W>
  static W* Find(QWidget& w, const char* name) {
    // A missing child is reported by object name as a non-fatal failure, and null is then returned
    // to the caller.
    W* c = w.findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static QTableWidget* Grid(QWidget& w, const char* name) { return Find<QTableWidget>(w, name); }
  static QString Cell(QTableWidget* g, int row, int col) {
    // A cell that never got an item reads as an empty string, so untouched cells compare equal to
    // "".
    const QTableWidgetItem* it = g->item(row, col);
    return it ? it->text() : QString();
  }

  // The specification as the work folder holds it after the window closed.
  TShiyoData Saved() {
    // Data() points a fresh record at the work and share folders. OpenShiyoData then fills it from
    // the files there. The local scripted IO holds one Yes answer for the duration of that read.
    TShiyoData d = Data();
    test::ScriptedUserIO quiet;
    quiet.answers = {Answer::Yes};
    OpenShiyoData(d);
    return d;
  }

  // Closes the window, saving to the project only.
  void CloseToProject(TShiyo& w) {
    // Answers are used in the order the close asks: Yes to the first question, No to the second.
    // processEvents lets the queued close finish before a test reads the files.
    io.answers = {Answer::Yes, Answer::No};
    w.close();
    QCoreApplication::processEvents();
  }
};

TEST_F(ShiyoForm, StandardGridTakesTypedLengths) {
  TShiyo w(work, share);
  test::StartTyping(&w);
  EXPECT_EQ(w.windowTitle(), QString("計算仕様( 共有 )"));
  QTableWidget* base = Grid(w, "sgrShiyoBase");
  test::ExpectFocus(base);
  EXPECT_EQ(Cell(base, 0, 2), "規格なし");

  // The footing's 継手 and フック of 規格なし, typed where the window starts.
  test::TypeIntoCurrentCell(base, "40");
  // A bare "40" typed into the starting cell (row 2, column 2) is shown as "40d", and the cursor
  // steps down to row 3.
  EXPECT_EQ(Cell(base, 2, 2), "40d");
  EXPECT_EQ(base->currentRow(), 3);
  test::TypeIntoCurrentCell(base, "0.15m");
  EXPECT_EQ(Cell(base, 3, 2), "0.15m");

  // The beam's grade 1: a name, an anchorage, and texts the cells refuse.
  test::Click(Find<QPushButton>(w, "btG"));
  // The section label is laid out inside the beam button, not beside it.
  EXPECT_EQ(Find<QWidget>(w, "lblSection")->parentWidget(), Find<QWidget>(w, "btG"));
  EXPECT_EQ(Cell(base, 6, 1), "上筋柱へ");
  test::TypeCell(base, 0, 3, "SD345");
  test::TypeCell(base, 6, 3, "35");
  EXPECT_EQ(Cell(base, 6, 3), "35d");
  io.Clear();
  test::TypeCell(base, 7, 3, "1.2.3");
  // A malformed length is refused: the cell shows "0" and the message is 入力が不適切です.
  EXPECT_EQ(Cell(base, 7, 3), "0");
  EXPECT_EQ(io.LastText(), "入力が不適切です");
  test::TypeCell(base, 8, 3, "123.5");
  EXPECT_EQ(Cell(base, 8, 3), "");
  EXPECT_EQ(io.LastText(), "５バイト以内で入力してください");
  test::TypeCell(base, 9, 3, "40mm");
  EXPECT_EQ(io.LastText(), "入力が不適切です");
  test::TypeCell(base, 10, 3, "4x");
  // A letter other than d or m is named in its own message, which ends with two valid examples.
  EXPECT_EQ(io.LastText(), "xは使用できません\r\n例　40d  0.15m");
  test::ExpectFocus(base);

  // The column's extensions.
  test::Click(Find<QPushButton>(w, "btC"));
  test::TypeCell(base, 4, 2, "H/2");
  test::TypeCell(base, 5, 2, "2");
  EXPECT_EQ(Cell(base, 5, 2), "2m");
  CloseToProject(w);

  // Grid column c is grade c-2 in At(part, grade, type): column 3 is grade 1 of the girder, and
  // column 2 is grade 0. Footing rows 2 and 3 land at offsets 16 and 22; girder rows 6 to 9 land
  // at 34, 40, 46 and 52; column rows 4 and 5 land at 28 and 34.
  const TShiyoData d = Saved();
  EXPECT_EQ(SpecText(d.Tables->At(kShiyoFooting, 0, 0), 16), "40d");
  EXPECT_EQ(SpecText(d.Tables->At(kShiyoFooting, 0, 0), 22), "0.15m");
  EXPECT_EQ(GradeName(d.Tables->At(kShiyoGirder, 1, 0)), "SD345");
  EXPECT_EQ(SpecText(d.Tables->At(kShiyoGirder, 1, 0), 34), "35d");
  // The refused texts stay as they were shown: "1.2.3" stored "0", "123.5" stored "", "40mm"
  // stored "0".
  EXPECT_EQ(SpecText(d.Tables->At(kShiyoGirder, 1, 0), 40), "0");
  EXPECT_EQ(SpecText(d.Tables->At(kShiyoGirder, 1, 0), 46), "");
  EXPECT_EQ(SpecText(d.Tables->At(kShiyoGirder, 1, 0), 52), "0");
  EXPECT_EQ(SpecText(d.Tables->At(kShiyoColumn, 0, 0), 28), "H/2");
  EXPECT_EQ(SpecText(d.Tables->At(kShiyoColumn, 0, 0), 34), "2m");
}

TEST_F(ShiyoForm, TypeGridsAndConcreteNames) {
  TShiyo w(work, share);
  test::StartTyping(&w);
  QTableWidget* names = Grid(w, "sgrConName");
  test::TypeCell(names, 0, 1, "Fc21");
  test::ExpectFocus(names);
  EXPECT_EQ(names->currentRow(), 1);
  test::TypeIntoCurrentCell(names, "Fc24");
  test::TypeIntoCurrentCell(names, "Fc27");
  io.Clear();
  test::TypeIntoCurrentCell(names, "Fc21");
  EXPECT_EQ(io.LastText(), "同じ名称がすでに登録されています。");
  // A duplicate name empties its row and the cursor does not advance, so it stays on row 3.
  EXPECT_EQ(names->currentRow(), 3) << "an emptied row keeps the cursor";

  // Floor entry 2 (1F) of 基礎 is cast with kind 3.
  QTableWidget* con = Grid(w, "sgrConType");
  // Kind 3 typed in row 1, column 0 is saved as Entry[0+2] = 2, one less than the typed kind.
  // Enter then moves the cursor one column right.
  test::TypeCell(con, 1, 0, "3");
  EXPECT_EQ(con->currentColumn(), 1) << "Enter moves right";
  io.Clear();
  test::TypeIntoCurrentCell(con, "9");
  EXPECT_EQ(io.LastText(), "該当するコンクリート種類は登録されていません。");
  // An unregistered kind 9 is refused, and the cell falls back to "1", which is stored as 0.
  EXPECT_EQ(Cell(con, 1, 1), "1");

  // Deleting the name of kind 2 and leaving the names keeps kind 3 in place.
  test::TypeCell(names, 1, 1, "");
  test::Click(Find<QPushButton>(w, "btDispMode"));
  EXPECT_EQ(Find<QPushButton>(w, "btDispMode")->text(), "表示モード");
  EXPECT_EQ(Cell(names, 1, 1), "");
  EXPECT_EQ(Cell(names, 2, 1), "Fc27");
  EXPECT_EQ(Cell(con, 1, 0), "Fc27");

  // Specification types: 2 for 柱 on 2F, copied to the right.
  QTableWidget* types = Grid(w, "sgrShiyoType");
  test::TypeCell(types, 2, 4, "2");
  test::TypeCell(types, 2, 4, "2", false);
  // Escape leaves the cell, so the right-copy button acts on the last type grid entered.
  test::Press(Qt::Key_Escape);
  test::Click(Find<QPushButton>(w, "btRightCopyS"));
  EXPECT_EQ(Cell(types, 2, 8), "2");
  CloseToProject(w);

  // In the type grid, the typed "2" is saved as 1. The copy fills the 1700 block for 壁 but leaves
  // the 1000 block to the left at 0.
  const TShiyoData d = Saved();
  EXPECT_EQ(d.TypeBlock.ConName[0], "Fc21");
  EXPECT_EQ(d.TypeBlock.ConName[1], "");
  EXPECT_EQ(d.TypeBlock.ConName[2], "Fc27");
  EXPECT_EQ(d.TypeBlock.Entry[0 + 2], 2) << "基礎, floor entry 2";
  EXPECT_EQ(d.TypeBlock.Entry[1100 + 3], 1) << "柱, floor entry 3";
  EXPECT_EQ(d.TypeBlock.Entry[1700 + 3], 1) << "壁, copied";
  EXPECT_EQ(d.TypeBlock.Entry[1000 + 3], 0) << "left of the copied cell";
}

TEST_F(ShiyoForm, JointSubFormStandardValuesAndEntries) {
  TShiyo w(work, share);
  test::StartTyping(&w);
  // btPtn2 makes type 2 current, so the sub-form edits FgHokyoTable().Types[1].
  test::Click(Find<QPushButton>(w, "btPtn2"));
  bool ran = false;
  // The callback runs when the sub-form opened by btnHokyoF becomes modal. The flag `ran` proves
  // it ran before the table is checked.
  test::WhenModal([&](QWidget* modal) {
    ran = true;
    EXPECT_EQ(modal->windowTitle(), "地中梁の基礎接合部の補強");
    auto* ed11 = Find<QLineEdit>(*modal, "edHokyo11");
    test::ExpectFocus(ed11);
    // The standard set matches SetHokyoStandard: limits 0, 0.5 and 1.0, each written with two
    // decimals.
    test::Click(Find<QPushButton>(*modal, "btnNormalSet"));
    EXPECT_EQ(Find<QLineEdit>(*modal, "edHokyo12")->text(), "0.50");
    EXPECT_EQ(Find<QLineEdit>(*modal, "edHokyo22")->text(), "1.00");
    QTableWidget* f1 = Grid(*modal, "sgrHokyoF1");
    QTableWidget* f2 = Grid(*modal, "sgrHokyoF2");
    EXPECT_EQ(Cell(f1, 0, 1), "D13");
    EXPECT_EQ(Cell(f1, 1, 1), "35d+D+H+0.15");
    EXPECT_EQ(Cell(f1, 2, 1), "本3");
    EXPECT_EQ(Cell(f2, 5, 0), "　@");
    EXPECT_EQ(Cell(f2, 8, 1), "@250");

    // The middle limit typed in the upper panel shows in the lower one.
    test::Click(ed11);
    test::Press(Qt::Key_A, Qt::ControlModifier);
    test::TypeEnter("0.1");
    test::ExpectFocus(Find<QLineEdit>(*modal, "edHokyo12"));
    test::TypeEnter("0.6");
    // The middle limit is mirrored into edHokyo21 as typed ("0.6"), not reformatted to two
    // decimals.
    EXPECT_EQ(Find<QLineEdit>(*modal, "edHokyo21")->text(), "0.6");

    // Group 1 to a pitch: Space on its count row, then the pitch.
    test::TypeCell(f1, 2, 1, "", false);
    test::Press(Qt::Key_Escape);
    // Space on group 1's count row switches the group to a pitch. The header becomes ピッチ and the
    // count is cleared.
    test::Press(Qt::Key_Space);
    EXPECT_EQ(Cell(f1, 2, 0), "ピッチ");
    EXPECT_EQ(Cell(f1, 2, 1), "");
    test::TypeIntoCurrentCell(f1, "200");
    EXPECT_EQ(Cell(f1, 2, 1), "@200");
    test::ExpectFocus(f2);
    // Group 2 takes kinds D10 and D13 (indexes 1 and 2 in the fixture's names), then a formula,
    // then a total of 5. The total is split as 3 and 2 over the two kinds.
    test::TypeIntoCurrentCell(f2, "D10.D13");
    test::TypeIntoCurrentCell(f2, "35d+D+H");
    test::TypeIntoCurrentCell(f2, "5");
    EXPECT_EQ(Cell(f2, 2, 1), "本3.2");
    modal->close();
  });
  test::Click(Find<QPushButton>(w, "btnHokyoF"));
  ASSERT_TRUE(ran);
  // Only the current type (index 1) was written, and type 0 stays default-constructed.
  const ShiyoFgHokyoRec& h = FgHokyoTable().Types[1];
  EXPECT_EQ(h.Lower, 0.1f);
  EXPECT_EQ(h.Middle, 0.6f);
  EXPECT_EQ(h.Bars[0].Mode, 1);
  EXPECT_EQ(h.Bars[0].Count1, 200);
  EXPECT_EQ(h.Bars[1], (FgHokyoBarRec{1, 2, 3, 2, 2, 0, "35d+D+H"}));
  EXPECT_EQ(FgHokyoTable().Types[0], ShiyoFgHokyoRec{}) << "only the current type";
  // These answers run in the reverse order to CloseToProject: No to the first question, Yes to the
  // second. The test then expects ShiyoFgHokyo.vrb in the share folder to hold the same record.
  io.answers = {Answer::No, Answer::Yes};
  w.close();
  ShiyoFgHokyoFile saved;
  DecodeRecord(std::span<const uint8_t>(ReadBlockFile<ShiyoFgHokyoFile>(share / "ShiyoFgHokyo.vrb")->Raw), saved);
  EXPECT_EQ(saved.Types[1], h);
}

// A text that is no number is refused in both type grids: the cell shows
// what is stored and stays current; in the joint sub-form the limit keeps
// the focus with the refused text selected, so typing replaces it.
TEST_F(ShiyoForm, ARefusedNumberShowsWhatIsStored) {
  TShiyo w(work, share);
  test::StartTyping(&w);
  test::TypeCell(Grid(w, "sgrConName"), 0, 1, "Fc21");
  test::TypeIntoCurrentCell(Grid(w, "sgrConName"), "Fc24");
  // Each case may first store a valid value. It then types a refused one and checks the shown
  // text, the cursor and the focus.
  struct Case {
    const char* grid;
    int row, col;
    const char* before;  // stored first ("" for nothing typed)
    const char* refused;
    const char* shown;
  };
  // A stored kind or type n is shown as n+1, and nothing stored shows "1". So refusing "x" after
  // "2" still shows "2".
  const Case cases[] = {
      {"sgrConType", 1, 0, "", "x", "1"},   {"sgrConType", 2, 3, "2", "x", "2"},
      {"sgrShiyoType", 1, 0, "", "ab", "1"}, {"sgrShiyoType", 2, 4, "3", "ab", "3"},
  };
  for (const Case& c : cases) {
    QTableWidget* g = Grid(w, c.grid);
    // An empty `before` means nothing is typed first.
    if (*c.before) test::TypeCell(g, c.row, c.col, c.before);
    io.Clear();
    test::TypeCell(g, c.row, c.col, c.refused);
    // NotIntegerMessage builds the same text EnterShiyoType shows, as in "'x' は有効な整数値ではありません".
    EXPECT_EQ(io.LastText(), NotIntegerMessage(c.refused)) << c.grid << " " << c.refused;
    EXPECT_EQ(Cell(g, c.row, c.col), c.shown) << c.grid << " " << c.row << "," << c.col;
    EXPECT_EQ(g->currentRow(), c.row) << c.grid;
    EXPECT_EQ(g->currentColumn(), c.col) << c.grid;
    test::ExpectFocus(g);
  }

  bool ran = false;
  // No type button was clicked, so this sub-form edits type 1, that is Types[0].
  test::WhenModal([&](QWidget* modal) {
    ran = true;
    auto* ed11 = Find<QLineEdit>(*modal, "edHokyo11");
    test::ExpectFocus(ed11);
    io.Clear();
    test::TypeEnter("a");
    EXPECT_FALSE(io.LastText().empty()) << "a conversion message";
    test::ExpectFocus(ed11);
    EXPECT_EQ(ed11->text(), "a");
    // The refused text stays selected, so the next TypeEnter replaces it instead of appending to
    // it.
    EXPECT_EQ(ed11->selectedText(), "a");
    test::TypeEnter("0.2");
    test::ExpectFocus(Find<QLineEdit>(*modal, "edHokyo12"));
    modal->close();
  });
  test::Click(Find<QPushButton>(w, "btnHokyoF"));
  ASSERT_TRUE(ran);
  EXPECT_EQ(FgHokyoTable().Types[0].Lower, 0.2f);
  CloseToProject(w);
  const TShiyoData d = Saved();
  // The refused cells leave Entry[0+2] at 0. The values typed first are saved one lower: "2" at
  // 300+3 becomes 1, and "3" at 1100+3 becomes 2.
  EXPECT_EQ(d.TypeBlock.Entry[0 + 2], 0);
  EXPECT_EQ(d.TypeBlock.Entry[300 + 3], 1) << "地中梁, floor entry 3";
  EXPECT_EQ(d.TypeBlock.Entry[1100 + 3], 2) << "柱, floor entry 3";
}

// A type name of 20 bytes reads whole on its button and on the highlight;
// the type grids show their ten columns whole in both modes of the
// concrete-kind grid, kind names included.
TEST_F(ShiyoForm, TypeNamesAndTypeGridsReadWhole) {
  TShiyo w(work, share);
  test::StartTyping(&w);
  QTableWidget* names = Grid(w, "sgrConName");
  test::TypeCell(names, 0, 1, "普通");
  test::TypeCell(names, 1, 1, "Fc21");
  test::TypeCell(names, 2, 1, "軽量");
  // Kind 3 goes in row 1, column 7, then Enter moves right and kind 2 goes in column 8. Display
  // mode later shows their names, 軽量 and Fc21.
  test::TypeCell(Grid(w, "sgrConType"), 1, 7, "3");
  test::TypeIntoCurrentCell(Grid(w, "sgrConType"), "2");

  test::Click(Find<QPushButton>(w, "Button1"));
  // Row 0 of the rename grid is type 1. The name typed here is 20 bytes long, and Panel16 closes
  // the rename grid.
  test::TypeCell(Grid(w, "sgrNameChg"), 0, 0, "東京都港区芝浦三丁目");
  test::Click(Find<QPushButton>(w, "Panel16"));
  EXPECT_EQ(Find<QPushButton>(w, "btPtn1")->text(), "東京都港区芝浦三丁目");
  EXPECT_EQ(Find<QLabel>(w, "lblShiyo")->text(), "東京都港区芝浦三丁目");
  const std::set<QString> typeGrids = {"sgrConType", "sgrShiyoType"};
  // Only the left panel and the type grids: the other grids scroll.
  auto cut = [&] {
    std::vector<std::string> mine;
    for (const std::string& c : test::CutTexts(&w))
      if (c.find("btPtn") != std::string::npos || c.find("lblShiyo") != std::string::npos ||
          c.find("sgrConType") != std::string::npos || c.find("sgrShiyoType") != std::string::npos)
        mine.push_back(c);
    return mine;
  };
  auto c = cut();
  EXPECT_TRUE(c.empty()) << test::Listed(c);
  test::Click(Find<QPushButton>(w, "btDispMode"));
  ASSERT_EQ(Find<QPushButton>(w, "btDispMode")->text(), "表示モード");
  EXPECT_EQ(Cell(Grid(w, "sgrConType"), 1, 7), "軽量");
  EXPECT_EQ(Cell(Grid(w, "sgrConType"), 1, 8), "Fc21");
  c = cut();
  EXPECT_TRUE(c.empty()) << test::Listed(c);
  for (const QString& name : typeGrids) {
    // Object names are ASCII, so toLatin1 gives the name findChild expects.
    QTableWidget* g = Grid(w, name.toLatin1().constData());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << name.toStdString();
  }
  CloseToProject(w);
}

TEST_F(ShiyoForm, GradeColumnsByThePopupMenuAndPrinting) {
  TShiyo w(work, share);
  test::StartTyping(&w);
  QTableWidget* base = Grid(w, "sgrShiyoBase");
  // 土間 becomes the current part. Grid columns 3 and 4 are its grades 1 and 2.
  test::Click(Find<QPushButton>(w, "btD"));  // 土間
  test::TypeCell(base, 0, 3, "SD295");
  test::TypeCell(base, 2, 3, "45");
  test::TypeCell(base, 0, 4, "SD345");

  // The lambda sends a context-menu event at the centre of row 2 of the given column. It then
  // finds PopupMenu1 and clicks the named action at its geometry.
  auto pick = [&](int column, const char* action) {
    const QRect cell = base->visualRect(base->model()->index(2, column));
    QContextMenuEvent ev(QContextMenuEvent::Mouse, cell.center(), base->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(base->viewport(), &ev);
    auto* menu = Find<QMenu>(w, "PopupMenu1");
    ASSERT_TRUE(menu->isVisible());
    QAction* a = menu->findChild<QAction*>(action);
    ASSERT_NE(a, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    QCoreApplication::processEvents();
  };
  pick(3, "Copy1");
  EXPECT_EQ(Find<QLabel>(w, "Label1")->text(), "SD295から");
  // The paste copies grade 1's values into grade 2 but keeps grade 2's name, SD345.
  pick(4, "Paste1");
  EXPECT_EQ(Find<QLabel>(w, "Label1")->text(), "SD295からSD345へコピー");
  EXPECT_EQ(Cell(base, 2, 4), "45d");
  EXPECT_EQ(Cell(base, 0, 4), "SD345");
  io.answers = {Answer::Yes};
  // Deleting grade 1 after Yes shifts the later grade columns one left. SD345 moves into column 3
  // and column 4 empties.
  pick(3, "Delete1");
  EXPECT_EQ(io.LastText(), "SD295を削除してもいいですか？");
  EXPECT_EQ(Cell(base, 0, 3), "SD345");
  EXPECT_EQ(Cell(base, 0, 4), "");

  std::vector<PrintJob> jobs;
  // The print runner is swapped for one that only records the job, and the previous runner is
  // restored right after the click.
  PrintRunner previous = SetPrintRunner([&](const PrintJob& job, QWidget*) { jobs.push_back(job); });
  test::Click(Find<QPushButton>(w, "Button2"));
  SetPrintRunner(previous);
  ASSERT_EQ(jobs.size(), 1u);
  // The canvas is 7016 by 4961 at 600 dpi, the A4 landscape size used in ShiyoPrintTest.
  RecordingCanvas c(7016, 4961, 600);
  jobs[0].draw(c);
  EXPECT_NE(c.FindText("{仕様} 土間  仕様1"), nullptr);
  EXPECT_NE(c.FindText("SD345"), nullptr);
  EXPECT_NE(c.FindText("45d"), nullptr);
  EXPECT_NE(c.FindText("規格なし"), nullptr);
  // Both close questions are answered No, so nothing is saved.
  io.answers = {Answer::No, Answer::No};
  w.close();
}

TEST_F(ShiyoForm, TypeNamesTypeCopyAndGradeInput) {
  // The grades registered here later fill the grade input grid.
  G().ReinBarTypeTable.Grade[0] = "SD295";
  G().ReinBarTypeTable.Grade[1] = "SD345";
  TShiyo w(work, share);
  test::StartTyping(&w);
  QTableWidget* base = Grid(w, "sgrShiyoBase");

  // Renaming the types.
  test::Click(Find<QPushButton>(w, "Button1"));
  QTableWidget* rename = Grid(w, "sgrNameChg");
  test::ExpectFocus(rename);
  EXPECT_EQ(Cell(rename, 0, 0), "仕様1");
  // Enter steps down the rename grid, so "Std" names type 1 and "Special" names type 2.
  test::TypeIntoCurrentCell(rename, "Std");
  test::TypeIntoCurrentCell(rename, "Special");
  test::Click(Find<QPushButton>(w, "Panel16"));
  EXPECT_FALSE(rename->isVisible());
  EXPECT_EQ(Find<QPushButton>(w, "btPtn2")->text(), "Special");
  EXPECT_EQ(Find<QLabel>(w, "lblShiyo")->text(), "Std");

  // A value of type 2 copied onto type 1 through the copy box.
  test::Click(Find<QPushButton>(w, "btPtn2"));
  test::TypeCell(base, 2, 2, "25");
  test::Click(Find<QPushButton>(w, "btPtn1"));
  EXPECT_EQ(Cell(base, 2, 2), "");
  auto* copy = Find<QComboBox>(w, "cbShiyoCopy");
  copy->setFocus(Qt::TabFocusReason);
  test::ExpectFocus(copy);
  io.Clear();
  io.answers = {Answer::Yes};
  // The first Down only opens the list and asks nothing. The second Down selects row 1, type 2,
  // and Return chooses it, which raises the copy question.
  test::Press(Qt::Key_Down);  // opens the list
  QAbstractItemView* list = copy->view();
  ASSERT_TRUE(list->isVisible());
  test::ExpectFocus(list);
  EXPECT_EQ(io.shown.size(), 0u) << "the arrow opens the list, it does not choose";
  test::Press(Qt::Key_Down);
  ASSERT_EQ(list->currentIndex().row(), 1);
  test::Press(Qt::Key_Return);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"Std　にSpecial　のデータをコピーしてもよろしいですか？"});
  // Type 2's 25d is now in type 1. The box resets to index -1, which shows its caption again.
  EXPECT_EQ(Cell(base, 2, 2), "25d");
  EXPECT_EQ(copy->currentIndex(), -1) << "the box shows 仕様コピー again";

  // Grade names from the input defaults, for this part only.
  io.answers = {Answer::Yes};
  test::Click(Find<QPushButton>(w, "btKikaku"));
  QTableWidget* grades = Grid(w, "sgrkikakuInput");
  ASSERT_TRUE(grades->isVisible());
  test::ExpectFocus(grades);
  EXPECT_EQ(Cell(grades, 0, 1), "SD295");
  EXPECT_EQ(Cell(grades, 1, 1), "SD345");
  test::TypeCell(grades, 2, 1, "SD390");
  EXPECT_EQ(Find<QPushButton>(w, "btKikaku")->text(), "規格入力終了");
  // No to applying to all parts writes grades 1 to 3 (columns 3 to 5) to the footing only. The
  // button's caption turns back as the grid hides.
  io.answers = {Answer::No};
  test::Click(Find<QPushButton>(w, "btKikaku"));
  EXPECT_EQ(io.LastText(), "この規格をすべての部位に適用してもいいですか？");
  EXPECT_FALSE(grades->isVisible());
  EXPECT_EQ(Cell(base, 0, 3), "SD295");
  EXPECT_EQ(Cell(base, 0, 5), "SD390");
  CloseToProject(w);

  const TShiyoData d = Saved();
  EXPECT_EQ(d.Names.Name[0], "Std");
  EXPECT_EQ(d.Names.Name[1], "Special");
  EXPECT_EQ(SpecText(d.Tables->At(kShiyoFooting, 0, 0), 16), "25d");
  EXPECT_EQ(GradeName(d.Tables->At(kShiyoFooting, 3, 0)), "SD390");
  // kShiyoBColumn grade 3 stays empty because only the current part was changed.
  EXPECT_EQ(GradeName(d.Tables->At(kShiyoBColumn, 3, 0)), "");
}

TEST_F(ShiyoForm, MainMenuOpensTheSpecification) {
  TSecondMenu menu;
  menu.show();
  QCoreApplication::processEvents();
  // Button9 of the second menu opens the specification window modally. The callback reads its
  // title and closes it, answering No to both questions.
  QAbstractButton* button = menu.LaunchButton("Button9");
  ASSERT_TRUE(button->isEnabled());
  QString title;
  test::WhenModal([&](QWidget* modal) {
    title = modal->windowTitle();
    io.answers = {Answer::No, Answer::No};
    modal->close();
  });
  test::Click(button);
  EXPECT_EQ(title, "計算仕様( 共有 )");
}

}  // namespace
}  // namespace vorb
