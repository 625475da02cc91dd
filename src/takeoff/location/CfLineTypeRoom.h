// The outline of the open room taken from the core lines of one line type:
// the closed run of those lines, chained end to end from the lowest line
// that is not upright, becomes the room's lines, and the room is
// recalculated.
#pragma once

#include <string>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Replaces the room's lines by the chain of current core lines named
// `lineType` (up to the first gap), each with the line type as its name,
// its core line's height (the storey height less the slab without one) and
// its wall area; then the openings on them, the recalculation and the room
// in edit. Without a line of the type that is not upright no line is made.
// Returns the number of lines made.
size_t BuildRoomFromLineType(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, const std::string& lineType);

}  // namespace vorb
