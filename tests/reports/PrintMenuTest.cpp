// The print menu: the grid filled from the tables, the selection by
// clicks, double clicks and the two buttons, the level-1 groups of
// columns, and the print run with its stop and its return to idle.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "calc/forms/CalcMenu1.h"
#include "common/Files.h"
#include "common/forms/PrintPreview.h"
#include "reports/forms/PrintMenu.h"
#include "reports/forms/PrintMenuTables.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "shell/SubRoutine.h"
#include "specs/ShiyoData.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// Two floors: girder detail lines and members on both, their totals.
PrintTableData TwoFloors() {
  // Builds floor names and one concrete name, then one girder detail line per floor (part 4) and
  // level-2 rows of part 7. These are a member per floor, a level-3 total per floor, and level-4
  // totals by part, by floor and overall, where kAllCode marks the summed axis and leaves its name
  // empty.
  PrintTableData d;
  d.HasName = true;
  d.Name.Unit = "0";
  d.Name.ConcNames[0] = "Fc21";
  d.Name.RebarFlags = std::string(20, '0');
  d.Name.WeldFlags = std::string(57, '0');
  d.Name.FloorNames[0] = "基礎";
  d.Name.FloorNames[1] = "1F";
  d.Name.FloorCount = 2;
  int key = 0;
  for (int f = 1; f <= 2; ++f) {
    PrintLevel1Row l;
    l.Key = ++key;
    l.Part = 4;
    l.Floor = f;
    l.PartName = "梁";
    l.FloorName = d.Name.FloorNames[static_cast<size_t>(f - 1)];
    l.LineClass = 101;
    l.Name1 = "G1";
    l.Result = "1.50";
    d.Level1.push_back(l);
  }
  // Level-2 rows are keyed from 1 again, apart from the level-1 keys.
  key = 0;
  auto row = [&](int level, int part, int floor) {
    PrintLevel2Row r;
    r.Key = ++key;
    r.Level = level;
    r.Part = part;
    r.Floor = floor;
    r.PartName = part == kAllCode ? "" : "大梁";
    r.FloorName = floor == kAllCode ? "" : d.Name.FloorNames[static_cast<size_t>(floor - 1)];
    r.Conc[0] = 1.5;
    r.Places = 1;
    d.Level2.push_back(r);
  };
  for (int f = 1; f <= 2; ++f) {
    row(2, 7, f);
    // Only the level-2 member rows carry a number and a name.
    d.Level2.back().No = 1;
    d.Level2.back().Name = "G1";
  }
  for (int f = 1; f <= 2; ++f) row(3, 7, f);
  row(4, 7, kAllCode);
  for (int f = 1; f <= 2; ++f) row(4, kAllCode, f);
  row(4, kAllCode, kAllCode);
  return d;
}

class PrintMenuForm : public ::testing::Test {
 protected:
  // The tables are written before the menu is built, since the grid shows their floors and parts
  // right after construction.
  void SetUp() override {
    work_ = home_.Sub("Tmp");
    WritePrintTables(work_, TwoFloors());
    PrintMenuData d;
    d.WorkFolder = work_;
    d.ProjectName = "試験";
    d.MiscNames = {"", "雑Ａ", "雑Ｂ", "雑Ｃ"};
    menu_ = std::make_unique<PrintMenu>(d);
    test::StartTyping(menu_.get());
  }
  // Puts back the runner that CatchJobs replaced.
  void TearDown() override { SetPrintRunner(previous_); }

