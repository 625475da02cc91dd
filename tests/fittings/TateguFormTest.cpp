// The fittings register and bulk input windows driven with the keys and
// clicks of a user; what they keep is looked for in their files, what they
// print on a recording canvas and in a PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/draw/PageCanvas.h"
#include "common/forms/PrintPreview.h"
#include "fittings/draw/TateguPrint.h"
#include "fittings/forms/EasyTategu1.h"
#include "fittings/forms/Vorb_Tategu.h"
#include "lists/LstFiles.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "support/GridKeys.h"
#include "support/Keyboard.h"
#include "support/LayoutCheck.h"
#include "support/PdfText.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// Fixture for each test: a temporary home holding a project header with two floors above ground,
// shared globals reset (current floor 0, wall mode off, built-in range maxima) and print jobs
// captured instead of run.
struct FittingsForm : ::testing::Test {
  test::TempHome home;
  test::ScriptedUserIO io;
  // work is the "Tmp" folder where the forms read and write their .vrb files; share is the home
  // itself, where the register looks for reference drawings.
  fs::path work, share;
  // Every print request a form makes is appended here by the runner set in SetUp, so a test can
  // replay it onto a RecordingCanvas.
  std::vector<PrintJob> jobs;
  // The runner that was in place before SetUp, as SetPrintRunner returns it; TearDown puts it back
  // so later tests see it unchanged.
  PrintRunner keep;

  void SetUp() override {
    work = home.Sub("Tmp");
    share = home.Path();
    // The header goes both to the header file in work and into G(), since the forms and the
    // printed page take the project name from these.
    BukkenHeaderRec h{};
    h.ProjectName = "テスト物件";
    h.AboveFloors = 2;
    WriteBukkenHeaderFile(work, h);
    G().BukkenHeader = h;
    // The floor name table must be built, because the bulk input test reads G().FloorNameTable and
    // G().FloorCount.
    ASSERT_TRUE(BuildFloorNames(0, 2, 0));
    G().CurFloor = 0;
    G().WallModeCode = 0;
    G().RangeMaxData = RangeMaxRec{};
    PutBuiltInRangeMax(G().RangeMaxData);
    // The lambda ignores the parent widget and only records the job, so nothing is printed during
    // the test.
    keep = SetPrintRunner([this](const PrintJob& job, QWidget*) { jobs.push_back(job); });
  }
  void TearDown() override { SetPrintRunner(keep); }

