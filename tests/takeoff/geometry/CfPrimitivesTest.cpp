/*
 * Tests the geometry primitives: bearings, the perpendicular through a point, line–circle hits,
 * the point buffer's inside test, triangle areas, room-edge lengths, line-kind colours and number
 * ends. Some of them talk through CfGeoWork fields: OffsetSegment writes WorkLine, and
 * IntersectLineCircle reads WorkLine and writes CircleHits. FillPointBuffer loads PointBuffer for
 * FindNearPoint, which sets InsideTestMode back to 0 after each call. GetLineKindColor reads a
 * colour from entries of the form name\\text\\colour and rewrites the entries it passes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/ScriptedUserIO.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/GeoTestHelpers.h"

namespace vorb {
namespace {

using test::RoomLine;

constexpr double kPi = std::numbers::pi;

TEST(TakeoffPrimitives, BearingsOfSegments) {
  struct Case {
    float x2, y2, bearing;
  } cases[] = {{0, 1, 90}, {0, -1, 270}, {0, 0, 270}, {1, -1, 315}, {-1, 0, 180}, {1, 1, 45}, {0.0005f, 1, 90}};
  for (const auto& c : cases) EXPECT_NEAR(LineBearingDeg(0, 0, c.x2, c.y2), c.bearing, 1e-4) << c.x2 << "," << c.y2;
}

TEST(TakeoffPrimitives, PerpendicularThroughAPointSnapsNearlyLevelSegments) {
  CfGeoWork w;
  // The perpendicular to (0,0)-(4,0) through (2,0) is x = 2, reaching 104 to either side of the
  // point.
  OffsetSegment(w, 0, 0, 4, 0, 2, 0);
  EXPECT_FLOAT_EQ(w.WorkLine.x1, 2);
  EXPECT_FLOAT_EQ(w.WorkLine.x2, 2);
  EXPECT_FLOAT_EQ(w.WorkLine.y1, -104);
  EXPECT_FLOAT_EQ(w.WorkLine.y2, 104);
  // A segment 0.005 off level is taken as level: the perpendicular stands upright.
  OffsetSegment(w, 0, 0, 4, 0.005f, 1, 3);
  EXPECT_FLOAT_EQ(w.WorkLine.x1, 1);
  EXPECT_FLOAT_EQ(w.WorkLine.x2, 1);
  // A zero-length segment gives a line through the point, not a crash.
  OffsetSegment(w, 1, 1, 1, 1, 1, 1);
  EXPECT_FLOAT_EQ(w.WorkLine.x1, 1);
}

TEST(TakeoffPrimitives, LineMeetsCircleDegreeByDegree) {
  CfGeoWork w;
  // A line missing the circle leaves every hit at 9999.
  w.WorkLine = {10, -5, 10, 5};
  IntersectLineCircle(w, 0, 0, 1);
  EXPECT_EQ(w.CircleHits.x1, kCfNone);
  EXPECT_EQ(w.CircleHits.y1, kCfNone);
  EXPECT_EQ(w.CircleHits.x2, kCfNone);
  EXPECT_EQ(w.CircleHits.y2, kCfNone);
  // A radius below 0.001 gives the centre twice.
  IntersectLineCircle(w, 3, 4, 0.0005f);
  EXPECT_EQ(w.CircleHits.x1, 3);
  EXPECT_EQ(w.CircleHits.y2, 4);
  // A line through the centre at 30 degrees: both hits at the radius on
  // either side, within half a degree of arc.
  const double a = 30 * kPi / 180;
  w.WorkLine = {static_cast<float>(-5 * std::cos(a)), static_cast<float>(-5 * std::sin(a)),
                static_cast<float>(5 * std::cos(a)), static_cast<float>(5 * std::sin(a))};
  IntersectLineCircle(w, 0, 0, -2);  // the radius counts by its size
  // Hits are sampled one degree apart, so the tolerance is the chord of half a degree at radius 2,
  // about 0.035.
  const double tol = 2 * std::sin(0.5 * kPi / 180);
  EXPECT_NEAR(w.CircleHits.x1, 2 * std::cos(a), tol);
  EXPECT_NEAR(w.CircleHits.y1, 2 * std::sin(a), tol);
  EXPECT_NEAR(w.CircleHits.x2, -2 * std::cos(a), tol);
  EXPECT_NEAR(w.CircleHits.y2, -2 * std::sin(a), tol);
}

TEST(TakeoffPrimitives, ARunOpenAtTheLastChordEndsAt360Degrees) {
  // A short segment crossing only the chord from 359 to 360 degrees.
  const double t = 359.6 * kPi / 180;
  const GeoSeg seg{static_cast<float>(0.99 * std::cos(t)), static_cast<float>(0.99 * std::sin(t)),
                   static_cast<float>(1.01 * std::cos(t)), static_cast<float>(1.01 * std::sin(t))};
  bool f1 = false, f2 = false;
  GeoPoint p1, p2;
  ASSERT_TRUE(SampleLineCircleCrossings(0, 0, 1, seg, f1, f2, p1, p2));
  EXPECT_TRUE(f1);
  EXPECT_FALSE(f2);
  EXPECT_NEAR(std::atan2(p1.y, p1.x) * 180 / kPi, -0.5, 1e-3);
}

TEST(TakeoffPrimitives, InsideTestOfThePointBuffer) {
  CfGeoWork w;
  EXPECT_FALSE(FindNearPoint(w, 0, 0, 300)) << "an empty buffer makes every point outside";
  // A 2 by 2 square.
  FillPointBuffer(w, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  struct Case {
    float x, y;
    int32_t mode;
    bool inside;
  } cases[] = {
      {0.004f, 0.004f, 0, true},  // within 0.005 of a vertex
      {1, 1, 0, true},
      {1, 0, 0, true},  // on an edge
      {3, 1, 0, false},
      {-0.5f, 1, 0, false},
      {1, 0, 9001, false},  // above 9000 a crossing at the point itself does not count
      {1, 1, 9001, true},
  };
  for (const auto& c : cases) {
    // The mode must be set before each call, because FindNearPoint resets it to 0 on return.
    w.InsideTestMode = c.mode;
    EXPECT_EQ(FindNearPoint(w, c.x, c.y, 300), c.inside) << c.x << "," << c.y << " mode " << c.mode;
    EXPECT_EQ(w.InsideTestMode, 0);
  }
}

TEST(TakeoffPrimitives, ThePointBufferGrowsPastAThousandPoints) {
  CfGeoWork w;
  std::vector<GeoPoint> circle;
  // 1500 points on a circle of radius 10 overfill a thousand-point buffer.
  for (int k = 0; k < 1500; ++k)
    circle.push_back({static_cast<float>(10 * std::cos(2 * kPi * k / 1500)),
                      static_cast<float>(10 * std::sin(2 * kPi * k / 1500))});
  FillPointBuffer(w, circle);
  // All 1500 points are kept and stay in place, since point 1250 reads back unchanged.
  EXPECT_EQ(w.PointBuffer.Count, 1500);
  EXPECT_FLOAT_EQ(w.PointBuffer.Y[1250], circle[1250].y);
  EXPECT_TRUE(FindNearPoint(w, 0, 0, 300));
  EXPECT_FALSE(FindNearPoint(w, 10.5f, 0, 300));
}

TEST(TakeoffPrimitives, TriangleAreasAndLineLengths) {
  // Legs 4 and 3 give 6; a triangle with two equal points gives 0.
  EXPECT_NEAR(TriangleArea(0, 0, 4, 0, 0, 3), 6, 1e-5);
  EXPECT_NEAR(TriangleArea(0, 0, 0, 0, 1, 1), 0, 1e-6);
  // The fifth RoomLine value acts as the radius. Below 0.01 the straight chord (5 for a 3-4-5
  // line) is measured. A half circle gives π whichever way it turns. A quarter arc gives π/2, or
  // 3π/2 the long way round when the last value is 1.
  struct Case {
    CfLineRec line;
    double length;
  } cases[] = {
      {RoomLine(0, 0, 3, 4), 5},
      {RoomLine(0, 0, 3, 4, 0.009f, 10, 10), 5},  // below 0.01 the chord
      {RoomLine(1, 0, -1, 0, 1, 0, 0, 0), kPi},
      {RoomLine(1, 0, -1, 0, 1, 0, 0, 1), kPi},
      {RoomLine(1, 0, 0, 1, 1, 0, 0, 0), kPi / 2},
      {RoomLine(1, 0, 0, 1, 1, 0, 0, 1), 3 * kPi / 2},
  };
  for (const auto& c : cases) EXPECT_NEAR(RoomEdgeLength(c.line), c.length, 1e-4);
}

TEST(TakeoffPrimitives, LineKindColoursDropTheDisplayText) {
  test::ScriptedUserIO io;
  // RC壁=1 matches the RC壁 entry, so text from = onward is not compared. Every entry up to and
  // including the match loses its middle text.
  std::vector<CfNamedEntryRec> colors{NamedEntry(0, "LGS壁\\a\\12"), NamedEntry(0, "RC壁\\x\\255"),
                                      NamedEntry(0, "ALC\\y\\$FF00")};
  EXPECT_EQ(GetLineKindColor(colors, "RC壁=1"), 255);
  EXPECT_EQ(colors[0].Text(), "LGS壁\\12");
  EXPECT_EQ(colors[1].Text(), "RC壁\\255");
  EXPECT_EQ(colors[2].Text(), "ALC\\y\\$FF00") << "entries after the match stay untouched";
  // The value after $ is read as hex, and the entry is found now that the scan reaches it.
  EXPECT_EQ(GetLineKindColor(colors, "ALC"), 0xFF00);
  EXPECT_EQ(GetLineKindColor(colors, "rc壁"), 0) << "names match case-sensitively";
  std::vector<CfNamedEntryRec> bad{NamedEntry(0, "X\\clWhat")};
  // A colour that is neither a known name nor a number gives 0.
  EXPECT_EQ(GetLineKindColor(bad, "X"), 0);
}

TEST(TakeoffPrimitives, LineKindColoursByName) {
  // The wall-kind list writes the standard colours by name; the painter
  // must read them back as the same 0x00BBGGRR values.
  struct Case {
    const char* colour;
    int32_t value;
  } cases[] = {
      {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
      {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
      {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
      {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
      {"CLNAVY", 0x800000},   {"clNavy ", 0x800000},   {"8388608", 0x800000}, {"$00800000", 0x800000},
      {"clNav", 0},           {"clNavyBlue", 0},       {"Navy", 0},           {"", 0},
  };
  for (const auto& c : cases) {
    // An entry with no middle text also works, and a name containing slashes must match in full,
    // past a first entry that does not match.
    std::vector<CfNamedEntryRec> colors{NamedEntry(0, "通り芯\\$00FF8000"), NamedEntry(0, std::string("*RC柱/600/\\") + c.colour)};
    EXPECT_EQ(GetLineKindColor(colors, "*RC柱/600/"), c.value) << c.colour;
  }
}

TEST(TakeoffPrimitives, NumberEndsInTexts) {
  struct Case {
    const char* text;
    int32_t mode, start, end;
  } cases[] = {{"12.5mm", 0, 0, 5}, {"12.5m", 0, 0, 6}, {"ab", 1, 1, 2}, {"", 0, 0, 2},
               {"12", 0, 5, 2},     {"W900", 0, 1, 4}, {"abc", 1, 0, 4}};
  for (const auto& c : cases) EXPECT_EQ(FindNumberEnd(c.text, c.mode, c.start), c.end) << c.text;
}

}  // namespace
}  // namespace vorb