  template <class W>
  W* Find(const char* name) {
    // A missing child records a failure and comes back null.
    W* w = menu_->findChild<W*>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QPoint CellPoint(int row, int col) {
    PrintMenuGrid* g = menu_->Grid();
    // Gives the cell's centre in viewport coordinates, where the mouse events are sent.
    return g->visualRect(g->model()->index(row, col)).center();
  }
  void ClickCell(int row, int col) { QTest::mouseClick(menu_->Grid()->viewport(), Qt::LeftButton, {}, CellPoint(row, col)); }
  void DoubleClickCell(int row, int col) {
    QTest::mouseDClick(menu_->Grid()->viewport(), Qt::LeftButton, {}, CellPoint(row, col));
  }
  // Cell takes the column first. Columns 1 to 15 are the parts, and a cell with any text counts as
  // marked.
  std::vector<int> MarkedColumns(int row) {
    std::vector<int> cols;
    for (int c = 1; c <= 15; ++c)
      if (!menu_->Cell(c, row).empty()) cols.push_back(c);
    return cols;
  }
  void CatchJobs() {
    // Jobs are kept instead of printed, so tests can count them and draw them onto a recording
    // canvas.
    previous_ = SetPrintRunner([this](const PrintJob& job, QWidget*) { jobs_.push_back(job); });
  }
  QStringList PrintedTexts(size_t job = 0) {
    // Draws the stored job onto a recording canvas and returns its texts in drawing order.
    RecordingCanvas c(6600, 4600, 600);
    jobs_.at(job).draw(c);
    QStringList out;
    for (const auto& t : c.Texts()) out << t.text;
    return out;
  }

  test::TempHome home_;
  test::ScriptedUserIO io_;
  fs::path work_;
  std::unique_ptr<PrintMenu> menu_;
  std::vector<PrintJob> jobs_;
  PrintRunner previous_;
};

TEST_F(PrintMenuForm, OpensWithTheFloorsAndPartsOfTheTables) {
  EXPECT_EQ(menu_->windowTitle(), "積算基準印刷メニュー  （ 試験 ）");
  // The grid has one header row and the two floors, and a header column and fifteen part columns;
  // column 15 shows the last misc name.
  EXPECT_EQ(menu_->Grid()->rowCount(), 3);
  EXPECT_EQ(menu_->Grid()->columnCount(), 16);
  EXPECT_EQ(menu_->Cell(0, 0), "全て");
  EXPECT_EQ(menu_->Cell(0, 2), "1F");
  // Two-line part names carry \r between their lines.
  EXPECT_EQ(menu_->Cell(4, 0), "地中\r大梁");
  EXPECT_EQ(menu_->Cell(15, 0), "雑Ｃ");
  EXPECT_EQ(Find<QPushButton>("bt_Prt_34")->text(), "印刷実行");
  EXPECT_TRUE(Find<QCheckBox>("cb_Prt_41")->isChecked());
}

TEST_F(PrintMenuForm, Level1KeepsTheGirderAndSlabColumnsTogether) {
  // Column 10 alone, then level 1 checked from the keyboard: column 9 follows.
  DoubleClickCell(2, 10);
  EXPECT_EQ(MarkedColumns(2), std::vector<int>({10}));
  Find<QCheckBox>("chb_Prt_11")->setFocus();
  test::ExpectFocus(Find<QCheckBox>("chb_Prt_11"));
  test::Press(Qt::Key_Space);
  ASSERT_TRUE(Find<QCheckBox>("chb_Prt_11")->isChecked());
  EXPECT_EQ(MarkedColumns(2), std::vector<int>({9, 10}));
  // A double click on column 7 marks the four girder columns; one on column
  // 8 empties them again.
  DoubleClickCell(1, 7);
  EXPECT_EQ(MarkedColumns(1), std::vector<int>({4, 5, 7, 8}));
  DoubleClickCell(1, 8);
  EXPECT_TRUE(MarkedColumns(1).empty());
  // Without level 1 a double click toggles its cell alone.
  test::Click(Find<QCheckBox>("chb_Prt_11"));
  ASSERT_FALSE(Find<QCheckBox>("chb_Prt_11")->isChecked());
  DoubleClickCell(1, 7);
  EXPECT_EQ(MarkedColumns(1), std::vector<int>({7}));
}

TEST_F(PrintMenuForm, HeaderClicksSelectAndTheButtonsMarkOrClear) {
  struct Case {
    int row, col;
    std::vector<int> row1, row2;
  };
  // A click on the corner selects every cell, one on a row header that row's fifteen columns, and
  // one on a column header that column on both floors. bt_Prt_32 then marks the selection and
  // bt_Prt_31 clears every mark.
  for (const Case& c : {Case{0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
                        Case{2, 0, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
                        Case{0, 6, {6}, {6}}}) {
    ClickCell(c.row, c.col);
    test::Click(Find<QPushButton>("bt_Prt_32"));
    EXPECT_EQ(MarkedColumns(1), c.row1) << c.row << "," << c.col;
    EXPECT_EQ(MarkedColumns(2), c.row2) << c.row << "," << c.col;
    test::Click(Find<QPushButton>("bt_Prt_31"));
    EXPECT_TRUE(MarkedColumns(1).empty());
    EXPECT_TRUE(MarkedColumns(2).empty());
  }
}

TEST_F(PrintMenuForm, ARunPrintsTheCheckedLevelsAndReturnsToIdle) {
  CatchJobs();
  ClickCell(0, 0);
  test::Click(Find<QPushButton>("bt_Prt_32"));
  Find<QCheckBox>("chb_Prt_11")->setChecked(true);
  Find<QCheckBox>("chb_Prt_12")->setChecked(true);
  Find<QCheckBox>("chb_Prt_14")->setChecked(true);
  test::Click(Find<QPushButton>("bt_Prt_34"));
  // Levels 1, 2 and 4 checked give one job each.
  ASSERT_EQ(jobs_.size(), 3u);
  // The girder detail line of each floor gives one title.
  EXPECT_EQ(PrintedTexts(0).filter("試験・各部材計算式詳細［梁・").size(), 2);
  EXPECT_TRUE(PrintedTexts(1).contains("試験・部位別階別集計表［大梁・1F］"));
  EXPECT_TRUE(PrintedTexts(2).contains("試験・階別総集計表")) << "階別 prints the floor totals";
  for (size_t j = 0; j < jobs_.size(); ++j)
    EXPECT_EQ(PrintedTexts(j).filter("Page;  1").size(), 1) << "page numbers restart with each level";
  EXPECT_EQ(Find<QPushButton>("bt_Prt_34")->text(), "印刷開始");
  EXPECT_EQ(menu_->Cell(7, 1), "印刷") << "progress marks become selections again";
  EXPECT_EQ(menu_->Cell(0, 1), "基礎");
}

// Every checked level is a document of its own, titled after the level
// and the order, in its own orientation: level 1 portrait, the others
// landscape.
TEST_F(PrintMenuForm, EachLevelIsADocumentOfItsOwn) {
  CatchJobs();
  ClickCell(0, 0);
  test::Click(Find<QPushButton>("bt_Prt_32"));
  for (const char* box : {"chb_Prt_11", "chb_Prt_12", "chb_Prt_13", "chb_Prt_14"}) Find<QCheckBox>(box)->setChecked(true);
  struct Case {
    const char* order;
    std::vector<const char*> titles;
  };
  // The order buttons change only the titles of levels 3 and 4: 部位別集計表 and 部位別総集計表 under 階別, 階別集計表
  // and 階別総集計表 under 部材別.
  for (const Case& c : {Case{"階別", {"Vorb 計算式詳細", "Vorb 部位別階別集計表", "Vorb 部位別集計表", "Vorb 部位別総集計表"}},
                        Case{"部材別", {"Vorb 計算式詳細", "Vorb 部位別階別集計表", "Vorb 階別集計表", "Vorb 階別総集計表"}}}) {
    for (QRadioButton* r : menu_->findChildren<QRadioButton*>())
      if (r->text() == QString::fromUtf8(c.order)) test::Click(r);
    jobs_.clear();
    test::Click(Find<QPushButton>("bt_Prt_34"));
    ASSERT_EQ(jobs_.size(), c.titles.size()) << c.order;
    for (size_t j = 0; j < jobs_.size(); ++j) {
      const PrintJob& job = jobs_[j];
      EXPECT_EQ(job.title, QString::fromUtf8(c.titles[j])) << c.order;
      // Job 0 is level 1, the only portrait document.
      EXPECT_EQ(job.landscape, j != 0) << job.title.toStdString();
      const std::vector<PageOrientation> pages = JobPageOrientations(job);
      ASSERT_FALSE(pages.empty()) << job.title.toStdString();
      for (PageOrientation o : pages)
        EXPECT_EQ(o, j == 0 ? PageOrientation::Portrait : PageOrientation::Landscape) << job.title.toStdString();
    }
  }
}

// The page builders mark the cells of a part and floor for every detail
// line; the grid is drawn again only where a mark changes, not once a line.
TEST_F(PrintMenuForm, Level1DrawsTheGridOnceAMarkChanges) {
  PrintTableData d = TwoFloors();
  const PrintLevel1Row line = d.Level1.front();
  d.Level1.clear();
  // 150 copies of one girder line with their own keys and order fill three pages of 60.
  for (int i = 1; i <= 150; ++i) {
    PrintLevel1Row r = line;
    r.Key = i;
    r.Order = i;
    d.Level1.push_back(r);
  }
  WritePrintTables(work_, d);
  CatchJobs();
  ClickCell(0, 0);
  test::Click(Find<QPushButton>("bt_Prt_32"));
  Find<QCheckBox>("chb_Prt_11")->setChecked(true);
  // Counts paint events reaching the grid's viewport during the run.
  struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      paints += e->type() == QEvent::Paint;
      return false;
    }
  } count;
  menu_->Grid()->viewport()->installEventFilter(&count);
  test::Click(Find<QPushButton>("bt_Prt_34"));
  menu_->Grid()->viewport()->removeEventFilter(&count);
  ASSERT_EQ(jobs_.size(), 1u);
  EXPECT_EQ(JobPageOrientations(jobs_[0]).size(), 3u) << "150 lines on pages of 60";
  // The four girder columns marked, then set back to 印刷 after the run.
  EXPECT_LE(count.paints, 20);
}

TEST_F(PrintMenuForm, AStopDuringLevel2DropsItAndSkipsLevel3) {
  CatchJobs();
  ClickCell(0, 0);
  test::Click(Find<QPushButton>("bt_Prt_32"));
  for (const char* box : {"chb_Prt_11", "chb_Prt_12", "chb_Prt_13"}) Find<QCheckBox>(box)->setChecked(true);
  QPushButton* run = Find<QPushButton>("bt_Prt_34");
  // The estimator clicks the button again once level 2 shows its marks.
  QTimer watch;
  bool sawLevel3 = false;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 16; ++c) {
        sawLevel3 = sawLevel3 || menu_->Cell(c, r).find("レベル３") != std::string::npos;
        // Clicks only while the button reads 印刷中止, so the stop is sent once level 2 has marked a
        // cell.
        if (menu_->Cell(c, r).find("レベル２") != std::string::npos && run->isEnabled() && run->text() == "印刷中止")
          test::Click(run);
      }
  });
  watch.start(0);
  test::Click(run);
  watch.stop();
  EXPECT_FALSE(sawLevel3);
  // Level 2 is dropped and level 3 never starts, so the finished level-1 job is the only one.
  ASSERT_EQ(jobs_.size(), 1u) << "the finished level 1 is kept";
  const QStringList texts = PrintedTexts();
  EXPECT_FALSE(texts.filter("・各部材計算式詳細").isEmpty());
  EXPECT_TRUE(texts.filter("・部位別階別集計表").isEmpty());
  EXPECT_TRUE(texts.filter("集計表［").filter("階別集計表").isEmpty());
  EXPECT_EQ(run->text(), "印刷開始");
  EXPECT_TRUE(run->isEnabled());
}

