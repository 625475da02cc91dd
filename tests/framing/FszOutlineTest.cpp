// Outlines of footings and columns of every shape, and of straight and arc
// member bands cut back to the faces at their ends.
#include <gtest/gtest.h>

#include <cmath>

#include "framing/FszOutline.h"
#include "FszFixture.h"

namespace vorb {
namespace {

using namespace test;

// Nodes 0 (0,0) 1 (6,0) 2 (0,5) 3 (6,5); lines Y1 (0-1), Y2 (2-3), X1 (0-2), X2 (1-3).
struct FszOutlineTest : FszFixture {
  void SetUp() override { Make({6}, {5}); }

  // Copies the first n points of the node outline arrays. Footings and rectangular columns fill
  // all 12, an arched column uses 8, and a round column uses only the first two.
  std::vector<GeoPoint> NodeOutline(size_t n = 12) const {
    std::vector<GeoPoint> out;
    for (size_t i = 0; i < n; ++i) out.push_back({ed.Work.NodeOutlineX[i], ed.Work.NodeOutlineY[i]});
    return out;
  }
  // Reads corner i of the member band. The band has 8 corners, and the tests read each end's edge
  // points in pairs (0/7 at the start, 3/4 at the end).
  GeoPoint Corner(size_t i) const { return {ed.Work.MemberOutlineX[i], ed.Work.MemberOutlineY[i]}; }
};

// Asserts that both sizes match before walking the points, so a short outline fails cleanly
// instead of reading past `want`. Each failure names the index of its point.
void ExpectPoints(const std::vector<GeoPoint>& got, const std::vector<GeoPoint>& want, float tol = 1e-5f) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, tol) << "point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, tol) << "point " << i;
  }
}

// Each corner takes three points, going anticlockwise from the left edge near the bottom-left.
// Shape 1 repeats the corner's second cut point, so its outline runs straight across the chamfer.
// Shape 3 puts an inner corner there instead, which makes a notch.
TEST_F(FszOutlineTest, FootingCornersAreChamferedOrNotched) {
  // 2.0 × 1.6 about node 0; cuts TL (0.1, 0.2), TR (0.3, 0.4), BL (0.5, 0.6), BR (0.7, 0.8).
  for (int32_t shape : {1, 3}) {
    SCOPED_TRACE(shape);
    // Clears the footing list so that each pass finds only the footing it adds.
    ed.Lists.Lst.Footing.clear();
    FootingLstRec& f = AddFooting("F1", 2.0f, 1.6f, shape);
    // Holds x,y pairs for TL, TR, BL, BR. For example, BL (0.5, 0.6) on the corner (-1, -0.8)
    // gives (-1, -0.2) and (-0.5, -0.8).
    f.CutSize = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    ed.Floor.Column[0].Name = "F1";
    EXPECT_EQ(CalcColumnOutline(ed, 0), "F1");
    const bool n = shape == 3;
    ExpectPoints(NodeOutline(), {{-1.0f, -0.2f},
                                 {-0.5f, n ? -0.2f : -0.8f},
                                 {-0.5f, -0.8f},
                                 {0.3f, -0.8f},
                                 {0.3f, n ? 0.0f : -0.8f},
                                 {1.0f, 0.0f},
                                 {1.0f, 0.4f},
                                 {0.7f, n ? 0.4f : 0.8f},
                                 {0.7f, 0.8f},
                                 {-0.9f, 0.8f},
                                 {-0.9f, n ? 0.6f : 0.8f},
                                 {-1.0f, 0.6f}});
  }
  // A footing no list holds is a 1.0 m square.
  ed.Floor.Column[1].Name = "F9";
  // Node 1 sits at (6,0), so the default square starts at x = 6 - 0.5 and ends at y = 0.5.
  CalcColumnOutline(ed, 1);
  EXPECT_FLOAT_EQ(ed.Work.NodeOutlineX[0], 5.5f);
  EXPECT_FLOAT_EQ(ed.Work.NodeOutlineY[11], 0.5f);
}

