/*
 * Checks how a room's lines become area pieces. Each piece carries its own area and a text, a
 * point and then a formula after a backslash, and the pieces add up to what BuildRoomAreaFormula
 * returns. The tests also cover CheckCutOutline, which splits a run that touches itself into
 * closed loops. CutAreaPiecesFallback must cut rectangles before triangles and cover the whole
 * outline. RoomOutline leaves out some lines, and the choice depends on the page. Most outlines
 * are run in both directions, because a reversed outline must give the same area.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "takeoff/geometry/CfAreaFormula.h"
#include "takeoff/geometry/CfTriangles.h"
#include "takeoff/geometry/GeoTestHelpers.h"

namespace vorb {
namespace {

using test::RoomLines;

// Sums in double and narrows once, so the sixty-edged case cannot gather float rounding before its
// 0.01 check.
float PiecesTotal(const CfGeoWork& w) {
  double s = 0;
  for (const auto& p : w.AreaPieces) s += p.F32(8);
  return static_cast<float>(s);
}

// In "2.000_1.500" the point is the rectangle's middle; for the trapezoid, 2.5 lies midway between
// the middles of its bottom, 2, and its top, 3. The shifted rectangle keeps its minus signs in the
// text.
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
    // A single piece reads 0 and 4 in its first two ints, and its four sides land in
    // AreaPieceSegs.
    EXPECT_EQ(w.AreaPieces[0].I32(0), 0);
    EXPECT_EQ(w.AreaPieces[0].I32(4), 4);
    EXPECT_EQ(w.AreaPieceSegs.size(), 4u);
  }
}

// Expected areas: notch 6×2 + 4×2 = 20, U 24 − 2×3 = 18, cross five 2×2 squares = 20, stairs
// 5+4+3+2 = 14, the turned square with diagonals 4 and 4 gives 8, and the pentagon and
// quadrilateral give 16 and 10 by the shoelace sum.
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
      // Notches in both side walls: a cut along the left wall would take
      // the notch for a piece; the pieces come from the fallback instead.
      {{{0, 0}, {6, 0}, {6, 1}, {5, 1}, {5, 3}, {6, 3}, {6, 4}, {0, 4}, {0, 3}, {1, 3}, {1, 1}, {0, 1}}, 20},
      // A region cut off in the fallback, (-2, 3), (1.667, 1.167), (1, 3.5),
      // (0.5, 2.5), has two opposite sides of equal heights whose line
      // crosses the other: no parallel pair, no piece.
      {{{1, 3.5f}, {0.5f, 2.5f}, {-2, 3}, {-3, 3.5f}, {-4, 2}, {-1.5f, -2.5f}, {-1.5f, -4}, {2, -1.5f}, {2, 0}}, 26.375f},
  };
  // Each outline also runs reversed, so the winding direction must not change the result.
  for (const auto& c : cases)
    for (const auto& outline : {c.outline, test::Reversed(c.outline)}) {
      CfGeoWork w;
      EXPECT_NEAR(BuildRoomAreaFormula(w, RoomLines(outline), kAreaRectanglesFirst, 0), c.area, 1e-3) << c.area;
      EXPECT_NEAR(PiecesTotal(w), c.area, 1e-3) << c.area;
      for (const auto& p : w.AreaPieces) {
        // A kept piece is never a near-zero leftover and always carries a formula after a
        // backslash.
        EXPECT_GT(p.F32(8), 0.001f);
        EXPECT_NE(p.Text().find('\\'), std::string::npos) << p.Text();
      }
    }
}

// First case: height 1.5 on the base of 4 gives 3. Second case: the longest side, (4,0)-(1,3), is
// √18 ≈ 4.243, and the height to it is 2×6/4.243 ≈ 2.828.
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
  // Sixty points on a circle of radius 5 enclose about 750·sin 6° ≈ 78.4, a little under the
  // circle's 78.5.
  for (int k = 0; k < 60; ++k) {
    const double t = 2 * std::numbers::pi * k / 60;
    polygon.push_back({static_cast<float>(5 + 5 * std::cos(t)), static_cast<float>(5 + 5 * std::sin(t))});
  }
  CfGeoWork w;
  const float pieces = BuildRoomAreaFormula(w, RoomLines(polygon), kAreaRectanglesFirst, 0);
  CfGeoWork t;
  const float triangles = BuildRoomAreaFormula(t, RoomLines(polygon), kAreaTrianglesFirst, 0);
  EXPECT_NEAR(triangles, test::ShoelaceArea(polygon), 0.3);
  // Rectangles-first and triangles-first may differ, but by no more than 0.3 on this outline.
  EXPECT_NEAR(pieces, triangles, 0.3);
  EXPECT_NEAR(PiecesTotal(w), pieces, 0.01);
}

// The closed run of edges through the points.
std::vector<GeoSeg> Edges(const std::vector<GeoPoint>& pts) {
  std::vector<GeoSeg> out;
  for (size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    // The modulo joins the last point back to the first; an empty list gives no edges.
    const auto& b = pts[(i + 1) % pts.size()];
    out.push_back({a.x, a.y, b.x, b.y});
  }
  return out;
}

// The area a closed run of edges encloses (positive), and whether it
// closes: every edge starts where the one before ends.
double LoopArea(const std::vector<GeoSeg>& loop) {
  double s = 0;
  // The shoelace sum uses each edge's own two ends, so a run that does not close still yields a
  // number.
  for (const auto& g : loop) s += static_cast<double>(g.x1) * g.y2 - static_cast<double>(g.x2) * g.y1;
  return std::abs(s) / 2;
}
bool Closes(const std::vector<GeoSeg>& loop) {
  for (size_t i = 0; i < loop.size(); ++i) {
    const auto& prev = loop[(i + loop.size() - 1) % loop.size()];
    // Starting from the last edge, the loop also checks that the run wraps round; a gap over 0.01
    // fails it.
    if (std::hypot(prev.x2 - loop[i].x1, prev.y2 - loop[i].y1) > 0.01) return false;
  }
  return true;
}

// The crossing bow tie is cut at (1,1) into six edges. Its two unit triangles wind opposite ways,
// so the signed sum gives 0. In the thin-wall case the far square comes back as a kept piece whose
// area and text are still blank.
TEST(TakeoffAreaFormula, CutOutlinesThatTouchThemselvesFallIntoLoops) {
  struct Case {
    const char* name;
    std::vector<GeoPoint> outline;
    std::vector<std::pair<size_t, double>> loops, pieces;  // edge count and area of each
  } cases[] = {
      {"untouched", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, {{4, 12}}, {}},
      // Two 2 × 2 squares traced as one run, the second 1 higher: the run
      // goes up the shared wall from (2, 1) and later down it from (2, 3).
      {"walls back to back",
       {{2, 1}, {2, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 1}, {4, 1}, {4, 3}, {2, 3}},
       {{8, 8}},
       {}},
      // A 2 × 2 room and a 2 × 2 square reached by a wall of no width.
      {"square on a thin wall",
       {{0, 0}, {2, 0}, {2, 1}, {5, 1}, {5, 3}, {3, 3}, {3, 1}, {2, 1}, {2, 2}, {0, 2}},
       {{5, 4}},
       {{4, 4}}},
      // Sides that cross are cut where they cross; the run stays one loop.
      {"crossing", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {{6, 0}}, {}},
  };
  for (const auto& c : cases) {
    std::vector<AreaPiece> kept;
    const auto loops = CheckCutOutline(Edges(c.outline), kept);
    ASSERT_EQ(loops.size(), c.loops.size()) << c.name;
    for (size_t i = 0; i < loops.size(); ++i) {
      EXPECT_EQ(loops[i].size(), c.loops[i].first) << c.name;
      EXPECT_NEAR(LoopArea(loops[i]), c.loops[i].second, 1e-4) << c.name;
      EXPECT_TRUE(Closes(loops[i])) << c.name;
    }
    ASSERT_EQ(kept.size(), c.pieces.size()) << c.name;
    for (size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(kept[i].Sides.size(), c.pieces[i].first) << c.name;
      EXPECT_NEAR(LoopArea(kept[i].Sides), c.pieces[i].second, 1e-4) << c.name;
      EXPECT_TRUE(Closes(kept[i].Sides)) << c.name;
      EXPECT_EQ(kept[i].Area, 0) << c.name;
      EXPECT_TRUE(kept[i].Text.empty()) << c.name;
    }
  }
}

// On rectilinear outlines every piece is a rectangle whose stored area matches its shoelace area.
// On the others, triangles arrive with area 0, and the test measures them itself before comparing
// the total.
TEST(TakeoffAreaFormula, FallbackCutsRectanglesBeforeTriangles) {
  struct Case {
    const char* name;
    std::vector<GeoPoint> outline;
    bool rectilinear;  // then every piece has four sides and a formula
  } cases[] = {
      {"notch", {{0, 0}, {6, 0}, {6, 2}, {4, 2}, {4, 4}, {0, 4}}, true},
      {"U", {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 1}, {2, 1}, {2, 4}, {0, 4}}, true},
      {"stairs", {{0, 0}, {5, 0}, {5, 1}, {4, 1}, {4, 2}, {3, 2}, {3, 3}, {2, 3}, {2, 4}, {0, 4}}, true},
      {"cross", {{2, 0}, {4, 0}, {4, 2}, {6, 2}, {6, 4}, {4, 4}, {4, 6}, {2, 6}, {2, 4}, {0, 4}, {0, 2}, {2, 2}}, true},
      {"cut corner", {{0, 0}, {4, 0}, {4, 2}, {2, 4}, {0, 4}}, false},
      {"slanted notch", {{0, 0}, {6, 0}, {6, 2}, {4, 2}, {3, 4}, {0, 4}}, false},
  };
  for (const auto& c : cases)
    for (const auto& outline : {c.outline, test::Reversed(c.outline)}) {
      CfGeoWork w;
      // Each outline is cut both ways round; the cut corner, for one, must total 16 − 2 = 14.
      const auto pieces = CutAreaPiecesFallback(w, Edges(outline));
      ASSERT_FALSE(pieces.empty()) << c.name;
      double total = 0;
      for (const auto& p : pieces) {
        EXPECT_TRUE(Closes(p.Sides)) << c.name;
        if (p.Sides.size() == 4) {
          EXPECT_FALSE(p.Text.empty()) << c.name;
          EXPECT_NEAR(p.Area, LoopArea(p.Sides), 1e-3) << c.name << " " << p.Text;
          total += p.Area;
        } else {
          EXPECT_FALSE(c.rectilinear) << c.name << ": a piece of " << p.Sides.size() << " sides";
          EXPECT_EQ(p.Sides.size(), 3u) << c.name;
          EXPECT_EQ(p.Area, 0) << c.name << ": measured afterwards";
          total += LoopArea(p.Sides);
        }
      }
      EXPECT_NEAR(total, test::ShoelaceArea(outline), 1e-3) << c.name;
    }
}

TEST(TakeoffAreaFormula, TrianglesFirstCountsArcsRectanglesFirstTheirChords) {
  // A 2 × 2 room whose bottom wall bulges out as a half circle of radius 1.
  std::vector<CfLineRec> lines = RoomLines({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  // Both modes keep the first side's ends, (0,0) to (2,0); the extra arguments describe its arc.
  lines[0] = test::RoomLine(0, 0, 2, 0, 1, 1, 0, 1);
  CfGeoWork w;
  // Triangles-first counts the half disc, π/2 ≈ 1.571, against the 4 m² square, giving about
  // 2.429; rectangles-first follows the chord and stays at 4.
  EXPECT_NEAR(BuildRoomAreaFormula(w, lines, kAreaTrianglesFirst, 0), 4 - std::numbers::pi / 2, 0.01);
  EXPECT_NEAR(BuildRoomAreaFormula(w, lines, kAreaRectanglesFirst, 0), 4, 1e-3);
}

TEST(TakeoffAreaFormula, DroppedAndFoldBackLinesLeaveTheOutline) {
  std::vector<CfLineRec> lines = RoomLines({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
  CfLineRec dropped = test::RoomLine(9, 9, 20, 20);
  // A line marked -1 here and one with a value at offset 56 both drop out, leaving the four walls.
  dropped.SetI32(16, -1);
  CfLineRec folded = test::RoomLine(9, 9, 30, 20);
  folded.SetF32(56, 0.5f);
  CfLineRec flagged = test::RoomLine(0, 0, 4, 0);
  // A line with byte 72 set joins the outline on page 0 but not on kInsulationPage.
  flagged.b[72] = 1;
  lines.insert(lines.begin() + 1, dropped);
  lines.insert(lines.begin() + 2, folded);
  EXPECT_EQ(RoomOutline(lines, 0).size(), 4u);
  lines.push_back(flagged);
  EXPECT_EQ(RoomOutline(lines, 0).size(), 5u);
  EXPECT_EQ(RoomOutline(lines, kInsulationPage).size(), 4u);
  CfGeoWork w;
  EXPECT_NEAR(OuterOutlineArea(w, RoomLines({{0, 0}, {4, 0}, {4, 3}, {0, 3}}), {}), 12, 1e-4);
  // With no lines the area is 0 and no pieces are left behind.
  EXPECT_EQ(BuildRoomAreaFormula(w, {}, kAreaRectanglesFirst, 0), 0);
  EXPECT_TRUE(w.AreaPieces.empty());
}

}  // namespace
}  // namespace vorb
