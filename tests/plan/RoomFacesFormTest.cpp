// The room panel's outer-face panel (【外面】, 自動作成 and the fold-back
// distances), the area tick 面積, the measuring panel of the outline input
// and the finish groups that replace the item choice.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <cstdio>

#include "plan/PlanFixture.h"
#include "plan/PlanShots.h"
#include "plan/RoomEditorWindow.h"
#include "plan/forms/FinishingRun.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanViewFrame.h"
#include "plan/forms/RoomPanel.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

// 意匠部材 with a room being typed into the offsets editor.
using RoomEditor = test::RoomEditorWindow;

TEST(RoomFacesForm, AutoCreationFromTheOuterFacePanel) {
  RoomEditor e;
  e.CloseRoom();
  test::Click(e.Find<QAbstractButton>("RadioGroup22_1"));  // 意匠主体
  test::Click(e.Find<QAbstractButton>("RadioGroup17_5"));  // 【外面】
  EXPECT_TRUE(e.p.io.shown.empty()) << e.p.io.LastText();
  ASSERT_TRUE(e.Find("Panel84")->isVisible());
  auto* create = e.Find<QPushButton>("BitBtn19");
  EXPECT_TRUE(create->isEnabled());
  EXPECT_EQ(create->text(), "自動作成");
  for (const char* name : {"Edit33", "Edit34", "Edit35", "Edit36"}) EXPECT_EQ(e.Find<QLineEdit>(name)->text(), "-1.5");
  for (const char* name : {"CheckBox44", "CheckBox45", "CheckBox46"}) EXPECT_TRUE(e.Find<QCheckBox>(name)->isChecked());
  // The face conditions are the window's one set, the 断熱 panel's Panel164,
  // shown in the tool while it is open.
  for (const char* name : {"CheckBox44", "CheckBox45", "CheckBox46", "CheckBox47", "CheckBox48", "CheckBox49",
                           "CheckBox50", "CheckBox52", "CheckBox54", "Edit33", "Edit34", "Edit35", "Edit36"})
    EXPECT_EQ(e.w->findChildren<QWidget*>(name).size(), 1) << name;
  QWidget* conditions = e.Find("Panel164");
  EXPECT_TRUE(conditions->isVisible());
  EXPECT_TRUE(e.Find("Panel84")->isAncestorOf(conditions));
  ASSERT_EQ(e.Rooms().State().CandidateLines.size(), 4u);
  // The other basis collects its own candidates (no wall bodies: none), and
  // back again the design lines'.
  test::Click(e.Find<QAbstractButton>("RadioGroup22_0"));
  EXPECT_TRUE(e.Rooms().State().CandidateLines.empty());
  test::Click(e.Find<QAbstractButton>("RadioGroup22_1"));
  ASSERT_EQ(e.Rooms().State().CandidateLines.size(), 4u);

  // The bottom line flagged by a click on it.
  e.w->repaint();
  e.ClickOnPlan(e.At(5, 3.5f));
  int flagged = 0;
  for (const CpxRoomLine& l : e.Rooms().State().CandidateLines) flagged += l.OuterFace;
  EXPECT_EQ(flagged, 1);
  test::SaveShot(*e.w, "room-outer-faces");

  // A distance that is not a number: the message, the box keeps its text
  // and the focus, nothing is made.
  test::Click(e.Find("Edit34"));
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::Type("abc");
  test::Click(create);
  EXPECT_EQ(e.p.io.LastText(), "'abc' は有効な浮動小数点値ではありません。");
  test::ExpectFocus(e.Find("Edit34"));
  EXPECT_TRUE(e.w->Model().Cur().OutFacedSecWork.Bytes.empty());
  EXPECT_EQ(e.Rooms().State().OuterFaceWork, 0);

  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::Type("-1.5");
  e.p.io.shown.clear();
  test::Click(create);
  EXPECT_TRUE(e.p.io.shown.empty()) << e.p.io.LastText();
  const std::vector<CpxOuterFaceSec> secs = ReadOuterFaceSecs(e.w->Model().Cur());
  ASSERT_FALSE(secs.empty());
  EXPECT_EQ(secs.front().Group, 9000);
  EXPECT_TRUE(e.Find<QAbstractButton>("RadioGroup25_1")->isChecked()) << "編集";
  EXPECT_FALSE(create->isEnabled());
  EXPECT_EQ(create->text(), "");
  EXPECT_EQ(e.w->Model().Cur().RoomEdit.Lines.size(), 4u) << "the room as drawn is back";

  // 編集 lets the line under the pointer go.
  e.MoveOnPlan(e.At(5, 3.5f));
  ASSERT_LT(e.St().HoverOwner, kPlanNoneLimit);
  test::Click(e.Find<QAbstractButton>("RadioGroup25_1"));
  EXPECT_EQ(e.St().HoverOwner, kPlanNone);
  EXPECT_EQ(e.St().HoverHit, 0);

  // 初期化 asks first; No keeps the sections; either way 作成 comes back.
  const std::vector<uint8_t> made = e.w->Model().Cur().OutFacedSecWork.Bytes;
  e.p.io.answers = {Answer::No};
  test::Click(e.Find<QAbstractButton>("RadioGroup25_2"));
  EXPECT_EQ(e.p.io.LastText(), kResetOuterFacesQuestion);
  EXPECT_EQ(e.w->Model().Cur().OutFacedSecWork.Bytes, made);
  EXPECT_TRUE(e.Find<QAbstractButton>("RadioGroup25_0")->isChecked());
  EXPECT_TRUE(create->isEnabled());
  e.ClickOnPlan(e.At(5, 3.5f));  // 作成: the line flagged again
  flagged = 0;
  for (const CpxRoomLine& l : e.Rooms().State().CandidateLines) flagged += l.OuterFace;
  EXPECT_EQ(flagged, 1);
  e.p.io.answers = {Answer::Yes};
  test::Click(e.Find<QAbstractButton>("RadioGroup25_2"));
  EXPECT_TRUE(e.w->Model().Cur().OutFacedSecWork.Bytes.empty());
  EXPECT_TRUE(e.w->Model().Cur().OutFacedSecGSWork.Bytes.empty());
  for (const CpxRoomLine& l : e.Rooms().State().CandidateLines) EXPECT_EQ(l.OuterFace, 0);
  EXPECT_TRUE(e.Find<QAbstractButton>("RadioGroup25_0")->isChecked());
  EXPECT_TRUE(create->isEnabled());
  EXPECT_EQ(create->text(), "自動作成");

  // 断熱 takes the conditions back and sets the depths to the project's
  // default (Edit38).
  test::Click(e.Find("Edit34"));
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::Type("-0.8");
  test::Click(e.Find<QAbstractButton>("RadioGroup24_0"));
  test::Click(e.Find<QPushButton>("Button27"));
  EXPECT_TRUE(e.Find("pnFrmCond")->isAncestorOf(conditions));
  EXPECT_TRUE(conditions->isVisible());
  EXPECT_EQ(e.Find<QLineEdit>("Edit34")->text(), "-1.5");
}

