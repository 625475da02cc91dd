// Slab and pressure-slab regions found as the faces of the line network.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "framing/FszRegions.h"
#include "FszFixture.h"

namespace vorb {
namespace {

using namespace test;

// One segment of a test line, from node a to node b. When arc is set, cx, cy, r, mx and my are
// copied into CentreX, CentreY, Radius, MidX and MidY of the line record.
struct Seg {
  int32_t a, b;
  bool arc = false;
  float cx = 0, cy = 0, r = 0, mx = 0, my = 0;
};

struct FszRegionsTest : FszFixture {
  // A floor of the given nodes and lines (each line a chain of segments).
  void Network(const std::vector<GeoPoint>& nodes, const std::vector<std::vector<Seg>>& lines) {
    // Make sets up the editor, then the floor it built is replaced by an empty one, so only the
    // nodes and lines given here remain.
    Make({6}, {5});
    FszFloor& f = ed.Floor;
    f = FszFloor{};
    // Each node becomes a column and a crossing at the same position, so index k means the same
    // point in both tables.
    for (const GeoPoint& p : nodes) {
      FszMemberRec n;
      n.X = p.x;
      n.Y = p.y;
      f.Column.push_back(n);
      FszXingRec x;
      x.X = p.x;
      x.Y = p.y;
      f.Xing.push_back(x);
    }
    for (const auto& line : lines) {
      std::vector<FszLineRec> segs;
      std::vector<FszGbwRec> members;
      // Every segment gives a line record and a girder record with the same kind and end nodes.
      // StartPoint and ArcStart are set alike, as are EndPoint and ArcEnd.
      for (const Seg& s : line) {
        FszLineRec l;
        l.Kind = s.arc ? kSegArc : kSegStraight;
        l.StartPoint = l.ArcStart = s.a;
        l.EndPoint = l.ArcEnd = s.b;
        l.CentreX = s.cx;
        l.CentreY = s.cy;
        l.Radius = s.r;
        l.MidX = s.mx;
        l.MidY = s.my;
        segs.push_back(l);
        FszGbwRec g;
        g.Kind = l.Kind;
        g.StColumn = s.a;
        g.EdColumn = s.b;
        members.push_back(g);
      }
      f.Line.push_back(segs);
      f.GBW.push_back(members);
      // One empty name per line keeps LineName parallel to Line and GBW.
      f.LineName.emplace_back();
    }
    // The side tables get one default entry per girder segment, so tests can index them as
    // [line][segment] like GBW.
    f.SlabSide.assign(f.GBW.size(), {});
    f.RPlateSide.assign(f.GBW.size(), {});
    for (size_t g = 0; g < f.GBW.size(); ++g) {
      f.SlabSide[g].resize(f.GBW[g].size());
      f.RPlateSide[g].resize(f.GBW[g].size());
    }
  }

