// Bays and member-face regions: the grid bay under the pointer is found
// from the four nearest grid-line segments (nodes) around it, and a click
// turns it into a member-face region with two outlines, the bay's corners
// on the grid lines and the corners where the faces of the girders and
// walls around the bay meet (offset by a typed distance).
#pragma once

#include <cstdint>
#include <vector>

#include "plan/model/PlanModel.h"

namespace vorb {

// The plan point (m) under a pixel of the plan view.
GeoPoint PlanPointAtPixel(float px, float py, float originX, float originY, float scale);

// Node work flags: 1 under the members that do not bound bays (beams
// named "b…" unless CheckBox2ms, walls unless CheckBox9ms), 0 elsewhere.
void MarkNonBoundingNodes(PlanModel& m, const MemberPanelInput& panel);

// Finds the bay around the point (m): PickListA rows (direction 0 down,
// 1 right, 2 up, 3 left; node) and its four corners in CrossingList. True
// when the bay differs from BayKey: BayKey takes it and the corners drawn
// last (CrossingSortList) become the new ones. Fewer than four sides: no
// bay, nothing changes.
bool PickBayAtPointer(PlanModel& m, const MemberPanelInput& panel, float x, float y);

// Appends the current bay of CurFloor as a member-face region: its grid
// outline, and the face outline where the long sides of the bounding
// girders (and walls with CheckBox9ms) nearest the point meet, offset by
// Edit5 mm unless it is empty or "-". The region's index.
int32_t BuildFaceRegion(PlanModel& m, const MemberPanelInput& panel, float x, float y);

// Offsets the closed outline of CurFloor's OutlineSegments by d (m).
void OffsetFloorOutline(PlanModel& m, float d);

}  // namespace vorb
