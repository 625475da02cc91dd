// The calculation menu and loss-rate windows driven with the keys and
// clicks of a user; what they keep is looked for in their files.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "calc/forms/CalcMenu1.h"
#include "calc/forms/CalcMenuPrint.h"
#include "calc/forms/LossRate1.h"
#include "common/Files.h"
#include "lists/LstFiles.h"
#include "specs/ShiyoData.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "shell/SubRoutine.h"
#include "support/Keyboard.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

struct CalcMenuForm : ::testing::Test {
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work, share;

  // The header file, floor names, range data and misc names live in globals shared by all tests,
  // so each test sets them afresh.
  void SetUp() override {
    work = home.Sub("Tmp");
    share = home.Path();
    BukkenHeaderRec h{};
    h.ProjectName = "テスト";
    h.AboveFloors = 2;
    WriteBukkenHeaderFile(work, h);
    G().BukkenHeader = h;
    // Two floors above ground, so the floor list reads RF, 2F, 1F, 基礎, as in the data tests.
    ASSERT_TRUE(BuildFloorNames(0, 2, 0));
    G().RangeMaxData = RangeMaxRec{};
    const char* bars[] = {"D10", "D13", "D16", "D19", "D22", "D25"};
    for (size_t k = 0; k < 6; ++k) G().RangeMaxData.RebarName[k + 1] = bars[k];
    G().ZatsuPartNames = {"", "バルコニー", "庇", "パラペット"};
  }

  template <class W>
  static W* Find(QWidget& w, const char* name) {
    // A missing child is reported with its object name rather than stopping the test at this line.
    W* c = w.findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static std::string Bytes(const fs::path& file) { return test::ReadBytes(file); }
};

TEST_F(CalcMenuForm, OpensWholeInCalculationModeAndWalksTheRoutingOptionsWithEnter) {
  TCalcMenu w(work, share, false);
  test::StartTyping(&w);
  EXPECT_EQ(w.windowTitle(), "積算基準メニュー  (テスト)");
  EXPECT_GE(w.width(), 800);
  // CutTexts lists the widgets whose text does not fit, and none are expected here.
  const auto cut = test::CutTexts(&w);
  EXPECT_TRUE(cut.empty()) << test::Listed(cut);
  // The floor choice starts on the lowest floor, the last of the top-first list.
  EXPECT_EQ(Find<QComboBox>(w, "cbCalcFl")->currentText(), "基礎");
  EXPECT_EQ(Find<QComboBox>(w, "cbSection")->itemText(9), "庇");
  EXPECT_EQ(Find<QRadioButton>(w, "rgYobori_3")->text(), "ﾊﾟﾀﾝ4(固定)=0.5");
  EXPECT_TRUE(Find<QRadioButton>(w, "rgYobori_2")->isChecked());
  EXPECT_EQ(Find<QLineEdit>(w, "edSTRJoint")->text(), "1.50");
  // The memo and print windows are not there yet.
  for (const char* name : {"Button1", "Button6", "Button4"}) EXPECT_FALSE(Find<QPushButton>(w, name)->isEnabled());

  // From the start button the Tab key reaches the first misc symbol; Enter
  // then walks slab 1, its target, slab 2, its target, wall 1 …
  test::ExpectFocus(Find<QWidget>(w, "btStart"));
  test::Press(Qt::Key_Tab);
  test::ExpectFocus(Find<QWidget>(w, "edSlabName1"));
  test::TypeEnter("BA");
  test::ExpectFocus(Find<QWidget>(w, "cbSlabName1"));
  // One Down moves the slab 1 target from 設定なし to the first misc name, バルコニー; two Downs on wall 1
  // reach 庇.
  test::Press(Qt::Key_Down);
  test::Press(Qt::Key_Return);
  test::ExpectFocus(Find<QWidget>(w, "edSlabName2"));
  test::Press(Qt::Key_Return);
  test::ExpectFocus(Find<QWidget>(w, "cbSlabName2"));
  test::Press(Qt::Key_Return);
  test::ExpectFocus(Find<QWidget>(w, "edWallName1"));
  test::TypeEnter("PA");
  test::ExpectFocus(Find<QWidget>(w, "cbWallName1"));
  test::Press(Qt::Key_Down);
  test::Press(Qt::Key_Down);
  test::Press(Qt::Key_Return);
  test::ExpectFocus(Find<QWidget>(w, "edWallName2"));
  test::Press(Qt::Key_Return);
  test::ExpectFocus(Find<QWidget>(w, "cbWallName2"));
  EXPECT_EQ(Find<QComboBox>(w, "cbSlabName1")->currentText(), "バルコニー");
  EXPECT_EQ(Find<QComboBox>(w, "cbWallName1")->currentText(), "庇");

  // Clearing the options empties the four symbols and targets.
  test::Click(Find<QPushButton>(w, "Button5"));
  for (const char* name : {"edSlabName1", "edWallName1", "edSlabName2", "edWallName2"})
    EXPECT_EQ(Find<QLineEdit>(w, name)->text(), "") << name;
  for (const char* name : {"cbSlabName1", "cbWallName1", "cbSlabName2", "cbWallName2"})
    EXPECT_EQ(Find<QComboBox>(w, name)->currentText(), "設定なし") << name;
}

TEST_F(CalcMenuForm, ShiftF6ShowsTheSpanModeWhichOnlyItsButtonsChange) {
  TCalcMenu w(work, share, false);
  test::StartTyping(&w);
  auto* panel = Find<QGroupBox>(w, "pnCustomize");
  EXPECT_FALSE(panel->isVisible());
  test::Press(Qt::Key_F6);
  // F6 without Shift leaves the panel hidden.
  EXPECT_FALSE(panel->isVisible());
  test::Press(Qt::Key_F6, Qt::ShiftModifier);
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->title(), "連続梁の鉄筋用スパン=内法");
  test::Click(Find<QPushButton>(w, "btCustomize"));
  EXPECT_EQ(panel->title(), "連続梁の鉄筋用スパン=通芯");
  test::Click(Find<QPushButton>(w, "btCustomizeEnd"));
  EXPECT_FALSE(panel->isVisible());
  // The int32 mode 1 in four bytes, low byte first, after one toggle from 内法 to 通芯.
  std::string mode(4, '\0');
  mode[0] = 1;
  EXPECT_EQ(Bytes(share / "CalcCustomize.vrb"), mode);
}

