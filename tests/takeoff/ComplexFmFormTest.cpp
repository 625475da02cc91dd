// 建具拾い as an estimator uses it: the conversion, the Enter walk through a
// fittings row, a refused number, a related row with its formula and
// targets typed by keyboard, and what closing writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "TakeoffFixture.h"
#include "common/Numerics.h"
#include "support/Keyboard.h"
#include "takeoff/estimate/ComplexFmRows.h"
#include "takeoff/forms/ComplexFm.h"
#include "takeoff/forms/ComplexFmDrawing.h"

namespace vorb::test {
namespace {

// Builds a fittings register image: one 54-byte record per triple, holding the name at 0, the text
// "1" at 16 and the two size texts at 19 and 26, all behind Counted's record count. For example,
// {"SD1", "800", "2000"} later shows as 800x2000 in the grid.
std::string Register(std::initializer_list<std::array<const char*, 3>> fittings) {
  std::string recs;
  for (const auto& f : fittings) {
    std::string r(54, '\0');
    PutStr(r, 0, f[0]);
    PutStr(r, 16, "1");
    PutStr(r, 19, f[1]);
    PutStr(r, 26, f[2]);
    recs += r;
  }
  return Counted(static_cast<int32_t>(fittings.size()), recs);
}

// Members are destroyed in reverse order: the window goes first, while the scripted UI is still
// installed, and the temporary home goes last.
struct ComplexFmForm : ::testing::Test {
  TempHome home;
  ScriptedUserIO io;
  fs::path work, share;
  std::unique_ptr<TComplexFm> w;
  QTableWidget* grid = nullptr;

  // Fills a record of the given size with zeros and puts a cp932 short string at offset 0. It is
  // used at 101 bytes for work types and at 21 bytes for units.
  static std::string RecWithText101(size_t size, const char* text) {
    std::string r(size, '\0');
    PutStr(r, 0, ToCp932(text));
    return r;
  }
  void SetUp() override {
    share = home.Sub("prog");
    work = home.Sub("proj/Tmp");
    // The register is written before Open, because the window reads its files when it is built.
    WriteBytes(work / "TategFN1.vrb", Register({{"SD1", "800", "2000"}, {"AW1", "9000", "2100"}}));
    std::string kouji, unit;
    // The work types are listed in this order, so one Key_Down from the first entry selects 木製建具.
    for (const char* k : {"鋼製建具", "木製建具"}) kouji += RecWithText101(101, k);
    for (const char* u : {"箇所", "m"}) unit += RecWithText101(21, u);
    WriteBytes(share / "FiniKouji.vrb", Counted(2, kouji));
    WriteBytes(share / "FiniUnit.vrb", Counted(2, unit));
  }
  // Looks up the detail grid by its object name after construction, and hands the window to
  // StartTyping before any key is sent.
  void Open() {
    w = std::make_unique<TComplexFm>(work, share, 2);
    grid = w->findChild<QTableWidget*>("StringGrid2");
    StartTyping(w.get());
  }
  template <class T>
  T* Find(const char* name) {
    auto* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Clicks the centre of the cell's visual rectangle on the viewport, so the cell must be in view
  // for the click to land on it.
  void ClickCell(int row, int col) {
    const QRect r = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  }
  // Returns the column first, then the line inside the two-line cell (0 is the upper line, 1 the
  // lower), the same pairs the Enter walk records.
  std::pair<int, int> At() const { return {w->Cursor().Col, w->Cursor().Line}; }
  // Queues Yes before the click, because otherwise the conversion question would take its default
  // button.
  void Convert() {
    io.answers = {Answer::Yes};
    Click(Find<QPushButton>("BitBtn1"));
  }
};

TEST_F(ComplexFmForm, ConvertAndWalkAFittingsRowWithEnter) {
  Open();
  auto* convert = Find<QPushButton>("BitBtn1");
  EXPECT_EQ(convert->text(), QString("建具リスト変換"));
  Convert();
  EXPECT_EQ(io.Texts(), std::vector<std::string>{kFmConvertQuestion});
  EXPECT_EQ(convert->text(), QString("建具数CADR"));
  ASSERT_EQ(w->Data().FmPageRows.size(), 2u);
  // The two converted rows plus the empty last grid row give three rows.
  EXPECT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->item(0, 3)->text(), QString("\n800x2000"));
  // AW1's width of 9000 is shown as the letter W, as FittingSizeLine does for 9000x2100.
  EXPECT_EQ(grid->item(1, 3)->text(), QString("\nWx2100"));

