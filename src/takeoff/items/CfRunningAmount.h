// The running amount of the take-off (the sum of quantity × unit price over
// the item rows of every room), counted afresh from the rooms rather than
// carried along from click to click.
#pragma once

#include "takeoff/data/CfData.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// The amount of every registered room, with the open room (RoomEditState
// above 1) counted from its edited rows in place of its registered ones,
// rounded to thousands.
float RunningAmount(const TComplexFormulaData& d, const CfEditor& e);

}  // namespace vorb