TEST_F(CalcMenuForm, HelpButtonsShowAndHideTheirTexts) {
  TCalcMenu w(work, share, false);
  test::StartTyping(&w);
  auto* b1 = Find<QPushButton>(w, "BitBtn1");
  auto* b2 = Find<QPushButton>(w, "BitBtn2");
  auto* memo = Find<QPlainTextEdit>(w, "Memo1");
  test::Click(b1);
  EXPECT_TRUE(memo->isVisible());
  // Each help button switches between showing and ending its text. The second button replaces the
  // memo's text while the first keeps its ending caption, and clicking the first again hides the
  // memo.
  EXPECT_EQ(b1->text(), "計算条件の説明終了");
  EXPECT_TRUE(memo->toPlainText().startsWith("【仕様の選択】"));
  test::Click(b2);
  EXPECT_TRUE(memo->toPlainText().startsWith("通常の計算方法は"));
  EXPECT_EQ(b1->text(), "計算条件の説明終了");
  EXPECT_EQ(b2->text(), "計算の指定方法の説明終了");
  test::Click(b1);
  EXPECT_FALSE(memo->isVisible());
  EXPECT_EQ(b1->text(), "計算条件の説明をみる");
}

TEST_F(CalcMenuForm, ClosingKeepsTheDepthWhenTheTextIsNoNumber) {
  {
    TCalcMenu w(work, share, false);
    test::StartTyping(&w);
    test::Click(Find<QLineEdit>(w, "edSTRJoint"));
    // Ctrl+A selects the whole box so the typing replaces the shown 1.50.
    test::Press(Qt::Key_A, Qt::ControlModifier);
    test::Type("2.2");
    // Closing writes the typed depth as a float to the shared StrJoint.vrb.
    w.close();
  }
  const std::string depth = Bytes(share / "StrJoint.vrb");
  float v = 0;
  ASSERT_EQ(depth.size(), 4u);
  std::memcpy(&v, depth.data(), 4);
  EXPECT_EQ(v, 2.2f);
  {
    TCalcMenu w(work, share, false);
    test::StartTyping(&w);
    test::Click(Find<QLineEdit>(w, "edSTRJoint"));
    test::Press(Qt::Key_A, Qt::ControlModifier);
    test::Type("x");
    w.close();
  }
  // A depth text that is no number leaves the file exactly as the first window wrote it.
  EXPECT_EQ(Bytes(share / "StrJoint.vrb"), depth);
}

