// Deleting secondary walls on a small floor: an RC wall along y = 0, a
// secondary wall S standing on it (x 2.45 … 2.55) and a secondary wall T
// butting into S's side; the vertices S set into the RC wall's face and T
// set into S's face are meeting points (joint flag 0), the walls' own
// corners joints (1).
#include <gtest/gtest.h>

#include "plan/PlanFixture.h"
#include "plan/rooms/SecondWallDelete.h"

namespace vorb {
namespace {

// Builds floor 2 of a three-floor model with four walls added in order: the RC wall at index 0
// (key 7), S at 1 (key 8), T at 2 (key 9) and U at 3 (key 10). Because each wall's vertices are
// pushed as it is added, their outline ranges sit back to back.
struct DeleteFloor {
  PlanModel m;
  int32_t rc = 0, s = 0, t = 0, u = 0;
  DeleteFloor() {
    ResetPlanModel(m, {}, 3);
    // Vertices() reads Floors[2] directly, so floor 2 must stay the current floor.
    m.CurFloor = 2;
    PlanFloor& fl = m.Cur();
    fl.Points = {test::Point(2.5f, 0), test::Point(2.5f, 4), test::Point(2.55f, 2), test::Point(5, 2)};
    // Of the RC wall's six vertices, the two with flag 0 (x 2.45 and 2.55 on its face y = 0)
    // belong to S. Deleting S should leave four.
    rc = Add(5, "W1", {{0, -0.2f, 1}, {5, -0.2f, 1}, {5, 0, 1}, {2.55f, 0, 0}, {2.45f, 0, 0}, {0, 0, 1}}, 7, 0);
    // S's flag-0 vertices at y 1.95 and 2.05 are where T's start face meets S's side.
    s = Add(5, "*LGS100", {{2.45f, 0, 1}, {2.55f, 0, 1}, {2.55f, 1.95f, 0}, {2.55f, 2.05f, 0}, {2.55f, 4, 1}, {2.45f, 4, 1}},
            8, 0);
    t = Add(5, "*LGS100", {{2.55f, 1.95f, 1}, {5, 1.95f, 1}, {5, 2.05f, 1}, {2.55f, 2.05f, 1}}, 9, 0);
    u = Add(5, "*LGS100", {{6, 0, 1}, {6.1f, 0, 1}, {6.1f, 4, 1}, {6, 4, 1}}, 10, 0);
    CpxPlanObject& tw = fl.PlanObjects[static_cast<size_t>(t)];
    // Elements 0 and 2 are the two references that the rebuild clears or renumbers. Elements 1 and
    // 3 are left as written.
    tw.Links = {s, 2, kPlanNone, 3};  // joined to S at its start
    // U does not touch T or the RC wall. It only carries references, so the tests can watch them
    // renumber: T at 2 drops to 1 when S goes, while the RC wall stays at 0.
    fl.PlanObjects[static_cast<size_t>(u)].Links = {t, 0, rc, 0};
  }
  struct V {
    float x, y;
    uint8_t joint;
  };
  // Source and RunFirst are the two numbers that T's glue-list key "9-0" and U's "10-0" are
  // checked against in these tests.
  int32_t Add(int32_t kind, const char* name, std::vector<V> pts, int32_t key, int32_t first) {
    PlanFloor& fl = m.Cur();
    CpxPlanObject o = test::Object(kind, name, static_cast<int32_t>(fl.OutlineVertices.size()), 0);
    for (const V& q : pts) {
      CpxOutlineVertex v = test::Vertex(q.x, q.y);
      v.VertexFlag = q.joint;
      fl.OutlineVertices.push_back(v);
    }
    o.OutlineEnd = static_cast<int32_t>(fl.OutlineVertices.size());
    o.Source = key;
    o.RunFirst = first;
    fl.PlanObjects.push_back(o);
    // Returns the new object's index.
    return static_cast<int32_t>(fl.PlanObjects.size()) - 1;
  }
  size_t Vertices(int32_t object) const {
    const CpxPlanObject& o = m.Floors[2].PlanObjects.at(static_cast<size_t>(object));
    return static_cast<size_t>(o.OutlineEnd - o.OutlineFirst);
  }
};

TEST(SecondWallDelete, TheMarkedWallLeavesWithItsMeetingPointsAndTheLooseWallWaitsForGlue) {
  DeleteFloor f;
  PlanFloor& fl = f.m.Cur();
  // A Flag of -1 marks a wall for deletion.
  fl.PlanObjects[static_cast<size_t>(f.s)].Flag = -1;
  // Returns the indexes that were deleted. Here that is {1}, S's old index.
  const std::vector<int32_t> gone = RebuildPlanWithoutMarkedWalls(f.m);
  EXPECT_EQ(gone, std::vector<int32_t>{1});
  // Four walls minus S.
  ASSERT_EQ(fl.PlanObjects.size(), 3u);
  EXPECT_EQ(f.Vertices(0), 4u) << "the RC wall's face loses the two points S had set into it";
  EXPECT_EQ(f.Vertices(1), 4u) << "T keeps its corners (joints)";
  // T touched S at two meeting points and is listed once, at its new index,
  // its start reference cleared; U's reference to T moves down by one.
  ASSERT_EQ(f.m.GlueNeeded.size(), 1u);
  // T moves from index 2 to 1.
  EXPECT_EQ(f.m.GlueNeeded[0].Wall, 1);
  EXPECT_EQ(f.m.GlueNeeded[0].Key, "9-0");
  // The new entry has an empty notation, so it is built later from the wall's outline.
  EXPECT_TRUE(f.m.GlueNeeded[0].Notation.empty());
  EXPECT_EQ(fl.PlanObjects[1].Links[0], kPlanNone);
  EXPECT_EQ(fl.PlanObjects[2].Links[0], 1);
  EXPECT_EQ(fl.PlanObjects[2].Links[2], 0);
  // After the rebuild, no surviving wall still carries a deletion mark.
  for (const CpxPlanObject& o : fl.PlanObjects) EXPECT_EQ(o.Flag, 0) << "no mark is left";
}

// Worked case {0}: deleting the RC wall clears U's reference to 0 and drops T from 2 to 1. Case
// {0, 1}: T drops by two, to 0.
TEST(SecondWallDelete, ReferencesToDeletedWallsClearAndLaterOnesDropByTheWallsBefore) {
  struct Case {
    std::vector<int32_t> marked;
    std::array<int32_t, 2> uLinks;    // U's two joined references before
    std::array<int32_t, 2> expected;  // and after
  } cases[] = {
      {{1}, {2, 0}, {1, 0}},
      {{2}, {2, 0}, {kPlanNone, 0}},
      {{1, 2}, {2, 0}, {kPlanNone, 0}},
      {{0, 1}, {2, kPlanNone}, {0, kPlanNone}},
      {{0}, {2, 0}, {1, kPlanNone}},
  };
  for (const Case& c : cases) {
    DeleteFloor f;
    PlanFloor& fl = f.m.Cur();
    // U's references are overwritten before any marking. No case marks U itself.
    fl.PlanObjects[3].Links[0] = c.uLinks[0];
    fl.PlanObjects[3].Links[2] = c.uLinks[1];
    for (int32_t k : c.marked) fl.PlanObjects[static_cast<size_t>(k)].Flag = -1;
    RebuildPlanWithoutMarkedWalls(f.m);
    // U is the last wall, and no case deletes it, so back() is still U.
    const CpxPlanObject& u = fl.PlanObjects.back();
    EXPECT_EQ(u.Links[0], c.expected[0]) << c.marked.size() << " marked, first " << c.marked[0];
    EXPECT_EQ(u.Links[2], c.expected[1]) << c.marked.size() << " marked, first " << c.marked[0];
  }
}

TEST(SecondWallDelete, AListedWallFollowsItsKeyAndIsNotListedTwice) {
  DeleteFloor f;
  PlanFloor& fl = f.m.Cur();
  GlueNeedRec listed;
  listed.Wall = f.t;
  listed.Key = "9-0";
  listed.Notation = "(1+2)(3-4)";
  GlueNeedRec other;
  other.Wall = f.u;
  other.Key = "10-0";
  // T already has an entry with a notation, and U has one too, before S is deleted.
  f.m.GlueNeeded = {listed, other};
  fl.PlanObjects[static_cast<size_t>(f.s)].Flag = -1;
  RebuildPlanWithoutMarkedWalls(f.m);
  // T touched S but is not listed a second time. Its existing entry moves to index 1 and keeps its
  // notation, and U's entry moves to 2.
  ASSERT_EQ(f.m.GlueNeeded.size(), 2u);
  EXPECT_EQ(f.m.GlueNeeded[0].Wall, 1);
  EXPECT_EQ(f.m.GlueNeeded[0].Notation, "(1+2)(3-4)");
  EXPECT_EQ(f.m.GlueNeeded[1].Wall, 2);
}

TEST(SecondWallDelete, RoomsAlongTheMarkedWallsAreNamedOnceInTheQuestion) {
  DeleteFloor f;
  PlanFloor& fl = f.m.Cur();
  // Rooms 0 and 2 run along S, room 1 along the RC wall only, room 3 along
  // S and U.
  std::vector<CpxRoom> rooms(4);
  std::vector<CpxRoomLine> lines;
  // Each room line's Back is the index of the wall it runs along. S is 1 and U is 3, so rooms 0, 2
  // and 3 are hit; room 1, on wall 0 only, is not.
  const std::vector<std::vector<int32_t>> backs = {{0, 1}, {0}, {1, 0}, {3, 1}};
  for (size_t r = 0; r < rooms.size(); ++r) {
    rooms[r].Name = "R" + std::to_string(r);
    // A room's Lines.First and Lines.End give a half-open range into the shared line list.
    rooms[r].Lines.First = static_cast<int32_t>(lines.size());
    for (int32_t b : backs[r]) {
      CpxRoomLine l;
      l.Back = b;
      lines.push_back(l);
    }
    rooms[r].Lines.End = static_cast<int32_t>(lines.size());
  }
  WriteRoomList(fl, kFiniRooms, rooms);
  WriteRoomList(fl, kFiniRoomLines, lines);
  EXPECT_TRUE(RoomsOnMarkedWalls(fl).empty()) << "no wall marked";
  fl.PlanObjects[static_cast<size_t>(f.s)].Flag = -1;
  fl.PlanObjects[static_cast<size_t>(f.u)].Flag = -1;
  const std::vector<int32_t> hit = RoomsOnMarkedWalls(fl);
  // The rooms come in room order, and room 3 appears once even though it lies along both S and U.
  EXPECT_EQ(hit, (std::vector<int32_t>{0, 2, 3}));
  // The question's two lines are joined by CRLF, followed by a blank line and each hit room's name
  // in brackets.
  EXPECT_EQ(DeleteWallsQuestion(fl, hit), std::string(kDeleteWallsQuestion1) + "\r\n" + kDeleteWallsQuestion2 +
                                              "\r\n\r\n[R0][R2][R3]");
}

TEST(SecondWallDelete, TheOpeningsOfMarkedWallsAndTheirNodesGo) {
  DeleteFloor f;
  PlanFloor& fl = f.m.Cur();
  fl.Nodes.resize(4);
  const int32_t keys[4][2] = {{7, 0}, {8, 0}, {8, 1}, {9, 0}};
  for (size_t k = 0; k < 4; ++k) {
    fl.Nodes[k].Line = keys[k][0];
    fl.Nodes[k].Segment = keys[k][1];
  }
  fl.PlanObjects[static_cast<size_t>(f.s)].RunCount = 2;
  fl.FixAll.resize(3);
  const int32_t hosts[3] = {f.rc, f.s, f.t};
  for (size_t k = 0; k < 3; ++k) fl.FixAll[k].FixLink = hosts[k];
  fl.PlanObjects[static_cast<size_t>(f.s)].Flag = -1;
  std::vector<int32_t> dropped;
  // The callback receives the index of each removed opening. FixAll[1] is the only one hosted by
  // S.
  DropOpeningsOfMarkedWalls(f.m, [&](int32_t k) { dropped.push_back(k); });
  EXPECT_EQ(dropped, std::vector<int32_t>{1});
  ASSERT_EQ(fl.FixAll.size(), 2u);
  // T's opening shifts down to index 1. Its FixLink still holds T's pre-rebuild index, 2.
  EXPECT_EQ(fl.FixAll[1].FixLink, f.t);
  MarkDeletedWallNodes(f.m);
  const int32_t flags[4] = {0, -1, -1, 0};
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(fl.Nodes[k].Flag, flags[k]) << "node " << k;
}

TEST(SecondWallDelete, OpeningsFollowTheirWallsThroughTheTags) {
  DeleteFloor f;
  PlanFloor& fl = f.m.Cur();
  fl.PlanObjects[static_cast<size_t>(f.t)].HeightType = "*LGS100[100*F>C]";
  fl.FixAll.resize(2);
  fl.FixAll[0].FixLink = f.t;  // 2
  fl.FixAll[1].FixLink = f.u;  // 3
  // Tagging appends a backslash and the object's index to HeightType, so the index survives the
  // rebuild.
  TagPlanObjectIndexes(fl);
  EXPECT_EQ(fl.PlanObjects[static_cast<size_t>(f.t)].HeightType, "*LGS100[100*F>C]\\2");
  fl.PlanObjects[static_cast<size_t>(f.s)].Flag = -1;
  RebuildPlanWithoutMarkedWalls(f.m);
  // Each opening's FixLink is mapped through its host's tag to the host's new index: T moves from
  // 2 to 1 and U from 3 to 2. The tag is then removed.
  RelinkOpeningsToObjects(fl);
  EXPECT_EQ(fl.FixAll[0].FixLink, 1);
  EXPECT_EQ(fl.FixAll[1].FixLink, 2);
  EXPECT_EQ(fl.PlanObjects[1].HeightType, "*LGS100[100*F>C]");
}

}  // namespace
}  // namespace vorb
