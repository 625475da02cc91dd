// Rooms traced along the faces of the plan's members: the member face
// nearest a click inside a room, the walk from that face round the room
// along the outlines of the columns and walls that meet it, the room of
// those faces found among the floor's rooms or made from them, a room's
// lines started at the line nearest a far corner, and a room's faces laid
// out one after the other as an unfolded elevation (全部屋の入力状況).
//
// The faces are room lines (CpxRoomLine): Back the member (9999 for none),
// ByteFlag the reversed flag, Aux 0, Kind the member's kind (55 for a face
// against a secondary wall, a member named with "SW" or "sw"), After 0, the
// face from (X1, Y1) to (X2, Y2), the arc centre and value of the edge and
// the trace mark 2.5 in Attr[0..3].
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/PlaneGeometry.h"
#include "plan/model/PlanModel.h"

namespace vorb {

inline constexpr int32_t kFaceAgainstSecondaryWall = 55;

// The faces of the last trace, rotation or elevation and the member face a
// click picked (9999 none: the next trace starts from the last pick).
struct FaceTraceState {
  int32_t PickedObject = kPlanNone, PickedEdge = kPlanNone;
  std::vector<CpxRoomLine> Faces;
};

// One face of the unfolded elevation: its four corners in elevation metres
// (x along the unfolded faces, y down from 0 to −storey height), its colour
// as stored (0x00BBGGRR).
struct ElevationBlock {
  uint8_t Reversed = 0;
  int32_t Kind = 0;
  std::string Text;  // the room's code text, at most 12 bytes
  int32_t Object = kPlanNone;
  uint32_t Colour = 0;
  std::array<GeoPoint, 4> Points{};
};

// The unfolded elevation of a room and how it fits its box: pixel x =
// OriginX + x·Scale·1000, pixel y = OriginY − y·Scale·1000.
struct RoomElevation {
  std::vector<ElevationBlock> Blocks;
  float Length = 0, Height = 0, Scale = 0;
  int32_t OriginX = 0, OriginY = 0;
};

// The face colours of the elevation by face kind.
uint32_t ElevationColour(int32_t kind);

// The outline edge of the floor's members nearest to (x, y) along the four
// probes of 50 m (down, right, up, left, in this order): members of kind k
// (1 to 5) whose filter filters[k − 1] equals k, neither deleted nor arcs.
// Sets the pick when an edge is met; otherwise the last pick stays.
void PickMemberNear(const PlanFloor& f, const std::array<int32_t, 5>& filters, float x, float y, FaceTraceState& st);

// The walk from the picked face round the room into st.Faces (faces of
// less than 0.01 dropped; members of kind above 99 back to kind 1). Empty
// when the pick is not a face of the floor.
void TraceMemberFaces(PlanModel& m, FaceTraceState& st);

// The room whose lines hold the first face (with a member) that some room
// holds: a line joining the face's two points either way (each coordinate
// within 0.005), the last such room in list order; 9999 when none. A line
// of a room runs from its start to the next line's start, the last one to
// the first line's start.
int32_t FindRoomOfFaces(const PlanFloor& f, const std::vector<CpxRoomLine>& faces);

// The trace of the last pick and its room: the room found (Created false),
// or a new room made of the faces, its lines beginning at the wall face
// nearest (−200, 200) (the first face when it has no wall face), a wall face
// reversed when its start is farther than its end from the start of its
// wall's reference line, named "No.<n>_" after the floor's n bulk rooms.
// A trace that does not come back to its first face makes no room.
struct FaceTraceResult {
  int32_t Room = kPlanNone;
  bool Created = false;
};
FaceTraceResult BuildMemberFaces(PlanModel& m, FaceTraceState& st);

// The room's lines rewritten to begin at the line whose start is nearest
// (−200, −200), in the same order round the room.
void RotateRoomLinesToCorner(PlanFloor& f, int32_t room, FaceTraceState& st);

// The room's faces unfolded for a box of width × height pixels: lines of
// one kind that run on in one straight line make one face; each face a
// block of its length by the storey height.
RoomElevation ShowAllRoomsInputStatus(const PlanFloor& f, int32_t room, float storeyHeight, int32_t width,
                                      int32_t height, FaceTraceState& st);

}  // namespace vorb
