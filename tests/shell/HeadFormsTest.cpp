// The overview, input-defaults and settings forms, driven offscreen through
// their edits and grid cell editors as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "shell/Global.h"
#include "shell/HeadData.h"
#include "shell/MxRange.h"
#include "shell/RangeMax.h"
#include "shell/forms/HeadData.h"
#include "shell/forms/MxRange.h"
#include "shell/forms/SettingsForms.h"
#include "common/forms/QtUserIO.h"
#include "support/GridKeys.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::ReadBytes;

// Resets the global state for each test. share is the temp home and work its "Tmp" folder; io
// records the messages shown and supplies the answers set in io.answers.
class HeadFormsTest : public ::testing::Test {
 protected:
  void SetUp() override { G() = GlobalState{}; }
  template <class W>
  void Show(W& w) {
    w.show();
    w.activateWindow();
    // Waits until the window is active, so that keys sent to the focus reach the form.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  // Keys go where the focus is, as from a keyboard; each step first checks
  // that the focus is on the box the estimator expects to type into.
  static void ExpectFocus(QWidget* w) { test::ExpectFocus(w); }
  // By default Return follows the text; in these forms it commits the box and moves the focus on.
  void Type(QWidget* w, const QString& text, bool enter = true) {
    ExpectFocus(w);
    test::Type(text);
    if (enter) test::Press(Qt::Key_Return);
  }
  // A box the estimator clicks into, selects and types over.
  void ClickAndType(QWidget* w, const QString& text) {
    // Ctrl+A selects the shown text, so typing replaces it instead of adding to it.
    test::Click(w);
    test::Press(Qt::Key_A, Qt::ControlModifier);
    Type(w, text);
  }
  // Shows the input defaults form on one of its pages.
  void ShowPage(TMxRange& form, int page) {
    Show(form);
    // The tab index picks the page; the tests use pages 1 to 3.
    form.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(page);
  }
  void TypeCell(QTableWidget* g, int row, int col, const QString& text, bool enter = true) {
    test::TypeCell(g, row, col, text, enter);
  }
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work = home.Sub("Tmp");
  fs::path share = home.Path();
};

TEST_F(HeadFormsTest, NewProjectWithoutFloorsStaysOpen) {
  // A new project without floors refuses to close, shows kNoFloorsMessage and writes no header
  // file.
  THeadData form(work, share);
  Show(form);
  form.close();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(io.LastText(), kNoFloorsMessage);
  EXPECT_FALSE(fs::exists(work / "BukkenFN1.vrb"));
}

TEST_F(HeadFormsTest, OverviewEntryFloorNamesAndClosingFiles) {
  THeadData form(work, share);
  Show(form);
  auto* grid = form.findChild<QTableWidget*>("sgrKaiDaka");
  auto ed = [&](const char* name) { return form.findChild<QLineEdit*>(name); };
  // The Enter walk from the window's first box, typing over shown values.
  Type(ed("edBuild"), "テスト物件");
  // The focus is checked on each box in the order that Enter walks them.
  Type(ed("edCode"), "");
  Type(ed("edAreaK"), "120.5");
  EXPECT_EQ(ed("edAreaN")->text(), "0.00");
  Type(ed("edAreaN"), "300");
  Type(ed("edAreaS"), "");
  // 1 basement, 2 above and no penthouse give 1 + 1 + 2 = 4 floors, and the storey grid gets one
  // row for each floor above the foundation, 3 rows.
  Type(ed("edKaisu1"), "1");
  Type(ed("edKaisu2"), "2");
  Type(ed("edKaisu3"), "");
  Type(ed("edYear"), "20");  // on to edMonth: edYear is taken
  EXPECT_FLOAT_EQ(G().BukkenHeader.BuildingArea, 120.5f);
  EXPECT_FLOAT_EQ(G().BukkenHeader.TotalFloorArea, 300.0f);
  EXPECT_EQ(G().FloorCount, 4);
  EXPECT_EQ(G().FloorNameTable[2], "B1F/1S");
  EXPECT_EQ(G().FloorNameTable[4], "2F/RS");
  ASSERT_EQ(grid->rowCount(), 3);
  // Row 0 of the GL grid is the basement's.
  EXPECT_EQ(form.findChild<QTableWidget*>("sgrGLine")->item(0, 0)->text(), "B1SL-B1GL");

  // Storey heights: 100 refused and cleared, the limits taken.
  io.Clear();
  // Storey-grid row r is StoreyHeight[r + 2]. 100 is cleared with one message, while -99.99 and
  // 99.99 are taken, so both limits are inclusive.
  TypeCell(grid, 0, 1, "100");
  EXPECT_EQ(grid->item(0, 1)->text(), "");
  EXPECT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(G().BukkenHeader.StoreyHeight[2], 0.0f);
  TypeCell(grid, 0, 1, "-99.99");
  EXPECT_FLOAT_EQ(G().BukkenHeader.StoreyHeight[2], -99.99f);
  EXPECT_EQ(grid->currentRow(), 1);
  TypeCell(grid, 1, 1, "99.99");
  EXPECT_FLOAT_EQ(G().BukkenHeader.StoreyHeight[3], 99.99f);
  // Typed without Enter, taken when the cell is left.
  TypeCell(grid, 2, 1, "3.5", false);
  // Moving the current cell commits the text typed into row 2, which is StoreyHeight[4].
  grid->setCurrentCell(0, 1);
  EXPECT_FLOAT_EQ(G().BukkenHeader.StoreyHeight[4], 3.5f);

  // Floor names edited by hand, cut to 10 bytes.
  QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);
  // Button2 shows the floor-name grid, whose row 0 is entry 2.
  auto* names = form.findChild<QTableWidget*>("sgrFloorName");
  ASSERT_TRUE(names->isVisible());
  TypeCell(names, 0, 1, "地下一階ＡＢ");
  // The six full-width characters are 12 CP932 bytes; cut to 10 bytes they leave five.
  EXPECT_EQ(G().FloorNameTable[2], "地下一階Ａ");
  QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton);
  // Button3 puts the standard name back.
  EXPECT_EQ(G().FloorNameTable[2], "B1F/1S");

  form.close();
  EXPECT_FALSE(form.isVisible());
  // The header file is 1688 bytes. FloorName.vrb is a 4-byte count plus 4 records of 11 bytes, 48
  // in all.
  EXPECT_EQ(ReadBytes(work / "BukkenFN1.vrb").size(), 1688u);
  EXPECT_EQ(ReadBytes(work / "FloorName.vrb").size(), 4u + 4 * 11);
  EXPECT_EQ(ReadBytes(work / "RangeMaxNew2.vrb").size(), 1944u);
  // The type file is written as 7908 zero bytes.
  EXPECT_EQ(ReadBytes(work / "ShiyoTypeNew.vrb"), std::string(7908, '\0'));
  EXPECT_EQ(ReadBytes(work / "Shiyo2.vrb").size(), 3000u);
  EXPECT_EQ(ReadBytes(work / "ShiyoCanti.vrb").size(), 40u);

  auto back = ReadBukkenHeaderFile(work);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ProjectName, "テスト物件");
  EXPECT_EQ(back->AboveFloors, 2);
  EXPECT_EQ(back->DateYear, 20);
  EXPECT_FLOAT_EQ(back->StoreyHeight[4], 3.5f);
  auto floorNames = ReadFloorNameFile(work);
  ASSERT_TRUE(floorNames);
  EXPECT_EQ((*floorNames)[1], "B1F/1S");
}