  template <class W>
  static W* Find(QWidget& w, const char* name) {
    // findChild searches all descendants by object name; a missing child fails the test with its
    // name in the message, and the null pointer is still returned.
    W* c = w.findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Unlike Find, a missing action is not reported here; the caller gets a null pointer.
  static QAction* Action(QWidget& w, const char* name) { return w.findChild<QAction*>(name); }
  // The current cell as the grid shows it (register: data row and column).
  static std::pair<int, int> Current(QTableWidget* g) { return {g->currentRow(), g->currentColumn()}; }
};

// The window is created on the heap and deleted after close(), because it stores the register on
// closing; the file is read only after the delete. Grid indexes are one less than the kCol
// constants throughout.
TEST_F(FittingsForm, RegisterTakesTypedFittingsChecksThemAndStoresThemOnClosing) {
  auto* w = new Tfm_Tategu(work, share);
  test::StartTyping(w);
  EXPECT_EQ(w->windowTitle(), "建具開口");
  EXPECT_TRUE(w->isMaximized());
  const auto cut = test::CutTexts(w);
  EXPECT_TRUE(cut.empty()) << test::Listed(cut);
  auto* g = Find<QTableWidget>(*w, "sgrTategu");
  // The wall-beam column stays hidden while G().WallModeCode is 0, and the advice button is given
  // no width.
  EXPECT_TRUE(g->isColumnHidden(kColWallBeam - 1));  // no wall-structure mode
  EXPECT_EQ(Find<QWidget>(*w, "btAdvice")->width(), 0);
  EXPECT_EQ(Current(g), std::make_pair(0, kColName - 1));

  // A name typed into a row without a shape fills shape "01", and Enter skips the shape to size a.
  test::TypeIntoCurrentCell(g, "D1");
  EXPECT_EQ(g->item(0, kColShape - 1)->text(), "01");
  EXPECT_EQ(Current(g), std::make_pair(0, kColSizeA - 1));
  // Shape 01 asks for two sizes; after b the cursor goes to the next row's name, and sizes show
  // three decimals ("2.1" becomes "2.100").
  test::TypeIntoCurrentCell(g, "0.9");
  test::TypeIntoCurrentCell(g, "2.1");
  EXPECT_EQ(Current(g), std::make_pair(1, kColName - 1));
  EXPECT_EQ(g->item(0, kColSizeB - 1)->text(), "2.100");
  // A repeated name is refused and stays to be typed again.
  test::TypeIntoCurrentCell(g, "D1");
  EXPECT_EQ(io.LastText(), kSameNameMessage);
  EXPECT_EQ(Current(g), std::make_pair(1, kColName - 1));
  test::TypeIntoCurrentCell(g, "W1");
  // "100" is outside the size range: the message is shown, the cell is emptied and the cursor
  // stays on it for a new entry.
  test::TypeIntoCurrentCell(g, "100");
  EXPECT_EQ(io.LastText(), kSizeRangeMessage);
  EXPECT_EQ(g->item(1, kColSizeA - 1)->text(), "");
  EXPECT_EQ(Current(g), std::make_pair(1, kColSizeA - 1));
  test::TypeIntoCurrentCell(g, "1.8");
  test::TypeIntoCurrentCell(g, "1.2");
  // Shape 15 ends at a.
  test::TypeCell(g, 2, kColShape - 1, "15");
  EXPECT_EQ(g->item(2, kColShape - 1)->text(), "15");
  // After the name, shape 15 takes a single size, so one value moves the cursor on to row 4.
  test::TypeCell(g, 2, kColName - 1, "S1");
  test::TypeIntoCurrentCell(g, "0.3");
  EXPECT_EQ(Current(g), std::make_pair(3, kColName - 1));
  // Shift+Delete on the third row takes it away again.
  test::TypeCell(g, 2, kColName - 1, "S1", false);
  test::Press(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(g->item(2, kColName - 1)->text(), "");

  w->close();
  delete w;
  const std::string bytes = test::ReadBytes(work / "TategFN1.vrb");
  // 112 bytes are a 4-byte count and two 54-byte records (D1 and W1); the deleted row is not
  // stored. Size b of the second record lies at offset 26 within it.
  ASSERT_EQ(bytes.size(), 112u);
  EXPECT_EQ(test::I32(bytes, 0), 2);
  EXPECT_EQ(test::Str(bytes, 4), "D1");
  EXPECT_EQ(test::Str(bytes, 4 + 54), "W1");
  EXPECT_EQ(test::Str(bytes, 4 + 54 + 26), "1.200");
}

// Sixty-one rows named D61 down to D1 are written through Tategu_Write so the form opens with them
// unsorted; the last row, D1, has size b 0.000.
TEST_F(FittingsForm, RegisterSortsAndPrintsTwoPagesFor61Fittings) {
  Tfm_TateguData seed;
  for (int r = 1; r <= 61; ++r) {
    seed.Cell(r, kColShape) = "01";
    seed.Cell(r, kColName) = "D" + std::to_string(62 - r);
    seed.Cell(r, kColSizeA) = "0.900";
    seed.Cell(r, kColSizeB) = r == 61 ? "0.000" : "2.000";
  }
  seed.Tategu_Write(work);
  Tfm_Tategu w(work, share);
  test::StartTyping(&w);
  auto* g = Find<QTableWidget>(w, "sgrTategu");
  EXPECT_EQ(g->item(60, kColName - 1)->text(), "D1");
  // Action N2 sorts by name, prefix first and then by number, so D1 comes first and D61 last.
  Action(w, "N2")->trigger();
  EXPECT_EQ(g->item(0, kColName - 1)->text(), "D1");
  EXPECT_EQ(g->item(60, kColName - 1)->text(), "D61");
  // Print1 hands exactly one landscape job to the fixture's runner.
  Action(w, "Print1")->trigger();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_TRUE(jobs[0].landscape);
  RecordingCanvas c(7016, 4961, 600);
  jobs[0].draw(c);
  EXPECT_EQ(c.Pages(), 2);
  // Names by page and half: 30 on the left and 30 on the right of page 1,
  // one on page 2.
  const int half = 200 + 9 * ((7016 - 200) / 18);
  int left = 0, right = 0, secondPage = 0;
  for (const auto& t : c.Texts()) {
    // Only trimmed texts that start with "D" and have at most three characters count as the names
    // D1 to D61, so header texts are skipped.
    if (!(t.text.trimmed().startsWith("D") && t.text.trimmed().size() <= 3)) continue;
    if (t.page == 2) ++secondPage;
    else (t.points[0].x() < half ? left : right)++;
  }
  EXPECT_EQ(left, 30);
  EXPECT_EQ(right, 30);
  EXPECT_EQ(secondPage, 1);
  EXPECT_NE(c.FindText("     ..."), nullptr);  // the 0.000 of D1
  EXPECT_NE(c.FindText("テスト物件"), nullptr);
  ASSERT_NE(c.FindText("建具開口　"), nullptr);
  // The page title carries a full-width space and is printed at 8 points.
  EXPECT_EQ(c.FindText("建具開口　")->font.points, 8);
  // The PDF check runs only where pdftotext is available; otherwise it is skipped without failing.
  if (test::HavePdfToText()) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("tategu.pdf");
    ASSERT_TRUE(WritePdf(pdf, jobs[0]));
    EXPECT_TRUE(test::PdfText(pdf).contains("建具開口"));
  }
}

TEST_F(FittingsForm, RegisterListsTheReferenceDrawingsByNameAndDocksTheirPane) {
  // Four PDF files with differing case and one text file are put into the share folder.
  for (const char* name : {"zz.pdf", "Plan.PDF", "a_b.pdf", "notes.txt", "AA.pdf"}) test::WriteBytes(share / name, "x");
  std::vector<fs::path> opened;
  auto keepOpener = Tfm_Tategu::DrawingOpener();
  // The opener is swapped for a lambda that records the path and reports success, so no viewer
  // starts; the old opener is put back at the end.
  Tfm_Tategu::DrawingOpener() = [&](const fs::path& f) {
    opened.push_back(f);
    return true;
  };
  Tfm_Tategu w(work, share);
  test::StartTyping(&w);
  auto* combo = Find<QComboBox>(w, "ComboBox1");
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  // A "None" entry comes first, then the PDFs in ascending order; notes.txt and a_b.pdf are not
  // listed.
  EXPECT_EQ(items, (QStringList{"参考図面None", "AA.pdf", "Plan.PDF", "zz.pdf"}));
  // The pane is 1 wide while no drawing is chosen and 100 once one is opened.
  EXPECT_EQ(w.PaneSize(), 1);
  combo->setCurrentIndex(2);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], share / "Plan.PDF");
  EXPECT_EQ(w.PaneSize(), 100);
  test::Click(Find<QWidget>(w, "BitBtn4"));  // → docks it on the right
  // BitBtn4 docks the pane on side 3, and Panel3 takes the pane's width of 100.
  EXPECT_EQ(w.PaneSide(), 3);
  EXPECT_EQ(Find<QWidget>(w, "Panel3")->width(), 100);
  // Going back to the first entry shrinks the pane to 1 without opening anything.
  combo->setCurrentIndex(0);
  EXPECT_EQ(w.PaneSize(), 1);
  EXPECT_EQ(opened.size(), 1u);
  Tfm_Tategu::DrawingOpener() = keepOpener;
}

