// Walls of the room being edited and the candidate outline along their far
// faces.
//
// Every room line has, at the same index, a centre line (RoomWork::
// CentreLines) and a wall body (RoomWork::Walls): a quadrilateral whose
// corners 0 and 3 lie on the room-line side (at the line's start and end)
// and 1 and 2 on the far face. A wall kind from the item list is laid on
// the selected lines design-based (the room line stays, the body grows
// outward by the thickness). Bodies next to a column face are cut back to
// that face.
//
// The candidate outline (RoomModeState::CandidateLines) is the closed
// polygon along the far faces of the walls (structure-based) or along the
// room lines without the column faces (design-based); the beam and outer
// face tools pick its lines.
#pragma once

#include <string>

#include "plan/rooms/RoomModeState.h"

namespace vorb {

inline constexpr const char* kNoWallKindMessage = "設置する壁の種類を選択してください！";
inline constexpr const char* kColumnFaceInSelectionQuestion =
    "指定線に柱線が含まれてます。再度指定をやり直しますか？";

// An item of the wall-kind list read: "RC150[150*S>S]" is RC wall (0) of
// 0.15 m named "RC150", "*LGS65[65*F>C]" a secondary wall (1), the first
// item (the virtual line) type 9999.
struct WallKindItem {
  int32_t WallType = 0;
  float Thickness = 0;
  std::string Name;
};
WallKindItem ReadWallKindItem(const std::string& item, bool firstItem);

// The candidate outline by the basis (st.Basis): far faces of the walls
// with a kind name, or the room lines that are not column faces.
void CollectAutoRoomLines(const PlanModel& m, RoomModeState& st);
// The candidate outline from every wall body, line i along body i.
void BuildRoomLinesFromOutline(const PlanModel& m, RoomModeState& st);

// Lays the chosen wall kind on the selected lines (button 0 left: bodies
// drawn filled; 1 right: outlines). itemIndex −1 when no item is chosen.
// Every line's selection is cleared afterwards.
void SetWallKindOnLines(PlanModel& m, RoomModeState& st, int32_t button, int32_t itemIndex,
                        const std::string& item);
// Design-based bodies of the selected lines, outward from the room.
void BuildOutwardWallBodies(RoomWork& w);
// Bodies centred on the centre lines into st.ScratchWalls (their
// thickness already there), corners 0 and 3 on the room-line side.
void RebuildWallBodies(const RoomWork& w, RoomModeState& st);
// Cuts the bodies in st.ScratchWalls at neighbouring column faces and
// makes them the room's bodies.
void TrimWallBodiesAtColumns(RoomWork& w, RoomModeState& st);

}  // namespace vorb
