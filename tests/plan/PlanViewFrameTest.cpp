#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "plan/PlanFixture.h"
#include "plan/PlanShots.h"
#include "plan/draw/PlanFrameDraw.h"
#include "plan/forms/PlanViewFrame.h"

namespace vorb {
namespace {

using test::Point;

// Floor 1: x from 0 to 30 and y from 0 to 20 m; grid lines x 0, 6.3, 30 and
// y 0, 20; line "X1" running up x = 0 and "Y1" along y = 0.
PlanModel Floor() {
  PlanModel m;
  ResetPlanModel(m, "/nonexistent", 1);
  m.Cur().Points = {Point(0, 0), Point(0, 20), Point(30, 0), Point(30, 20)};
  m.PlanGridX.resize(3);
  m.PlanGridX[1].X = 6.3f;
  m.PlanGridX[2].X = 30;
  m.PlanGridY.resize(2);
  m.PlanGridY[1].Y = 20;
  CpxNode x1, y1;
  x1.LineName = "X1";
  x1.StartPoint = 0;
  x1.EndPoint = 1;
  y1.LineName = "Y1";
  y1.StartPoint = 0;
  y1.EndPoint = 2;
  m.Cur().Nodes = {x1, y1};
  return m;
}

bool Dark(QRgb c) { return qGray(c) < 128; }

// Dark pixels of an image inside a rectangle.
int DarkIn(const QImage& img, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.rect().contains(x, y) && Dark(img.pixel(x, y))) ++n;
  return n;
}

TEST(PlanViewFrameForm, GridLinesAndRulersAtTheirPixels) {
  PlanModel m = Floor();
  PlanViewFrame f(m);
  f.resize(1000 + PlanViewFrame::kRulerThickness, 700 + PlanViewFrame::kRulerThickness);
  f.show();
  f.ShowFloor();
  ASSERT_EQ(f.Box()->size(), QSize(1000, 700));
  EXPECT_EQ(m.View.PlanOriginX, 75);
  EXPECT_EQ(m.View.PlanOriginY, 633);
  test::SaveShot(f, "plan_view_frame");

  const QImage box = f.Box()->grab().toImage();
  const int gx = PlanScreenX(m.View, m.PlanGridX[1].X);  // a grid line only: light blue-grey dots
  int grid = 0;
  for (int y = 0; y < 700; ++y) grid += box.pixel(gx, y) == qRgb(0xB8, 0xDB, 0xE9);
  EXPECT_GT(grid, 100);
  EXPECT_LT(grid, 700);  // dotted
  int node = 0;  // line X1 over the grid line at x = 0: the nodes in silver
  for (int y = 67; y < 633; ++y) node += box.pixel(75, y) == qRgb(0xC0, 0xC0, 0xC0);
  EXPECT_GT(node, 100);
  EXPECT_EQ(DarkIn(box, QRect(100, 100, 200, 200)), 0);

  EXPECT_EQ(PlanRulerFont().family(), "IPAPGothic");  // ＭＳ Ｐゴシック
  const QImage top = f.TopRuler()->grab().toImage();
  ASSERT_EQ(top.width(), 1000);
  // "6300" centred between x = 0 and 6.3; "X1" over its line; nothing
  // between them.
  const int mid = (gx - 75) / 2 + 75;
  EXPECT_GT(DarkIn(top, QRect(mid - 12, 0, 28, 16)), 10);
  EXPECT_GT(DarkIn(top, QRect(75 - 8, 0, 16, 16)), 5);
  EXPECT_EQ(DarkIn(top, QRect(90, 0, mid - 12 - 95, 16)), 0);
  const QImage left = f.LeftRuler()->grab().toImage();
  ASSERT_EQ(left.height(), 700);
  // "20000" runs upwards from the middle between y = 0 and 20; "Y1" from
  // just below its line.
  EXPECT_GT(DarkIn(left, QRect(0, 350 - 40, 16, 45)), 10);
  EXPECT_EQ(DarkIn(left, QRect(0, 0, 16, 250)), 0);
  EXPECT_GT(DarkIn(left, QRect(0, 633 - 10, 16, 14)), 5);
}

TEST(PlanViewFrameForm, CtrlClicksAndDragsZoomAndTheStripsFollow) {
  PlanModel m = Floor();
  PlanViewFrame f(m);
  f.resize(1016, 616);
  f.show();
  f.ShowFloor();
  QTest::mouseClick(f.Box(), Qt::LeftButton, Qt::ControlModifier, QPoint(300, 200));
  EXPECT_FLOAT_EQ(m.View.PlanZoom, 1.2f);
  EXPECT_TRUE(f.HorizontalBar()->isVisible());
  EXPECT_EQ(f.Box()->width(), 1178);
  EXPECT_EQ(f.Box()->x(), -60);
  EXPECT_EQ(f.TopRuler()->x(), -60);
  QTest::mouseClick(f.Box(), Qt::RightButton, Qt::ControlModifier, QPoint(300, 200));
  EXPECT_FLOAT_EQ(m.View.PlanZoom, 1.0f);
  EXPECT_FALSE(f.HorizontalBar()->isVisible());
  QTest::mouseClick(f.Box(), Qt::MiddleButton, Qt::ControlModifier, QPoint(300, 200));  // no zoom
  EXPECT_FLOAT_EQ(m.View.PlanZoom, 1.0f);
  int dispatched = 0;
  f.MousePress = f.MouseRelease = [&](QMouseEvent*) { ++dispatched; };
  QTest::mouseClick(f.Box(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));  // no Ctrl: the editor's click
  EXPECT_FLOAT_EQ(m.View.PlanZoom, 1.0f);
  EXPECT_EQ(dispatched, 2);

  // A drag of 250 x 100 from right to left.
  QTest::mousePress(f.Box(), Qt::LeftButton, Qt::ControlModifier, QPoint(350, 200));
  QMouseEvent move(QEvent::MouseMove, QPointF(100, 100), f.Box()->mapToGlobal(QPointF(100, 100)), Qt::NoButton,
                   Qt::LeftButton, Qt::ControlModifier);
  QApplication::sendEvent(f.Box(), &move);
  EXPECT_EQ(f.DragRect(), QRect(100, 100, 251, 101));
  QTest::mouseRelease(f.Box(), Qt::LeftButton, Qt::ControlModifier, QPoint(100, 100));
  EXPECT_FLOAT_EQ(m.View.PlanZoom, 4.0f);
  EXPECT_TRUE(f.DragRect().isNull());
  f.VerticalBar()->setValue(50);
  EXPECT_EQ(f.Box()->y(), -50);
  EXPECT_EQ(f.LeftRuler()->y(), -50);
}

TEST(PlanViewFrameForm, WheelZoomsTheSectionOnlyOverItsBox) {
  PlanModel m = Floor();
  SectionZoomPanel s(m);
  s.resize(400, 300);
  s.show();
  QWheelEvent down(QPointF(200, 150), s.mapToGlobal(QPointF(200, 150)), {}, QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&s, &down);
  EXPECT_TRUE(down.isAccepted());
  // The box's area is the panel less the rulers (352 × 276); the rulers
  // follow the box's left and width, top and height.
  const int w = 400 - SectionZoomPanel::kRulerYWidth, h = 300 - SectionZoomPanel::kRulerXHeight;
  ASSERT_EQ(QSize(w, h), QSize(352, 276));
  EXPECT_EQ(s.Box()->geometry(), QRect(-17, -14, 387, 304));
  EXPECT_EQ(s.RulerX()->geometry(), QRect(-17, 0, 387, SectionZoomPanel::kRulerXHeight));
  EXPECT_EQ(s.RulerY()->geometry(), QRect(0, -14, SectionZoomPanel::kRulerYWidth, 304));
  QWheelEvent up(QPointF(200, 150), s.mapToGlobal(QPointF(200, 150)), {}, QPoint(0, 120), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&s, &up);
  QApplication::sendEvent(&s, &up);
  EXPECT_FLOAT_EQ(m.View.SectionZoom, 1.0f);
  EXPECT_EQ(s.Box()->geometry(), QRect(0, 0, w, h));
}

}  // namespace
}  // namespace vorb
