/*
 * Checks the plane-geometry routines: the segment–segment, arc–segment and arc–arc meeting tests,
 * arc angles and lengths, segment extension and rounding to three decimals. The meeting functions
 * read a shared global IntersectMode that decides which touching cases count. The tests set it
 * before each call and expect the call to reset it to 0, while the overload that takes a mode
 * argument leaves the global as it was. ExtendSegment writes its result into the global
 * CpxWorkLine, and ExtendedSegment returns the same segment by value.
 */
#include <gtest/gtest.h>

#include "common/PlaneGeometry.h"

namespace vorb {
namespace {

// One table row: a label for failure messages, two segments as x1, y1, x2, y2, the value stored
// into IntersectMode, the expected verdict, and the point expected when the segments meet.
struct SegCase {
  const char* what;
  GeoSeg a, b;
  int32_t mode;
  bool meets;
  GeoPoint p;  // checked when meets
};

TEST(PlaneGeometry, IntersectSegmentsByMode) {
  // The rows show how the mode changes the touching cases. At an L corner, where the segments
  // share only an end, modes 0 and 5555 refuse while 7777, 9999 and 77777 report (2, 0). A T
  // junction counts in every mode tried. Collinear overlaps are refused except in 5555 and 8888
  // for the vertical pair, which report the second segment's start (0, 1). An end 0.0005 short
  // still meets, one 0.002 short does not, and a crossing 0.0004 from the origin is reported as
  // exactly (0, 0).
  const SegCase cases[] = {
      {"X crossing", {0, 0, 2, 2}, {0, 2, 2, 0}, 0, true, {1, 1}},
      {"L corner, normal", {0, 0, 2, 0}, {2, 0, 2, 2}, 0, false, {}},
      {"L corner, vertical pair", {0, 0, 2, 0}, {2, 0, 2, 2}, 5555, false, {}},
      {"L corner, with ends", {0, 0, 2, 0}, {2, 0, 2, 2}, 7777, true, {2, 0}},
      {"L corner, review", {0, 0, 2, 0}, {2, 0, 2, 2}, 9999, true, {2, 0}},
      {"L corner, click", {0, 0, 2, 0}, {2, 0, 2, 2}, 77777, true, {2, 0}},
      {"T junction, normal", {0, 0, 4, 0}, {2, 0, 2, 3}, 0, true, {2, 0}},
      {"T junction, vertical pair", {0, 0, 4, 0}, {2, 0, 2, 3}, 5555, true, {2, 0}},
      {"T junction, with ends", {0, 0, 4, 0}, {2, 0, 2, 3}, 7777, true, {2, 0}},
      {"end 0.0005 short", {0, 0, 4, 0}, {2, 0.0005f, 2, 3}, 0, true, {2, 0.0005f}},
      {"end 0.002 short", {0, 0, 4, 0}, {2, 0.002f, 2, 3}, 0, false, {}},
      {"near zero snaps to 0", {-1, -1, 1, 1}, {-1, 1.0008f, 1, -1}, 0, true, {0, 0}},
      {"collinear horizontal", {0, 0, 4, 0}, {1, 0, 3, 0}, 0, false, {}},
      {"collinear horizontal, with ends", {0, 0, 4, 0}, {1, 0, 3, 0}, 7777, false, {}},
      {"parallel sloping", {0, 0, 2, 2}, {0, 1, 2, 3}, 7777, false, {}},
      {"collinear vertical, normal", {0, 0, 0, 4}, {0, 1, 0, 3}, 0, false, {}},
      {"collinear vertical, with ends", {0, 0, 0, 4}, {0, 1, 0, 3}, 7777, false, {}},
      {"collinear vertical, vertical pair", {0, 0, 0, 4}, {0, 1, 0, 3}, 5555, true, {0, 1}},
      {"collinear vertical, second start", {0, 0, 0, 4}, {0, 1, 0, 3}, 8888, true, {0, 1}},
      {"vertical pair, start off the first", {0, 0, 0, 4}, {0, 5, 0, 6}, 5555, false, {}},
      {"zero-length on interior", {0, 0, 4, 0}, {1, 0, 1, 0}, 0, true, {1, 0}},
      {"zero-length at the end, normal", {0, 0, 4, 0}, {4, 0, 4, 0}, 0, false, {}},
      {"zero-length at the end, with ends", {0, 0, 4, 0}, {4, 0, 4, 0}, 7777, true, {4, 0}},
      {"point on a sloping line, vertical pair", {0, 0, 4, 4}, {2, 2, 2, 2}, 5555, true, {2, 2}},
  };
  for (const auto& c : cases) {
    // (-7, -7) is a point no case expects, so a call that reports a meeting without writing the
    // point fails the float checks.
    GeoPoint p{-7, -7};
    IntersectMode = c.mode;
    EXPECT_EQ(IntersectSegments(c.a, c.b, p), c.meets) << c.what;
    // The call puts the shared mode back to 0, so a mode set for one call never carries into the
    // next.
    EXPECT_EQ(IntersectMode, 0) << c.what;
    if (c.meets) {
      EXPECT_FLOAT_EQ(p.x, c.p.x) << c.what;
      EXPECT_FLOAT_EQ(p.y, c.p.y) << c.what;
    }
    // The same test with the mode given for the call leaves the shared mode alone.
    GeoPoint q{-7, -7};
    // 1234 differs from every case's mode; the overload given its own mode must neither use nor
    // reset it.
    IntersectMode = 1234;
    EXPECT_EQ(IntersectSegments(c.a, c.b, q, c.mode), c.meets) << c.what;
    EXPECT_EQ(IntersectMode, 1234) << c.what;
    if (c.meets) {
      // Compared exactly, not within float tolerance: both forms must compute the identical point.
      EXPECT_EQ(q.x, p.x) << c.what;
    }
    // The four-argument call left 1234 behind, so the mode is cleared for the next case and the
    // later tests.
    IntersectMode = 0;
  }
}

// The lines x = y and x + y = 5 cross at (2.5, 2.5), beyond the first segment's end (2, 2), so the
// call refuses. In this mode it still writes the second segment's start (5, 0) into p and resets
// the mode.
TEST(PlaneGeometry, SecondStartModeWritesTheStartEvenWhenOutside) {
  GeoPoint p;
  IntersectMode = kIntersectSecondStart;
  EXPECT_FALSE(IntersectSegments({0, 0, 2, 2}, {5, 0, 0, 5}, p));
  EXPECT_FLOAT_EQ(p.x, 5);
  EXPECT_FLOAT_EQ(p.y, 0);
  EXPECT_EQ(IntersectMode, 0);
}

// An end-to-end L touch and two collinear overlaps are refused before any point is computed, so p
// keeps (-7, -7) across all three calls.
TEST(PlaneGeometry, EarlyRefusalsLeaveThePointAlone) {
  GeoPoint p{-7, -7};
  IntersectMode = kIntersectNormal;
  EXPECT_FALSE(IntersectSegments({0, 0, 2, 0}, {2, 0, 3, 3}, p));
  EXPECT_FALSE(IntersectSegments({0, 0, 0, 2}, {0, 1, 0, 3}, p));
  EXPECT_FALSE(IntersectSegments({0, 0, 4, 0}, {1, 0, 3, 0}, p));
  EXPECT_FLOAT_EQ(p.x, -7);
}

// ArcAngleTurns gives the counter-clockwise angle in turns (1 is a full circle) from a start point
// to p, about the centre given as the next pair. From (1, 0), the point (0, -1) lies three
// quarters round, 0.75.
TEST(PlaneGeometry, ArcAngleTurnsQuarters) {
  struct Case {
    float px, py, turns;
  } cases[] = {{1, 0, 0}, {0, 1, 0.25f}, {-1, 0, 0.5f}, {0, -1, 0.75f},
               {0.70710678f, 0.70710678f, 0.125f}, {0.70710678f, -0.70710678f, 0.875f}};
  for (const auto& c : cases)
    EXPECT_NEAR(ArcAngleTurns(1, 0, 0, 0, c.px, c.py, 1), c.turns, 1e-5) << c.px << "," << c.py;
  // Start in the third quadrant.
  EXPECT_NEAR(ArcAngleTurns(-1, 0, 0, 0, 0, -1, 1), 0.25f, 1e-5);
  // From (0, -1) counter-clockwise to (-1, 0) is three quarters of a turn, so a start below the
  // centre still measures forward.
  EXPECT_NEAR(ArcAngleTurns(0, -1, 0, 0, -1, 0, 1), 0.75f, 1e-5);
  // A point a hair behind the start is a full turn away.
  EXPECT_FLOAT_EQ(ArcAngleTurns(0, 1, 0, 0, 0.0004f, 1, 1), 1.0f);
}

// Builds an arc about (cx, cy) with radius r from (sx, sy) to (ex, ey); the tests below give equal
// start and end for a whole circle.
GeoArc Circle(float cx, float cy, float r, float sx, float sy, float ex, float ey) {
  GeoArc a;
  a.cx = cx;
  a.cy = cy;
  a.r = r;
  a.sx = sx;
  a.sy = sy;
  a.ex = ex;
  a.ey = ey;
  return a;
}

TEST(PlaneGeometry, ArcAgainstSegment) {
  const GeoArc full = Circle(0, 0, 1, 1, 0, 1, 0);
  bool f1, f2;
  GeoPoint p1{}, p2{};
  // Through the centre: the circle's own start counts only with the ends.
  IntersectMode = kIntersectNormal;
  // The x-axis meets the circle at (1, 0), which is the circle's own start and end, and at (-1,
  // 0). In this mode only (-1, 0) is reported, in the second slot, with f1 clear.
  EXPECT_TRUE(IntersectArcSegment(full, {-2, 0, 2, 0}, f1, f2, p1, p2));
  EXPECT_FALSE(f1);
  EXPECT_TRUE(f2);
  EXPECT_FLOAT_EQ(p2.x, -1);
  IntersectMode = kIntersectWithEnds;
  EXPECT_TRUE(IntersectArcSegment(full, {-2, 0, 2, 0}, f1, f2, p1, p2));
  EXPECT_TRUE(f1 && f2);
  EXPECT_FLOAT_EQ(p1.x, 1);
  // The call reset the mode to 0, and the vertical and sloping checks that follow run in that
  // mode.
  EXPECT_EQ(IntersectMode, 0);
  // A vertical segment through the centre.
  EXPECT_TRUE(IntersectArcSegment(full, {0, -2, 0, 2}, f1, f2, p1, p2));
  EXPECT_TRUE(f1 && f2);
  EXPECT_FLOAT_EQ(p1.y, 1);
  EXPECT_FLOAT_EQ(p2.y, -1);
  // A sloping segment: meeting points rounded to millimetres.
  EXPECT_TRUE(IntersectArcSegment(full, {-2, -2, 2, 2}, f1, f2, p1, p2));
  EXPECT_TRUE(f1 && f2);
  // The exact meeting point is (0.70710678, 0.70710678); the result is rounded to 0.707.
  EXPECT_FLOAT_EQ(p1.x, 0.707f);
  EXPECT_FLOAT_EQ(p2.y, -0.707f);
  // Outside the segment's extent.
  EXPECT_FALSE(IntersectArcSegment(full, {-2, 0, -1.5f, 0}, f1, f2, p1, p2));

  // A quarter arc from (1, 0) to (0, 1) touched at its end.
  const GeoArc quarter = Circle(0, 0, 1, 1, 0, 0, 1);
  IntersectMode = kIntersectNormal;
  // The line y = 1 is tangent at (0, 1), the quarter's end, so it counts only when ends count.
  EXPECT_FALSE(IntersectArcSegment(quarter, {-1, 1, 1, 1}, f1, f2, p1, p2));
  IntersectMode = kIntersectWithEnds;
  EXPECT_TRUE(IntersectArcSegment(quarter, {-1, 1, 1, 1}, f1, f2, p1, p2));
  EXPECT_FLOAT_EQ(p1.x, 0);
  EXPECT_FLOAT_EQ(p1.y, 1);
  // The other half of the circle is not part of the arc.
  IntersectMode = kIntersectNormal;
  // y = 0.5 meets the circle at x = ±0.866. Only the positive point lies on the quarter from (1,
  // 0) to (0, 1), so f1 is set and f2 is clear.
  EXPECT_TRUE(IntersectArcSegment(quarter, {-2, 0.5f, 2, 0.5f}, f1, f2, p1, p2));
  EXPECT_TRUE(f1);
  EXPECT_FALSE(f2);

  // The segment's run dx = -0.586 is held as a float before the slope is
  // taken; with the exact difference the upper point would come out as
  // y = 8.228.
  const GeoArc big = Circle(-12.39f, 4.84f, 7.35f, -5.04f, 4.84f, -5.04f, 4.84f);
  // Both meeting points lie within the segment's y range, 1.495 to 17.895, so both flags are set.
  EXPECT_TRUE(IntersectArcSegment(big, {-18.567f, 17.895f, -19.153f, 1.495f}, f1, f2, p1, p2));
  EXPECT_TRUE(f1 && f2);
  EXPECT_FLOAT_EQ(p1.x, -18.912f);
  EXPECT_FLOAT_EQ(p1.y, 8.227f);
  EXPECT_FLOAT_EQ(p2.x, -19.138f);
  EXPECT_FLOAT_EQ(p2.y, 1.927f);
}

TEST(PlaneGeometry, ArcAgainstArc) {
  bool f1, f2;
  GeoPoint p1{}, p2{};
  // Concentric within 0.005: none.
  EXPECT_FALSE(IntersectArcs(Circle(0, 0, 1, 0, 1, 0, 1), Circle(0.004f, 0, 1.2f, 0, 1, 0, 1), f1,
                             f2, p1, p2));
  // Touching externally: the same point twice.
  EXPECT_TRUE(IntersectArcs(Circle(0, 0, 1, 0, 1, 0, 1), Circle(2, 0, 1, 2, 1, 2, 1), f1, f2, p1, p2));
  EXPECT_TRUE(f1 && f2);
  EXPECT_NEAR(p1.x, 1, 1e-5);
  EXPECT_NEAR(p2.x, 1, 1e-5);
  // Centres one above the other, and in general position.
  IntersectMode = kIntersectNormal;
  // Unit circles about (0, 0) and (0, 1) meet where y = 0.5 and x = ±√3/2; the positive x comes
  // first.
  EXPECT_TRUE(IntersectArcs(Circle(0, 0, 1, 0, 1, 0, 1), Circle(0, 1, 1, 0, 2, 0, 2), f1, f2, p1, p2));
  EXPECT_NEAR(p1.x, 0.8660254f, 1e-5);
  EXPECT_NEAR(p2.x, -0.8660254f, 1e-5);
  EXPECT_NEAR(p1.y, 0.5f, 1e-5);
  // The circles about (0, 0) and (1, 1) meet at (1, 0) and (0, 1); only the first slot's point (1,
  // 0) is checked.
  EXPECT_TRUE(IntersectArcs(Circle(0, 0, 1, -1, 0, -1, 0), Circle(1, 1, 1, 0, 1, 0, 1), f1, f2, p1,
                            p2));
  EXPECT_TRUE(f1);
  EXPECT_NEAR(p1.x, 1, 1e-4);
  EXPECT_NEAR(p1.y, 0, 1e-4);
  // Meeting at an arc's end counts only with the ends.
  const GeoArc quarter = Circle(0, 0, 1, 1, 0, 0, 1);
  IntersectMode = kIntersectNormal;
  // The unit circle about (0, 2) touches the quarter only at (0, 1), the quarter's end, so mode
  // decides the verdict.
  EXPECT_FALSE(IntersectArcs(quarter, Circle(0, 2, 1, 1, 2, 1, 2), f1, f2, p1, p2));
  IntersectMode = kIntersectWithEnds;
  EXPECT_TRUE(IntersectArcs(quarter, Circle(0, 2, 1, 1, 2, 1, 2), f1, f2, p1, p2));
  EXPECT_EQ(IntersectMode, 0);
}

// ExtendSegment lengthens a segment by d at both ends along its direction; a negative d shortens
// it. For (0, 0)–(3, 4), length 5 and unit direction (0.6, 0.8), d = 1 gives (-0.6, -0.8)–(3.6,
// 4.8). A zero-length segment is extended vertically, and a run of 0.0005 is squared up to
// vertical.
TEST(PlaneGeometry, ExtendSegment) {
  struct Case {
    GeoSeg in;
    float d;
    GeoSeg out;
  } cases[] = {
      {{1, 1, 1, 1}, 0.5f, {1, 0.5f, 1, 1.5f}},
      {{2, 0, 2.0005f, 3}, 1, {2, -1, 2, 4}},
      {{0, 5, 0, 1}, 1, {0, 6, 0, 0}},
      {{0, 0, 4, 0.0005f}, 1, {-1, 0, 5, 0}},
      {{4, 0, 0, 0}, 1, {5, 0, -1, 0}},
      {{0, 0, 3, 4}, 1, {-0.6f, -0.8f, 3.6f, 4.8f}},
      {{0, 0, 3, 4}, -1, {0.6f, 0.8f, 2.4f, 3.2f}},
  };
  for (const auto& c : cases) {
    ExtendSegment(c.in.x1, c.in.y1, c.in.x2, c.in.y2, c.d);
    EXPECT_NEAR(CpxWorkLine.x1, c.out.x1, 1e-5);
    EXPECT_NEAR(CpxWorkLine.y1, c.out.y1, 1e-5);
    EXPECT_NEAR(CpxWorkLine.x2, c.out.x2, 1e-5);
    EXPECT_NEAR(CpxWorkLine.y2, c.out.y2, 1e-5);
    // The value form gives the same segment and leaves the work line alone.
    const GeoSeg before = CpxWorkLine;
    const GeoSeg e = ExtendedSegment(c.in.x1, c.in.y1, c.in.x2, c.in.y2, c.d);
    EXPECT_EQ(e.x1, before.x1);
    EXPECT_EQ(e.y2, before.y2);
    // A value-form call with other inputs must leave CpxWorkLine as it was.
    ExtendedSegment(9, 9, 10, 10, 1);
    EXPECT_EQ(CpxWorkLine.x1, before.x1);
  }
  // Axis-parallel results are exact.
  ExtendSegment(2, 0, 2.0005f, 3, 1);
  EXPECT_EQ(CpxWorkLine.x1, CpxWorkLine.x2);
  // A nearly axis-parallel slope is squared up within 0.005.
  ExtendSegment(0, 0, 0.003f, 10, 1);
  EXPECT_EQ(CpxWorkLine.x1, CpxWorkLine.x2);
}

TEST(PlaneGeometry, DirectionsAndArcLengths) {
  // A nearly vertical or nearly horizontal line snaps to exactly 0.25 or 0. Reversing the points
  // keeps 0.125, so the result depends on the line, not its direction. A downward slope gives
  // -0.125.
  EXPECT_FLOAT_EQ(LineAngleTurns(1, 1, 1.00005f, 5), 0.25f);
  EXPECT_FLOAT_EQ(LineAngleTurns(1, 1, 5, 1.00005f), 0.0f);
  EXPECT_FLOAT_EQ(LineAngleTurns(0, 0, 2, 2), 0.125f);
  EXPECT_FLOAT_EQ(LineAngleTurns(2, 2, 0, 0), 0.125f);
  EXPECT_FLOAT_EQ(LineAngleTurns(0, 0, 2, -2), -0.125f);
  // Start (2, 0), centre (0, 0), end (0, 2), radius 2: a quarter of 2π·2, which is π. The next
  // case runs three quarters round, 3π. Equal start and end give 0, not a whole circle.
  EXPECT_NEAR(ArcLength(2, 0, 0, 0, 0, 2, 2), 3.14159265f, 1e-5);
  EXPECT_NEAR(ArcLength(0, 2, 0, 0, 2, 0, 2), 3 * 3.14159265f, 1e-4);
  EXPECT_FLOAT_EQ(ArcLength(2, 0, 0, 0, 2, 0, 2), 0.0f);
  EXPECT_FLOAT_EQ(Round3(1.2344f), 1.234f);
  EXPECT_FLOAT_EQ(Round3(-1.2346f), -1.235f);
  // A value as large as 1e30 comes back as 0.
  EXPECT_FLOAT_EQ(Round3(1e30f), 0.0f);
}

}  // namespace
}  // namespace vorb
