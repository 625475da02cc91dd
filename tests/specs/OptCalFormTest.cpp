// The formula editor window driven with the keys and clicks of a user;
// what was entered is looked for in the files the window writes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/forms/SecondMenu1.h"
#include "common/forms/PrintPreview.h"
#include "specs/OptCalTestSupport.h"
#include "specs/forms/OptCal1.h"
#include "support/GridKeys.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

// Find reports a missing child as a test failure but still returns null. Any call made through
// that pointer afterwards would crash instead of failing.
struct OptCalForm : test::OptCalFixture {
  template <class W>
  static W* Find(QWidget& w, const char* name) {
    W* c = w.findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // A cell that has never been filled has no item, so Cell returns an empty string for it.
  static QString Cell(QTableWidget* g, int row, int col) {
    const QTableWidgetItem* it = g->item(row, col);
    return it ? it->text() : QString();
  }
  // Clicks a grid cell (Qt row and column), as the estimator does.
  static void ClickCell(QTableWidget* g, int row, int col) {
    // Scrolling first puts the cell on screen, so that its visual rect lies inside the viewport
    // before the click. Processing events then lets the click's handlers run before the test
    // continues.
    const QModelIndex index = g->model()->index(row, col);
    g->scrollTo(index);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
    QApplication::processEvents();
  }
};

TEST_F(OptCalForm, AnOptionTypedThroughTheHeaderAndTheGrids) {
  TOptCal w(work, share);
  test::StartTyping(&w);
  EXPECT_EQ(w.windowTitle(), "計算式  (テスト)");
  EXPECT_EQ(Find<QLabel>(w, "lblSecShow")->text(), "基礎");
  test::ExpectFocus(Find<QWidget>(w, "edName"));
  EXPECT_EQ(Find<QLineEdit>(w, "edNumOpt")->text(), "   1");

  // Entering the name assigns the next free number, 1, to the record.
  test::TypeEnter("F1");
  EXPECT_EQ(Find<QLineEdit>(w, "edFnum")->text().trimmed(), "1");
  test::ExpectFocus(Find<QWidget>(w, "edMember"));
  test::TypeEnter("2");
  // The floors: one up from 基礎 to two up.
  test::ExpectFocus(Find<QWidget>(w, "cbFromFL"));
  // Both floor boxes start on 基礎, entry 1. One Up gives FromFL 2, and two Ups give ToFL 3.
  test::Press(Qt::Key_Up);
  test::Press(Qt::Key_Return);
  test::ExpectFocus(Find<QWidget>(w, "cbToFL"));
  test::Press(Qt::Key_Up);
  test::Press(Qt::Key_Up);
  test::Press(Qt::Key_Return);
  test::ExpectFocus(Find<QWidget>(w, "edNumeralA"));
  test::TypeEnter("1.5");
  EXPECT_EQ(Find<QLineEdit>(w, "edNumeralA")->text(), "1.500");
  // The two numerals after A are entered as 0 and are not checked.
  test::TypeEnter("0");
  test::TypeEnter("0");
  test::ExpectFocus(Find<QWidget>(w, "edAnchor"));
  test::TypeEnter("40");
  // The bar settings keep the caret after the text they show.
  test::ExpectFocus(Find<QWidget>(w, "edJoint"));
  test::Press(Qt::Key_Backspace);
  test::TypeEnter("45");
  // An empty entry stores 0 for Yocho.
  test::TypeEnter("");
  test::ExpectFocus(Find<QWidget>(w, "edGas"));
  // The diameter box shows "D" before typing. Typed digits are appended after it, so "19" gives
  // "D19", stored as kind 4.
  EXPECT_EQ(Find<QLineEdit>(w, "edGas")->text(), "D");
  test::TypeEnter("19");
  EXPECT_EQ(Find<QLineEdit>(w, "edGas")->text(), "D19");
  test::ExpectFocus(Find<QWidget>(w, "edMemo"));
  test::TypeEnter("外部階段");

  // The concrete grid opens on its first cell.
  QTableWidget* con = Find<QTableWidget>(w, "sgrConCal");
  test::ExpectFocus(Find<QWidget>(w, "edGrid1"));
  // Kind 1, formula 2*A and times 3 give 2 × 1.5 × 3 = 9.000, since A is the 1.5 typed into
  // edNumeralA.
  test::TypeEnter("1");
  test::TypeEnter("2*A");
  test::TypeEnter("3");
  EXPECT_EQ(Cell(con, 0, 3), "9.000");
  test::ExpectFocus(Find<QWidget>(w, "edGrid1"));
  // After the last cell of a row, the editor moves on to the next row and stays in edGrid1.
  EXPECT_EQ(con->currentRow(), 1);

  // A refused formula keeps the editor on its cell with the message shown.
  QTableWidget* iron = Find<QTableWidget>(w, "sgrIronCal");
  ClickCell(iron, 0, 0);
  test::ExpectFocus(Find<QWidget>(w, "edGrid3"));
  // The diameter cell shows "D" with the caret after it.
  test::TypeEnter("13");
  EXPECT_EQ(Cell(iron, 0, 0), "D13");
  io.Clear();
  // A lowercase "d" inside the formula is refused. The caret stays on the formula cell, column 1.
  test::TypeEnter("d*2");
  EXPECT_EQ(io.LastText(), "使用できない文字が表記されています");
  test::ExpectFocus(Find<QWidget>(w, "edGrid3"));
  EXPECT_EQ(iron->currentColumn(), 1);
  // Ctrl+A selects the refused text, so the typed "2" replaces it.
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::TypeEnter("2");
  test::TypeEnter("1");
  test::TypeEnter("1");
  test::TypeEnter("0");
  test::TypeEnter("4");
  // Formula 2, one 40d anchorage and one 45d joint of D13 give 2 + 0.520 + 0.585 = 3.105. Times 4
  // bars this is 12.420.
  EXPECT_EQ(Cell(iron, 0, 6), "12.420");

  // Shift+Delete empties a row of the earthwork.
  QTableWidget* negiri = Find<QTableWidget>(w, "sgrNegiri");
  // 5 × 2 fills row 2's result with 10.000.
  ClickCell(negiri, 2, 0);
  test::TypeEnter("5");
  test::TypeEnter("2");
  EXPECT_EQ(Cell(negiri, 2, 2), "10.000");
  // Enter has moved the selection down a row, so Up returns to row 2 before Shift+Delete clears
  // it. The cleared row's result then reads 0.000.
  test::Press(Qt::Key_Up);
  test::Press(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(Cell(negiri, 2, 0), "");
  EXPECT_EQ(Cell(negiri, 2, 2), "0.000");

  // btNext stores the shown record and opens an empty record 2. Closing then writes only record 1,
  // because record 2 was never named.
  test::Click(Find<QPushButton>(w, "btNext"));
  test::ExpectFocus(Find<QWidget>(w, "edName"));
  EXPECT_EQ(Find<QLineEdit>(w, "edNumOpt")->text(), "   2");
  w.close();
  QCoreApplication::processEvents();

  const std::vector<OptionRec> recs = Records(kOptFooting);
  ASSERT_EQ(recs.size(), 1u);
  const OptionRec& r = recs[0];
  EXPECT_EQ(r.Name, "F1");
  EXPECT_EQ(r.Member, 2);
  EXPECT_EQ(std::make_pair(r.FromFL, r.ToFL), std::make_pair(2, 3));
  EXPECT_FLOAT_EQ(r.NumeralA, 1.5f);
  EXPECT_EQ(std::make_tuple(r.Anchor, r.Joint, r.Yocho, r.Gas), std::make_tuple(40, 45, 0, 4));
  EXPECT_EQ(r.Memo, "外部階段");
  EXPECT_EQ(std::make_tuple(r.ConRows[0].KindNo, r.ConRows[0].Formula, r.ConRows[0].Times),
            std::make_tuple(1, std::string("2*A"), std::string("3")));
  const OptBarRow& b = r.IronRows[0];
  EXPECT_EQ(std::make_tuple(b.BarKind, b.Formula, b.AnchorCount, b.JointCount, b.YochoCount, b.Honsu),
            std::make_tuple(2, std::string("2"), 1, 1, 0, std::string("4")));
  EXPECT_EQ(r.EarthRows[0][2].Formula, "");
  EXPECT_EQ(Counts().Count[1], 1);
}

TEST_F(OptCalForm, PartsRecordsAndTheCopyBox) {
  TOptCal w(work, share);
  test::StartTyping(&w);
  // Before the name, the copy box sends the estimator back to it.
  io.Clear();
  test::Click(Find<QComboBox>(w, "cbCopyOpt"));
  QApplication::processEvents();
  EXPECT_EQ(io.LastText(), "名称の入力が終わってから\rコピーを行ってください");
  test::ExpectFocus(Find<QWidget>(w, "edName"));
  test::TypeEnter("F1");
  // A multiplier typed without Enter gives way to the stored one.
  test::Type("5");
  test::Click(Find<QLineEdit>(w, "edName"));
  EXPECT_EQ(Find<QLineEdit>(w, "edMember")->text(), "1");
  test::Click(Find<QPushButton>(w, "btNext"));
  test::TypeEnter("F2");
  // Ctrl+Tab in the header steps to the next part and keeps F2.
  test::Press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Find<QLabel>(w, "lblSecShow")->text(), "基礎柱");
  EXPECT_EQ(Records(kOptFooting).size(), 2u);
  test::Click(Find<QPushButton>(w, "btZ3"));
  // On the third miscellaneous part the list button is enabled; on the footing part it is
  // disabled.
  EXPECT_FALSE(Find<QPushButton>(w, "bnToList")->isEnabled() == false);
  test::ExpectFocus(Find<QWidget>(w, "edName"));
  // Ctrl+Tab from btZ3's part wraps back to the footing part.
  test::Press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Find<QLabel>(w, "lblSecShow")->text(), "基礎");
  EXPECT_FALSE(Find<QPushButton>(w, "bnToList")->isEnabled());
  // 前頁 shows F2; 次頁 at the last record says so.
  test::Click(Find<QPushButton>(w, "btBack"));
  EXPECT_EQ(Find<QLineEdit>(w, "edName")->text(), "F2");
  io.Clear();
  test::Click(Find<QPushButton>(w, "btFore"));
  EXPECT_EQ(io.LastText(), "これ以上は登録されていません");