TEST_F(FszOutlineTest, ColumnShapes) {
  const float s = 0.6f;
  AddColumn(2, "C1", s, 0.4f);
  AddColumn(2, "C4", s, 0.4f, 4, 0.2f);
  AddColumn(2, "C2", 0.35f, 0.35f, 2);
  AddColumn(2, "C3", s, 0.4f, 3, 0.1f);
  AddColumn(2, "C5", s, 0.4f, 3, 0.0f);
  FszMemberRec& n = ed.Floor.Column[3];  // (6, 5)
  // Builds a 0.6 × 0.4 rectangle about (6,5), spanning x 5.7–6.3 and y 4.8–5.2. The third point's
  // x sets the top width, and copies of the top-left corner pad the outline to 12 points.
  auto rect = [&](float topLeftX) {
    std::vector<GeoPoint> p{{5.7f, 4.8f}, {6.3f, 4.8f}, {topLeftX, 5.2f}};
    for (int i = 3; i < 12; ++i) p.push_back({5.7f, 5.2f});
    return p;
  };
  n.Name = "C1";
  CalcColumnOutline(ed, 3);
  EXPECT_EQ(ed.Work.ColumnShape, 1);
  ExpectPoints(NodeOutline(), rect(6.3f));
  n.Name = "C4";  // bottom 0.6 wide, top 0.2 wide, square on the left
  CalcColumnOutline(ed, 3);
  // Starting from the left at 5.7, the 0.2 top ends at x 5.9.
  ExpectPoints(NodeOutline(), rect(5.9f));
  n.Name = "C5";  // an arched side without rise is a rectangle
  CalcColumnOutline(ed, 3);
  EXPECT_EQ(ed.Work.ColumnShape, 1);
  ExpectPoints(NodeOutline(), rect(6.3f));
  n.Name = "C2";
  CalcColumnOutline(ed, 3);
  // A round column stores its centre first, then its radius (here its size, 0.35) in the x of the
  // second point.
  ExpectPoints(NodeOutline(2), {{6, 5}, {0.35f, 0}});
  n.Name = "C3";  // 0.4 deep plus a rise of 0.1, centred
  CalcColumnOutline(ed, 3);
  // The arc's radius comes from its half-chord 0.3 and rise 0.1: (0.09 + 0.01) / 0.2 = 0.5. The
  // total depth of 0.5 is centred, so the body runs from y 4.75 to 5.15 and the arc centre lies at
  // 5.15 - 0.4 = 4.75.
  const float r = (0.3f * 0.3f + 0.1f * 0.1f) / 0.2f;
  ExpectPoints(NodeOutline(8), {{5.7f, 5.15f},
                                {5.7f, 4.75f},
                                {6.3f, 4.75f},
                                {6.3f, 5.15f},
                                {6.0f, 5.15f - (r - 0.1f)},
                                {6.0f, 5.25f},
                                {0.1f, 0},
                                {r, 0}});
  n.Name = "C9";  // unknown: 0.5 m square
  CalcColumnOutline(ed, 3);
  // Gives 6 - 0.25, half of the 0.5 m default.
  EXPECT_FLOAT_EQ(ed.Work.NodeOutlineX[0], 5.75f);
}

// A quarter turn swaps the 0.4 × 0.8 column, so it spans 0.8 in x. With its x face on the node, x
// runs 0 to 0.8 while y stays centred at ±0.2.
TEST_F(FszOutlineTest, QuarterTurnedColumnSetsItsFaceAgainstItsOtherSize) {
  AddColumn(2, "C1", 0.4f, 0.8f);
  FszMemberRec& n = ed.Floor.Column[0];
  n.Name = "C1";
  n.Rotation = 0.25f;
  n.EccModeX = 1;  // x face on the node
  CalcColumnOutline(ed, 0);
  // These starting bounds lie well outside any point of the 6 × 5 grid.
  float minX = 99, maxX = -99, minY = 99, maxY = -99;
  for (const GeoPoint& p : NodeOutline(4)) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_NEAR(minX, 0.0f, 1e-5);
  EXPECT_NEAR(maxX, 0.8f, 1e-5);
  EXPECT_NEAR(minY, -0.2f, 1e-5);
  EXPECT_NEAR(maxY, 0.2f, 1e-5);
}