TEST_F(FittingsForm, RegisterInTheWallModeOffersTheWallBeams) {
  // Wall mode shows the wall-beam column; the global is set back to 0 at the end of the test.
  G().WallModeCode = kWallModeCode;
  LstLists lists;
  GirderLstRec g1, g2;
  g1.Name = "WG1";
  g2.Name = "WG1";
  // Floors 1 and 2 each hold one girder named WG1, with the header counts matching, saved as
  // girder list files for the current floor table.
  lists.Girder[1] = {g1};
  lists.Girder[2] = {g2};
  lists.LstHeader.GirderCount[1] = 1;
  lists.LstHeader.GirderCount[2] = 1;
  const auto& names = G().FloorNameTable;
  ASSERT_TRUE(SaveLstFiles(lists, kLstGirder, work, {G().FloorCount, 0, std::span<const std::string>(names)}));
  Tfm_Tategu w(work, share);
  test::StartTyping(&w);
  auto* g = Find<QTableWidget>(w, "sgrTategu");
  EXPECT_FALSE(g->isColumnHidden(kColWallBeam - 1));
  auto* picker = Find<QListWidget>(w, "lbxWallG");
  EXPECT_EQ(picker->count(), 1);  // the same girder on two floors is listed once
  // A double click on the wall-beam cell shows Panel1, where the picker lies.
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, kColWallBeam - 1)).center());
  EXPECT_TRUE(Find<QWidget>(w, "Panel1")->isVisible());
  g->setCurrentCell(0, kColWallBeam - 1);
  // The first click gives the picker the focus, the second hits the item; the pick fills the cell
  // and moves the cursor to the next row.
  test::Click(picker->viewport());
  QTest::mouseClick(picker->viewport(), Qt::LeftButton, {}, picker->visualItemRect(picker->item(0)).center());
  EXPECT_EQ(g->item(0, kColWallBeam - 1)->text(), "WG1");
  EXPECT_EQ(g->currentRow(), 1);
  // The "？" over the column explains it when it takes the focus.
  io.Clear();
  Find<QWidget>(w, "btAdvice")->setFocus();
  QTRY_COMPARE(io.LastText(), std::string(kWallBeamAdvice));
  G().WallModeCode = 0;
}