  // The name of the third miscellaneous part, edited over its button.
  test::Click(Find<QPushButton>(w, "BitBtn3"));
  test::ExpectFocus(Find<QWidget>(w, "edBuiName"));
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::TypeEnter("庇");
  EXPECT_EQ(Find<QPushButton>(w, "btZ3")->text(), "庇");
  // Assistive technology reads the new name too.
  EXPECT_EQ(Find<QPushButton>(w, "btZ3")->accessibleName(), "庇");
  EXPECT_EQ(Find<QLineEdit>(w, "edZ3num")->accessibleName(), "庇の件数");
  // Answering No writes the edited name to the work folder only, so the shared folder gets no name
  // file.
  io.answers = {Answer::No};
  w.close();
  QCoreApplication::processEvents();
  EXPECT_EQ(io.LastText(), "雑部の名称が編集されています。共有データとしても保存しますか？");
  EXPECT_EQ(ReadZatsuNameFile(work)->Names[3], "庇");
  EXPECT_FALSE(ReadZatsuNameFile(share).has_value());
}

TEST_F(OptCalForm, AStairSectionTypedOnItsPage) {
  // Writes a single concrete name, Fc21, before the window opens.
  WriteConcreteNames({"Fc21"});
  TOptCal w(work, share);
  test::StartTyping(&w);
  test::Click(Find<QPushButton>(w, "btSTR"));
  test::TypeEnter("ST1");
  QPushButton* toList = Find<QPushButton>(w, "bnToList");
  QPushButton* print = Find<QPushButton>(w, "Button1");
  test::Click(toList);
  EXPECT_EQ(toList->text(), "キャンセル");
  // Both printing and stepping to the next record stay disabled while the list page is open.
  EXPECT_FALSE(print->isEnabled()) << "printing would store the option under the open page";
  EXPECT_FALSE(Find<QPushButton>(w, "btNext")->isEnabled());
  EXPECT_EQ(Find<QLabel>(w, "pnReBar1Head")->text(), "階段と踊場の配筋と基本サイズ");
  test::ExpectFocus(Find<QWidget>(w, "sgrReBar1Edit"));
  // The part buttons rest while the page is open.
  test::Click(Find<QPushButton>(w, "btW"));
  EXPECT_EQ(Find<QLabel>(w, "lblSecShow")->text(), "階段");

  QTableWidget* sizes = Find<QTableWidget>(w, "sgrReBar1Edit");
  ClickCell(sizes, 0, 0);
  test::ExpectFocus(sizes);
  // The nine size values are typed cell by cell. The fifth, 10, is shown right-aligned in a
  // 5-character cell.
  for (const char* s : {"0.15", "0.28", "0.175", "0.2", "10", "1.2", "2.5", "1.2", "0"})
    test::TypeIntoCurrentCell(sizes, s);
  EXPECT_EQ(Cell(sizes, 0, 4), "   10");
  QTableWidget* rail = Find<QTableWidget>(w, "sgrReBar2Edit");
  for (const char* s : {"0", "0", "0"}) test::TypeIntoCurrentCell(rail, s);
  // The bar box: line 1 at a pitch with an anchorage, line 4 counted.
  QTableWidget* bars = Find<QTableWidget>(w, "sgrListEdit");
  test::ExpectFocus(Find<QWidget>(w, "edStepList"));
  test::TypeEnter("D13");
  // The pitch line shows "@" before the typed number.
  test::TypeEnter("200");  // after the "@" the line shows
  test::TypeEnter("40");
  EXPECT_EQ(Cell(bars, 0, 1), "@200");
  EXPECT_EQ(Cell(bars, 0, 2), "40d");
  test::Press(Qt::Key_Return);  // no second anchorage
  test::Press(Qt::Key_Return);  // "D": straight to the next line
  test::Press(Qt::Key_Return);
  EXPECT_EQ(bars->currentRow(), 3);
  test::TypeEnter("D10");
  test::TypeEnter("2");
  EXPECT_EQ(Cell(bars, 3, 1), "本2");

  // Returning to the formula page builds the grids from the list. The concrete formula is made
  // from the typed values 0.28, 0.175, 10 and 1.2.
  test::Click(Find<QPushButton>(w, "bnToFormula"));
  EXPECT_EQ(toList->text(), "断面リストの入力");
  EXPECT_TRUE(print->isEnabled());
  QTableWidget* iron = Find<QTableWidget>(w, "sgrIronCal");
  EXPECT_EQ(Cell(iron, 0, 1), "3.302+40d");
  EXPECT_EQ(Cell(iron, 0, 5), "7");
  EXPECT_EQ(Cell(iron, 1, 5), "20");
  EXPECT_EQ(Cell(Find<QTableWidget>(w, "sgrConCal"), 0, 1), "0.28*0.175*10/2*1.2");
  test::Click(Find<QPushButton>(w, "btNext"));
  w.close();
  QCoreApplication::processEvents();
  EXPECT_EQ(Records(kOptStair).at(0).LinkKind, kLinkStair);
  ASSERT_EQ(StepFile().size(), 1u);
  EXPECT_FLOAT_EQ(StepFile()[0].Tread, 0.28f);
  EXPECT_EQ(StepFile()[0].Bars[3].Count1, 2);
}

