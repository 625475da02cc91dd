// The dimension lines of a room, made the first time it is calculated: the
// overall width and depth on the four sides of the box round its walls,
// the extension lines that frame them and one dimension per wall run on
// the side the wall faces. Distances from the room are screen pixels at
// the plan scale of that calculation.
#pragma once

#include <cstdint>
#include <vector>

#include "plan/model/PlanModel.h"
#include "plan/model/PlanRoomsData.h"

namespace vorb {

// The dimension lines of room `room` of the current floor at `scale`
// pixels per millimetre (none for a room without wall lines or a scale
// that is not above 0).
std::vector<CpxRoomDimLine> BuildRoomDimensionLines(const PlanFloor& f, int32_t room, double scale);

// The room's outline as its faces are measured: its lines in order, less
// each line that goes on along the previous line's member from where one
// of the room's beam pieces starts (a face split at a beam), marks cleared.
std::vector<CpxRoomLine> PrepareRoomFaceData(const PlanFloor& f, int32_t room);

// The dimension lines a drawing of the room shows: those stored at its
// first calculation, or for a room without them those of its prepared
// outline at `scale` pixels per millimetre.
std::vector<CpxRoomDimLine> RoomDimensionLinesToDraw(const PlanFloor& f, int32_t room, double scale);

// The room's lines appended to the floor's dimension lines when its run
// there is empty (or lies outside the list); a room that has them keeps
// them. True when lines were added.
bool AddRoomDimensionLines(PlanFloor& f, int32_t room, double scale);

}  // namespace vorb