TEST_F(FittingsForm, BulkInputFillsARowFromThePickersAndStoresTheFloor) {
  // The earlier register names D1; wall W15 carries its opening bars.
  std::string legacy(4 + 45, '\0');
  // One 45-byte record after a 4-byte count, with the name at its start.
  test::PutI32(legacy, 0, 1);
  test::PutStr(legacy, 4, "D1");
  test::WriteBytes(work / "Tateg.vrb", legacy);
  LstLists lists;
  WallLstRec wall;
  wall.Name = "W15";
  // Slots 7 to 9 of wall W15 are set; picking D1 on W15 gives the total count 本2 in column 6.
  wall.Slots[7] = {2, 0, 2, 0};
  wall.Slots[8] = {2, 0, 2, 0};
  wall.Slots[9] = {2, 0, 1, 0};
  lists.Wall = {wall};
  lists.LstHeader.WallCount = 1;
  const auto& names = G().FloorNameTable;
  ASSERT_TRUE(SaveLstFiles(lists, kLstWall, work, {G().FloorCount, 0, std::span<const std::string>(names)}));

  auto* w = new TEasyTategu(work);
  test::StartTyping(w);
  EXPECT_EQ(w->windowTitle(), "建具一括入力");
  EXPECT_TRUE(w->isMaximized());
  // CutTexts is told to pass over lbKei.
  const auto cut = test::CutTexts(w, {}, {"lbKei"});
  EXPECT_TRUE(cut.empty()) << test::Listed(cut);
  auto* kai = Find<QComboBox>(*w, "cbTateguKai");
  // The floor combo starts on 基礎, its first item is names[3], and it holds three floors.
  EXPECT_EQ(kai->currentText(), "基礎");
  EXPECT_EQ(kai->itemText(0).toStdString(), names[3]);
  EXPECT_EQ(kai->count(), 3);
  auto* g = Find<QTableWidget>(*w, "sgrEasyTategu");
  EXPECT_EQ(Current(g), std::make_pair(0, 1));
  EXPECT_EQ(g->item(0, 5)->text(), "D");

  // The helper requires exactly one item with the text and clicks the centre of that item.
  auto click = [](QListWidget* l, const QString& text) {
    const auto found = l->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(found[0]).center());
  };
  click(Find<QListWidget>(*w, "lbTateguName"), "D1");
  click(Find<QListWidget>(*w, "lbTateguWall"), "W15");
  EXPECT_EQ(g->item(0, 6)->text(), "本2");
  // Position button pn5 writes 5 into column 3, turns column 6 from 本2 into 本4, sets column 10 to
  // 本4 and is highlighted with #00FFFF.
  test::Click(Find<QPushButton>(*w, "pn5"));
  EXPECT_EQ(g->item(0, 3)->text(), "5");
  EXPECT_EQ(g->item(0, 6)->text(), "本4");
  EXPECT_EQ(g->item(0, 10)->text(), "本4");
  EXPECT_NE(Find<QPushButton>(*w, "pn5")->styleSheet().indexOf("#00FFFF"), -1);
  // Picking from lbNum ends the row: the cursor moves to row 2's column 1, and that row gets "D"
  // in column 5.
  click(Find<QListWidget>(*w, "lbNum"), "2");
  EXPECT_EQ(Current(g), std::make_pair(1, 1));
  EXPECT_EQ(g->item(1, 5)->text(), "D");
  // A bar kind and a count go into the current bar columns.
  g->setCurrentCell(0, 7);
  click(Find<QListWidget>(*w, "lbKei"), "D16");
  EXPECT_EQ(g->item(0, 7)->text(), "D16");
  click(Find<QListWidget>(*w, "lbHonsu"), "3");
  EXPECT_EQ(g->item(0, 8)->text(), "本3");
  // The length rule "2" shows its radio item.
  test::TypeCell(g, 0, 11, "2");
  EXPECT_TRUE(Find<QWidget>(*w, "rgTateType")->findChildren<QRadioButton*>()[1]->isChecked());
  // The same floor cannot be copied onto itself.
  auto* copy = Find<QComboBox>(*w, "cbTateguCopy");
  // Index 2 is the floor being shown, so the copy is refused and the combo is left with no
  // selection.
  emit copy->activated(2);
  EXPECT_EQ(io.LastText(), kBulkSameFloorMessage);
  EXPECT_EQ(copy->currentIndex(), -1);

  // Changing the floor stores the shown one.
  kai->setCurrentIndex(1);
  // 80 bytes are a 4-byte count and one 76-byte record; the vertical count 4 sits at +28, and 3 at
  // +36 stands for D16.
  const std::string one = test::ReadBytes(work / "EasyTategu1.vrb");
  ASSERT_EQ(one.size(), 80u);
  EXPECT_EQ(test::Str(one, 4), "D1");
  EXPECT_EQ(test::I32(one, 4 + 16), 2);
  EXPECT_EQ(test::I32(one, 4 + 28), 4);
  EXPECT_EQ(test::I32(one, 4 + 36), 3);  // D16
  EXPECT_EQ(G().CurFloor, 2);
  EXPECT_EQ(g->rowCount(), 1);
  // Copying 基礎 into 1F, then closing with the check's findings.
  io.answers = {Answer::Ok, Answer::Yes, Answer::Ok};
  emit copy->activated(2);
  EXPECT_EQ(io.LastText(), names[2] + "に基礎 のデータをコピーしていいですか？");
  EXPECT_EQ(g->item(0, 1)->text(), "D1");
  // Emptying row 1's wall name gives the close check a finding.
  g->item(0, 2)->setText("");
  test::Click(Find<QPushButton>(*w, "Button1"));
  ASSERT_EQ(jobs.size(), 1u);
  RecordingCanvas c(7016, 4961, 600);
  jobs[0].draw(c);
  EXPECT_EQ(c.Pages(), 1);
  EXPECT_NE(c.FindText("建具一括入力"), nullptr);
  // The name is printed padded to eight characters.
  EXPECT_NE(c.FindText("      D1"), nullptr);
  w->close();
  // Closing asks kBulkCloseQuestion and writes the findings to Memo1; afterwards the shown floor
  // is stored as EasyTategu2.vrb.
  EXPECT_EQ(io.shown.back().text, kBulkCloseQuestion);
  EXPECT_TRUE(Find<QPlainTextEdit>(*w, "Memo1")->toPlainText().contains("No1の壁名称が空になっています。"));
  delete w;
  EXPECT_EQ(test::ReadBytes(work / "EasyTategu2.vrb").size(), 80u);
}

