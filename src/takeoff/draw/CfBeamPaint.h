// The beam steps of the core-line overlay: in the beam mode the lines a
// beam can run along and end at (grid lines, column outlines, wall centre
// lines dash-dot, wall bodies) with the wall under the pointer and the
// line the preview snaps to in red, and the beam preview (the side that
// snaps in red); in the column mode's 偏芯 the wall bodies whose faces a
// column edge can be set on.
#pragma once

#include "takeoff/draw/CfPlanDraw.h"

namespace vorb {

void PaintBeamWorkLines(CfCanvas& c, CfPlanScene& s);
// The beams of the edited room over everything: red frame lines, dotted,
// or solid and filled for a beam whose text holds "\"; those are numbered
// "[n]" from 1 (white on blue) between the start of their first frame line
// and the end of their second, their body yellow on the parts 壁 and 天井.
// A frame line with a wall area shows its number "[k]" black on yellow.
void PaintRoomBeams(CfCanvas& c, CfPlanScene& s);

}  // namespace vorb
