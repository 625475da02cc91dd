// The member data handlers of 意匠部材: the data grid's keys and its member
// erase, the floor copy box, the group question after OK, the erase and
// refresh buttons and the free opening's size box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "framing/FszFiles.h"
#include "plan/section/GirderMashi.h"
#include "plan/network/PlanErase.h"
#include "plan/PlanFixture.h"
#include "plan/forms/PlanDataGridPanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "specs/ShiyoData.h"
#include "common/Files.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

// Builds a thickening record with only the index of the plan object it sits on set; every other
// field keeps its default.
MashiconRec On(int32_t object) {
  MashiconRec r;
  r.ObjectIndex = object;
  return r;
}

// Three floors; floor 2 has girders G1, G2, a wall W1 and three
// thickenings (two on G1), floor 3 one thickening.
struct Editor {
  // Declared before the window, so it is destroyed after it: the window is built on this project's
  // work and program folders.
  test::PlanProject p;
  std::unique_ptr<Tcomplex> w;

  // The global range table and button state are shared by all tests, so they are reset first; the
  // floor files are written before the window is built, since the window reads the project as it
  // opens.
  Editor() {
    PutBuiltInRangeMax(G().RangeMaxData);
    G().PlanButtonState = 0;
    p.Write(CpxObjectFileName(2), std::vector<CpxPlanObject>{test::Object(2, "G1", 0, 0), test::Object(2, "G2", 0, 0),
                                                             test::Object(5, "W1", 0, 0)});
    // Records 0 and 2 sit on G1 and record 1 sits on G2, so erasing G1's data leaves one record,
    // the one on object 1.
    p.Write(MashiconFileName(2), std::vector<MashiconRec>{On(0), On(1), On(0)});
    // Floor 3's single record is what the floor copy tries to bring to floor 2.
    p.Write(MashiconFileName(3), std::vector<MashiconRec>{On(0)});
    // Entry 3 of these names opens with floor 2 current, which is why the three floor-2 records
    // are the ones the model holds.
    w = std::make_unique<Tcomplex>(p.work, p.home.Path(), 3, std::vector<std::string>{"", "基礎", "1F", "2F"});
    test::StartTyping(w.get());
  }
  QTableWidget* Grid() { return w->DataPanel()->Grid(); }
  PlanModel& M() { return w->Model(); }
  // Enters a work mode through its button, then opens the data panel with ﾃﾞｰﾀ表示; a failed assert
  // here returns from this helper only, and the test goes on.
  void ShowData(void (Tcomplex::*mode)()) {
    (w.get()->*mode)();
    w->Button4Click();
    ASSERT_TRUE(w->DataPanelShown());
  }
};

