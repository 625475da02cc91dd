/*
 * Checks turning a drawn line into points, nodes and wall members between two columns, 0.6 wide,
 * at (0, 0) and (6, 0), with a grid line crossing at x = 3. BuildLineNodes lists each point along
 * the line in m.PickListA with a code for what was met there, and makes a node for each stretch.
 * CollectMemberRuns then keeps only the stretches outside the columns. PlaceLine and PlaceMsPoint
 * go on to create the wall, set its end links and, for a free end, prepare the next chained line.
 */
#include <gtest/gtest.h>

#include "plan/network/PlanLineInput.h"
#include "plan/PlanOpsFixture.h"

namespace vorb {
namespace {

struct LineInput : test::PlanFloorFixture {
  MemberPanelInput panel;
  int32_t a = 0, b = 0, grid = 0, pA = 0, pB = 0;
  void SetUp() override {
    PlanFloorFixture::SetUp();
    pA = Pt(0, 0);
    pB = Pt(6, 0);
    // The vertical grid line at x = 3 crosses every input line along y = 0.
    grid = Node(1, 0, Pt(3, -5), Pt(3, 5));
    a = Column(pA);
    b = Column(pB);
    // Makes every new member a wall, kind 5, from entry W1 of width 200.
    m.Edit.TargetKind = 5;
    panel.Target = 2;
    panel.Entry = "W1[200*3000]";
    panel.EntryIndex = 2;
  }
  GeoPoint At(int32_t point) { return {F().Points[static_cast<size_t>(point)].X, F().Points[static_cast<size_t>(point)].Y}; }
};

TEST_F(LineInput, AWallFromColumnToColumnCrossesInOrder) {
  m.Edit.InputLine = {0.1f, 0, 5.9f, 0};
  m.Edit.LineStartPick = {a, 0};
  m.Edit.LineEndPick = {b, 0};
  const size_t pointsBefore = F().Points.size();
  const int32_t i0 = BuildLineNodes(m, 1);
  // Codes: a picked column's own index at an end, -(index + 1) on a column face, and -(node +
  // 10001) on a grid node. Along the line the points fall at A's face 0.3, the grid at 3 and B's
  // face 5.7.
  struct Row {
    int32_t code;
    float x;
  } expected[] = {{a, 0.1f}, {-(a + 1), 0.3f}, {-(grid + 10001), 3}, {-(b + 1), 5.7f}, {b, 5.9f}};
  ASSERT_EQ(m.PickListA.size(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(m.PickListA[k].Code, expected[k].code) << k;
    EXPECT_NEAR(At(m.PickListA[k].Index).x, expected[k].x, 1e-5) << k;
  }
  // Each of the five rows gets a new point.
  EXPECT_EQ(F().Points.size(), pointsBefore + 5);
  EXPECT_EQ(F().Points[static_cast<size_t>(m.PickListA[1].Index)].State, -(a + 1)) << "the crossing code as origin";
  ASSERT_EQ(F().Nodes.size(), 5u);
  // The grid node holds index 0, so the four new stretches start at 1, all on line key 2 with
  // segments 0 to 3.
  EXPECT_EQ(i0, 1);
  for (int32_t k = 0; k < 4; ++k) {
    const CpxNode& n = F().Nodes[static_cast<size_t>(i0 + k)];
    EXPECT_EQ(n.Line, 2);
    EXPECT_EQ(n.Segment, k);
    EXPECT_EQ(n.LineName, "AG2");
  }
  // The stretches 0.1 to 0.3 and 5.7 to 5.9 lie inside the columns, which leaves a single run over
  // nodes 2 and 3.
  CollectMemberRuns(m, i0);
  ASSERT_EQ(m.PickListA.size(), 1u) << "the stretches inside A and B are dropped";
  EXPECT_EQ(m.PickListA[0].Code, i0 + 1);
  EXPECT_EQ(m.PickListA[0].Index, i0 + 2);
}

TEST_F(LineInput, PlacingALinePickedOnTwoColumnFacesMakesOneWall) {
  m.Edit.InputLine = {0.1f, 0, 5.9f, 0};
  m.Edit.LineStartPick = {a, 1};  // the face x = 0.3
  m.Edit.LineEndPick = {b, 3};    // the face x = 5.7
  // Picking faces 1 and 3 makes the wall run from 0.3 to 5.7, built of the two runs split at the
  // grid.
  PlaceLine(m, panel);
  ASSERT_EQ(F().PlanObjects.size(), 3u);
  EXPECT_EQ(m.Edit.NewMembersFrom, 2);
  EXPECT_EQ(m.Edit.NewMembersTo, 3);
  const CpxPlanObject& w = F().PlanObjects[2];
  EXPECT_EQ(w.Kind, 5);
  EXPECT_EQ(w.Source, 2);
  EXPECT_EQ(w.RunFirst, 0);
  EXPECT_EQ(w.RunCount, 2);
  EXPECT_EQ(w.Links[kStartLink], a);
  EXPECT_EQ(w.Links[kEndLink], b);
  const auto out = Outline(2);
  EXPECT_TRUE(Has(out, 0.3f, 0.1f) && Has(out, 5.7f, -0.1f));
  // Placing clears the flags and crossing codes held on the nodes.
  for (size_t n = 1; n < F().Nodes.size(); ++n) {
    EXPECT_EQ(F().Nodes[n].Flag, 0);
    EXPECT_FLOAT_EQ(F().Nodes[n].CentreX, 0) << "crossing codes cleared";
  }
}

TEST_F(LineInput, NearPointsAreReusedAndCrossingsAtTheEndIgnored) {
  // This point lies within 0.0005 of the grid crossing and is reused for it.
  const int32_t near = Pt(3.0005f, 0);
  m.Edit.InputLine = {-2, 0, 5.705f, 0};  // ends within 0.01 of B's face
  const size_t before = F().Points.size();
  BuildLineNodes(m, 0);
  std::vector<int32_t> codes;
  for (const CpxListRow& r : m.PickListA) codes.push_back(r.Code);
  // The free ends get code 9999. Starting at -2, the line meets A's outline twice; its end at
  // 5.705 lies within 0.01 of B's face, so B is not listed. That makes four new points, since the
  // grid row reuses the near point.
  EXPECT_EQ(codes, (std::vector<int32_t>{9999, -(a + 1), -(a + 1), -(grid + 10001), 9999}));
  EXPECT_EQ(m.PickListA[3].Index, near);
  EXPECT_EQ(F().Points.size(), before + 4) << "start, A twice and the end";
}

TEST_F(LineInput, ATypedLineFromAColumnFaceChainsTheNextLine) {
  // The coordinates 9999 mark the end as open, to be set from the typed boxes.
  m.Edit.InputLine = {0.3f, 0.02f, 9999, 9999};
  m.Edit.LineStartPick = {a, 1};  // the face x = 0.3
  panel.FaceMode = 1;              // 交点外
  panel.Direction = 1;             // X: the start's y is kept
  LineEndInput end;
  // X 5400 from 0.3 gives an end at 5.7, and direction 1 ignores the typed Y, so y stays 0.02.
  end.Edit8 = "5400";
  end.Edit9 = "300";
  int rooms = 0;
  // The callback passed in runs once after placing.
  const LinePlaced placed = PlaceMsPoint(m, panel, end, [&] { ++rooms; });
  EXPECT_EQ(rooms, 1);
  ASSERT_EQ(F().PlanObjects.size(), 3u);
  const CpxPlanObject& w = F().PlanObjects[2];
  EXPECT_EQ(w.Links[kStartLink], a);
  EXPECT_EQ(w.Links[kEndLink], kPlanNone) << "B's face within 0.01 of the free end is ignored";
  const GeoPoint e = At(w.Links[kEndPoint]);
  EXPECT_NEAR(e.x, 5.7f, 1e-4);
  EXPECT_NEAR(e.y, 0.02f, 1e-4);
  // Because the end is free, the placing chains: sub-mode 2, the new wall selected, and the next
  // line starting at its end.
  EXPECT_TRUE(placed.Check2);
  EXPECT_EQ(placed.SubMode, 2);
  EXPECT_EQ(m.Edit.SelectedKey, 2);
  EXPECT_EQ(m.Edit.LineStartPick.Object, 2);
  EXPECT_NEAR(m.Edit.InputLine.x1, 5.7f, 1e-4) << "the next line starts at its end";
  EXPECT_FLOAT_EQ(m.Edit.InputLine.x2, 9999);
}

TEST_F(LineInput, ALineEndingOnAPointMemberDoesNotChain) {
  m.Edit.InputLine = {0.3f, 0, 9999, 9999};
  m.Edit.LineStartPick = {a, 1};
  m.Edit.SelectedItem = pB;
  LineEndInput end;
  // Hovering a point whose column is b links the end to b and ends the chain.
  end.PointHover = true;
  const LinePlaced placed = PlaceMsPoint(m, panel, end);
  ASSERT_EQ(F().PlanObjects.size(), 3u);
  EXPECT_EQ(F().PlanObjects[2].Links[kEndLink], b);
  EXPECT_FALSE(placed.Check2);
  EXPECT_EQ(placed.SubMode, 0);
  EXPECT_EQ(m.Edit.SelectedKey, kPlanNone);
}

}  // namespace
}  // namespace vorb
