// The merged print form driven from the keyboard: projects picked in the
// folder tree, listed, cleared and printed to a PDF.
#include "reports/forms/AllPrintForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/forms/PrintPreview.h"
#include "support/Keyboard.h"
#include "support/PdfText.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;
using namespace test;

// A calculated project: marker, header block and a result block whose
// grand concrete total is conc.
void MakeProject(const fs::path& folder, const std::string& name, const std::string& conc) {
  // Writes the project name in CP932 with CRLF, a main block marked for kg output, and a result
  // file whose grand-total and rebar-by-kind fields carry conc.
  fs::create_directories(folder);
  WriteBytes(folder / "物件名.Txt", ToCp932(name) + "\r\n");
  BukkenMainBlock b;
  b.KgOutput = "1";
  b.Areas = {"10", "20", "30"};
  for (auto& w : b.UnitWeights) w = "0.56";
  for (auto& l : b.LossRates) l = "0";
  WriteBlockFile(folder / "BukkenMain.vrb", b);
  // The result file is a run of 31-byte fields, each a length byte followed by its text and zero
  // padding. Every field holds "0.00" except the two offsets that get conc.
  std::string out(190960, '\0');
  for (size_t at = 0; at < out.size(); at += 31) {
    std::string v = at == out4::kGrandTotals || at == out4::kRebarByKind ? conc : "0.00";
    out[at] = static_cast<char>(v.size());
    out.replace(at + 1, v.size(), v);
  }
  WriteBytes(folder / "ResultOut4.vrb", out);
}

struct AllPrintFormTest : ::testing::Test {
  TempHome home;
  ScriptedUserIO io;
  fs::path a = home.Sub("projects/a_first"), b = home.Sub("projects/b_second");
  std::vector<PrintJob> jobs;
  PrintRunner previous;

  void SetUp() override {
    MakeProject(a, "第一", "12.50");
    MakeProject(b, "第二", "7.50");
    // The runner is swapped for one that only records jobs, and TearDown puts the previous runner
    // back.
    previous = SetPrintRunner([this](const PrintJob& job, QWidget*) { jobs.push_back(job); });
  }
  void TearDown() override { SetPrintRunner(previous); }

  // Created in Open, after SetUp has written both projects.
  std::unique_ptr<Tfm_All_Print_Form> form;

