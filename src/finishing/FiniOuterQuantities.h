// The exterior and insulation areas of a room: its exterior parts (walls,
// columns, beams, ceilings and floors, on the exterior face or folded back
// from it) turned into the seven figures of the exterior result grid.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "plan/model/PlanModel.h"
#include "plan/rooms/PlanRoomFaces.h"

namespace vorb {

// The grid's rows: 一般 壁, 柱, 梁, then 折返 天井, 床, 壁, 梁.
enum OuterQtyRow : size_t { kQtyWall, kQtyColumn, kQtyBeam, kQtyFoldCeiling, kQtyFoldFloor, kQtyFoldWall, kQtyFoldBeam };
using OuterQuantities = std::array<float, 7>;

// The floor's exterior parts as the editor holds them: the general and
// fold-back parts (whole = false) or the whole-ceiling and whole-beam
// parts (the editor's working lists, which the floor's files are read
// into and written from).
std::vector<CpxOuterFaceSec> FloorOuterParts(const PlanFloor& f, bool whole);
void WriteFloorOuterParts(PlanFloor& f, bool whole, const std::vector<CpxOuterFaceSec>& parts);

// The room's figures (m²). Openings whose area is not above openingLimit
// stay in the wall areas. A room whose stored runs lie outside the part
// lists gives nothing.
OuterQuantities CalcRoomOuterFaceQty(PlanModel& m, int32_t room, float openingLimit);

// The area enclosed by a closed run of part segments (their start points).
float PartRunArea(const std::vector<CpxOuterFaceSec>& parts);

}  // namespace vorb