TEST(RoomFacesForm, AreaTickLabelsTheRoom) {
  RoomEditor e;
  e.CloseRoom();
  test::Click(e.Find<QCheckBox>("CheckBox28"));
  e.w->repaint();
  EXPECT_FLOAT_EQ(e.Rooms().State().RoomAreaTotal, 12.0f);
  test::SaveShot(*e.w, "room-areas");
}

TEST(RoomFacesForm, MeasuringPanelGivesTheNextStep) {
  RoomEditor e;
  test::TypeEnter("4");
  ASSERT_EQ(e.w->Model().PlanFiniSubMode, 1);
  e.w->repaint();
  const size_t before = e.w->Model().Cur().RoomEdit.Lines.size();
  // The pointer above the last point: a step in y only.
  e.MoveOnPlan(e.At(7, 4.7f));
  const std::string label = e.Rooms().State().DimLabel;
  ASSERT_FALSE(label.empty());
  e.ClickOnPlan(e.At(7, 4.7f), Qt::RightButton);
  QWidget* ruler = e.Shown("PaintBox13");
  ASSERT_NE(ruler, nullptr);
  EXPECT_NE(e.Shown("Panel95"), nullptr);
  auto* edit19 = e.Shown<QLineEdit>("Edit19");
  const RoomMeasure& r = e.Rooms().Measure();
  EXPECT_EQ(r.Kind, 1) << label;
  EXPECT_EQ(ruler->size(), QSize(120, 220));
  EXPECT_EQ(e.Shown<QLabel>("Label29")->text(), "len>");
  EXPECT_EQ(edit19->text().toStdString(), r.ValueText);
  test::ExpectFocus(edit19);
  test::SaveShot(*e.w, "room-measure");
  test::SaveShot(*ruler, "room-measure-ruler");

  // Over the bottom mark: its value; the release takes it as the step.
  QMouseEvent move(QEvent::MouseMove, QPointF(60, 210), ruler->mapToGlobal(QPointF(60, 210)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(ruler, &move);
  const int32_t low = r.Marks.front().Value;
  EXPECT_EQ(edit19->text(), QString::number(low));
  QTest::mouseClick(ruler, Qt::LeftButton, {}, QPoint(60, 210));
  EXPECT_FALSE(ruler->isVisible());
  EXPECT_TRUE(e.p.io.shown.empty()) << e.p.io.LastText();
  const auto& lines = e.w->Model().Cur().RoomEdit.Lines;
  ASSERT_EQ(lines.size(), before + 1);
  EXPECT_NEAR(lines[before].Y1 - lines[before - 1].Y1, low / 1000.0, 1e-4);

  // A free step in both directions opens the grid of x and y values.
  test::Click(e.Find<QAbstractButton>("RadioGroup20_1"));  // Fr
  const GeoPoint last{lines.back().X1, lines.back().Y1};
  e.MoveOnPlan(e.At(last.x - 1.2f, last.y + 0.3f));
  e.ClickOnPlan(e.At(last.x - 1.2f, last.y + 0.3f), Qt::RightButton);
  QWidget* grid = e.Shown("PaintBox13");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(r.Kind, 2) << e.Rooms().State().DimLabel;
  EXPECT_EQ(grid->size(), QSize(250, 250));
  EXPECT_EQ(e.Shown<QLabel>("Label29")->text(), "x*y>");
  EXPECT_EQ(e.Shown<QLineEdit>("Edit19")->text().toStdString(), r.XText + "*" + r.YText);
  test::SaveShot(*grid, "room-measure-grid");

  // A right click on the ruler puts it away and adds nothing.
  const size_t rows = e.Find<QTableWidget>("StringGrid1")->rowCount();
  QTest::mouseClick(grid, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_FALSE(grid->isVisible());
  EXPECT_FALSE(e.Find("Panel95")->isVisible());
  EXPECT_EQ(lines.size(), before + 1);
  EXPECT_TRUE(e.p.io.shown.empty()) << e.p.io.LastText();

  // Two values typed without "*": the message, and the point comes from
  // the step shown when the ruler opened; the offsets grid keeps its rows.
  e.ClickOnPlan(e.At(last.x - 1.2f, last.y + 0.3f), Qt::RightButton);
  const std::string shown = e.Rooms().State().DimLabel;
  grid = e.Shown("PaintBox13");
  ASSERT_NE(grid, nullptr);
  test::ExpectFocus(e.Shown("Edit19"));
  test::Type("700");
  QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(e.p.io.LastText(), kRoomMeasurePairMessage);
  EXPECT_FALSE(grid->isVisible());
  ASSERT_EQ(lines.size(), before + 2);
  float dx = 0, dy = 0;
  ASSERT_EQ(std::sscanf(shown.c_str(), "%fx%f", &dx, &dy), 2) << shown;
  EXPECT_NEAR(lines.back().X1 - last.x, dx / 1000, 1e-4);
  EXPECT_NEAR(lines.back().Y1 - last.y, dy / 1000, 1e-4);
  EXPECT_EQ(e.Find<QTableWidget>("StringGrid1")->rowCount(), static_cast<int>(rows));
}

TEST(RoomFacesForm, FinishGroupsReplaceTheItems) {
  RoomEditor e;
  e.CloseRoom();
  RoomFinishParts parts;
  for (int k = 0; k < 2; ++k) {
    e.Rooms().ShowFinishGroups(0, parts);
    const char* groups[] = {"F1床", "F2巾", "F3壁", "F4天", "F5雑"};
    for (int i = 0; i < 5; ++i) {
      auto* b = e.Find<QAbstractButton>(("RadioGroup17_" + std::to_string(i)).c_str());
      EXPECT_EQ(b->text(), QString::fromUtf8(groups[i]));
      EXPECT_TRUE(b->isVisible());
    }
    EXPECT_FALSE(e.Find<QAbstractButton>("RadioGroup17_5")->isVisible()) << "exactly five items";
    EXPECT_TRUE(e.Find<QAbstractButton>("RadioGroup17_0")->isChecked());
  }
  EXPECT_EQ(e.Rooms().ResultView().GridCode + e.Rooms().ResultView().GridSub, 101);
  test::SaveShot(*e.w, "room-finish-groups");
}

// 計算実行 in the room editor shows the finish groups of the room.
TEST(RoomFacesForm, TheRoomCalculationShowsTheFinishGroups) {
  RoomEditor e;
  e.CloseRoom();
  e.p.io.answers = {Answer::Yes};
  e.w->FiniRun()->RunButton()->click();
  EXPECT_EQ(e.Find<QAbstractButton>("RadioGroup17_0")->text(), QString::fromUtf8("F1床"));
  EXPECT_FALSE(e.Find<QAbstractButton>("RadioGroup17_5")->isVisible());
}

}  // namespace
}  // namespace vorb
