// The overview, input-defaults and settings forms, driven offscreen through
// their edits and grid cell editors as a user would.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "shell/Global.h"
#include "shell/HeadData.h"
#include "shell/MxRange.h"
#include "shell/forms/HeadData.h"
#include "shell/forms/MxRange.h"
#include "shell/forms/SettingsForms.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::ReadBytes;

class HeadFormsTest : public ::testing::Test {
 protected:
  void SetUp() override { G() = GlobalState{}; }
  template <class W>
  void Show(W& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  void Type(QWidget* w, const QString& text, bool enter = true) {
    w->setFocus();
    if (auto* ed = qobject_cast<QLineEdit*>(w)) ed->selectAll();
    Keys(w, text);
    if (enter) QTest::keyClick(w, Qt::Key_Return);
  }
  // Opens the cell editor of a grid cell and types into it.
  void TypeCell(QTableWidget* g, int row, int col, const QString& text, bool enter = true) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // editors closed before
    g->setFocus();
    g->setCurrentCell(row, col);
    g->editItem(g->item(row, col));
    auto* ed = g->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(ed, nullptr);
    ed->selectAll();
    if (text.isEmpty()) QTest::keyClick(ed, Qt::Key_Delete);
    Keys(ed, text);
    if (enter) QTest::keyClick(ed, Qt::Key_Return);
  }
  // Typed keys; text beyond ASCII arrives as the input method commits it.
  static void Keys(QWidget* w, const QString& text) {
    bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) QTest::keyClicks(w, text);
    else if (auto* ed = qobject_cast<QLineEdit*>(w)) ed->insert(text);
  }
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work = home.Sub("Tmp");
  fs::path share = home.Path();
};

TEST_F(HeadFormsTest, NewProjectWithoutFloorsStaysOpen) {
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
  Type(form.findChild<QLineEdit*>("edBuild"), "テスト物件");
  Type(form.findChild<QLineEdit*>("edKaisu1"), "1");
  Type(form.findChild<QLineEdit*>("edKaisu2"), "2");
  Type(form.findChild<QLineEdit*>("edYear"), "20");
  form.findChild<QLineEdit*>("edMan")->setFocus();  // leaves edYear
  EXPECT_EQ(G().FloorCount, 4);
  EXPECT_EQ(G().FloorNameTable[2], "B1F/1S");
  EXPECT_EQ(G().FloorNameTable[4], "2F/RS");
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(form.findChild<QTableWidget*>("sgrGLine")->item(0, 0)->text(), "B1SL-B1GL");

  // Storey heights: 100 refused and cleared, the limits taken.
  io.Clear();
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
  grid->setCurrentCell(0, 1);
  EXPECT_FLOAT_EQ(G().BukkenHeader.StoreyHeight[4], 3.5f);

  // Floor names edited by hand, cut to 10 bytes.
  QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);
  auto* names = form.findChild<QTableWidget*>("sgrFloorName");
  ASSERT_TRUE(names->isVisible());
  TypeCell(names, 0, 1, "地下一階ＡＢ");
  EXPECT_EQ(G().FloorNameTable[2], "地下一階Ａ");
  QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton);
  EXPECT_EQ(G().FloorNameTable[2], "B1F/1S");

  form.close();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(ReadBytes(work / "BukkenFN1.vrb").size(), 1688u);
  EXPECT_EQ(ReadBytes(work / "FloorName.vrb").size(), 4u + 4 * 11);
  EXPECT_EQ(ReadBytes(work / "RangeMaxNew2.vrb").size(), 1944u);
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
  Type(form.findChild<QLineEdit*>("edKaisu2"), "3");
  EXPECT_TRUE(form.findChild<QPushButton*>("btListFloorChange")->isEnabled());
  io.answers = {Answer::No, Answer::Yes};
  form.close();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(io.LastText(), kFloorTotalChangedQuestion);
  form.close();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(HeadFormsTest, WallModeSwitchNeedsTheCode) {
  EXPECT_FALSE(SwitchToWallMode("1234", work));
  EXPECT_EQ(G().WallModeCode, 0);
  EXPECT_FALSE(fs::exists(work / "Kabe8461.vrb"));
  EXPECT_TRUE(SwitchToWallMode("8461", work));
  EXPECT_EQ(ReadBytes(work / "Kabe8461.vrb"), std::string("\x0d\x21\0\0", 4));
}

TEST_F(HeadFormsTest, InputDefaultsEntryAndSharedQuestion) {
  PutStartupRangeMax(G().RangeMaxData);
  for (Answer answer : {Answer::No, Answer::Yes}) {
    TMxRange form(work, share);
    Show(form);
    auto* kata = form.findChild<QTableWidget*>("sgrKataName");
    // Emptying row 3 keeps rows 4 and 5 at their index.
    TypeCell(kata, 2, 1, "");
    TypeCell(kata, 5, 1, "普通型枠");
    EXPECT_EQ(io.LastText(), kFormworkDuplicateMessage);
    kata->setCurrentCell(0, 1);
    form.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
    auto* kei = form.findChild<QLineEdit*>("edKei");
    kei->selectAll();
    QTest::keyClicks(kei, "D41");
    QTest::keyClick(kei, Qt::Key_Return);
    auto* weight = form.findChild<QLineEdit*>("edWeight");
    weight->selectAll();
    QTest::keyClicks(weight, "10.5");
    QTest::keyClick(weight, Qt::Key_Return);
    form.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(3);
    Type(form.findChild<QLineEdit*>("edMm2"), "1.2");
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
  EXPECT_FLOAT_EQ(d.WebDepthTo1, 1.2f);
  EXPECT_EQ(d.JointFlags[kJotWall], 1);
  auto shared = ReadRangeMaxFile(share);
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->RebarName[10], "D41");
  EXPECT_EQ(ReadBytes(work / "ReinBarTypeNew2.vrb").size(), 1100u);
}

TEST_F(HeadFormsTest, StandardColoursAreWrittenOnDecide) {
  Tfm_Color_Form form(share, ColorSettings{1, 2});
  Show(form);
  QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);
  QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton);
  EXPECT_EQ(ReadBytes(share / "Color.vrb"), "15326136\r\n14875646\r\n");
  EXPECT_EQ(LoadColorSettings(share).MsgBoxColor, kStandardMsgBoxColor);

  Tfm_Color_Form cancel(share, ColorSettings{1, 2});
  Show(cancel);
  QTest::mouseClick(cancel.findChild<QPushButton*>("Button2"), Qt::LeftButton);
  QTest::mouseClick(cancel.findChild<QPushButton*>("Button4"), Qt::LeftButton);
  EXPECT_EQ(ReadBytes(share / "Color.vrb"), "1\r\n2\r\n");
}

TEST_F(HeadFormsTest, InputConditionNoWritesItsBlock) {
  PutInpCondDefaults(G().InpCondBlock);
  TInputCondition form(share);
  Show(form);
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
