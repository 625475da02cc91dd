/*
 * Checks the geometry helpers and typed-box handlers used while drawing a line: rounding lengths
 * to the move unit, box texts that follow the pointer, equal division of a segment, and
 * constraining an end to four directions. It also covers setting a point by distance on a
 * reference line and creating points and nodes. The Dialogue fixture shares m.Edit.Line between
 * the calls, so the handlers that take the model and those that take the cells see the same state.
 */
#include <gtest/gtest.h>

#include "plan/network/PlanLineGeometry.h"
#include "plan/PlanOpsFixture.h"

namespace vorb {
namespace {

TEST(MoveUnit, RoundsByTheChosenUnit) {
  struct Case {
    float v;
    int32_t unit;
    int32_t mm;
  } cases[] = {
      {1.234f, 1, 1230}, {0.5f, 1, 500},  {1.234f, 2, 1235}, {0.5f, 2, 505},  {-0.5f, 2, -505},
      {0.004f, 2, 0},    {-0.004f, 0, 0}, {1.25f, 0, 1200},  {1.35f, 0, 1400}, {1.234f, 3, 1234},
      {0.006f, 2, 15},
  };
  // Unit 3 keeps whole millimetres (1.234 gives 1234), unit 1 gives tens (1.234 gives 1230), and
  // unit 0 gives hundreds (1.35 gives 1400).
  for (const Case& c : cases) EXPECT_EQ(RoundToMoveUnit(c.v, c.unit), c.mm) << c.v << " unit " << c.unit;
}

TEST(PointerLengths, BoxesFollowThePointerByUnitAndDirection) {
  struct Case {
    int32_t unit, direction;
    const char *x, *y, *l, *label;
  } cases[] = {
      {1, 0, "1230", "500", "1328", "(1230x500)"},
      {2, 0, "1235", "505", "1334", "(1235x505)"},
      {1, 1, "1230", "0", "1230", "(1230)"},
      {1, 2, "0", "500", "500", "(500)"},
  };
  for (const Case& k : cases) {
    LineInputCells c;
    MemberPanelInput p;
    p.MoveUnit = k.unit;
    p.Direction = k.direction;
    c.InputStart = {2, 3};
    // The pointer is 1.234 across and 0.5 up from the start (2, 3). Under unit 1 the boxes read
    // 1230 and 500, and the length is sqrt(1230² + 500²) ≈ 1327.7, shown as 1328. Direction 1
    // keeps only X and direction 2 keeps only Y, and the label lists just the parts that are kept.
    const std::string label = ShowPointerLengths(c, p, {3.234f, 3.5f});
    EXPECT_EQ(p.Edit8, k.x);
    EXPECT_EQ(p.Edit9, k.y);
    EXPECT_EQ(p.Edit7, k.l);
    EXPECT_EQ(label, k.label);
    EXPECT_TRUE(c.MarksShown);
    EXPECT_FLOAT_EQ(c.RefSegment.x2, c.InputEnd.x);
  }
  // A typed box keeps its value while the others follow.
  LineInputCells c;
  MemberPanelInput p;
  c.InputStart = {0, 0};
  p.Edit7 = "999";
  p.Edit7Typed = true;
  // A box marked as typed keeps its text, while X still follows the 1 m pointer move as "1000".
  ShowPointerLengths(c, p, {1, 0});
  EXPECT_EQ(p.Edit7, "999");
  EXPECT_EQ(p.Edit8, "1000");
}

TEST(Division, EqualPartsAndProposedCount) {
  const GeoSeg seg{1, 2, 7, 2};
  // n parts give n inner points spaced by length/(n+1): the 6 long segment split by 2 gives x = 3
  // and 5.
  const auto two = DivideLineEqually(seg, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NEAR(two[0].X, 3, 1e-4);
  EXPECT_NEAR(two[1].X, 5, 1e-4);
  EXPECT_EQ(two[0].Y, 2.0f);  // exactly the start's
  EXPECT_EQ(two[1].Y, 2.0f);
  EXPECT_TRUE(DivideLineEqually(seg, 0).empty());
  const auto slanted = DivideLineEqually({0, 0, 3, 4}, 1);
  ASSERT_EQ(slanted.size(), 1u);
  EXPECT_NEAR(slanted[0].X, 1.5, 1e-4);
  EXPECT_NEAR(slanted[0].Y, 2.0, 1e-4);

  struct Case {
    GeoPoint pointer;
    int32_t count;
  } cases[] = {{{2.5f, 2.4f}, 3}, {{4, 1}, 1}, {{1, 2}, 1}, {{7, 5}, 1}, {{9, 2}, 1}, {{2, 2}, 5}};
  // The count comes from the pointer's distance along the segment: 1.5 of 6 gives 6/1.5 - 1 = 3,
  // and 1 gives 5. Pointers off the line, at its start or beyond its end give 1.
  for (const Case& c : cases) EXPECT_EQ(PrepareDivisionCount(seg, c.pointer), c.count) << c.pointer.x;
}

TEST(Constrain, EndFollowsThePointerAmongFourDirections) {
  GeoPoint e{2, 0};
  int32_t dir = 1;
  // The pointer lies near +Y, so the end keeps its length 2 but turns to (0, 2).
  EXPECT_TRUE(ConstrainEndPoint({0.1f, 1.9f}, {0, 0}, e, dir));
  EXPECT_NEAR(e.x, 0, 1e-4);
  EXPECT_NEAR(e.y, 2, 1e-4);
  EXPECT_EQ(dir, 2);  // a right-angle choice swaps X and Y
  e = {2, 0};
  dir = 0;
  EXPECT_TRUE(ConstrainEndPoint({-1.5f, 0.2f}, {0, 0}, e, dir));
  EXPECT_NEAR(e.x, -2, 1e-4);
  EXPECT_EQ(dir, 0);
  e = {2, 0};
  // A pointer in the end's own direction leaves it unchanged, and the call returns false.
  EXPECT_FALSE(ConstrainEndPoint({2.1f, 0.1f}, {0, 0}, e, dir));
}

struct Dialogue : test::PlanFloorFixture {
  MemberPanelInput p;
  int32_t sub = 0;
  bool hover = false;
  LineInputCells& c() { return m.Edit.Line; }
};

TEST_F(Dialogue, DistanceOnTheReferenceSegment) {
  c().RefSegment = {0, 0, 5, 0};
  c().InputStart = {0, 0};
  p.Edit5 = "2000";
  // Edit5 is read in millimetres, so 2000 sets the end 2 m along the reference segment from the
  // start.
  EXPECT_TRUE(SetStartPointByDistance(c(), p));
  EXPECT_NEAR(c().InputEnd.x, 2, 1e-4);
  EXPECT_EQ(c().InputEnd.y, 0.0f);
  p.Edit5 = "6000";
  // 6000 mm runs past the 5 m segment, so the call reports the message and leaves the end where it
  // was.
  EXPECT_FALSE(SetStartPointByDistance(c(), p));
  EXPECT_EQ(io.LastText(), kNoStartCrossing);
  EXPECT_NEAR(c().InputEnd.x, 2, 1e-4);  // kept
}

TEST_F(Dialogue, TrackingRoundsTheDistanceByTheUnit) {
  c().HoverSegment = {0, 0, 5, 0};
  c().InputStart = {0, 0};
  // The pointer is projected onto y = 0, and its distance 1.2341 shows as 1235 under the default
  // unit.
  EXPECT_TRUE(TrackPointOnReferenceLine(c(), p, {1.2341f, 0.7f}, 5));
  EXPECT_NEAR(c().InputEnd.x, 1.2341, 1e-4);
  EXPECT_EQ(c().InputEnd.y, 0.0f);
  EXPECT_EQ(p.Edit5, "1235");
  // A pointer projecting past the segment's end is rejected.
  EXPECT_FALSE(TrackPointOnReferenceLine(c(), p, {6, 1}, 5));
}

TEST_F(Dialogue, TypedBoxes) {
  // Y> in F: the bearing and length of the typed offsets.
  p.Direction = 0;
  p.Edit8 = "3000";
  p.Edit9 = "4000";
  // Offsets of 3000 and 4000 give length 5000 and bearing atan(4/3) = 53.13°.
  LengthBoxEnter(m, p, sub, hover, 9, 1001);
  EXPECT_EQ(p.Edit7, "5000");
  EXPECT_EQ(p.Edit6, "53.13");
  EXPECT_TRUE(p.Edit9Typed);
  // X> in X: bearing 0, length X, Y 0.
  p = {};
  p.Direction = 1;
  p.Edit8 = "1500";
  LengthBoxEnter(m, p, sub, hover, 8, 1001);
  EXPECT_EQ(p.Edit6, "00.00");
  EXPECT_EQ(p.Edit7, "1500");
  EXPECT_EQ(p.Edit9, "0");
  // X> in F only moves on to Y>.
  p = {};
  p.Edit8 = "1500";
  // In free direction with only X typed, focus moves to the Y box and no length is computed.
  LengthBoxEnter(m, p, sub, hover, 8, 1001);
  EXPECT_EQ(p.FocusTo, MemberPanelInput::Focus::Edit9);
  EXPECT_TRUE(p.Edit7.empty());
  // L> for columns in sub-mode 1 moves the end.
  p = {};
  sub = 1;
  p.Target = 0;
  p.Edit6 = "90";
  p.Edit7 = "2000";
  c().InputStart = {1, 1};
  // Bearing 90° and length 2000 from (1, 1) put the end at (1, 3), and the boxes are rewritten as
  // X 0 and Y 2000.
  LengthBoxEnter(m, p, sub, hover, 7, 1001);
  EXPECT_NEAR(c().InputEnd.x, 1, 1e-4);
  EXPECT_NEAR(c().InputEnd.y, 3, 1e-4);
  EXPECT_EQ(p.Edit8, "0");
  EXPECT_EQ(p.Edit9, "2000");
  // Not a number: the message, nothing marked.
  p = {};
  p.Edit7 = "abc";
  EXPECT_FALSE(LengthBoxEnter(m, p, sub, hover, 7, 1001));
  EXPECT_FALSE(p.Edit7Typed);
  EXPECT_EQ(io.LastText(), "'abc' は有効な数値ではありません");
}

TEST_F(Dialogue, NewPointAndNode) {
  const int32_t a = Pt(0, 0);
  c().InputEnd = {1, 2};
  // The new point is made at InputEnd and flagged, and the node from a to it takes line key 1.
  const int32_t b = AddPlanPoint(m, a, true);
  ASSERT_EQ(F().Nodes.size(), 1u);
  EXPECT_EQ(F().Nodes[0].Line, 1);  // the first node of a floor takes key 1
  EXPECT_EQ(F().Nodes[0].LineName, "AG1");
  EXPECT_EQ(F().Nodes[0].StartPoint, a);
  EXPECT_EQ(F().Nodes[0].EndPoint, b);
  EXPECT_EQ(F().Points[static_cast<size_t>(b)].Flag, 1);
  F().Nodes[0].Line = 41;
  AddPlanPoint(m, a, true);
  EXPECT_EQ(F().Nodes[1].LineName, "AG42");
}

TEST_F(Dialogue, WidthLinesRunRoundTheMember) {
  c().InputEnd = {0, 0};
  c().InputSecond = {4, 0};
  p.Entry = "G1[400*600]";
  p.EntryIndex = 2;
  // An entry width of 400 puts the corners 0.2 to either side of the line from (0, 0) to (4, 0).
  ComputeMemberWidthLines(c(), p);
  const auto& w = c().WidthLines;
  // Corners 0-2 and 1-3 are the diagonals.
  GeoPoint x;
  EXPECT_TRUE(IntersectSegments({w[0].x, w[0].y, w[2].x, w[2].y}, {w[1].x, w[1].y, w[3].x, w[3].y}, x));
  for (const GeoPoint& q : w) EXPECT_NEAR(std::fabs(q.y), 0.2, 1e-4);
  EXPECT_NEAR(w[0].x, 0, 1e-4);
  EXPECT_NEAR(w[2].x, 4, 1e-4);
}

}  // namespace
}  // namespace vorb
