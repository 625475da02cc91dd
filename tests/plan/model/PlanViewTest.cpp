/*
 * Tests the plan view's frame and zoom. CalcPlanExtents measures the floor; the result is stored
 * in the view, and FitPlanView then sets a scale and origin for a box, which PlanScreenX and
 * PlanScreenY use to turn plan coordinates into pixels. BuildPlanRulerTexts reads the grid and the
 * named node lines through the fitted view. ZoomPlanView and PlanZoomGesture change the zoom, box
 * size, scroll and scroll-bar settings of a PlanViewState, and SectionWheel zooms the section
 * view.
 */
#include <gtest/gtest.h>

#include "plan/model/PlanModel.h"
#include "plan/model/PlanView.h"
#include "plan/model/PlanViewExtents.h"
#include "plan/PlanFixture.h"

namespace vorb {
namespace {

using test::Point;

// A model reset to one floor, with the given points as its current floor's points.
PlanModel OneFloor(std::vector<CpxPoint> points) {
  PlanModel m;
  ResetPlanModel(m, "/nonexistent", 1);
  m.Cur().Points = std::move(points);
  return m;
}

TEST(PlanViewFrame, FitsTheFloorIntoTheBoxWithAMargin) {
  PlanModel m = OneFloor({Point(0, 0), Point(30, 20)});
  m.View.Extents = CalcPlanExtents(m);
  FitPlanView(m.View, 1000, 700);
  // The 850 usable pixels of width against a span of 30000 give the scale. 30 maps to 75 + 30000 ×
  // 850/30000 = 925, and 20 maps to 633 − 20000 × 0.02833 ≈ 66.
  EXPECT_DOUBLE_EQ(m.View.PlanScale, 850.0 / 30000.0);  // x is the tighter: 580 / 20000 is larger
  EXPECT_EQ(m.View.PlanOriginX, 75);
  EXPECT_EQ(m.View.PlanOriginY, 633);
  EXPECT_EQ(PlanScreenX(m.View, 30), 925);
  EXPECT_EQ(PlanScreenY(m.View, 20), 66);

  // A 40 × 30 box leaves no room, so the scale is 0.
  FitPlanView(m.View, 40, 30);  // no room inside the margins: nothing drawn, nothing mirrored
  EXPECT_EQ(m.View.PlanScale, 0);

  // With no points the scale stays 0 and the origin is the box's middle, 1000/2 and 700/2.
  PlanModel empty = OneFloor({});
  empty.View.Extents = CalcPlanExtents(empty);
  FitPlanView(empty.View, 1000, 700);
  EXPECT_EQ(empty.View.PlanScale, 0);
  EXPECT_EQ(empty.View.PlanOriginX, 500);
  EXPECT_EQ(empty.View.PlanOriginY, 350);
}

TEST(PlanViewFrame, ExtentsTakePointsOutlinesAndExtraPoints) {
  CpxPoint shifted = Point(-9990, 1);  // a base x below -5000 counts 10000 more
  CpxPoint moved = Point(-4000, 2);
  moved.DX = 1;
  moved.DY = 1;
  PlanModel m = OneFloor({shifted, moved});
  m.Cur().OutlineVertices = {test::Vertex(5, -7), test::Vertex(6, 8)};
  m.Cur().PlanObjects = {test::Object(1, "C1", 0, 1)};  // only the first vertex is its own
  // The extra room point lowers MinX to -4100. The shifted point gives MaxX 10, the moved point
  // gives MaxY 2 + 1 = 3, and the object's first vertex gives MinY -7. The spans are 4110 and 10.
  const GeoPoint room[] = {{-4100, 0}};
  const PlanExtents e = CalcPlanExtents(m, room);
  EXPECT_FLOAT_EQ(e.MinX, -4100);
  EXPECT_FLOAT_EQ(e.MaxX, 10);
  EXPECT_FLOAT_EQ(e.MinY, -7);
  EXPECT_FLOAT_EQ(e.MaxY, 3);
  EXPECT_FLOAT_EQ(e.SpanX, 4110);
  EXPECT_FLOAT_EQ(e.SpanY, 10);

  struct Case {
    int32_t mode, sub;
    bool shown, takes;
  } modes[] = {{20, 10, true, true}, {20, 10, false, false}, {20, 3, true, false}, {2, 10, true, false}};
  // Room lines count only in mode 20 with sub-mode 10, and only while they are shown.
  for (const Case& c : modes) {
    m.PlanWorkMode = c.mode;
    m.PlanFiniSubMode = c.sub;
    EXPECT_EQ(ExtentsTakeRoomLines(m, c.shown), c.takes) << c.mode << "/" << c.sub;
  }
}

TEST(PlanViewFrame, RulerSpacingsAndLineNames) {
  PlanModel m = OneFloor({Point(0, 0), Point(0, 20), Point(30, 0)});
  // Grid lines at x 0 and 6.3 and at y 0 and 7.2 give one spacing text on each ruler.
  m.PlanGridX.resize(2);
  m.PlanGridX[1].X = 6.3f;
  m.PlanGridY.resize(2);
  m.PlanGridY[1].Y = 7.2f;
  CpxNode x1, x2, y1;
  // The two nodes named X1 run from point 0 at (0, 0) to point 1 at (0, 20), so the line is
  // vertical and its name goes on the top ruler. Y1 runs from (0, 0) to (30, 0), so it goes on the
  // left ruler.
  x1.LineName = x2.LineName = "X1";  // one vertical line of two nodes
  x1.StartPoint = 0;
  x1.EndPoint = x2.StartPoint = -9999;  // index 1 stored below 0
  x2.EndPoint = 1;
  y1.LineName = "Y1";
  y1.StartPoint = 0;
  y1.EndPoint = 2;
  m.Cur().Nodes = {x1, x2, y1};
  m.View.Extents = CalcPlanExtents(m);
  FitPlanView(m.View, 1000, 700);
  const PlanRulerTexts r = BuildPlanRulerTexts(m, m.View);
  ASSERT_EQ(r.Top.size(), 2u);
  EXPECT_EQ(r.Top[0].Text, "6300");
  // The spacing text sits 12 pixels left of the midpoint between the screen x of 0 and of 6.3.
  const int32_t s0 = PlanScreenX(m.View, 0), s1 = PlanScreenX(m.View, 6.3);
  EXPECT_EQ(r.Top[0].X, (s1 - s0) / 2 + s0 - 12);
  EXPECT_EQ(r.Top[1].Text, "X1");  // the vertical line's name on the top ruler
  EXPECT_EQ(r.Top[1].X, PlanScreenX(m.View, 0) - 8);
  ASSERT_EQ(r.Left.size(), 2u);
  EXPECT_EQ(r.Left[0].Text, "7200");
  EXPECT_EQ(r.Left[1].Text, "Y1");
  EXPECT_EQ(r.Left[1].Y, PlanScreenY(m.View, 0) + 4);
}

// A zoom step of 0 sets up an unzoomed state for the given area.
PlanViewState Base(int32_t w, int32_t h) {
  PlanViewState v;
  v.AreaWidth = w;
  v.AreaHeight = h;
  ZoomPlanView(v, 0, 0, 0);
  return v;
}

TEST(PlanViewZoom, RectangleZoomByItsCentreWhicheverWayItIsDrawn) {
  struct Case {
    int32_t px, py, lx, ly;
    float zoom;
  } cases[] = {
      {100, 100, 350, 200, 4.0f},  // 1000 / 250 = 4, 600 / 100 = 6
      {350, 200, 100, 100, 4.0f},  // drawn leftward and upward: the same rectangle
      {50, 20, 950, 570, 1.0f},    // 900 x 550 would give 1.1: nothing
      {10, 10, 70, 35, 1.0f},      // 60 x 25 would give 24: nothing
  };
  PlanViewState first;
  for (const Case& c : cases) {
    PlanViewState v = Base(1000, 600);
    // The press and release points are passed in both orders; the last argument is true here and
    // false in the click test below.
    PlanZoomGesture(v, ZoomButtons::Left, c.px, c.py, c.lx, c.ly, true);
    EXPECT_FLOAT_EQ(v.PlanZoom, c.zoom) << c.px;
    EXPECT_EQ(v.Zoomed, c.zoom != 1.0f);
    // The first case is kept so that the reversed rectangle can be compared with it.
    if (&c == &cases[0]) first = v;
    if (&c == &cases[1]) {
      EXPECT_EQ(v.PlanScrollX, first.PlanScrollX);
      EXPECT_EQ(v.PlanScrollY, first.PlanScrollY);
    }
  }
  // The rectangle's centre (225, 150) lands in the middle of the panel as
  // it was before the scroll strips took their room.
  EXPECT_EQ(first.BoxWidth, 982 * 4);
  EXPECT_EQ(225 * 4 - first.PlanScrollX, 1000 / 2);
  EXPECT_EQ(150 * 4 - first.PlanScrollY, 600 / 2);
}

TEST(PlanViewZoom, CtrlClicksStepInAndOut) {
  PlanViewState v = Base(1000, 600);
  // Press and release at the same point: one step in, from 1.0 to 1.2.
  PlanZoomGesture(v, ZoomButtons::Left, 300, 200, 300, 200, false);
  EXPECT_FLOAT_EQ(v.PlanZoom, 1.2f);
  EXPECT_TRUE(v.Zoomed);
  // The plan point under the pointer stays under it.
  EXPECT_EQ(300 * 1.2 - v.PlanScrollX, 300);
  EXPECT_EQ(v.BoxLeft, -v.PlanScrollX);
  EXPECT_EQ(v.HorzBar.Max, v.BoxWidth - 982 + 5);
  // LargeChange is 982 × 0.7 = 687.4, shown as 687; SmallChange is 982 / 10 = 98.2, shown as 98.
  EXPECT_EQ(v.HorzBar.LargeChange, 687);
  EXPECT_EQ(v.HorzBar.SmallChange, 98);

  PlanViewState out = v;
  PlanZoomGesture(out, ZoomButtons::Right, 300, 200, 300, 200, false);  // below 1.3: reset
  EXPECT_FLOAT_EQ(out.PlanZoom, 1.0f);
  EXPECT_FALSE(out.Zoomed);
  EXPECT_EQ(out.BoxWidth, 1000);
  EXPECT_EQ(out.PlanScrollX, 0);

  // Steps of 0.2 each way: 1.4 back to 1.2 is not reset, because 1.4 is at least 1.3; Both returns
  // to 1.0.
  PlanZoomGesture(v, ZoomButtons::Left, 300, 200, 300, 200, false);
  EXPECT_FLOAT_EQ(v.PlanZoom, 1.4f);
  PlanZoomGesture(v, ZoomButtons::Right, 300, 200, 300, 200, false);
  EXPECT_FLOAT_EQ(v.PlanZoom, 1.2f);
  PlanZoomGesture(v, ZoomButtons::Both, 300, 200, 300, 200, false);
  EXPECT_FLOAT_EQ(v.PlanZoom, 1.0f);

  PlanViewState small = Base(1000, 600);
  // 1.0 reaches 0.2 after four steps, and the next four leave it there.
  for (int i = 0; i < 8; ++i) ZoomPlanView(small, 300, 200, -1);  // by code only: never down to nothing
  EXPECT_FLOAT_EQ(small.PlanZoom, 0.2f);
  EXPECT_GT(small.BoxWidth, 0);

  PlanViewState fit = Base(1000, 600);
  fit.HorzBar = {77, 3, 1, 1};
  // A box that fits leaves Max and Position untouched.
  ZoomPlanView(fit, 0, 0, 0);  // the box fits: the bars are left as they were
  EXPECT_EQ(fit.HorzBar.Max, 77);
  EXPECT_EQ(fit.HorzBar.Position, 3);
}

TEST(PlanViewZoom, WheelZoomsTheSectionAboutItsCentre) {
  PlanViewState v;
  ResetSectionView(v, 400, 300);
  // Points on the panel's edge, x 0 or y 300, do not count as inside.
  EXPECT_FALSE(SectionWheel(v, true, 0, 150));  // on the edge: not inside
  EXPECT_FALSE(SectionWheel(v, true, 200, 300));
  ASSERT_TRUE(SectionWheel(v, true, 200, 150));
  EXPECT_FLOAT_EQ(v.SectionZoom, 1.1f);
  // 400 × 1.1 = 440; left is (400 − 440) / 2 = −20 and top is (300 − 330) / 2 = −15.
  EXPECT_EQ(v.SectionWidth, 440);
  EXPECT_EQ(v.SectionLeft, -20);
  EXPECT_EQ(v.SectionTop, -15);
  // 1.05 − 0.1 would be 0.95, but the zoom stops at 1.0 and the section returns to left 0.
  v.SectionZoom = 1.05f;
  ASSERT_TRUE(SectionWheel(v, false, 200, 150));
  EXPECT_FLOAT_EQ(v.SectionZoom, 1.0f);  // not 0.95
  EXPECT_EQ(v.SectionLeft, 0);
}

}  // namespace
}  // namespace vorb
