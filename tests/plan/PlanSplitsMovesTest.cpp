/*
 * Tests for the plan network's node division and splitting, wall cutting at crossings, the floor
 * snapshot and member moves. Each test builds a small floor with the PlanFloorFixture helpers,
 * sets the selection, flags or panel boxes that the operation reads, makes one call, and then
 * checks the floor's arrays and the edit lists. The Splits fixture puts the global PlanButtonState
 * back to 0 after every test, so no test depends on the value another one left.
 */
#include <gtest/gtest.h>

#include "plan/model/PlanFiles.h"
#include "plan/rooms/PlanMoves.h"
#include "plan/PlanOpsFixture.h"
#include "plan/network/PlanSplits.h"
#include "shell/Global.h"

namespace vorb {
namespace {

using Pts = std::vector<std::pair<float, float>>;

struct Splits : test::PlanFloorFixture {
  MemberPanelInput panel;
  void TearDown() override { G().PlanButtonState = 0; }
};

TEST_F(Splits, DividingANodePutsPointsAtEqualSpacing) {
  // The points fall at equal spacing of length/(n+1) from the start. For example, (0,0)-(6,0) with
  // n=2 spaces them 6/3=2 apart, at x=2 and x=4. The vertical node (1,6)-(1,0) with n=1 gets only
  // its midpoint, (1,3).
  struct Case {
    GeoSeg node;
    int32_t n;
    Pts points;
  } cases[] = {
      {{0, 0, 6, 0}, 2, {{2, 0}, {4, 0}}},
      {{1, 6, 1, 0}, 1, {{1, 3}}},
  };
  for (const Case& c : cases) {
    // Clearing the points makes each case's new points start at index 0, which the index loop
    // below relies on.
    F().Points.clear();
    m.Edit.SelectedMember = 7;
    m.Edit.SelectedKey = 3;
    m.Edit.SelectedItem = 2;
    // The first crossing's Code comes back as the SelectedMember set above (7).
    DivideNodeEqually(m, c.node, c.n);
    ASSERT_EQ(F().Points.size(), c.points.size());
    for (size_t k = 0; k < c.points.size(); ++k) {
      EXPECT_NEAR(F().Points[k].X, c.points[k].first, 1e-4);
      EXPECT_NEAR(F().Points[k].Y, c.points[k].second, 1e-4);
      EXPECT_EQ(F().Points[k].Flag, 1);
    }
    ASSERT_EQ(m.Edit.CrossingList.size(), c.points.size());
    EXPECT_EQ(m.Edit.CrossingList[0].Code, 7);
    EXPECT_EQ(m.Edit.CrossingList[0].State, 3002);
  }
}

TEST_F(Splits, SplittingANodeUnderAWallQueuesOnePiecePerPart) {
  const int32_t a = Pt(0, 0), b = Pt(6, 0), c = Pt(6, 6);
  Node(1, 0, a, b);
  Node(1, 1, b, c);
  Column(a);
  Run(5, 1, 0, 1, a, b);
  Run(5, 1, 1, 1, b, c);
  m.Edit.SelectedMember = 0;
  // A single cut at (2,0) lies inside the first node, (0,0)-(6,0), so that node splits in two and
  // the node count goes from 2 to 3.
  CpxWorkSeg cut;
  cut.X = 2;
  cut.Y = 0;
  m.Edit.CrossingSortList = {cut};
  panel.Target = 1;  // girders: the walls on the node are taken apart
  SplitNodeAtPoints(m, panel);

  ASSERT_EQ(F().Nodes.size(), 3u);
  // The cut point is appended last, so its index np is the size minus one. Both halves of the
  // split node meet there.
  const int32_t np = static_cast<int32_t>(F().Points.size()) - 1;
  EXPECT_EQ(F().Points[static_cast<size_t>(np)].State, -1);
  EXPECT_EQ(F().Nodes[0].EndPoint, np);
  EXPECT_EQ(F().Nodes[1].StartPoint, np);
  EXPECT_EQ(F().Nodes[1].Segment, 1);
  EXPECT_EQ(F().Nodes[2].Segment, 2) << "later nodes of the line move up";
  ASSERT_EQ(F().PlanObjects.size(), 2u) << "the wall on the node is gone";
  EXPECT_EQ(F().PlanObjects[1].RunFirst, 2) << "the wall on the next node follows it";
  // The wall over the split node is queued again as two pieces. The first runs from a to the cut,
  // the second from the cut to b.
  ASSERT_EQ(F().PendingObjects.size(), 2u);
  EXPECT_EQ(F().PendingObjects[0].RunFirst, 0);
  EXPECT_EQ(F().PendingObjects[0].Links[kEndPoint], np);
  EXPECT_EQ(F().PendingObjects[1].RunFirst, 1);
  EXPECT_EQ(F().PendingObjects[1].Links[kStartPoint], np);
  EXPECT_EQ(F().PendingObjects[1].Links[kEndPoint], b);
  for (const CpxNode& n : F().Nodes) EXPECT_EQ(n.Flag, 0);
}

TEST_F(Splits, ANewWallCrossingAWallAddsEachCrossingToBothOutlines) {
  // The old wall lies along y=0 and the new one along x=3, both with a half-width of 0.1. Their
  // overlap therefore has corners at x 2.9/3.1 and y ±0.1, and those four points are added to each
  // outline (4 to 8).
  const int32_t old = Run(5, 1, 0, 1, Pt(0, 0), Pt(6, 0), 0.1f);
  const int32_t col = Column(Pt(20, 20));
  const int32_t fresh = Run(5, 2, 0, 1, Pt(3, -3), Pt(3, 3), 0.1f);
  F().PlanObjects[static_cast<size_t>(fresh)].Flag = 1;
  CutAndMergeMembers(m);
  const Pts o = Outline(old), n = Outline(fresh);
  EXPECT_EQ(o.size(), 8u);
  EXPECT_EQ(n.size(), 8u);
  for (auto [x, y] : Pts{{2.9f, 0.1f}, {3.1f, 0.1f}, {2.9f, -0.1f}, {3.1f, -0.1f}}) {
    EXPECT_TRUE(Has(o, x, y)) << x << "," << y;
    EXPECT_TRUE(Has(n, x, y)) << x << "," << y;
  }
  // The column at (20,20) is far from both walls and keeps its four corners.
  EXPECT_EQ(Outline(col).size(), 4u);
  for (const CpxPlanObject& p : F().PlanObjects) EXPECT_EQ(p.Flag, 0);
}

TEST_F(Splits, ACrossingAtAVertexAddsNothingToTheCrossedWall) {
  const int32_t old = Run(5, 1, 0, 1, Pt(0, 0), Pt(6, 0), 0.1f);
  // The new wall's sides run through the old wall's end corners.
  const int32_t fresh = Run(5, 2, 0, 1, Pt(6.1f, -3), Pt(6.1f, 3), 0.1f);
  F().PlanObjects[static_cast<size_t>(fresh)].Flag = 1;
  CutAndMergeMembers(m);
  EXPECT_EQ(Outline(old).size(), 4u);
}

TEST_F(Splits, AVirtualPartitionKeepsOnlyTheCrossingsOnTheNewMembersSide) {
  // The outline goes out along (0,0)-(6,0) and returns along the same line.
  const int32_t part = Member(5, "-仮想間仕切", {{0, 0}, {6, 0}, {6, 0}, {0, 0}});
  const int32_t fresh = Run(5, 2, 0, 1, Pt(3, -3), Pt(3, 3), 0.1f);
  F().PlanObjects[static_cast<size_t>(fresh)].Flag = 1;
  CutMembersByNew(m);
  EXPECT_EQ(Outline(part), (Pts{{0, 0}, {2.9f, 0}, {3.1f, 0}, {6, 0}, {6, 0}, {0, 0}}))
      << "the crossings of its returning edge are dropped";
}

TEST_F(Splits, TheSnapshotCopiesTheFloorsNetwork) {
  Node(1, 0, Pt(0, 0), Pt(6, 0));
  Column(0);
  Run(5, 1, 0, 1, 0, 1);
  // The column's outline takes the first four vertices, so the wall's backup outline starts at 4
  // and the total is 8.
  SnapshotFloorNetwork(m, 2, 2);
  EXPECT_EQ(F().PointBackup.size(), 2u);
  EXPECT_EQ(F().NodeBackup.size(), 1u);
  ASSERT_EQ(F().ObjectBackup.size(), 2u);
  EXPECT_EQ(F().ObjectBackup[1].OutlineFirst, 4);
  EXPECT_EQ(F().VertexBackup.size(), 8u);
}

struct Moves : test::PlanFloorFixture {
  MemberPanelInput panel;
};

TEST_F(Moves, AligningAColumnRefitsTheWallLinkedToIt) {
  const int32_t a = Pt(0, 0), b = Pt(6, 0);
  const int32_t col = Column(a), end = Column(b);
  const int32_t w = Run(5, 1, 0, 1, a, b, 0.1f);
  F().PlanObjects[static_cast<size_t>(w)].Links[kStartLink] = col;
  F().PlanObjects[static_cast<size_t>(w)].Links[kEndLink] = end;
  // The column is flagged as selected, together with the first vertex of its outline.
  F().PlanObjects[static_cast<size_t>(col)].Flag = 1;
  F().OutlineVertices[static_cast<size_t>(F().PlanObjects[static_cast<size_t>(col)].OutlineFirst)].Flag = 1;
  m.Edit.ReferenceLine = {-10, 2, 10, 2.005f};  // through x = -0.3 within 0.01 of y = 2
  // With the column at a, its corners are at x ±0.3. The column at b places the wall's far end at
  // 5.7.
  AlignSelectedToEdge(m, panel);
  const Pts c = Outline(col);
  ASSERT_EQ(c.size(), 4u);
  EXPECT_FLOAT_EQ(c[0].first, -0.3f) << "moved in y only";
  EXPECT_FLOAT_EQ(c[1].first, 0.3f);
  EXPECT_NEAR(c[0].second, 2.0024f, 0.02f) << "onto the line, within the kernel's float reach";
  EXPECT_TRUE(Has(Outline(w), 0.3f, 0.1f) && Has(Outline(w), 0.3f, -0.1f)) << "refitted to the moved column";
  EXPECT_TRUE(Has(Outline(w), 5.7f, 0.1f));
  EXPECT_EQ(m.Edit.CrossingList.size(), 1u);
  for (const CpxPlanObject& o : F().PlanObjects) EXPECT_EQ(o.Flag, 0);
}

TEST_F(Moves, AWallThatMovedItselfIsNotRefitted) {
  const int32_t a = Pt(0, 0), b = Pt(6, 0);
  const int32_t col = Column(a);
  const int32_t w = Run(5, 1, 0, 1, a, b, 0.1f);
  F().PlanObjects[static_cast<size_t>(w)].Links[kStartLink] = col;
  // The wall is left unmarked while it is itself among the moved members in CrossingList. With
  // only the column left in the list, the wall is picked because it links to the column.
  m.Edit.CrossingList.resize(2);
  m.Edit.CrossingList[0].Code = col;
  m.Edit.CrossingList[1].Code = w;
  MarkMembersLinkedToMoved(m);
  EXPECT_TRUE(m.PickListA.empty());
  m.Edit.CrossingList.resize(1);
  MarkMembersLinkedToMoved(m);
  ASSERT_EQ(m.PickListA.size(), 1u);
  EXPECT_EQ(m.PickListA[0].Index, w);
}

TEST_F(Moves, AShiftOnAllFloorsSurvivesAFloorChange) {
  test::PlanProject project;
  m.WorkFolder = project.work;
  for (int32_t f = 1; f <= 3; ++f) {
    m.Floor(f).Points = {test::Point(0.5f, 0.5f), test::Point(5, 0.5f)};
  }
  const int32_t c = Column(0);
  const int32_t w = Run(5, 1, 0, 1, 0, 1, 0.1f);
  const std::array<GeoPoint, 4> rect{GeoPoint{0, 0}, GeoPoint{1, 0}, GeoPoint{1, 1}, GeoPoint{0, 1}};

  panel.Edit23 = "";
  panel.Edit22 = "";
  // With both boxes empty, the points inside the unit rectangle are only flagged; the point at
  // (5,0.5) lies outside it.
  ShiftInsideRectAllFloors(m, panel, rect);
  EXPECT_FLOAT_EQ(m.Floor(1).Points[0].X, 0.5f) << "empty boxes move nothing";
  EXPECT_EQ(m.Floor(1).Points[0].Flag, 1) << "but mark the points inside";
  EXPECT_EQ(m.Floor(1).Points[1].Flag, 0);

  // Edit23 "2000" and Edit22 "-500" move (0.5,0.5) to (2.5,0.0). The column corner (0.2,0.2) goes
  // to (2.2,-0.3).
  panel.Edit23 = "2000";
  panel.Edit22 = "-500";
  ShiftInsideRectAllFloors(m, panel, rect);
  EXPECT_TRUE(Has(Outline(c), 2.2f, -0.3f)) << "the column on a moved point";
  EXPECT_TRUE(Has(Outline(w), 2.5f, 0.1f) && Has(Outline(w), 2.5f, -0.1f)) << "wall vertices inside";
  EXPECT_TRUE(Has(Outline(w), 5, 0.6f)) << "wall vertices outside stay";
  EXPECT_EQ(m.ChangedFloors, (std::set<int32_t>{1, 3}));

  // After the floor change, all three floors report the shifted first point at (2.5,0).
  ChangePlanFloor(m, 3);
  for (int32_t f = 1; f <= 3; ++f) {
    ASSERT_EQ(m.Floor(f).Points.size(), 2u) << f;
    EXPECT_FLOAT_EQ(m.Floor(f).Points[0].X, 2.5f) << f;
    EXPECT_FLOAT_EQ(m.Floor(f).Points[0].Y, 0.0f) << f;
  }
}

}  // namespace
}  // namespace vorb