TEST_F(FszOutlineTest, FootingWithoutAColumnAboveShowsNothingInTheUpperPass) {
  AddFooting("F1", 1.2f, 1.2f);
  ed.Floor.Column[0].Name = "F1";
  ed.Floor.UpperColumn = ed.Floor.Column;
  ed.Floor.UpperColumn[0].Name.clear();
  ed.UpperColumnPass = true;
  // With the upper name cleared, the footing below is not drawn, and the call returns an empty
  // name.
  EXPECT_EQ(CalcColumnOutline(ed, 0), "");
  AddBaseColumn(3, "C7", 0.5f, 0.5f);
  ed.Floor.UpperColumn[0].Name = "C7";
  EXPECT_EQ(CalcColumnOutline(ed, 0), "C7");
  // The 0.5 square base column is centred on node 0, so it starts at -0.25.
  EXPECT_FLOAT_EQ(ed.Work.NodeOutlineX[0], -0.25f);
  EXPECT_FALSE(ed.UpperColumnFound);
}

TEST_F(FszOutlineTest, GirderEndsAtTheInnerFacesOfItsColumns) {
  AddColumn(2, "C1", 0.6f, 0.6f);
  AddColumn(2, "C2", 1.0f, 1.0f, 2);  // round, radius 1.0
  AddGirder(2, "G1", 0.4f, 0.7f);
  ed.InpGroup = kGroupGirder;
  ed.Floor.Column[0].Name = "C1";
  ed.Floor.Column[1].Name = "C1";
  Member(0, 1).Name = "G1";
  CalcMemberOutline(ed, 0, 0, 0);
  // With 0.6 columns at both ends, the 0.4 wide girder runs from 0.3 to 6 - 0.3, with edges at y
  // ±0.2.
  const float xs[8] = {0.3f, 0.3f, 5.7f, 5.7f, 5.7f, 5.7f, 0.3f, 0.3f};
  const float ys[8] = {-0.2f, -0.2f, -0.2f, -0.2f, 0.2f, 0.2f, 0.2f, 0.2f};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(Corner(i).x, xs[i], 1e-5) << i;
    EXPECT_EQ(Corner(i).y, ys[i]) << i;  // exactly horizontal
  }
  EXPECT_FLOAT_EQ(ed.Work.MemberWidth, 0.4f);
  // The label sits at the span's midpoint.
  EXPECT_FLOAT_EQ(ed.Work.LabelX, 3.0f);
  // A round column: the end lies on its circle.
  ed.Floor.Column[1].Name = "C2";
  CalcMemberOutline(ed, 0, 0, 0);
  // The edge at y 0.2 meets the radius-1.0 circle at x = 6 - √(1 - 0.2²) ≈ 5.020.
  EXPECT_NEAR(Corner(3).x, 6 - std::sqrt(1.0f - 0.04f), 1e-3);
  EXPECT_NEAR(Corner(4).x, 6 - std::sqrt(1.0f - 0.04f), 1e-3);
}

