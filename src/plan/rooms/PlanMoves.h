// Moving plan members in the member-face modes: aligning the selected
// members onto a reference edge (the girders and walls linked to them are
// refitted), and shifting everything inside a dragged rectangle by typed
// distances on every floor (変更実行).
#pragma once

#include <array>
#include <cstdint>

#include "plan/model/PlanModel.h"

namespace vorb {

// True when a point member of CurFloor has every outline vertex flagged.
bool AnyOutlineFullySelected(const PlanModel& m);

// Moves every member with work flag 1 perpendicularly so that its
// reference point (its first flagged vertex, or its centre when a whole
// outline is selected) lies on ReferenceLine (with MeasureMode 1 the edge
// from vertex SelectedItem of member SelectedKey); shifts below 0.01 m are
// dropped. Then RebuildLinkedMembers.
void AlignSelectedToEdge(PlanModel& m, const MemberPanelInput& panel);
// PickListA := the girders and walls linked to a member logged in
// CrossingList that did not move themselves.
void MarkMembersLinkedToMoved(PlanModel& m);
// Refits the members of MarkMembersLinkedToMoved to their end members.
void RebuildLinkedMembers(PlanModel& m, const MemberPanelInput& panel);

// The member-face region edges: the outline worked on is the face outline,
// or the grid outline with CheckBox2ms. A vertex begins the edge to the
// next vertex of its outline.
//
// Flips the selection of every region edge with both ends inside the
// rectangle (four corners, metres).
void ToggleFaceVerticesInRect(PlanModel& m, const MemberPanelInput& panel, const std::array<GeoPoint, 4>& rect);
// ReferenceLine := the node under the first selected region edge (the
// bay node whose line the edge lies on); false when no edge is selected.
bool PickFaceEdgeForAlign(PlanModel& m, const MemberPanelInput& panel);
// Moves each selected region edge perpendicularly onto ReferenceLine
// (shifts below 0.01 m dropped) and clears its selection.
void AlignSelectedToWorkLine(PlanModel& m, const MemberPanelInput& panel);

// Shifts by (Edit23, Edit22) mm, on every floor, the points inside the
// rectangle (four corners, metres) with the point members standing on them
// and the girder and wall vertices inside, and the registered rooms' line
// ends, wall-body corners and boundary-piece ends inside; the points inside
// get work flag 1 even when the distances are empty. Floors other than the current one
// join the changed floors.
void ShiftInsideRectAllFloors(PlanModel& m, const MemberPanelInput& panel, const std::array<GeoPoint, 4>& rect);

}  // namespace vorb
