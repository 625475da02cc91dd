// Two probes of a member just placed or picked on the plan: the rooms whose
// wall faces surround its centre, and its length along its reference line
// between the faces of its outline, which the marked parts of the wall
// section take as their extent.
#pragma once

#include <cstdint>
#include <vector>

#include "plan/model/PlanModel.h"
#include "plan/section/PlanSection.h"

namespace vorb {

// The rooms of the floor whose wall faces (their start points as an
// outline) hold the centre of member `member`, a point on a corner not
// counting, appended to `rooms` unless listed there already.
void FindRoomsAtMemberPoint(const PlanFloor& f, int32_t member, std::vector<int32_t>& rooms);

// For a member whose name holds "=": its reference line lengthened by 50 m
// crosses its outline at A and, more than 0.01 away, at B (the last such
// crossing); the vertices of the current floor's marked section parts
// (colour 0x00FFFF), counted across the parts in order, take x 0 for the
// first two and |AB| (0 without B) for the others. False when the member is
// not probed.
bool ProbeMemberFaceOffset(PlanModel& m, PlanSection& sec, int32_t member);

}  // namespace vorb
