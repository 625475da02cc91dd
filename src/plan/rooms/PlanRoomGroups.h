// Outline groups of the free-standing columns and beams of the room being
// edited. Each member is a run of corner records sharing a chain number
// (columns from 1500, beams from 2500), stored together in chain order;
// the groups (RoomModeState::WallChains) are their closed outlines, with
// the edges in RoomModeState::ChainSegments, for the outer-face tools.
#pragma once

#include <vector>

#include "plan/rooms/RoomModeState.h"

namespace vorb {

// The records of one member: its chain number and their positions.
struct MemberRun {
  int32_t Chain = 0;
  std::vector<size_t> Records;
};
// The runs of the records, chain by chain from firstChain (at most 10000
// chains); the records of a chain are read while they lie together, so a
// record stored out of chain order ends the walk there.
std::vector<MemberRun> MemberRuns(const std::vector<CpxRoomMember>& recs, int32_t firstChain);

// Rebuilds st.WallChains and st.ChainSegments: one group (kind 0) per
// column, then one per beam.
void GroupRoomWallChains(const RoomWork& w, RoomModeState& st);
// The group whose outline holds the point p (metres), -1 for none.
int32_t OutlineGroupAt(const RoomModeState& st, const GeoPoint& p);
// Pointer at pixel (x, y): st.HoverAux := the group under it (9999 none).
// True when the view needs a repaint (a group entered, changed or left).
bool HoverOutlineGroup(RoomModeState& st, int32_t x, int32_t y);
// The points drawn for group index: the beam records of its chain for a
// kind 2 group, its edges' starts for kind 4, none for other kinds.
std::vector<GeoPoint> OutlineGroupPoints(const RoomWork& w, const RoomModeState& st, int32_t index);

}  // namespace vorb
