// Rooms traced on the plan in the finishing mode: the walls and columns of
// the current floor around the pointer are followed, outline to outline,
// round the open space the pointer stands in, and a click makes that
// boundary a room of the floor (a bulk room, kind 0) with its lines.
#pragma once

#include <cstdint>
#include <string>

#include "finishing/FiniWork.h"
#include "plan/model/PlanModel.h"

namespace vorb {

inline constexpr const char* kTraceDegenerate = "現在の入力状態ではここに部屋を形成できません。";

// True when no trace is shown or the point lies outside the shown one.
bool CursorOutsideShownTrace(const FiniWork& w, float x, float y);

// Chooses the start edge of a trace around (x, y): the nearest wall among
// the four probe hits, else the nearest hit. False when a probe meets
// nothing or the point lies on or inside a wall or column.
bool FindRoomTraceStart(const PlanFloor& f, FiniWork& w, float x, float y);

// Follows the outlines from the start edge into TraceSegments; at a point
// where several members meet it takes the first turn counter-clockwise from
// the way back. Sets w.TraceClosed; a degenerate outline ends the trace
// with its message.
void TraceRoomBoundary(const PlanFloor& f, FiniWork& w);

// The shown trace becomes the trace just made; true when it changed.
bool ShowRoomTrace(FiniWork& w);

// The room of the floor whose lines follow the trace (two points in a row
// on two consecutive lines); kPlanNone when none does.
int32_t FindTracedRoom(const PlanFloor& f, const FiniWork& w);

// Makes the closed trace a room of CurFloor named "No." + (listed + 1) +
// "_", its lines starting at the point nearest the plan's upper left, its
// parts registered and its slab level found at (x, y). Returns its place
// in the floor's rooms; kPlanNone (nothing made) without a closed trace.
int32_t CreateRoom(PlanModel& m, FiniWork& w, float x, float y, int32_t listed);

// TraceSegments := the start points of the lines of room `room`.
void LoadRoomOutlineAsTrace(const PlanFloor& f, FiniWork& w, int32_t room);

// The first of the rooms `order` (indexes into the floor's rooms, tried in
// that order) whose outline holds the point; kPlanNone when none does.
int32_t RoomContainingPoint(const PlanFloor& f, FiniWork& w, const std::vector<int32_t>& order, float x, float y);

}  // namespace vorb
