// The overview plan of the result view: the floor fitted and centred in
// the box, and the bulk room under the pointer picked by its outline.
#include <gtest/gtest.h>

#include "common/Numerics.h"
#include "plan/PlanFixture.h"
#include "plan/view/PlanOverview.h"
#include "plan/rooms/PlanRooms.h"

namespace vorb {
namespace {

// A floor whose one member spans (0, 0)–(maxX, maxY).
PlanFloor FloorReaching(float maxX, float maxY) {
  PlanFloor fl;
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, {maxX, 0.0f}, {maxX, maxY}, {0.0f, maxY}})
    fl.OutlineVertices.push_back(test::Vertex(x, y));
  fl.PlanObjects.push_back(test::Object(5, "W1", 0, 4));
  return fl;
}

TEST(OverviewFit, TheFloorIsScaledIntoTheBoxAndCentred) {
  struct Case {
    float maxX, maxY;
    int w, h;
  } cases[] = {
      {30, 20, 200, 120},  // the height decides
      {30, 20, 120, 200},  // the width decides
      {0, 0, 100, 100},    // a single point at the origin
  };
  for (const Case& c : cases) {
    const MiniPlan t = FitMiniPlan(FloorReaching(c.maxX, c.maxY), c.w, c.h);
    const float sx = static_cast<float>(c.w - 20) / ((c.maxX + 1) * 1000);
    const float sy = static_cast<float>(c.h - 20) / ((c.maxY + 1) * 1000);
    EXPECT_FLOAT_EQ(t.Scale, std::min(sx, sy)) << c.w << "x" << c.h;
    // The floor's box has the same margin on both sides of each direction.
    EXPECT_NEAR(t.X(0) - 0, c.w - t.X(c.maxX), 1) << c.w << "x" << c.h;
    EXPECT_NEAR(t.Y(c.maxY) - 0, c.h - t.Y(0), 1) << c.w << "x" << c.h;
    EXPECT_GE(t.X(0), 10 - 1);
    EXPECT_LE(t.X(c.maxX), c.w - 10 + 1);
    EXPECT_GE(t.Y(c.maxY), 10 - 1);
    EXPECT_LE(t.Y(0), c.h - 10 + 1);
  }
}

TEST(OverviewFit, AFloorWithoutMembersIsNotMirrored) {
  // Nothing to measure: the largest x and y stay at their start value, which
  // would give a negative scale and draw the plan upside down.
  const MiniPlan t = FitMiniPlan(PlanFloor{}, 200, 120);
  EXPECT_GT(t.Scale, 0);
  EXPECT_LT(t.X(0), t.X(1));
  EXPECT_GT(t.Y(0), t.Y(1));
}

TEST(OverviewFit, AHugeCoordinateGivesDefinedPixelsAndPicks) {
  // A floor held in memory with a vertex no file reader lets through: the
  // scale comes out near zero, and the pointer's plan position beyond any
  // integer is rounded to the nearest end of the range.
  const PlanFloor fl = FloorReaching(1e25f, 1);
  const MiniPlan t = FitMiniPlan(fl, 200, 120);
  EXPECT_GE(t.Scale, 0);
  EXPECT_LE(t.X(1e25f), kRoundI32Limit);
  int32_t hovered = kPlanNone;
  for (int x : {0, 100, 199}) EXPECT_FALSE(PickOverviewRoom(fl, t, x, 60, hovered));
  EXPECT_EQ(hovered, kPlanNone);
}

// Bulk rooms A (0–4 × 0–4) and B (4–10 × 0–4), the individual room C
// (0–10 × 4–6) on a floor reaching (10, 6).
PlanFloor FloorWithRooms() {
  PlanFloor fl = FloorReaching(10, 6);
  std::vector<CpxRoomLine> lines;
  std::vector<CpxRoom> rooms;
  auto add = [&](const char* name, int32_t kind, float x1, float y1, float x2, float y2) {
    CpxRoom r;
    r.Name = name;
    r.Kind = kind;
    test::AddRectangleLines(r, lines, x1, y1, x2, y2);
    rooms.push_back(r);
  };
  add("A", 0, 0, 0, 4, 4);
  add("B", 0, 4, 0, 10, 4);
  add("C", 1, 0, 4, 10, 6);
  WriteRoomList(fl, kFiniRooms, rooms);
  WriteRoomList(fl, kFiniRoomLines, lines);
  return fl;
}

