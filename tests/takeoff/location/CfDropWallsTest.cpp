// Drop-wall passes: the room of the pass's row, its ceiling, and the wall
// height each line's drop-wall range leaves, also through a whole pass, and
// the heights the marked core lines get when the pass ends.
#include "takeoff/location/CfDropWalls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "LocationFixture.h"

namespace vorb::test {
namespace {

struct DropWalls : LocationFixture {
  // Rows A and B of the drop-wall grid with their ceiling heights.
  void Rows(const std::vector<std::string>& heights) {
    e.DropWallRows.SetRowCount(static_cast<int>(heights.size()) + 1);
    for (size_t i = 0; i < heights.size(); ++i) e.DropWallRows.At(1, static_cast<int>(i) + 1) = heights[i];
  }
};

TEST_F(DropWalls, EachLineTakesWhatItsRangeLeavesUnderThePassCeiling) {
  const struct {
    int32_t pass;
    std::vector<std::string> rows;
    const char* line;
    const char* name;
    float height;
  } cases[] = {
      {1, {"2.4", "2.1"}, "W/150/[HWA-B]", "W/150/", 0.3f},
      {1, {"2.4", "2.6"}, "W/150/[HWA-B]", "LT0=Dmy", 0.0f},
      {2, {"2.4", "2.1"}, "W/150/[HWA-B]", "LT0=Dmy", 0.0f},
      {2, {"2.1", "2.7"}, "W/150/[HWA-B]", "W/150/", 0.6f},
      {1, {"2.4", "2.1"}, "W/150/", "W/150/", 2.4f},
      // A range naming a row the grid does not have reads as none.
      {1, {"2.4", "2.1"}, "W/150/[HWA-D]", "W/150/[HWA-D]", 2.4f},
      {1, {"2.4", "2.1"}, "W/150/[HWA", "W/150/[HWA", 2.4f},
  };
  for (const auto& c : cases) {
    Reset();
    Rows(c.rows);
    e.DropWallPassRow = c.pass;
    Lines() = {MeasureFixture::Line(0, 0, 4, 0, c.line)};
    ApplyDropWallRoomSplit(e);
    EXPECT_EQ(Lines()[0].KindName(), c.name) << c.line << " " << c.pass;
    if (std::string(c.name) != "LT0=Dmy") {
      EXPECT_NEAR(Lines()[0].F32(kLineWallHeight), c.height, 1e-5) << c.line << " " << c.pass;
    }
  }
}

TEST_F(DropWalls, ThePassNamesTheRoomAfterItsRow) {
  Rows({"2.4", "2.1"});
  e.DropWallPassRow = 2;
  ApplyDropWallRoomSplit(e);
  EXPECT_EQ(e.Room.room.Name(), "垂壁B部");
  EXPECT_EQ(e.RoomNameBox, "垂壁B部");
  EXPECT_FLOAT_EQ(e.Room.room.F32(kRoomCeilingHeight), 2.1f);
  EXPECT_EQ(e.CeilingBox, "2.100");
}

TEST_F(DropWalls, APassBuildsTheRowsRoomFromItsSeed) {
  Rows({"2.4", "2.1"});
  CoreBox(4, 3, {"W/150/", "W/150/", "W/150/垂壁[HWA-B]", "W/150/"});
  // Outside a pass the drop-wall line is no wall to walk along.
  BuildLocationFromCoreLines(d, e, w, 2, 1);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{});
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(e.Room.room.Name(), "事務室");
  CfNamedEntryRec seed;
  seed.SetF32(0, 2);
  seed.SetF32(4, 1);
  e.DropWallSeeds = {seed};
  e.DropWallPassRow = 1;
  e.RecalcTag = 1;
  RunDropWallRowPass(d, e, w);
  EXPECT_EQ(e.RecalcTag, 0);
  EXPECT_EQ(e.Room.room.Name(), "垂壁A部");
  ASSERT_EQ(Lines().size(), 4u);
  std::vector<std::pair<std::string, float>> got;
  for (const auto& l : Lines()) got.emplace_back(l.KindName(), std::round(l.F32(kLineWallHeight) * 1000) / 1000);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::pair<std::string, float>>{
                     {"W/150/", 2.4f}, {"W/150/", 2.4f}, {"W/150/", 2.4f}, {"W/150/垂壁", 0.3f}}));
  // A row without a seed builds nothing.
  e.DropWallPassRow = 2;
  Lines().clear();
  RunDropWallRowPass(d, e, w);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(DropWalls, TheEndOfThePassGivesMarkedCoreLinesTheirDropWallHeight) {
  const struct {
    const char* name;
    const char* kept;   // the name afterwards
    int32_t height;     // millimetres afterwards (1000 before)
  } cases[] = {
      // 0.3 + 3.5 - 0.15 - 0 - 2.4
      {"W1[HWA-B]", "W1", 1250},
      {"W1[HWB-A]", "W1", 1250},
      {"W1", "W1", 1000},
      // A row the grid does not have, or no second letter: left as it is.
      {"W1[HWA-C]", "W1[HWA-C]", 1000},
      {"W1[HWA]", "W1[HWA]", 1000},
  };
  for (const auto& c : cases) {
    Reset();
    Rows({"2.4", "2.7"});
    CfCoreLineRec marked, other;
    marked.SetName(c.name);
    marked.SetHeightMm(1000);
    other.SetName("W2[HWA-B]");
    other.SetHeightMm(1000);
    e.CfCurCoreLines = {other, marked};
    e.DropWallSeeds.resize(2);
    e.DropWallPassRow = 3;
    e.DropWallPassOn = true;
    // A mark past the list is passed over.
    e.DropWallMarks = {1, 7};
    EndDropWallPass(e, 3.5f, 0.15f, 0.0f);
    EXPECT_EQ(e.CfCurCoreLines[1].Name(), c.kept) << c.name;
    EXPECT_EQ(e.CfCurCoreLines[1].HeightMm(), c.height) << c.name;
    EXPECT_EQ(e.CfCurCoreLines[0].Name(), "W2[HWA-B]") << "unmarked";
    EXPECT_EQ(e.CfCurCoreLines[0].HeightMm(), 1000) << "unmarked";
    EXPECT_TRUE(e.DropWallMarks.empty());
    EXPECT_TRUE(e.DropWallSeeds.empty());
    EXPECT_EQ(e.DropWallRows.RowCount(), 1);
    EXPECT_EQ(e.DropWallPassRow, 0);
    EXPECT_FALSE(e.DropWallPassOn);
  }
  // The schedule room's deduction comes off the height.
  Reset();
  Rows({"2.4", "2.7"});
  CfCoreLineRec line;
  line.SetName("W1[HWA-B]");
  ApplyDropWallCoreLineHeight(e, line, 3.5f, 0.15f, 0.1f);
  EXPECT_EQ(line.HeightMm(), 1150);
}

