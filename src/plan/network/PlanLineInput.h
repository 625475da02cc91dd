// A line placed in the member-face modes turned into network data: the
// points where it crosses the nodes and member outlines, a new grid line
// ("AG" and its number) of one node per stretch between crossings, and one
// member per stretch that runs from one member to another.
//
// Crossing codes: a member index (below 9000) for the member picked at an
// end, 9999 for a free end, -(n + 10001) for node n, -(n + 1) for the
// outline of member n.
#pragma once

#include <cstdint>
#include <functional>

#include "plan/model/PlanModel.h"

namespace vorb {

// A crossing code read as a member index (9999 for a free end, -1 for a
// node crossing).
int32_t DecodeCrossingMember(int32_t code);

// Adds the crossing points and (mode 1) the new nodes of InputLine; the
// index of the first new node (mode 0: the number of points before).
int32_t BuildLineNodes(PlanModel& m, int32_t mode);
// PickListA := rows (Code first node, Index last node) of the stretches
// among the new nodes from i0 that become members.
void CollectMemberRuns(PlanModel& m, int32_t i0);
// Moves end `end` (0 start, 1 end) of InputLine onto the picked outline
// edge; true when the edge itself was crossed.
bool ProjectPickOnEdge(PlanModel& m, int end);
// Resolves both ends, builds the line's nodes and creates its members.
void PlaceLine(PlanModel& m, const MemberPanelInput& panel);

// The click that ends a line: fixes the end from the pick or the typed
// offsets, places the line (once per division point with 割付), cuts and
// merges the outlines, looks up the rooms at the member (findRooms, may be
// empty) and resets the pick state, chaining the next line onto the member
// just made when the end was free.
LinePlaced PlaceMsPoint(PlanModel& m, const MemberPanelInput& panel, const LineEndInput& end,
                        const std::function<void()>& findRooms = nullptr);

}  // namespace vorb
