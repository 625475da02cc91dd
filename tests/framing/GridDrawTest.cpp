// The grid drawing on an image: the fit of the view, the look of points and
// segments by state, the XOR overlays and the rulers.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "framing/GridEdit.h"
#include "framing/draw/GridDraw.h"

namespace vorb {
namespace {

constexpr int kW = 400, kH = 300;

// A 3 × 2 base grid: X spans 6 m and 7.5 m, Y span 5 m.
GridLineData SmallGrid() {
  GridLineData d;
  ClearGridData(d);
  EXPECT_TRUE(BuildBaseGrid(d.Model, 3, 2, {6.0, 7.5}, {5.0}));
  d.Model.BaseLinesDone = true;
  return d;
}

QImage Paint(GridLineData& d) {
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  PaintGrid(p, d, kW, kH);
  return img;
}

QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b); }

TEST(GridDraw, FitPlacesLowerLeftCornerAndCentresTheGrid) {
  GridLineData d = SmallGrid();
  LayoutGrid(d, kW, kH);
  // Width 13.5 m against 300 pixels is the tighter side.
  EXPECT_FLOAT_EQ(d.ViewScale, static_cast<float>(300.0 / 13500.0));
  EXPECT_EQ(d.OriginX, 200 - 150);
  EXPECT_EQ(d.OriginY, 150 + 56);  // half of 111.1 pixels rounded
  const GridPoint& p0 = d.Model.Points[0];
  const GridPoint& p5 = d.Model.Points[5];
  EXPECT_EQ(QPoint(p0.ScreenX, p0.ScreenY), QPoint(50, 206));
  EXPECT_EQ(QPoint(p5.ScreenX, p5.ScreenY), QPoint(350, 95));
  EXPECT_EQ(d.Model.BaseNodes[1].ScreenX, 50 + 133);
  // Pixels and model positions map back and forth.
  const QPointF m = PixelToModel(d, QPoint(p5.ScreenX, p5.ScreenY));
  EXPECT_NEAR(m.x(), 13.5, 0.03);
  EXPECT_NEAR(m.y(), 5.0, 0.03);
}

TEST(GridDraw, SingleYLineHasNoScaleAndDrawsAtTheOrigin) {
  GridLineData d;
  ClearGridData(d);
  ASSERT_TRUE(BuildBaseGrid(d.Model, 3, 1, {6.0, 7.5}, {}));
  LayoutGrid(d, kW, kH);
  EXPECT_EQ(d.ViewScale, 0.0f);
  for (const GridPoint& p : d.Model.Points)
    EXPECT_EQ(QPoint(p.ScreenX, p.ScreenY), QPoint(d.OriginX, d.OriginY));
}

TEST(GridDraw, ExtentsTakeOffsetsAndTheArcsOutermostPoints) {
  GridLineData d = SmallGrid();
  ApplyPointMove(d.Model, 5, 1.0f, 0.5f);
  GridExtents e = ComputeExtents(d.Model);
  EXPECT_DOUBLE_EQ(e.MaxX, 14.5);
  EXPECT_DOUBLE_EQ(e.MaxY, 5.5);
  EXPECT_DOUBLE_EQ(e.MinX, 0.0);
  // An arc bulging below Y1 between points 0 and 1 widens the bottom.
  d = SmallGrid();
  d.ArcSide = -1;
  ASSERT_TRUE(ComputeArcPreview(d, 0, 1, 1.0f));
  ASSERT_TRUE(InsertArcPreview(d));
  e = ComputeExtents(d.Model);
  EXPECT_NEAR(std::fabs(e.MinY) + std::fabs(e.MaxY), 6.0, 0.01);
}

TEST(GridDraw, PointsAndSegmentsShowTheirState) {
  GridLineData d = SmallGrid();
  QImage img = Paint(d);
  // Point 0 at (50, 206), where X1 and Y1 start: white inside, blue
  // outline two pixels out.
  EXPECT_EQ(img.pixel(49, 207), Rgb(255, 255, 255));
  EXPECT_EQ(img.pixel(48, 206), Rgb(0, 0, 255));
  // Y1 runs black from point 0 to point 1 at y = 206.
  EXPECT_EQ(img.pixel(120, 206), Rgb(0, 0, 0));
  // The guide of X2 is dotted in the guide colour away from the segments.
  const QRgb guide = Rgb(0x78, 0x8B, 0xE2);
  int guidePixels = 0;
  for (int y = 0; y < 60; ++y) guidePixels += img.pixel(183, y) == guide;
  EXPECT_GT(guidePixels, 10);
  EXPECT_LT(guidePixels, 60);

  // Hovered red, marked yellow, marked and hovered dotted green XOR (on
  // white: magenta dots) in the segment modes.
  d.Model.Lines[0].Segments[0].State = kSegHover;
  d.Model.Lines[0].Segments[1].State = kSegMarked;
  img = Paint(d);
  EXPECT_EQ(img.pixel(120, 206), Rgb(255, 0, 0));
  EXPECT_EQ(img.pixel(260, 206), Rgb(255, 255, 0));

  d.Model.Lines[0].Segments[0].State = kSegMarked;
  d.EditMode = kModeDeleteSegments;
  d.HoverSegment = {0, 0};
  img = Paint(d);
  int xorDots = 0, white = 0;
  for (int x = 60; x < 175; ++x) {
    xorDots += img.pixel(x, 206) == Rgb(255, 127, 255);
    white += img.pixel(x, 206) == Rgb(255, 255, 255);
  }
  EXPECT_GT(xorDots, 20);
  EXPECT_GT(white, 20);
  // Leaving it shows the yellow mark again.
  d.HoverSegment = {};
  img = Paint(d);
  EXPECT_EQ(img.pixel(120, 206), Rgb(255, 255, 0));
}

