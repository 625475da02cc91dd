// Editing aids of the core-line set: the distinct line ends grouped by a
// frame and moved by typed distances (the openings on the moved lines
// follow), core lines selected by a frame, the measuring reference point
// where a grid line meets the line measured from, and the stepping through
// the walls of the open room in the elevation.
#pragma once

#include <array>
#include <vector>

#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// The frame of two corners (metres) as the polygon the frame tools test:
// (x1, y2), (x2, y2), (x2, y1), (x1, y1).
std::array<GeoPoint, 4> FrameCorners(GeoPoint first, GeoPoint second);

// CfGroupPoints := the distinct ends (within 0.001 m in x and y) of the
// current core lines, in line order, none grouped.
void CollectGroupedLineEnds(CfEditor& e);

// Every group point inside the frame (or on its edge) switches its group
// mark; returns how many switched.
int ToggleGroupMarksInFrame(CfEditor& e, CfGeoWork& w, const std::array<GeoPoint, 4>& frame);

// Every core-line end on a grouped point moves by (dx, dy) metres (a line
// with both ends grouped moves whole); each opening lying on a moved line
// (its middle within 0.005 m of the line) is put back onto the moved line,
// each of its ends carried across at right angles. Returns the number of
// lines moved. The group marks stay until the points are collected again.
int MoveGroupedWalls(CfEditor& e, CfGeoWork& w, double dx, double dy);

// The core lines (not "non-"; on the 外部 tab with a balcony or parapet
// kind chosen only those of that kind) with both ends inside the frame
// switch their mark word; returns how many were switched on.
int SelectCoreLinesInFrame(CfEditor& e, CfGeoWork& w, const std::array<GeoPoint, 4>& frame);

// The grid line under the pointer p (a 0.2 m probe across, then upright)
// that meets the core line measured from (MeasureRefLine, lengthened by
// 100 m) becomes the measuring reference: its mark word its position + 1
// and CfMeasureRefPoints the one point where they meet. Without one every
// grid line's mark word goes to 0. Returns the grid line's position or -1.
int PickMeasureReferenceLine(CfEditor& e, GeoPoint p);

// The wall of the open room after (forward, "<<") or before (">>") the one
// marked in the elevation (LineListTag, 1-based): the marks follow and the
// new 1-based position is returned (0 with no walls). With no wall chosen
// the first is taken; "<<" past the walls starts again from the first.
int StepElevationWall(CfEditor& e, bool forward);

}  // namespace vorb
