// Hand-made item rows that survive a room recalculation: before the rows
// are rebuilt, the rows outside the heading blocks are set aside, each
// with the heading it stood under, and the misc rows are copied; after,
// they go back under the new block of the same heading, their line ranges
// (調整) adjust that block's material rows, and the misc rows return.
#pragma once

#include "takeoff/items/CfEditor.h"

namespace vorb {

void SetAsideKeptItemRows(CfEditor& e);
void RestoreKeptItemRows(CfEditor& e);

// The hand-made rows of one part (those a recalculation keeps: outside the
// blocks of a heading or an engine label) removed from the room's rows, or
// with formulasOnly their formulas emptied and their quantities 0.
void ClearHandMadeItemRows(CfEditor& e, int part, bool formulasOnly);

}  // namespace vorb
