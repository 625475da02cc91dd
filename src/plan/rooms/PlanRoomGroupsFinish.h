// The finish groups of a registered room: after its finishing calculation
// the room editor's item choice offers the five part groups "F1床" (floor),
// "F2巾" (skirting), "F3壁" (walls), "F4天" (ceiling) and "F5雑"
// (miscellaneous) instead of the input items, and the room's result rows
// are laid into the part grids, the floor grid active.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plan/model/PlanFinishResults.h"
#include "plan/rooms/PlanRooms.h"

namespace vorb {

inline constexpr std::array<const char*, 5> kFinishGroupItems{"F1床", "F2巾", "F3壁", "F4天", "F5雑"};
// The part grids (part codes) in their order.
inline constexpr std::array<int32_t, 14> kFinishPartCodes{101, 201, 202, 301, 302, 303, 304,
                                                          401, 402, 403, 501, 502, 503, 504};

// The part generators of the finishing calculation, in the order they run
// (floor, column corners, ceiling, cornice, walls, skirting, columns, beam
// sides, beam corners); each appends its formula lines (ListBox6). Collect
// turns the lines into the room's result rows. Empty ones do nothing.
struct RoomFinishParts {
  using Maker = std::function<void(int32_t room, std::vector<std::string>& lines)>;
  std::array<Maker, 9> Makers;
  std::function<void(int32_t room, const std::vector<std::string>& lines)> Collect;
};

// The result grids of the room shown: rows by part grid, the active grid
// (group + sub) and its cursor row.
struct RoomResultView {
  int32_t Room = 9999;
  std::array<std::vector<FiniResultRow>, kFinishPartCodes.size()> Grids;
  int32_t GridCode = 100, GridSub = 1;
  int32_t CursorRow = 0;
  // RadioGroup17's items: the input items, or the five groups once shown.
  std::vector<std::string> Items{kRoomItemKinds.begin(), kRoomItemKinds.end()};
  int32_t ItemIndex = 0;
};

// ListBox6 emptied, the generators run for the room in their order, then
// the room's calculated flag set.
void RunRoomFinishParts(PlanModel& m, int32_t room, const RoomFinishParts& parts, std::vector<std::string>& listBox6);

// The room's rows of the floor's results laid into the part grids by their
// part code, in file order.
void ShowRoomResult(const FinishResults& r, int32_t room, RoomResultView& v);

// The active grid's cursor on its first empty row.
void GotoNextEmptyRow(RoomResultView& v);

// Calculates and shows room (its position in the floor's rooms): the
// generators and the collection, the room's rows into the grids, the five
// group items (0 chosen), the floor grid active.
void ShowRoomFinishGroups(PlanModel& m, const FinishResults& r, int32_t room, const RoomFinishParts& parts,
                          std::vector<std::string>& listBox6, RoomResultView& v);

}  // namespace vorb
