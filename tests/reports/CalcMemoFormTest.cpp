// The calculation memo window driven with keys and clicks; what it shows,
// prints and writes is looked for in its grids, recorded pages and files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

#include "calc/basis/CalcFiles.h"
#include "calc/CalcRunDriver.h"
#include "calc/forms/CalcMenu1.h"
#include "common/forms/PrintPreview.h"
#include "reports/draw/MemoPrint.h"
#include "reports/forms/CalcMemo1.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// Each test gets a temp home, scripted messages and a three-floor menu over Tmp whose names block
// gives the project name and Fc21; print runs are caught by the runner set in SetUp, which counts
// them in documents and keeps the last one in pages.
struct CalcMemoForm : ::testing::Test {
  test::TempHome home;
  test::ScriptedUserIO io;
  TCalcMenuData menu;
  // The last recorded document; null until a print run happens.
  std::unique_ptr<RecordingCanvas> pages;
  int documents = 0;

  // The runner in place before SetUp, put back in TearDown so later tests get it again.
  PrintRunner previous;

  void SetUp() override {
    // The print run's document is recorded, not shown; the preview draws a
    // document more than once, and every drawing must be the same.
    previous = SetPrintRunner([this](const PrintJob& job, QWidget*) {
      ++documents;
      auto draw = [&job] {
        // Landscape jobs get the wide canvas, 6000 by 4200, portrait jobs the tall one, 4200 by
        // 6000.
        auto rec = job.landscape ? std::make_unique<RecordingCanvas>(6000, 4200, 600)
                                 : std::make_unique<RecordingCanvas>(4200, 6000, 600);
        job.draw(*rec);
        return rec;
      };
      pages = draw();
      // The page, place and text of every item are compared, so any state a drawing leaves behind
      // shows up as a difference on the second drawing.
      EXPECT_EQ(Described(*draw()), Described(*pages)) << "a second drawing differs";
    });
    menu.WorkFolder = home.Sub("Tmp");
    menu.FloorCount = 3;
    // Names start with an empty entry, so index 1 is 基礎; the misc part names follow the same
    // layout.
    menu.FloorNames = {"", "基礎", "1F", "2F"};
    menu.ZatsuPartNames = {"", "バルコニー", "庇", "パラペット"};
    BukkenMainBlock names;
    names.ProjectName = "テスト物件";
    names.ConcNames[0] = "Fc21";
    WriteResultBlock(menu.WorkFolder, kBukkenMainFile, names);
  }
  void TearDown() override { SetPrintRunner(previous); }
  // Every text of the drawing with its page and place, a line each.
  static std::string Described(const RecordingCanvas& rec) {
    QStringList out;
    for (const auto& t : rec.Texts())
      out << QStringLiteral("%1 %2,%3 %4").arg(t.page).arg(t.points[0].x()).arg(t.points[0].y()).arg(t.text);
    return out.join('\n').toStdString();
  }
  // Whether the page (1, 2, …) of the recorded document holds the text.
  bool Has(int page, const QString& text) const {
    for (const auto& t : pages->Texts())
      if (t.page == page && t.text == text) return true;
    return false;
  }
  // Writes the first condition block with kg output on and, unless second is false, a default
  // second block; the one-file state gives the not-calculated messages.
  void Conditions(bool second = true) {
    CalcConditionBlock c;
    c.KgOutput = 1;
    WriteResultBlock(menu.WorkFolder, kCalcConditionFile, c);
    if (second) WriteResultBlock(menu.WorkFolder, kCalcCondition2File, CalcCondition2Block{});
  }
  // Writes level 1 and level 2 results for member C1 (count 2) on the given floor under the C
  // prefixes, the concrete text going both into the level 1 line and into the first concrete kind.
  void Column(int32_t floor, const char* conc) {
    Level1Line head, value;
    head.ItemName = "C1";
    value.LineClass = kLineConcrete;
    value.ItemName = "コンクリート";
    value.Quantity = conc;
    WriteResultList(menu.WorkFolder, ResultFileName("C-Level1_", floor), std::vector<Level1Line>{head, value});
    Level2Rec r;
    r.MemberName = "C1";
    r.MemberCount = 2;
    r.Concrete[0] = conc;
    WriteResultList(menu.WorkFolder, ResultFileName("C-Level2_", floor), std::vector<Level2Rec>{r});
  }
  std::unique_ptr<TCalcMemo> Open(int32_t mode) {
    auto memo = std::make_unique<TCalcMemo>(menu, mode);
    // Hands the window to test::StartTyping before the key and click helpers are used on it.
    test::StartTyping(memo.get());
    return memo;
  }
  template <class W>
  static W* Find(QWidget& w, const char* name) {
    W* c = w.findChild<W*>(name);
    // A missing child is reported under its name; the pointer is returned either way.
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static QString Cell(QTableWidget* g, int r, int c) {
    auto* item = g->item(r, c);
    // A cell with no item reads as an empty text.
    return item ? item->text() : QString();
  }
};

TEST_F(CalcMemoForm, DisplayShowsThePartAndFloorAndAnotherChosenByKeys) {
  Column(2, "1.50");
  Column(3, "2.25");
  // Part index 3 and floor index 2 open the memo on the column results of floor 2, whose 1.50 is
  // in row 2, column 5 of the level 1 grid.
  menu.PartIndex = 3;
  menu.FloorIndex = 2;
  auto memo = Open(kMemoDisplay);
  auto* l1 = Find<QTableWidget>(*memo, "sgrMemo");
  auto* l2 = Find<QTableWidget>(*memo, "sgrLevel2");
  EXPECT_TRUE(memo->windowTitle().isEmpty());
  EXPECT_EQ(Cell(l1, 1, 0), "C1");
  EXPECT_EQ(Cell(l1, 2, 5), "1.50");
  EXPECT_EQ(Cell(l2, 0, 2), "Fc21");
  EXPECT_EQ(Cell(l2, 2, 0), "合計");
  EXPECT_EQ(Find<QLineEdit>(*memo, "edMemo3")->text(), "テスト物件");
  EXPECT_EQ(Find<QComboBox>(*memo, "cbMemoSEC")->itemText(8), "バルコニー");

  // Part list has the focus: keep 柱, go up one floor (2F), then 表示.
  test::ExpectFocus(Find<QComboBox>(*memo, "cbMemoSEC"));
  test::Press(Qt::Key_Tab);
  test::ExpectFocus(Find<QComboBox>(*memo, "cbMemoFl"));
  // Up on the floor list moves to floor index 3; after the Tab, Space presses 表示 and the grid
  // shows floor 3's 2.25.
  test::Press(Qt::Key_Up);
  test::Press(Qt::Key_Tab);
  test::Press(Qt::Key_Space);
  EXPECT_EQ(menu.FloorIndex, 3);
  EXPECT_EQ(Cell(l1, 2, 5), "2.25");

  // A part without results: the message alone, the grids keep what they show.
  test::Click(Find<QComboBox>(*memo, "cbMemoSEC"));
  test::Press(Qt::Key_Escape);  // the list the click opened
  // Home picks the first part, which has no results here, so 表示 shows the message and nothing
  // else.
  test::Press(Qt::Key_Home);
  test::Click(Find<QPushButton>(*memo, "btMemoDisp"));
  EXPECT_EQ(io.LastText(), kMemoNoDataMessage);
  EXPECT_EQ(Cell(l1, 2, 5), "2.25");
  EXPECT_TRUE(memo->isVisible());
}

TEST_F(CalcMemoForm, PrintRunChecksTheRunAndStartPageBeforePrinting) {
  Column(1, "1.00");
  auto memo = Open(kMemoPattern2);
  EXPECT_EQ(memo->windowTitle(), "パタン２印刷");
  EXPECT_FALSE(Find<QPushButton>(*memo, "btCSVLevel1")->isVisible());
  auto* start = Find<QPushButton>(*memo, "btnStartPrt");
  test::Click(Find<QCheckBox>(*memo, "cbLevel4"));
  test::Click(start);
  // Without condition files the run stops before drawing, so no document is counted.
  EXPECT_EQ(io.LastText(), "計算がまだ済んでいません。印刷を中止します。");
  EXPECT_EQ(documents, 0);

  Conditions();
  auto* page = Find<QLineEdit>(*memo, "edPage");
  // The first option of rgCalcCondition is ticked; with it the document opens on the conditions
  // page checked below.
  test::Click(Find<QGroupBox>(*memo, "rgCalcCondition")->findChildren<QRadioButton*>().at(0));
  test::Click(page);
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::Type("1.5");
  test::Click(start);
  EXPECT_EQ(documents, 0);
  // A start page of 1.5 is refused with a message quoting the text, and the button caption is back
  // to 印刷実行.
  EXPECT_NE(io.LastText().find("1.5"), std::string::npos);
  EXPECT_EQ(start->text(), "印刷実行");

  test::Click(page);
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::Type("5");
  test::Click(start);
  ASSERT_EQ(documents, 1);
  ASSERT_GE(pages->Pages(), 2);
  EXPECT_TRUE(Has(1, "*****  計算条件*****"));
  EXPECT_TRUE(Has(2, "集   計   表    < 躯 体 >　"));
  // With a start of 5 and, say, three pages, two are numbered and the field becomes 7, ready for
  // the next run.
  const int printed = pages->Pages() - 1;  // the conditions page has no number
  EXPECT_EQ(page->text(), QString::number(5 + printed));
  EXPECT_EQ(start->text(), "印刷実行");
  EXPECT_EQ(menu.Cond.KgOutput, 1);  // the last run's conditions restored into the menu
}

TEST_F(CalcMemoForm, SheetPanelOpensWithShiftF6AndCloses) {
  auto memo = Open(kMemoPattern1);
  EXPECT_EQ(memo->windowTitle(), "パタン１印刷");
  auto* sheets = Find<QListWidget>(*memo, "CheckListBox1");
  EXPECT_FALSE(sheets->isVisible());
  test::Press(Qt::Key_F6, Qt::ShiftModifier);
  // Shift+F6 shows the sheet list with its six sheets, the first one ticked.
  EXPECT_TRUE(sheets->isVisible());
  EXPECT_EQ(sheets->count(), 6);
  EXPECT_EQ(sheets->item(0)->checkState(), Qt::Checked);
  test::Press(Qt::Key_Space);  // unticks the current sheet
  EXPECT_EQ(sheets->currentItem()->checkState(), Qt::Unchecked);
  // Panel3 hides the sheet list and brings the level options back.
  test::Click(Find<QPushButton>(*memo, "Panel3"));
  EXPECT_FALSE(sheets->isVisible());
  EXPECT_TRUE(Find<QCheckBox>(*memo, "cbLevel1")->isVisible());
}

TEST_F(CalcMemoForm, CsvButtonsWriteReportAndRecover) {
  Column(1, "1.00");
  auto memo = Open(kMemoPattern1);
  auto* level4 = Find<QPushButton>(*memo, "btCsvBuiLevel4");
  auto* level1 = Find<QPushButton>(*memo, "btCSVLevel1");

  Conditions(false);
  test::Click(level4);
  // With the second condition file missing, the CSV stops with the work message and writes no
  // file.
  EXPECT_EQ(io.LastText(), "計算がまだ済んでいません。作業を中断します。");
  EXPECT_FALSE(ExistsNoCase(menu.WorkFolder, "部位別総集計.csv"));

  Conditions();
  test::Click(level4);
  EXPECT_EQ(io.LastText(), "部位別総集計.csv を作成しました。");
  // The caption is back to ＣＳＶ after the export.
  EXPECT_EQ(level4->text(), "ＣＳＶ");
  EXPECT_TRUE(ExistsNoCase(menu.WorkFolder, "部位別総集計.csv"));

  test::Click(level1);
  EXPECT_EQ(io.LastText(), "レベル１.csv を作成しました。");
  int files = 0;
  for (const auto& e : fs::directory_iterator(menu.WorkFolder))
    if (PathText(e.path().filename()).find("部位別階別詳細レベル１") != std::string::npos) ++files;
  EXPECT_EQ(files, 3);

  // 一部 from 2F down to the foundation: no floor in the range.
  test::Click(Find<QComboBox>(*memo, "cbCalcFlMemo1"));
  test::Press(Qt::Key_Escape);
  test::Press(Qt::Key_Home);  // 2F
  test::Click(Find<QComboBox>(*memo, "cbCalcFlMemo2"));
  test::Press(Qt::Key_Escape);
  test::Press(Qt::Key_End);  // 基礎
  // The range is rgPart, running downward from 2F to 基礎, which takes in no floor, so the level 1
  // export writes nothing and says so.
  EXPECT_TRUE(Find<QRadioButton>(*memo, "rgPart")->isChecked());
  io.Clear();
  test::Click(level1);
  EXPECT_NE(io.LastText(), "レベル１.csv を作成しました。");
  EXPECT_NE(io.LastText().find("作成しませんでした"), std::string::npos) << io.LastText();

  // A file that cannot be written: the error names it, the caption comes back.
  fs::remove(menu.WorkFolder / PathOf("部位別総集計.csv"));
  // A folder with a child under the CSV's name makes the write fail, since it cannot be replaced
  // by a file.
  fs::create_directories(menu.WorkFolder / PathOf("部位別総集計.csv") / "x");
  io.Clear();
  test::Click(level4);
  ASSERT_FALSE(io.shown.empty());
  EXPECT_EQ(io.shown.back().kind, MsgKind::Error);
  EXPECT_NE(io.LastText().find("部位別総集計.csv"), std::string::npos) << io.LastText();
  EXPECT_EQ(level4->text(), "ＣＳＶ");
}

TEST_F(CalcMemoForm, WindowsOpenWholeAtTheirSize) {
  for (int32_t mode : {kMemoPattern1, kMemoPattern2}) {
    auto memo = Open(mode);
    // The print panel alone, at a size the window keeps.
    EXPECT_EQ(memo->size(), QSize(340, 600)) << mode;
    memo->resize(700, 800);
    // The size is fixed: a resize leaves it at 340 by 600.
    EXPECT_EQ(memo->size(), QSize(340, 600)) << mode;
    for (auto* w : memo->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      const std::string name = w->objectName().toStdString() + " in mode " + std::to_string(mode);
      // A CSV button has the small width of the form: room for its
      // captions (作成中 while it works), not the width its style likes.
      int wide = std::min(w->minimumSizeHint().width(), w->sizeHint().width());
      if (auto* b = qobject_cast<QPushButton*>(w); b && b->text() == "CSV")
        wide = b->fontMetrics().horizontalAdvance(QStringLiteral("作成中")) +
               2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
      // Each visible child gets at least the smaller of its two size hints, the CSV buttons their
      // own measure.
      EXPECT_GE(w->width(), wide) << name;
      EXPECT_GE(w->height(), std::min(w->minimumSizeHint().height(), w->sizeHint().height())) << name;
      // Each visible child lies wholly inside the window, measured in window coordinates.
      EXPECT_TRUE(memo->rect().contains(QRect(w->mapTo(memo.get(), QPoint(0, 0)), w->size()))) << name;
    }
  }
}

TEST_F(CalcMemoForm, PrintRunToAPdfFileInBothPatterns) {
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  // The PDF's text is read back with pdftotext, so the test is skipped where that tool is absent.
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  Column(1, "1.00");
  Conditions();
  struct Case {
    int32_t mode;
    const char* expected;
  };
  // Printing from the preview: the document drawn on the memo's printer.
  std::unique_ptr<TCalcMemo> memo;
  // The runner captures memo by reference, so it prints on whichever memo the loop made last.
  SetPrintRunner([&memo](const PrintJob& job, QWidget*) { EXPECT_TRUE(PrintOn(memo->Printer(), job)); });
  for (const Case& c : {Case{kMemoPattern1, "テスト物件・部位別総集計表"}, Case{kMemoPattern2, "< 躯 体 >"}}) {
    memo = std::make_unique<TCalcMemo>(menu, c.mode);  // the real printer object
    test::StartTyping(memo.get());
    QTemporaryDir dir;
    const QString file = dir.filePath("memo.pdf");
    memo->Printer().setOutputFormat(QPrinter::PdfFormat);
    memo->Printer().setOutputFileName(file);
    test::Click(Find<QCheckBox>(*memo, "cbLevel4"));
    test::Click(Find<QPushButton>(*memo, "btnStartPrt"));
    QProcess p;
    p.start(pdftotext, {"-layout", file, "-"});
    // Waits up to 30 seconds for the text extraction to finish.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << c.mode << "\n" << text.toStdString();
  }
}

TEST_F(CalcMemoForm, PrintRunShowsTheWholeDocumentInThePreview) {
  Column(1, "1.00");
  Conditions();
  auto memo = Open(kMemoPattern1);
  auto* start = Find<QPushButton>(*memo, "btnStartPrt");
  auto* page = Find<QLineEdit>(*memo, "edPage");
  test::Click(Find<QCheckBox>(*memo, "cbLevel4"));
  test::Click(Find<QCheckBox>(*memo, "cbLevel1"));
  test::Click(start);
  ASSERT_EQ(documents, 1);
  std::vector<bool> landscape;  // landscape totals, portrait formula details
  for (int p = 1; p <= pages->Pages(); ++p) landscape.push_back(pages->Orientation(p) == PageOrientation::Landscape);
  ASSERT_NE(std::count(landscape.begin(), landscape.end(), false), 0);
  ASSERT_NE(std::count(landscape.begin(), landscape.end(), true), 0);
  // The start page began at 1, so the field minus 1 is the number of numbered pages this run
  // printed.
  const int numbered = page->text().toInt() - 1;

  // The document as the preview shows it, each page on its own paper, then
  // the preview closed.
  SetPrintRunner(nullptr);
  std::vector<bool> shown;
  QTimer poll;
  // The preview is modal, so the click blocks; this timer fires every 20 ms inside the dialog's
  // event loop, reads each paper's orientation and closes it.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = dynamic_cast<PagesPreview*>(QApplication::activeModalWidget());
    if (!d) return;
    for (const QImage& paper : d->Pages()) shown.push_back(paper.width() > paper.height());
    d->reject();
  });
  poll.start(20);
  test::Click(start);
  EXPECT_EQ(shown, landscape);
  EXPECT_EQ(page->text().toInt(), 1 + 2 * numbered);  // the run's pages counted once
  EXPECT_EQ(start->text(), "印刷実行");

  // The landscape totals alone: Qt's preview, on the printer chosen with
  // プリンタ設定.
  test::Click(Find<QCheckBox>(*memo, "cbLevel1"));
  int count = -1;
  QPrinter* printer = nullptr;
  // The first handler is dropped before the second is connected, otherwise both would run on each
  // tick.
  QObject::disconnect(&poll, nullptr, nullptr, nullptr);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    auto* w = d ? d->findChild<QPrintPreviewWidget*>() : nullptr;
    // Waits until the preview has laid out its pages before reading the count.
    if (!w || w->pageCount() == 0) return;
    count = w->pageCount();
    printer = d->printer();
    d->reject();
  });
  test::Click(start);
  poll.stop();
  // With level 1 unticked only the landscape totals remain, so the dialog shows exactly the
  // landscape pages of the first run.
  EXPECT_EQ(count, static_cast<int>(std::count(landscape.begin(), landscape.end(), true)));
  EXPECT_EQ(printer, &memo->Printer());
  EXPECT_EQ(memo->Printer().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(CalcMemoForm, MiscWallsFollowTheWallPrefixesOfTheRun) {
  Conditions();
  // A member of the first misc part with the formwork of a wall.
  Level1Line head, form;
  head.ItemName = "EW1";
  head.Formula = "X1..";
  form.LineClass = kLineFormwork;
  form.KindText = "普通";
  form.Formula = "3*2";
  form.ProductText = "=6.00*1";
  form.Quantity = "6.00";
  // Level1Prefix(9) and SubPrefix(9) give the file names for the first misc part; member EW1
  // carries formwork 3*2 = 6.00.
  WriteResultList(menu.WorkFolder, ResultFileName(Level1Prefix(9), 1), std::vector<Level1Line>{head, form});
  SubLine sub;
  // The sub line ends in the 0.5*2 reveal, which prints as 0.5x2 only when EW1 counts as a wall.
  sub.Text2 = "3*2A#B#C#D#E0.5*2";
  WriteResultList(menu.WorkFolder, ResultFileName(SubPrefix(9), 1), std::vector<SubLine>{sub});
  auto memo = Open(kMemoPattern2);
  test::Click(Find<QCheckBox>(*memo, "cbLevel1"));
  // Encodes an options record with the given slab prefix and second wall prefix, the wall rule
  // aimed at misc part 1.
  auto zatsu = [](const char* slab, const char* wall) {
    ZatsuOptionBlock b;
    b.SlabPrefix1 = slab;
    b.WallPrefix2 = wall;
    b.WallTarget2 = 1;
    return EncodeRecord(b);
  };
  struct Case {
    const char* what;
    std::optional<std::vector<uint8_t>> file;  // nothing: no file
    bool wall;
  };
  const Case cases[] = {
      {"no options file", std::nullopt, false},
      {"wall prefix, either case", zatsu("", "ew"), true},
      {"a slab prefix only", zatsu("EW", ""), false},
  };
  const QString reveal = QStringLiteral("開口部抱き型枠  0.5x2");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The options file is removed before each case, so a case without one really has none.
    fs::remove(menu.WorkFolder / kZatsuOptionFile);
    if (c.file) WriteFileAtomic(menu.WorkFolder / kZatsuOptionFile, *c.file);
    const int before = documents;
    test::Click(Find<QPushButton>(*memo, "btnStartPrt"));
    ASSERT_EQ(documents, before + 1);
    // Only level 1 is ticked, so each run prints one page.
    ASSERT_EQ(pages->Pages(), 1);
    EXPECT_TRUE(Has(1, "EW1"));
    EXPECT_EQ(Has(1, reveal), c.wall);
  }
  // A damaged file is named and nothing is printed.
  WriteFileAtomic(menu.WorkFolder / kZatsuOptionFile, std::vector<uint8_t>(27, 1));
  io.Clear();
  const int before = documents;
  test::Click(Find<QPushButton>(*memo, "btnStartPrt"));
  EXPECT_EQ(documents, before);
  ASSERT_FALSE(io.shown.empty());
  EXPECT_EQ(io.shown.back().kind, MsgKind::Error);
  EXPECT_NE(io.LastText().find(kZatsuOptionFile), std::string::npos) << io.LastText();
  EXPECT_EQ(Find<QPushButton>(*memo, "btnStartPrt")->text(), "印刷実行");
}

