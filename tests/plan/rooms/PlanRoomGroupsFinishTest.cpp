// The finish groups of a calculated room: the generators in their order,
// the room's rows laid into the part grids, the five group items and the
// floor grid active.
#include <gtest/gtest.h>

#include "plan/rooms/PlanRoomGroupsFinish.h"

namespace vorb {
namespace {

// Builds a result row for one room and part code; the part code decides which grid the row lands
// in, as the checks on 101, 301 and 504 below show.
FiniResultRow Row(int32_t room, int32_t part, const std::string& label) {
  FiniResultRow r;
  r.SetRoom(room);
  r.SetI32(FiniResultRow::kPart, part);
  r.SetLabel(label);
  return r;
}

// A three-floor model on floor 2 with three empty finish rooms; listBox6 starts with one "stale"
// entry so a test can see whether the call clears it.
struct Floor {
  PlanModel m;
  FinishResults results;
  std::vector<std::string> listBox6{"stale"};
  RoomFinishParts parts;
  Floor() {
    ResetPlanModel(m, {}, 3);
    m.CurFloor = 2;
    WriteRoomList(m.Cur(), kFiniRooms, std::vector<CpxRoom>(3));
  }
};

TEST(PlanRoomGroupsFinish, CalculatedRoomShowsItsRowsByGroup) {
  Floor f;
  f.results.Results = {Row(1, 101, "床a"), Row(2, 101, "other room"), Row(1, 301, "壁"),
                       Row(1, 101, "床b"), Row(1, 504, "梁"), Row(1, 900, "fitting")};
  const char* names[] = {"floor", "column corners", "ceiling", "cornice", "walls",
                         "skirting", "columns", "beam sides", "beam corners"};
  // Each of the nine makers appends "name room", so the collected list records which makers ran,
  // in what order and for which room; Collect keeps only the last list handed to it.
  for (size_t k = 0; k < 9; ++k)
    f.parts.Makers[k] = [name = std::string(names[k])](int32_t room, std::vector<std::string>& lines) {
      lines.push_back(name + " " + std::to_string(room));
    };
  std::vector<std::string> collected;
  f.parts.Collect = [&collected](int32_t, const std::vector<std::string>& lines) { collected = lines; };
  RoomResultView v;
  ShowRoomFinishGroups(f.m, f.results, 1, f.parts, f.listBox6, v);

  // Nine lines running from "floor 1" to "beam corners 1" mean every maker ran once, in array
  // order, for room 1.
  ASSERT_EQ(collected.size(), 9u);
  EXPECT_EQ(collected.front(), "floor 1");
  EXPECT_EQ(collected.back(), "beam corners 1");
  // Only room index 1, the one shown, is marked calculated; index 0 keeps 0.
  EXPECT_EQ(ReadRoomList<CpxRoom>(f.m.Cur(), kFiniRooms)[1].Calculated, 1);
  EXPECT_EQ(ReadRoomList<CpxRoom>(f.m.Cur(), kFiniRooms)[0].Calculated, 0);
  EXPECT_EQ(f.m.PlanFiniSubMode, 2);
  ASSERT_EQ(v.Grids[0].size(), 2u);
  EXPECT_EQ(v.Grids[0][1].Label(), "床b");
  EXPECT_EQ(v.Grids[3].size(), 1u);   // 301
  EXPECT_EQ(v.Grids[13].size(), 1u);  // 504
  // Code and sub together give 101, the floor part, and the cursor sits just past the two floor
  // rows of room 1.
  EXPECT_EQ(v.GridCode + v.GridSub, 101);
  EXPECT_EQ(v.CursorRow, 2) << "the floor grid's first empty row";
  const std::vector<std::string> groups{"F1床", "F2巾", "F3壁", "F4天", "F5雑"};
  EXPECT_EQ(v.Items, groups);
  // A second call leaves the same five items.
  v.ItemIndex = 3;
  ShowRoomFinishGroups(f.m, f.results, 1, f.parts, f.listBox6, v);
  EXPECT_EQ(v.Items, groups);
  EXPECT_EQ(v.ItemIndex, 0);
  EXPECT_EQ(v.Grids[0].size(), 2u);
}

// Room 2 has no rows here: listBox6 is emptied, every grid is empty, the code is 100 with sub 1,
// the cursor is 0 and the five items still appear.
TEST(PlanRoomGroupsFinish, RoomWithoutLinesShowsEmptyGrids) {
  Floor f;
  f.results.Results = {Row(0, 101, "another room")};
  RoomResultView v;
  ShowRoomFinishGroups(f.m, f.results, 2, f.parts, f.listBox6, v);
  EXPECT_TRUE(f.listBox6.empty());
  for (const auto& g : v.Grids) EXPECT_TRUE(g.empty());
  EXPECT_EQ(v.GridCode, 100);
  EXPECT_EQ(v.GridSub, 1);
  EXPECT_EQ(v.CursorRow, 0);
  EXPECT_EQ(v.Items.size(), 5u);
}

}  // namespace
}  // namespace vorb
