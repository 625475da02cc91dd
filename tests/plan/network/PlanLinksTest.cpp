/*
 * Checks how members are linked at their ends and how removal keeps the floor's indices
 * consistent. ResolveEndLinks fills each member's start and end points and links from columns on
 * or around its ends and from the neighbouring walls of the same line, and resets Carried.
 * RemoveSelectedPointMember and RemovePlanObject remove a member, then shift the links, outline
 * ranges, openings, slits and room lists that refer to later members. The last test covers point
 * lookups, linking a new point member and reading the ends of a selected run.
 */
#include <gtest/gtest.h>

#include "plan/network/PlanLinks.h"
#include "plan/PlanOpsFixture.h"
#include "plan/rooms/PlanRooms.h"

namespace vorb {
namespace {

using Links = test::PlanFloorFixture;

TEST_F(Links, ResolveFindsColumnsContainedCornersAndNeighbours) {
  const int32_t p0 = Pt(0, 0), p1 = Pt(6, 0), p2 = Pt(12, 0), p4 = Pt(18, 0);
  const int32_t p5 = Pt(0, 6), p6 = Pt(6, 6), p7 = Pt(6.2f, 6);
  Node(1, 0, p0, p1);
  Node(2, 0, p1, p2);
  Node(2, 1, p2, p4);
  Node(3, 0, p5, p6);
  // c2 stands at (6.2, 6), off p6, yet contains the end corners of w4.
  const int32_t c0 = Column(p0), c1 = Column(p1), c2 = Column(p7);
  const int32_t w1 = Run(5, 1, 0, 1, p0, p1);
  const int32_t w2 = Run(5, 2, 0, 1, p1, p2);
  const int32_t w3 = Run(5, 2, 1, 1, p2, p4);
  const int32_t w4 = Run(5, 3, 0, 1, p5, p6);
  const int32_t g = Run(2, 42, 0, 1, p0, p1, 0.2f, "G1");
  // Each member's Carried is set to 7, so the test can show that resolving resets it to 0.
  for (CpxPlanObject& o : F().PlanObjects) o.Carried = 7;

  ResolveEndLinks(m, 0);
  struct Case {
    int32_t member, startPoint, startLink, endPoint, endLink;
  } cases[] = {
      {w1, p0, c0, p1, c1},                // columns on both points
      {w2, p1, c1, p2, w3},                // a column, then the next wall of the line
      {w3, p2, w2, p4, kPlanNone},         // the wall before it, nothing at the far end
      {w4, p5, kPlanNone, p6, c2},         // end corners inside a column off the point
      {g, kPlanNone, kPlanNone, kPlanNone, kPlanNone},  // a key that names no line
  };
  for (const Case& c : cases) {
    const CpxPlanObject& o = F().PlanObjects[static_cast<size_t>(c.member)];
    SCOPED_TRACE(c.member);
    EXPECT_EQ(o.Links[kStartPoint], c.startPoint);
    EXPECT_EQ(o.Links[kStartLink], c.startLink);
    EXPECT_EQ(o.Links[kEndPoint], c.endPoint);
    EXPECT_EQ(o.Links[kEndLink], c.endLink);
    EXPECT_EQ(o.Carried, 0);
  }
  // Vertices found inside a column are marked.
  const CpxPlanObject& o4 = F().PlanObjects[static_cast<size_t>(w4)];
  // Outline vertices found inside a column get Flag -1.
  EXPECT_EQ(F().OutlineVertices[static_cast<size_t>(o4.OutlineFirst) + 1].Flag, -1);
  EXPECT_EQ(F().OutlineVertices[static_cast<size_t>(o4.OutlineFirst)].Flag, 0);
  EXPECT_TRUE(m.ChangedFloors.empty()) << "the current floor is saved anyway";
}

TEST_F(Links, CornerInsideAColumnLinksTheNearerEnd) {
  // The column at (-0.2, 0) contains the wall's start corners, so the start links to it; nothing
  // lies at the far end.
  const int32_t a = Pt(0, 0), b = Pt(6, 0), c = Pt(-0.2f, 0);
  Node(1, 0, a, b);
  const int32_t col = Column(c);
  const int32_t w = Run(5, 1, 0, 1, a, b);
  ResolveEndLinks(m, 0);
  EXPECT_EQ(F().PlanObjects[static_cast<size_t>(w)].Links[kStartLink], col);
  EXPECT_EQ(F().PlanObjects[static_cast<size_t>(w)].Links[kEndLink], kPlanNone);
}

TEST_F(Links, OtherFloorsJoinTheChangedFloors) {
  m.CurFloor = 1;
  ResolveEndLinks(m, 1);
  EXPECT_EQ(m.ChangedFloors, (std::set<int32_t>{2, 3}));
}

TEST_F(Links, RemovingAMemberKeepsLinksAndRunsValid) {
  // Removing column 3 clears wa's link to it for selections 0 and 1; with selection 2 the link
  // reads 4. In every case wa's Flag becomes 1.
  struct Case {
    int32_t listSelection, linkToRemoved;
  } cases[] = {{0, kPlanNone}, {1, kPlanNone}, {2, 4}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.listSelection);
    // The floor is reset for each case, so the indices are the same every time: walls 0 and 1,
    // then columns 2, 3 and 4.
    F() = PlanFloor{};
    const int32_t a = Pt(0, 0), b = Pt(6, 0), c = Pt(12, 0);
    const int32_t wa = Run(5, 1, 0, 1, a, b), wb = Run(5, 1, 1, 1, b, c);
    Column(a);
    const int32_t gone = Column(b);
    const int32_t last = Column(c);
    ASSERT_EQ(gone, 3);
    F().PlanObjects[static_cast<size_t>(wa)].Links[kEndLink] = gone;
    F().PlanObjects[static_cast<size_t>(wb)].Links[kEndLink] = last;
    F().PlanObjects[static_cast<size_t>(wb)].Links[kStartLink] = 2;
    const int32_t lastFirst = F().PlanObjects[static_cast<size_t>(last)].OutlineFirst;
    m.Edit.SelectedItem = b;
    // The removed member's Carried value moves to m.Edit.CarriedAttribute.
    F().PlanObjects[static_cast<size_t>(gone)].Carried = 55;
    RemoveSelectedPointMember(m, cs.listSelection);

    ASSERT_EQ(F().PlanObjects.size(), 4u);
    EXPECT_EQ(m.Edit.CarriedAttribute, 55);
    const CpxPlanObject& A = F().PlanObjects[static_cast<size_t>(wa)];
    const CpxPlanObject& B = F().PlanObjects[static_cast<size_t>(wb)];
    EXPECT_EQ(A.Links[kEndLink], cs.linkToRemoved);
    EXPECT_EQ(A.Flag, 1);
    // Links above the removed index drop by one, so 4 becomes 3.
    EXPECT_EQ(B.Links[kEndLink], 3) << "link to member 4 moves down";
    EXPECT_EQ(B.Links[kStartLink], 2) << "links below the removed one stay";
    EXPECT_EQ(B.Flag, 0);
    // Five members of 4 vertices each leave 16 once the removed column's 4 are gone; the last
    // column's range moves back by 4, and its first vertex is 12 - 0.3 = 11.7.
    EXPECT_EQ(F().PlanObjects[3].OutlineFirst, lastFirst - 4);
    EXPECT_EQ(F().OutlineVertices.size(), 16u);
    EXPECT_FLOAT_EQ(F().OutlineVertices[static_cast<size_t>(F().PlanObjects[3].OutlineFirst)].X, 11.7f);
  }
}

// A removed wall takes its openings and slits along, also out of the rooms
// that use them; the openings and slits of later walls stay on their walls.
TEST_F(Links, RemovingAWallKeepsOpeningsOnTheirWalls) {
  const int32_t a = Pt(0, 0), b = Pt(6, 0), c = Pt(12, 0), d = Pt(18, 0);
  const int32_t w0 = Run(5, 1, 0, 1, a, b), w1 = Run(5, 1, 1, 1, b, c), w2 = Run(5, 1, 2, 1, c, d);
  // w2 appears twice, so it owns two openings and two slits, named D0, D1, D2 and D2.
  for (int32_t wall : {w0, w1, w2, w2}) {
    FixAllRec r;
    r.FixLink = wall;
    r.FixName = "D" + std::to_string(wall);
    F().FixAll.push_back(r);
    CpxSlit s;
    s.Object = wall;
    F().Slits.push_back(s);
  }
  // One room with the openings of W1 and of W2.
  std::vector<CpxRoomOpening> used(2);
  // The room's range 0 to 2 uses opening 1, which belongs to w1, and opening 3, which is w2's
  // second.
  used[0].Opening = 1, used[1].Opening = 3;
  std::vector<CpxRoom> rooms(1);
  rooms[0].Openings = {0, 2};
  WriteRoomList(F(), kFiniRooms, rooms);
  WriteRoomList(F(), kFiniRoomOpenings, used);

  // Removing w1 drops its opening and slit, shifts w2's from 2 to 1, renumbers the room's opening
  // 3 to 2, and shortens the room's range to end at 1.
  RemovePlanObject(m, m.CurFloor, w1, 0);
  ASSERT_EQ(F().FixAll.size(), 3u);
  EXPECT_EQ(F().FixAll[0].FixLink, 0);
  EXPECT_EQ(F().FixAll[1].FixLink, 1);
  EXPECT_EQ(F().FixAll[1].FixName, "D2");
  EXPECT_EQ(F().FixAll[2].FixLink, 1);
  ASSERT_EQ(F().Slits.size(), 3u);
  EXPECT_EQ(F().Slits[1].Object, 1);
  const auto left = ReadRoomList<CpxRoomOpening>(F(), kFiniRoomOpenings);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Opening, 2);  // W2's second opening, now third in the list
  EXPECT_EQ(ReadRoomList<CpxRoom>(F(), kFiniRooms)[0].Openings.End, 1);
}