TEST_F(FittingsForm, BulkInputKeepsAFloorWhoseCountIsNoNumber) {
  auto* w = new TEasyTategu(work);
  test::StartTyping(w);
  auto* g = Find<QTableWidget>(*w, "sgrEasyTategu");
  // The name moves the cursor to column 2, and a count in column 4 finishes the row.
  test::TypeIntoCurrentCell(g, "D1");
  EXPECT_EQ(Current(g), std::make_pair(0, 2));
  test::TypeCell(g, 0, 4, "2");
  EXPECT_EQ(Current(g), std::make_pair(1, 1));
  // "x" in the total count is not an integer: closing is refused, the message names row and value,
  // and no file is written.
  test::TypeCell(g, 0, 6, "x");
  io.answers = {Answer::Ok};
  w->close();
  EXPECT_TRUE(w->isVisible());  // kept open with the row to mend
  EXPECT_NE(io.LastText().find("No1の総本数「x」が整数ではありません。"), std::string::npos);
  EXPECT_FALSE(fs::exists(work / "EasyTategu1.vrb"));
  // With a valid count the same close goes through and stores one 76-byte record.
  test::TypeCell(g, 0, 6, "本1");
  io.answers = {Answer::Ok};
  w->close();
  EXPECT_FALSE(w->isVisible());
  delete w;
  EXPECT_EQ(test::ReadBytes(work / "EasyTategu1.vrb").size(), 80u);
}

