// Cutting a room perimeter with a closed chain of cut lines: the pieces,
// the part outside the cut polygon, the regions walked around the pieces
// and the bands left between the perimeter and the cut polygon.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plan/network/PlanRegions.h"

namespace vorb {
namespace {

using Pts = std::vector<GeoPoint>;

RegionWork Split(const Pts& perimeter, const Pts& cut) {
  RegionWork w;
  w.PerimeterSegments = ClosedChain(perimeter);
  w.CutSegments = ClosedChain(cut);
  SplitOutlineByLines(w);
  return w;
}

// The starts of the edges of row r, rounded to millimetres.
std::vector<std::pair<int, int>> RowStarts(const std::vector<RegionSeg>& edges, const CpxListRow& r) {
  std::vector<std::pair<int, int>> out;
  for (int32_t k = RowFirst(r); k < RowEnd(r); ++k)
    out.emplace_back(static_cast<int>(std::lround(edges[k].X1 * 1000)),
                     static_cast<int>(std::lround(edges[k].Y1 * 1000)));
  return out;
}
using Starts = std::vector<std::pair<int, int>>;

// A 10 × 8 m room and the same rectangle with its right side 1.5 m in.
const Pts kRoom{{0, 0}, {10, 0}, {10, 8}, {0, 8}};
const Pts kRoomInset{{0, 0}, {8.5f, 0}, {8.5f, 8}, {0, 8}};

TEST(PlanRegions, RectangleCutByItselfWithOneSideMovedIn) {
  RegionWork w = Split(kRoom, kRoomInset);
  // The bottom and top sides are cut where the moved side meets them.
  ASSERT_EQ(w.WallSegments.size(), 6u);
  EXPECT_FLOAT_EQ(w.WallSegments[1].X1, 8.5f);
  EXPECT_EQ(w.WallSegments[1].Index, 0);
  EXPECT_FLOAT_EQ(w.WallSegments[1].X2, 10.0f);
  EXPECT_EQ(w.RegionSegments.size(), 4u);

  RegionWork outside = w;
  CollectOutsidePieces(outside);
  ASSERT_EQ(outside.RegionRows.size(), 1u);
  EXPECT_EQ(RowStarts(outside.CrossSegments, outside.RegionRows[0]),
            (Starts{{8500, 0}, {10000, 0}, {10000, 8000}}));

  RegionWork bands = w;
  BuildBandRegions(bands);
  ASSERT_EQ(bands.AutoRoomRows.size(), 1u);
  EXPECT_EQ(RowStarts(bands.InputSegments, bands.AutoRoomRows[0]),
            (Starts{{8500, 0}, {10000, 0}, {10000, 8000}, {8500, 8000}}));

  RegionWork regions = w;
  BuildRegionsFromPieces(regions);
  ASSERT_EQ(regions.RegionRows.size(), 1u);
  EXPECT_EQ(RowStarts(regions.CrossSegments, regions.RegionRows[0]),
            (Starts{{10000, 0}, {10000, 8000}, {8500, 8000}, {8500, 0}}));
}

// A cut polygon across the middle of a long room leaves two regions and two
// bands, one either side, each a closed ring.
TEST(PlanRegions, CutAcrossTheMiddleLeavesTwoRegions) {
  RegionWork w = Split({{0, 0}, {10, 0}, {10, 4}, {0, 4}}, {{4, -1}, {6, -1}, {6, 5}, {4, 5}});
  EXPECT_EQ(w.WallSegments.size(), 8u);
  EXPECT_EQ(w.RegionSegments.size(), 8u);

  RegionWork regions = w;
  BuildRegionsFromPieces(regions);
  ASSERT_EQ(regions.RegionRows.size(), 2u);
  EXPECT_EQ(RowStarts(regions.CrossSegments, regions.RegionRows[0]),
            (Starts{{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}}));
  EXPECT_EQ(RowStarts(regions.CrossSegments, regions.RegionRows[1]),
            (Starts{{10000, 0}, {10000, 4000}, {6000, 4000}, {6000, 0}}));
  // Each edge ends where the next starts; the room lines carry the region
  // number and the perimeter index of the side they lie on.
  for (const CpxListRow& r : regions.RegionRows)
    for (int32_t k = RowFirst(r); k < RowEnd(r); ++k) {
      const RegionSeg& e = regions.CrossSegments[k];
      const RegionSeg& n = regions.CrossSegments[k + 1 < RowEnd(r) ? k + 1 : RowFirst(r)];
      EXPECT_FLOAT_EQ(e.X2, n.X1);
      EXPECT_FLOAT_EQ(e.Y2, n.Y1);
    }
  ASSERT_EQ(regions.ScratchLines.size(), 8u);
  EXPECT_EQ(regions.ScratchLines[0].Aux, 0);
  EXPECT_EQ(regions.ScratchLines[4].Aux, 1);
  EXPECT_EQ(regions.ScratchLines[4].Back, 1);  // the right side
  EXPECT_EQ(regions.ScratchLines[5].Back, 2);  // the top side

  RegionWork bands = w;
  BuildBandRegions(bands);
  ASSERT_EQ(bands.AutoRoomRows.size(), 2u);
  EXPECT_EQ(RowStarts(bands.InputSegments, bands.AutoRoomRows[0]),
            (Starts{{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}}));

  RegionWork outside = w;
  CollectOutsidePieces(outside);
  EXPECT_EQ(RowEnd(outside.RegionRows[0]), 6);
}

// Without a crossing the pieces are the segments themselves, and the whole
// perimeter is one region when its first segment starts outside the cut
// polygon, none when it starts inside.
TEST(PlanRegions, NoCrossingGivesTheWholeRoomOrNothing) {
  struct Case {
    const char* name;
    Pts cut;
    size_t regions;
  };
  const Case cases[] = {
      {"cut polygon apart", {{20, 0}, {22, 0}, {22, 2}, {20, 2}}, 1},
      {"cut polygon around", {{-1, -1}, {11, -1}, {11, 9}, {-1, 9}}, 0},
      {"no cut lines", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RegionWork w = Split(kRoom, c.cut);
    EXPECT_EQ(w.WallSegments.size(), 4u);
    EXPECT_EQ(w.RegionSegments.size(), c.cut.size());
    BuildRegionsFromPieces(w);
    ASSERT_EQ(w.RegionRows.size(), c.regions);
    if (c.regions == 1) {
      EXPECT_EQ(RowStarts(w.CrossSegments, w.RegionRows[0]), (Starts{{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}));
    }
  }
}

// A cut line through a corner of the room makes no zero-length piece there.
TEST(PlanRegions, CutThroughACornerMakesNoEmptyPiece) {
  RegionWork w = Split(kRoom, {{10, 8}, {12, 10}, {8, 10}});
  for (const RegionSeg& s : w.WallSegments)
    EXPECT_FALSE(std::fabs(s.X1 - s.X2) < 0.001f && std::fabs(s.Y1 - s.Y2) < 0.001f);
  EXPECT_EQ(w.WallSegments.size(), 4u);
}

// A room lying on its cut polygon has nothing outside it.
TEST(PlanRegions, RoomOnItsCutPolygonHasNoOutsideEdges) {
  RegionWork w = Split(kRoom, kRoom);
  CollectOutsidePieces(w);
  ASSERT_EQ(w.RegionRows.size(), 1u);
  EXPECT_EQ(RowEnd(w.RegionRows[0]), 0);
}

}  // namespace
}  // namespace vorb
