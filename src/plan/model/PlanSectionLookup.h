// Sizes of the structural members named by plan objects. A plan object
// carries only its member's name; these look the name up in the editor's
// copies of the member lists (exact, case-sensitive byte comparison, the
// last equal name winning) and leave the sizes in the model's working
// values, with fixed defaults for a name that is not listed.
#pragma once

#include <string_view>

#include "plan/model/PlanModel.h"

namespace vorb {

// FootingHeight1/2 from the footing list; 0 for an unlisted name (never
// the heights of the footing looked up before).
void FindFootingColumnSection(PlanModel& m, std::string_view name);

// MemberWidth and MemberDepth (0.3 x 0.6 when unlisted) and the hoop and
// side bars from the girder list of CurFloor, or of floor entry 1 for a
// foundation girder (a name beginning with "F" or "f").
void FindGirderSection(PlanModel& m, std::string_view name);

// MemberWidth = the wall's thickness, 0.15 when unlisted.
void FindWallSection(PlanModel& m, std::string_view name);

// SlabThickness = the slab's thickness, 0 when unlisted.
void FindSlabSection(PlanModel& m, std::string_view name);

}  // namespace vorb
