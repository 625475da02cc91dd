// What the tool buttons and boxes of 意匠部材 prepare beside their panels:
// the finishing mode's copy of the members, the bar arrangement of the wall
// whose slits are edited, and the section snap of the step box.
#pragma once

#include <cstdint>
#include <string>

#include "plan/model/PlanModel.h"

namespace vorb {

// Empties the floor's finishing copy and copies every member into it, each
// with its own outline run appended to FiniMemberVertices and its
// OutlineFirst / OutlineEnd moved onto that run.
void CopyMembersForFinishing(PlanFloor& f);

// The bar arrangement of the wall list's last wall of that name: 1 single,
// 2 double, 0 none found.
int32_t WallBarArrangement(const PlanModel& m, const std::string& wallName);

// Steps per metre of the step box's item: "100mm" 10, "10mm" 100, "1mm"
// 1000; any other item keeps `current`.
float SnapStepOfItem(int32_t item, float current);

}  // namespace vorb
