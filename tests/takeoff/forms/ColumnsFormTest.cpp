// Columns in the core-line set as an estimator places them: the member
// kind 柱 opens the member panel, a member is typed by name and size, a
// frame on the plan picks crossings of the walls, a click on the member
// places its columns there (saved with the core lines at the close), and
// the deletion buttons remove them after a question.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ColumnPlanFixture.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/location/CfMembers.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// The member list and the placed columns of the column mode.
struct ColumnsForm : MembersFormFixture {
  void RegisterC1() {
    ClickItem("RadioGroup23", "柱");
    TypeEnter("C1");
    TypeEnter("600*600");
  }
  size_t CoreLinesNamed(const std::string& part) {
    size_t n = 0;
    for (const CfCoreLineRec& l : w->Editor().CfCurCoreLines) n += l.Name().find(part) != std::string::npos;
    return n;
  }
  std::string Text(const char* name) { return Find<QWidget>(name)->property("text").toString().toStdString(); }
};

TEST_F(ColumnsForm, AMemberPlacedOnAFramedCrossingIsSavedWithTheCoreLines) {
  ClickItem("RadioGroup23", "柱");
  EXPECT_TRUE(Find<QWidget>("Panel131")->isVisible());
  EXPECT_EQ(Members(), Strings{"*削除[0*0]"});
  EXPECT_EQ(Find<QListWidget>("ListBox27")->currentItem()->text().toStdString(), "*RC柱");
  EXPECT_EQ(w->Editor().CfCrossPoints.size(), 4u);
  auto* name = Find<QLineEdit>("Edit38");
  auto* size = Find<QLineEdit>("Edit39");
  ExpectFocus(name);
  TypeEnter("C1");
  ExpectFocus(size);
  // A size without "*" is explained and kept for the next try.
  TypeEnter("600");
  EXPECT_EQ(io.LastText(),
            "柱ﾒﾝﾊﾞは名称入力後[Enter]し断面ｻｲｽﾞW*Hは横(W)*縦(H)をmm単位で入力し{Enter]で作成・登録します。");
  ExpectFocus(size);
  EXPECT_EQ(size->selectedText().toStdString(), "600");
  TypeEnter("600*600");
  EXPECT_EQ(Members(), (Strings{"*削除[0*0]", "C1[600*600]"}));
  ExpectFocus(name);

  FrameRound(1, 1);
  ASSERT_EQ(w->Editor().CfCrossPoints[0].Link() + w->Editor().CfCrossPoints[1].Link() +
                w->Editor().CfCrossPoints[2].Link() + w->Editor().CfCrossPoints[3].Link(),
            1);
  ClickMember("C1[600*600]");
  EXPECT_EQ(name->text().toStdString(), "C1");
  EXPECT_EQ(size->text().toStdString(), "600*600");
  ASSERT_EQ(CoreLinesNamed("*RC柱=C1[600*600]"), 4u);
  for (const CfSegRec& p : w->Editor().CfCrossPoints) EXPECT_EQ(p.Link(), 0);
  const CfCoreLineRec& first = w->Editor().CfColumnLines.front();
  EXPECT_FLOAT_EQ(first.X1(), 0.7f);
  EXPECT_FLOAT_EQ(first.Y1(), 0.7f);
  EXPECT_EQ(first.Group(), 10000);

  w->close();
  const std::string members = ReadBytes(work / "ComplexformulaColumnsMember.vrb");
  ASSERT_EQ(members.size(), 4u + 2 * 32);
  CfMemberSizeRec c1;
  std::copy_n(members.begin() + 4 + 32, 32, c1.b.begin());
  EXPECT_EQ(MemberText(c1), "C1[600*600]");
  const std::string lines = ReadBytes(work / "ComplexformulaCenterLines2.vrb");
  size_t named = 0;
  for (size_t off = 4; off + 132 <= lines.size(); off += 132) {
    CfCoreLineRec l;
    std::copy_n(lines.begin() + static_cast<std::ptrdiff_t>(off), 132, l.b.begin());
    named += l.Name() == "*RC柱=C1[600*600]";
  }
  EXPECT_EQ(named, 4u);
}