TEST_F(CalcMenuForm, TheDataCheckShowsItsTwoListsSideBySide) {
  TCalcMenu w(work, share, true);
  test::StartTyping(&w);
  EXPECT_EQ(w.windowTitle(), "データ照合  (テスト)");
  // The data-check window is 540 wide and hides the run controls. CutTexts skips the sgrLst grid
  // when checking for clipped text.
  EXPECT_EQ(w.width(), 540);
  auto* names = Find<QTableWidget>(w, "sgrFsz");
  auto* pitches = Find<QTableWidget>(w, "sgrLst");
  EXPECT_TRUE(names->isVisible());
  EXPECT_TRUE(pitches->isVisible());
  EXPECT_FALSE(Find<QWidget>(w, "btStart")->isVisible());
  EXPECT_FALSE(Find<QWidget>(w, "Panel4")->isVisible());
  const auto cut = test::CutTexts(&w, {}, {"sgrLst"});
  EXPECT_TRUE(cut.empty()) << test::Listed(cut);
  // Nothing is loaded for a run: no loss-rate file is made.
  EXPECT_FALSE(ExistsNoCase(work, "LossRateNew.vrb"));
}

// A run from the window: the shared specification in the program folder
// and stub passes that log what they are called for.
TEST_F(CalcMenuForm, StartRunsTheChosenRangeAndRecordsWhatItRanWith) {
  // A specification block of ShiyoTypeBlockRec::kSize zero bytes and a 600-byte Shiyo.vrb in the
  // program folder.
  test::WriteBytes(share / "ShiyoTypeNew.vrb", std::string(ShiyoTypeBlockRec::kSize, '\0'));
  test::WriteBytes(share / "Shiyo.vrb", std::string(600, '\0'));
  TCalcMenu w(work, share, false);
  std::vector<std::string> passes;
  for (int32_t p = 1; p <= kPartCount; ++p)
    w.Calculators[static_cast<size_t>(p)] = [&passes, p](CalcRun& r) {
      passes.push_back(std::to_string(r.W.FloorIndex) + ":" + std::to_string(p));
    };
  test::StartTyping(&w);
  // 場所別, 柱 on 1F: the wall and column passes of floor entry 2.
  test::Click(Find<QRadioButton>(w, "rgCalcType_3"));
  Find<QComboBox>(w, "cbSection")->setFocus();
  for (int i = 0; i < 2; ++i) test::Press(Qt::Key_Down);
  Find<QComboBox>(w, "cbCalcFl")->setFocus();
  // One Up from 基礎 selects 1F, floor entry 2.
  test::Press(Qt::Key_Up);
  test::Click(Find<QRadioButton>(w, "rgEarth_2"));
  ASSERT_TRUE(Find<QRadioButton>(w, "rgEarth_2")->isChecked());
  test::Click(Find<QLineEdit>(w, "edSTRJoint"));
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::Type("1.8");
  test::Click(Find<QPushButton>(w, "btStart"));
  EXPECT_EQ(w.LastOutcome, RunOutcome::Completed);
  // Only these two passes run, in this order, for the chosen range.
  EXPECT_EQ(passes, (std::vector<std::string>{"2:7", "2:3"}));
  EXPECT_EQ(io.LastText(), "計算が終了しました");
  EXPECT_EQ(test::ReadBytes(work / "ResultOut4.vrb").size(), 190960u);
  // The items the run used, in the line order ReadPrintIni reads them back.
  EXPECT_EQ(test::ReadBytes(work / "Print.ini"), "0\r\n1\r\n1\r\n1\r\n1\r\n0\r\n0\r\n2\r\n3\r\n");
  // The run's conditions are now the last run's: no question before printing.
  io.Clear();
  // RecordRunConditions has made the run's choices the last run's, so the check asks nothing.
  EXPECT_TRUE(CheckConditions(w.Data()));
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  EXPECT_EQ(w.Data().CondCopy2.EarthMode, 2);
  EXPECT_EQ(w.Data().CondCopy2.StirrupJointDepth, 1.8f);
}

