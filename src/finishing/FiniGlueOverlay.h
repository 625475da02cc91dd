// The glue list of the secondary-wall work on the plan: every listed wall
// filled yellow and its ends as thick lines, red to be glued, green left
// as they are; the end under the pointer yellow. Drawing reads the model
// and never changes it.
#pragma once

#include <cstdint>

#include "framing/FszMembers.h"
#include "plan/model/PlanModel.h"

namespace vorb {

inline constexpr uint32_t kGlueYellow = 0x00FFFF, kGlueRed = 0x0000FF, kGlueGreen = 0x00FF00;

// The ends of one entry (hoverPart: the end under the pointer, -1 none).
void DrawGlueEntryFaces(FszCanvas& c, const PlanModel& m, int32_t entry, int32_t hoverPart);
// Every entry's wall filled yellow, then the ends of every entry.
void DrawGlueEntries(FszCanvas& c, const PlanModel& m);

}  // namespace vorb
