// Painting of the individual-room mode: the room being edited on the plan
// box (its approximate frame, the outline in progress with its rubber line,
// or the closed room with its wall bodies coloured by kind, openings,
// centre lines and outline lines) and the room list of the floor as a page
// of cells, each with the room's number, name and outline.
#pragma once

#include <QColor>
#include <QPainter>

#include "plan/draw/RoomViewPoint.h"
#include "plan/rooms/PlanRooms.h"

namespace vorb {

struct RoomPaintOptions {
  bool Lengths = false;  // CheckBox27 "長さ"
  bool OuterFaces = false;  // CheckBox29 "外面": outer-face edges drawn thick
  bool Areas = false;    // CheckBox28 "面積"
};

// The room view on a box of w × h pixels; fits the view to the frame first.
void PaintRoom(QPainter& p, const PlanModel& m, RoomModeState& st, int32_t w, int32_t h,
               const RoomPaintOptions& opt);

// The page of the room list on a box of w × h pixels.
void PaintRoomList(QPainter& p, const PlanModel& m, RoomModeState& st, int32_t w, int32_t h);

}  // namespace vorb