// After a run, each condition changed on the form: both guarded print
// buttons name the change in their warning, and No opens nothing; the
// memo's pattern 1 and the result display open without a check.
TEST_F(CalcMenuForm, EachConditionChangedAfterTheRunIsNamedBeforePrinting) {
  test::WriteBytes(share / "ShiyoTypeNew.vrb", std::string(ShiyoTypeBlockRec::kSize, '\0'));
  test::WriteBytes(share / "Shiyo.vrb", std::string(600, '\0'));
  std::vector<int32_t> memos;
  int printMenus = 0;
  CalcMenuWindows().Memo = [&](TCalcMenu&, int32_t mode) { memos.push_back(mode); };
  CalcMenuWindows().PrintTablesExist = [](const TCalcMenu&) { return true; };
  CalcMenuWindows().PrintMenu = [&](TCalcMenu&) { ++printMenus; };
  TCalcMenu w(work, share, false);
  // No-op passes let the run complete so that the guarded print buttons become usable.
  for (int32_t p = 1; p <= kPartCount; ++p) w.Calculators[static_cast<size_t>(p)] = [](CalcRun&) {};
  test::StartTyping(&w);
  test::Click(Find<QPushButton>(w, "btStart"));
  ASSERT_EQ(w.LastOutcome, RunOutcome::Completed) << io.LastText();
  test::StartTyping(&w);  // active again after the progress window
  auto* depth = Find<QLineEdit>(w, "edSTRJoint");
  auto typeDepth = [&](const char* text) {
    // Select all, delete and then type, so the text never mixes with the previous depth.
    test::Click(depth);
    test::Press(Qt::Key_A, Qt::ControlModifier);
    test::Press(Qt::Key_Delete);
    EXPECT_EQ(depth->text(), "");
    test::Type(text);
  };
  const std::string closing = "計算時の指定が有効になります。\r\rこのまま、処理を実行しますか。\r\r";

  // Group, the item chosen after the run (the stirrup-joint depth: the
  // text typed), the line of the warning.
  const struct {
    const char* group;
    int item;
    const char* depthText;
    const char* line;
  } cases[] = {
      {"rgShiyoDrive", 1, nullptr, "仕様の選択が計算時と異なっています"},
      {"rgPanelMinus", 0, nullptr, "接続部型枠控除が計算時と異なっています"},
      {"rgKgOrM", 1, nullptr, "鉄筋出力単位が計算時と異なっています"},
      {"rgKisoCon", 0, nullptr, "1階壁の選択が計算時と異なっています"},
      {"rgSuteconPanel", 0, nullptr, "捨てコンの型枠が計算時と異なっています"},
      {"rgOpenInside", 0, nullptr, "壁開口抱き部型枠が計算時と異なっています"},
      {"rgUpKata", 0, nullptr, "スラブ..梁 上面型枠が計算時と異なっています"},
      {"rgLossRate", 1, nullptr, "ロス率が計算時と異なっています"},
      {"rgYobori", 0, nullptr, "余掘が計算時と異なっています"},
      {"rgOpenLack", 1, nullptr, "0.5㎡以下の壁の開口控除の設定が計算時と異なっています"},
      {"rgEarth", 2, nullptr, "土工事の選択が計算時と異なっています"},
      {nullptr, 0, "1.51", "スターラップ継ぎ手の条件が計算時と異なっています"},
  };
  // For each condition, move its control off the run's value, check that both guarded buttons warn
  // with that single line, answer No so nothing opens, and then put the control back before the
  // next case.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.line);
    QAbstractButton* before = nullptr;
    if (k.group) {
      // The item checked at the run is remembered so it can be clicked again after the case.
      for (QRadioButton* r : Find<QGroupBox>(w, k.group)->findChildren<QRadioButton*>())
        if (r->isChecked()) before = r;
      auto* item = Find<QRadioButton>(w, QString("%1_%2").arg(k.group).arg(k.item).toUtf8().constData());
      ASSERT_NE(before, nullptr);
      ASSERT_NE(before, item);
      test::Click(item);
    } else {
      typeDepth(k.depthText);
    }
    // Button2 opens the print menu and Button4 opens the memo's pattern 2, both after the
    // condition check.
    for (const char* button : {"Button2", "Button4"}) {
      io.Clear();
      io.answers = {Answer::No};
      test::Click(Find<QPushButton>(w, button));
      ASSERT_EQ(io.shown.size(), 1u) << button;
      EXPECT_EQ(io.shown[0].kind, MsgKind::Warning);
      EXPECT_EQ(io.LastText(), std::string(k.line) + "\r\r" + closing) << button;
    }
    EXPECT_EQ(printMenus, 0);
    EXPECT_TRUE(memos.empty());
    if (before)
      test::Click(before);
    else
      typeDepth("1.50");
  }

  // Back as the run had them: no question.
  io.Clear();
  // With everything back as the run had it, the print menu opens without a question.
  test::Click(Find<QPushButton>(w, "Button2"));
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  EXPECT_EQ(printMenus, 1);

  // A depth that is no number: refused, nothing opens, the box shows the
  // depth kept.
  typeDepth("x");
  test::Click(Find<QPushButton>(w, "Button4"));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{kReenterValueMessage});
  EXPECT_TRUE(memos.empty());
  // The refusal returns focus to the depth box and restores the kept 1.50.
  test::ExpectFocus(depth);
  EXPECT_EQ(depth->text(), "1.50");

  // An emptied depth is the depth kept: no question.
  typeDepth("");
  io.Clear();
  test::Click(Find<QPushButton>(w, "Button4"));
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  EXPECT_EQ(depth->text(), "1.50");
  EXPECT_EQ(memos, std::vector<int32_t>{kMemoPattern2});

  // 余掘 ﾊﾟﾀﾝ1 and 鉄筋 in m: one warning with both lines in order; Yes
  // opens; pattern 1 and the display ask nothing.
  test::Click(Find<QRadioButton>(w, "rgYobori_0"));
  test::Click(Find<QRadioButton>(w, "rgKgOrM_1"));
  io.Clear();
  test::Click(Find<QPushButton>(w, "Button2"));
  // The lines follow the check's fixed order, not the order of the clicks: the bar unit comes
  // before 余掘 even though 余掘 was changed first.
  EXPECT_EQ(io.LastText(), "鉄筋出力単位が計算時と異なっています\r\r余掘が計算時と異なっています\r\r" + closing);
  EXPECT_EQ(printMenus, 2);
  io.Clear();
  // Button6 (pattern 1) and Button1 (the display) open without any condition check.
  for (const char* button : {"Button6", "Button1"}) test::Click(Find<QPushButton>(w, button));
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  EXPECT_EQ(memos, (std::vector<int32_t>{kMemoPattern2, kMemoPattern1, kMemoDisplay}));
  // Restores the default openers so the recorders cannot reach later tests.
  CalcMenuWindows() = CalcMenuOpeners{};
}

