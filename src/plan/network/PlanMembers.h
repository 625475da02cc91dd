// Making and remaking plan members in the member-face modes: point members
// (columns, footings) standing on a picked point, and girders, beams and
// walls laid as a rectangle around their axis, whose ends are then fitted
// to the members standing at their two ends.
#pragma once

#include <cstdint>
#include <string>

#include "plan/model/PlanModel.h"

namespace vorb {

// The member name of a point-member entry of the member list: the entry
// without a leading marker ("*" or a blank), up to the first blank or "[".
std::string PointEntryName(const std::string& entry);
// Half the width (m) of a member-type entry "W1[150*…]…": the number
// between "[" and "*" / 2000; 0 without one.
float EntryHalfWidth(const std::string& entry);

// Appends a point member of the chosen type on point SelectedItem
// (storey height of CurFloor as its height, 9999 with CheckBox9ms; byte 44
// 9999 with CheckBox2ms), then links the girders and walls ending there
// unless the panel places with 配置 on its first two face modes.
void PlacePointMember(PlanModel& m, const MemberPanelInput& panel, float storeyHeight);
// Appends the member type's rectangle around the point to OutlineVertices
// (nothing for a type missing from MemberTypes or not rectangular).
void PointMemberOutline(PlanModel& m, int32_t point, const std::string& name);
// Refits every member of CurFloor with work flag 1, then clears the flag.
void RebuildFlaggedMembers(PlanModel& m, const MemberPanelInput& panel);
// The first girder (mode 1002) or wall (mode 1005) whose run holds node
// (SelectedKey, SelectedItem); CarriedAttribute := its byte 96. 9999 none.
int32_t PickRunMember(PlanModel& m, int32_t workMode);
// The status caption of a picked run member: "* " and its name, at most
// 14 bytes in all.
std::string RunMemberCaption(const std::string& name);
// InputLine := the positions of SelStartPoint and SelEndPoint, then
// CreateRunMember; the node flags are cleared.
void CreateMemberBetweenSelected(PlanModel& m, const MemberPanelInput& panel);
// Builds the template, appends the member with its outline, fits its ends,
// resolves its height type and drops end links its outline does not touch.
void CreateRunMember(PlanModel& m, const MemberPanelInput& panel);
// MemberTemplate and TemplateCorners from InputLine and the chosen entry.
void BuildMemberTemplate(PlanModel& m, const MemberPanelInput& panel);
// Fits the outline of MemberTemplate (its run in OutlineVertices) to the
// members at its two ends; moveEnds also moves the network end points onto
// the faces.
void BuildMemberOutline(PlanModel& m, const MemberPanelInput& panel, bool moveEnds);
// Drops the end links of the last member that its outline does not touch.
void CheckEndLinks(PlanModel& m);

}  // namespace vorb