TEST_F(FszOutlineTest, GirderEndsOnTheSideOfTheGirderRunningThrough) {
  AddColumn(2, "C1", 0.6f, 0.6f);
  AddGirder(2, "G1", 0.4f, 0.6f);
  AddGirder(2, "G2", 0.5f, 0.8f);
  ed.InpGroup = kGroupGirder;
  ed.Floor.Column[0].Name = "C1";
  Member(0, 1).Name = "G1";
  Member(1, 3).Name = "G2";  // through node 1, which has no column
  CalcMemberOutline(ed, 0, 0, 0);
  EXPECT_NEAR(Corner(0).x, 0.3f, 1e-5);
  // With no column at node 1, G1 stops at the near side of the 0.5 wide G2, at 6 - 0.25.
  EXPECT_NEAR(Corner(3).x, 5.75f, 1e-4);
  EXPECT_NEAR(Corner(4).x, 5.75f, 1e-4);
  // A node whose column has no size counts as having none.
  AddColumn(2, "C0", 0, 0);
  ed.Floor.Column[1].Name = "C0";
  CalcMemberOutline(ed, 0, 0, 0);
  EXPECT_NEAR(Corner(3).x, 5.75f, 1e-4);
}

TEST_F(FszOutlineTest, VerticalBandKeepsExactlyVerticalEdges) {
  AddGirder(2, "G1", 0.4f, 0.6f);
  ed.InpGroup = kGroupGirder;
  Member(0, 2).Name = "G1";  // node 0 below node 2
  // Node 0 lies below node 2, so corner 0 takes the +0.2 side. Exact equality checks that both
  // ends share one x with no rounding drift.
  CalcMemberOutline(ed, LineOf(0, 2), 0, 0);
  EXPECT_EQ(Corner(0).x, Corner(3).x);
  EXPECT_EQ(Corner(7).x, Corner(4).x);
  EXPECT_NEAR(Corner(0).x, 0.2f, 1e-5);
  EXPECT_NEAR(Corner(7).x, -0.2f, 1e-5);
}

TEST_F(FszOutlineTest, ArcBandAlongItsCircleCutByTheColumns) {
  // Segment Y1 made a quarter circle of radius 5 about (0,0) from node 1
  // at (5,0) to node 2 at (0,5).
  ed.Floor.Column[1].X = 5;
  FszGbwRec& a = ed.Floor.Gbw(0, 0);
  a.Kind = kSegArc;
  a.ArcStColumn = 1;
  a.ArcEdColumn = 2;
  a.Radius = 5;
  a.Name = "G1";
  AddGirder(2, "G1", 0.4f, 0.6f);
  ed.InpGroup = kGroupGirder;
  CalcMemberOutline(ed, 0, 0, 0);
  // The inner edge (corners 0–3) lies at radius 5 - 0.2 = 4.8, and the outer edge (corners 4–7) at
  // 5.2.
  const GeoPoint plain[8] = {{4.8f, 0}, {4.8f, 0}, {0, 4.8f}, {0, 4.8f}, {0, 5.2f}, {0, 5.2f}, {5.2f, 0}, {5.2f, 0}};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(Corner(i).x, plain[i].x, 1e-4) << i;
    EXPECT_NEAR(Corner(i).y, plain[i].y, 1e-4) << i;
  }
  // The label sits at the arc's middle: 5·cos 45° ≈ 3.5355.
  EXPECT_NEAR(ed.Work.LabelX, 3.5355f, 1e-3);
  // A 0.6 m column at the start: both edges end on its top face.
  AddColumn(2, "C1", 0.6f, 0.6f);
  ed.Floor.Column[1].Name = "C1";
  CalcMemberOutline(ed, 0, 0, 0);
  // The column's top face lies at y 0.3, and each edge meets it where x = √(R² - 0.3²) for its own
  // radius R.
  EXPECT_NEAR(Corner(0).x, std::sqrt(4.8f * 4.8f - 0.09f), 1e-3);
  EXPECT_NEAR(Corner(0).y, 0.3f, 1e-3);
  EXPECT_NEAR(Corner(7).x, std::sqrt(5.2f * 5.2f - 0.09f), 1e-3);
  EXPECT_NEAR(Corner(7).y, 0.3f, 1e-3);
  // Node 2 has no column, so the inner edge ends there, on the y axis.
  EXPECT_NEAR(Corner(3).y, 4.8f, 1e-4);
}

}  // namespace
}  // namespace vorb