// The two print buttons read apart: the memo's pattern 1 and the print
// menu under the name of its window.
TEST_F(CalcMenuForm, ThePrintMenuButtonIsNamedAfterItsWindow) {
  TCalcMenu w(work, share, false);
  test::StartTyping(&w);
  EXPECT_EQ(Find<QPushButton>(w, "Button6")->text(), "結果印刷パタン１");
  EXPECT_EQ(Find<QPushButton>(w, "Button2")->text(), "積算基準印刷メニュー");
}

TEST_F(CalcMenuForm, ARunRefusedBeforeItStartsWritesNothing) {
  TCalcMenu w(work, share, false);
  test::StartTyping(&w);
  // A misc symbol without its target.
  test::Click(Find<QLineEdit>(w, "edWallName1"));
  test::Type("K");
  test::Click(Find<QPushButton>(w, "btStart"));
  EXPECT_EQ(w.LastOutcome, RunOutcome::Refused);
  EXPECT_EQ(io.LastText(), kZatsuTargetMissingMessage);
  EXPECT_FALSE(ExistsNoCase(work, "ResultOut4.vrb"));
  EXPECT_FALSE(ExistsNoCase(work, "Print.ini"));
}

TEST_F(CalcMenuForm, TheDataCheckListsBarsAtAPitchBelow100) {
  LstLists lists;
  FootingLstRec f;
  f.Name = "F1";
  // Slot 2 of footing F1 holds 75 of kind 2 marked as a pitch, which the data check lists as @75
  // on the 基礎 row.
  f.Slots[2].Kind1 = 2;
  f.Slots[2].Count1 = 75;
  f.Slots[2].IsPitch = 1;
  lists.Footing = {f};
  LstFloors floors{G().FloorCount, 0, std::span<const std::string>(G().FloorNameTable)};
  // The footing list is saved with the global floor names that SetUp built.
  ASSERT_TRUE(SaveLstFiles(lists, kLstFooting, work, floors));
  TCalcMenu w(work, share, true);
  test::StartTyping(&w);
  auto* grid = Find<QTableWidget>(w, "sgrLst");
  ASSERT_NE(grid->item(0, 3), nullptr);
  EXPECT_EQ(grid->item(0, 2)->text(), "基礎");
  EXPECT_EQ(grid->item(0, 3)->text(), "F1");
  EXPECT_EQ(grid->item(0, 4)->text(), "@75");
  EXPECT_TRUE(Find<QWidget>(w, "memoMessage")->isVisible());
  const auto cut = test::CutTexts(&w, {}, {"sgrLst"});
  EXPECT_TRUE(cut.empty()) << test::Listed(cut);
}