TEST(PlanMemberDataForm, ShiftDeleteRemovesARowAndLeavesABlankOneUnderTheData) {
  Editor e;
  e.ShowData(&Tcomplex::Button1Click);
  QTableWidget* grid = e.Grid();
  grid->setFocus();
  // Row 0 is the header, so row 3 is the third and last data row.
  grid->setCurrentCell(3, 1);
  // Delete without Shift must leave the records alone.
  test::Press(Qt::Key_Delete);
  EXPECT_EQ(e.M().PlanMashicons.size(), 3u);
  test::Press(Qt::Key_Delete, Qt::ShiftModifier);
  ASSERT_EQ(e.M().PlanMashicons.size(), 2u);
  // Two data rows remain, so row 3 is now the blank row below them and its cells are empty.
  EXPECT_EQ(grid->item(3, 2)->text(), "");
  EXPECT_EQ(grid->currentRow(), grid->rowCount() - 1);
  // The header does nothing.
  grid->setCurrentCell(0, 1);
  test::Press(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(e.M().PlanMashicons.size(), 2u);
}

TEST(PlanMemberDataForm, ASpecificationChangePicksARowAndStoresItBack) {
  Editor e;
  e.ShowData(&Tcomplex::Button1Click);
  // Button20 toggles the specification change, and Button21 stays hidden until then and stores the
  // picked row.
  QPushButton* spec = e.w->findChild<QPushButton*>("Button20");
  QPushButton* store = e.w->findChild<QPushButton*>("Button21");
  EXPECT_FALSE(store->isVisible());
  e.w->Button20Click();
  EXPECT_TRUE(e.w->SpecChangeMode());
  EXPECT_EQ(spec->text(), "変更終了");
  EXPECT_TRUE(store->isVisible());
  // Releasing on row 2 picks the second record, index 1; only that row's number cell turns into
  // the change mark.
  e.Grid()->setCurrentCell(2, 1);
  e.w->GridRelease(2);
  EXPECT_EQ(e.Grid()->item(2, 0)->text(), "*変更");
  EXPECT_EQ(e.Grid()->item(1, 0)->text(), "1");
  auto* concrete = e.w->findChild<QCheckBox*>("cbIsCon");
  ASSERT_TRUE(concrete->isVisible());
  // Ticking the concrete box and storing writes the flag to the picked record alone, and record 0
  // keeps 0.
  test::Click(concrete);
  e.w->Button21Click();
  EXPECT_EQ(e.M().PlanMashicons[1].CalcConcrete, 1);
  EXPECT_EQ(e.M().PlanMashicons[0].CalcConcrete, 0);
  // ﾃﾞｰﾀ表示 ends the change.
  e.w->Button4Click();
  EXPECT_FALSE(e.w->SpecChangeMode());
  EXPECT_EQ(spec->text(), "仕様変更");
  EXPECT_FALSE(store->isVisible());
}

// The concrete and formwork kind boxes list the project's kinds, so a
// thickening of kind 1 keeps it through 仕様変更, a row click and 変更決定.
TEST(PlanMemberDataForm, AThickeningKeepsItsConcreteKindThroughASpecificationChange) {
  // This test has a project of its own because the kinds file must exist before the window is
  // built: the kind boxes are filled as it opens.
  test::PlanProject p;
  PutBuiltInRangeMax(G().RangeMaxData);
  G().PlanButtonState = 0;
  ShiyoTypeBlockRec kinds;
  kinds.ConName[0] = "普通21";
  kinds.ConName[1] = "普通24";
  // Two concrete names; the box lists them after an entry 0, so a box index equals the kind
  // number.
  WriteBlockFile(p.work / "ShiyoTypeNew.vrb", kinds);
  p.Write(CpxObjectFileName(2), std::vector<CpxPlanObject>{test::Object(2, "G1", 0, 0)});
  MashiconRec r = On(0);
  r.ConcreteKind = 1;
  r.FormworkKind = 2;
  p.Write(MashiconFileName(2), std::vector<MashiconRec>{r});
  auto w = std::make_unique<Tcomplex>(p.work, p.home.Path(), 3, std::vector<std::string>{"", "基礎", "1F", "2F"});
  test::StartTyping(w.get());
  auto* concrete = w->findChild<QComboBox*>("cbConKind");
  auto* formwork = w->findChild<QComboBox*>("cbKataKind");
  ASSERT_EQ(concrete->count(), 3);
  EXPECT_EQ(concrete->itemText(0), "0(*).リストと同じ");
  EXPECT_EQ(concrete->itemText(1), "1.普通21");
  EXPECT_EQ(concrete->itemText(2), "2.普通24");
  ASSERT_GT(formwork->count(), 2);
  EXPECT_EQ(formwork->itemText(1).left(2), "1.");

  // Real clicks rather than direct handler calls, so the connected slots run as they would for a
  // user.
  test::Click(w->findChild<QPushButton*>("Button1"));
  test::Click(w->findChild<QPushButton*>("Button4"));
  ASSERT_TRUE(w->DataPanelShown());
  test::Click(w->findChild<QPushButton*>("Button20"));
  QTableWidget* grid = w->DataPanel()->Grid();
  // visualItemRect is in viewport coordinates, so the click goes to the viewport at the centre of
  // the single data row.
  const QRect row = grid->visualItemRect(grid->item(1, 1));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
  // The row click loads the record's kinds into the boxes: kind 1 as its named entry, and formwork
  // kind 2 as index 2.
  EXPECT_EQ(concrete->currentText(), "1.普通21");
  EXPECT_EQ(formwork->currentIndex(), 2);
  // Storing back the unchanged boxes must not turn either kind into another.
  test::Click(w->findChild<QPushButton*>("Button21"));
  ASSERT_EQ(w->Model().PlanMashicons.size(), 1u);
  EXPECT_EQ(w->Model().PlanMashicons[0].ConcreteKind, 1);
  EXPECT_EQ(w->Model().PlanMashicons[0].FormworkKind, 2);
}

TEST(PlanMemberDataForm, TheMembersEraseAsksAndRemovesOnlyItsRows) {
  Editor e;
  e.ShowData(&Tcomplex::Button1Click);
  QPushButton* erase = e.w->findChild<QPushButton*>("Button16");
  EXPECT_EQ(erase->text(), "この梁のみﾃﾞｰﾀ抹消");
  // Object 0 is G1, which holds records 0 and 2.
  e.M().SelectedMember = 0;
  // The No answer to the question leaves all three records.
  e.p.io.answers = {Answer::No};
  e.w->Button16Click();
  EXPECT_EQ(e.M().PlanMashicons.size(), 3u);
  EXPECT_EQ(e.p.io.LastText(), "選択されている梁の打増しのﾃﾞｰﾀを抹消してよろしいですか？");
  e.p.io.answers = {Answer::Yes};
  e.w->Button16Click();
  ASSERT_EQ(e.M().PlanMashicons.size(), 1u);
  EXPECT_EQ(e.M().PlanMashicons[0].ObjectIndex, 1);
  EXPECT_EQ(e.Grid()->item(1, 2)->text(), "");  // the row of G2 (no name in its record)
  // Only one data row remains, so row 2 is blank.
  EXPECT_EQ(e.Grid()->item(2, 0)->text(), "");
}

TEST(PlanMemberDataForm, TheFloorCopyReportsWhatItCouldNotPlace) {
  Editor e;
  e.w->Button1Click();
  QComboBox* copy = e.w->FloorCopyBox();
  EXPECT_TRUE(copy->isVisible());
  // The copy box starts with no floor chosen and shows its caption as the placeholder.
  EXPECT_EQ(copy->currentText(), "");
  EXPECT_EQ(copy->placeholderText(), "梁増打階コピー");
  // One Yes for the copy question; the second text is only a report.
  e.p.io.answers = {Answer::Yes};
  e.w->ComboBox5Click(0);  // 2F, floor 3: no girder positions on either floor
  EXPECT_EQ(e.p.io.Texts(), (std::vector<std::string>{"2Fの梁増打ﾃﾞｰﾀをコピーしてもよろしいですか？",
                                                      "1個の梁打ち増しがコピーされませんでした"}));
  // Nothing could be placed, yet the floor's own records are still replaced, leaving none.
  EXPECT_TRUE(e.M().PlanMashicons.empty());
  EXPECT_EQ(e.M().PlanWorkMode, 1);
  // Leaving the mode with Button3 hides the copy box with it.
  e.w->Button3Click();
  EXPECT_FALSE(copy->isVisible());
}

TEST(PlanMemberDataForm, OkOnAGroupAsksToUngroup) {
  Editor e;
  e.w->Button1Click();
  auto& o = e.M().Cur().PlanObjects;
  // 9999 lies above kGroupMarked and counts as grouped; the model tests show that 9000 does not.
  GroupMark(o[0]) = 9999;
  GroupMark(o[1]) = 9999;
  // A picked object in the group is counted as the representative, which gives the wording with
  // 代表梁含む.
  o[1].Spare48 = kObjectPicked;
  e.p.io.answers = {Answer::Yes};
  // OK asks about the group after setting the thickening; Yes lowers every mark to at most
  // kGroupMarked.
  e.w->Button7Click();
  EXPECT_EQ(e.p.io.LastText(),
            "グループ化された2個の梁（代表梁含む）に打ち増しを設定しました。\r\nグループ化を解除しますか？");
  for (const CpxPlanObject& x : o) EXPECT_LE(GroupMark(x), kGroupMarked);
}

TEST(PlanMemberDataForm, EraseAllAndRefreshEndInModeZeroWithTheButtonsFree) {
  Editor e;
  // An empty reserve for floor 2, so the refresh later resets floor 2 to no openings.
  e.p.Write(ReserveOpeningsFileName(2), std::vector<FixAllRec>{});
  e.ShowData(&Tcomplex::Button9Click);
  e.p.io.answers = {Answer::Yes};
  e.w->Button18Click();
  EXPECT_EQ(e.p.io.LastText(), kEraseAllQuestion);
  // Each floor's thickening file is rewritten as the 4-byte count alone, with no records.
  for (int32_t f = 1; f <= 3; ++f) EXPECT_EQ(e.p.Bytes(MashiconFileName(f)).size(), 4u) << f;
  EXPECT_EQ(e.M().PlanWorkMode, 0);
  EXPECT_TRUE(e.w->findChild<QPushButton*>("Button11")->isEnabled());
  // The erase also closes the data panel and frees the mode buttons, Button11 among them.
  EXPECT_FALSE(e.w->DataPanelShown());

  FixAllRec kept;
  kept.FixName = "Fx0";
  // Floor 3 has no reserve file, so the refresh keeps its opening while floor 2 takes its empty
  // reserve.
  e.M().Floor(3).FixAll = {kept};
  e.M().Floor(2).FixAll = {kept};
  e.M().PlanFittings.resize(1);
  e.M().PlanFittings[0].Name = "Fx0";
  // The erase left mode 0, so the opening mode and its panel are entered again.
  e.ShowData(&Tcomplex::Button9Click);
  e.p.io.answers = {Answer::Yes};
  e.w->Button19Click();
  EXPECT_EQ(e.M().Floor(2).FixAll.size(), 0u);  // its reserve is empty
  EXPECT_EQ(e.M().Floor(3).FixAll.size(), 1u);
  EXPECT_EQ(e.M().PlanWorkMode, 0);
  EXPECT_TRUE(e.w->findChild<QPushButton*>("Button11")->isEnabled());
}

TEST(PlanMemberDataForm, TheSecondCopiesOnTheModePagesAskAsTheFirst) {
  // Each case gives the mode's button, the page the second copy sits on, that copy's name and
  // caption, and the first button it copies.
  struct Case {
    void (Tcomplex::*mode)();
    const char *page, *name, *caption, *first;
  };
  const Case cases[] = {
      {&Tcomplex::Button1Click, "Panel7", "Button8", "階ﾃﾞｰﾀ抹消", "Button15"},
      {&Tcomplex::Button2Click, "Panel46", "Button24", "階ﾃﾞｰﾀ抹消", "Button15"},
      {&Tcomplex::Button9Click, "Panel15", "Button25", "壁開口更新", "Button19"},
  };
  // A fresh editor for each case, so no mode or answer carries over.
  for (const Case& c : cases) {
    Editor e;
    (e.w.get()->*c.mode)();
    auto* copy = e.w->findChild<QPushButton*>(c.name);
    ASSERT_TRUE(copy) << c.name;
    EXPECT_EQ(copy->text(), QString::fromUtf8(c.caption)) << c.name;
    EXPECT_EQ(copy->parentWidget()->objectName(), c.page) << c.name;
    e.p.io.answers = {Answer::No};
    // click() emits clicked, so the connected handler runs and asks its question; the No answer
    // makes it do nothing.
    e.w->findChild<QPushButton*>(c.first)->click();
    const std::string asked = e.p.io.LastText();
    // Cleared so that LastText holds only what the second button asks.
    e.p.io.Clear();
    e.p.io.answers = {Answer::No};
    copy->click();
    EXPECT_EQ(e.p.io.LastText(), asked) << c.name;
    // Guards against both texts being empty and so comparing equal.
    EXPECT_FALSE(asked.empty()) << c.name;
    EXPECT_EQ(e.M().PlanMashicons.size(), 3u) << c.name;
  }
}

// 任意開口の作成と設定: the size box closes and empties; with 開口作成 W*H
// ticked it opens again 20 high and takes the focus.
TEST(PlanMemberDataForm, TheFreeOpeningBoxOpensOnlyWithItsSizeBoxTicked) {
  Editor e;
  // Shown so that isVisible and the focus check see real state; the children of a hidden top-level
  // widget report themselves invisible.
  e.w->show();
  e.w->Button1Click();  // after another mode, as an estimator goes
  e.w->Button3Click();
  e.w->Button9Click();
  auto* box = e.w->findChild<QLineEdit*>("Edit4");
  auto* make = e.w->findChild<QCheckBox*>("CheckBox10");
  auto* free = e.w->findChild<QCheckBox*>("CheckBox9");
  ASSERT_TRUE(free);
  EXPECT_TRUE(free->isVisible());
  EXPECT_EQ(free->text(), "任意開口の作成と設定");
  // A size is typed beforehand, to see the box emptied when it closes.
  box->setText("0.9*2.1");
  // With CheckBox10 unticked, the click closes the size box to height 0 and clears it.
  test::Click(free);
  EXPECT_EQ(box->height(), 0);
  EXPECT_EQ(box->text(), "");
  // Ticked through setChecked rather than a click; the next click on CheckBox9 then reopens the
  // box.
  make->setChecked(true);
  test::Click(free);
  EXPECT_EQ(box->height(), 20);
  test::ExpectFocus(box);
}

}  // namespace
}  // namespace vorb