  // Enter through the first row from 工種 with the default order.
  ClickCell(0, 1);
  auto* kouji = Find<QListWidget>("ListBox1");
  ExpectFocus(kouji);
  Press(Qt::Key_Down);  // 木製建具
  // The walk starts where the click left the cursor: 工種, upper line.
  std::vector<std::pair<int, int>> visited{At()};
  // Values typed when the cursor reaches these (column, line) stops: 1.5 on 係数's lower line, 3 on
  // 数量's lower line and 北側 on 備考's upper line. The other stops are passed with Enter only.
  const std::map<std::pair<int, int>, QString> typed{{{4, 1}, "1.5"}, {{6, 1}, "3"}, {{7, 0}, "北側"}};
  // Ten presses pass the ten stops of the default order and end on 工種 of the next row.
  for (int i = 0; i < 10; ++i) {
    if (auto t = typed.find(At()); t != typed.end()) Type(t->second);
    Press(Qt::Key_Return);
    visited.push_back(At());
  }
  EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{
                         {1, 0}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 0}, {7, 1}, {1, 0}}));
  EXPECT_EQ(w->Cursor().Row, 1);
  const FiniFinalFmRec& r = w->Data().FmPageRows[0];
  EXPECT_EQ(r.WorkType, "木製建具");
  EXPECT_FLOAT_EQ(r.Coefficient, 1.5f);
  // Two-line fields join their lines with CRLF: the unit and the size sit on the lower line, the
  // remark on the upper line.
  EXPECT_EQ(r.Unit, "\r\n箇所");
  EXPECT_FLOAT_EQ(r.Quantity, 3.0f);
  EXPECT_EQ(r.Remarks, "北側\r\n");
  EXPECT_EQ(r.Name, "SD1\r\n");
  EXPECT_EQ(r.Quality, "\r\n800x2000");

  // A quantity that is not a number is refused and stays in its box.
  ClickCell(1, 6);
  ExpectFocus(Find<QLineEdit>("Edit8"));
  Type("abc");
  // Clearing first leaves only the refusal's message to compare.
  io.Clear();
  Press(Qt::Key_Return);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{NotRealMessage("abc")});
  EXPECT_EQ(w->Cursor().Col, 6);
  EXPECT_EQ(Find<QLineEdit>("Edit8")->text(), QString("abc"));
  // The refused text stays in Edit8 while the row keeps its earlier quantity of 0.
  EXPECT_FLOAT_EQ(w->Data().FmPageRows[1].Quantity, 0.0f);

  w->close();
  // The rows file holds a 4-byte count, then 1080 bytes per row: the two fittings rows.
  EXPECT_EQ(ReadBytes(work / kFmRowsFileName).size(), 4u + 1080u * 2);
  const std::string lock = ReadBytes(share / kFmLockFileName);
  // 820 = 4 + 3 × 272, the three default order records. The first record's text starts 16 bytes
  // into that record, after the count.
  ASSERT_EQ(lock.size(), 820u);
  EXPECT_EQ(Str(lock, 4 + 16), kFmDefaultLockTexts[0]);
}

