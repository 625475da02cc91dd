// The column mode's paint step of the core-line overlay: the placed
// columns' lines in the colour of their line kind (red while picked) and,
// while columns are placed, the crossings they can go on.
#pragma once

#include "takeoff/draw/CfPlanDraw.h"

namespace vorb {

void PaintColumnLines(CfCanvas& c, CfPlanScene& s);

}  // namespace vorb
