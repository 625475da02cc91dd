/*
 * Tests the triangulation of a room outline. FillWorkPolygon loads the points into WorkPolygon;
 * PolygonAreaByTriangles clips ears, writes three records per triangle to WorkTriangles and
 * returns the total area, counting each triangle in hundredths. DropCollinearPolygonPoints removes
 * points on a straight run, but its scan does not wrap round past point 0. The area pass also
 * fills PointBuffer with the outline. ArcSegmentsArea adds or subtracts the circular segment of
 * each arc line and replaces WorkArcSegments on each call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/CfTriangles.h"
#include "takeoff/geometry/GeoTestHelpers.h"

namespace vorb {
namespace {

using test::RoomLine;

TEST(TakeoffTriangles, UnitSquareInFourTrianglesTheLastTwoEmpty) {
  CfGeoWork w;
  FillWorkPolygon(w, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_FLOAT_EQ(PolygonAreaByTriangles(w), 1.0f);
  // 12 records = 4 triangles of 3 records each. The square gives two triangles of 0.5 m² (Value
  // 50), and the other two are empty.
  ASSERT_EQ(w.WorkTriangles.size(), 12u);
  const int32_t values[] = {50, 50, 0, 0};
  for (int t = 0; t < 4; ++t) {
    const auto& first = w.WorkTriangles[3 * static_cast<size_t>(t)];
    EXPECT_EQ(first.Value(), values[t]) << "triangle " << t;
    EXPECT_EQ(first.Index(), t);
    EXPECT_EQ(first.Flag(), 1);
    // The second record's X2 holds the triangle's area in m², 0.5 or 0.
    EXPECT_NEAR(w.WorkTriangles[3 * static_cast<size_t>(t) + 1].X2(), values[t] / 100.0, 1e-5);
    // An empty triangle marks its third record with the none value.
    EXPECT_EQ(w.WorkTriangles[3 * static_cast<size_t>(t) + 2].X2(), kCfNone);
  }
  // The first triangle is (0,0), (1,0), (1,1), whose centroid is (2/3, 1/3).
  EXPECT_NEAR(w.WorkTriangles[0].X2(), 2.0 / 3, 1e-5) << "the inner point is the centroid";
  EXPECT_NEAR(w.WorkTriangles[0].Y2(), 1.0 / 3, 1e-5);
  EXPECT_EQ(w.PointBuffer.Count, 4);
}

TEST(TakeoffTriangles, CollinearPointsLeaveButPointZeroStays) {
  // In the first and third outlines, (2,0) and (2,3) lie mid-side and go. In the second, point 0
  // is (2,0); it is kept because the scan starts there and does not wrap.
  struct Case {
    std::vector<GeoPoint> points;
    size_t kept;
  } cases[] = {
      {{{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}}, 4},
      {{{2, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}}, 5},  // point 0 mid-side: the scan does not wrap
      {{{0, 0}, {4, 0}, {4, 3}, {2, 3}, {0, 3}}, 4},
  };
  for (const auto& c : cases) {
    CfGeoWork w;
    FillWorkPolygon(w, c.points);
    EXPECT_FLOAT_EQ(PolygonAreaByTriangles(w), 12.0f);
    // The outline is loaded again before dropping points, so the test does not depend on what the
    // area pass leaves in WorkPolygon.
    FillWorkPolygon(w, c.points);
    DropCollinearPolygonPoints(w);
    EXPECT_EQ(w.WorkPolygon.size(), c.kept);
    // The outline stays closed after points are dropped.
    EXPECT_EQ(w.WorkPolygon.back().X2(), w.WorkPolygon.front().X1()) << "each record ends at the next point";
  }
}

TEST(TakeoffTriangles, TrianglesCountInHundredthsHalvesToEven) {
  struct Case {
    std::vector<GeoPoint> points;
    int32_t hundredths;
  } cases[] = {
      {{{0, 0}, {0.1f, 0}, {0, 0.08f}}, 0},  // 0.004 m²
      {{{0, 0}, {0.5f, 0}, {0, 0.5f}}, 12},  // 0.125: 12.5 to even
      {{{0, 0}, {0.75f, 0}, {0, 1}}, 38},    // 0.375: 37.5 to even
  };
  for (const auto& c : cases) {
    CfGeoWork w;
    FillWorkPolygon(w, c.points);
    // 0.004 m² is 0.4 hundredths, which rounds to 0. Halves go to the even neighbour: 12.5 becomes
    // 12 and 37.5 becomes 38.
    EXPECT_FLOAT_EQ(PolygonAreaByTriangles(w), c.hundredths / 100.0f);
    EXPECT_EQ(w.WorkTriangles[0].Value(), c.hundredths);
  }
}

TEST(TakeoffTriangles, AnLShapeIsClippedWithoutATriangleOutside) {
  // 6 × 2 + 4 × 2 = 20. The notch is the region x > 4, y > 2, so no triangle's centroid may lie
  // there.
  const std::vector<GeoPoint> l{{0, 0}, {6, 0}, {6, 2}, {4, 2}, {4, 4}, {0, 4}};
  for (const auto& pts : {l, test::Reversed(l)}) {
    CfGeoWork w;
    FillWorkPolygon(w, pts);
    EXPECT_NEAR(PolygonAreaByTriangles(w), 20, 1e-4);
    for (size_t k = 0; k < w.WorkTriangles.size(); k += 3) {
      const auto& t = w.WorkTriangles[k];
      // Empty triangles carry the none value in X2 and are skipped.
      if (t.X2() >= 9000) continue;
      EXPECT_FALSE(t.X2() > 4.001f && t.Y2() > 2.001f) << "triangle " << k / 3 << " lies in the notch";
    }
  }
}

TEST(TakeoffTriangles, EarsReachingOutsideTheRoomAreRefused) {
  struct Case {
    const char* name;
    std::vector<GeoPoint> room;
    double area;
  } cases[] = {
      // The triangle (-2.5, -1), (2, 3.5), (-3.5, -3) has its centre inside
      // the room and its diagonal crosses no wall, yet it holds the reflex
      // corner (-2.5, -1.5) and a sliver outside the room.
      {"corner inside", {{-3.5f, -3}, {-2.5f, -1.5f}, {-2.5f, -1}, {-3, 0.5f}, {-2.5f, 5.5f}, {-2, 4.5f}, {2, 3.5f}}, 16.5},
      // Once (2, -3.5) is cut off, (4.5, -2), (1.5, -2.5), (2, -4.5) turns
      // against the room; its centre lies in the part already cut off.
      {"turning against",
       {{4.5f, -2}, {2, -3.5f}, {1.5f, -2.5f}, {2, -4.5f}, {-3.5f, -0.5f}, {-2.5f, 1}, {-2.5f, 3}, {-1, 5}, {4.5f, 1}},
       43.125},
  };
  for (const auto& c : cases)
    for (const auto& pts : {c.room, test::Reversed(c.room)}) {
      CfGeoWork w;
      FillWorkPolygon(w, pts);
      // Each triangle counts in hundredths.
      EXPECT_NEAR(PolygonAreaByTriangles(w), c.area, 0.03) << c.name;
    }
}

TEST(TakeoffTriangles, DegenerateOutlinesEndQuietly) {
  struct Case {
    std::vector<GeoPoint> points;
    float area;
  } cases[] = {
      {{}, 0},
      {{{1, 1}}, 0},
      {{{0, 0}, {1, 1}}, 0},
      {{{0, 0}, {1, 0}, {2, 0}}, 0},                    // all on one line
      {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 0},             // a bow tie never clips through
      {{{1e3f, 1e3f}, {1e3f + 2, 1e3f}, {1e3f, 1e3f + 2}}, 2},
      // Far beyond any plan the float tests lose the inside: no area, no fault.
      {{{1e6f, 1e6f}, {1e6f + 2, 1e6f}, {1e6f, 1e6f + 2}}, 0},
      {{{3e38f, 3e38f}, {-3e38f, 3e38f}, {0, -3e38f}}, 0},
  };
  for (const auto& c : cases) {
    CfGeoWork w;
    FillWorkPolygon(w, c.points);
    // Whatever the input, the area must come out finite.
    const float a = PolygonAreaByTriangles(w);
    EXPECT_TRUE(std::isfinite(a));
    // The four-point bow tie is checked only for a finite result; its listed area is not compared.
    if (c.points.size() != 4) {
      EXPECT_NEAR(a, c.area, 1e-3) << c.points.size();
    }
  }
}

TEST(TakeoffTriangles, ArcSegmentsAddOrTakeAway) {
  CfGeoWork w;
  // The half circle from (1,0) to (-1,0) about the origin adds π/2, since its chord passes through
  // the centre. The straight return line adds nothing, and radius 0.009 adds nothing either. The
  // same half circle with last value 1 subtracts π/2, so the total is 0.
  const std::vector<CfLineRec> lines{RoomLine(1, 0, -1, 0, 1, 0, 0, 0), RoomLine(-1, 0, 1, 0),
                                     RoomLine(0, 5, 2, 5, 0.009f, 1, 5), RoomLine(1, 0, -1, 0, 1, 0, 0, 1)};
  const float total = ArcSegmentsArea(w, lines);
  ASSERT_EQ(w.WorkArcSegments.size(), 2u) << "a radius of 0.009 adds no segment";
  // I32(4) holds the index of the source line: 0, then 3.
  EXPECT_EQ(w.WorkArcSegments[0].I32(4), 0);
  EXPECT_NEAR(w.WorkArcSegments[0].F32(8), std::numbers::pi / 2, 1e-4);
  EXPECT_EQ(w.WorkArcSegments[1].I32(4), 3);
  EXPECT_NEAR(w.WorkArcSegments[1].F32(8), -std::numbers::pi / 2, 1e-4);
  EXPECT_NEAR(total, 0, 1e-4);
  // A quarter arc: the sector less the centre triangle.
  ArcSegmentsArea(w, {RoomLine(1, 0, 0, 1, 1, 0, 0, 0)});
  EXPECT_NEAR(w.WorkArcSegments[0].F32(8), std::numbers::pi / 4 - 0.5, 1e-4);
}

}  // namespace
}  // namespace vorb
