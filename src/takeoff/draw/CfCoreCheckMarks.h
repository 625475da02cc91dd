// The marks of the core-line checks on the plan: red discs at the loose
// ends or short walls found while the check's panel is open, and at the
// middles of the short walls while that check is ticked.
#pragma once

#include "takeoff/draw/CfPlanDraw.h"

namespace vorb {

void PaintCoreCheckMarks(CfCanvas& c, CfPlanScene& s);

}  // namespace vorb
