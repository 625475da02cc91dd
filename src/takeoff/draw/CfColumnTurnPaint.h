// The outlines of the turning columns in the column mode's 回転, in red.
#pragma once

#include "takeoff/draw/CfPlanDraw.h"

namespace vorb {

void PaintColumnTurnOutlines(CfCanvas& c, CfPlanScene& s);

}  // namespace vorb
