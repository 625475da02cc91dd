// The finishing take-off printed room by room: the order of the sheets of
// one print command, the row grid and identification line the sheets
// share, and the TypeA material report (材料込み数量調書): page 1 the
// floor, ceiling and other parts, page 2 the skirting and walls, each
// column the room's rows of one part group merged by material.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finishing/FiniSheetFrame.h"
#include "plan/FinishingEngine.h"

namespace vorb {

// The rows of a floor's room, as one page of TypeA lists them.
struct TypeALine {
  std::string Name, Quantity, Formula, Parts;
};
// The merged lines of the room's rows of part group `group` (100 … 500).
std::vector<TypeALine> TypeAColumnLines(const std::vector<FiniResultRow>& rows, int32_t room, int32_t group);


// The TypeA pages (1 or 2) of room `room` of the floor on a page of W × H
// pixels with a binding margin of m rows; rows beyond a page's foot go on
// further pages of the same layout.
std::vector<FiniSheetPage> TypeAPages(const TakeoffFloor& f, int32_t room, int32_t page, int32_t W, int32_t H,
                                      int32_t m);

// Every page of a print command in order: the rooms of the choice (the
// picked room, the floor's rooms, or every floor's), in reverse when the
// sheets are stacked in reverse, and the pages of each room.
std::vector<FiniSheetPage> TakeoffPages(const std::vector<TakeoffFloor>& floors, const FiniPrintChoice& p,
                                        int32_t picked, int32_t W, int32_t H);

}  // namespace vorb
