// The TypeC sheet (基数量根拠図＋式), two landscape pages per room: on the
// left 30 % an upper and a lower plan of the room with the faces and
// position labels of its formula lines, on the right two tables, one row
// per part with its result, added and deducted amounts and one row per
// position item. Page 1 floor, ceiling and the corner part; page 2
// skirting and walls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finishing/FiniSheetFrame.h"

namespace vorb {

// The text rows of part group `group` (100 … 500) out of a room's formula
// lines: per part a header row (label, result, " + ", added, " - ",
// deducted), its item rows (six fields split at "\") and the separator
// "9999". Only the part's "⊿" headings are deductions; an amount that
// cannot be read is left out; the result is the part's "↓" value and the
// added amount that value with the deductions.
std::vector<std::string> TypeCRows(const std::vector<std::string>& lines, int32_t group);

// TypeC page 1 or 2 of room `room` of the floor on a page of W × H pixels
// with a binding margin of m rows.
FiniSheetPage TypeCPage(const TakeoffFloor& f, int32_t room, int32_t page, int32_t W, int32_t H, int32_t m);

}  // namespace vorb
