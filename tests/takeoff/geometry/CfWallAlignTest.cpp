/*
 * Covers wall alignment on core lines: the wall thickness read from a line's name, the grouping of
 * picked lines by direction, and the moving of a wall flush with a chosen reference face. The
 * expected order of calls is GroupCoreLinesByDirection, which fills the state's Outlines and Segs,
 * then PickWallAlignReference, TrackWallAlignReference, PickWallAlignReference again to build
 * Moves, and then ConfirmWallAlignment. It also covers how joined line ends and openings within
 * 0.1 follow a moved wall, and how a wall is fitted against a column side.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/ScriptedUserIO.h"
#include "takeoff/geometry/CfWallAlign.h"
#include "takeoff/geometry/GeoTestHelpers.h"

namespace vorb {
namespace {

using test::CoreLine;

TEST(TakeoffWallAlign, ThicknessFromTheName) {
  struct Case {
    const char* name;
    int32_t mm;
  } cases[] = {{"RC壁/200/", 200}, {"LGS/65/x", 65}, {"RC壁/200", 0}, {"RC壁", 0}, {"W/ab/", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(WallThicknessMm(c.name), c.mm) << c.name;
}

TEST(TakeoffWallAlign, PickedLinesKeepTheLargestDirectionGroup) {
  // Builds a unit-length core line from the origin at the given bearing in degrees, with a 100 mm
  // thickness in its name.
  const auto at = [](float deg) {
    const double t = deg * 3.14159265358979 / 180;
    return CoreLine(0, 0, static_cast<float>(std::cos(t)), static_cast<float>(std::sin(t)), "W/100/");
  };
  struct Case {
    std::vector<float> bearings;
    std::vector<int32_t> picks;
  } cases[] = {{{0.5f, 180.8f, 90}, {1, 1, 0}}, {{359, 1, 90, 91.5f, 90.5f}, {0, 0, 1, 1, 1}}, {{359, 1, 90, 92.5f}, {1, 1, 0, 0}}, {{359, 1}, {1, 1}}};
  for (const auto& c : cases) {
    std::vector<CfCoreLineRec> lines;
    for (float b : c.bearings) {
      lines.push_back(at(b));
      lines.back().SetPick(1);
    }
    CfGeoWork w;
    WallAlignState s;
    GroupCoreLinesByDirection(lines, w, s);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].Pick(), c.picks[i]) << c.bearings[i];
    size_t picked = 0;
    // Outlines is expected to hold one entry per line that stays picked.
    for (auto p : c.picks) picked += p != 0;
    EXPECT_EQ(s.Outlines.size(), picked);
  }
}

TEST(TakeoffWallAlign, AWallMovesFlushWithTheReferenceFace) {
  test::ScriptedUserIO io;
  // Two walls on one axis, 200 and 150 mm; a cross wall meets the second one's end.
  std::vector<CfCoreLineRec> lines{CoreLine(0, 0, 3, 0, "RC壁/200/"), CoreLine(4, 0, 7, 0, "LGS/150/"),
                                   CoreLine(7, 0, 7, 3, "LGS/100/")};
  lines[0].SetPick(1);
  lines[1].SetPick(1);
  // Openings 0.05 off the axis (follows) and 0.15 off the cross wall (stays).
  std::vector<CfSegRec> openings{SegOf(5, 0.05f, 6, 0.05f), SegOf(7.15f, 1, 7.15f, 2)};
  CfGeoWork w;
  WallAlignState s;
  GroupCoreLinesByDirection(lines, w, s);
  // The two picked walls give two outlines and eight segments, four per outline; the unpicked
  // cross wall gives none.
  ASSERT_EQ(s.Outlines.size(), 2u);
  ASSERT_EQ(s.Segs.size(), 8u);
  // Picking before any tracking fails and shows the click prompt.
  EXPECT_FALSE(PickWallAlignReference(w, s, 1.5f, 0.2f)) << "nothing highlighted yet";
  EXPECT_EQ(io.LastText(), kAlignClickMessage);
  // The point (1.5, 0.2) lies above the 200 mm wall, so tracking reports that wall by its name.
  EXPECT_EQ(TrackWallAlignReference(lines, s, 1.5f, 0.2f), "RC壁/200/");
  ASSERT_TRUE(PickWallAlignReference(w, s, 1.5f, 0.2f));
  ASSERT_EQ(s.Moves.size(), 2u);
  EXPECT_EQ(s.Moves[0].Kind(), 1);
  EXPECT_EQ(s.Moves[1].Kind(), 0);
  // The 150 mm wall's axis rises by 0.1 − 0.075 = 0.025, the difference of the half-thicknesses,
  // so its upper face meets the 200 mm wall's face at y = 0.1.
  EXPECT_NEAR(s.Moves[1].X1(), 0, 1e-5);
  EXPECT_NEAR(s.Moves[1].Y1(), 0.025, 1e-4);
  // Confirming applies Moves to the lines and openings, clears the outlines and unpicks every
  // line.
  ConfirmWallAlignment(w, lines, openings, s);
  EXPECT_TRUE(s.Outlines.empty());
  bool moved = false, crossFollowed = false;
  for (const auto& l : lines) {
    EXPECT_EQ(l.Pick(), 0);
    if (l.Name() == "LGS/150/" && std::fabs(l.Y1() - 0.025f) < 1e-4f && std::fabs(l.Y2() - 0.025f) < 1e-4f) moved = true;
    // The cross wall's start at (7, 0) met the moved wall's end, so it rises to 0.025 with it.
    if (l.Name() == "LGS/100/" && std::fabs(l.Y1() - 0.025f) < 1e-4f) crossFollowed = true;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(crossFollowed) << "the end meeting the moved wall follows it";
  // The first opening lies 0.05 from the axis, within 0.1, so it lands on the moved wall. The
  // second lies 0.15 from the cross wall, so it keeps x = 7.15.
  EXPECT_NEAR(openings[0].Y1(), 0.025, 1e-4) << "the near opening lands on the moved wall";
  EXPECT_FLOAT_EQ(openings[1].X1(), 7.15f);
}

TEST(TakeoffWallAlign, OpeningsFollowOnlyWithinATenth) {
  const std::vector<CfCoreLineRec> lines{CoreLine(0, 0, 4, 0)};
  struct Case {
    float off;
    float after;
  } cases[] = {{0.05f, 0}, {0.15f, 0.15f}, {-0.09f, 0}};
  for (const auto& c : cases) {
    CfGeoWork w;
    std::vector<CfSegRec> openings{SegOf(1, c.off, 2, c.off)};
    ReattachOpeningToCoreLine(w, lines, 0, openings);
    EXPECT_NEAR(openings[0].Y1(), c.after, 1e-5) << c.off;
  }
}

TEST(TakeoffWallAlign, AWallFitsTheColumnSide) {
  // A 200 mm wall ends on a column edge 0.3 m long; the corner is at y = 0.3.
  std::vector<CfCoreLineRec> lines{CoreLine(-3, 0, 0, 0, "RC壁/200/"), CoreLine(0, 0, 0, 0.3f, "RC柱"),
                                   CoreLine(-3, 0, -3, -2, "W")};
  lines[0].SetPick(1);
  CfGeoWork w;
  std::vector<CfSegRec> openings;
  FitFittingsToWallThickness(w, lines, openings);
  // With a 200 mm wall, the face touches the column corner at y = 0.3, which puts the core line at
  // 0.3 − 0.1 = 0.2.
  EXPECT_NEAR(lines[0].Y1(), 0.2, 0.005) << "its core line 0.1 from the corner";
  EXPECT_NEAR(lines[0].Y2(), 0.2, 0.005);
  EXPECT_NEAR(lines[2].Y1(), 0.2, 0.005) << "the line meeting its end follows";
  EXPECT_EQ(lines[0].Pick(), 0);
}

}  // namespace
}  // namespace vorb
