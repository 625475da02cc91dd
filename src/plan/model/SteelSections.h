// The closed section outline of every steel member, which the steel mode
// places on the plan: the member's plates merged into one polygon.
//
// A later plate that runs into an earlier plate of the other direction has
// its corners pulled back onto the earlier plate's face; the contact points
// become vertices of the earlier plate's polygon, and a walk that changes
// plate wherever two plates share a point goes once round their union,
// counter-clockwise, from the first plate's corner 0. A box (type 5) gives
// the bounding rectangle of its plates in whole millimetres, a pipe (type
// 6) no vertex.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan/model/PlanModel.h"
#include "plan/model/SteelRecords.h"

namespace vorb {

// The outline of the member whose plates are given (in run order), its
// vertices appended to out; the result is the H/V text (one letter per
// plate, empty for the box and pipe types). The plates are not changed.
std::string TraceSteelSectionOutline(const SteelMemberRec& member, const std::vector<SteelShapeRec>& plates,
                                     std::vector<SteelSectionVertex>& out);

// Rebuilds every floor's sections from floor entry 2 up: one per member of
// kinds 1 to 5 with a size text and at least one plate.
void BuildSteelSections(PlanModel& m);

}  // namespace vorb