TEST_F(HeadFormsTest, ChangedTotalWithMemberListsAsksBeforeClosing) {
  G().BukkenHeader.AboveFloors = 2;
  BuildFloorNames(0, 2, 0);
  test::WriteBytes(work / "SecNumLstNew.vrb", std::string(8, '\0'));
  THeadData form(work, share);
  Show(form);
  // With a member list file present, changing the above-ground count from 2 to 3 enables
  // btListFloorChange and makes closing ask first.
  ClickAndType(form.findChild<QLineEdit*>("edKaisu2"), "3");
  EXPECT_TRUE(form.findChild<QPushButton*>("btListFloorChange")->isEnabled());
  // The answers are used in order: No keeps the form open, and the second close gets Yes and
  // closes it.
  io.answers = {Answer::No, Answer::Yes};
  form.close();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(io.LastText(), kFloorTotalChangedQuestion);
  form.close();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(HeadFormsTest, WallModeSwitchNeedsTheCode) {
  // A wrong code leaves the mode at 0 and writes no file.
  EXPECT_FALSE(SwitchToWallMode("1234", work));
  EXPECT_EQ(G().WallModeCode, 0);
  EXPECT_FALSE(fs::exists(work / "Kabe8461.vrb"));
  EXPECT_TRUE(SwitchToWallMode("8461", work));
  // 8461 is stored as 4 little-endian bytes, 0x0D 0x21 0 0.
  EXPECT_EQ(ReadBytes(work / "Kabe8461.vrb"), std::string("\x0d\x21\0\0", 4));
}

TEST_F(HeadFormsTest, GLGridEntryFollowsTheBasementCount) {
  G().BukkenHeader.AboveFloors = 1;
  BuildFloorNames(0, 1, 0);
  THeadData form(work, share);
  Show(form);
  // The GL grid has one row for each basement plus one, listed from the deepest: 2 basements give
  // 3 rows.
  ClickAndType(form.findChild<QLineEdit*>("edKaisu1"), "2");
  auto* gl = form.findChild<QTableWidget*>("sgrGLine");
  ASSERT_EQ(gl->rowCount(), 3);
  EXPECT_EQ(gl->item(0, 0)->text(), "B2SL-B2GL");
  EXPECT_EQ(gl->item(1, 0)->text(), "B1SL-B1GL");
  EXPECT_EQ(gl->item(2, 0)->text(), "1SL-1GL");

  // Row 1 taken, the cursor moves on; 1000 is beyond the limits and cleared.
  TypeCell(gl, 0, 1, "-1.5");
  // GL-grid row r is GLSetting[r + 1]. A value taken moves the cursor on; 1000 is cleared with one
  // message and keeps it.
  EXPECT_FLOAT_EQ(G().BukkenHeader.GLSetting[1], -1.5f);
  EXPECT_EQ(gl->currentRow(), 1);
  io.Clear();
  TypeCell(gl, 1, 1, "1000");
  EXPECT_EQ(gl->item(1, 1)->text(), "");
  EXPECT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(G().BukkenHeader.GLSetting[2], 0.0f);
  EXPECT_EQ(gl->currentRow(), 1);
  TypeCell(gl, 1, 1, "-999");
  EXPECT_FLOAT_EQ(G().BukkenHeader.GLSetting[2], -999.0f);
  // The last row keeps the cursor.
  TypeCell(gl, 2, 1, "0.25");
  EXPECT_FLOAT_EQ(G().BukkenHeader.GLSetting[3], 0.25f);
  EXPECT_EQ(gl->currentRow(), 2);

  // Without a basement one row is left, showing GL row 1.
  ClickAndType(form.findChild<QLineEdit*>("edKaisu1"), "0");
  // With no basement one row is left, labelled "1FL-1GL" and showing GLSetting[1] with two
  // decimals.
  ASSERT_EQ(gl->rowCount(), 1);
  EXPECT_EQ(gl->item(0, 0)->text(), "1FL-1GL");
  EXPECT_EQ(gl->item(0, 1)->text(), "-1.50");
  form.close();
  EXPECT_FALSE(form.isVisible());
  auto back = ReadBukkenHeaderFile(work);
  ASSERT_TRUE(back);
  EXPECT_FLOAT_EQ(back->GLSetting[1], -1.5f);
}

TEST_F(HeadFormsTest, HiddenWallSwitchKeyInTheStoreyGrid) {
  G().BukkenHeader.AboveFloors = 1;
  BuildFloorNames(0, 1, 0);
  THeadData form(work, share);
  Show(form);
  auto* grid = form.findChild<QTableWidget*>("sgrKaiDaka");
  auto* code = form.findChild<QLineEdit*>("Edit1");
  auto* button = form.findChild<QPushButton*>("Button1");
  EXPECT_FALSE(code->isVisible());
  // Ctrl+Shift+D and Ctrl+Alt+D alone do nothing.
  test::Click(grid);
  // The code edit and its button appear only on Ctrl+Shift+Alt+D in the storey grid.
  test::Press(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  test::Press(Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_FALSE(code->isVisible());

  struct Case {
    const char* typed;
    const char* message;
    int32_t mode;
  };
  // The wrong code comes first: the message says it failed, the mode stays 0 and no file is
  // written. The right code then sets 8461 and writes the file. In both cases the edit and the
  // button hide again.
  for (const Case& c : {Case{"1234", kWallModeFailedMessage, 0}, Case{"8461", kWallModeDoneMessage, 8461}}) {
    test::Click(grid);
    test::Press(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    ASSERT_TRUE(code->isVisible());
    EXPECT_EQ(code->width(), 100);
    EXPECT_EQ(button->width(), 150);
    test::Click(code);
    test::Press(Qt::Key_A, Qt::ControlModifier);
    Type(code, c.typed, false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(code->isVisible());
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(io.LastText(), c.message);
    EXPECT_EQ(G().WallModeCode, c.mode);
    EXPECT_EQ(fs::exists(work / "Kabe8461.vrb"), c.mode != 0);
  }
}

TEST_F(HeadFormsTest, RebarGridArrowKeysSkipTheFixedNames) {
  // Entry 7 of the grades is set so that a copy into entry 8 can be seen below.
  PutStartupRangeMax(G().RangeMaxData);
  G().ReinBarTypeTable.Grade[7] = "SD295";
  TMxRange form(work, share);
  ShowPage(form, 1);
  auto* grid = form.findChild<QTableWidget*>("sgrIronKind");
  auto* kei = form.findChild<QLineEdit*>("edKei");
  auto* weight = form.findChild<QLineEdit*>("edWeight");
  // Column 1, the name, is edited in edKei; columns 2 and 3, weight and grade, in edWeight.
  auto current = [&] { return kei->isVisible() ? kei : weight; };
  ASSERT_TRUE(kei->isVisible());
  // IronRow counts from 1, so grid row = IronRow - 1. Rows 1..9 hold the fixed kinds and row 10
  // the first user kind, where the page opens.
  EXPECT_EQ(form.Data().IronRow, 10);
  EXPECT_EQ(form.Data().IronCol, 1);
  EXPECT_EQ(grid->currentRow(), 9);
  EXPECT_TRUE(kei->hasFocus());

  struct Step {
    int key;
    int row, col;
    const char* text;  // the edit's text afterwards
  };
  const Step steps[] = {
      {Qt::Key_Up, 10, 1, ""},         // the first user kind: no way up in column 1
      {Qt::Key_Left, 10, 3, ""},       // column 1 wraps to 3
      {Qt::Key_Right, 10, 1, ""},      // and back
      {Qt::Key_Right, 10, 2, "0.000"},
      {Qt::Key_Up, 9, 2, "7.510"},
      {Qt::Key_Left, 9, 3, ""},        // column 1 of the fixed kinds is skipped
      {Qt::Key_Right, 9, 3, ""},
      {Qt::Key_Up, 8, 3, "SD295"},
      {Qt::Key_Down, 9, 3, ""},
      {Qt::Key_Return, 10, 1, ""},     // empty grade copied from row 8; on to the first user kind
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    QTest::keyClick(current(), static_cast<Qt::Key>(s.key));
    EXPECT_EQ(form.Data().IronRow, s.row);
    EXPECT_EQ(form.Data().IronCol, s.col);
    EXPECT_EQ(grid->currentRow(), s.row - 1);
    EXPECT_EQ(grid->currentColumn(), s.col);
    EXPECT_EQ(current(), s.col == 1 ? kei : weight);
    EXPECT_EQ(current()->text(), s.text);
  }
  // Grade[i] shows in grid row i: the empty Enter on row 9 took row 8's grade from Grade[7] into
  // Grade[8].
  EXPECT_EQ(G().ReinBarTypeTable.Grade[8], "SD295");
  EXPECT_EQ(grid->item(8, 3)->text(), "SD295");

  // A click on a fixed name shows the name edit, but Enter stores nothing.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(2, 1)).center());
  // Grid row 2 is IronRow 3, whose name RebarName[3] is fixed. Enter moves on to column 2 and
  // leaves the name as it was.
  ASSERT_TRUE(kei->isVisible());
  EXPECT_EQ(kei->text(), "D16");
  kei->selectAll();
  QTest::keyClicks(kei, "X");
  QTest::keyClick(kei, Qt::Key_Return);
  EXPECT_EQ(G().RangeMaxData.RebarName[3], "D16");
  EXPECT_EQ(form.Data().IronCol, 2);
  // The answer No goes to the question asked on closing.
  io.answers = {Answer::No};
  form.close();
}

TEST_F(HeadFormsTest, ThicknessPageMovesFromGridToGrid) {
  PutStartupRangeMax(G().RangeMaxData);
  TMxRange form(work, share);
  ShowPage(form, 2);
  auto* lean = form.findChild<QTableWidget*>("sgrSuteA");
  auto* gravel = form.findChild<QTableWidget*>("sgrChiA");
  auto* rubble = form.findChild<QTableWidget*>("sgrRaA");
  // Lean-grid rows 0..4 are LeanConcThick[1..5], shown right-aligned in 10 characters with 3
  // decimals.
  EXPECT_EQ(lean->item(1, 0)->text(), "    梁  ");
  EXPECT_EQ(lean->item(0, 1)->text(), "     0.050");
  EXPECT_EQ(rubble->rowCount(), 1);

  TypeCell(lean, 0, 1, "0.1");
  EXPECT_FLOAT_EQ(G().RangeMaxData.LeanConcThick[1], 0.1f);
  EXPECT_EQ(lean->item(0, 1)->text(), "     0.100");
  EXPECT_EQ(lean->currentRow(), 1);
  // Refused: the value stays, and so does the cursor.
  io.Clear();
  // 100 is refused with a message; the value stays 0.05 and the cursor stays on the row.
  TypeCell(lean, 1, 1, "100");
  EXPECT_FALSE(io.shown.empty());
  EXPECT_FLOAT_EQ(G().RangeMaxData.LeanConcThick[2], 0.05f);
  EXPECT_EQ(lean->currentRow(), 1);
  // The last row of one grid leads to the next grid.
  TypeCell(lean, 4, 1, "-0.2");
  // Enter on the last row moves the focus to the next grid: lean, then gravel, then rubble.
  EXPECT_FLOAT_EQ(G().RangeMaxData.LeanConcThick[5], -0.2f);
  EXPECT_TRUE(gravel->hasFocus());
  EXPECT_EQ(gravel->currentRow(), 0);
  TypeCell(gravel, 4, 1, "0.3");
  EXPECT_FLOAT_EQ(G().RangeMaxData.GravelThick[5], 0.3f);
  EXPECT_TRUE(rubble->hasFocus());
  TypeCell(rubble, 0, 1, "1.5");
  EXPECT_FLOAT_EQ(G().RangeMaxData.RubbleThick, 1.5f);
  EXPECT_EQ(rubble->item(0, 1)->text(), "     1.500");
  io.answers = {Answer::No};
  form.close();
  auto back = ReadRangeMaxFile(work);
  ASSERT_TRUE(back);
  EXPECT_FLOAT_EQ(back->RubbleThick, 1.5f);
}

TEST_F(HeadFormsTest, WebBarAndTieKindsAreLookedUpAmongTheRebarNames) {
  PutStartupRangeMax(G().RangeMaxData);
  G().RangeMaxData.WebBarKind[2] = 4;
  G().RangeMaxData.WebBarCount[1] = 1;
  TMxRange form(work, share);
  ShowPage(form, 3);
  auto ed = [&](const char* name) { return form.findChild<QLineEdit*>(name); };
  // The kinds are stored as indexes into RebarName: 4 shows as D19, and D13 and D10 are stored as
  // 2 and 1.
  EXPECT_EQ(ed("edKeiH2")->text(), "D19");

  ClickAndType(ed("edKeiH1"), "D13");
  EXPECT_EQ(G().RangeMaxData.WebBarKind[1], 2);
  EXPECT_TRUE(ed("edHonH1")->hasFocus());
  EXPECT_EQ(ed("edHonH1")->text(), "1");
  Type(ed("edHonH1"), "4");  // typed over the shown count
  EXPECT_EQ(G().RangeMaxData.WebBarCount[1], 4);
  EXPECT_TRUE(ed("edMm2")->hasFocus());
  // Not a rebar name: the old kind stays, the count is next.
  ClickAndType(ed("edKeiH2"), "D99");
  // An unknown name keeps the old kind, and the focus still moves to the count.
  EXPECT_EQ(G().RangeMaxData.WebBarKind[2], 4);
  EXPECT_TRUE(ed("edHonH2")->hasFocus());
  // A count beyond 9999 is refused and keeps the focus.
  io.Clear();
  // 10000 is over the 9999 limit: refused with a message, the count stays 0 and the focus stays on
  // the box.
  Type(ed("edHonH2"), "10000");
  EXPECT_FALSE(io.shown.empty());
  EXPECT_EQ(G().RangeMaxData.WebBarCount[2], 0);
  EXPECT_TRUE(ed("edHonH2")->hasFocus());
  ClickAndType(ed("edHabaD"), "D10");
  EXPECT_EQ(G().RangeMaxData.TieBarKind, 1);
  EXPECT_TRUE(ed("edHabaH")->hasFocus());
  Type(ed("edHabaH"), "200");
  EXPECT_EQ(G().RangeMaxData.TieBarPitch, 200);
  EXPECT_TRUE(ed("edMm1")->hasFocus());
  // A refused depth shows 0 and stores nothing.
  G().RangeMaxData.WebDepthFrom1 = 0.6f;
  // -1 is refused: the box shows 0 and the stored depth keeps 0.6.
  Type(ed("edMm1"), "-1");
  EXPECT_EQ(ed("edMm1")->text(), "0");
  EXPECT_FLOAT_EQ(G().RangeMaxData.WebDepthFrom1, 0.6f);
  io.answers = {Answer::No};
  form.close();
  auto back = ReadRangeMaxFile(work);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->TieBarPitch, 200);
  EXPECT_EQ(back->WebBarKind[1], 2);
}

TEST_F(HeadFormsTest, InputDefaultsEntryAndSharedQuestion) {
  PutStartupRangeMax(G().RangeMaxData);
  // The same entry is made twice; the first close answers No to the shared-defaults question and
  // the second Yes, after which the shared range file holds D41.
  for (Answer answer : {Answer::No, Answer::Yes}) {
    TMxRange form(work, share);
    Show(form);
    auto* kata = form.findChild<QTableWidget*>("sgrKataName");
    // Emptying row 3 keeps rows 4 and 5 at their index.
    TypeCell(kata, 2, 1, "");
    // Grid row r is FormworkName[r]; typing a name already in the table in row 5 shows the
    // duplicate message.
    TypeCell(kata, 5, 1, "普通型枠");
    EXPECT_EQ(io.LastText(), kFormworkDuplicateMessage);
    kata->setCurrentCell(0, 1);
    form.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
    // Page 2 puts its cell editor on the first user kind: typed over.
    auto* kei = form.findChild<QLineEdit*>("edKei");
    Type(kei, "D41");
    auto* weight = form.findChild<QLineEdit*>("edWeight");
    if (answer == Answer::No) {
      // Checked on the first pass only; on the second pass D41 already has the weight 10.5 stored.
      EXPECT_EQ(weight->text(), "0.000");
    }
    Type(weight, "10.5");
    // The grade column of row 10 is Grade[9].
    Type(weight, "SD390");  // capitals typed with Shift
    form.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(3);
    ClickAndType(form.findChild<QLineEdit*>("edMm2"), "1.2");
    // edMx1 shows the same depth as edMm2, with two decimals, and it is stored as WebDepthTo1.
    EXPECT_EQ(form.findChild<QLineEdit*>("edMx1")->text(), "1.20");
    form.findChild<QCheckBox*>("cbWallJot")->setChecked(true);
    io.answers = {answer};
    form.close();
    EXPECT_EQ(io.LastText(), kSharedDefaultsQuestion);
  }
  const RangeMaxRec& d = G().RangeMaxData;
  EXPECT_EQ(d.FormworkName[2], "");
  EXPECT_EQ(d.FormworkName[3], "型枠Ａ＊");
  EXPECT_EQ(d.FormworkName[4], "型枠Ｂ＊");
  EXPECT_EQ(d.RebarName[10], "D41");
  EXPECT_FLOAT_EQ(d.RebarWeight[10], 10.5f);
  EXPECT_EQ(G().ReinBarTypeTable.Grade[9], "SD390");
  EXPECT_FLOAT_EQ(d.WebDepthTo1, 1.2f);
  EXPECT_EQ(d.JointFlags[kJotWall], 1);
  auto shared = ReadRangeMaxFile(share);
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->RebarName[10], "D41");
  // The grade file is 1100 bytes.
  EXPECT_EQ(ReadBytes(work / "ReinBarTypeNew2.vrb").size(), 1100u);
}

TEST_F(HeadFormsTest, StandardColoursAreWrittenOnDecide) {
  Tfm_Color_Form form(share, ColorSettings{1, 2});
  Show(form);
  // Button2 sets the standard colours and Button3 writes them: each colour as a decimal line
  // ending in CR LF.
  QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);
  QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton);
  EXPECT_EQ(ReadBytes(share / "Color.vrb"), "15326136\r\n14875646\r\n");
  EXPECT_EQ(LoadColorSettings(share).MsgBoxColor, kStandardMsgBoxColor);

  Tfm_Color_Form cancel(share, ColorSettings{1, 2});
  Show(cancel);
  // Button4 writes back the values the form was opened with, replacing the standard ones written
  // above.
  QTest::mouseClick(cancel.findChild<QPushButton*>("Button2"), Qt::LeftButton);
  QTest::mouseClick(cancel.findChild<QPushButton*>("Button4"), Qt::LeftButton);
  EXPECT_EQ(ReadBytes(share / "Color.vrb"), "1\r\n2\r\n");
}

// Each colour cell is painted in the colour it names, the row's cell under
// the cursor too (no selection colour hides it).
TEST_F(HeadFormsTest, ColourCellsShowTheirColours) {
  // The value 0x0000FF shows as red, so the low byte is read as red; 0x00FF00 is green. Each cell
  // is sampled 6 pixels in from its left edge, at its vertical centre.
  Tfm_Color_Form form(share, ColorSettings{0x0000FF, 0x00FF00});
  Show(form);
  QTableWidget* grid = form.Grid();
  const QImage shown = grid->viewport()->grab().toImage();
  const struct {
    int row, column;
    QColor colour;
  } cells[] = {{1, 2, Qt::red}, {1, 3, Qt::red}, {2, 2, Qt::green}, {2, 3, Qt::green}};
  for (const auto& c : cells) {
    const QRect r = grid->visualRect(grid->model()->index(c.row, c.column));
    EXPECT_EQ(shown.pixelColor(r.left() + 6, r.center().y()).name().toStdString(), c.colour.name().toStdString())
        << c.row << ", " << c.column;
  }
}

TEST_F(HeadFormsTest, AboutBoxShowsBuildDateAndFreeSpaceFullWidth) {
  auto lines = [](TVersion_Form& f) { return f.Text()->toPlainText().split('\n'); };
  // No executable of the edition: date and time empty, free space shown.
  TVersion_Form missing(share, work, "C");
  // The label is "VorbFN" followed by the edition letter.
  Show(missing);
  EXPECT_EQ(missing.findChild<QLabel*>("Label2")->text(), "VorbFNC");
  QStringList l = lines(missing);
  ASSERT_EQ(l.size(), 9);
  EXPECT_EQ(l[0], "コンパイル日付");
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(l[2], "");
  EXPECT_EQ(l[4], "ｲﾝｽﾄｰﾙ･ﾄﾞﾗｲﾌﾞ･空き領域");
  EXPECT_EQ(l[7], "ﾃﾞｰﾀ･ﾄﾞﾗｲﾌﾞ･空き領域");
  for (int i : {5, 8}) {
    EXPECT_FALSE(l[i].isEmpty());
    // Every character has a code point of 0x80 or above.
    for (QChar c : l[i]) EXPECT_GE(c.unicode(), 0x80) << l[i].toStdString();  // full-width only
  }

  // The F edition's executable, found whatever the case of its name.
  test::WriteBytes(share / "vorbfnf.exe", "MZ");
  // The file's modification time is set, and the form shows its date and time in full-width
  // digits.
  QFile exe(QString::fromStdString((share / "vorbfnf.exe").string()));
  ASSERT_TRUE(exe.open(QIODevice::ReadWrite));
  ASSERT_TRUE(exe.setFileTime(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)), QFileDevice::FileModificationTime));
  exe.close();
  TVersion_Form found(share, work, "F");
  Show(found);
  EXPECT_EQ(found.findChild<QLabel*>("Label2")->text(), "VorbFNF");
  l = lines(found);
  ASSERT_EQ(l.size(), 9);
  EXPECT_EQ(l[1], "２０２１／０３／０４");
  EXPECT_EQ(l[2], "０５：０６：０７");
}

