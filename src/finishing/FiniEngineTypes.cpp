// The room-type groups' pointer: rooms picked for a new group (TypeG) and
// members of a group taken out or back (修正).
#include <algorithm>

#include "finishing/FiniEngine.h"
#include "finishing/FiniRoomTrace.h"
#include "plan/rooms/PlanRooms.h"

namespace vorb {

namespace {

bool Picked(int32_t index) { return index >= 0 && index < kPlanNoneLimit; }

// The room under the pointer among `order` made the hovered one.
FiniRun HoverAmong(FiniContext& c, FiniWork& w, const std::vector<int32_t>& order, float x, float y) {
  const int32_t found = RoomContainingPoint(c.Model.Cur(), w, order, x, y);
  const bool changed = found != c.State.HoverIndex;
  c.State.HoverIndex = found;
  c.State.HoverHit = found != kPlanNone;
  return changed ? FiniRun::Done : FiniRun::NotRun;
}

}  // namespace

FiniRun FiniEngine::HoverGroupRoomAtCursor(FiniContext& c, float x, float y) {
  // Only a room without a type can join a new group.
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(c.Model.Cur(), kFiniRooms);
  std::vector<int32_t> open;
  for (size_t r = 0; r < rooms.size(); ++r)
    if (rooms[r].TypeGroup.empty()) open.push_back(static_cast<int32_t>(r));
  return HoverAmong(c, w_, open, x, y);
}

FiniRun FiniEngine::HoverPickedRoomAtCursor(FiniContext& c, float x, float y) {
  std::vector<int32_t> order;
  for (const CpxListRow& row : c.Model.PickListA) order.push_back(row.Index);
  return HoverAmong(c, w_, order, x, y);
}

FiniRun FiniEngine::TogglePickedRoom(FiniContext& c) {
  PlanModel& m = c.Model;
  const int32_t room = c.State.HoverIndex;
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
  if (!Picked(room) || static_cast<size_t>(room) >= rooms.size()) return FiniRun::NotRun;
  const auto at = std::find_if(m.PickListA.begin(), m.PickListA.end(),
                               [room](const CpxListRow& row) { return row.Index == room; });
  if (at == m.PickListA.end()) {
    m.PickListA.push_back({0, room});
    return FiniRun::Done;
  }
  m.PickListA.erase(at);
  rooms[static_cast<size_t>(room)].TypeGroup.clear();
  WriteRoomList(m.Cur(), kFiniRooms, rooms);
  return FiniRun::Done;
}

FiniRun FiniEngine::ToggleGroupMember(FiniContext& c) {
  PlanModel& m = c.Model;
  const int32_t room = c.State.HoverIndex;
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
  if (!Picked(room) || static_cast<size_t>(room) >= rooms.size()) return FiniRun::NotRun;
  std::string& name = rooms[static_cast<size_t>(room)].TypeGroup;
  bool tookOut = false;
  for (CpxListRow& row : m.PickListA)
    if (row.Index == room && row.Code == 0) {
      row.Code = -1;
      name.clear();
      tookOut = true;
    }
  if (!tookOut) {
    // A member taken out comes back: its row counts again and the room
    // carries the group's name.
    for (CpxListRow& row : m.PickListA)
      if (row.Index == room) row.Code = 0;
    name = CutToBytes(c.State.TypeGroupChosen, 40);
  }
  WriteRoomList(m.Cur(), kFiniRooms, rooms);
  return FiniRun::Done;
}

}  // namespace vorb