TEST_F(CalcMemoForm, CalculationMenuOpensTheMemoInItsThreeModes) {
  BukkenHeaderRec h{};
  h.ProjectName = "テスト";
  h.AboveFloors = 2;
  WriteBukkenHeaderFile(menu.WorkFolder, h);
  G().BukkenHeader = h;
  ASSERT_TRUE(BuildFloorNames(0, 2, 0));
  std::vector<int32_t> modes;
  // The hook records each mode asked for, so no memo window is built.
  CalcMenuWindows().Memo = [&](TCalcMenu&, int32_t mode) { modes.push_back(mode); };
  {
    TCalcMenu calc(menu.WorkFolder, home.Path(), false);
    test::StartTyping(&calc);
    for (const char* name : {"Button1", "Button6", "Button4"}) {
      auto* b = Find<QPushButton>(calc, name);
      EXPECT_TRUE(b->isEnabled()) << name;
      test::Click(b);
    }
  }
  EXPECT_EQ(modes, (std::vector<int32_t>{kMemoDisplay, kMemoPattern1, kMemoPattern2}));
  CalcMenuWindows().Memo = nullptr;
  TCalcMenu calc(menu.WorkFolder, home.Path(), false);
  // With no hook set, a new menu over the same folder leaves Button1 disabled.
  EXPECT_FALSE(Find<QPushButton>(calc, "Button1")->isEnabled());
}

