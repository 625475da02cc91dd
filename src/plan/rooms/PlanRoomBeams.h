// Beams below the ceiling of the room being edited.
//
// Every beam runs parallel to a reference line, a room line of the room
// (the first one when the beam tool is chosen, another one picked with a
// right click). While the pointer moves inside the room, the chosen beam
// size follows it as two faces at half the beam width either side of the
// pointer, carried out to the room outline. A click on a wall's centre
// line or on a candidate line lays the beam against that wall instead.
//
// A placed beam is the closed outline of its strip inside the room, kept as
// a chain of CpxRoomMember points in RoomWork::Beams that share a chain
// number (2500, 2501, … in list order). Where a new beam overlaps a placed
// one the one hanging deeper below the ceiling keeps the overlap and the
// other is cut back; a beam cut into parts keeps each part as a chain of
// its own.
#pragma once

#include <string>
#include <vector>

#include "plan/rooms/RoomModeState.h"

namespace vorb {

inline constexpr const char* kBeamHeightsMessage =
    "部屋高[C.H.]等が未決定です。部屋を選択し高さ関係を明確にしてください。";
inline constexpr const char* kDoubleBeamMessage =
    "2重梁の設定は許可されていません。設定中の梁位置をずらしてください。";

// An item of the beam list ("St_B[300x600]"): width and depth in
// millimetres; structure-based when the text holds "St" (its depth then
// counts from the slab, not from the ceiling).
struct BeamItem {
  float Width = 0, Depth = 0;
  bool Structure = false;
};
// False when width or depth is not a number (after the conversion message
// when report is set).
bool ReadBeamItem(const std::string& item, BeamItem& b, bool report);

// The reference line := room line i.
void GetRoomLineEnds(const RoomWork& w, RoomModeState& st, int32_t i);

// Pointer move in sub-mode 5 (pixels): the two faces of the chosen beam
// size through the pointer, parallel to the reference line and carried to
// the room outline, into st.BeamFaces. True when they changed; a pointer
// outside the room or faces that miss the outline keep the last preview.
bool TrackBeam(const PlanModel& m, RoomModeState& st, int32_t x, int32_t y);

// Each face lengthened by 100 m and cut at its outermost crossings with
// the room lines; empty when a face misses the outline on either side.
std::vector<GeoSeg> ClipBeamFacesToRoom(const std::vector<CpxRoomLine>& lines, const std::vector<GeoSeg>& faces);

// Lays the beam against the hovered wall: kind 0 its centre line
// (st.HoverAux), 1 the candidate line (st.HoverIndex2). Face 0 on the
// wall's room line, face 1 at the beam width from the hovered line (half
// the width from a centre line structure-based), on the side of the last
// preview, or of the room's interior when there is none.
void SnapBeamToLine(const PlanModel& m, RoomModeState& st, int32_t kind);

// Moves both faces onto the room corner nearest to one of their ends when
// it lies closer than distance (metres). True when they moved.
bool RoundBeamToCorner(std::vector<GeoSeg>& faces, const std::vector<CpxRoomLine>& lines, float distance);

// False when the midpoint of a face lies inside a placed beam that neither
// face crosses.
bool CheckDoubleBeam(const std::vector<CpxRoomMember>& beams, const std::vector<GeoSeg>& faces);

// A click in sub-mode 5: the faces of st.BeamFaces become a beam of the
// edited room, with its depth below the ceiling from the room's heights
// and the storey height. Refused with a message when C.H. is not set or
// the beam would lie inside another; nothing happens without a beam size
// or faces. True when a beam was placed.
bool PlaceBeam(PlanModel& m, RoomModeState& st);

// Each piece's line link: the room line its outline edge to the next
// point lies on, -1 for an edge inside the room.
void LinkBeamEdgesToLines(RoomWork& w);

// Renumbers the chains 2500, 2501, … in the order of their numbers;
// next := one above the last.
void RenumberBeamChains(std::vector<CpxRoomMember>& beams, int32_t& next);

}  // namespace vorb
