// The plan's marks of quantities picked for item rows: the picks of the
// waiting row with the text beside the pointer, and the picks each row
// already holds (the open room's facility lines).
#pragma once

#include "takeoff/draw/CfPlanDraw.h"

namespace vorb {

// Beside the pointer while a row waits for a pick: the curtain's width
// with its extra in red, or the running total of the picks.
void PaintPickedLengths(CfCanvas& c, CfPlanScene& s);
// The open room's facility lines: counted points as small filled squares,
// lengths as thick lines; green, or red while marked under the pointer;
// with 済雑 their material names in white over their middles.
void PaintPickMarks(CfCanvas& c, CfPlanScene& s);

}  // namespace vorb
