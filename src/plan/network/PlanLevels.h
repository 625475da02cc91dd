// Height types of plan members ("S>C", "F>S": bottom reference, ">", top
// reference; S slab, F finished floor, C ceiling) turned into the member's
// bottom level (byte 72) and a correction of its top level (byte 76), from
// the framing plans' slab areas and the girders of the floor; and the level
// of the slab under a point.
#pragma once

#include <bit>
#include <cstdint>

#include "plan/model/PlanModel.h"

namespace vorb {

// Byte 76 of a plan object holds a float: the top-level correction.
inline float TopLevelOf(const CpxPlanObject& o) { return std::bit_cast<float>(o.Spare76); }
inline void SetTopLevel(CpxPlanObject& o, float v) { o.Spare76 = std::bit_cast<int32_t>(v); }

// The level a slab area stands for: its level, 0 for the framing plan's
// marker of a slab without level (6666, within 0.01).
float SlabAreaLevel(const FszSlabRec& s);

// The first slab area of floor entry `floor`'s framing plan that contains
// the point; -1 when none does.
int32_t FindSlabAreaAt(PlanModel& m, int32_t floor, float x, float y);

// Sets byte 72 and adjusts byte 76 of member `object` of CurFloor from its
// height type; a type without ">" changes nothing.
void ResolveHeightType(PlanModel& m, int32_t object);

// m.Edit.SlabLevelAtPoint := the level of the first slab area of CurFloor
// containing the point less the slab's thickness; 0 when none contains it.
void FindSlabLevelAt(PlanModel& m, float x, float y);

}  // namespace vorb