TEST_F(ComplexFmForm, RelatedRowByKeyboardWithFormulaAndTargets) {
  Open();
  Convert();
  // Quantity 3 for SD1.
  ClickCell(0, 6);
  Type("3");
  Press(Qt::Key_Return);
  auto* tabs = Find<QTabBar>("PageControl1");
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
  EXPECT_EQ(w->Data().ShownPage, 1);
  EXPECT_EQ(Find<QPushButton>("BitBtn1")->text(), QString("建具関連ﾏｽﾀ呼込"));
  // Changing page commits the fittings rows first, so the related page has copies of them to
  // target.
  ASSERT_EQ(w->Data().FmFittingRows.size(), 2u);  // the fittings rows were committed first
  EXPECT_EQ(Find<QTableWidget>("StringGrid4")->rowCount(), 2);

  // 名称 of the empty last row: a new blank row.
  ClickCell(0, 2);
  ASSERT_EQ(w->Data().FmPageRows.size(), 1u);
  ExpectFocus(Find<QLineEdit>("Edit7"));
  Type("kamachi");
  Press(Qt::Key_Return);  // lower line
  Press(Qt::Key_Return);  // 品質 upper
  Press(Qt::Key_Return);  // 品質 lower
  Press(Qt::Key_Return);  // 計算式 upper
  // Four Enters from 名称's upper line reach the formula's upper line in column 4.
  EXPECT_EQ(At(), (std::pair<int, int>{4, 0}));
  Type("(W+H)*2/1000");
  Press(Qt::Key_Return);
  EXPECT_EQ(w->Data().FmPageRows[0].Formula, "(W+H)*2/1000");
  EXPECT_FLOAT_EQ(w->Data().FmPageRows[0].Quantity, 0.0f);  // no targets yet

  // The targets by the name box: SD1.
  Click(Find<QLineEdit>("Edit2"));
  Type("SD1");
  Press(Qt::Key_Return);
  // Position 0 (SD1) is stored as an underscore-ended list of positions.
  EXPECT_EQ(w->Data().FmPageRows[0].Targets, "0_");
  // SD1 is 800x2000 with quantity 3: (800+2000)*2/1000 = 5.6, and 5.6 × 3 = 16.8.
  EXPECT_NEAR(w->Data().FmPageRows[0].Quantity, 16.8, 1e-4);
  EXPECT_EQ(Find<QTableWidget>("StringGrid6")->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 4)->text(), QString("(W+H)*2/1000\n16.80"));

  // A formula that does not evaluate gives 0 and marks the row.
  ClickCell(0, 4);
  auto* upper = Find<QLineEdit>("Edit7");
  upper->selectAll();
  Type("(W+");
  Press(Qt::Key_Return);
  EXPECT_FLOAT_EQ(w->Data().FmPageRows[0].Quantity, 0.0f);
  // The unbalanced formula gives quantity 0, and the lower line of the cell shows the error mark
  // instead of a number.
  EXPECT_EQ(grid->item(0, 4)->text(), QString("(W+\n*式エラー"));

  // Master registration: refused on the fittings page.
  io.Clear();
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
  Click(Find<QPushButton>("BitBtn20"));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{kFmMasterOnlyRelated});
  // Registration is refused on the fittings page, so no master file is written.
  EXPECT_FALSE(fs::exists(share / kFmRelatedMasterFileName));

  w->close();
  EXPECT_EQ(ReadBytes(work / kFmRowsFileName).size(), 4u + 1080u * 3);
  const std::string rows = ReadBytes(work / kFmRowsFileName);
  // The third record, at 4 + 1080 × 2, is the related row. Its int at offset 156 reads 701, the
  // same code BlankFmRow(1) gives to page 1.
  EXPECT_EQ(I32(rows, 4 + 1080 * 2 + 156), 701);
  EXPECT_EQ(Str(rows, 4 + 1080 * 2 + 824), "0_");
}