TEST_F(ColumnsForm, TheMemberKindSetsThePanel) {
  struct Case {
    const char* kind;
    bool panel, framePick, actions;
    const char* nameCaption;
    const char* sizeCaption;
    const char* deleteAll;
  };
  const Case cases[] = {
      {"柱", true, true, true, "柱名", "W*H(mm)", "全柱抹消"},
      {"梁", true, false, false, "梁名", "B*D(mm)", "全梁抹消"},
      {"柱", true, true, true, "柱名", "W*H(mm)", "全柱抹消"},
      {"壁", false, false, false, "柱名", "W*H(mm)", "全柱抹消"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ClickItem("RadioGroup23", QString::fromUtf8(c.kind));
    EXPECT_EQ(Find<QWidget>("Panel131")->isVisible(), c.panel);
    // The column line types show whenever columns are placed.
    auto* types = Find<QListWidget>("ListBox27");
    EXPECT_EQ(types->isVisible() && types->height() > 20, c.framePick);
    EXPECT_EQ(Find<QCheckBox>("CheckBox83")->isChecked(), c.framePick);
    EXPECT_EQ(Find<QWidget>("RadioGroup40")->isVisible(), c.actions);
    EXPECT_EQ(Find<QLineEdit>("Edit38")->accessibleName().toStdString(), c.nameCaption);
    EXPECT_EQ(Find<QLineEdit>("Edit39")->accessibleName().toStdString(), c.sizeCaption);
    EXPECT_EQ(Text("BitBtn22"), c.deleteAll);
    if (c.panel) ExpectFocus(Find<QLineEdit>("Edit38"));
  }
}

TEST_F(ColumnsForm, LeavingTheColumnModeWritesTheColumnsBack) {
  RegisterC1();
  FrameRound(6, 4);
  ClickMember("C1[600*600]");
  ASSERT_EQ(w->Editor().CfColumnLines.size(), 4u);
  ClickItem("RadioGroup23", "梁");
  EXPECT_TRUE(w->Editor().CfColumnLines.empty());
  EXPECT_EQ(CoreLinesNamed("=C1[600*600]"), 4u);
  // Back in 柱 the columns are worked on again.
  ClickItem("RadioGroup23", "柱");
  EXPECT_EQ(w->Editor().CfColumnLines.size(), 4u);
}

TEST_F(ColumnsForm, TheColumnModeFollowsTheShownUnderlayAndTheTab) {
  RegisterC1();
  FrameRound(1, 1);
  ClickMember("C1[600*600]");
  ASSERT_EQ(w->Editor().CfColumnLines.size(), 4u);
  // B.jpg has no columns and no crossings; A.jpg keeps its column.
  Choose("ComboBox5", 2);
  EXPECT_TRUE(w->Editor().CfColumnLines.empty());
  EXPECT_TRUE(w->Editor().CfCrossPoints.empty());
  ClickItem("RadioGroup23", "壁");
  ClickItem("RadioGroup23", "柱");
  EXPECT_EQ(CoreLinesNamed("柱"), 0u);
  Choose("ComboBox5", 1);
  EXPECT_EQ(w->Editor().CfColumnLines.size(), 4u);
  EXPECT_EQ(w->Editor().CfCrossPoints.size(), 4u);
  // Another tab leaves the column mode with the column written back.
  ClickTab("PageControl1", 1);
  EXPECT_EQ(w->Editor().MemberKind, 0);
  EXPECT_TRUE(w->Editor().CfColumnLines.empty());
  EXPECT_EQ(CoreLinesNamed("=C1[600*600]"), 4u);
}

TEST_F(ColumnsForm, DeletionsAskFirst) {
  RegisterC1();
  FrameRound(1, 1);
  ClickMember("C1[600*600]");
  FrameRound(6, 1);
  ClickMember("C1[600*600]");
  ASSERT_EQ(CoreLinesNamed("=C1["), 8u);
  // One member: its name is needed first. The first entry empties the
  // boxes and lets the picked columns be rotated.
  ClickMember("*削除[0*0]");
  EXPECT_TRUE(Find<QLineEdit>("Edit39")->text().isEmpty());
  EXPECT_TRUE(Find<QPushButton>("BitBtn48")->isEnabled());
  QTest::mouseClick(Find<QPushButton>("BitBtn11"), Qt::LeftButton);
  EXPECT_EQ(io.LastText(), "下の柱リストから抹消したい柱メンバをクリック指定してください。");
  EXPECT_EQ(CoreLinesNamed("=C1["), 8u);
  // A click on the member without picked crossings picks its columns.
  ClickMember("C1[600*600]");
  for (const CfCoreLineRec& l : w->Editor().CfColumnLines) EXPECT_EQ(l.Trace(), 1);
  struct Case {
    const char* button;
    Answer answer;
    std::string question;
    size_t left;
  };
  const Case cases[] = {
      {"BitBtn11", Answer::No, "配置されている柱C1[600*600]を抹消します。\r\nはい(Y)で抹消。いいえ(N)で現状態を保留します。", 8},
      {"BitBtn22", Answer::No, "現壁紙に配置されている全ての柱を抹消します。\r\nはい(Y)で抹消。いいえ(N)で現状態を保留します。", 8},
      {"BitBtn11", Answer::Yes, "配置されている柱C1[600*600]を抹消します。\r\nはい(Y)で抹消。いいえ(N)で現状態を保留します。", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    io.answers = {c.answer};
    QTest::mouseClick(Find<QPushButton>(c.button), Qt::LeftButton);
    EXPECT_EQ(io.LastText(), c.question);
    EXPECT_EQ(CoreLinesNamed("=C1["), c.left);
  }
  EXPECT_EQ(CoreLinesNamed("RC壁"), 4u);
}

TEST_F(ColumnsForm, ASteelColumnMemberTakesAnSInFront) {
  RegisterC1();
  ClickItem("RadioGroup7", "鉄骨柱");
  ExpectFocus(Find<QLineEdit>("Edit38"));
  TypeEnter("C1");
  TypeEnter("400*400");
  EXPECT_EQ(Members(), (Strings{"*削除[0*0]", "C1[600*600]", "SC1[400*400]"}));
  // The steel member again with another size: its resize question.
  io.answers = {Answer::No};
  TypeEnter("C1");
  TypeEnter("450*450");
  EXPECT_EQ(io.LastText(),
            "[SC1]の断面サイズを変更しますか？\r\nはい(Y)で芯線組で配置された柱[SC1]は全て削除されます。いいえ(N)で再設定できます。");
  EXPECT_EQ(Members(), (Strings{"*削除[0*0]", "C1[600*600]", "SC1[400*400]"}));
}

TEST_F(ColumnsForm, BeamMembersAreTypedOrTakenFromTheGeneralMaster) {
  ClickItem("RadioGroup23", "梁");
  TypeEnter("G1");
  TypeEnter("300*700");
  EXPECT_EQ(Members(), (Strings{"*削除[0*0]", "G1[300*700]"}));
  WriteBytes(share / "ComplexformulaBeamsMember.vrb",
             ListBytes(std::vector<CfMemberSizeRec>{MakeMember("G2", 350, 800), MakeMember("B1", 300, 600)}));
  QTest::mouseClick(Find<QPushButton>("BitBtn54"), Qt::LeftButton);
  EXPECT_EQ(Members(), (Strings{"B1[300*600]", "G2[350*800]"}));
  // A click on a beam member only fills the boxes.
  ClickMember("G2[350*800]");
  EXPECT_EQ(Find<QLineEdit>("Edit38")->text().toStdString(), "G2");
  EXPECT_EQ(Find<QLineEdit>("Edit39")->text().toStdString(), "350*800");
  EXPECT_EQ(CoreLinesNamed("G2"), 0u);
}

}  // namespace
}  // namespace vorb::test
