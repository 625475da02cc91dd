// The pointer rules of the take-off plan without the window: the rounding
// of picked lengths and the coordinate panel's rows, the selection frame's
// follow rule and oblique band, the automatic X/Y choice, the measuring
// stick's end, the edge under the pointer and the running amount.
#include "takeoff/items/CfPlanPointer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../TakeoffFixture.h"
#include "ItemTestHelpers.h"
#include "takeoff/items/CfPlanRounding.h"
#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/items/CfRunningAmount.h"

namespace vorb::test {
namespace {

TEST(PlanRounding, LengthsRoundByTheChosenStep) {
  struct Case {
    const char* choice;
    double length, shown;
  } cases[] = {
      {"100", 1.23, 1.25},  {"100", 1.27, 1.3},   {"100", 1.251, 1.3},  {"100", 1.225, 1.2},
      {"100", 1.275, 1.3},  {"100", 1.3, 1.3},    {"10", 1.237, 1.24},  {"10", 1.232, 1.23},
      {"5", 1.237, 1.245},  {"5", 1.234, 1.235},  {"5", 1.232, 1.23},   {"5", 1.238, 1.24},
      {"5", 1.231, 1.23},   {"1", 1.2344, 1.234}, {"1", 1.2346, 1.235}, {"100", 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(RoundPickedLength(c.length, c.choice), c.shown, 1e-9) << c.choice << " " << c.length;
}

TEST(PlanRounding, CoordinatePanelRowsRunOnTheStepAroundTheValue) {
  // Rounding "100": step 0.05, half step 0.025; the rows start (c + 1)
  // steps below the value.
  const auto rows = CoordinatePanelRows(2.0, 4, 1, "100");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"1.900", "1.9250"}));
  EXPECT_EQ(rows[2].first, "2.000");
  EXPECT_EQ(rows[3], (std::pair<std::string, std::string>{"2.050", "2.0750"}));
  EXPECT_EQ(CoordinatePanelRows(1.0, 2, 0, "5")[0].first, "0.995");
  EXPECT_EQ(CoordinatePanelRows(1.0, 2, 0, "1")[1].second, "1.0005");
}

TEST(PlanPointer, FrameEndFollowsOnlyPastTwentyPixels) {
  struct Case {
    int x, y;
    bool follows;
  } cases[] = {{120, 120, false}, {121, 100, true}, {100, 121, true}, {79, 100, true}, {80, 80, false}, {100, 100, false}};
  for (const Case& c : cases) EXPECT_EQ(FrameEndFollows(100, 100, c.x, c.y), c.follows) << c.x << "," << c.y;
}

TEST(PlanPointer, AutomaticAngleTakesXOnEqualTravels) {
  EXPECT_EQ(AutoLineAngle(5, 5), kAngleX);
  EXPECT_EQ(AutoLineAngle(6, 5), kAngleX);
  EXPECT_EQ(AutoLineAngle(4, 5), kAngleY);
  EXPECT_EQ(AutoLineAngle(0, 0), kAngleX);
}

TEST(PlanPointer, ObliqueFrameIsABandAroundTheDraggedLine) {
  const auto c = ObliqueFrame({0, 0}, {1, 0});
  // The corners run round the band: no two neighbours are diagonal.
  const GeoPoint want[4] = {{-0.1f, 0.1f}, {-0.1f, -0.1f}, {1.1f, -0.1f}, {1.1f, 0.1f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(c[static_cast<size_t>(i)].x, want[i].x, 1e-5) << i;
    EXPECT_NEAR(c[static_cast<size_t>(i)].y, want[i].y, 1e-5) << i;
  }
  // A diagonal drag: every corner 0.1 m off the line, the band 0.2 m wide.
  const auto d = ObliqueFrame({0, 0}, {3, 4});
  EXPECT_NEAR(std::hypot(d[0].x - d[1].x, d[0].y - d[1].y), 0.2, 1e-5);
  EXPECT_NEAR(std::hypot(d[1].x - d[2].x, d[1].y - d[2].y), 5.2, 1e-5);
}

TEST(PlanPointer, MeasuringStickIsExactlyTheRoundedLength) {
  struct Case {
    GeoPoint pointer;
    int angle;
    const char* rounding;
    double length;
    GeoPoint end;
  } cases[] = {
      {{1.23f, 0.4f}, kAngleX, "100", 1.25, {1.25f, 0}},     // onto the horizontal, then rounded up
      {{0.3f, -1.27f}, kAngleY, "100", 1.3, {0, -1.3f}},     // downwards keeps its direction
      {{0.6f, 0.8f}, kAngleFree, "10", 1.0, {0.6f, 0.8f}},   // free: along the pointer
      {{0.6f, 0.8f}, kAngleX, "5", 0.6, {0.6f, 0}},
      {{0, 0}, kAngleFree, "100", 0, {0, 0}},                // no travel: the start
  };
  for (const Case& c : cases) {
    double length = -1;
    const GeoPoint end = MeasureStickEnd({0, 0}, c.pointer, c.angle, c.rounding, length);
    EXPECT_NEAR(length, c.length, 1e-9) << c.pointer.x << "," << c.pointer.y;
    EXPECT_NEAR(end.x, c.end.x, 1e-5);
    EXPECT_NEAR(end.y, c.end.y, 1e-5);
  }
}

TEST(PlanPointer, PickEndsSnapToTheStartAndFixedLengths) {
  const GeoPoint a = AreaPickEnd({1, 1}, {1.009f, 3}, kAngleFree);
  EXPECT_EQ(a.x, 1.0f);  // within 0.01 m: on the start's x
  EXPECT_EQ(a.y, 3.0f);
  const GeoPoint b = AreaPickEnd({1, 1}, {1.011f, 3}, kAngleFree);
  EXPECT_NEAR(b.x, 1.011f, 1e-6);
  const GeoPoint f = FixedLengthEnd({0, 0}, {2.0f, 0.05f}, 1.5);
  EXPECT_NEAR(f.x, 1.5f, 1e-3);
  EXPECT_EQ(f.y, 0.0f);  // within 0.1 m of the start's y
  struct Case {
    const char* name;
    int result;
    double g;
  } names[] = {{"巾木[1.5]", 1, 1.5}, {"巾木", 0, 0}, {"巾木[abc]", -1, 0}, {"巾木[]", -1, 0}, {"巾木[2", 1, 2}};
  for (const Case& c : names) {
    double g = 0;
    EXPECT_EQ(FixedLengthOfName(c.name, g), c.result) << c.name;
    if (c.result == 1) {
      EXPECT_EQ(g, c.g) << c.name;
    }
  }
}

CfLineRec Line(float x1, float y1, float x2, float y2, int32_t kind = 0) {
  CfLineRec l;
  l.SetEnds(x1, y1, x2, y2);
  l.SetI32(12, kind);
  return l;
}

TEST(PlanPointer, EdgeUnderThePointerByEitherDiagonal) {
  CfEditor e;
  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  lines = {Line(0, 0, 4, 0), Line(4, 0, 4, 3), Line(4, 3, 0, 3, 2), Line(0, 3, 0, 0)};
  e.Room.lines[CfRoomRecords::kInPartLines] = {Line(2, 0, 2, 3)};
  std::array<float, 4> seg{};
  EXPECT_EQ(FindRoomEdgeAt(e, {2.5f, 0.01f}, 0.03, seg), 0);
  EXPECT_EQ(seg, (std::array<float, 4>{0, 0, 4, 0}));
  EXPECT_EQ(FindRoomEdgeAt(e, {3.99f, 1.5f}, 0.03, seg), 1);
  // On 内部 a line of kind 2 is passed over; on 軸関連 only kind 2 counts.
  EXPECT_EQ(FindRoomEdgeAt(e, {1, 2.99f}, 0.03, seg), 9999);
  e.Page1 = 2;
  EXPECT_EQ(FindRoomEdgeAt(e, {1, 2.99f}, 0.03, seg), 2);
  e.Page1 = 0;
  // An in-part line gives its index × 1000 (index 0 gives 0).
  EXPECT_EQ(FindRoomEdgeAt(e, {2.01f, 1.5f}, 0.03, seg), 0);
  EXPECT_EQ(seg, (std::array<float, 4>{2, 0, 2, 3}));
  EXPECT_EQ(FindRoomEdgeAt(e, {1, 1}, 0.03, seg), 9999);
}

TEST(PlanPointer, CrossingLineOfTheSameGroup) {
  // Group 3: two parallel lines 1 m apart; a line of group 4 nearer; a
  // line of group 3 lying off the perpendicular.
  auto piece = [](float x1, float y1, float x2, float y2, int32_t code) {
    CfLineRec l = Line(x1, y1, x2, y2);
    l.SetI32(16, code);
    return l;
  };
  const std::vector<CfLineRec> lines = {piece(0, 0, 2, 0, 3001), piece(0, 2, 2, 2, 4002), piece(5, 1, 7, 1, 3003),
                                        piece(0, 1, 2, 1, 3004)};
  EXPECT_EQ(FindCrossingLineOfGroup(lines, 0), 3);
  EXPECT_EQ(FindCrossingLineOfGroup(lines, 1), 1) << "no other line of its group crosses";
  EXPECT_EQ(FindCrossingLineOfGroup(lines, 9), 9);
}

struct RunningAmountTest : TakeoffFixture {};

CfItemRec Priced(float qty, float price) {
  CfItemRec it = Item(101, "床材", qty);
  it.SetF32(1060, price);
  return it;
}

TEST_F(RunningAmountTest, OpenRoomCountsOnceInPlaceOfItsRegisteredRows) {
  AddRoom(d, "居間", 0, 1, "", {Priced(1, 10000)});
  AddRoom(d, "寝室", 0, 1, "", {Priced(2, 3000)});
  CfEditor e;
  EXPECT_EQ(RunningAmount(d, e), 16000.0f);
  // The second room open with changed rows: its old rows no longer count.
  e.Room = TakeRoomRecords(d, 1);
  e.Room.room.SetI32(0, 2);
  e.Room.items = {Priced(1, 5000)};
  e.RoomEditState = 2;
  EXPECT_EQ(RunningAmount(d, e), 15000.0f);
  // Asked again, nothing drifts.
  EXPECT_EQ(RunningAmount(d, e), 15000.0f);
  // A new room (not registered) adds its rows.
  e.Room.room.SetI32(0, 0);
  EXPECT_EQ(RunningAmount(d, e), 21000.0f);
  // After a room is deleted only the others count.
  d.CfRooms[0].SetI32(0, 1);
  DeleteRoomRecords(d, e);
  EXPECT_EQ(RunningAmount(d, e), 6000.0f);
}

}  // namespace
}  // namespace vorb::test
