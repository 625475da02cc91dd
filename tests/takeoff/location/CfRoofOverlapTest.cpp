// The outer-wall frames under a roof location: which frames give a polygon,
// how a frame crossing the roof's outline is closed along it, how the
// polygons are numbered, and the stored room under the pointer.
#include <gtest/gtest.h>

#include "LocationTestHelpers.h"
#include "takeoff/location/CfRoofOverlap.h"

namespace vorb::test {
namespace {

struct RoofFixture {
  TComplexFormulaData d;
  CfEditor e;
  CfGeoWork w;
  // A 10 × 10 roof outline on underlay "A".
  RoofFixture() {
    e.UnderlayName = "A";
    e.Room.lines[CfRoomRecords::kOutLines] = RoomLines({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  }
  // A stored room of the given tab and exterior kind over the outline.
  void AddFrame(const std::vector<GeoPoint>& pts, const std::string& underlay = "A", int32_t tab = 1,
                int32_t kind = 0) {
    CfRoomRec r;
    r.SetI32(20, tab);
    r.SetStr(448, 63, underlay);
    r.SetI32(572, kind);
    r.SetI32(144, static_cast<int32_t>(d.CfRoomLines.size()));
    for (const auto& l : RoomLines(pts)) d.CfRoomLines.push_back(l);
    r.SetI32(148, static_cast<int32_t>(d.CfRoomLines.size()));
    d.CfRooms.push_back(r);
  }
  const std::vector<CfLineRec>& Para() const { return e.Room.lines[CfRoomRecords::kOutParaLines]; }
};

// The polygon's start points in walking order (the lines are stored from
// their end back to their start).
std::vector<GeoPoint> ParaWalk(const std::vector<CfLineRec>& lines, int32_t polygon) {
  std::vector<GeoPoint> pts;
  for (const auto& l : lines)
    if (l.I32(12) == polygon) pts.push_back({l.X2(), l.Y2()});
  return pts;
}

std::vector<GeoPoint> RoofSquare(float x, float y, float s) { return {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}}; }

TEST(CfRoofOverlap, FramesGivePolygonsWhereTheyLieUnderTheRoof) {
  struct Case {
    const char* what;
    std::vector<std::vector<GeoPoint>> frames;
    size_t polygons;
    size_t lines;
    double area;  // of polygon 0
  } cases[] = {
      {"none", {}, 0, 0, 0},
      {"inside", {RoofSquare(2, 2, 2)}, 1, 4, 4},
      {"outside", {RoofSquare(12, 2, 2)}, 0, 0, 0},
      {"across the right edge", {{{8, 2}, {12, 2}, {12, 4}, {8, 4}}}, 1, 4, 4},
      {"across a corner", {RoofSquare(8, 8, 4)}, 1, 4, 4},
      {"two inside", {RoofSquare(2, 2, 2), RoofSquare(6, 6, 1)}, 2, 8, 4},
      {"outside, then inside", {RoofSquare(12, 2, 2), RoofSquare(6, 6, 1)}, 1, 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RoofFixture r;
    r.e.Room.lines[CfRoomRecords::kOutParaLines].resize(3);
    for (const auto& f : c.frames) r.AddFrame(f);
    BuildOuterFrameSegments(r.d, r.e, r.w);
    EXPECT_EQ(r.e.CfLineTypes.size(), c.polygons);
    EXPECT_EQ(r.Para().size(), c.lines);
    if (c.polygons == 0) continue;
    const auto walk = ParaWalk(r.Para(), 0);
    EXPECT_NEAR(ShoelaceArea(walk), c.area, 1e-4);
    // Closed: each line ends where the next begins.
    for (size_t i = 0; i < walk.size(); ++i) {
      const auto& l = r.Para()[i];
      EXPECT_FLOAT_EQ(l.X1(), walk[(i + 1) % walk.size()].x);
      EXPECT_FLOAT_EQ(l.Y1(), walk[(i + 1) % walk.size()].y);
    }
    for (size_t p = 0; p < c.polygons; ++p) EXPECT_FALSE(ParaWalk(r.Para(), static_cast<int32_t>(p)).empty());
  }
}

TEST(CfRoofOverlap, CrossingFrameRunsAlongTheRoofOutline) {
  RoofFixture r;
  r.AddFrame({{8, 2}, {12, 2}, {12, 4}, {8, 4}});
  BuildOuterFrameSegments(r.d, r.e, r.w);
  const auto walk = ParaWalk(r.Para(), 0);
  ASSERT_EQ(walk.size(), 4u);
  const GeoPoint want[] = {{8, 2}, {10, 2}, {10, 4}, {8, 4}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(walk[i].x, want[i].x);
    EXPECT_FLOAT_EQ(walk[i].y, want[i].y);
  }
}

TEST(CfRoofOverlap, OnlyOuterWallFramesOfTheShownUnderlayCount) {
  struct Case {
    const char* underlay;
    int32_t tab, kind;
    bool counts;
  } cases[] = {{"A", 1, 0, true}, {"B", 1, 0, false}, {"A", 0, 0, false}, {"A", 1, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.underlay) + std::to_string(c.tab) + std::to_string(c.kind));
    RoofFixture r;
    r.AddFrame(RoofSquare(2, 2, 2), c.underlay, c.tab, c.kind);
    BuildOuterFrameSegments(r.d, r.e, r.w);
    EXPECT_EQ(r.Para().size(), c.counts ? 4u : 0u);
  }
}

TEST(CfRoofOverlap, PointerSelectsTheRoomWhoseSeedIsNear) {
  struct Case {
    float dx, dy;
    int hover;
  } cases[] = {{0.25f, 0.25f, 2}, {0.25f, 0.35f, -1}, {-0.29f, 0, 2}, {0.31f, 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + " " + std::to_string(c.dy));
    RoofFixture r;
    r.e.Page1 = 1;
    const auto seed = [&](const std::string& underlay, int32_t tab, float x, float y) {
      CfRoomRec room;
      room.SetI32(20, tab);
      room.SetStr(448, 63, underlay);
      room.SetF32(588, x);
      room.SetF32(592, y);
      r.d.CfRooms.push_back(room);
    };
    seed("A", 1, 1, 1);
    seed("B", 1, 5, 5);  // another underlay: not counted
    seed("A", 1, 5, 5);  // row 1 of the grid
    seed("A", 0, 5, 5);  // another tab
    // 0.1 pixels per mm, origin at pixel (100, 5000).
    const CfPlanFrame plan{0.1f, 1, 100, 5000};
    r.e.HoverRoomIndex = 7;
    const int px = 100 + static_cast<int>(std::lround((5 + c.dx) * 100));
    const int py = 5000 - static_cast<int>(std::lround((5 + c.dy) * 100));
    TrackRoomUnderPointer(r.d, r.e, plan, px, py);
    EXPECT_EQ(r.e.HoverRoomIndex, c.hover);
    if (c.hover >= 0) {
      EXPECT_EQ(r.e.RoomGridRow, 1);
    }
  }
  // Without an underlay nothing changes.
  RoofFixture r;
  r.e.HoverRoomIndex = 3;
  TrackRoomUnderPointer(r.d, r.e, CfPlanFrame{}, 0, 0);
  EXPECT_EQ(r.e.HoverRoomIndex, 3);
}

}  // namespace
}  // namespace vorb::test