// 対象建具: the targeted row is drawn over the detail grid by the overlay,
// which ↓明細, ↑明細 and a click on a row move and 材料編集 takes away.
TEST_F(ComplexFmForm, TargetedRowOverlayFollowsTheTargetedRow) {
  // Two related-page rows are written before Open. kamachi targets fittings row 0 and sash targets
  // row 1.
  std::string rows;
  for (auto [name, formula, targets] : {std::array<const char*, 3>{"kamachi", "(W+H)*2/1000", "0_"},
                                        std::array<const char*, 3>{"sash", "W/1000", "1_"}}) {
    FiniFinalFmRec r = BlankFmRow(1);
    r.Name = std::string(name) + "\r\n";
    r.Formula = formula;
    r.Targets = targets;
    const auto bytes = EncodeRecord(r);
    rows.append(bytes.begin(), bytes.end());
  }
  WriteBytes(work / kFmRowsFileName, Counted(2, rows));
  Open();
  Convert();
  auto* tabs = Find<QTabBar>("PageControl1");
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
  auto* overlay = Find<QTableWidget>("StringGrid7");
  EXPECT_FALSE(overlay->isVisible());
  QRadioButton* materials = nullptr;
  QRadioButton* targets = nullptr;
  // The two modes are found by caption, not by object name.
  for (auto* b : w->findChildren<QRadioButton*>()) {
    if (b->text() == QString("材料編集")) materials = b;
    if (b->text() == QString("対象建具")) targets = b;
  }
  ASSERT_TRUE(materials && targets);
  auto* up = Find<QPushButton>("BitBtn21");
  auto* down = Find<QPushButton>("BitBtn18");

  // Over the row, with its cells as the grid shows them (columns 1 to 5
  // and 7), as wide as columns 0 to 7 and one row high.
  auto expectOver = [&](int row, const char* name, const char* formula) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry().top(), grid->visualRect(grid->model()->index(row, 0)).top());
    EXPECT_EQ(overlay->height(), grid->rowHeight(row));
    int width = 0;
    for (int c = 0; c < 8; ++c) width += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
    EXPECT_EQ(overlay->width(), width);
    EXPECT_EQ(overlay->columnCount(), 9);
    EXPECT_EQ(overlay->item(0, 2)->text(), QString(name));
    for (int c : {1, 2, 3, 4, 5, 7}) EXPECT_EQ(overlay->item(0, c)->text(), grid->item(row, c)->text()) << c;
    EXPECT_TRUE(overlay->item(0, 6)->text().isEmpty());
    EXPECT_EQ(Find<QLineEdit>("Edit9")->text(), QString(formula));
  };
  Click(targets);
  EXPECT_TRUE(up->isEnabled() && down->isEnabled());
  expectOver(0, "kamachi", "(W+H)*2/1000");
  Click(down);
  expectOver(1, "sash", "W/1000");
  // A second ↓明細 on the last row leaves the overlay where it is.
  Click(down);  // the last row stays targeted
  expectOver(1, "sash", "W/1000");
  ClickCell(0, 2);
  expectOver(0, "kamachi", "(W+H)*2/1000");
  ClickCell(2, 2);  // the empty last grid row is not a row
  expectOver(0, "kamachi", "(W+H)*2/1000");
  Click(down);
  Click(up);
  expectOver(0, "kamachi", "(W+H)*2/1000");

  // 材料編集 hides the overlay and disables both row buttons.
  Click(materials);
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_FALSE(up->isEnabled() || down->isEnabled());
  // Back on the fittings page and again on the related page: edit mode.
  Click(targets);
  EXPECT_TRUE(overlay->isVisible());
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
  EXPECT_FALSE(overlay->isVisible());
  // Leaving the related page and coming back restores 材料編集, so the overlay stays hidden.
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_TRUE(materials->isChecked());
  EXPECT_TRUE(io.Texts().size() == 1);  // the conversion's question only
}

