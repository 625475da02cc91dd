// The wall runs of the open room: its lines joined where consecutive lines
// keep their bearing (within 1 degree), a run that goes on over the end of
// the outline starting at the line that continues the first one.
#pragma once

#include "takeoff/items/CfEditor.h"

namespace vorb {

// RoomWallRuns := one segment per run (start of its first line, end of its
// last line, the first line's position at +28).
void BuildRoomWallRecords(CfEditor& e);

}  // namespace vorb
