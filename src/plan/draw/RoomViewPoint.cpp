/*
 * Converts $BBGGRR colours to Qt colours and metre points to rounded pixels with y upward: Scale
 * 0.05 and OriginX 10 put x 2 m at pixel 110.
 */
#include "plan/draw/RoomViewPoint.h"

#include "common/Numerics.h"

namespace vorb {

QColor BgrColour(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QPointF RoomViewPoint(const RoomModeState& st, float x, float y) {
  return {static_cast<double>(Round(x * st.Scale * 1000 + st.OriginX)),
          static_cast<double>(Round(st.OriginY - y * st.Scale * 1000))};
}

}  // namespace vorb
