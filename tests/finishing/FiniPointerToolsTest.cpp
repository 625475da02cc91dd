// The finishing pointer's smaller tools: the corners of individual rooms
// offered under the pointer, the dividing line that makes two rooms of one,
// the members toggled by a drag rectangle, and the sub-modes that pass the
// pointer on to the tools of other steps.
#include <gtest/gtest.h>

#include "finishing/FiniFixture.h"
#include "finishing/FiniPointerTools.h"

namespace vorb::test {
namespace {

// An individual room (kind 1) with the corners given, its lines appended
// after the floor's lines.
int32_t AddSingleRoom(PlanFloor& f, const Pts& corners, const std::string& name = "R1") {
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  CpxRoom r;
  r.Kind = 1;
  r.Name = name;
  r.Mark = -1;
  r.Lines.First = static_cast<int32_t>(lines.size());
  for (size_t k = 0; k < corners.size(); ++k) {
    CpxRoomLine l;
    l.Kind = 5;
    l.Aux = static_cast<int32_t>(k);
    l.X1 = corners[k].first, l.Y1 = corners[k].second;
    l.X2 = corners[(k + 1) % corners.size()].first, l.Y2 = corners[(k + 1) % corners.size()].second;
    l.New = 1;
    lines.push_back(l);
  }
  r.Lines.End = static_cast<int32_t>(lines.size());
  rooms.push_back(r);
  WriteRoomList(f, kFiniRooms, rooms);
  WriteRoomList(f, kFiniRoomLines, lines);
  return static_cast<int32_t>(rooms.size()) - 1;
}

const Pts kBox{{0, 0}, {5, 0}, {5, 4}, {0, 4}};

TEST(FiniPointerTools, TheCornerNearestThePointerWithinHalfAMetre) {
  FiniFloor fl;
  fl.FourWalls();
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);  // a bulk room on the same corners: never offered
  const int32_t first = static_cast<int32_t>(fl.Lines().size());
  AddSingleRoom(fl.F(), kBox);
  struct Case {
    float x, y;
    int32_t corner;  // of the individual room, -1 none
  } cases[] = {
      {0.2f, 0.2f, 0},    {4.8f, 0.1f, 1},     {4.9f, 3.9f, 2},     {0.3f, 3.7f, 3},
      {0.353f, 0.353f, 0},    // 0.4992 m off
      {0.354f, 0.354f, -1},   // 0.5006
      {0.3535f, 0.3535f, -1},  // 0.4999, but 0.354 in whole millimetres
      {2.5f, 2.0f, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NearestRoomVertex(fl.F(), c.x, c.y), c.corner < 0 ? kPlanNone : first + c.corner) << c.x << "," << c.y;
}

TEST(FiniPointerTools, ADividingLineMakesTwoRoomsClosedAlongIt) {
  FiniFloor fl;
  fl.FourWalls();
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
  const size_t bulkLines = fl.Lines().size();
  const int32_t room = AddSingleRoom(fl.F(), {{0, 0}, {5, 0}, {5, 4}, {2, 4}, {0, 4}});
  const int32_t first = static_cast<int32_t>(bulkLines);
  // Corners 1 (5, 0) and 3 (2, 4): the midpoint lies in the room.
  ASSERT_EQ(SplitSingleRoom(fl.F(), first + 1, first + 3), room);
  const auto rooms = fl.Rooms();
  ASSERT_EQ(rooms.size(), 3u);
  EXPECT_EQ(rooms[0].Lines.End, static_cast<int32_t>(bulkLines)) << "the bulk room keeps its lines";
  EXPECT_EQ(fl.Outline(room), (Pts{{5, 0}, {5, 4}, {2, 4}}));
  EXPECT_EQ(fl.Outline(2), (Pts{{2, 4}, {0, 4}, {0, 0}, {5, 0}}));
  EXPECT_EQ(rooms[2].Name, "R1");
  EXPECT_EQ(rooms[static_cast<size_t>(room)].Mark, 0);
  EXPECT_EQ(rooms[2].Mark, 0);
  const auto lines = fl.Lines();
  // The closing line of each is the opening along the divide, back to its
  // first corner; the others keep their words and lose the input byte.
  const CpxRoomLine& close1 = lines[static_cast<size_t>(rooms[static_cast<size_t>(room)].Lines.End - 1)];
  EXPECT_EQ(close1.After, -1);
  EXPECT_FLOAT_EQ(close1.X2, 5);
  EXPECT_FLOAT_EQ(close1.Y2, 0);
  const CpxRoomLine& close2 = lines[static_cast<size_t>(rooms[2].Lines.End - 1)];
  EXPECT_EQ(close2.After, -1);
  EXPECT_FLOAT_EQ(close2.X2, 2);
  EXPECT_FLOAT_EQ(close2.Y2, 4);
  const CpxRoomLine& kept = lines[static_cast<size_t>(rooms[2].Lines.First + 1)];
  EXPECT_EQ(kept.After, 0);
  EXPECT_EQ(kept.Aux, 4);
  EXPECT_EQ(kept.Kind, 5);
  EXPECT_EQ(kept.New, 0);

  // Refused: the same corner twice, corners closer than 0.01, a line of a
  // bulk room, no line.
  const auto before = fl.F().Fini;
  struct Case {
    int32_t from, to;
  } refused[] = {{first + 1, first + 1}, {0, 1}, {first, 9999}, {-1, first}};
  for (const Case& c : refused) {
    EXPECT_EQ(SplitSingleRoom(fl.F(), c.from, c.to), kPlanNone) << c.from << "-" << c.to;
    EXPECT_EQ(fl.F().Fini[kFiniRooms].Bytes, before[kFiniRooms].Bytes);
  }
}

TEST(FiniPointerTools, TheDragRectangleTogglesTheMembersWhollyInside) {
  FiniFloor fl;
  fl.FourWalls();
  const int32_t col = AddColumn(fl.F(), 2.5f, 2.0f, 0.6f, 0.6f);
  const int32_t part = AddMember(fl.F(), 5, "W2", {{1, 1}, {4, 1}, {4, 1.2f}, {1, 1.2f}});
  // Walls only: the column inside stays, the partition inside is marked;
  // walls reaching out of the rectangle stay.
  EXPECT_EQ(ToggleObjectsInDragRect(fl.F(), 5, 0.5f, 0.5f, 4.5f, 3.5f), 1);
  EXPECT_EQ(fl.F().PlanObjects[static_cast<size_t>(part)].Flag, -1);
  EXPECT_EQ(fl.F().PlanObjects[static_cast<size_t>(col)].Flag, 0);
  EXPECT_EQ(fl.F().PlanObjects[static_cast<size_t>(fl.bottom)].Flag, 0);
  // Drawn from the other corner, again: back to 0.
  EXPECT_EQ(ToggleObjectsInDragRect(fl.F(), 5, 4.5f, 3.5f, 0.5f, 0.5f), 1);
  EXPECT_EQ(fl.F().PlanObjects[static_cast<size_t>(part)].Flag, 0);
  EXPECT_EQ(ToggleObjectsInDragRect(fl.F(), 1, -1, -1, 6, 5), 1);
  EXPECT_EQ(fl.F().PlanObjects[static_cast<size_t>(col)].Flag, -1);
}

// The pointer of sub-modes 1 and 2: a corner, another corner, two rooms.
TEST(FiniPointerTools, TheSplitSubModesPickTwoCornersAndDivide) {
  FiniFloor fl;
  AddSingleRoom(fl.F(), {{0, 0}, {5, 0}, {5, 4}, {2.5f, 4}, {0, 4}});
  fl.m.PlanFiniSubMode = 1;
  // Away from every corner a click does nothing.
  EXPECT_EQ(fl.Move(2.5f, 2.0f), FiniRun::NotRun);
  EXPECT_EQ(fl.Click(2.5f, 2.0f).Run, FiniRun::NotRun);
  EXPECT_EQ(fl.m.PlanFiniSubMode, 1);
  EXPECT_EQ(fl.Move(0.1f, 0.1f), FiniRun::Done);
  EXPECT_TRUE(fl.state.HoverHit);
  EXPECT_EQ(fl.Move(0.12f, 0.1f), FiniRun::NotRun) << "the same corner";
  EXPECT_EQ(fl.Click(0.1f, 0.1f).Run, FiniRun::Done);
  EXPECT_EQ(fl.m.PlanFiniSubMode, 2);
  EXPECT_EQ(fl.engine.Work().SplitFrom, 0);
  // The rubber line follows; the first corner again is refused.
  EXPECT_EQ(fl.Move(0.2f, 0.2f), FiniRun::Done);
  EXPECT_EQ(fl.Click(0.2f, 0.2f).Run, FiniRun::NotRun);
  EXPECT_EQ(fl.m.PlanFiniSubMode, 2);
  fl.Move(4.9f, 3.9f);
  EXPECT_TRUE(fl.engine.Work().RubberShown);
  EXPECT_FLOAT_EQ(fl.engine.Work().RubberX2, 4.9f);
  FiniClick again;
  again.SplitLine = true;  // 部屋分割 stays ticked: the next line follows
  const FiniClickOutcome out = fl.Click(4.9f, 3.9f, again);
  EXPECT_EQ(out.Room, 0);
  EXPECT_EQ(fl.Rooms().size(), 2u);
  EXPECT_EQ(fl.Outline(0), (Pts{{0, 0}, {5, 0}, {5, 4}}));
  EXPECT_EQ(fl.m.PlanFiniSubMode, 1);
  EXPECT_FALSE(fl.engine.Work().RubberShown);
  // A line along a side divides nothing.
  fl.Move(5.0f, 0.1f);
  fl.Click(5.0f, 0.1f);
  fl.Move(5.0f, 3.9f);
  EXPECT_EQ(fl.Click(5.0f, 3.9f).Run, FiniRun::NotRun);
  EXPECT_EQ(fl.Rooms().size(), 2u);
  fl.m.PlanFiniSubMode = 1;
  // Unticked, the next divide goes back to tracing rooms. (0, 0) is a
  // corner of both halves; the divide takes the one of the room it runs in.
  fl.Move(2.5f, 3.9f);
  fl.Click(2.5f, 3.9f);
  ASSERT_EQ(fl.m.PlanFiniSubMode, 2);
  fl.Move(0.1f, 0.1f);
  EXPECT_EQ(fl.Click(0.1f, 0.1f).Room, 1);
  EXPECT_EQ(fl.Rooms().size(), 3u);
  EXPECT_EQ(fl.Outline(1), (Pts{{2.5f, 4}, {0, 4}, {0, 0}}));
  EXPECT_EQ(fl.Outline(2), (Pts{{0, 0}, {5, 4}, {2.5f, 4}}));
  EXPECT_EQ(fl.m.PlanFiniSubMode, 0);
}

// An engine that keeps which tool of another step the pointer reached.
class ToolLog : public FiniEngine {
 public:
  std::vector<std::string> Calls;

