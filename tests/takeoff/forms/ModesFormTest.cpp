// The input modes of the plan over a scaled underlay as the estimator
// switches them: the room tool's trim question over unnamed core lines,
// the angle R before any core line, the offset input and the snap range it
// borrows, the roof-slope check, the length panel that completes a line by
// a picked length, the length box's metres, the height boxes with nothing
// picked, and the part-tab keys the header boxes take by the mode.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabBar>

#include "PlanInputFixture.h"
#include "plan/forms/PlanLayoutApply.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/items/CfInputModes.h"

namespace vorb::test {
namespace {

struct ModesForm : PlanInputFixture {
  // One unnamed core line drawn in X from (x1, y) to (x2, y).
  void DrawLine(float x1, float x2, float y) {
    ClickItem("RadioGroup1", "X");
    ClickAt(x1, y);
    ClickAt(x2, y);
  }
  std::string Text(const char* name) { return Find<QLineEdit>(name)->text().toStdString(); }
  std::vector<CfCoreLineRec>& Lines() { return w->Editor().CfCurCoreLines; }
  size_t Unnamed() {
    size_t n = 0;
    for (const CfCoreLineRec& l : Lines()) n += l.Name().empty() && l.b[12] == 1;
    return n;
  }
};

TEST_F(ModesForm, TheRoomToolAsksBeforeItTrimsUnnamedLinesAndNotWhenAllAreNamed) {
  if (!OpenOnA()) GTEST_SKIP() << "the plan shows no scaled underlay";
  // Every line named: no question.
  ClickItem("RadioGroup21", "部屋");
  EXPECT_TRUE(io.Texts().empty());
  EXPECT_TRUE(Find<QCheckBox>("CheckBox51")->isChecked());
  struct Case {
    Answer answer;
    size_t unnamedLeft;
  };
  for (const Case c : {Case{Answer::No, 1}, Case{Answer::Yes, 0}}) {
    ClickItem("RadioGroup21", "作成");
    // 済所 is back as it was before the room tool forced it.
    EXPECT_FALSE(Find<QCheckBox>("CheckBox51")->isChecked());
    if (Unnamed() == 0) DrawLine(4, 8, 6);
    ASSERT_EQ(Unnamed(), 1u);
    io.Clear();
    io.answers.push_back(c.answer);
    ClickItem("RadioGroup21", "部屋");
    EXPECT_EQ(io.Texts(), std::vector<std::string>{
                              "色線で示される芯線以外は名称がないためトリム（除去）されます。\r\nトリムしてよろしいですか？"});
    EXPECT_EQ(Unnamed(), c.unnamedLeft);
    for (const CfCoreLineRec& l : Lines()) {
      EXPECT_EQ(l.Trace(), 0);
      EXPECT_EQ(l.Pick(), 0);
    }
  }
}

TEST_F(ModesForm, TheOffsetInputBorrowsHalfItsValueAsSnapRangeAndGivesTheTypedRangeBack) {
  if (!OpenOnA()) GTEST_SKIP() << "the plan shows no scaled underlay";
  auto* range = Find<QLineEdit>("Edit33");
  Click(range);
  ExpectFocus(range);
  Press(Qt::Key_A, Qt::ControlModifier);
  Type("120");
  auto* offset = Find<QLineEdit>("Edit34");
  Click(offset);
  Press(Qt::Key_A, Qt::ControlModifier);
  Type("300");
  Click(Find<QCheckBox>("CheckBox80"));
  EXPECT_EQ(Text("Edit33"), "150");
  ExpectFocus(offset);
  Click(Find<QCheckBox>("CheckBox80"));
  EXPECT_EQ(Text("Edit33"), "120");
  // Another wall tool ends the offset input too.
  Click(Find<QCheckBox>("CheckBox80"));
  ClickItem("RadioGroup21", "線種");
  EXPECT_FALSE(Find<QCheckBox>("CheckBox80")->isChecked());
  EXPECT_EQ(Text("Edit33"), "120");
  EXPECT_TRUE(Find<QCheckBox>("CheckBox83")->isChecked());
  EXPECT_FALSE(range->isEnabled());
}

TEST_F(ModesForm, AngleRWaitsForTheFirstCoreLine) {
  // An underlay whose set holds no line yet.
  std::vector<CfCoreLineSetRec> sets(1);
  sets[0].SetStr(16, 63, "A.jpg");
  WriteBytes(work / "ComplexformulaCLineIndex.vrb", ListBytes(sets));
  WriteBytes(work / "ComplexformulaCenterLines2.vrb", ListBytes(std::vector<CfCoreLineRec>{}));
  if (!OpenOnA()) GTEST_SKIP() << "the plan shows no scaled underlay";
  ASSERT_TRUE(Lines().empty());
  ClickItem("RadioGroup1", "R");
  EXPECT_EQ(io.LastText(), "最初の芯線作成でははR（垂直線）は利用できません。");
  EXPECT_EQ(Find<vorb::RadioGroup>("RadioGroup1")->ItemIndex(), 0);
  DrawLine(2, 6, 2);
  io.Clear();
  ClickItem("RadioGroup1", "R");
  EXPECT_TRUE(io.Texts().empty());
  EXPECT_EQ(Find<vorb::RadioGroup>("RadioGroup1")->ItemIndex(), 3);
  // A wall tool chosen sets R back to X.
  ClickItem("RadioGroup21", "線種");
  EXPECT_EQ(Find<vorb::RadioGroup>("RadioGroup1")->ItemIndex(), 0);
}

TEST_F(ModesForm, TheLengthPanelCompletesTheOpenLineWithTheLengthPicked) {
  if (!OpenOnA()) GTEST_SKIP() << "the plan shows no scaled underlay";
  ClickItem("RadioGroup1", "X");
  ClickAt(2, 2);
  MoveTo(5.9f, 2);
  ClickAt(5.9f, 2, Qt::RightButton);
  auto* panel = Find<QWidget>("Panel71");
  ASSERT_TRUE(panel->isVisible());
  auto* list = Find<QListWidget>("ListBox12");
  ASSERT_GT(list->count(), 2);
  // The pointer over an entry: the label stands on it with its text.
  QListWidgetItem* entry = list->item(1);
  const QPoint over = list->visualItemRect(entry).center();
  QMouseEvent move(QEvent::MouseMove, over, list->viewport()->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &move);
  auto* label = Find<QLabel>("Label29");
  EXPECT_EQ(label->text(), entry->text());
  EXPECT_EQ(Find<QLineEdit>("Edit18")->text(), entry->text());
  const float length = entry->text().toFloat();
  QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  QApplication::processEvents();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(w->Editor().CoordPanelShown, 0);
  ASSERT_GE(Lines().size(), 2u);
  const CfCoreLineRec& done = Lines()[Lines().size() - 2];
  EXPECT_EQ(done.b[12], 1);
  EXPECT_NEAR(done.X2() - done.X1(), length, 1e-3);
}

TEST_F(ModesForm, TheLengthBoxTakesMetresOnlyWhileTheScaleIsAwaited) {
  Open();
  Choose("ComboBox5", 3);  // C.jpg: not registered yet
  ASSERT_TRUE(w->Editor().TiltLineInput);
  box = Find<CfPlanBox>("PaintBox1");
  // The reference line over 100 pixels, no tilt adjustment.
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(50, 100));
  io.answers.push_back(Answer::No);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
  auto* edit = Find<QLineEdit>("Edit4");
  ExpectFocus(edit);
  // Millimetres are refused and the box emptied; the scale still waits.
  io.Clear();
  TypeEnter("199.01");
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"単位はメートル入力で縮尺を決定します。"});
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_EQ(w->Editor().UnderlayScale, 0);
  ExpectFocus(edit);
  // 199 m is a length: the scale is taken from it.
  io.Clear();
  io.answers.push_back(Answer::No);
  TypeEnter("199");
  EXPECT_NEAR(w->Editor().UnderlayScale, 100.0 / 199000, 1e-7);
}

