// The TypeB sheet (部屋毎寸法図+部位毎数量集計表), one landscape page per
// room: on the left the room drawn to scale (outline, openings with name
// and size, floor, beams, dimension lines, walls and column faces in their
// key colours), on the right the room's name, level and ceiling height and
// the base quantities by part with their colour keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "finishing/FiniBasisSketch.h"
#include "finishing/FiniSheetFrame.h"

namespace vorb {

// The room's outline start points, widened by 1.5 m, fitted into the left
// part of a W × H page (the right fifth and 100 pixels kept free) and
// centred across it; m is the binding margin in rows.
BasisView FitTypeBDrawing(const std::vector<std::array<float, 2>>& outline, int32_t W, int32_t H, int32_t m);

// The quantity column of the table: the text of each table row (row of
// the row grid → quantity) for the room's result rows.
std::vector<std::pair<int32_t, std::string>> TypeBQuantities(const std::vector<FiniResultRow>& rows, int32_t room);

// The TypeB page of room `room` of the floor on a page of W × H pixels
// with a binding margin of m rows.
FiniSheetPage TypeBPage(const TakeoffFloor& f, int32_t room, int32_t W, int32_t H, int32_t m);

}  // namespace vorb
