// Picking of the line under the pointer in the room view: the room lines,
// the wall centre lines, the candidate outline and the column faces. The
// pointer probe is the pair of diagonals of a square of 3 pixels half-side
// around the pointer; the first line in list order that a diagonal crosses
// is the one under the pointer (the first diagonal is tried before the
// second).
#pragma once

#include <cstdint>
#include <vector>

#include "plan/rooms/RoomModeState.h"

namespace vorb {

// The index of the first line (column faces only when columnsOnly) under
// the probe of half-side h metres around p, its segment in seg; -1 for none.
int32_t LineUnderProbe(const std::vector<CpxRoomLine>& lines, const GeoPoint& p, float h, bool columnsOnly,
                       GeoSeg& seg);

// The hover routines, pointer in pixels of the room view. Each sets the
// hover index of its list (9999 when nothing is under the pointer) and
// returns true when the highlight changed and the view needs a repaint.
bool HoverRoomLine(const PlanModel& m, RoomModeState& st, int32_t x, int32_t y);
bool HoverCentreLine(const PlanModel& m, RoomModeState& st, int32_t x, int32_t y);
bool HoverCandidateLine(RoomModeState& st, int32_t x, int32_t y);
bool HoverColumnLine(const PlanModel& m, RoomModeState& st, int32_t x, int32_t y);

}  // namespace vorb
