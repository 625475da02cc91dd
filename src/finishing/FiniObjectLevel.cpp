/*
 * Gives the height up to which a current-floor object runs: the storey height for '*' members,
 * otherwise the storey height less the depth and mean level of a matching beam.
 */
#include "finishing/FiniObjectLevel.h"

#include "plan/model/PlanSectionLookup.h"
#include "plan/section/PlanSectionGeometry.h"

namespace vorb {

float GetObjectLevel(PlanModel& m, int32_t object) {
  const std::vector<CpxPlanObject>& objects = m.Cur().PlanObjects;
  if (object < 0 || static_cast<size_t>(object) >= objects.size()) return 9999;
  const CpxPlanObject& o = objects[static_cast<size_t>(object)];
  const float storey = StoreyHeightOf(m.CurFloor);
  // A Level1 of 9000 or more adds nothing.
  if (o.Name.find('*') != std::string::npos) return storey + (o.Level1 < 9000 ? o.Level1 : 0);
  for (const CpxPlanObject& b : objects) {
    if (b.Kind != 2 || b.Source != o.Source || o.RunFirst >= b.RunFirst + b.RunCount) continue;
    const std::string name = b.Name;  // the lookup overwrites the working values only
    FindGirderSection(m, name);
    // FindGirderSection sets MemberDepth. For example, storey 2.8, depth 0.3 and levels 0.1 and
    // 0.1 give 2.4.
    return storey - m.MemberDepth - (b.Level1 + b.Level2) / 2;
  }
  return 9999;
}

}  // namespace vorb
