// Plan shapes collected from the framing plan: vertices, areas, label
// points and the outline vertex records of columns, footings and members.
#include <gtest/gtest.h>

#include <cmath>

#include "framing/FszMembers.h"
#include "framing/FszShapes.h"
#include "framing/FszSpans.h"
#include "FszFixture.h"

namespace vorb {
namespace {

using namespace test;

// Nodes 0 (0,0) 1 (6,0) 2 (0,5) 3 (6,5); lines Y1 (0-1), Y2 (2-3), X1 (0-2), X2 (1-3).
struct FszShapesTest : FszFixture {
  void SetUp() override {
    Make({6}, {5});
    AddColumn(2, "C1", 0.6f, 0.6f);
    AddColumn(2, "C2", 0.35f, 0.35f, 2);
    AddGirder(2, "G1", 0.4f, 0.6f);
  }
  const PlanShapeRec& Only() {
    EXPECT_EQ(ed.PlanShapes.size(), 1u);
    return ed.PlanShapes.at(0);
  }
};

TEST_F(FszShapesTest, SquareColumnIsARectangleOfFourVertices) {
  ed.Floor.Column[3].Name = "C1";
  CollectPlanShapes(ed);
  const PlanShapeRec& s = Only();
  EXPECT_EQ(s.Kind, 1);
  EXPECT_EQ(s.Source, 3);
  EXPECT_EQ(s.VertexCount, 4);
  EXPECT_FLOAT_EQ(s.Area, 0.36f);
  EXPECT_FLOAT_EQ(s.LabelX, 6.0f);
  EXPECT_FLOAT_EQ(s.LabelY, 5.0f);
  EXPECT_EQ(s.RunFirst, 1);  // a column
  EXPECT_EQ(s.RunCount, 0);
  EXPECT_FLOAT_EQ(s.Level2, -1.0f);
  EXPECT_FLOAT_EQ(s.Level1, 3.5f);  // no level of its own: the storey height
  EXPECT_FALSE(ed.Collect.Any());
  BuildOutlineVertices(ed);
  ASSERT_EQ(ed.OutlineVertices.size(), 4u);
  EXPECT_EQ(ed.PlanShapes[0].OutlineFirst, 0);
  EXPECT_EQ(ed.PlanShapes[0].OutlineEnd, 4);
  EXPECT_EQ(ed.OutlineVertices[0].EdgeForm, 0);
  EXPECT_EQ(ed.OutlineVertices[0].VertexFlag, 1);
  EXPECT_EQ(ed.OutlineVertices[0].Kind, 1);
  EXPECT_EQ(EncodeRecord(ed.OutlineVertices[0]).size(), 44u);
}

TEST_F(FszShapesTest, TurnedSquareIsTriangulated) {
  FszMemberRec& n = ed.Floor.Column[3];
  n.Name = "C1";
  n.AxisAngle = 1.0f / 12;  // 30 degrees
  CollectPlanShapes(ed);
  const PlanShapeRec& s = Only();
  ASSERT_EQ(s.VertexCount, 4);
  EXPECT_NEAR(s.Area, 0.36f, 1e-5);
  // The label point is the centroid of the larger of the two triangles, of
  // the first when they are equal.
  const GeoPoint v[4] = {{s.X[0], s.Y[0]}, {s.X[1], s.Y[1]}, {s.X[2], s.Y[2]}, {s.X[3], s.Y[3]}};
  const bool second = TriangleArea(v[0], v[2], v[3]) > TriangleArea(v[0], v[1], v[2]);
  GeoPoint c;
  ASSERT_TRUE(second ? TriangleCentroid(v[0], v[2], v[3], c) : TriangleCentroid(v[0], v[1], v[2], c));
  EXPECT_NEAR(s.LabelX, c.x, 1e-4);
  EXPECT_NEAR(s.LabelY, c.y, 1e-4);
  EXPECT_GT(std::hypot(s.LabelX - 6.0f, s.LabelY - 5.0f), 0.05f);
}

TEST_F(FszShapesTest, RoundColumnIsOneArcVertexWithoutArea) {
  ed.Floor.Column[0].Name = "C1";
  ed.Floor.Column[3].Name = "C2";
  CollectPlanShapes(ed);
  ASSERT_EQ(ed.PlanShapes.size(), 2u);
  const PlanShapeRec& s = ed.PlanShapes[1];
  EXPECT_EQ(s.OutlineForm, 12);
  EXPECT_EQ(s.VertexCount, 1);
  EXPECT_FLOAT_EQ(s.Area, 0.0f);
  EXPECT_FLOAT_EQ(s.LabelX, 0.0f);
  // Nothing of the square column registered before carries over.
  EXPECT_FLOAT_EQ(s.X[0], 0.0f);
  EXPECT_FLOAT_EQ(s.Y[0], 0.0f);
  EXPECT_FLOAT_EQ(s.X[1], 0.0f);
  EXPECT_FLOAT_EQ(s.ArcR[1], 0.0f);
  BuildOutlineVertices(ed);
  ASSERT_EQ(ed.OutlineVertices.size(), 5u);
  const CpxOutlineVertex& v = ed.OutlineVertices[4];
  EXPECT_EQ(v.EdgeForm, 2);
  EXPECT_FLOAT_EQ(v.X, 6.0f - 0.35f);
  EXPECT_FLOAT_EQ(v.Y, 5.0f);
  EXPECT_FLOAT_EQ(v.ArcCX, 6.0f);
  EXPECT_FLOAT_EQ(v.ArcR, 0.35f);
}

TEST_F(FszShapesTest, FootingsAndGirdersInListOrder) {
  ed.Floor.Column[1].Name = "F1";
  ed.Floor.Column[0].Name = "C1";
  ed.Floor.Column[0].Level = kFszBaseColumnOnly;  // base column only: not a shape
  Member(2, 3).Name = "G1";
  Member(2, 3).TopSt = -0.05f;
  Member(1, 3).WallName = "W1";
  Member(1, 3).HeightEd = 2.8f;
  CollectPlanShapes(ed);
  ASSERT_EQ(ed.PlanShapes.size(), 3u);
  const PlanShapeRec& f = ed.PlanShapes[0];
  EXPECT_EQ(f.Source, 1);
  EXPECT_EQ(f.RunFirst, 0);
  EXPECT_EQ(f.RunCount, 1);
  EXPECT_FLOAT_EQ(f.Area, 1.0f);
  const PlanShapeRec& g = ed.PlanShapes[1];
  EXPECT_EQ(g.Kind, 2);
  EXPECT_EQ(g.Source, 1);  // line Y2
  EXPECT_EQ(g.RunFirst, 0);
  EXPECT_EQ(g.RunCount, 1);
  EXPECT_FLOAT_EQ(g.Level1, -0.05f);
  EXPECT_FLOAT_EQ(g.Level2, 0.0f);  // not set: the girder's top from its list
  EXPECT_EQ(g.VertexCount, 4);
  EXPECT_NEAR(g.Area, 6 * 0.4f, 1e-4);
  const PlanShapeRec& w = ed.PlanShapes[2];
  EXPECT_EQ(w.Kind, 5);
  EXPECT_EQ(w.Name, "W1");
  EXPECT_FLOAT_EQ(w.Level2, 2.8f);
  EXPECT_FLOAT_EQ(w.Level1, kFszUnsetLevel);
}

TEST_F(FszShapesTest, ArcGirderCarriesItsTwoRadiiAndALabelOnItsCentreArc) {
  ed.Floor.Column[1].X = 5;
  FszGbwRec& a = ed.Floor.Gbw(0, 0);
  a.Kind = kSegArc;
  a.ArcStColumn = 1;
  a.ArcEdColumn = 2;
  a.Radius = 5;
  a.Name = "G1";
  CollectPlanShapes(ed);
  const PlanShapeRec& s = Only();
  EXPECT_EQ(s.OutlineForm, 2);
  ASSERT_EQ(s.VertexCount, 4);
  EXPECT_FLOAT_EQ(s.ArcR[0], 4.8f);
  EXPECT_FLOAT_EQ(s.ArcR[1], 0.0f);
  EXPECT_FLOAT_EQ(s.ArcR[2], -5.2f);
  // The area counts each arc by its middle point: the hexagon of the four
  // corners and the two arc middles.
  const double mi = 4.8 / std::sqrt(2.0), mo = 5.2 / std::sqrt(2.0);
  const double hexagon = (4.8 * mi + mi * 4.8 - mo * 5.2 - 5.2 * mo) / -2;
  EXPECT_NEAR(s.Area, hexagon, 1e-3);
  BuildOutlineVertices(ed);
  const PlanShapeRec& t = ed.PlanShapes[0];
  EXPECT_NEAR(std::hypot(t.LabelX, t.LabelY), 5.0f, 1e-4);
  EXPECT_NEAR(t.LabelX, t.LabelY, 1e-4);  // midway along the quarter
  EXPECT_EQ(ed.OutlineVertices[0].EdgeForm, 2);
  EXPECT_EQ(ed.OutlineVertices[1].EdgeForm, 0);
}

TEST_F(FszShapesTest, RegistrationWalksTheOutlineBuffer) {
  ed.InpGroup = kGroupNode;
  auto& x = ed.Work.NodeOutlineX;
  auto& y = ed.Work.NodeOutlineY;
  // A closed square whose buffer repeats its first point at the fifth
  // place, then garbage; and two points 0.004 m apart.
  const float px[12] = {0, 1, 1, 0, 0, 7, 7, 7, 7, 7, 7, 7}, py[12] = {0, 0, 1, 1, 0.002f, 9, 9, 9, 9, 9, 9, 9};
  std::copy(std::begin(px), std::end(px), x.begin());
  std::copy(std::begin(py), std::end(py), y.begin());
  RegisterPlanShape(ed, 0, 1, 0, 1, 0, 0, -1, "C1", 0, 0, 0, 0);
  ASSERT_EQ(ed.PlanShapes.size(), 1u);
  EXPECT_EQ(ed.PlanShapes[0].VertexCount, 4);
  x[1] = 0.004f;
  x[2] = 0.004f;
  y[1] = 0;
  y[2] = 0.004f;
  RegisterPlanShape(ed, 0, 1, 0, 1, 0, 0, -1, "C1", 0, 0, 0, 0);
  ASSERT_EQ(ed.PlanShapes.size(), 2u);
  EXPECT_EQ(ed.PlanShapes[1].VertexCount, 3);
  // Regions are never shapes.
  ed.InpGroup = kGroupSlab;
  RegisterPlanShape(ed, 0, 4, 0, 0, 0, 0, 0, "S1", 0, 0, 0, 0);
  EXPECT_EQ(ed.PlanShapes.size(), 2u);
}

TEST_F(FszShapesTest, FloorWithoutMembersHasNoShapes) {
  CollectPlanShapes(ed);
  BuildOutlineVertices(ed);
  EXPECT_TRUE(ed.PlanShapes.empty());
  EXPECT_TRUE(ed.OutlineVertices.empty());
}

}  // namespace
}  // namespace vorb
