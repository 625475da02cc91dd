/*
 * Lists a tab's rooms for the room list's modes: positions ordered by floor, and check-list
 * entries labelled "floor>multiplier x name" like DeleteCheckedRooms' lines.
 */
#include "takeoff/items/CfRoomListModes.h"

#include <algorithm>

#include "takeoff/items/CfRoomEdit.h"

namespace vorb {

namespace {

constexpr size_t kRoomFloor = 8;  // the floor entry of a room record

}  // namespace

std::vector<int> RoomsInFloorOrder(const TComplexFormulaData& d, int tab, bool descending) {
  std::vector<int> order;
  for (size_t p : TabRooms(d, tab, "")) order.push_back(static_cast<int>(p));
  auto floorOf = [&](int p) { return d.CfRooms[static_cast<size_t>(p)].I32(kRoomFloor); };
  // The sort is stable, so rooms on the same floor keep their project order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return descending ? floorOf(a) > floorOf(b) : floorOf(a) < floorOf(b);
  });
  return order;
}

std::vector<RoomCheckEntry> RoomCheckEntries(const TComplexFormulaData& d, int tab, const std::string& underlay) {
  std::vector<RoomCheckEntry> out;
  const std::vector<size_t> rooms = TabRooms(d, tab, "");
  // i counts every room of the tab, not only the underlay's, so an entry's number is its place in
  // TabRooms without an underlay.
  for (size_t i = 0; i < rooms.size(); ++i) {
    const CfRoomRec& r = d.CfRooms[rooms[i]];
    if (!underlay.empty() && r.UnderlayName() != underlay) continue;
    out.push_back({static_cast<int>(i), FloorShortName(r.I32(kRoomFloor)) + ">" + std::to_string(r.Multiplier()) + "x" + r.Name()});
  }
  return out;
}

}  // namespace vorb