TEST_F(PrintMenuForm, AnErrorLeavesTheMenuIdle) {
  CatchJobs();
  ClickCell(0, 0);
  test::Click(Find<QPushButton>("bt_Prt_32"));
  Find<QCheckBox>("chb_Prt_12")->setChecked(true);
  // The level-2 table is overwritten with 4096 bytes it cannot read.
  test::WriteBytes(work_ / "ﾚﾍﾞﾙ2.DB", std::string(4096, '\x07'));
  QPushButton* run = Find<QPushButton>("bt_Prt_34");
  test::Click(run);
  EXPECT_TRUE(jobs_.empty());
  // The message names the table that failed.
  EXPECT_NE(io_.LastText().find("「ﾚﾍﾞﾙ2.DB」"), std::string::npos) << io_.LastText();
  EXPECT_EQ(run->text(), "印刷開始");
  EXPECT_TRUE(run->isEnabled());
  EXPECT_FALSE(menu_->Data().PrintRunning);
}

TEST(PrintMenuOpener, TheTablesMustExist) {
  test::TempHome home;
  const fs::path work = home.Sub("Tmp");
  EXPECT_FALSE(PrintTablesExist(work));
  // Even empty tables count as existing.
  WritePrintTables(work, PrintTableData{});
  EXPECT_TRUE(PrintTablesExist(work));
}