TEST(OverviewPick, TheBulkRoomUnderThePointerIsHovered) {
  const PlanFloor fl = FloorWithRooms();
  const MiniPlan t = FitMiniPlan(fl, 400, 300);
  struct Step {
    float x, y;        // plan metres under the pointer
    int32_t hovered;   // afterwards
    bool redraw;
  } steps[] = {
      {2, 2, 0, true},                  // inside A
      {2.2f, 2, 0, true},               // still A: drawn again
      {7, 1, 1, true},                  // B
      {5, 5, kPlanNone, true},          // the individual room: no pick, the hover goes
      {5, 5, kPlanNone, false},         // off every room again: nothing to redraw
      {-1, -1, kPlanNone, false},       // outside the floor
      {1, 3.5f, 0, true},               // A again
  };
  int32_t hovered = kPlanNone;
  for (const Step& s : steps) {
    const bool redraw = PickOverviewRoom(fl, t, t.X(s.x), t.Y(s.y), hovered);
    EXPECT_EQ(hovered, s.hovered) << s.x << "," << s.y;
    EXPECT_EQ(redraw, s.redraw) << s.x << "," << s.y;
  }
}

TEST(OverviewZoom, ThePlanIsZoomedOntoTheBoxOfTheRoomsDimensionLines) {
  struct Case {
    std::vector<std::array<float, 4>> lines;  // x1, y1, x2, y2
    std::vector<std::array<float, 4>> outline;  // the room's rectangle, if any
    bool zoomed;
    float minX, minY, maxX, maxY;  // the box expected
  } cases[] = {
      {{{1, 2, 7, 2}, {7, 2, 7, 5}}, {{0, 0, 10, 10}}, true, 1, 2, 7, 5},  // wide: the width decides
      {{{0, 0, 0, 9}, {0, 9, 2, 9}}, {}, true, 0, 0, 2, 9},               // tall: the height decides
      {{{3, 1, 8, 1}}, {{2, 1, 6, 4}}, true, 2, 1, 6, 4},   // no height: the outline fits
      {{}, {{2, 1, 6, 4}}, true, 2, 1, 6, 4},               // no dimension lines: the outline fits
      {{{3, 1, 8, 1}}, {}, false, 0, 0, 0, 0},              // no height and no outline: no box
      {{}, {}, false, 0, 0, 0, 0},                          // nothing at all
  };
  const int w = 610, h = 410;
  for (const Case& c : cases) {
    PlanFloor fl;
    std::vector<CpxRoomDimLine> dims;
    for (const auto& l : c.lines) {
      CpxRoomDimLine d;
      d.X1 = l[0], d.Y1 = l[1], d.X2 = l[2], d.Y2 = l[3];
      dims.push_back(d);
    }
    CpxRoom r;
    std::vector<CpxRoomLine> lines;
    for (const auto& o : c.outline) test::AddRectangleLines(r, lines, o[0], o[1], o[2], o[3]);
    r.DimLines = {0, static_cast<int32_t>(dims.size())};
    WriteRoomList(fl, kFiniRooms, std::vector<CpxRoom>{r});
    WriteRoomList(fl, kFiniRoomDimLines, dims);
    WriteRoomList(fl, kFiniRoomLines, lines);
    PlanViewState v;
    v.PlanScale = 0.02;
    v.PlanOriginX = 33;
    v.PlanOriginY = 44;
    EXPECT_EQ(ZoomPlanToRoom(v, fl, 0, w, h), c.zoomed) << c.lines.size();
    if (!c.zoomed) {
      EXPECT_EQ(v.PlanScale, 0.02) << "the view is left as it was";
      EXPECT_EQ(v.PlanOriginX, 33);
      continue;
    }
    // The box fills the plan less 10 pixels in one direction and fits the
    // other; its left edge 5 pixels in, its middle 5 pixels below the
    // plan's.
    const int bw = PlanScreenX(v, c.maxX) - PlanScreenX(v, c.minX);
    const int bh = PlanScreenY(v, c.minY) - PlanScreenY(v, c.maxY);
    EXPECT_TRUE(std::abs(bw - (w - 10)) <= 1 || std::abs(bh - (h - 10)) <= 1) << bw << "x" << bh;
    EXPECT_LE(bw, w - 10 + 1);
    EXPECT_LE(bh, h - 10 + 1);
    EXPECT_EQ(PlanScreenX(v, c.minX), 5);
    EXPECT_NEAR(PlanScreenY(v, (c.minY + c.maxY) / 2), h / 2 + 5, 1);
  }
}

TEST(OverviewPick, RoomPositionsCountOnlyRoomsOfTheirKind) {
  const PlanFloor fl = FloorWithRooms();
  EXPECT_EQ(RoomPositionInKind(fl, 0, 0), 0);
  EXPECT_EQ(RoomPositionInKind(fl, 1, 0), 1);
  EXPECT_EQ(RoomPositionInKind(fl, 2, 1), 0);
  EXPECT_EQ(RoomPositionInKind(fl, 2, 0), -1) << "C is no bulk room";
  EXPECT_EQ(RoomPositionInKind(fl, 7, 0), -1);
}

}  // namespace
}  // namespace vorb