TEST(DataCheckPrint, RowsFillSevenBlocksOfThirtyLinesAPage) {
  const struct {
    int cells;
    size_t rows;
    int pages;
    int verticalLines;
  } cases[] = {{3, 0, 1, 20}, {3, 211, 2, 20}, {4, 210, 1, 27}, {3, 600, 3, 20}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.cells) + " cells, " + std::to_string(k.rows) + " rows");
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < k.rows; ++i) rows.push_back(std::vector<std::string>(static_cast<size_t>(k.cells), "r" + std::to_string(i)));
    const int W = 3000, H = 2000;
    RecordingCanvas canvas(W, H, 300);
    DrawDataCheckPages(canvas, rows, k.cells, "データ照合", "テスト");
    EXPECT_EQ(canvas.Pages(), k.pages);
    int lines = 0;
    for (const auto& it : canvas.Items())
      if (it.page == 1 && it.kind == RecordingCanvas::Kind::Line && it.points[0].x() == it.points[1].x()) ++lines;
    EXPECT_EQ(lines, k.verticalLines);
    // At most 501 rows are printed.
    size_t printed = 0;
    // Only the row texts start with r, so this counts printed cells: 600 rows print 501 × 3.
    for (const auto& it : canvas.Texts()) printed += it.text.startsWith('r') ? 1 : 0;
    EXPECT_EQ(printed, std::min<size_t>(k.rows, 501) * static_cast<size_t>(k.cells));
    if (k.rows < 31) continue;
    // Row 30 starts the second block on the first line.
    const int T = H * 25 / 200, cw = (W - 200) / (7 * k.cells);
    const RecordingCanvas::Item* r30 = canvas.FindText("r30");
    ASSERT_NE(r30, nullptr);
    EXPECT_EQ(r30->points[0], QPoint(200 + 5 + k.cells * cw, T + T / 60));
  }
}