TEST_F(FittingsForm, BulkInputRefusesACountThePositionWouldPushPastTheIntRange) {
  // Row 1 of the file: 2^30 vertical bars at position 2, whose vertical
  // factor 2 would make 2^31, one past the Int32 range.
  std::string file(4 + 76, '\0');
  // Record layout used here: name at 0, wall at 7, position text at 14, integers at 16 and 20,
  // vertical count at 28.
  test::PutI32(file, 0, 1);
  test::PutStr(file, 4, "D1");
  test::PutStr(file, 4 + 7, "W15");
  test::PutStr(file, 4 + 14, "2");
  test::PutI32(file, 4 + 16, 1);
  test::PutI32(file, 4 + 20, 2);
  test::PutI32(file, 4 + 28, 1 << 30);
  test::WriteBytes(work / "EasyTategu1.vrb", file);

  auto* w = new TEasyTategu(work);
  test::StartTyping(w);
  // Opening reports the file as broken with the row, yet still shows the count as read.
  EXPECT_EQ(io.LastText(), "ファイル「EasyTategu1.vrb」が壊れています。\r\rNo1の総本数が範囲を超えています。");
  auto* g = Find<QTableWidget>(*w, "sgrEasyTategu");
  ASSERT_EQ(g->item(0, 6)->text(), "本1073741824");
  // Enter on the position: the row is not multiplied.
  test::TypeCell(g, 0, 3, "2");
  EXPECT_EQ(io.LastText(), "No1の総本数：'本1073741824' ×2 は有効な整数値ではありません。");
  EXPECT_EQ(g->item(0, 6)->text(), "本1073741824");
  // A typed horizontal count that position 4 would double past the range
  // is refused alike, the vertical count (factor 1) left as it is too.
  test::TypeCell(g, 0, 8, "本1500000000");
  test::TypeCell(g, 0, 3, "4");
  EXPECT_EQ(io.LastText(), "No1の総本数：'本1500000000' ×2 は有効な整数値ではありません。");
  EXPECT_EQ(g->item(0, 6)->text(), "本1073741824");
  EXPECT_EQ(g->item(0, 8)->text(), "本1500000000");
  // Counts that fit are multiplied as before.
  test::TypeCell(g, 0, 8, "本3");
  test::TypeCell(g, 0, 3, "4");
  EXPECT_EQ(g->item(0, 6)->text(), "本1073741824");
  EXPECT_EQ(g->item(0, 8)->text(), "本6");
  io.answers = {Answer::Ok};
  w->close();
  delete w;
  const std::string saved = test::ReadBytes(work / "EasyTategu1.vrb");
  ASSERT_EQ(saved.size(), 80u);
  // The saved vertical count is unchanged at +28, and the horizontal count 6 sits at +44.
  EXPECT_EQ(test::I32(saved, 4 + 28), 1 << 30);
  EXPECT_EQ(test::I32(saved, 4 + 44), 6);
}

