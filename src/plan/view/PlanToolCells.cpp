/*
 * Prepares three things for the design-member tool cells: a copy of the floor's members for the
 * finishing mode, in which each member gets its own outline vertices; a bar arrangement looked up
 * by wall name; and a snap step picked from the step box's item.
 */
#include "plan/view/PlanToolCells.h"

#include <algorithm>

namespace vorb {

void CopyMembersForFinishing(PlanFloor& f) {
  f.FiniMembers.clear();
  f.FiniMemberVertices.clear();
  const int32_t n = static_cast<int32_t>(f.OutlineVertices.size());
  for (const CpxPlanObject& o : f.PlanObjects) {
    CpxPlanObject copy = o;
    // The new run starts at the current end of the copy's vertex list. For example, after a first
    // member with 4 vertices, the second member's copy gets OutlineFirst 4.
    copy.OutlineFirst = static_cast<int32_t>(f.FiniMemberVertices.size());
    // A run reaching past the outline list is copied as far as it goes.
    const int32_t first = std::clamp(o.OutlineFirst, 0, n), end = std::clamp(o.OutlineEnd, first, n);
    for (int32_t k = first; k < end; ++k) f.FiniMemberVertices.push_back(f.OutlineVertices[static_cast<size_t>(k)]);
    copy.OutlineEnd = static_cast<int32_t>(f.FiniMemberVertices.size());
    f.FiniMembers.push_back(copy);
  }
}

int32_t WallBarArrangement(const PlanModel& m, const std::string& wallName) {
  const auto& walls = m.Lists.Wall;
  // The loop walks backwards, so the last wall with that name decides. Types other than 1 and 2
  // give 0, the same as no wall found.
  for (size_t i = walls.size(); i-- > 0;)
    if (walls[i].Name == wallName) return walls[i].WallType == 1 || walls[i].WallType == 2 ? walls[i].WallType : 0;
  return 0;
}

float SnapStepOfItem(int32_t item, float current) {
  switch (item) {
    case 0: return 10;
    case 1: return 100;
    case 2: return 1000;
    default: return current;
  }
}

}  // namespace vorb