struct LossRateWindow : CalcMenuForm {
  // The loss-rate window edits this menu data directly; no menu window is opened.
  TCalcMenuData menu;
  void SetUp() override {
    CalcMenuForm::SetUp();
    menu.WorkFolder = work;
    menu.ShareFolder = share;
    menu.RebarNames = G().RangeMaxData.RebarName;
    menu.Cond.YoboriFixed = "0.5";
  }
};

TEST_F(LossRateWindow, RatesTypedWithEnterAreWrittenWhenTheTableCloses) {
  menu.LossRateFormMode = 0;
  TLossRateForm f(menu);
  test::StartTyping(&f);
  EXPECT_EQ(f.windowTitle(), "ロス率設定");
  auto* grid = Find<QTableWidget>(f, "sgrLossRate");
  EXPECT_EQ(grid->item(0, 0)->text(), "D10");
  EXPECT_EQ(grid->item(0, 1)->text(), "0.00");
  const auto cut = test::CutTexts(&f);
  EXPECT_TRUE(cut.empty()) << test::Listed(cut);
  // Enter takes each row and moves down; row 5 (D22) gets 3.
  for (int i = 0; i < 4; ++i) test::Press(Qt::Key_Return);
  EXPECT_EQ(grid->currentRow(), 4);
  test::TypeEnter("3");
  EXPECT_EQ(grid->item(4, 1)->text(), "3.00");
  EXPECT_EQ(grid->currentRow(), 5);
  // Grid row 4 holds rate 5 in Cond.LossRates, which is entry 0 unused for the D10 row at grid row
  // 0.
  EXPECT_EQ(menu.Cond.LossRates[5], 3.0f);
  // A text that is no number is refused and becomes 0.
  test::TypeEnter("x");
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"値を再入力してください!"});
  // The refused cell is reset to 0.00, and the rates are not written until the window closes.
  EXPECT_EQ(grid->item(5, 1)->text(), "0.00");
  f.close();
  std::string expected(400, '\0');
  const float three = 3.0f;
  // Rate 5 lands at byte 16 of the 400-byte file; every other byte stays zero.
  std::memcpy(expected.data() + 16, &three, 4);
  EXPECT_EQ(Bytes(work / "LossRateNew.vrb"), expected);
}

TEST_F(LossRateWindow, OpenedAndClosedTheTableWritesTheRatesItShowed) {
  // Another window's integer check ran last.
  ChkIsInt = 1;
  TLossRateForm f(menu);
  test::StartTyping(&f);
  f.close();
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  EXPECT_EQ(Bytes(work / "LossRateNew.vrb"), std::string(400, '\0'));
}

TEST_F(LossRateWindow, AClosedTableWithACellThatIsNoNumberStaysOpenAndWritesNothing) {
  TLossRateForm f(menu);
  test::StartTyping(&f);
  test::Type("2x");  // no Enter
  f.close();
  // Unentered cell text that is no number keeps the window open and writes no file.
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"値を再入力してください!"});
  EXPECT_FALSE(ExistsNoCase(work, "LossRateNew.vrb"));
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::TypeEnter("2");
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Bytes(work / "LossRateNew.vrb").size(), 400u);
}

TEST_F(LossRateWindow, ThePatternWidthTypedIntoThePatternsReachesTheMenu) {
  menu.LossRateFormMode = 1;
  TLossRateForm f(menu);
  test::StartTyping(&f);
  EXPECT_EQ(f.windowTitle(), "余掘設定");
  // Mode 1 opens the narrow 余掘 window with focus on the width box.
  EXPECT_EQ(f.width(), 178);
  const auto cut = test::CutTexts(&f);
  EXPECT_TRUE(cut.empty()) << test::Listed(cut);
  test::ExpectFocus(Find<QWidget>(f, "edYoboriFix"));
  test::Type("0.8");
  // Closing takes the typed width without Enter and rebuilds the menu's pattern-4 item label from
  // it.
  f.close();
  EXPECT_EQ(menu.Cond.YoboriFixed, "0.8");
  EXPECT_EQ(menu.C.YoboriFixedItem, "ﾊﾟﾀﾝ4(固定)=0.8");
}

}  // namespace
}  // namespace vorb
