// The rooms of the current floor made again after its walls changed: every
// room not marked -1 is traced anew from its inner point and keeps its
// kind, name, heights, dimension lines, exterior parts, stored formula
// lines and result rows under its new index. A room whose inner point
// starts no trace is not made, and its data drop with it; the data always
// go to the room actually made from their room's point.
#pragma once

#include <cstdint>
#include <functional>

#include "finishing/FiniWork.h"
#include "plan/FinishingEngine.h"

namespace vorb {

// afterCreate(room) runs for each room made, once its kind, name and
// heights are back (the beam clearance and the floor pieces). Returns the
// number of rooms made.
int32_t RecreateFloorRooms(FiniContext& c, FiniWork& w, const std::function<void(int32_t)>& afterCreate);

}  // namespace vorb
