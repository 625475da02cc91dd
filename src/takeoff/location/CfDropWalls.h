// Drop walls (垂壁): a room whose ceiling steps at drop walls is taken off
// once per row of the drop-wall grid, each pass making the room of its row.
#pragma once

#include <string>

#include "takeoff/items/CfEditor.h"

namespace vorb {

// The letter of a drop-wall row: row 1 "A", row 2 "B", …
std::string DropWallRowLetter(int32_t row);

// Makes the edited room the room of the pass's row: named "垂壁" + the
// row's letter + "部", the row's ceiling height, and every line the wall
// height its name's drop-wall range "[HW<a>-<b>…" leaves under that
// ceiling (a dummy "LT0=Dmy" when none is left). A range naming a row the
// grid lacks is read as no range.
void ApplyDropWallRoomSplit(CfEditor& e);

// When the pass ends, a core line named "<name>[HW<a>-<b>]" takes the
// height of the wall between the two rows' ceilings hA and hB: |hA − hB|
// plus the storey height less the slab, the deduction and the lower
// ceiling, in whole millimetres, and keeps only "<name>". A line without
// such a range, or naming a row the grid lacks, is left as it is.
void ApplyDropWallCoreLineHeight(const CfEditor& e, CfCoreLineRec& line, float storey, float slab, float deduction);
// Ends a drop-wall pass. Each marked core line named "…[HW<a>-<b>…" gets
// the height of the drop wall between the rows a and b: round(1000 ×
// (|ha − hb| + storey − slab − deduction − min(ha, hb))) millimetres, and
// its name is cut before "[HW"; a marked line without a range, or with a
// row the grid lacks, stays as it is. The rows, their seeds and the marks
// are emptied and the pass row is 0.
void EndDropWallPass(CfEditor& e, float storey, float slab, float deduction);
// Gives up a drop-wall pass (another wall tool was chosen): each marked core
// line keeps its name before "[HW" and its height; the seeds and marks are
// emptied and the pass row is 0.
void AbandonDropWallPass(CfEditor& e);

}  // namespace vorb