  std::vector<int32_t> Corners(const FszSlabRec& r) const {
    // Only the first CornerCount slots of SPoint are corners; the slots after them are ignored.
    return std::vector<int32_t>(r.SPoint.begin(), r.SPoint.begin() + r.CornerCount());
  }
  // Twice the signed area of the region's corner polygon.
  double SignedArea(const FszSlabRec& r) const {
    const auto c = Corners(r);
    double a = 0;
    for (size_t i = 0; i < c.size(); ++i) {
      const FszMemberRec& p = ed.Floor.Column[static_cast<size_t>(c[i])];
      const FszMemberRec& q = ed.Floor.Column[static_cast<size_t>(c[(i + 1) % c.size()])];
      // Shoelace sum over consecutive corners, with the modulo closing the polygon back to the
      // first corner. For the 6 × 5 rectangle walked 0, 1, 3, 2 the sum is 60, and a positive
      // result means counter-clockwise.
      a += static_cast<double>(p.X) * q.Y - static_cast<double>(q.X) * p.Y;
    }
    return a;
  }
  // Each face is a set of node indices, so regions compare equal whatever corner they start at and
  // whichever way they were walked.
  std::set<std::set<int32_t>> Faces(RegionKind k) const {
    std::set<std::set<int32_t>> out;
    for (const FszSlabRec& r : ed.Floor.Regions(k)) {
      const auto c = Corners(r);
      out.insert(std::set<int32_t>(c.begin(), c.end()));
    }
    return out;
  }
};

TEST_F(FszRegionsTest, RectangleIsOneCounterClockwiseRegion) {
  Make({6}, {5});  // 0 (0,0) 1 (6,0) 2 (0,5) 3 (6,5)
  for (RegionKind k : {RegionKind::Slab, RegionKind::RPlate}) {
    RebuildRegions(ed, k);
    ASSERT_EQ(ed.Floor.Regions(k).size(), 1u);
    const FszSlabRec& r = ed.Floor.Regions(k)[0];
    EXPECT_EQ(r.CornerCount(), 4);
    EXPECT_EQ(Faces(k), (std::set<std::set<int32_t>>{{0, 1, 2, 3}}));
    EXPECT_GT(SignedArea(r), 0);
    EXPECT_FLOAT_EQ(r.LabelX, 3.0f);
    EXPECT_FLOAT_EQ(r.LabelY, 2.5f);
    EXPECT_FLOAT_EQ(r.Level, kFszNoRegionLevel);
    // The same rectangle gets a different default Below as a slab than as a pressure slab.
    EXPECT_EQ(r.Below, k == RegionKind::Slab ? 0 : 4);
  }
  EXPECT_EQ(Bytes("FszSlabLoc2.vrb").size(), 4u + 160);
}

TEST_F(FszRegionsTest, GridOfFourBaysAndAMergedPair) {
  Make({6, 6}, {5, 5});  // nodes 0..8 row by row
  RebuildRegions(ed, RegionKind::Slab);
  EXPECT_EQ(Faces(RegionKind::Slab),
            (std::set<std::set<int32_t>>{{0, 1, 3, 4}, {1, 2, 4, 5}, {3, 4, 6, 7}, {4, 5, 7, 8}}));
  // The segment between the two lower bays bounds no slab.
  const int32_t l = LineOf(1, 4);
  // Setting NoBoundary on segment 1-4 removes it from the slab walk, so the two lower bays merge
  // into one face.
  ed.Floor.SlabSide[static_cast<size_t>(l)][static_cast<size_t>(SegOf(l, 1, 4))].NoBoundary = 1;
  RebuildRegions(ed, RegionKind::Slab);
  EXPECT_EQ(Faces(RegionKind::Slab),
            (std::set<std::set<int32_t>>{{0, 2, 3, 5}, {3, 4, 6, 7}, {4, 5, 7, 8}}));
  // Nodes 1 and 4 lie straight on the merged outline and are not counted, so it still has four
  // corners.
  for (const FszSlabRec& r : ed.Floor.Slab) EXPECT_EQ(r.CornerCount(), 4);
  // Pressure slabs keep their own boundaries.
  RebuildRegions(ed, RegionKind::RPlate);
  // The mark was made in SlabSide only, so all four pressure-slab bays remain.
  EXPECT_EQ(ed.Floor.RPlate.size(), 4u);
}

TEST_F(FszRegionsTest, ArcAndChordCloseAfterTwoEdges) {
  // The chord runs from node 0 to node 1. The arc runs back from node 1 to node 0 about (0, 0)
  // with radius 1 and middle point (0, 1), closing a half disc that has only two corners.
  Network({{-1, 0}, {1, 0}}, {{{0, 1}}, {{1, 0, true, 0, 0, 1, 0, 1}}});
  RebuildRegions(ed, RegionKind::Slab);
  ASSERT_EQ(ed.Floor.Slab.size(), 1u);
  EXPECT_EQ(Corners(ed.Floor.Slab[0]).size(), 2u);
  // Two straight segments between the same nodes close nothing.
  Network({{-1, 0}, {1, 0}}, {{{0, 1}}, {{1, 0}}});
  RebuildRegions(ed, RegionKind::Slab);
  EXPECT_TRUE(ed.Floor.Slab.empty());
}

TEST_F(FszRegionsTest, FacesOfTwentyCornersAreNeverFound) {
  // Regular polygons of radius 10 centred on the origin: 19 corners yields one region and 20
  // yields none.
  for (int n : {19, 20}) {
    std::vector<GeoPoint> nodes;
    std::vector<Seg> ring;
    for (int k = 0; k < n; ++k) {
      const double t = 2 * std::numbers::pi * k / n;
      nodes.push_back({static_cast<float>(10 * std::cos(t)), static_cast<float>(10 * std::sin(t))});
      ring.push_back({k, (k + 1) % n});
    }
    Network(nodes, {ring});
    RebuildRegions(ed, RegionKind::Slab);
    EXPECT_EQ(ed.Floor.Slab.size(), n == 19 ? 1u : 0u) << n;
  }
}

TEST_F(FszRegionsTest, DanglingSegmentStopsThePressureSlabWalkOnly) {
  // A square with segments from corners 0 and 2 into its inside: every
  // pressure-slab walk turns into one of them at a corner it passes.
  Network({{0, 0}, {6, 0}, {6, 5}, {0, 5}, {2, 2}, {4, 3}},
          {{{0, 1}, {1, 2}, {2, 3}, {3, 0}}, {{0, 4}}, {{2, 5}}});
  // The dangling segments do not stop the slab walk, which still finds the square.
  RebuildRegions(ed, RegionKind::Slab);
  EXPECT_EQ(Faces(RegionKind::Slab), (std::set<std::set<int32_t>>{{0, 1, 2, 3}}));
  RebuildRegions(ed, RegionKind::RPlate);
  EXPECT_TRUE(ed.Floor.RPlate.empty());
}

TEST_F(FszRegionsTest, UnnamedNewRegionsTakeTheBottomTreatmentOfTheirFloor) {
  const struct {
    int32_t floor;
    RegionKind kind;
    int32_t below;
  } cases[] = {{1, RegionKind::Slab, 1}, {2, RegionKind::Slab, 0}, {3, RegionKind::Slab, 0},
               {1, RegionKind::RPlate, 4}, {2, RegionKind::RPlate, 4}};
  for (const auto& c : cases) {
    // Each case rebuilds the fixture with c.floor passed to Make.
    Make({6}, {5}, 3, c.floor);
    RebuildRegions(ed, c.kind);
    ASSERT_EQ(ed.Floor.Regions(c.kind).size(), 1u);
    EXPECT_EQ(ed.Floor.Regions(c.kind)[0].Below, c.below) << c.floor;
  }
}

TEST_F(FszRegionsTest, RegionKeepsItsDataWhenANodeIsInsertedOnItsSide) {
  Make({6}, {5});
  RebuildRegions(ed, RegionKind::Slab);
  FszSlabRec& r = ed.Floor.Slab[0];
  r.Name = "S1";
  r.Level = -0.05f;
  r.Below = 3;
  r.OpenCount = 1;
  r.OpenName[0] = "V1";
  r.StepCount = 1;
  r.StepValue[0] = 150;
  // Marking sets only the slab flag, because only slabs exist at this point.
  MarkRegionsForRebuild(ed.Floor);
  EXPECT_TRUE(ed.Floor.SlabRebuild);
  EXPECT_FALSE(ed.Floor.RPlateRebuild);

  // A new node at the front of the table on the middle of the bottom side:
  // every old index moves up by one.
  FszFloor& f = ed.Floor;
  FszMemberRec mid;
  mid.X = 3;
  // Inserting at the front shifts every existing node index up by one, so every line endpoint is
  // renumbered to match.
  f.Column.insert(f.Column.begin(), mid);
  f.ColumnIron.emplace_back();
  for (auto& line : f.Line)
    for (FszLineRec& s : line) {
      ++s.StartPoint;
      ++s.EndPoint;
    }
  const int32_t l = LineOf(1, 2);
  const int32_t s = SegOf(l, 1, 2);
  // Segment 1-2 is split at the new node 0: the original now ends there and its copy starts there.
  FszLineRec second = f.Line[static_cast<size_t>(l)][static_cast<size_t>(s)];
  f.Line[static_cast<size_t>(l)][static_cast<size_t>(s)].EndPoint = 0;
  second.StartPoint = 0;
  f.Line[static_cast<size_t>(l)].insert(f.Line[static_cast<size_t>(l)].begin() + s + 1, second);
  // GBW and both side tables each get one more entry, keeping them as long as the split line.
  f.GBW[static_cast<size_t>(l)].emplace_back();
  f.SlabSide[static_cast<size_t>(l)].emplace_back();
  f.RPlateSide[static_cast<size_t>(l)].emplace_back();

  // Saving is expected to rebuild the marked slabs and clear the flag. The rebuilt region is
  // matched to the old one by its corners, so its name, level, openings and steps survive.
  ASSERT_TRUE(SaveFszFloor(ed));
  EXPECT_FALSE(ed.Floor.SlabRebuild);
  ASSERT_EQ(ed.Floor.Slab.size(), 1u);
  const FszSlabRec& n = ed.Floor.Slab[0];
  EXPECT_EQ(Faces(RegionKind::Slab), (std::set<std::set<int32_t>>{{1, 2, 3, 4}}));
  EXPECT_EQ(n.Name, "S1");
  EXPECT_FLOAT_EQ(n.Level, -0.05f);
  EXPECT_EQ(n.Below, 3);
  EXPECT_EQ(n.OpenName[0], "V1");
  EXPECT_EQ(n.StepValue[0], 150);
}

// A candidate matches a stored region when it has the same corner cycle from any start in either
// direction. {9, 2, 4, 7} is a rotation and {9, 7, 4, 2} is a reversal. {4, 9, 7, 2} has the same
// nodes in another cycle and must fail, as must a shorter list or a changed node.
TEST_F(FszRegionsTest, SameCornersInEitherDirectionFromAnyCorner) {
  std::vector<FszSlabRec> regions(1);
  regions[0].SPoint.fill(kFszNone);
  const std::array<int32_t, 4> stored{4, 7, 9, 2};
  std::copy(stored.begin(), stored.end(), regions[0].SPoint.begin());
  const std::vector<std::vector<int32_t>> same{{4, 7, 9, 2}, {9, 2, 4, 7}, {9, 7, 4, 2}};
  const std::vector<std::vector<int32_t>> other{{4, 7, 9}, {4, 9, 7, 2}, {5, 7, 9, 2}};
  for (const auto* set : {&same, &other})
    for (const auto& c : *set) {
      std::array<int32_t, kFszRegionSlots> cand;
      cand.fill(kFszNone);
      std::copy(c.begin(), c.end(), cand.begin());
      int32_t at = -1;
      // On a match, at receives the index of the matching region; otherwise it stays -1.
      EXPECT_EQ(FindSameRegion(regions, 1, cand, &at), set == &same);
      EXPECT_EQ(at, set == &same ? 0 : -1);
    }
}

TEST_F(FszRegionsTest, BoundaryMarksMoveBetweenGirderMarksAndSides) {
  Make({6}, {5});
  // With the pressure-slab group active, only RPlateSide receives the marks.
  ed.InpGroup = kGroupRPlate;
  // A Sel of -100 is stored as NoBoundary 1 and a Sel of -2 is not. Storing clears both Sel
  // values, and showing puts -100 back on the marked girder.
  ed.Floor.Gbw(0, 0).Sel = -100;
  ed.Floor.Gbw(1, 0).Sel = -2;
  StoreBoundaryExclusions(ed);
  EXPECT_EQ(ed.Floor.RPlateSide[0][0].NoBoundary, 1);
  EXPECT_EQ(ed.Floor.RPlateSide[1][0].NoBoundary, 0);
  EXPECT_EQ(ed.Floor.SlabSide[0][0].NoBoundary, 0);
  EXPECT_EQ(ed.Floor.Gbw(0, 0).Sel, 0);
  EXPECT_EQ(ed.Floor.Gbw(1, 0).Sel, 0);
  ShowBoundaryExclusions(ed);
  EXPECT_EQ(ed.Floor.Gbw(0, 0).Sel, -100);
  // Node 99 is not among the rectangle's four nodes and counts as a dead end, while corner 0 does
  // not.
  EXPECT_TRUE(IsDeadEndNode(ed.Floor, 99));
  EXPECT_FALSE(IsDeadEndNode(ed.Floor, 0));
}

}  // namespace
}  // namespace vorb
