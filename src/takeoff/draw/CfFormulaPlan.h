// The plan of the take-off window as a whole: the paint steps of the plan
// drawing and of the tools' marks in their fixed order.
#pragma once

#include "takeoff/draw/CfPlanDraw.h"

namespace vorb {

// The whole plan in its fixed order (the room fit first).
void PaintFormulaPlan(CfCanvas& c, CfPlanScene& s);

}  // namespace vorb