TEST_F(FittingsForm, BulkInputUpperCasesAPositionAndTheCloseCheckNamesEveryFaultyRow) {
  auto* w = new TEasyTategu(work);
  test::StartTyping(w);
  auto* g = Find<QTableWidget>(*w, "sgrEasyTategu");
  // Row 1: position "e" entered with Enter stands as the keypad names it.
  for (const char* t : {"D1", "W15", "e", "1"}) test::TypeIntoCurrentCell(g, t);
  // The lower-case "e" entered with Enter becomes "E", and button pn14 is highlighted.
  EXPECT_EQ(g->item(0, 3)->text(), "E");
  EXPECT_NE(Find<QPushButton>(*w, "pn14")->styleSheet().indexOf("#00FFFF"), -1);
  // Rows 2 to 13: a position typed without Enter is never applied; the
  // close check names it, row by row, from the first one on.
  for (int r = 1; r <= 12; ++r) {
    for (const char* t : {"D2", "W15"}) test::TypeIntoCurrentCell(g, t);
    test::TypeCell(g, r, 3, "f", false);
    test::TypeCell(g, r, 4, "1");
    ASSERT_EQ(Current(g), std::make_pair(r + 1, 1));
  }
  io.answers = {Answer::Ok};
  w->close();
  // Memo1 lists rows 2 to 13, one line each, scrolled to the top.
  auto* memo = Find<QPlainTextEdit>(*w, "Memo1");
  QStringList expected;
  for (int r = 2; r <= 13; ++r) expected << QString("No%1の建具位置の指定が適当でありません。").arg(r);
  EXPECT_EQ(memo->toPlainText(), expected.join("\n"));
  EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
  delete w;
  const std::string file = test::ReadBytes(work / "EasyTategu1.vrb");
  // Thirteen 76-byte records are stored; position texts are kept as they stand, "E" for row 1 and
  // the unapplied "f" for row 2.
  ASSERT_EQ(file.size(), 4u + 13u * 76u);
  EXPECT_EQ(test::Str(file, 4 + 14), "E");
  EXPECT_EQ(test::Str(file, 4 + 76 + 14), "f");
}

}  // namespace
}  // namespace vorb
