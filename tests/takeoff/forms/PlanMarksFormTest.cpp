// The marks of the core-line input on the plan of a scaled underlay: the
// length beside the line being drawn in the colours of its snap, the range
// box Edit33 turning red on an existing end, and the distance measured
// along a reference line.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>

#include "PlanInputFixture.h"
#include "takeoff/draw/CfLineMarks.h"

namespace vorb::test {
namespace {

struct PlanMarksForm : PlanInputFixture {
  QImage Plan() { return box->grab().toImage(); }
  // Whether some pixel of the w × h rectangle at the point has the colour.
  bool Shows(const QImage& img, const QPoint& at, int w, int h, const QColor& colour) {
    for (int y = at.y(); y < at.y() + h; ++y)
      for (int x = at.x(); x < at.x() + w; ++x)
        if (img.rect().contains(x, y) && img.pixelColor(x, y) == colour) return true;
    return false;
  }
  QString RangeStyle() { return Find<QLineEdit>("Edit33")->styleSheet(); }
};

TEST_F(PlanMarksForm, TheLineBeingDrawnShowsItsLengthAndTheRangeBoxItsSnap) {
  // A.jpg has one finished wall, far from the lines drawn here.
  WriteUnderlayWalls({Wall(0.5f, 5.5f, 1.5f, 5.5f)});
  if (!OpenOnA()) GTEST_SKIP() << "the plan shows no scaled underlay";
  ClickItem("RadioGroup1", "X");
  ClickAt(2, 2);
  MoveTo(5.99f, 2.3f);
  ASSERT_TRUE(CoreLineBeingDrawn(w->Editor()));
  EXPECT_EQ(Find<QLineEdit>("Edit4")->text(), "4.000");
  const QPoint end = At(6, 2);
  QImage img = Plan();
  EXPECT_EQ(img.pixelColor(At(4, 2)), cfplan::Red) << "the open line";
  EXPECT_TRUE(Shows(img, end + QPoint(4, -12), 40, 14, cfplan::Blue)) << "its length, blue on white";
  EXPECT_FALSE(Shows(img, end + QPoint(4, -12), 40, 14, cfplan::Red));
  EXPECT_TRUE(RangeStyle().contains("#ffff00")) << RangeStyle().toStdString();

  // The first line done, the next one runs free back to its start: an end
  // within the range of that start (adhesion on) turns the box red and the
  // length white on red.
  ClickAt(5.99f, 2.3f);
  ClickItem("RadioGroup1", "A");
  MoveTo(2.06f, 2.05f);
  ASSERT_TRUE(CoreLineBeingDrawn(w->Editor()));
  EXPECT_EQ(w->Editor().CoreLineEndSnapKind, 3);
  EXPECT_TRUE(RangeStyle().contains("#ff0000")) << RangeStyle().toStdString();
  img = Plan();
  EXPECT_TRUE(Shows(img, At(2.06f, 2.05f) + QPoint(4, -12), 30, 14, cfplan::Red)) << "the red box";
  // Away from every end the box is yellow again.
  MoveTo(4, 4);
  EXPECT_EQ(w->Editor().CoreLineEndSnapKind, 0);
  EXPECT_TRUE(RangeStyle().contains("#ffff00")) << RangeStyle().toStdString();
  img = Plan();
  EXPECT_TRUE(Shows(img, At(4, 4) + QPoint(4, -12), 40, 14, cfplan::Blue));
  // Adhesion off: the same end near the start counts as a crossing, red on
  // white, and the box stays yellow.
  Click(Find<QCheckBox>("CheckBox81"));
  MoveTo(2.06f, 2.05f);
  EXPECT_EQ(w->Editor().CoreLineEndSnapKind, 2);
  EXPECT_TRUE(RangeStyle().contains("#ffff00")) << RangeStyle().toStdString();
  // Up to (6, 3.5) and back on the start, where a click closes the run.
  Click(Find<QCheckBox>("CheckBox81"));
  ClickItem("RadioGroup1", "Y");
  ClickAt(6, 3.5f);
  ClickItem("RadioGroup1", "A");
  ClickAt(2.06f, 2.05f);
  const CfCoreLineRec& last = w->Editor().CfCurCoreLines.back();
  EXPECT_EQ(last.b[12], 1);
  EXPECT_NEAR(last.X2(), 2, 1e-3);
  EXPECT_NEAR(last.Y2(), 2, 1e-3);
}

TEST_F(PlanMarksForm, ADistanceMeasuredAlongAReferenceLineIsDrawnToThePointersFoot) {
  // A wall from (1, 2) to (7, 2) crossed by one of another group from
  // (3, 0.5) to (3, 5): the crossing (3, 2) is the reference point.
  CfCoreLineRec cross = Wall(3, 0.5f, 3, 5);
  cross.SetGroup(1);
  WriteUnderlayWalls({Wall(1, 2, 7, 2), cross});
  if (!OpenOnA()) GTEST_SKIP() << "the plan shows no scaled underlay";
  auto& e = w->Editor();
  ASSERT_FALSE(CoreLineBeingDrawn(e));
  // Hovering the first wall and clicking it makes it the reference line;
  // the pointer's foot on it is measured from the crossing.
  MoveTo(5, 2);
  ASSERT_EQ(e.HoverIndex, 0);
  ClickAt(5, 2);
  ASSERT_EQ(e.MeasureRefLine, 0);
  MoveTo(6, 3);
  EXPECT_EQ(Find<QLineEdit>("Edit4")->text(), "3.000");
  const auto span = MeasuredSpanOf(e);
  ASSERT_TRUE(span.has_value());
  EXPECT_NEAR(span->X1, 3, 0.02);
  EXPECT_NEAR(span->X2, 6, 0.02);
  const QImage img = Plan();
  EXPECT_EQ(img.pixelColor(At(4.5f, 2)), cfplan::Red) << "the measured line";
  EXPECT_TRUE(Shows(img, At(6, 2) + QPoint(4, -12), 40, 14, cfplan::Red)) << "its length";
  // A click starts the next line there and the measure is gone.
  ClickAt(6, 3);
  ASSERT_TRUE(CoreLineBeingDrawn(e));
  EXPECT_NEAR(e.CfCurCoreLines.back().X1(), 6, 0.02);
  EXPECT_FALSE(MeasuredSpanOf(e).has_value());
}

}  // namespace
}  // namespace vorb::test
