// The level up to which a plan object of the current floor runs, as the
// wall finishes measure their height.
#pragma once

#include <cstdint>

#include "plan/model/PlanModel.h"

namespace vorb {

// The height above the floor (m) up to which plan object `object` of
// CurFloor runs: a secondary wall ("*" in its name) the storey height plus
// its first height value; another member up to the underside of the first
// beam on its line over its first node. 9999 when there is no such beam or
// no such object.
float GetObjectLevel(PlanModel& m, int32_t object);

}  // namespace vorb