TEST_F(ModesForm, TheRoofSlopeCheckBlanksTheUnderlayAndGivesItBack) {
  if (!OpenOnA()) GTEST_SKIP() << "the plan shows no scaled underlay";
  auto* blank = Find<QCheckBox>("CheckBox82");
  Click(Find<QCheckBox>("CheckBox90"));
  EXPECT_TRUE(blank->isChecked());
  EXPECT_EQ(box->View().Image2.pixelColor(10, 10), QColor(Qt::white));
  EXPECT_EQ(Find<vorb::RadioGroup>("RadioGroup36")->ItemIndex(), 0);
  EXPECT_TRUE(box->View().RoofSlopeCheck);
  Click(Find<QCheckBox>("CheckBox90"));
  EXPECT_FALSE(box->View().RoofSlopeCheck);
  EXPECT_FALSE(blank->isChecked());
  EXPECT_EQ(box->View().Image2.pixelColor(10, 10), box->View().UnderlayBitmap.pixelColor(10, 10));
  EXPECT_EQ(Find<vorb::RadioGroup>("RadioGroup36")->ItemIndex(), -1);
}

TEST_F(ModesForm, TheHeightBoxesAskForAPickedTargetFirst) {
  if (!OpenOnA()) GTEST_SKIP() << "the plan shows no scaled underlay";
  struct Case {
    const char* mode;
    const char* box;
    std::string message;
  };
  const Case cases[] = {
      {"ON", "Edit6", "壁・柱高を変更する芯線を指定してください。【芯線】はグループ指定も可能です。"},
      {"ON", "Edit8", "腰壁高を変更する芯線を指定してください。【芯線】はグループ指定も可能です。"},
      {"OFF", "Edit8", "腰壁高を変更する対象線（壁など）を指定してください。【線種】指定時はグループ指定も可能です。"},
  };
  for (const Case& c : cases) {
    ClickItem("RadioGroup27", c.mode);
    io.Clear();
    Click(Find<QLineEdit>(c.box));
    EXPECT_EQ(io.Texts(), std::vector<std::string>{c.message}) << c.mode << c.box;
  }
  // The take-off mode names the CH box's value for all walls at once.
  auto* ceiling = Find<QLineEdit>("Edit2");
  Click(ceiling);
  EXPECT_EQ(ceiling->selectedText(), ceiling->text());
  Type("2.4");
  io.Clear();
  Click(Find<QLineEdit>("Edit6"));
  ASSERT_EQ(io.Texts().size(), 1u);
  EXPECT_NE(io.LastText().find("上のCH欄[2.4]に変更値を入力します。"), std::string::npos);
  EXPECT_EQ(w->Editor().HeaderEditField, 6);
}

