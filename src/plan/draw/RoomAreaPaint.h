// The area view of the individual room: the room outline cut into
// triangles, each labelled with its number and area, and their total.
#pragma once

#include <QPainter>

#include "plan/rooms/PlanRoomAreas.h"
#include "plan/rooms/PlanRooms.h"

namespace vorb {

// An outline colour that draws no outline.
inline constexpr uint32_t kNoOutline = 0x1FFFFFFF;

// The triangles of `tris` on the room view: filled with the fill colour, or
// hollow with their labels and the total when labels is set (the total
// left out in sub-modes 4 and 8); then the outline of `perimeter` unless
// the outline colour is kNoOutline. With labels the total is stored in
// st.RoomAreaTotal.
void DrawAreaTriangles(QPainter& p, RoomModeState& st, const std::vector<RegionSeg>& tris,
                       const std::vector<RegionSeg>& perimeter, uint32_t fill, uint32_t outline, bool labels,
                       int32_t subMode);

// The edited room's outline triangulated and drawn in blue with labels.
void ShowRoomAreaTriangles(QPainter& p, const PlanModel& m, RoomModeState& st);

}  // namespace vorb
