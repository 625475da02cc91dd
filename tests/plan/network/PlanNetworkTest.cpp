/*
 * Tests the plan network helpers on a bare two-floor model. Add appends a member's outline
 * vertices and object record to a floor and returns the object's index. The tests cover snapping,
 * label centres, node runs, outline areas in the work block, members inside a wall, triangulation
 * sources and arc label points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plan/PlanFixture.h"
#include "plan/network/PlanNetwork.h"

namespace vorb {
namespace {

using test::Object;
using test::Vertex;

struct Network : ::testing::Test {
  PlanModel m;
  void SetUp() override {
    m.FloorCount = 2;
    // The vector has one entry more than FloorCount, because floors are numbered from 1.
    m.Floors.resize(3);
    m.CurFloor = 1;
  }
  // Adds a member with the outline and returns its index.
  int32_t Add(int32_t kind, std::initializer_list<std::pair<float, float>> pts, int32_t floor = 1) {
    PlanFloor& fl = m.Floor(floor);
    const auto first = static_cast<int32_t>(fl.OutlineVertices.size());
    for (auto [x, y] : pts) fl.OutlineVertices.push_back(Vertex(x, y));
    fl.PlanObjects.push_back(Object(kind, "M", first, static_cast<int32_t>(fl.OutlineVertices.size())));
    return static_cast<int32_t>(fl.PlanObjects.size()) - 1;
  }
};

TEST_F(Network, SnapAndCentre) {
  // Coordinates that are 0.005 off another vertex's coordinates snap onto it: (0.005, 1) becomes
  // (0, 1) and (1, 0.995) becomes (1, 1).
  const int32_t o = Add(1, {{0, 0}, {0.005f, 1.0f}, {1.0f, 0.995f}});
  SnapObjectVertices(m, 1, o);
  const auto& v = m.Floor(1).OutlineVertices;
  EXPECT_FLOAT_EQ(v[1].X, 0);
  EXPECT_FLOAT_EQ(v[1].Y, 1.0f);
  EXPECT_FLOAT_EQ(v[2].X, 1.0f);
  EXPECT_FLOAT_EQ(v[2].Y, 1.0f);

  const int32_t c = Add(1, {{-2, 1}, {4, 1}, {4, 3}, {-2, 3}});
  // The centre of the box from -2 to 4 by 1 to 3 is (1, 2). An object with an empty outline gets
  // LabelX 0.
  CalcObjectCentre(m, 1, c);
  EXPECT_FLOAT_EQ(m.Floor(1).PlanObjects[c].LabelX, 1);
  EXPECT_FLOAT_EQ(m.Floor(1).PlanObjects[c].LabelY, 2);
  m.Floor(1).PlanObjects.push_back(Object(1, "E", 0, 0));
  CalcObjectCentre(m, 1, 2);
  EXPECT_FLOAT_EQ(m.Floor(1).PlanObjects[2].LabelX, 0);
}

TEST_F(Network, NodeRunsAtTheEndOfTheListAndPointMembers) {
  PlanFloor& fl = m.Floor(1);
  for (int k = 0; k < 4; ++k) fl.Points.push_back(test::Point(static_cast<float>(k), 0));
  for (int k = 0; k < 3; ++k) {
    CpxNode n;
    n.Line = k == 0 ? 1 : 2;
    n.Segment = k == 0 ? 0 : k - 1;
    n.StartPoint = k;
    n.EndPoint = k + 1;
    fl.Nodes.push_back(n);
  }
  CpxPlanObject g = Object(2, "G1", 0, 0);
  g.Source = 2;
  g.RunCount = 2;
  fl.PlanObjects.push_back(g);
  fl.PlanObjects.push_back(Object(1, "C1", 0, 0));
  int32_t s = 0, e = 0;
  GetNodeRunEnds(m, 0, s, e);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 3) << "the run ends with the list";
  EXPECT_FLOAT_EQ(m.WorkSeg.x2, 3);
  GetObjectRunPoints(m, 1, 1, s, e);
  EXPECT_EQ(s, kPlanNone);
  EXPECT_EQ(e, kPlanNone);
  fl.PlanObjects[0].RunCount = 5;  // a run past the list is not found
  GetObjectRunPoints(m, 1, 0, s, e);
  EXPECT_EQ(s, kPlanNone);
  EXPECT_FALSE(GetObjectAxisEnds(m, 1, 0));
}

TEST_F(Network, AreasOfOutlines) {
  const int32_t rect = Add(1, {{0, 0}, {3.336f, 0}, {3.336f, 2.004f}, {0, 2.004f}});
  ASSERT_TRUE(LoadObjectToWorkBlock(m, rect));
  // This rectangle is measured from sides rounded to hundredths, 3.34 by 2.00. The turned copy
  // below gets the exact 3.336 by 2.004.
  EXPECT_FLOAT_EQ(CalcOutlineArea(m, rect), 3.34f * 2.00f);

  // Turned by 30 degrees: not a rectangle, the exact sum of two triangles.
  const double c = std::cos(3.14159265358979 / 6), s = std::sin(3.14159265358979 / 6);
  const auto turn = [&](float x, float y) {
    return std::pair<float, float>{static_cast<float>(x * c - y * s), static_cast<float>(x * s + y * c)};
  };
  const int32_t turned = Add(1, {turn(0, 0), turn(3.336f, 0), turn(3.336f, 2.004f), turn(0, 2.004f)});
  ASSERT_TRUE(LoadObjectToWorkBlock(m, turned));
  EXPECT_NEAR(CalcOutlineArea(m, turned), 3.336 * 2.004, 1e-3);

  // The outline is an L shape: 2 by 2 less a 1 by 1 corner, an area of 3.
  const int32_t l = Add(5, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  ASSERT_TRUE(LoadObjectToWorkBlock(m, l));
  EXPECT_NEAR(CalcOutlineArea(m, l), 3, 1e-4);

  // A quarter-circle segment: the arc middle joins the outline before it
  // is measured.
  const int32_t half = Add(1, {{1, 0}, {0, 1}});
  // An ArcR of 1 on the first vertex makes its edge a quarter arc. Measuring adds the arc's middle
  // point (√0.5, √0.5), giving three points in all.
  m.Floor(1).OutlineVertices[static_cast<size_t>(m.Floor(1).PlanObjects[half].OutlineFirst)].ArcR = 1;
  ASSERT_TRUE(LoadObjectToWorkBlock(m, half));
  CalcOutlineArea(m, kWorkBlockAsIs);
  ASSERT_EQ(m.ObjectWorkBlock.Count, 3);
  EXPECT_NEAR(m.ObjectWorkBlock.X[1], std::sqrt(0.5), 1e-3);
  EXPECT_NEAR(m.ObjectWorkBlock.Y[1], std::sqrt(0.5), 1e-3);

  // An outline run outside the vertex list is refused.
  m.Floor(1).PlanObjects.push_back(Object(1, "X", 2, 5000));
  EXPECT_FALSE(LoadObjectToWorkBlock(m, static_cast<int32_t>(m.Floor(1).PlanObjects.size()) - 1));
}

TEST_F(Network, PointMembersInsideAWall) {
  const int32_t wall = Add(5, {{0, 0}, {4, 0}, {4, 1}, {0, 1}});
  m.Floor(2).PlanObjects.clear();
  Add(1, {{1, 0.2f}, {1.5f, 0.2f}, {1.5f, 0.6f}}, 2);   // inside
  Add(1, {{4, 0}, {5, 0}, {5, 1}}, 2);                  // touches the corner only
  Add(1, {{6, 0}, {7, 0}, {7, 1}}, 2);                  // outside
  Add(2, {{1, 0.5f}, {2, 0.5f}, {2, 0.6f}}, 2);         // a girder ends the walk
  Add(1, {{2, 0.5f}, {3, 0.5f}, {3, 0.6f}}, 2);
  // Index 4 also lies inside the wall, but it comes after the girder at index 3, so only index 0
  // is collected.
  CollectObjectsInside(m, 2, wall);
  ASSERT_EQ(m.PickListA.size(), 1u);
  EXPECT_EQ(m.PickListA[0].Index, 0);
}

TEST_F(Network, TriangulationSourcesAndArcRegion) {
  const int32_t sq = Add(1, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  // With source 0 the index is an object: the square gives two triangles and becomes CurObject.
  // With source 1 the index is a room section block: DisplayCode -1 or a missing block gives 0,
  // and kWorkBlockAsIs reuses the loaded block.
  EXPECT_EQ(TriangulateWorkBlock(m, sq, 0), 2);
  EXPECT_EQ(m.CurObject, sq);
  m.RoomSectionBlocks.push_back(m.ObjectWorkBlock);
  m.RoomSectionBlocks[0].DisplayCode = -1;
  EXPECT_EQ(TriangulateWorkBlock(m, 0, 1), 0);
  EXPECT_EQ(TriangulateWorkBlock(m, 3, 1), 0) << "no such block";
  EXPECT_EQ(TriangulateWorkBlock(m, kWorkBlockAsIs, 1), 2);

  // A ring quarter between radii 1 and 2 about the origin: its label point
  // lies at radius 1.5 at 45 degrees.
  CpxWorkBlock& b = m.ObjectWorkBlock;
  b = CpxWorkBlock{};
  const float pts[4][2] = {{2, 0}, {0, 2}, {0, 1}, {1, 0}};
  b.Count = 4;
  for (int k = 0; k < 4; ++k) b.X[k] = pts[k][0], b.Y[k] = pts[k][1];
  b.ArcR[0] = 2;
  // The inner arc runs from (0, 1) to (1, 0) with a negative ArcR. The label point lies midway
  // between the two radii, at 1.5 and 45 degrees, about (1.061, 1.061).
  b.ArcR[2] = -1;
  ASSERT_TRUE(ArcRegionMidPoint(m));
  EXPECT_NEAR(b.CentreX, 1.5 * std::cos(3.14159265358979 / 4), 1e-3);
  EXPECT_NEAR(b.CentreY, 1.5 * std::sin(3.14159265358979 / 4), 1e-3);
}

}  // namespace
}  // namespace vorb
