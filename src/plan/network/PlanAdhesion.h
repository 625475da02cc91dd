// Adhesion of girders and walls: the outlines made from the framing plan
// run from grid point to grid point; here each girder and wall is made to
// stop at the inner face of the columns at its ends, and a member that runs
// into another of the same kind in a T stops at that member's face (the
// member earlier in the list gives the face, the later one is trimmed).
#pragma once

#include <cstdint>

#include "plan/model/PlanModel.h"

namespace vorb {

// Corrects the outlines of floor entry `floor`; afterwards every vertex of
// the floor is a corner. A member without four corners is reported
// ("IsOrgの点が [n]になっています。") and worked with the corners it has.
void AdhereMembers(PlanModel& m, int32_t floor);

// "接着実行" with the automatic choice, and the re-created floors of
// "抹消実行": adhesion, crossing insertion and merge on one floor.
void AdhereInsertMerge(PlanModel& m, int32_t floor);

}  // namespace vorb
