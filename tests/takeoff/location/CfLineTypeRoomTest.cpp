// A room's outline from the core lines of one line type, and the wall runs
// of a room's lines.
#include "takeoff/location/CfLineTypeRoom.h"

#include <algorithm>

#include "LocationFixture.h"
#include "takeoff/items/CfRoomWallRuns.h"

namespace vorb::test {
namespace {

struct LineTypeRoom : LocationFixture {
  LineTypeRoom() { roomName.clear(); }
  size_t Build(const std::string& type) { return BuildRoomFromLineType(d, e, w, type); }
  static std::array<float, 4> Ends(const CfLineRec& l) { return {l.X1(), l.Y1(), l.X2(), l.Y2()}; }
};

TEST_F(LineTypeRoom, AClosedRunBecomesTheRoomCounterClockwiseFromTheBottom) {
  // The 4 × 3 box drawn in different orders and directions, with a line of
  // another type crossing it.
  const struct {
    const char* what;
    std::vector<std::array<float, 4>> lines;
  } cases[] = {
      {"in order", {{0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 0}}},
      {"reversed", {{0, 3, 4, 3}, {4, 0, 0, 0}, {0, 0, 0, 3}, {4, 3, 4, 0}}},
      {"shuffled", {{4, 0, 4, 3}, {0, 3, 0, 0}, {0, 3, 4, 3}, {4, 0, 0, 0}}},
  };
  const std::vector<std::array<float, 4>> want = {{0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 0}};
  for (const auto& c : cases) {
    Reset();
    Core(-1, 1, 5, 1, "LGS/65/");
    for (const auto& l : c.lines) Core(l[0], l[1], l[2], l[3], "RC壁/150/");
    e.Room.lines[CfRoomRecords::kLines].push_back(Line(9, 9, 10, 9, "old"));
    EXPECT_EQ(Build("RC壁/150/"), 4u) << c.what;
    ASSERT_EQ(Lines().size(), 4u) << c.what;
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(Ends(Lines()[i]), want[i]) << c.what << " line " << i;
      EXPECT_EQ(Lines()[i].KindName(), "RC壁/150/");
    }
    // The work marks of the core lines are cleared again.
    for (const auto& core : e.CfCurCoreLines) {
      EXPECT_EQ(core.I32(0), 0);
      EXPECT_EQ(core.I32(4), 0);
    }
  }
}

TEST_F(LineTypeRoom, AGapOrOnlyUprightLinesEndTheRun) {
  // A gap of 0.01 after the second line: the room stops there.
  Core(0, 0, 4, 0, "W");
  Core(4, 0, 4, 3, "W");
  Core(4, 3.01f, 0, 3, "W");
  Core(0, 3, 0, 0, "W");
  EXPECT_EQ(Build("W"), 2u);
  EXPECT_EQ(Lines().size(), 2u);

  Reset();
  Core(0, 0, 0, 3, "W");
  Core(4, 0, 4, 3, "W");
  Core(0, 0, 4, 0, "X");
  EXPECT_EQ(Build("W"), 0u);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(LineTypeRoom, LinesTakeTheCoreHeightOrTheStoreyLessTheSlab) {
  // Storey 3.0 less the slab 0.15 for a line without its own height.
  const struct {
    int32_t heightMm;
    float height;
  } cases[] = {{0, 2.85f}, {2400, 2.4f}, {1, 0.001f}};
  for (const auto& c : cases) {
    Reset();
    CoreBox(4, 3, {"W"});
    for (auto& core : e.CfCurCoreLines) core.SetHeightMm(c.heightMm);
    e.Page1 = 5;
    Build("W");
    ASSERT_EQ(Lines().size(), 4u);
    EXPECT_NEAR(Lines()[0].F32(kLineWallHeight), c.height, 1e-5f) << c.heightMm;
    EXPECT_NEAR(Lines()[0].F32(kLineWallArea), 4 * c.height, 1e-4f) << c.heightMm;
    EXPECT_NEAR(Lines()[1].F32(kLineWallArea), 3 * c.height, 1e-4f) << c.heightMm;
    EXPECT_EQ(Lines()[0].I32(12), 5);
  }
}

struct WallRuns : LocationFixture {
  std::vector<std::array<float, 4>> Runs(const std::vector<std::array<float, 4>>& lines) {
    Lines().clear();
    for (const auto& l : lines) Lines().push_back(Line(l[0], l[1], l[2], l[3], "W"));
    BuildRoomWallRecords(e);
    std::vector<std::array<float, 4>> out;
    for (const auto& r : e.RoomWallRuns) out.push_back({r.X1(), r.Y1(), r.X2(), r.Y2()});
    return out;
  }
};

TEST_F(WallRuns, LinesKeepingTheirBearingJoin) {
  using Segs = std::vector<std::array<float, 4>>;
  const struct {
    const char* what;
    Segs lines, runs;
    std::vector<int32_t> firstLines;
  } cases[] = {
      {"a box", {{0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 0}},
       {{0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 0}}, {0, 1, 2, 3}},
      // The right side drawn as two lines 0.5 degrees apart.
      {"a wall of two lines", {{0, 0, 4, 0}, {4, 0, 4, 1.5f}, {4, 1.5f, 4.0131f, 3}, {4.0131f, 3, 0, 3}, {0, 3, 0, 0}},
       {{0, 0, 4, 0}, {4, 0, 4.0131f, 3}, {4.0131f, 3, 0, 3}, {0, 3, 0, 0}}, {0, 1, 3, 4}},
      // The bottom wall starts in the last line.
      {"over the end", {{0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, -2, 3}, {-2, 3, -2, 0}, {-2, 0, 0, 0}},
       {{-2, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, -2, 3}, {-2, 3, -2, 0}}, {0, 1, 2, 3}},
      {"no lines", {}, {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Runs(c.lines), c.runs) << c.what;
    std::vector<int32_t> first;
    for (const auto& r : e.RoomWallRuns) first.push_back(r.Value());
    EXPECT_EQ(first, c.firstLines) << c.what;
  }
}

}  // namespace
}  // namespace vorb::test