TEST_F(DropWalls, APassGivenUpCutsTheRangesOfTheMarkedLinesAndKeepsTheirHeights) {
  Rows({"2.4", "2.7"});
  CfCoreLineRec marked, plain, other;
  marked.SetName("W1[HWA-B]");
  marked.SetHeightMm(1000);
  plain.SetName("W3");
  other.SetName("W2[HWA-B]");
  e.CfCurCoreLines = {other, marked, plain};
  e.DropWallSeeds.resize(2);
  e.DropWallPassRow = 1;
  e.DropWallPassOn = true;
  e.DropWallMarks = {1, 2, 9};
  AbandonDropWallPass(e);
  EXPECT_EQ(e.CfCurCoreLines[0].Name(), "W2[HWA-B]");
  EXPECT_EQ(e.CfCurCoreLines[1].Name(), "W1");
  EXPECT_EQ(e.CfCurCoreLines[1].HeightMm(), 1000);
  EXPECT_EQ(e.CfCurCoreLines[2].Name(), "W3");
  EXPECT_TRUE(e.DropWallMarks.empty());
  EXPECT_TRUE(e.DropWallSeeds.empty());
  EXPECT_EQ(e.DropWallPassRow, 0);
  EXPECT_FALSE(e.DropWallPassOn);
}

}  // namespace
}  // namespace vorb::test