TEST_F(OptCalForm, MemoColumnAndPrinting) {
  TOptCal w(work, share);
  test::StartTyping(&w);
  test::TypeEnter("F1");
  QTableWidget* kata = Find<QTableWidget>(w, "sgrKataCal");
  ClickCell(kata, 0, 1);
  test::TypeEnter("2.5");
  test::TypeEnter("2");
  // F1 shows the memo column in place of the result, and Enter reaches it.
  test::Press(Qt::Key_Up);
  // F1 swaps the result column 3 for memo column 4 and changes the button text.
  test::Press(Qt::Key_F1);
  EXPECT_EQ(Find<QPushButton>(w, "btKataMemo")->text(), "Rt");
  EXPECT_TRUE(kata->isColumnHidden(3));
  EXPECT_FALSE(kata->isColumnHidden(4));
  ClickCell(kata, 0, 2);
  // Enter from column 2 skips the hidden column 3 and goes on to the memo column 4.
  test::Press(Qt::Key_Return);
  EXPECT_EQ(kata->currentColumn(), 4);
  test::TypeEnter("外周");
  test::Click(Find<QPushButton>(w, "btKataMemo"));
  EXPECT_EQ(Find<QPushButton>(w, "btKataMemo")->text(), "ﾒﾓ");
  // Toggling back shows the result again, 2.5 × 2 = 5.000.
  EXPECT_EQ(Cell(kata, 0, 3), "5.000");

  std::vector<PrintJob> jobs;
  // The print runner is replaced so that the job is captured instead of shown. The previous runner
  // is restored right after, so later tests print normally.
  PrintRunner previous = SetPrintRunner([&](const PrintJob& job, QWidget*) { jobs.push_back(job); });
  // Answering Yes lets printing store the shown option first, which is why the record number moves
  // on to 2.
  io.answers = {Answer::Yes};
  test::Click(Find<QPushButton>(w, "Button1"));
  SetPrintRunner(previous);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "基礎<計算式>");
  RecordingCanvas c(6600, 4600, 600);
  // Drawing the captured job onto a recording canvas shows that both the memo and the result are
  // printed.
  jobs[0].draw(c);
  EXPECT_NE(c.FindText("外周"), nullptr);
  EXPECT_NE(c.FindText(" ＝ 5.000"), nullptr);
  EXPECT_EQ(Find<QLineEdit>(w, "edNumOpt")->text(), "   2") << "printing stored the option shown";
  EXPECT_EQ(Records(kOptFooting).at(0).KataRows[0].Memo, "外周");
}

TEST_F(OptCalForm, MainMenuOpensTheFormulaEditor) {
  TSecondMenu menu;
  menu.show();
  QCoreApplication::processEvents();
  QAbstractButton* button = menu.LaunchButton("Button4");
  ASSERT_TRUE(button->isEnabled());
  QString title;
  // The editor opens modally and blocks the click until it is closed. So the handler that reads
  // its title and closes it must be registered before the click.
  test::WhenModal([&](QWidget* modal) {
    title = modal->windowTitle();
    modal->close();
  });
  test::Click(button);
  EXPECT_EQ(title, "計算式  (テスト)");
  // Opening the editor from the menu writes the count file even though nothing was entered.
  EXPECT_TRUE(fs::exists(work / "OptSecNumNew.vrb"));
}

}  // namespace
}  // namespace vorb
