// The walk over the core lines: the start line under the seed, the side
// the seed is kept on, spurs walked out and back, loose ends and the
// refusals; the seed of a rebuild; the prefixes left by a build.
#include "takeoff/location/CfLocation.h"

#include "LocationFixture.h"

namespace vorb::test {
namespace {

using Location = LocationFixture;

TEST_F(Location, NoWallUnderTheProbeIsRefusedAndLeavesTheRoomAlone) {
  CoreBox(4, 3, {"W/150/"});
  Lines() = {MeasureFixture::Line(0, 0, 1, 0, "old")};
  BuildLocationFromCoreLines(d, e, w, 10, 10);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{kNoWallNearMessage});
  EXPECT_EQ(LineNames(), std::vector<std::string>{"old"});
  // The loose-end marks do not outlive the build.
  e.CfCurCoreLines.clear();
  Core(0, 0, 4, 0, "W/150/");
  BuildLocationFromCoreLines(d, e, w, 2, 1);
  EXPECT_EQ(CoreNames(), std::vector<std::string>{"W/150/"});
}

TEST_F(Location, SideOneWalksFourWallsCounterClockwiseWithNegativeWidths) {
  CoreBox(4, 3, {"W/150/", "W/120/", "W/150/", "W/120/"});
  WalkOnly(2, 1);
  const auto& f = w.WorkFrameEdges;
  ASSERT_EQ(f.size(), 4u);
  EXPECT_GT(Turning(f), 0);
  const int32_t widths[] = {-150, -120, -150, -120};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(f[i].Kind(), 1);
    EXPECT_EQ(f[i].Value(), widths[i]) << i;
    EXPECT_EQ(w.WorkFrameEdgeAttrs[i].I32(4), f[i].Index());
    // Each edge ends where the next starts.
    const auto& n = f[(i + 1) % 4];
    EXPECT_NEAR(f[i].X2(), n.X1(), 1e-6);
    EXPECT_NEAR(f[i].Y2(), n.Y1(), 1e-6);
  }
  EXPECT_EQ(w.WorkFrameLineRefs.size(), 4u);
  EXPECT_FALSE(e.FrameHasRepeats);
  for (const auto& c : e.CfCurCoreLines) EXPECT_EQ(c.Trace(), 0);
  // The click is kept as the room's seed.
  EXPECT_FLOAT_EQ(e.Room.room.F32(588), 2.0f);
  EXPECT_FLOAT_EQ(e.Room.room.F32(592), 1.0f);
}

TEST_F(Location, WallsWalkedTwiceLeaveTheFrame) {
  const struct {
    const char* what;
    int32_t place;  // RadioGroup26
    std::vector<GeoSeg> lines;
    size_t kept, dropped;
  } cases[] = {
      // A spur from the bottom wall ending freely inside the room.
      {"spur", 0, {{0, 0, 2, 0}, {2, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 0}, {2, 0, 2, 1.5f}}, 5, 2},
      // A lone wall (loose ends not marked for parapets): out and back,
      // and the walk ends where no line is left to take.
      {"lone wall", 2, {{0, 0, 4, 0}}, 0, 2},
  };
  for (const auto& c : cases) {
    Reset();
    for (const auto& s : c.lines) Core(s.x1, s.y1, s.x2, s.y2, "W/120/");
    e.ExteriorPlace = c.place;
    WalkOnly(1, 2);
    EXPECT_TRUE(io.Texts().empty()) << c.what;
    EXPECT_TRUE(e.FrameHasRepeats) << c.what;
    EXPECT_EQ(w.WorkFrameEdges.size(), c.kept) << c.what;
    ASSERT_EQ(w.WorkDroppedFrameEdges.size(), c.dropped) << c.what;
    EXPECT_EQ(w.WorkDroppedEdgeAttrs.size(), c.dropped) << c.what;
    EXPECT_EQ(w.WorkDroppedFrameEdges[0].Index(), w.WorkDroppedFrameEdges[1].Index()) << c.what;
    EXPECT_EQ(w.WorkDroppedFrameEdges[0].Kind(), 9999) << c.what;
    for (const auto& n : CoreNames()) EXPECT_EQ(n, "W/120/") << c.what;
  }
}