 protected:
  FiniRun Log(const char* name) {
    Calls.push_back(name);
    return FiniRun::Done;
  }
  FiniRun HoverOuterFaceInput(FiniContext&, float, float) override { return Log("HoverOuterFaceInput"); }
  FiniRun ClickOuterFaceInput(FiniContext&, const FiniClick&) override { return Log("ClickOuterFaceInput"); }
  FiniRun HoverTracedWall(FiniContext&, float, float) override { return Log("HoverTracedWall"); }
  FiniRun ToggleTracedObject(FiniContext&, int32_t) override { return Log("ToggleTracedObject"); }
  FiniRun HoverBlockRoomAtCursor(FiniContext&, float, float) override { return Log("HoverBlockRoomAtCursor"); }
  FiniRun HoverEditPointAtCursor(FiniContext&, float, float) override { return Log("HoverEditPointAtCursor"); }
  FiniRun HoverEditPieceAtCursor(FiniContext&, float, float) override { return Log("HoverEditPieceAtCursor"); }
  FiniRun AddAuxiliaryLine(FiniContext&) override { return Log("AddAuxiliaryLine"); }
  FiniRun HoverGroupRoomAtCursor(FiniContext&, float, float) override { return Log("HoverGroupRoomAtCursor"); }
  FiniRun HoverPickedRoomAtCursor(FiniContext&, float, float) override { return Log("HoverPickedRoomAtCursor"); }
  FiniRun TogglePickedRoom(FiniContext&) override { return Log("TogglePickedRoom"); }
  FiniRun ToggleGroupMember(FiniContext&) override { return Log("ToggleGroupMember"); }
  FiniRun HoverWallFaceAtCursor(FiniContext&, float, float) override { return Log("HoverWallFaceAtCursor"); }
  FiniRun TakeGlueFace(FiniContext&) override { return Log("TakeGlueFace"); }
  FiniRun HoverGlueFace(FiniContext&, float, float) override { return Log("HoverGlueFace"); }
  FiniRun PickGlueFace(FiniContext&) override { return Log("PickGlueFace"); }
};

TEST(FiniPointerTools, EachSubModeHandsThePointerToItsTool) {
  FiniFloor fl;
  ToolLog e;
  FiniContext c = fl.C();
  struct Case {
    int32_t sub;
    int32_t blockTag;
    int32_t hover, owner;  // the pick state before the click
    std::vector<std::string> calls;  // a move, then a click
    int32_t subAfter;
  } cases[] = {
      {3, 0, 2, 2, {"HoverOuterFaceInput", "ClickOuterFaceInput"}, 3},
      {4, 0, 2, 2, {"HoverOuterFaceInput", "ClickOuterFaceInput"}, 4},
      {9, 0, 0, 0, {"HoverBlockRoomAtCursor"}, 91},
      {20, 0, 0, 0, {"HoverGroupRoomAtCursor", "TogglePickedRoom"}, 20},
      {21, 0, 0, 0, {"HoverPickedRoomAtCursor", "ToggleGroupMember"}, 21},
      {21, 0, kPlanNone, 0, {"HoverPickedRoomAtCursor"}, 21},  // nothing picked
      {44, 0, 0, 3, {"HoverTracedWall", "ToggleTracedObject"}, 44},
      {44, 0, 0, kPlanNone, {"HoverTracedWall"}, 44},
      {53, 0, 0, 0, {"HoverWallFaceAtCursor", "TakeGlueFace"}, 53},
      {56, 0, 0, 0, {"HoverGlueFace", "PickGlueFace"}, 56},
      {91, 1, 0, kPlanNone, {"HoverEditPointAtCursor"}, 91},
      {91, 2, 0, kPlanNone, {"HoverEditPieceAtCursor"}, 91},
  };
  for (const Case& k : cases) {
    e.Calls.clear();
    fl.m.PlanFiniSubMode = k.sub;
    fl.state.BlockTag = k.blockTag;
    e.FiniMouseMove(c, 1, 1);
    fl.state.HoverIndex = k.hover, fl.state.HoverOwner = k.owner;
    FiniClick click;
    click.X = click.Y = 1;
    e.FiniMouseUp(c, click);
    EXPECT_EQ(e.Calls, k.calls) << k.sub;
    EXPECT_EQ(fl.m.PlanFiniSubMode, k.subAfter) << k.sub;
  }
  // An exterior-face click leaves nothing picked; 9 starts the block edit
  // only over a room.
  fl.m.PlanFiniSubMode = 3;
  fl.state.HoverIndex = fl.state.HoverOwner = 1;
  e.FiniMouseUp(c, FiniClick{});
  EXPECT_EQ(fl.state.HoverIndex, kPlanNone);
  EXPECT_EQ(fl.state.HoverOwner, kPlanNone);
  fl.m.PlanFiniSubMode = 9;
  fl.state.BlockTag = 0;
  e.FiniMouseUp(c, FiniClick{});
  EXPECT_EQ(fl.m.PlanFiniSubMode, 9);
  EXPECT_EQ(fl.state.BlockTag, 0);
  fl.state.HoverIndex = 0;
  e.FiniMouseUp(c, FiniClick{});
  EXPECT_EQ(fl.m.PlanFiniSubMode, 91);
  EXPECT_EQ(fl.state.BlockTag, 1);
}

TEST(FiniPointerTools, TheBlockEditorTakesAPieceThenItsAuxiliaryLine) {
  FiniFloor fl;
  ToolLog e;
  FiniContext c = fl.C();
  e.Work().RoomPieceEdits[2].resize(2);
  fl.m.PlanFiniSubMode = 91;
  fl.state.BlockTag = 1;
  fl.state.HoverOwner = 1;
  EXPECT_EQ(e.FiniMouseUp(c, FiniClick{}).Run, FiniRun::Done);
  EXPECT_EQ(e.Work().RoomPieceEdits[2][1].Tag, 1);
  EXPECT_TRUE(e.Work().PieceEditPicked);
  EXPECT_EQ(fl.state.BlockTag, 2);
  EXPECT_EQ(fl.state.HoverOwner, kPlanNone);
  // Nothing under the pointer: nothing happens.
  EXPECT_EQ(e.FiniMouseUp(c, FiniClick{}).Run, FiniRun::NotRun);
  fl.state.HoverOwner = 1;
  e.FiniMouseUp(c, FiniClick{});
  EXPECT_EQ(e.Work().RoomPieceEdits[2][1].Mark, 1);
  EXPECT_EQ(e.Calls, std::vector<std::string>{"AddAuxiliaryLine"});
  EXPECT_EQ(fl.state.BlockTag, 1);
  EXPECT_FALSE(e.Work().PieceEditPicked);
  // A piece beyond the list is no pick.
  fl.state.HoverOwner = 5;
  EXPECT_EQ(e.FiniMouseUp(c, FiniClick{}).Run, FiniRun::NotRun);
}

TEST(FiniPointerTools, TheErasePanelTogglesTheMemberOrTheWallsInTheRectangle) {
  FiniFloor fl;
  fl.FourWalls();
  fl.m.PlanFiniSubMode = 55;
  fl.state.HoverIndex = fl.left;
  EXPECT_EQ(fl.Click(0, 0).Run, FiniRun::Done);
  EXPECT_EQ(fl.F().PlanObjects[static_cast<size_t>(fl.left)].Flag, -1);
  fl.Click(0, 0);
  EXPECT_EQ(fl.F().PlanObjects[static_cast<size_t>(fl.left)].Flag, 0);
  fl.state.HoverIndex = kPlanNone;
  EXPECT_EQ(fl.Click(0, 0).Run, FiniRun::NotRun);
  FiniClick drag;
  drag.DragRect = true;
  drag.DragX1 = -1, drag.DragY1 = -1, drag.DragX2 = 0.5f, drag.DragY2 = 5;
  fl.Click(0, 0, drag);
  EXPECT_EQ(fl.F().PlanObjects[static_cast<size_t>(fl.left)].Flag, -1);
  EXPECT_EQ(fl.F().PlanObjects[static_cast<size_t>(fl.bottom)].Flag, 0);
}

TEST(FiniPointerTools, TheScratchListsAreEmptiedWithTheirFlag) {
  FiniFloor fl;
  FiniContext c = fl.C();
  FiniWork& w = fl.engine.Work();
  auto fill = [&] {
    w.ScratchA.resize(1), w.ScratchB.resize(2), w.Scratch.resize(3);
    w.ScratchFlag = true;
    w.RoomBlockEdges[2].resize(1), w.RoomPieceEdits[2].resize(1), w.RoomBlockEdges[3].resize(1);
  };
  fill();
  fl.engine.ClearFiniScratchList(c);
  EXPECT_TRUE(w.Scratch.empty());
  EXPECT_EQ(w.ScratchA.size(), 1u);
  EXPECT_TRUE(w.ScratchFlag);
  fl.engine.ResetFiniScratch(c);
  EXPECT_TRUE(w.ScratchA.empty() && w.ScratchB.empty() && w.Scratch.empty());
  EXPECT_FALSE(w.ScratchFlag);
  // The block editor's lists of the current floor only.
  fl.engine.DiscardRoomEditPoints(c);
  fl.engine.ClearRoomPieceEdits(c);
  EXPECT_TRUE(w.RoomBlockEdges[2].empty() && w.RoomPieceEdits[2].empty());
  EXPECT_EQ(w.RoomBlockEdges[3].size(), 1u);
  // The snapshot of the current floor.
  fl.FourWalls();
  fl.engine.SnapshotFloorMembers(c, 2);
  ASSERT_EQ(fl.engine.ObjectSnapshot(2).size(), 4u);
  fl.engine.ClearMemberSnapshot(c);
  fl.engine.ClearOutlineSnapshot(c);
  EXPECT_TRUE(fl.engine.ObjectSnapshot(2).empty());
  EXPECT_TRUE(fl.engine.VertexSnapshot(2).empty());
}

}  // namespace
}  // namespace vorb::test
