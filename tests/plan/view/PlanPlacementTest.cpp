#include <gtest/gtest.h>

#include "plan/PlanOpsFixture.h"
#include "plan/view/PlanPlacement.h"

namespace vorb {
namespace {

struct Placement : test::PlanFloorFixture {
  MemberPanelInput p;
  PlanPointerState s;
  PlacementHooks hooks;
  LineInputCells& c() { return m.Edit.Line; }
  int32_t Count(int32_t kind) {
    int32_t n = 0;
    for (const CpxPlanObject& o : F().PlanObjects) n += o.Kind == kind;
    return n;
  }
  void Choose(const std::string& entry, int32_t index) {
    p.Entry = entry;
    p.EntryIndex = index;
  }
};

TEST_F(Placement, NoEntryChosenRefusesEveryClickAndClearsFlags) {
  const int32_t a = Pt(0, 0);
  Column(a);
  for (int32_t mode : {1001, 1002, 1005}) {
    F().PlanObjects[0].Flag = 1;
    F().Points[0].Flag = 1;
    io.Clear();
    EXPECT_TRUE(PlacementClick(m, s, p, mode, {0, 0}, hooks));
    EXPECT_EQ(io.LastText(), kChooseMemberFirst);
    EXPECT_EQ(F().PlanObjects[0].Flag, 0);
    EXPECT_EQ(F().Points[0].Flag, mode == 1001 ? 0 : 1);  // nodes, not points, in the line modes
    io.Clear();
    PlacementRect(m, s, p, mode, hooks);
    EXPECT_EQ(io.LastText(), kChooseMemberFirst);
  }
  EXPECT_EQ(Count(1), 1);
}

TEST_F(Placement, OnAGridPointReplacesOrRemovesTheColumn) {
  const int32_t a = Pt(0, 0), b = Pt(6, 0);
  Column(a);
  s.HoverHit = true;
  s.HoverIndex = a;
  // A virtual partition only removes.
  Choose("-仮想間仕切 [点]", 1);
  EXPECT_TRUE(PlacementClick(m, s, p, 1001, {0, 0}, hooks));
  EXPECT_EQ(Count(1), 0);
  EXPECT_FALSE(s.HoverHit);
  // A member entry places one, once, on the point.
  Choose("C2[600*600]", 2);
  s.HoverHit = true;
  s.HoverIndex = b;
  PlacementClick(m, s, p, 1001, {6, 0}, hooks);
  s.HoverHit = true;
  PlacementClick(m, s, p, 1001, {6, 0}, hooks);
  ASSERT_EQ(Count(1), 1);
  EXPECT_EQ(F().PlanObjects[0].Source, b);
  EXPECT_EQ(F().PlanObjects[0].Name, "C2");
  EXPECT_EQ(F().Points[static_cast<size_t>(b)].Flag, 0);
  // Without a hover nothing is placed, but the click step still lowers the
  // input panel a right click raised, as Stop does.
  s.InputPanelTag = 1;
  EXPECT_FALSE(PlacementClick(m, s, p, 1001, {6, 0}, hooks));
  EXPECT_EQ(Count(1), 1);
  EXPECT_EQ(s.InputPanelTag, 0);
  s.InputPanelTag = 1;
  ResetPlacementInput(m, s);
  EXPECT_EQ(s.InputPanelTag, 0);
}

TEST_F(Placement, OffAGridPointAddsAPointAtTheOffsets) {
  const int32_t a = Pt(1, 1);
  Choose("C2[600*600]", 2);
  p.FaceMode = 1;
  s.HoverHit = true;
  s.HoverIndex = a;
  PlacementClick(m, s, p, 1001, {1, 1}, hooks);
  EXPECT_EQ(s.SubMode, 1);
  EXPECT_FLOAT_EQ(c().InputStart.x, 1);
  c().InputEnd = {2.5f, 1};
  PlacementClick(m, s, p, 1001, {2.5f, 1}, hooks);
  EXPECT_EQ(s.SubMode, 0);
  ASSERT_EQ(F().Points.size(), 2u);
  EXPECT_FLOAT_EQ(F().Points[1].X, 2.5f);
  EXPECT_EQ(Count(1), 1);
  EXPECT_EQ(F().PlanObjects[0].Source, 1);
}

TEST_F(Placement, EqualDivisionPutsColumnsOnTheNewPoints) {
  const int32_t a = Pt(0, 0), b = Pt(6, 0);
  Node(1, 0, a, b);
  Choose("C2[600*600]", 2);
  p.FaceMode = 2;
  s.HoverHit = true;
  s.HoverIndex = 0;
  c().HoverSegment = {0, 0, 6, 0};
  PlacementClick(m, s, p, 1001, {1.5f, 0.2f}, hooks);
  EXPECT_EQ(p.Edit5, "3");
  EXPECT_EQ(c().CutSegments.size(), 3u);
  EXPECT_EQ(s.SubMode, 1);
  PlacementClick(m, s, p, 1001, {1.5f, 0.2f}, hooks);
  EXPECT_EQ(s.SubMode, 0);
  EXPECT_EQ(F().Points.size(), 5u);
  EXPECT_EQ(F().Nodes.size(), 4u);
  EXPECT_EQ(Count(1), 3);
}

TEST_F(Placement, MeasuredDistanceFlipsOnTheSegmentAndCommitsBesideIt) {
  const int32_t a = Pt(0, 0), b = Pt(6, 0);
  Node(1, 0, a, b);
  Choose("C2[600*600]", 2);
  p.FaceMode = 3;
  p.Edit5 = "2000";
  p.Edit5Typed = true;
  const auto hover = [&] {
    s.HoverHit = true;
    s.HoverIndex = 0;
    c().HoverSegment = {0, 0, 6, 0};
  };
  hover();
  PlacementClick(m, s, p, 1001, {1, 0.1f}, hooks);
  EXPECT_EQ(s.SubMode, 1);
  EXPECT_FLOAT_EQ(c().InputStart.x, 0);
  EXPECT_NEAR(c().InputEnd.x, 2, 1e-4);
  const float flips[] = {6, 0, 6};
  const float ends[] = {4, 2, 4};
  for (int k = 0; k < 3; ++k) {
    hover();
    PlacementClick(m, s, p, 1001, {3, 0.1f}, hooks);
    EXPECT_FLOAT_EQ(c().InputStart.x, flips[k]);
    EXPECT_NEAR(c().InputEnd.x, ends[k], 1e-4);
  }
  s.HoverHit = false;  // beside the segment: a point and a column at 4 m
  PlacementClick(m, s, p, 1001, {3, 2}, hooks);
  EXPECT_EQ(s.SubMode, 0);
  ASSERT_EQ(F().Points.size(), 3u);
  EXPECT_NEAR(F().Points[2].X, 4, 1e-4);
  EXPECT_EQ(Count(1), 1);
  EXPECT_EQ(F().Nodes.size(), 2u);
}

TEST_F(Placement, MemberFaceStartsAtTheNearerEndAndHalfwayTakesTheSecond) {
  const int32_t a = Pt(0, 0);
  const int32_t col = Column(a, 0.3f);
  Choose("G1[300*600]", 2);
  struct Case {
    GeoPoint click;
    float startX;
  } cases[] = {{{0, -0.3f}, 0.3f}, {{-0.2f, -0.3f}, -0.3f}, {{0.2f, -0.3f}, 0.3f}};
  for (const Case& k : cases) {
    s = {};
    s.HoverHit = true;
    s.HoverOwner = col;
    s.HoverIndex = 0;
    c().HoverSegment = {-0.3f, -0.3f, 0.3f, -0.3f};
    PlacementClick(m, s, p, 1002, k.click, hooks);
    EXPECT_EQ(s.SubMode, 1);
    EXPECT_FLOAT_EQ(c().InputStart.x, k.startX) << k.click.x;
    EXPECT_EQ(c().RefKind, 0);
    EXPECT_EQ(c().PickedOwner, col);
    EXPECT_FALSE(s.HoverHit);
  }
  // A vertical reference has slope 1.
  s = {};
  s.HoverHit = true;
  s.HoverOwner = col;
  s.HoverIndex = 1;
  c().HoverSegment = {0.3f, -0.3f, 0.3005f, 0.3f};
  PlacementClick(m, s, p, 1002, {0.3f, 0.2f}, hooks);
  EXPECT_FLOAT_EQ(c().RefSlope, 1.0f);
}

TEST_F(Placement, CrossingReferenceMustMeetTheLine) {
  Choose("G1[300*600]", 2);
  s.SubMode = 1;
  c().RefLine = {0, 0, 5, 0};
  c().InputStart = {0, 0};
  c().CandidateMarkShown = true;
  c().HoverIndex2 = kPlanNone;
  c().HoverSegment = {0, 1, 5, 1};  // parallel
  EXPECT_FALSE(PlacementClick(m, s, p, 1002, {2, 1}, hooks));
  EXPECT_EQ(io.LastText(), kNoReferenceCrossing);
  EXPECT_EQ(s.SubMode, 1);
  EXPECT_FLOAT_EQ(c().InputStart.x, 0);
  c().HoverSegment = {2, 1, 2, 3};  // meets the line once lengthened
  EXPECT_TRUE(PlacementClick(m, s, p, 1002, {2, 1}, hooks));
  EXPECT_NEAR(c().InputStart.x, 2, 1e-4);
  EXPECT_NEAR(c().InputStart.y, 0, 1e-4);
}

TEST_F(Placement, RectangleOnGridPointsPlacesOnEveryPointInside) {
  Pt(0, 0);
  Pt(1, 0);
  Pt(9, 9);
  Choose("C2[600*600]", 2);
  // 0.01 pixels per millimetre, origin (100, 500): the rectangle from
  // (-0.5, -0.5) m to (1.5, 0.5) m.
  m.View.PlanScale = 0.01;
  m.View.PlanOriginX = 100;
  m.View.PlanOriginY = 500;
  s.PressShift = kPressShift | kPressLeft;
  s.PressPoint = {95, 505};
  s.DragCorner = {115, 495};
  PlacementRect(m, s, p, 1001, hooks);
  EXPECT_EQ(Count(1), 2);
  for (const CpxPoint& q : F().Points) EXPECT_EQ(q.Flag, 0);
}

// 部材面 on a column: the end lies on the picked face where the grid line
// through the column crosses it, whichever face and whichever grid point.
TEST_F(Placement, ColumnFaceEndLiesOnTheGridLineThroughTheColumn) {
  // Two bays of 6 m by 5 m, a 600 × 600 column on every grid point.
  const float xs[] = {0, 6, 12}, ys[] = {0, 5, 10};
  int32_t at[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) at[i][j] = Pt(xs[i], ys[j]);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 2; ++i) Node(j, i, at[i][j], at[i + 1][j]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) Node(3 + i, j, at[i][j], at[i][j + 1]);
  int32_t col[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) col[i][j] = Column(at[i][j]);
  Choose("G1[300*600]", 2);
  // Each face by its outward normal: the end sits 0.3 m out along it.
  const GeoPoint normals[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (const GeoPoint n : normals) {
        const GeoPoint centre{xs[i], ys[j]};
        // Picked near one corner of the face, the end candidate beside it.
        const GeoPoint pick{centre.x + 0.3f * n.x + 0.2f * n.y + 0.01f * n.x,
                            centre.y + 0.3f * n.y + 0.2f * n.x + 0.01f * n.y};
        s = {};
        m.Edit.Line = {};
        PlacementMove(m, s, p, 1002, pick);
        ASSERT_TRUE(s.HoverHit);
        ASSERT_EQ(s.HoverOwner, col[i][j]);
        PlacementClick(m, s, p, 1002, pick, hooks);
        ASSERT_EQ(s.SubMode, 1);
        const GeoPoint beside{pick.x + 0.15f * n.y, pick.y + 0.15f * n.x};
        PlacementMove(m, s, p, 1002, beside);
        PlacementClick(m, s, p, 1002, beside, hooks);
        EXPECT_EQ(s.SubMode, 2);
        EXPECT_NEAR(c().InputEnd.x, centre.x + 0.3f * n.x, 1e-4) << i << j << " " << n.x << n.y;
        EXPECT_NEAR(c().InputEnd.y, centre.y + 0.3f * n.y, 1e-4) << i << j << " " << n.x << n.y;
      }
  // A girder placed from the right face of the column at (0, 5) to the left
  // face of the one at (6, 5) runs along the grid line y = 5.
  s = {};
  m.Edit.Line = {};
  p.Direction = 1;  // X: the girder held along the grid line
  const size_t before = F().PlanObjects.size();
  const GeoPoint steps[] = {{0.31f, 5.25f}, {0.45f, 5.45f}, {5.69f, 5.25f}};
  for (const GeoPoint q : steps) {
    PlacementMove(m, s, p, 1002, q);
    PlacementClick(m, s, p, 1002, q, hooks);
  }
  ASSERT_EQ(F().PlanObjects.size(), before + 1);
  ASSERT_EQ(F().PlanObjects[before].Kind, 2);
  const auto girder = Outline(static_cast<int32_t>(before));
  EXPECT_TRUE(Has(girder, 0.3f, 5) && Has(girder, 5.7f, 5));
  for (auto [x, y] : girder) EXPECT_NEAR(y, 5, 1e-4) << x;
}

TEST(InputPanelFocus, RightButtonFocusByModeChoiceAndDirection) {
  using F = MemberPanelInput::Focus;
  struct Case {
    int32_t tag, mode, faceMode, direction;
    bool check2;
    int32_t subMode;
    F want;
  } cases[] = {
      {0, 1001, 1, 1, false, 0, F::Direction},  // back to 0: the direction choice, whatever else
      {0, 1002, 0, 0, false, 1, F::Direction},
      {1, 1001, 1, 1, false, 0, F::Edit7},  // 交点外 off "F": L>
      {1, 1001, 1, 2, false, 0, F::Edit7},
      {1, 1001, 1, -1, false, 0, F::Edit7},  // no direction chosen counts as off "F"
      {1, 1001, 1, 0, false, 0, F::Edit6},   // on "F": A>
      {1, 1001, 1, 0, true, 0, F::Edit8},    // ticked: X> for "F" and "X", Y> for "Y"
      {1, 1001, 1, 1, true, 0, F::Edit8},
      {1, 1001, 1, 2, true, 0, F::Edit9},
      {1, 1001, 1, -1, true, 0, F::Keep},
      {1, 1001, 2, 0, false, 1, F::Edit5},  // 線割付 and 線計測 once the start is taken
      {1, 1001, 3, 1, true, 1, F::Edit5},
      {1, 1001, 2, 0, false, 0, F::Keep},
      {1, 1001, 3, 0, false, 2, F::Keep},
      {1, 1001, 0, 0, false, 1, F::Keep},  // 交点上 has nothing to type
      {1, 1002, 1, 1, false, 0, F::Keep},  // girders and walls: the ruler, not a box
      {1, 1005, 1, 0, true, 1, F::Keep},
  };
  for (const Case& c : cases) {
    MemberPanelInput p;
    p.FaceMode = c.faceMode;
    p.Direction = c.direction;
    p.Check2 = c.check2;
    EXPECT_EQ(InputPanelFocus(p, c.tag, c.mode, c.subMode), c.want)
        << c.tag << " " << c.mode << " " << c.faceMode << " " << c.direction << " " << c.check2 << " " << c.subMode;
  }
}

}  // namespace
}  // namespace vorb