// 計算結果 opens the memo on the part and floor chosen in the calculation
// menu. 表示 of a part and floor without data asks the menu to close: it
// goes as soon as the memo is closed; a display that found data, or no
// data at opening, leaves it open.
TEST_F(CalcMemoForm, ShowingAPartWithoutDataClosesTheCalculationMenuBehindTheMemo) {
  BukkenHeaderRec h{};
  h.ProjectName = "テスト";
  h.AboveFloors = 2;
  WriteBukkenHeaderFile(menu.WorkFolder, h);
  G().BukkenHeader = h;
  ASSERT_TRUE(BuildFloorNames(0, 2, 0));
  Column(2, "1.50");
  const struct {
    const char* what;
    bool column;     // 柱 on 1F chosen in the menu, else 基礎 on 基礎
    bool toFooting;  // 基礎 chosen in the memo before 表示
    bool display;    // 表示 pressed
    bool menuStays;
  } cases[] = {{"柱 shown again", true, false, true, true},
               {"基礎 shown, no data", true, true, true, false},
               {"no data at opening", false, false, false, true},
               {"no data at opening, then 表示", false, false, true, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QString opened;
    bool menuDuringMemo = false;
    // Each Button1 click runs this hook: it builds a memo on the menu's data, records the part and
    // floor it opened on and whether the menu was visible, then closes the memo, when any pending
    // close of the menu takes place.
    CalcMenuWindows().Memo = [&](TCalcMenu& m, int32_t mode) {
      TCalcMemo memo(m.Data(), mode, &m);
      test::StartTyping(&memo);
      opened = Find<QComboBox>(memo, "cbMemoSEC")->currentText() + Find<QComboBox>(memo, "cbMemoFl")->currentText();
      if (k.toFooting) {
        test::Click(Find<QComboBox>(memo, "cbMemoSEC"));
        test::Press(Qt::Key_Escape);  // the list the click opened
        test::Press(Qt::Key_Home);
      }
      if (k.display) test::Click(Find<QPushButton>(memo, "btMemoDisp"));
      menuDuringMemo = m.isVisible();
      memo.close();
    };
    TCalcMenu calc(menu.WorkFolder, home.Path(), false);
    test::StartTyping(&calc);
    // Two Downs on cbSection and an Up on cbCalcFl pick 柱 on 1F; otherwise the menu stays on 基礎
    // for floor 基礎.
    if (k.column) {
      Find<QComboBox>(calc, "cbSection")->setFocus();
      test::Press(Qt::Key_Down);
      test::Press(Qt::Key_Down);
      test::Press(Qt::Key_Tab);
      test::ExpectFocus(Find<QComboBox>(calc, "cbCalcFl"));
      test::Press(Qt::Key_Up);
    }
    const QString chosen =
        Find<QComboBox>(calc, "cbSection")->currentText() + Find<QComboBox>(calc, "cbCalcFl")->currentText();
    EXPECT_TRUE(chosen.startsWith(k.column ? "柱" : "基礎基礎")) << chosen.toStdString();
    io.Clear();
    test::Click(Find<QPushButton>(calc, "Button1"));
    EXPECT_EQ(opened, chosen);
    // Only the 柱 shown again case ends without the no-data message, since only there did both the
    // opening and 表示 find data.
    EXPECT_EQ(io.LastText(), k.menuStays && k.column ? "" : kMemoNoDataMessage);
    // The menu stays up while the memo is open in every case; any close waits until the memo has
    // closed.
    EXPECT_TRUE(menuDuringMemo);
    EXPECT_EQ(calc.isVisible(), k.menuStays);
    EXPECT_EQ(Find<QPushButton>(calc, "Button1")->text(), "計算結果");
  }
  // The hook captures this test's locals by reference, so it is cleared before they go.
  CalcMenuWindows().Memo = nullptr;
}

}  // namespace
}  // namespace vorb
