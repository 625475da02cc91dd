// Two steps of the take-off window that the room builders call: the edited
// room's header shown (its floor made current, the floor box and the slab
// box), and the elevation of one wall line as its closed outline of section
// pieces.
#pragma once

#include "takeoff/items/CfEditor.h"

namespace vorb {

// Makes the room's floor the current floor and shows its floor box text
// (name, " H=[", storey height, "]") and slab thickness.
void ShowRoomHeader(CfEditor& e);
// The storey height of a floor entry (0 outside the table).
float CfStoreyHeight(int32_t floor);
// SectionPieces := the top lines of room line i as numbered pieces in the
// wall's elevation (x the distance along the wall from its start, y the
// height), in order; top edges and steps of kind 2, closing edges 0.
void AddSectionPieces(CfEditor& e, size_t i);

}  // namespace vorb
