// Free-standing wall loops inside a room: the loops found and added as
// outlines carrying their area, the core lines on the room's walls left
// alone, loops inside loops dropped, and chains that do not close passed
// over without ending the search.
#include <gtest/gtest.h>

#include "LocationTestHelpers.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/location/CfInnerOutlines.h"

namespace vorb::test {
namespace {

struct InnerRoom {
  TComplexFormulaData d;
  CfEditor e;
  CfGeoWork w;
  // A 10 × 8 room, ceiling 2.5 m, with the core lines of its walls.
  InnerRoom() {
    e.Room.room.SetF32(132, 2.5f);
    e.Room.lines[CfRoomRecords::kLines] = Rectangle(10, 8, "RC壁", 2.5f);
    for (const auto& l : e.Room.lines[CfRoomRecords::kLines])
      e.CfCurCoreLines.push_back(CoreLine(l.X1(), l.Y1(), l.X2(), l.Y2(), "RC壁/200/"));
  }
  // A closed loop of core lines through the points.
  void AddLoop(const std::vector<GeoPoint>& pts, const std::string& name = "LGS/100/") {
    for (size_t i = 0; i < pts.size(); ++i) {
      const auto& a = pts[i];
      const auto& b = pts[(i + 1) % pts.size()];
      e.CfCurCoreLines.push_back(CoreLine(a.x, a.y, b.x, b.y, name));
    }
  }
  std::vector<CfLineRec>& Lines() { return e.Room.lines[CfRoomRecords::kLines]; }
};

std::vector<GeoPoint> InnerSquare(float x, float y, float s) { return {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}}; }

// The outlines after the room's own four lines: per outline its line count
// and area.
std::vector<std::pair<size_t, float>> Outlines(const std::vector<CfLineRec>& lines) {
  std::vector<std::pair<size_t, float>> out;
  for (size_t i = 4; i < lines.size(); ++i) {
    if (lines[i].F32(56) > 0) out.emplace_back(0, lines[i].F32(56));
    if (!out.empty()) ++out.back().first;
  }
  return out;
}

TEST(CfInnerOutlines, LoopsInsideTheRoomBecomeOutlines) {
  struct Case {
    const char* what;
    std::vector<std::vector<GeoPoint>> loops;
    std::vector<std::vector<GeoPoint>> dangling;  // open chains, listed first
    size_t outlines;
  } cases[] = {
      {"none", {}, {}, 0},
      {"one square", {InnerSquare(4, 3, 2)}, {}, 1},
      {"two apart", {InnerSquare(1, 1, 2), InnerSquare(6, 4, 2)}, {}, 2},
      {"nested: the inner one is dropped", {InnerSquare(2, 2, 5), InnerSquare(4, 4, 1)}, {}, 1},
      {"a dangling chain first", {InnerSquare(4, 3, 2)}, {{{1, 1}, {2, 1}, {2, 2}}}, 1},
      {"a dangling chain between two loops", {InnerSquare(1, 1, 2), InnerSquare(6, 4, 2)}, {{{4.5f, 1}, {5, 1}}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InnerRoom r;
    for (const auto& chain : c.dangling)
      for (size_t i = 0; i + 1 < chain.size(); ++i)
        r.e.CfCurCoreLines.push_back(CoreLine(chain[i].x, chain[i].y, chain[i + 1].x, chain[i + 1].y, "LGS/100/"));
    for (const auto& l : c.loops) r.AddLoop(l);
    AddInnerWallOutlines(r.d, r.e, r.w);
    const auto outlines = Outlines(r.Lines());
    ASSERT_EQ(outlines.size(), c.outlines);
    for (const auto& [count, area] : outlines) {
      EXPECT_EQ(count, 4u);
      EXPECT_GT(area, 0);
    }
    for (const auto& l : r.Lines()) EXPECT_EQ(l.I32(0), 0);
    for (const auto& k : r.e.CfCurCoreLines) EXPECT_EQ(k.Trace(), 0);
  }
}

TEST(CfInnerOutlines, OutlineLinesCarryTheLoopsFacesAndArea) {
  InnerRoom r;
  r.AddLoop(InnerSquare(4, 3, 2));
  AddInnerWallOutlines(r.d, r.e, r.w);
  auto& lines = r.Lines();
  ASSERT_EQ(lines.size(), 8u);
  std::vector<GeoPoint> face;
  for (size_t i = 4; i < 8; ++i) face.push_back({lines[i].X1(), lines[i].Y1()});
  const auto area = static_cast<float>(ShoelaceArea(face));
  // The faces stand half the 100 mm wall off the core lines.
  EXPECT_TRUE(std::fabs(area - 4.41f) < 0.01f || std::fabs(area - 3.61f) < 0.01f) << area;
  EXPECT_NEAR(lines[4].F32(56), area, 0.01);
  for (size_t i = 5; i < 8; ++i) EXPECT_FLOAT_EQ(lines[i].F32(56), -lines[4].F32(56));
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i].F32(56), 0.0f);
  for (size_t i = 4; i < 8; ++i) {
    EXPECT_EQ(lines[i].KindName(), "LGS/100/");
    EXPECT_EQ(lines[i].b[24], 1);
    EXPECT_FLOAT_EQ(lines[i].F32(104), 2.5f);
    EXPECT_NEAR(lines[i].F32(64), RoomEdgeLength(lines[i]) * 2.5f, 1e-4);
  }
  // The room's own core lines are marked as lying on its walls.
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(r.e.CfCurCoreLines[k].Str(88, 1), "*");
  for (size_t k = 4; k < 8; ++k) EXPECT_EQ(r.e.CfCurCoreLines[k].Str(88, 1), "");
}

TEST(CfInnerOutlines, ADummyLoopGivesLinesWithoutWall) {
  InnerRoom r;
  r.AddLoop(InnerSquare(4, 3, 2), "Dmy");
  AddInnerWallOutlines(r.d, r.e, r.w);
  ASSERT_EQ(r.Lines().size(), 8u);
  EXPECT_EQ(r.Lines()[5].b[24], 0);
}

TEST(CfInnerOutlines, AChainThatDoesNotCloseAppendsNothing) {
  InnerRoom r;
  r.e.CfCurCoreLines.push_back(CoreLine(1, 1, 2, 1, "LGS/100/"));
  r.e.CfCurCoreLines.push_back(CoreLine(2, 1, 2, 2, "LGS/100/"));
  EXPECT_FALSE(TraceInnerWallOutline(r.d, r.e, r.w, 4));
  EXPECT_EQ(r.Lines().size(), 4u);
  EXPECT_FALSE(TraceInnerWallOutline(r.d, r.e, r.w, 99));
}

}  // namespace
}  // namespace vorb::test
