// Paint steps of the plan's editing aids: the frame the zoom tool starts
// from (blue, numbered with Pt#) and its offset draft (red), the grouped
// line ends of the XY move, and the area pieces of the open room with their
// areas and total when the rectangles come first.
#pragma once

#include "takeoff/draw/CfPlanDraw.h"

namespace vorb {

// While 作成 waits for its answer, or on the 外部 tab with the parapet kind
// chosen, and not while the roof slope is checked: FrameSegsA in blue,
// FrameSegsB in red.
void PaintOffsetFrames(CfCanvas& c, CfPlanScene& s);
// While 指定壁XY移動（VE) is ticked, every end of the XY move as a disc:
// red when grouped, lime otherwise.
void PaintGroupPoints(CfCanvas& c, CfPlanScene& s);
// The area pieces of the open room's lines (rectangles first): each piece
// of more than two sides in green with "#n=area" red on white at its label
// point, then "面積合計=…m2" bold red on white 20 pixels above the room's
// left-most x and top-most y.
void DrawRoomAreaPieces(CfCanvas& c, CfPlanScene& s);

}  // namespace vorb
