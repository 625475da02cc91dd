// Changing the network around existing members: points at equal spacing on
// a node, a node cut at given points (the members that ran over it taken
// apart to be re-created piece by piece), the outlines of the members that
// a new member crosses cut at the crossings, and the snapshot of a floor
// taken when the secondary-wall mode begins.
#pragma once

#include <cstdint>

#include "plan/model/PlanModel.h"

namespace vorb {

// Appends n points at spacing |node| / (n + 1) from the node's start
// (nodeEnds: the node's start and end positions), each with work flag 1,
// and lists them in CrossingList. n comes from the panel's count box.
void DivideNodeEqually(PlanModel& m, const GeoSeg& nodeEnds, int32_t n);

// Cuts node SelectedMember at the points of CrossingSortList: a point and a
// node per cut; the members whose run began on a cut node (all for the
// target footings and columns, walls for the target girders) are removed
// and queued, one copy per piece, in PendingObjects.
void SplitNodeAtPoints(PlanModel& m, const MemberPanelInput& panel);

// Where a new member (work flag 1) crosses another member's outline, a
// vertex is added to both outlines.
void CutMembersByNew(PlanModel& m);
// CutMembersByNew, then MergeCoincidentVertices on CurFloor.
void CutAndMergeMembers(PlanModel& m);

// Copies floor `source`'s points, nodes, members and outlines into the
// backup lists of floor `target`.
void SnapshotFloorNetwork(PlanModel& m, int32_t source, int32_t target);

}  // namespace vorb
