/*
 * Checks the plan geometry helpers: bearings and their text, circle and work-line crossings,
 * perpendiculars, points at a distance, choosing between two candidates by side, triangle area,
 * arc centres, ear-cutting triangulation and the inside test. Many helpers read and write globals,
 * such as CpxWorkLine, CircleHits, TriangleList, CpxWorkOutline, OutlineHitMode and IntersectMode.
 * Each test therefore sets the input global before a call and reads the result global after it.
 * CpxWorkLine carries over from one call to the next, so the order of the steps inside a test
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/OutlineKernel.h"
#include "common/PlanHelpers.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

struct SegCase {
  float x2, y2;
  float angle;        // SegAngleDeg from (0, 0)
  const char* text;   // FormatBearingText from (0, 0)
  float turns;        // SegSlopeTurns from (0, 0)
};

// SegSlopeTurns gives a line's direction in turns without regard to which way it runs: (1,-1)
// gives -0.125 and (-1,-1) gives 0.125. Both vertical cases give +0.25.
TEST(PlanHelpers, DirectionsOfSegmentsFromTheOrigin) {
  const SegCase cases[] = {
      {1, 0, 0, ".00", 0},         {0, 1, 90, "90.00", 0.25f},    {-1, 0, 180, "180.00", 0},
      {1, -1, 315, "315.00", -0.125f}, {-1, -1, 225, "225.00", 0.125f}, {1, 1, 45, "45.00", 0.125f},
      {-1, 1, 135, "135.00", -0.125f}, {0, -1, 270, "270.00", 0.25f}, {0, 0, 270, "90.00", 0.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x2) + "," + std::to_string(c.y2));
    EXPECT_NEAR(SegAngleDeg(0, 0, c.x2, c.y2), c.angle, 1e-4);
    // The zero-length segment is expected to give an angle of 270 and 0.25 turns; its text is not
    // checked.
    if (c.x2 != 0 || c.y2 != 0) {
      EXPECT_EQ(FormatBearingText(0, 0, c.x2, c.y2), c.text);
    }
    EXPECT_NEAR(SegSlopeTurns(0, 0, c.x2, c.y2), c.turns, 1e-6);
  }
  // Below one degree the integer part is empty; the decimals keep two digits.
  const double a = 0.5 * 3.14159265358979 / 180, b = 0.05 * 3.14159265358979 / 180;
  // cos and sin of half a degree make a unit segment at 0.5 degrees, whose text must be ".50".
  EXPECT_EQ(FormatBearingText(0, 0, static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))), ".50");
  EXPECT_EQ(FormatBearingText(0, 0, static_cast<float>(std::cos(b)), static_cast<float>(std::sin(b))), ".05");
}

TEST(PlanHelpers, CircleMeetsTheWorkLine) {
  // A radius below 0.001 gives the centre twice.
  IntersectCircleWorkLine(3, 4, 0.0005f);
  // Both hits are set to the centre (3,4); only x1 and y2 are checked here.
  EXPECT_FLOAT_EQ(CircleHits.x1, 3);
  EXPECT_FLOAT_EQ(CircleHits.y2, 4);

  // A line through the centre: both crossings, within the sampling step.
  CpxWorkLine = {-5, 0, 5, 0};
  // Crossings come from sampling the circle, so they match only to about 0.01, and their order is
  // not fixed, hence the min and max.
  IntersectCircleWorkLine(0, 0, 1);
  EXPECT_NEAR(std::min(CircleHits.x1, CircleHits.x2), -1, 0.01);
  EXPECT_NEAR(std::max(CircleHits.x1, CircleHits.x2), 1, 0.01);
  EXPECT_NEAR(CircleHits.y1, 0, 0.01);

  // A line that misses keeps every cell at 9999.
  CpxWorkLine = {-5, 3, 5, 3};
  IntersectCircleWorkLine(0, 0, 1);
  EXPECT_EQ(CircleHits.x1, kNoHit);
  EXPECT_EQ(CircleHits.y1, kNoHit);
  EXPECT_EQ(CircleHits.x2, kNoHit);
  EXPECT_EQ(CircleHits.y2, kNoHit);

  // A tangent gives one point.
  CpxWorkLine = {-5, 1, 5, 1};
  IntersectCircleWorkLine(0, 0, 1);
  EXPECT_NEAR(CircleHits.x1, 0, 0.02);
  EXPECT_NEAR(CircleHits.y1, 1, 0.01);
  EXPECT_EQ(CircleHits.x2, kNoHit);

  // A line crossing once near angle 0: the run at the start and the run
  // still open at the end are one run, one point.
  CpxWorkLine = {0.5f, 0, 2, 0};
  // The line starts inside the unit circle at x=0.5 and leaves it once at x=1. That crossing lies
  // at angle 0, where the sampling both starts and ends.
  IntersectCircleWorkLine(0, 0, 1);
  EXPECT_NEAR(CircleHits.x1, 1, 0.01);
  EXPECT_NEAR(CircleHits.y1, 0, 0.01);
  EXPECT_EQ(CircleHits.x2, kNoHit);
}

TEST(PlanHelpers, PerpendicularLineAndPointAtDistance) {
  // The perpendicular to the x-axis through (2,3) must be vertical at x=2; its length comes out as
  // 201 for these inputs.
  MakePerpendicularLine(0, 0, 1, 0, 2, 3);
  EXPECT_FLOAT_EQ(CpxWorkLine.x1, 2);
  EXPECT_FLOAT_EQ(CpxWorkLine.x2, 2);
  EXPECT_NEAR(std::fabs(CpxWorkLine.y2 - CpxWorkLine.y1), 1 + 200, 1e-3);

  const GeoSeg chord{0, 0, 2, 0};
  // Distances are given in thousandths, so 1000 gives a point 1 unit from (0,0) along the chord.
  GeoPoint p = PointAtDistanceOnSegment(chord, {0, 0}, 1000);
  EXPECT_NEAR(p.x, 1, 0.01);
  EXPECT_FLOAT_EQ(p.y, 0);
  // A distance of 3 units lies past the chord's length of 2, and the result is expected to have an
  // x of at least 9000.
  p = PointAtDistanceOnSegment(chord, {0, 0}, 3000);  // beyond the far end
  EXPECT_GE(p.x, 9000);

  const GeoPoint near = NearerChordEnd(chord, 1.5f, 0);
  EXPECT_FLOAT_EQ(near.x, 2);
  float dx = 0, dy = 0;
  // The angle is in degrees and the length in thousandths: 90 and 1500 give an offset of (0, 1.5).
  PolarToOffset(90, 1500, dx, dy);
  EXPECT_NEAR(dx, 0, 1e-6);
  EXPECT_NEAR(dy, 1.5, 1e-6);
}

TEST(PlanHelpers, DropCandidateBySide) {
  struct Case {
    int code;
    float ref, a1, a2;
    bool firstKept;
  } cases[] = {
      {0, 0, 10, 20, false}, {1, 0, 10, 20, true}, {0, 1, 10, 20, true},
      {1, 1, 10, 20, false}, {0, 0, 15, 15, false}, {1, 1, 15, 15, true},
  };
  for (const auto& c : cases) {
    // Both candidates are set before each call, and exactly one of them must be cleared to kNoHit.
    // Changing only the code or only the ref flips which one survives.
    CircleHits = {1, 1, 2, 2};
    DropCandidateBySide(c.code, c.ref, c.a1, c.a2);
    EXPECT_EQ(CircleHits.x1 == kNoHit, !c.firstKept) << c.code << " " << c.ref << " " << c.a1;
    EXPECT_EQ(CircleHits.x2 == kNoHit, c.firstKept);
  }
}

TEST(PlanHelpers, TriangleAreaAndArcCentre) {
  // TurnSine is half the cross product of the two edges from the first point. From (1,1), the
  // edges (3,0) and (0,2) give 6/2=3. Coinciding points give 0.
  EXPECT_NEAR(TurnSine(0, 0, 1, 0, 0, 1), 0.5, 1e-5);
  EXPECT_NEAR(TurnSine(1, 1, 4, 1, 1, 3), 3, 1e-4);
  EXPECT_EQ(TurnSine(0, 0, 0, 0, 1, 1), 0);

  test::ScriptedUserIO io;
  // The chord runs from (1,0) to (-1,0) with a rise of 1. That gives r=(1²+1²)/(2·1)=1 and a
  // centre r-1=0 from the chord's midpoint, which is (0,0).
  auto c = ArcCentreFromRise(1, 1, 0, -1, 0);
  ASSERT_TRUE(c);
  EXPECT_NEAR(c->cx, 0, 1e-6);
  EXPECT_NEAR(c->cy, 0, 1e-6);
  EXPECT_NEAR(c->r, 1, 1e-6);
  // A vertical chord and an oblique one: the centre is R from both ends.
  c = ArcCentreFromRise(0.5f, 0, 0, 0, 2);
  ASSERT_TRUE(c);
  EXPECT_NEAR(std::hypot(c->cx, c->cy), c->r, 1e-5);
  c = ArcCentreFromRise(0.3f, 0, 0, 2, 1);
  ASSERT_TRUE(c);
  EXPECT_NEAR(std::hypot(c->cx, c->cy), c->r, 1e-4);
  EXPECT_NEAR(std::hypot(c->cx - 2, c->cy - 1), c->r, 1e-4);
  EXPECT_TRUE(io.shown.empty());
  // A zero rise gives no centre and says so (the caller keeps a straight edge).
  EXPECT_FALSE(ArcCentreFromRise(0, 0, 0, 2, 1));
  EXPECT_EQ(io.LastText(), "中心点を求められません");
}

// Each point is stored at index Count, which then grows by one.
CpxWorkBlock Block(std::initializer_list<GeoPoint> pts) {
  CpxWorkBlock b;
  for (const GeoPoint& p : pts) {
    b.X[b.Count] = p.x;
    b.Y[b.Count] = p.y;
    ++b.Count;
  }
  return b;
}

// Sums TurnSine over each consecutive triple in TriangleList. For the counterclockwise L this must
// equal the shape's area of 3.
double TrianglesArea() {
  double a = 0;
  for (size_t t = 0; t + 2 < TriangleList.size(); t += 3) {
    const auto& c = TriangleList;
    a += TurnSine(c[t].x, c[t].y, c[t + 1].x, c[t + 1].y, c[t + 2].x, c[t + 2].y);
  }
  return a;
}

TEST(OutlineKernel, EarCuttingOfSquareAndLShape) {
  CpxWorkBlock square = Block({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  ASSERT_EQ(TriangulateBlock(square), 2);
  const std::vector<std::pair<float, float>> expected{{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
  ASSERT_EQ(TriangleList.size(), 6u);
  // The second triangle is the same three corners whatever the order.
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(TriangleList[k].x, expected[k].first);
    EXPECT_FLOAT_EQ(TriangleList[k].y, expected[k].second);
  }
  double sx = 0, sy = 0;
  // The second triangle's corners (0,0), (1,1) and (1,0) sum to (2,1) in any order.
  for (size_t k = 3; k < 6; ++k) sx += TriangleList[k].x, sy += TriangleList[k].y;
  EXPECT_FLOAT_EQ(sx, 2);
  EXPECT_FLOAT_EQ(sy, 1);

  CpxWorkBlock l = Block({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  ASSERT_EQ(TriangulateBlock(l), 4);
  EXPECT_NEAR(TrianglesArea(), 3, 1e-4);
  // IntersectMode must be left at 0 after triangulating.
  EXPECT_EQ(IntersectMode, 0);

  // A DisplayCode of -1 makes the block give no triangles, and so do two corners.
  square.DisplayCode = -1;
  EXPECT_EQ(TriangulateBlock(square), 0);
  EXPECT_EQ(TriangulateBlock(Block({{0, 0}, {1, 1}})), 0);
}

TEST(OutlineKernel, InsideTestOnEdgesAndVertices) {
  CpxWorkOutline.Count = 4;
  const float xs[] = {0, 0, 2, 2}, ys[] = {0, 2, 2, 0};
  for (int k = 0; k < 4; ++k) CpxWorkOutline.X[k] = xs[k], CpxWorkOutline.Y[k] = ys[k];
  struct Case {
    float x, y;
    int32_t mode;
    bool inside;
  } cases[] = {
      {1, 1, 0, true},      {3, 1, 0, false},    {1, 0, 0, true},  {1, 0, 9999, false},
      {0.003f, 0.002f, 0, true}, {0, 0, 9999, false}, {1, 1, 9999, true},
  };
  for (const auto& c : cases) {
    // In mode 9999, points on an edge or corner of the 2×2 square count as outside; in mode 0 they
    // count as inside. After each call the mode must be back at 0.
    OutlineHitMode = c.mode;
    EXPECT_EQ(PointInOutline(c.x, c.y, 300), c.inside) << c.x << "," << c.y << " mode " << c.mode;
    EXPECT_EQ(OutlineHitMode, 0);
  }
}

}  // namespace
}  // namespace vorb