  void Open() {
    // The form opens on project a, whose node becomes the tree's current item.
    form = std::make_unique<Tfm_All_Print_Form>(a);
    StartTyping(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* tree = form->ftvp_file11;
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    // The tree reads the folders in the background.
    QTRY_VERIFY(model->index(QString::fromStdString(PathText(b))).isValid());
    // Waiting until b is loaded and a is current means later key presses act on a populated tree.
    QTRY_COMPARE(tree->currentIndex(), model->index(QString::fromStdString(PathText(a))));
  }
  QString Cell(Tfm_All_Print_Form& f, int r, int c) {
    auto* it = f.sgr_Prt_21->item(r, c);
    return it ? it->text() : QString();
  }
};

TEST_F(AllPrintFormTest, TwoProjectsPickedWithKeysAreListedAndPrinted) {
  Open();
  EXPECT_EQ(form->windowTitle(), "躯体積算（ＶＯＲＢ）");
  EXPECT_EQ(form->pn_File11->text(), "第一");
  EXPECT_EQ(form->pn_File12->text(), "a_first");
  EXPECT_EQ(Cell(*form, 0, 1), "物件名");
  // Row 0 is the header, and rows are numbered with three digits, so row 20 reads "020".
  EXPECT_EQ(Cell(*form, 20, 0), "020");

  ExpectFocus(form->ftvp_file11);
  Press(Qt::Key_Tab);
  ExpectFocus(form->findChild<QPushButton*>("bt_File31"));
  // Space on bt_File31 lists the tree's current project in the first free row, with a location
  // ending in a slash.
  Press(Qt::Key_Space);
  EXPECT_EQ(Cell(*form, 1, 1), "第一");
  EXPECT_EQ(Cell(*form, 1, 2), QString::fromStdString(PathText(a)) + "/");

  // The same project again is refused.
  Press(Qt::Key_Space);
  EXPECT_EQ(io.LastText(), "すでにこの物件は選択済です");

  Press(Qt::Key_Tab, Qt::ShiftModifier);
  ExpectFocus(form->ftvp_file11);
  // Down in the tree moves to b, and the name label follows the selection.
  Press(Qt::Key_Down);
  EXPECT_EQ(form->pn_File11->text(), "第二");
  Press(Qt::Key_Tab);
  Press(Qt::Key_Space);
  EXPECT_EQ(Cell(*form, 2, 1), "第二");
  // Current points at the next free row after rows 1 and 2.
  EXPECT_EQ(form->Data().List.Current, 3);

  for (int i = 0; i < 4; ++i) Press(Qt::Key_Tab);
  ExpectFocus(form->findChild<QPushButton*>("bt_File35"));
  Press(Qt::Key_Space);
  // The print goes through the swapped runner: recorded once, in landscape.
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_TRUE(jobs[0].landscape);

  // The preview draws a document more than once: every drawing is the same.
  auto texts = [&] {
    RecordingCanvas canvas(6000, 4000, 600);
    jobs[0].draw(canvas);
    QStringList all;
    for (const auto& item : canvas.Texts()) all << item.text;
    return all;
  };
  const QStringList first = texts();
  EXPECT_EQ(texts(), first);

  const QTemporaryDir dir;
  const QString pdf = dir.filePath("merged.pdf");
  ASSERT_TRUE(WritePdf(pdf, jobs[0]));
  if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  const QString text = test::PdfText(pdf);
  EXPECT_TRUE(text.contains("部位別総集計表＜統合＞"));
  EXPECT_TRUE(text.contains("20.00"));  // 12.50 + 7.50
}

TEST_F(AllPrintFormTest, ClearedRowsAreNotPrintedAndAnEmptyListIsRefused) {
  Open();
  Press(Qt::Key_Tab);
  Press(Qt::Key_Space);  // row 1
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  Press(Qt::Key_Down);
  Press(Qt::Key_Tab);
  Press(Qt::Key_Space);  // row 2
  // Into the grid, up to row 1 and over row 2 with Shift, then 物件取消.
  for (int i = 0; i < 5; ++i) Press(Qt::Key_Tab);
  ExpectFocus(form->sgr_Prt_21);
  Press(Qt::Key_Up);
  Press(Qt::Key_Up);
  // Shift+Down extends the selection over rows 1 and 2, so 物件取消 clears both.
  Press(Qt::Key_Down, Qt::ShiftModifier);
  for (int i = 0; i < 4; ++i) Press(Qt::Key_Tab, Qt::ShiftModifier);
  ExpectFocus(form->findChild<QPushButton*>("bt_File32"));
  Press(Qt::Key_Space);
  EXPECT_EQ(Cell(*form, 1, 1), "");
  EXPECT_EQ(Cell(*form, 2, 1), "");

  for (int i = 0; i < 3; ++i) Press(Qt::Key_Tab);
  ExpectFocus(form->findChild<QPushButton*>("bt_File35"));
  Press(Qt::Key_Space);
  // Printing with every row cleared records no job and shows the refusal.
  EXPECT_TRUE(jobs.empty());
  EXPECT_EQ(io.LastText(), "物件が選択されていません。\r");
}

TEST_F(AllPrintFormTest, ALongLocationKeepsItsWholePathForTheTooltipAndReaders) {
  const fs::path deep = home.Sub("projects/積算データ保管庫/二〇二六年度/鉄筋コンクリート造/共同住宅/c_third");
  MakeProject(deep, "第三", "1.00");
  Open();
  // The click handler selects the deep folder directly, without walking the tree by key.
  form->ftvp_file11Click(deep);
  Press(Qt::Key_Tab);
  Press(Qt::Key_Space);
  const QString whole = QString::fromStdString(PathText(deep)) + "/";
  auto* it = form->sgr_Prt_21->item(1, 2);
  ASSERT_TRUE(it);
  EXPECT_EQ(it->text(), whole);
  EXPECT_EQ(it->toolTip(), whole);
  // The path is wider than its column at the window's size: the column
  // shows its end, the tooltip all of it.
  EXPECT_EQ(form->size(), QSize(622, 387));
  EXPECT_GT(form->sgr_Prt_21->fontMetrics().horizontalAdvance(whole), form->sgr_Prt_21->columnWidth(2));
}

}  // namespace
}  // namespace vorb
