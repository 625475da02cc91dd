/*
 * Checks what follows a change of a storey's height. PropagateCoreLineHeight asks one Yes/No
 * question, built by CoreHeightQuestion. On Yes, it moves core lines near the old height to the
 * new one and gives the stored slab to rooms on the same underlay. On No, with a bad slab text, or
 * with no underlay, nothing changes. The roof test goes through the height points in order: set
 * aside the non-lines, build points, pick points near a click, toggle them, set a height, and
 * bring the set-aside lines back.
 */
#include <gtest/gtest.h>

#include "support/ScriptedUserIO.h"
#include "takeoff/geometry/CfCoreHeights.h"
#include "takeoff/geometry/GeoTestHelpers.h"

namespace vorb {
namespace {

using test::CoreLine;

struct HeightFixture : ::testing::Test {
  test::ScriptedUserIO io;
  CfUnderlayRec underlay;
  std::vector<CfCoreLineRec> lines;
  std::vector<CfRoomRec> rooms;
  CoreHeightChange change;
  // Both curFloor and the underlay's int at 68 start at 2, and every test checks that they stay 2.
  int32_t curFloor = 2;
  void SetUp() override {
    underlay.SetStr(0, 63, "1F平面");
    underlay.SetI32(68, 2);
    underlay.SetF32(72, 0.2f);  // the caller has stored the new slab
    // Three lines at 2850, 2760 and 2700 mm test how near to the old height a line must be to move
    // with it.
    for (int32_t mm : {2850, 2760, 2700}) {
      lines.push_back(CoreLine(0, 0, 1, 0));
      lines.back().SetHeightMm(mm);
    }
    rooms.resize(2);
    rooms[0].SetStr(448, 63, "1F平面");
    rooms[1].SetStr(448, 63, "2F平面");
    change.StoreyHeights = {0, 3.2f, 3.0f};
    change.FloorCount = 2;
    change.FloorBoxPosition = 0;
    change.SlabText = "0.2";
    change.UnderlayBoxName = "*1F平面";
  }
};

TEST_F(HeightFixture, YesCarriesTheNewHeightToLinesNearTheOldOne) {
  io.answers = {Answer::Yes};
  // The old height of 2.85 becomes 2.8: the lines at 2.85 and 2.76 move, while the one at 2.70
  // keeps its height.
  PropagateCoreLineHeight(2.85f, &underlay, lines, rooms, change, curFloor);
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(io.shown[0].text, CoreHeightQuestion(2.85f, 2.8f));
  EXPECT_NE(io.shown[0].text.find("【2.850】で設定されていましたが今回の変更を反映すれば【2.800】に変わります。\r\n"),
            std::string::npos);
  EXPECT_EQ(lines[0].HeightMm(), 2800);
  EXPECT_EQ(lines[1].HeightMm(), 2800);
  EXPECT_EQ(lines[2].HeightMm(), 2700);
  // A moved line gets the new height at both its start and its end.
  EXPECT_FLOAT_EQ(lines[1].StartHeight(), 2.8f);
  EXPECT_FLOAT_EQ(lines[1].EndHeight(), 2.8f);
  EXPECT_FLOAT_EQ(rooms[0].F32(12), 0.2f);
  EXPECT_FLOAT_EQ(rooms[1].F32(12), 0) << "a room of another underlay keeps its slab";
  EXPECT_EQ(curFloor, 2);
  EXPECT_EQ(underlay.I32(68), 2);
}

TEST_F(HeightFixture, NoOrABadSlabChangesNothing) {
  io.answers = {Answer::No};
  // Answering No on the second floor box leaves every height where it was.
  change.FloorBoxPosition = 1;
  PropagateCoreLineHeight(2.85f, &underlay, lines, rooms, change, curFloor);
  EXPECT_EQ(lines[0].HeightMm(), 2850);
  EXPECT_EQ(curFloor, 2);
  EXPECT_EQ(underlay.I32(68), 2);
  io.Clear();
  // A slab with a unit attached is refused before any question is asked.
  change.SlabText = "0.2m";
  PropagateCoreLineHeight(2.85f, &underlay, lines, rooms, change, curFloor);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"'0.2m' は有効な浮動小数点値ではありません。"});
  EXPECT_EQ(lines[0].HeightMm(), 2850);
  EXPECT_EQ(underlay.I32(68), 2);
  // Without an underlay no question is added, so the shown count stays at one.
  PropagateCoreLineHeight(2.85f, nullptr, lines, rooms, change, curFloor);
  EXPECT_EQ(io.shown.size(), 1u) << "without an underlay nothing is asked";
}

TEST(TakeoffCoreHeights, RoofSlopePointsPickedAndRaised) {
  test::ScriptedUserIO io;
  CfGeoWork w;
  std::vector<CfCoreLineRec> lines{CoreLine(0, 0, 4, 0, "A"), CoreLine(4, 0, 4, 3, "B"), CoreLine(9, 9, 9, 10, "non-x")};
  lines[1].SetStartHeight(2.5f);
  std::vector<CfCoreLineRec> aside;
  // The line named non-x is set aside, leaving A and B to build points from.
  SetAsideNonLines(lines, aside);
  ASSERT_EQ(lines.size(), 2u);
  std::vector<CfSegRec> points;
  BuildHeightPoints(w, lines, points);
  // A's end and B's start meet at (4,0), so the three lines' ends make three points, and the
  // middle point takes B's 2.5.
  ASSERT_EQ(points.size(), 3u) << "the corner is one point";
  EXPECT_FLOAT_EQ(points[1].X2(), 2.5f) << "the last line on the point gives its height";
  // A click 0.09 away finds point 1 and links it; at 0.11 the search returns 9999 and clears the
  // link.
  EXPECT_EQ(FindHeightPointAt(points, 4.09f, 0), 1);
  EXPECT_EQ(points[1].Link(), 1);
  EXPECT_EQ(FindHeightPointAt(points, 4.11f, 0), 9999);
  EXPECT_EQ(points[1].Link(), 0);
  FindHeightPointAt(points, 0.05f, 0);
  // Clicks near (0,0) and (4,0), each toggled, pick both ends of A.
  TogglePickedHeightPoints(points);
  FindHeightPointAt(points, 4, 0.05f);
  TogglePickedHeightPoints(points);
  // "3.5x" is refused and the picks stay; "3.5" raises A at both ends and B at its start, then
  // clears the picks.
  EXPECT_FALSE(SetPickedPointHeight(points, lines, "3.5x"));
  EXPECT_EQ(points[0].Kind(), 1) << "a bad height changes nothing";
  EXPECT_FLOAT_EQ(lines[0].StartHeight(), 0);
  ASSERT_TRUE(SetPickedPointHeight(points, lines, "3.5"));
  EXPECT_EQ(points[0].Kind(), 0);
  EXPECT_EQ(points[1].Kind(), 0);
  EXPECT_FLOAT_EQ(lines[0].StartHeight(), 3.5f);
  EXPECT_FLOAT_EQ(lines[0].EndHeight(), 3.5f);
  EXPECT_FLOAT_EQ(lines[1].StartHeight(), 3.5f);
  EXPECT_FLOAT_EQ(lines[1].EndHeight(), 0);
  // The set-aside line returns at the front, ahead of A and B.
  RestoreNonLines(lines, aside);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Name(), "non-x") << "set-aside lines come back in front";
}

}  // namespace
}  // namespace vorb
