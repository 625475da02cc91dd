/*
 * Runs a room's finishing calculation and lays its result rows into the fourteen part grids.
 * RunRoomFinishParts fills ListBox6 from the generators and marks the room calculated.
 * ShowRoomResult sorts the room's rows into grids through GridOf. ShowRoomFinishGroups chains
 * these with the collection step, the group items and the cursor on the floor grid.
 */
#include "plan/rooms/PlanRoomGroupsFinish.h"

#include <algorithm>

namespace vorb {

namespace {

// The grid index is the code's position in kFinishPartCodes, so 202 gives 2; a code not in the
// list gives -1.
int32_t GridOf(int32_t partCode) {
  const auto* at = std::find(kFinishPartCodes.begin(), kFinishPartCodes.end(), partCode);
  return at == kFinishPartCodes.end() ? -1 : static_cast<int32_t>(at - kFinishPartCodes.begin());
}

}  // namespace

void RunRoomFinishParts(PlanModel& m, int32_t room, const RoomFinishParts& parts, std::vector<std::string>& listBox6) {
  listBox6.clear();
  for (const RoomFinishParts::Maker& make : parts.Makers)
    if (make) make(room, listBox6);
  // The flag is written back only for a room position in range; for any other position the
  // generators still run but nothing is marked.
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
  if (room >= 0 && static_cast<size_t>(room) < rooms.size()) {
    rooms[static_cast<size_t>(room)].Calculated = 1;
    WriteRoomList(m.Cur(), kFiniRooms, rooms);
  }
}

void ShowRoomResult(const FinishResults& r, int32_t room, RoomResultView& v) {
  v.Room = room;
  for (std::vector<FiniResultRow>& g : v.Grids) g.clear();
  for (const FiniResultRow& row : r.Results) {
    if (row.Room() != room) continue;
    // Rows of other rooms, and rows whose part code has no grid, are left out.
    const int32_t g = GridOf(row.Part());
    if (g >= 0) v.Grids[static_cast<size_t>(g)].push_back(row);
  }
}

void GotoNextEmptyRow(RoomResultView& v) {
  const int32_t g = GridOf(v.GridCode + v.GridSub);
  // GridCode plus GridSub gives the part code, so 100 + 1 = 101 is grid 0. The cursor goes just
  // past the grid's filled rows, or to 0 when the code has no grid.
  v.CursorRow = g < 0 ? 0 : static_cast<int32_t>(v.Grids[static_cast<size_t>(g)].size());
}

void ShowRoomFinishGroups(PlanModel& m, const FinishResults& r, int32_t room, const RoomFinishParts& parts,
                          std::vector<std::string>& listBox6, RoomResultView& v) {
  m.PlanFiniSubMode = 2;
  RunRoomFinishParts(m, room, parts, listBox6);
  // Collect runs after all the generators, so it gets the complete ListBox6. The grids are filled
  // afterwards, then grid 101 is made active.
  if (parts.Collect) parts.Collect(room, listBox6);
  ShowRoomResult(r, room, v);
  v.Items.assign(kFinishGroupItems.begin(), kFinishGroupItems.end());
  v.ItemIndex = 0;
  v.GridCode = 100;
  v.GridSub = 1;
  GotoNextEmptyRow(v);
}

}  // namespace vorb
