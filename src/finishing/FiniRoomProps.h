// A room's beams against its ceiling: whether each beam piece over the
// room shows below the ceiling or stays above it.
#pragma once

#include <cstdint>

#include "plan/model/PlanModel.h"

namespace vorb {

// The clearance flag of a beam piece whose clearance is v metres: 0 (the
// beam shows in the room) when v >= 0 or |v| < 0.001, else -1 (it stays
// above the ceiling).
int32_t BeamClearanceFlag(float v);

// For each beam piece of the current floor's room: v = SL-FL + C.H. −
// storey height + the beam's depth (its girder's middle depth, 0.6 m when
// unlisted) − the mean of the beam's two levels, stored in the piece with
// its flag. A room out of the list changes nothing.
void CheckRoomBeamClearance(PlanModel& m, int32_t room);

// Whether a room of the current floor carries the erase mark -1.
bool HasMarkedRooms(const PlanModel& m);

}  // namespace vorb