TEST_F(ModesForm, HeaderBoxesTakeThePartTabKeysOnlyWhileCoreLinesOrGridLinesAreDrawn) {
  if (!OpenOnA()) GTEST_SKIP() << "the plan shows no scaled underlay";
  auto* parts = Find<QTabBar>("PageControl2");
  auto* ceiling = Find<QLineEdit>("Edit2");
  const int start = parts->currentIndex();
  ClickItem("RadioGroup27", "OFF");
  Click(ceiling);
  Press(Qt::Key_F3);
  EXPECT_EQ(parts->currentIndex(), start);
  ClickItem("RadioGroup27", "ON");
  Click(ceiling);
  Press(Qt::Key_F3);
  EXPECT_EQ(parts->currentIndex(), 2);
  // Two keys held: the later of F1 to F5 decides.
  QTest::keyPress(ceiling, Qt::Key_F1);
  QTest::keyPress(ceiling, Qt::Key_F4);
  EXPECT_EQ(parts->currentIndex(), 3);
  QTest::keyRelease(ceiling, Qt::Key_F4);
  QTest::keyRelease(ceiling, Qt::Key_F1);
  Press(Qt::Key_F2);
  EXPECT_EQ(parts->currentIndex(), 1);
}

TEST(InputModes, TrimQuestionByTabAndKind) {
  struct Case {
    int page, kind;
    bool colours;
    std::string head;
  };
  const Case cases[] = {{0, 0, false, "赤線で示される芯線以外"},
                        {0, 2, true, "色線で示される芯線以外"},
                        {1, 0, true, "芯線で命名されていない線"},
                        {1, 1, false, "ﾊﾞﾙｺﾆｰ芯線で命名されていない線"},
                        {1, 2, false, "ﾊﾟﾗﾍﾟｯﾄ芯線で命名されていない線"}};
  for (const Case& c : cases) {
    const std::string q = RoomToolTrimQuestion(c.page, c.kind, c.colours);
    EXPECT_EQ(q.rfind(c.head, 0), 0u) << q;
    EXPECT_NE(q.find("\r\nトリムしてよろしいですか？"), std::string::npos) << q;
  }
}

TEST(InputModes, DropWallHeightsShowThreeDecimalsAndANonNumberChangesNothing) {
  CfGrid rows;
  rows.SetRowCount(4);
  rows.At(1, 1) = "2.4";
  rows.At(1, 2) = "";
  rows.At(1, 3) = "2.65";
  EXPECT_EQ(FormatDropWallHeights(rows), 0);
  EXPECT_EQ(rows.At(1, 1), "2.400");
  EXPECT_EQ(rows.At(1, 2), "");
  EXPECT_EQ(rows.At(1, 3), "2.650");
  rows.At(1, 1) = "2.1";
  rows.At(1, 2) = "x";
  EXPECT_EQ(FormatDropWallHeights(rows), 2);
  EXPECT_EQ(rows.At(1, 1), "2.1");
  EXPECT_EQ(rows.At(1, 2), "x");
}

}  // namespace
}  // namespace vorb::test
