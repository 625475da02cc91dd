// The check of a floor's rooms against the finishes schedule before a
// calculation: for every sub-part a room really has (RC walls, columns,
// beams, secondary walls) whether the schedule lists lines for it and,
// where the room has exterior faces of it, whether those lines tell the
// exterior (外面) from the interior (内面) materials. It also gives each
// room the range of its lines in the schedule, which the result rows use.
#pragma once

#include <cstdint>
#include <string>

#include "finishing/FiniResultRows.h"

namespace vorb {

// The marks of a sub-part's state and of the secondary walls' state.
std::string ScheduleStateMark(int32_t state);
std::string ScheduleWall2Mark(int32_t state, const std::string& kinds);

// Appends the room's check row and range row with the states found in the plan.
void CheckRoomParts(const PlanFloor& f, FiniResultWork& rw, int32_t room);

// Every room of the current floor (room -1) or one room; Unclear with the
// panel's rows (a heading row first) when any sub-part is unclear.
FiniScheduleCheck CheckFiniSchedule(FiniContext& c, FiniResultWork& rw, int32_t room);

}  // namespace vorb