TEST_F(Links, PointLookupsAndNewPointMembers) {
  const int32_t a = Pt(0, 0), b = Pt(6, 0);
  Node(4, 0, a, b);
  const int32_t w = Run(5, 4, 0, 1, a, b);
  m.Edit.SelectedItem = 4;  // a point index equal to the wall's line number
  EXPECT_EQ(FindObjectOfSelectedPoint(m), w);
  // No point member exists at b yet, so the lookup finds none and the selected name is empty.
  EXPECT_EQ(FindPointObject(m, b), kPlanNone);
  EXPECT_EQ(GetSelectedObjectName(m), "");

  Column(b, 0.3f, "C9");
  // The new column takes index 1, and linking it sets w's end link to 1 and its Flag to 1.
  LinkNewPointMember(m, b);
  EXPECT_EQ(F().PlanObjects[static_cast<size_t>(w)].Links[kEndLink], 1);
  EXPECT_EQ(F().PlanObjects[static_cast<size_t>(w)].Flag, 1);
  m.Edit.SelectedItem = b;
  EXPECT_EQ(GetSelectedObjectName(m), "C9");

  // Selecting line key 4, item 0 and run length 1 yields the run from a to b, with no start link
  // and the column as its end link.
  m.Edit.SelectedKey = 4;
  m.Edit.SelectedItem = 0;
  m.Edit.SelectedRunLength = 1;
  SelectRunEnds(m);
  EXPECT_EQ(m.Edit.SelStartPoint, a);
  EXPECT_EQ(m.Edit.SelEndPoint, b);
  EXPECT_EQ(m.Edit.SelStartLink, kPlanNone);
  EXPECT_EQ(m.Edit.SelEndLink, 1);

  // Reading the ends makes w the current object and stores its end at x = 6.
  GetMemberEndPoints(m, w);
  EXPECT_EQ(m.CurObject, w);
  EXPECT_FLOAT_EQ(m.Edit.MemberEndB.x, 6);
}

}  // namespace
}  // namespace vorb
