// The room view's colours and points: a stored colour as a Qt colour and
// a point in metres on the room view in pixels, shared by the room paint
// and the area view.
#pragma once

#include <QColor>
#include <QPointF>

#include "plan/rooms/PlanRooms.h"

namespace vorb {

// A colour stored as $BBGGRR.
QColor BgrColour(uint32_t bgr);

// A point in metres on the room view, in pixels.
QPointF RoomViewPoint(const RoomModeState& st, float x, float y);

}  // namespace vorb