TEST_F(HeadFormsTest, InputConditionNoWritesItsBlock) {
  PutInpCondDefaults(G().InpCondBlock);
  TInputCondition form(share);
  Show(form);
  // radios[0] is checked by default. Clicking radios[1] writes 0 to byte 0 and 1 to byte 1 of the
  // 52-byte block written on close.
  auto radios = form.findChildren<QRadioButton*>();
  ASSERT_TRUE(radios[0]->isChecked());
  QTest::mouseClick(radios[1], Qt::LeftButton);
  form.close();
  std::string b = ReadBytes(share / "InpCond.vrb");
  ASSERT_EQ(b.size(), 52u);
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(b[1], 1);
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// Esc belongs to no window of the shell: the forms stay open and ask
// nothing, whatever control has the focus.
TEST_F(HeadFormsTest, EscapeLeavesTheWindowsOpen) {
  G().BukkenHeader.AboveFloors = 1;
  BuildFloorNames(0, 1, 0);
  PutStartupRangeMax(G().RangeMaxData);
  THeadData head(work, share);
  TMxRange defaults(work, share);
  TInputCondition cond(share);
  // Each form is hidden after its check, so the next form gets the keys alone.
  for (QDialog* w : std::initializer_list<QDialog*>{&head, &defaults, &cond}) {
    SCOPED_TRACE(w->objectName().toStdString());
    io.Clear();
    test::StartTyping(w);
    test::Press(Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(io.shown.empty());
    w->hide();
  }
}

// An error message over the rebar page leaves its cell editor in place:
// the estimator corrects the value at once.
TEST_F(HeadFormsTest, RebarCellEditorStaysThroughAMessage) {
  PutStartupRangeMax(G().RangeMaxData);
  QtUserIO boxes;
  // Real message boxes are used here; SetUI returns the scripted UserIO, which is put back at the
  // end.
  UserIO* scripted = SetUI(&boxes);
  TMxRange form(work, share);
  ShowPage(form, 1);
  auto* kei = form.findChild<QLineEdit*>("edKei");
  auto* weight = form.findChild<QLineEdit*>("edWeight");
  Type(kei, "D41");
  ASSERT_TRUE(weight->hasFocus());
  QString message;
  // Takes the text of the modal box when it appears and closes the box with Return.
  test::WhenModal([&message](QWidget* box) {
    message = box->findChild<QLabel*>("qt_msgbox_label") ? box->findChild<QLabel*>("qt_msgbox_label")->text() : "";
    test::Press(Qt::Key_Return);
  });
  // 100 is refused with a message; afterwards the focus returns to the weight edit, which is still
  // shown.
  Type(weight, "100");
  EXPECT_FALSE(message.isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == weight; }, 2000));
  EXPECT_TRUE(weight->isVisible());
  test::Press(Qt::Key_A, Qt::ControlModifier);
  // The corrected weight is stored for the first user kind, RebarWeight[10].
  Type(weight, "9.5");
  EXPECT_FLOAT_EQ(G().RangeMaxData.RebarWeight[10], 9.5f);
  SetUI(scripted);
  form.hide();
}

}  // namespace
}  // namespace vorb
