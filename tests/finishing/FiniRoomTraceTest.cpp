// Rooms traced and made on the plan: where a trace starts, which way it
// turns where members meet, when it stops, and the room a click makes of it.
#include <gtest/gtest.h>

#include "finishing/FiniRoomTrace.h"
#include "finishing/FiniFixture.h"
#include "shell/Global.h"

namespace vorb::test {
namespace {

TEST(FiniRoomTrace, FourWallsMakeRoomNo1WithLinesFromTheUpperLeft) {
  FiniFloor fl;
  fl.FourWalls();
  EXPECT_EQ(fl.Move(2.5f, 2.0f), FiniRun::Done);
  const FiniWork& w = fl.engine.Work();
  EXPECT_TRUE(w.TraceClosed);
  EXPECT_EQ(w.HitObject, fl.bottom);
  ASSERT_EQ(w.CutSegments.size(), 4u);
  // Moving inside the boundary shown traces nothing again.
  EXPECT_EQ(fl.Move(1.0f, 1.0f), FiniRun::NotRun);

  const int32_t room = fl.MakeRoom(2.5f, 2.0f);
  ASSERT_EQ(room, 0);
  const CpxRoom r = fl.Rooms()[0];
  EXPECT_EQ(r.Name, "No.1_");
  EXPECT_EQ(r.Kind, 0);
  EXPECT_EQ(r.Flag, 1);
  EXPECT_EQ(r.InnerX, 2500);
  EXPECT_EQ(r.InnerY, 2000);
  const Pts expected{{0, 4}, {5, 4}, {5, 0}, {0, 0}};
  const Pts got = fl.Outline(0);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t k = 0; k < got.size(); ++k) EXPECT_TRUE(Same(got[k], expected[k])) << k;
  // Each line runs along the wall it follows.
  const auto lines = fl.Lines();
  EXPECT_EQ(lines[0].Back, fl.top);
  EXPECT_EQ(lines[2].Back, fl.bottom);
  EXPECT_EQ(lines[2].Kind, 5);
  EXPECT_TRUE(fl.engine.Work().CutSegments.empty());
}

TEST(FiniRoomTrace, StartsOnTheNearestWallAmongTheProbeHits) {
  FiniFloor fl;
  fl.FourWalls();
  const int32_t col = AddColumn(fl.F(), 2.5f, 2.5f, 0.4f, 0.4f);
  const PlanFloor& f = fl.F();
  FiniWork& w = fl.engine.Work();
  ASSERT_TRUE(FindRoomTraceStart(f, w, 2.5f, 2.0f));
  // The column above is nearest, but the trace starts on the wall below.
  EXPECT_EQ(w.ScratchRows.front().Value, static_cast<float>(col));
  EXPECT_EQ(w.HitObject, fl.bottom);
  // On a wall face or inside a column no trace starts.
  EXPECT_FALSE(FindRoomTraceStart(f, w, 2.5f, 0.0f));
  EXPECT_FALSE(FindRoomTraceStart(f, w, 2.5f, 2.5f));
  // Open to one side: no trace.
  FiniFloor open;
  AddMember(open.F(), 5, "W1", {{0, -0.2f}, {5, -0.2f}, {5, 0}, {0, 0}});
  EXPECT_FALSE(FindRoomTraceStart(open.F(), open.engine.Work(), 2.5f, 2.0f));
}

TEST(FiniRoomTrace, AtAJunctionTakesTheFirstCounterClockwiseTurn) {
  FiniFloor fl;
  // A member meeting the room's lower left corner that turns further
  // round (up and to the left) than the left wall, listed first.
  const int32_t diagonal = AddMember(fl.F(), 5, "W9", {{0, 0}, {-0.5f, 0.5f}, {-0.6f, 0.4f}});
  fl.FourWalls();
  fl.Move(2.5f, 2.0f);
  const FiniWork& w = fl.engine.Work();
  ASSERT_TRUE(w.TraceClosed);
  ASSERT_EQ(w.CutSegments.size(), 4u);
  EXPECT_EQ(w.CutSegments[1].Obj, fl.left);
  EXPECT_NE(w.CutSegments[1].Obj, diagonal);
}

TEST(FiniRoomTrace, ATraceThatDoesNotCloseMakesNoRoom) {
  FiniFloor fl;
  // The top wall's face holds one point three times, where no other
  // member meets it: the trace cannot go on from there.
  fl.FourWalls({}, {2.5f, 2.5f, 2.5f});
  fl.Move(2.5f, 2.0f);
  EXPECT_FALSE(fl.engine.Work().TraceClosed);
  ASSERT_FALSE(fl.io.Texts().empty());
  EXPECT_EQ(fl.io.Texts().back(), kTraceDegenerate);
  const FiniClickOutcome out = fl.Click(2.5f, 2.0f);
  EXPECT_FALSE(out.Created);
  EXPECT_TRUE(fl.Rooms().empty());
  EXPECT_TRUE(fl.Lines().empty());
}

TEST(FiniRoomTrace, ALastPointBesideTheFirstIsDroppedAndNumbersFollowTheList) {
  FiniFloor fl;
  FiniWork& w = fl.engine.Work();
  const Pts pts{{5, 0}, {0, 0}, {0, 4}, {5, 4}, {5, 0.005f}};
  for (const auto& [x, y] : pts) {
    FiniWorkSeg s;
    s.Tag = 5;
    s.X1 = x, s.Y1 = y;
    w.TraceSegments.push_back(s);
  }
  w.TraceClosed = true;
  ASSERT_EQ(CreateRoom(fl.m, w, 2.5f, 2.0f, 3), 0);
  EXPECT_EQ(fl.Rooms()[0].Name, "No.4_");
  const Pts got = fl.Outline(0);
  const Pts expected{{0, 4}, {5, 4}, {5, 0.005f}, {0, 0}};
  ASSERT_EQ(got.size(), expected.size());
  for (size_t k = 0; k < got.size(); ++k) EXPECT_TRUE(Same(got[k], expected[k])) << k;
}

TEST(FiniRoomTrace, ARoomPickedAgainIsRefusedOrRenamed) {
  FiniFloor fl;
  fl.FourWalls();
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
  fl.io.Clear();
  fl.Move(2.0f, 1.0f);
  FiniClick click;
  click.Listed = 1;
  const FiniClickOutcome again = fl.Click(2.0f, 1.0f, click);
  EXPECT_FALSE(again.Created);
  EXPECT_EQ(fl.Rooms().size(), 1u);
  ASSERT_EQ(fl.io.Texts().size(), 1u);
  EXPECT_EQ(fl.io.Texts()[0], "指定された部屋は既に [No.1_]という名前で登録済みです。部屋の２重指定はできません！");
  // With the name going with the click the panel renames it.
  fl.Move(2.0f, 1.0f);
  click.NameOnClick = true;
  const FiniClickOutcome rename = fl.Click(2.0f, 1.0f, click);
  EXPECT_TRUE(rename.Existing);
  EXPECT_EQ(rename.Room, 0);
  EXPECT_EQ(fl.Rooms().size(), 1u);
}

TEST(FiniRoomTrace, ANameChosenBeforeTheClickBringsItsHeights) {
  FiniFloor fl;
  fl.FourWalls();
  const float storey = G().BukkenHeader.StoreyHeight[2];
  G().BukkenHeader.StoreyHeight[2] = 3.5f;
  FiniListRoomRec listed;
  listed.SetStr(8, 103, "事務室");
  listed.SetF32(112, 0.05f);
  listed.SetF32(116, 9999.0f);
  fl.results.ListRooms.push_back(listed);
  FiniClick click;
  click.NameOnClick = true;
  // No name chosen: nothing is made.
  fl.Move(2.5f, 2.0f);
  EXPECT_TRUE(fl.Click(2.5f, 2.0f, click).NameMissing);
  EXPECT_TRUE(fl.Rooms().empty());
  click.NameItem = 0;
  click.NameText = "事務室 ";
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f, click), 0);
  const CpxRoom r = fl.Rooms()[0];
  EXPECT_EQ(r.Name, "事務室 ");
  EXPECT_EQ(r.MasterIndex, 0);
  EXPECT_FLOAT_EQ(r.SlFl, 0.05f);
  // Up to the slab above: storey height less SL-FL plus the slab level (0).
  EXPECT_FLOAT_EQ(r.Ch, 3.45f);
  G().BukkenHeader.StoreyHeight[2] = storey;
}

}  // namespace
}  // namespace vorb::test
