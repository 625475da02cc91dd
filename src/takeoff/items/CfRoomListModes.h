// The room list's orders and check list without the window: the rooms of a
// tab sorted by floor (階昇順 / 階降順) and the entries of the room check
// list that the type and delete modes show.
#pragma once

#include <string>
#include <vector>

#include "takeoff/data/CfData.h"

namespace vorb {

// The positions in CfRooms of the tab's rooms by floor entry, lowest first
// (descending: highest first); rooms of one floor keep their list order.
std::vector<int> RoomsInFloorOrder(const TComplexFormulaData& d, int tab, bool descending);

// One entry of the room check list: "1F>2x事務室" (the floor's name up to
// "/", the multiplier, "x", the room name) and the room's place among all
// rooms of the tab, which the deletion and the type names count by.
struct RoomCheckEntry {
  int tabIndex = 0;
  std::string text;
};
// The tab's rooms in list order; with an underlay name only those drawn
// on it.
std::vector<RoomCheckEntry> RoomCheckEntries(const TComplexFormulaData& d, int tab, const std::string& underlay);

}  // namespace vorb