// The calculation menu's print button before and after a run: a completed
// run builds the tables the print menu opens on.
TEST(PrintMenuOpener, ACompletedRunBuildsTheTablesTheCalculationMenuOpens) {
  test::TempHome home;
  test::ScriptedUserIO io;
  const fs::path work = home.Sub("Tmp"), share = home.Path();
  // Sets up a calculation run: a two-floor project header in the work folder and in the global
  // state, its floor names, and zero-filled Shiyo files in the share folder.
  BukkenHeaderRec h{};
  h.ProjectName = "テスト";
  h.AboveFloors = 2;
  WriteBukkenHeaderFile(work, h);
  G().BukkenHeader = h;
  ASSERT_TRUE(BuildFloorNames(0, 2, 0));
  test::WriteBytes(share / "ShiyoTypeNew.vrb", std::string(ShiyoTypeBlockRec::kSize, '\0'));
  test::WriteBytes(share / "Shiyo.vrb", std::string(600, '\0'));

  InstallPrintMenuOpeners();
  int opened = 0;
  // The opener is replaced by a counter, so a successful click shows as opened rising instead of a
  // window.
  CalcMenuWindows().PrintMenu = [&](TCalcMenu&) { ++opened; };
  {
    TCalcMenu w(work, share, false);
    test::StartTyping(&w);
    auto* print = w.findChild<QPushButton*>("Button2");
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isVisible());
    test::Click(print);
    // Before any run there are no tables, so the button only shows kNoPrintTablesMessage.
    EXPECT_EQ(io.LastText(), kNoPrintTablesMessage);
    EXPECT_EQ(opened, 0);

    test::Click(w.findChild<QPushButton*>("btStart"));
    ASSERT_EQ(w.LastOutcome, RunOutcome::Completed) << io.LastText();
    EXPECT_TRUE(PrintTablesExist(work));
    test::Click(print);
    EXPECT_EQ(opened, 1);
  }
  // The global openers are reset so later tests do not see the counter.
  CalcMenuWindows() = CalcMenuOpeners{};
}

}  // namespace
}  // namespace vorb
