// Spur walls: a wall standing into a room from one of its walls is walked
// along both sides, so the face outline runs straight past it. Its outline
// (one side, its end, the other side) is put back into the face edge it
// meets, so that the room's wall lines take both faces and the end.
#pragma once

#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Splices the spurs of WorkDroppedFrameEdges (with WorkDroppedEdgeAttrs)
// into WorkFaceEdges and WorkFrameEdgeAttrs, nearest the face edge's start
// first. Nothing unless the walk went along a line twice; a spur of no
// thickness is left out. WorkCrossings keeps the spur outlines.
void SpliceSpurWallsIntoFaces(const CfEditor& e, CfGeoWork& w);

}  // namespace vorb
