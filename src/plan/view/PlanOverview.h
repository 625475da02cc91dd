// The small overview plan of the finishing result view (PaintBox14 while
// the bulk rooms' results are shown): the whole floor fitted into the box,
// its grid lines and the outline of every bulk room; the room under the
// pointer is picked by its outline.
#pragma once

#include <cstdint>
#include <vector>

#include "common/PlaneGeometry.h"
#include "plan/model/PlanModel.h"
#include "plan/model/PlanRoomsData.h"
#include "plan/model/PlanView.h"

namespace vorb {

// The overview transform: a plan point (x, y) in metres is drawn at
// (round(x × Scale × 1000 + OriginX), OriginY − round(y × Scale × 1000)).
struct MiniPlan {
  float Scale = 0;  // pixels per millimetre
  int32_t OriginX = 0, OriginY = 0;
  int32_t X(float x) const;
  int32_t Y(float y) const;
};

// The floor's box (0, 0)–(largest x, largest y of its members' outlines)
// centred in a box of w × h pixels with a margin of 10 on each side. A
// floor without members fits the box (0, 0)–(0, 0).
MiniPlan FitMiniPlan(const PlanFloor& fl, int32_t w, int32_t h);

// A floor's room and room-line lists, decoded once for the outlines of
// several rooms.
struct RoomOutlines {
  explicit RoomOutlines(const PlanFloor& fl);
  std::vector<CpxRoom> Rooms;
  std::vector<CpxRoomLine> Lines;
  // The outline of room k (the start points of its lines, in order); empty
  // when it has no lines.
  std::vector<GeoPoint> Of(int32_t room) const;
};

// The bulk room (kind 0) whose outline holds the plan point (x, y metres),
// a point on the outline included; the first in list order, kPlanNone for
// none.
int32_t BulkRoomAt(const PlanFloor& fl, float x, float y);
// The bulk room (kind 0) whose outline holds the pointer (x, y pixels of
// the overview), the first in list order; kPlanNone for none.
int32_t OverviewRoomAt(const PlanFloor& fl, const MiniPlan& t, int32_t x, int32_t y);

// The hover of the overview: hovered takes the room under the pointer.
// True when the overview is to be drawn again: a room is under the pointer,
// or the pointer has just left the last one (a move outside every room
// after that changes nothing).
bool PickOverviewRoom(const PlanFloor& fl, const MiniPlan& t, int32_t x, int32_t y, int32_t& hovered);

// The main plan zoomed onto room k in a box of w × h pixels: the box of
// its dimension lines fills the plan with 5 pixels to spare, its left
// edge 5 pixels from the left, its middle 5 pixels below the box's. A room
// without dimension lines, or whose lines span no width or no height, is
// fitted by its outline; false, the view unchanged, when that spans none
// either.
bool ZoomPlanToRoom(PlanViewState& v, const PlanFloor& fl, int32_t room, int32_t w, int32_t h);

// The position of room k in the list of the floor's rooms of that kind
// (the room name box's item); -1 when it is not of that kind.
int32_t RoomPositionInKind(const PlanFloor& fl, int32_t room, int32_t kind);

}  // namespace vorb
