// End links of girders and walls: the points where a member's node run
// begins and ends (bytes 84 and 92 of the plan object) and the members
// standing there (bytes 80 and 88), usually columns; kept valid when a
// member is removed or a point member is added; and the small lookups by
// key of the member input.
#pragma once

#include <cstdint>
#include <string>

#include "plan/model/PlanModel.h"

namespace vorb {

// Link slots of CpxPlanObject::Links.
inline constexpr size_t kStartLink = 0, kStartPoint = 1, kEndLink = 2, kEndPoint = 3;

struct EndLinks {
  int32_t Start = kPlanNone, End = kPlanNone;
};

// Rewrites the end points and end links of every member of CurFloor
// (range 0) or of floor entries 2 to FloorCount (range 1); byte 96 becomes
// 0. Floors other than the current one join the changed floors.
void ResolveEndLinks(PlanModel& m, int32_t range);

// The members standing at the ends of member `object` (of kind `kind`,
// with end points s and e): point members on the points, then point
// members whose outline holds a vertex of the member (such vertices get
// work flag -1), then members of the same kind sharing an end point.
EndLinks FindEndMembers(PlanModel& m, int32_t floor, int32_t object, int32_t kind, int32_t s, int32_t e);

// The first point member of CurFloor standing on the point; 9999 none.
int32_t FindPointObject(const PlanModel& m, int32_t point);
// The first member of CurFloor, of any kind, whose key is SelectedItem.
int32_t FindObjectOfSelectedPoint(const PlanModel& m);
// The name of the first point member standing on SelectedItem ("" none).
std::string GetSelectedObjectName(const PlanModel& m);
// Removes the first point member standing on SelectedItem, keeping its
// byte 96 in CarriedAttribute. listSelection: the member list's selection.
void RemoveSelectedPointMember(PlanModel& m, int32_t listSelection);
// SelStartPoint/SelEndPoint and their point members for the run of
// SelectedRunLength nodes from node (SelectedKey, SelectedItem).
void SelectRunEnds(PlanModel& m);
// Links the girders and walls of CurFloor ending on the point to the
// member just appended (the last of the list), marking them (flag 1).
void LinkNewPointMember(PlanModel& m, int32_t point);
// Removes member `object` of floor entry `floor` and its outline, keeping
// the outline runs and the end links of the other members valid. A link to
// the removed member becomes 9999 (or, with a list selection of 2 or more,
// the index the replacing member will take) and marks its member.
void RemovePlanObject(PlanModel& m, int32_t floor, int32_t object, int32_t listSelection);
// Makes the member current and leaves the positions of its run's first
// start point and last end point in MemberEndA and MemberEndB.
void GetMemberEndPoints(PlanModel& m, int32_t object);

}  // namespace vorb
