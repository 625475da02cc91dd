// Small tools of the finishing mode's pointer: the auxiliary line that
// divides an individual room in two (the room corners near the pointer are
// offered one by one, and a line between two corners of one room makes two
// rooms of it, each closed along that line), and the members marked by a
// drag rectangle.
#pragma once

#include <cstdint>

#include "plan/model/PlanModel.h"

namespace vorb {

// The room line (index into the floor's room lines) of an individual room
// whose start lies nearest to (x, y), taken in whole millimetres, and
// closer than 0.5 m; kPlanNone when none does.
int32_t NearestRoomVertex(const PlanFloor& f, float x, float y);

// Divides the first individual room that holds the midpoint of the starts
// of room lines `from` and `to` (each taken as that room's corner at the
// same point) into two: the first keeps its place and runs from `from` to
// `to`, the second is added after the floor's rooms and runs from `to` to
// `from`; the line that closes each (along the divide) is marked as an
// opening (After -1). The halves' lines are added after the floor's lines,
// so no other line moves. Returns the divided room's place; kPlanNone, and
// nothing changed, when the two lie within 0.01 m of each other, no room
// holds their midpoint, either is no corner of that room, or they are
// neighbours on its outline (a half would have fewer than three corners).
int32_t SplitSingleRoom(PlanFloor& f, int32_t from, int32_t to);

// Every plan object of the kind whose outline vertices all lie inside the
// rectangle (x1, y1)–(x2, y2) has its mark toggled between 0 and -1.
// Returns how many were toggled.
int32_t ToggleObjectsInDragRect(PlanFloor& f, int32_t kind, float x1, float y1, float x2, float y2);

}  // namespace vorb
