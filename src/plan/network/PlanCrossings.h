// Vertices where outlines touch: every place where the long side of a
// girder or wall crosses another member's outline becomes a vertex of the
// crossed outline (so rooms and faces can be traced along outlines), and
// vertices that fall on the same spot are merged afterwards.
#pragma once

#include <cstdint>
#include <vector>

#include "plan/model/PlanModel.h"

namespace vorb {

// Rebuilds the members of floor entry `floor` with the crossing vertices
// inserted: into column and footing outlines where the long sides of
// girders and walls cross them, and into girder and wall outlines where
// they cross any other outline. Members keep their order; members of kinds
// other than 1, 2 and 5 are carried over unchanged.
void InsertOutlineCrossings(PlanModel& m, int32_t floor);

// Appends to ObjectScratchA/VertexScratchA of the floor a copy of member
// `object` (of ObjectScratchB) with the crossings of m.Edit.CrossingList
// (Code = the vertex beginning the crossed edge, Dist = distance from that
// vertex) inserted as non-corner vertices; crossings within 0.001 of an
// earlier one are dropped. Empties CrossingList.
void InsertCrossings(PlanModel& m, int32_t floor, int32_t object);

// Rebuilds the members of the floor without vertices that repeat the one
// before them (within 0.001); the kept vertex is a corner when either was.
// Then the plan is marked formed for the main menu.
void MergeCoincidentVertices(PlanModel& m, int32_t floor);

// The passes of the editor's opening: the end links of floor entries 2 and
// up when "FiniGTypeAsn1.vrb" is missing from the work folder, and the
// crossing insertion and merge on them when the plan files are fresh from
// the framing plans (the main menu's button in green).
void RunPlanOpeningPasses(PlanModel& m);

}  // namespace vorb