// User pages: a page added from the tab editor, the designed one deleted;
// rows belong to page positions, so the new page shows code 702's rows.
TEST_F(ComplexFmForm, TabEditorAddsAndDeletesUserPages) {
  // A user row of page code 702 is written before Open, so it belongs to page position 2.
  FiniFinalFmRec user = BlankFmRow(2);
  user.Name = "u\r\n";
  const auto bytes = EncodeRecord(user);
  WriteBytes(work / kFmRowsFileName, Counted(1, std::string(bytes.begin(), bytes.end())));
  Open();
  auto* tabs = Find<QTabBar>("PageControl1");
  ASSERT_EQ(tabs->count(), 3);
  Click(Find<QPushButton>("BitBtn3"));
  EXPECT_EQ(Find<QPushButton>("BitBtn3")->text(), QString("タブ編集終了"));
  ExpectFocus(Find<QPlainTextEdit>("RichEdit2"));
  // Ctrl+End puts the caret after the last tab name, so Enter after the typed name adds a fourth
  // tab.
  Press(Qt::Key_End, Qt::ControlModifier);
  Type("Gaikou");
  Press(Qt::Key_Return);
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(3), QString("Gaikou"));
  Press(Qt::Key_Home, Qt::ControlModifier);
  Press(Qt::Key_Delete, Qt::ShiftModifier);
  io.answers = {Answer::Yes};
  Click(Find<QPushButton>("BitBtn4"));
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(2), QString("Gaikou"));
  // After the deletion, Gaikou is at position 2 and therefore shows the rows of code 702.
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
  ASSERT_EQ(w->Data().FmPageRows.size(), 1u);
  EXPECT_EQ(w->Data().FmPageRows[0].Name, "u\r\n");
  w->close();
  // Only the user row is written back: a count plus one 1080-byte record.
  EXPECT_EQ(ReadBytes(work / kFmRowsFileName).size(), 4u + 1080u);
}

TEST_F(ComplexFmForm, DrawingAreaListsBmpAndJpgAndEnclosesAreas) {
  Open();
  Convert();
  // A 35-pixel black run on row 10 (x from 5 to 39) is long enough to count as a drawing line.
  QImage img(60, 60, QImage::Format_RGB888);
  img.fill(Qt::white);
  for (int x = 5; x < 40; ++x) img.setPixel(x, 10, qRgb(0, 0, 0));
  img.save(QString::fromStdString((work / "plan.bmp").string()));
  // A .png is not listed; only the .bmp appears in ListBox5.
  WriteBytes(work / "other.png", "x");
  Click(Find<QPushButton>("BitBtn1"));  // 建具数CADR opens the area
  auto* area = w->findChild<TComplexFmDrawing*>();
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->isVisible());
  auto* files = w->findChild<QListWidget*>("ListBox5");
  ASSERT_EQ(files->count(), 1);
  EXPECT_EQ(files->item(0)->text(), QString("plan.bmp"));
  EXPECT_EQ(w->findChild<QListWidget*>("ListBox4")->item(0)->text(), QString("SD1[0]"));
  QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::NoModifier, files->visualItemRect(files->item(0)).center());
  // The drawing area's buttons are found by caption.
  auto button = [&](const char* caption) {
    for (auto* b : area->findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(caption)) return b;
    return static_cast<QPushButton*>(nullptr);
  };
  Click(button("Data呼込"));
  ASSERT_EQ(area->Drawing().Width, 60);
  EXPECT_TRUE(area->Drawing().Black(20, 10));
  Click(button("LU"));
  // LU clears the 35-pixel run; the engine tests keep runs of 20 pixels and remove runs of 21.
  EXPECT_FALSE(area->Drawing().Black(20, 10));  // a run of 35 pixels is a drawing line
  io.Clear();
  Click(button("ｶｳﾝﾄ"));
  // ｶｳﾝﾄ first asks for the fitting to count.
  EXPECT_EQ(io.Texts(), std::vector<std::string>{kFmPickCountFitting});
  auto* box = w->findChild<QWidget*>("PaintBox1");
  // Dragging from (2,2) to (20,20) on PaintBox1 encloses one region.
  QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  QTest::mouseMove(box, QPoint(20, 20));
  QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  ASSERT_EQ(area->Regions().size(), 1u);
  Click(button("作業終了"));
  // 作業終了 hides the drawing area and shows the command panel again.
  EXPECT_FALSE(area->isVisible());
  EXPECT_TRUE(Find<QWidget>("CommandPanel")->isVisible());
}

}  // namespace
}  // namespace vorb::test
