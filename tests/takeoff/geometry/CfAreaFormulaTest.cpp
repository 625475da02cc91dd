#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "takeoff/geometry/CfAreaFormula.h"
#include "takeoff/geometry/CfTriangles.h"
#include "takeoff/geometry/GeoTestHelpers.h"

namespace vorb {
namespace {

using test::RoomLines;

float PiecesTotal(const CfGeoWork& w) {
  double s = 0;
  for (const auto& p : w.AreaPieces) s += p.F32(8);
  return static_cast<float>(s);
}

TEST(TakeoffAreaFormula, RectanglesAndTrapezoidsWithTheirTexts) {
  const std::vector<GeoPoint> rect{{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  const std::vector<GeoPoint> trap{{0, 0}, {4, 0}, {4, 3}, {2, 3}};
  struct Case {
    std::vector<GeoPoint> outline;
    float area;
    const char* text;
  } cases[] = {
      {rect, 12, "2.000_1.500\\4.000x3.000"},
      {test::Reversed(rect), 12, "2.000_1.500\\4.000x3.000"},
      {trap, 9, "2.500_1.500\\((4.000+2.000)/2)x3.000"},
      {{{-14, -13}, {-10, -13}, {-10, -10}, {-14, -10}}, 12, "-12.000_-11.500\\4.000x3.000"},
  };
  for (const auto& c : cases) {
    CfGeoWork w;
    EXPECT_NEAR(BuildRoomAreaFormula(w, RoomLines(c.outline), kAreaRectanglesFirst, 0), c.area, 1e-4);
    ASSERT_EQ(w.AreaPieces.size(), 1u);
    EXPECT_EQ(w.AreaPieces[0].Text(), c.text);
    EXPECT_EQ(w.AreaPieces[0].I32(0), 0);
    EXPECT_EQ(w.AreaPieces[0].I32(4), 4);
    EXPECT_EQ(w.AreaPieceSegs.size(), 4u);
  }
}

TEST(TakeoffAreaFormula, OutlinesCutIntoPiecesThatAddUp) {
  const std::vector<GeoPoint> notch{{0, 0}, {6, 0}, {6, 2}, {4, 2}, {4, 4}, {0, 4}};
  // A 0.05 m² sliver on the right of a 4 × 3 room.
  const std::vector<GeoPoint> sliver{{0, 0}, {4, 0}, {4, 1}, {4.05f, 1}, {4.05f, 2}, {4, 2}, {4, 3}, {0, 3}};
  struct Case {
    std::vector<GeoPoint> outline;
    float area;
  } cases[] = {
      {notch, 20},
      {sliver, 12},
      {{{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 1}, {2, 1}, {2, 4}, {0, 4}}, 18},  // U
      {{{2, 0}, {4, 0}, {4, 2}, {6, 2}, {6, 4}, {4, 4}, {4, 6}, {2, 6}, {2, 4}, {0, 4}, {0, 2}, {2, 2}}, 20},
      {{{0, 0}, {5, 0}, {5, 1}, {4, 1}, {4, 2}, {3, 2}, {3, 3}, {2, 3}, {2, 4}, {0, 4}}, 14},  // stairs
      {{{0, 0}, {2, 2}, {0, 4}, {-2, 2}}, 8},                                                 // turned 45°
      {{{0, 0}, {4, 0}, {5, 2}, {2, 4}, {-1, 2}}, 16},                                        // pentagon
      {{{0, 0}, {5, 0}, {4, 3}, {1, 2}}, 10},  // no parallel sides: two triangles, not nothing
  };
  for (const auto& c : cases)
    for (const auto& outline : {c.outline, test::Reversed(c.outline)}) {
      CfGeoWork w;
      EXPECT_NEAR(BuildRoomAreaFormula(w, RoomLines(outline), kAreaRectanglesFirst, 0), c.area, 1e-3) << c.area;
      EXPECT_NEAR(PiecesTotal(w), c.area, 1e-3) << c.area;
      for (const auto& p : w.AreaPieces) {
        EXPECT_GT(p.F32(8), 0.001f);
        EXPECT_NE(p.Text().find('\\'), std::string::npos) << p.Text();
      }
    }
}

TEST(TakeoffAreaFormula, ATriangularRoomOnItsLongestSide) {
  struct Case {
    std::vector<GeoPoint> outline;
    float area;
    const char* text;
  } cases[] = {
      {{{0, 0}, {4, 0}, {1, 1.5f}}, 3, "1.000_0.750\\(1.500x4.000)/2"},
      {{{0, 0}, {4, 0}, {1, 3}}, 6, "1.000_1.000\\(2.828x4.243)/2"},  // the sloping side is the longest
  };
  for (const auto& c : cases) {
    CfGeoWork w;
    EXPECT_NEAR(BuildRoomAreaFormula(w, RoomLines(c.outline), kAreaRectanglesFirst, 0), c.area, 1e-3);
    ASSERT_EQ(w.AreaPieces.size(), 1u);
    EXPECT_EQ(w.AreaPieces[0].Text(), c.text);
  }
}

TEST(TakeoffAreaFormula, ManyEdgedOutlinesAddToTheirTriangulatedArea) {
  std::vector<GeoPoint> polygon;
  for (int k = 0; k < 60; ++k) {
    const double t = 2 * std::numbers::pi * k / 60;
    polygon.push_back({static_cast<float>(5 + 5 * std::cos(t)), static_cast<float>(5 + 5 * std::sin(t))});
  }
  CfGeoWork w;
  const float pieces = BuildRoomAreaFormula(w, RoomLines(polygon), kAreaRectanglesFirst, 0);
  CfGeoWork t;
  const float triangles = BuildRoomAreaFormula(t, RoomLines(polygon), kAreaTrianglesFirst, 0);
  EXPECT_NEAR(triangles, test::ShoelaceArea(polygon), 0.3);
  EXPECT_NEAR(pieces, triangles, 0.3);
  EXPECT_NEAR(PiecesTotal(w), pieces, 0.01);
}

TEST(TakeoffAreaFormula, TrianglesFirstCountsArcsRectanglesFirstTheirChords) {
  // A 2 × 2 room whose bottom wall bulges out as a half circle of radius 1.
  std::vector<CfLineRec> lines = RoomLines({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  lines[0] = test::RoomLine(0, 0, 2, 0, 1, 1, 0, 1);
  CfGeoWork w;
  EXPECT_NEAR(BuildRoomAreaFormula(w, lines, kAreaTrianglesFirst, 0), 4 - std::numbers::pi / 2, 0.01);
  EXPECT_NEAR(BuildRoomAreaFormula(w, lines, kAreaRectanglesFirst, 0), 4, 1e-3);
}

TEST(TakeoffAreaFormula, DroppedAndFoldBackLinesLeaveTheOutline) {
  std::vector<CfLineRec> lines = RoomLines({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
  CfLineRec dropped = test::RoomLine(9, 9, 20, 20);
  dropped.SetI32(16, -1);
  CfLineRec folded = test::RoomLine(9, 9, 30, 20);
  folded.SetF32(56, 0.5f);
  CfLineRec flagged = test::RoomLine(0, 0, 4, 0);
  flagged.b[72] = 1;
  lines.insert(lines.begin() + 1, dropped);
  lines.insert(lines.begin() + 2, folded);
  EXPECT_EQ(RoomOutline(lines, 0).size(), 4u);
  lines.push_back(flagged);
  EXPECT_EQ(RoomOutline(lines, 0).size(), 5u);
  EXPECT_EQ(RoomOutline(lines, kInsulationPage).size(), 4u);
  CfGeoWork w;
  EXPECT_NEAR(OuterOutlineArea(w, RoomLines({{0, 0}, {4, 0}, {4, 3}, {0, 3}}), {}), 12, 1e-4);
  EXPECT_EQ(BuildRoomAreaFormula(w, {}, kAreaRectanglesFirst, 0), 0);
  EXPECT_TRUE(w.AreaPieces.empty());
}

}  // namespace
}  // namespace vorb