TEST_F(Location, AProbeOverALineWithOneLooseEndFindsItOnTheSecondPass) {
  Core(0, 0, 4, 0, "W/150/");
  Core(4, 0, 4, 3, "W/150/");
  WalkOnly(2, 1);
  EXPECT_TRUE(io.Texts().empty());
  ASSERT_FALSE(w.WorkFrameEdges.empty() && w.WorkDroppedFrameEdges.empty());
  EXPECT_EQ(CoreNames(), (std::vector<std::string>{"W/150/", "W/150/"}));
}

TEST_F(Location, TheOuterWallFrameLeavesBalconyLinesOutOpenOrClosed) {
  const struct {
    int32_t closed;  // RadioGroup30
    GeoPoint click;
    int32_t width;
  } cases[] = {{0, {2, -1}, 150}, {1, {2, 1}, -150}};
  for (const auto& c : cases) {
    Reset();
    e.Page1 = 1;
    Link("外壁", 0);
    e.ExteriorClosed = c.closed;
    Walls({{0, 0}, {4, 0}, {4, 1}, {4, 3}, {0, 3}}, {"W/150/"});
    Core(4, 1, 6, 1, "H/150/", 3.0f, 1);
    WalkOnly(c.click.x, c.click.y);
    ASSERT_EQ(w.WorkFrameEdges.size(), 5u) << c.closed;
    EXPECT_FALSE(e.FrameHasRepeats) << c.closed;
    for (const auto& f : w.WorkFrameEdges) {
      EXPECT_NE(f.Index(), 5) << c.closed;
      EXPECT_EQ(f.Value(), c.width) << c.closed;
    }
    // The walk keeps the seed on the right when open, on the left when
    // closed: counter-clockwise round the building both times.
    EXPECT_GT(Turning(w.WorkFrameEdges), 0) << c.closed;
    // The exclusion stays on the name until the prefixes are stripped.
    EXPECT_EQ(e.CfCurCoreLines[5].Name(), "non-H/150/");
    StripTakeNonPrefixes(e);
    EXPECT_EQ(e.CfCurCoreLines[5].Name(), "H/150/");
  }
}

TEST_F(Location, AnExteriorPlaceOtherThanTheScheduleRoomsIsRefused) {
  const struct {
    float kind;
    int32_t place;
    std::string message;
  } cases[] = {
      {1, 0,
       "指定されている【ﾊﾞﾙｺﾆｰ】は外部仕上表の【ﾊﾞﾙｺﾆ・廊下】項目で作成されているため自動計算できません。\r\n"
       "仕上表指定を変更するか計算場所のﾊﾞﾙｺﾆ・廊下にチェックを入れてください"},
      {3, 1, kBayWindowPlaceMessage},
  };
  for (const auto& c : cases) {
    Reset();
    CoreBox(4, 3, {"W/150/"});
    e.Page1 = 1;
    Link("ﾊﾞﾙｺﾆｰ", c.kind);
    e.ExteriorPlace = c.place;
    BuildLocationFromCoreLines(d, e, w, 2, 1);
    EXPECT_EQ(io.Texts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(w.WorkFrameEdges.empty());
  }
}

TEST_F(Location, ARebuildSeedsFromTheStoredPointOrJustInsideTheEdgeOfSmallestBearing) {
  const struct {
    float x, y;
    float seedX, seedY;
  } cases[] = {{1.5f, 1.0f, 1.5f, 1.0f}, {0.005f, 0.003f, 2.0f, 0.1f}};
  for (const auto& c : cases) {
    Reset();
    MeasureFixture::Box(4, 3, {"W"});
    e.Room.room.SetF32(588, c.x);
    e.Room.room.SetF32(592, c.y);
    ComputeRoomSeedPoint(d, e, w);
    EXPECT_NEAR(e.LocationSeedX, c.seedX, 1e-3) << c.x;
    EXPECT_NEAR(e.LocationSeedY, c.seedY, 1e-3) << c.x;
  }
}

TEST_F(Location, ATakeAndNonPrefixGoesOnlyFromTheFront) {
  const struct {
    const char* name;
    const char* stripped;
  } cases[] = {{"non-W/150/", "W/150/"},
               {"non-take-W", "W"},
               {"take-non-W", "non-W"},
               {"W-non-", "W-non-"},
               {"take-W", "W"}};
  for (const auto& c : cases) Core(0, 0, 1, 0, c.name);
  StripTakeNonPrefixes(e);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(e.CfCurCoreLines[i].Name(), cases[i].stripped);
}

}  // namespace
}  // namespace vorb::test
