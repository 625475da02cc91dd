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
// SectionPieces := the top lines of room line i unrolled into the wall's
// flat elevation, moved to start at (0, 0), pieces under 1 cm left out;
// each piece's value is its top line's code. The line's section label
// becomes "0-" and the number of top lines.
void AddSectionPieces(CfEditor& e, size_t i);
// Every fire-resistive (耐火) perimeter entry (code 380) of the measure list
// gets the developed length of the room lines its "[…]" names ("2+5").
void SumFireproofLengths(CfEditor& e);

}  // namespace vorb