TEST(GridDraw, RemovedPointsAndDeletedSegmentsAreNotDrawn) {
  GridLineData d = SmallGrid();
  d.Model.Points[0].Status = -1;
  d.Model.Lines[0].Segments[0].Kind = kSegDeleted;
  const QImage img = Paint(d);
  EXPECT_NE(img.pixel(48, 206), Rgb(0, 0, 255));
  EXPECT_NE(img.pixel(48, 207), Rgb(0, 0, 255));
  EXPECT_NE(img.pixel(120, 206), Rgb(0, 0, 0));
}

TEST(GridDraw, ArcFollowsItsCircleCounterClockwise) {
  GridLineData d = SmallGrid();
  // Rise 1 m between points 0 and 1 on side +1: the arc bulges below Y1.
  ASSERT_TRUE(ComputeArcPreview(d, 0, 1, 1.0f));
  ASSERT_TRUE(InsertArcPreview(d));
  QImage img = Paint(d);
  const GridSegment* arc = nullptr;
  for (const GridLine& l : d.Model.Lines)
    for (const GridSegment& s : l.Segments)
      if (s.IsArc()) arc = &s;
  ASSERT_NE(arc, nullptr);
  const QPoint mid = ModelToPixel(d, arc->MidX, arc->MidY);
  bool black = false;
  for (int dy = -1; dy <= 1; ++dy) black |= img.pixel(mid.x(), mid.y() + dy) == Rgb(0, 0, 0);
  EXPECT_TRUE(black) << "arc midpoint " << mid.x() << "," << mid.y();
  // The other side of the chord stays empty.
  const QPoint other = ModelToPixel(d, arc->MidX, 2 * 0.0 - arc->MidY);
  EXPECT_EQ(img.pixel(other.x(), other.y() - 3), Rgb(255, 255, 255));
}

TEST(GridDraw, OverlaysAreXorAndVanishOnRepaint) {
  GridLineData d = SmallGrid();
  QImage img = Paint(d);
  const QImage plain = img;
  {
    QPainter p(&img);
    DrawRubberLine(p, QPoint(10, 30), QPoint(390, 30));
    DrawZoomBand(p, QRect(QPoint(20, 250), QPoint(120, 290)));
  }
  // White XOR white: black dots on the white drawing.
  int dots = 0;
  for (int x = 10; x < 100; ++x) dots += img.pixel(x, 30) == Rgb(0, 0, 0);
  EXPECT_GT(dots, 20);
  EXPECT_LT(dots, 90);
  EXPECT_NE(img.pixel(20, 260) == Rgb(0, 0, 0) || img.pixel(20, 261) == Rgb(0, 0, 0), false);
  // The band has no fill.
  EXPECT_EQ(img.pixel(70, 270), Rgb(255, 255, 255));
  // Painting from the model again leaves no trace.
  EXPECT_EQ(Paint(d), plain);
}

TEST(GridDraw, RulersShowTicksSpansAndNames) {
  GridLineData d = SmallGrid();
  LayoutGrid(d, kW, kH);
  QImage x(kW, 18, QImage::Format_RGB32);
  x.fill(Qt::white);
  {
    QPainter p(&x);
    PaintXRuler(p, d.Model, kW);
    PaintXRulerNames(p, d.Model);
  }
  const QRgb blue = Rgb(0, 0, 255);
  // Ticks one pixel right of the X lines, the base line at y = 10.
  EXPECT_EQ(x.pixel(51, 3), blue);
  EXPECT_EQ(x.pixel(184, 3), blue);
  EXPECT_EQ(x.pixel(351, 16), blue);
  EXPECT_EQ(x.pixel(300, 10), blue);
  EXPECT_EQ(x.pixel(300, 3), Rgb(255, 255, 255));
  EXPECT_EQ(SpanText(6000.0f), QString("6000"));
  EXPECT_EQ(SpanText(7500.5f), QString("7500.5"));

  QImage y(18, kH, QImage::Format_RGB32);
  y.fill(Qt::white);
  {
    QPainter p(&y);
    PaintYRuler(p, d.Model, 18, kH);
    PaintYRulerNames(p, d.Model);
  }
  EXPECT_EQ(y.pixel(9, 20), blue);   // the middle line
  EXPECT_EQ(y.pixel(2, 207), blue);  // the tick of Y1
  EXPECT_EQ(y.pixel(2, 96), blue);   // the tick of Y2
}

}  // namespace
}  // namespace vorb
