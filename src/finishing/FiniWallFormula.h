// The wall finish of a room, face by face: the room's wall faces (runs of
// its outline along one wall, concrete faces split where the room's
// exterior faces cover them), the openings of the room assigned to their
// faces, and the wall lines by class: concrete outer faces (3011), concrete
// inner faces (3012) and faces of named walls (3041, one group per wall
// type), each less its openings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finishing/FiniWork.h"
#include "plan/model/PlanModel.h"
#include "plan/model/PlanRoomsData.h"

namespace vorb {

inline constexpr const char* kOpeningWithoutWall =
    ">の建具が取付く壁が存在しません。この開口は無視して計算します！";

// Rebuilds the wall faces of a bulk room in place of its earlier ones
// (other rooms keep theirs); individual rooms keep the faces they were
// registered with.
void BuildRoomWallFaces(PlanModel& m, FiniWork& w, int32_t room);

// ScratchRows := the room's openings, each on its nearest wall face
// (Code: the room's opening record, Index: the face, Value: the host wall).
// An opening on no face is left out, with a message when `warn` is set.
void CollectRoomOpenings(PlanModel& m, FiniWork& w, int32_t room, bool warn);

// The openings on the faces `picked` (positions in the floor's wall faces)
// after CollectRoomOpenings, face by face: the face's place in `picked`,
// the opening's row in ScratchRows and the placed opening.
struct FaceOpening {
  size_t Face = 0, Row = 0;
  int32_t Opening = 0;
};
std::vector<FaceOpening> OpeningsOfFaces(const PlanFloor& f, const FiniWork& w, const std::vector<int32_t>& picked);

// The end of a face line: "_", the face's midpoint in millimetres and its
// index among the room's faces.
std::string FacePlaceText(const CpxRoomLine& face, int32_t index);

// The width and height of placed opening `opening` from its fitting (m);
// above 8000 when the fitting gives no size.
void OpeningSize(const PlanModel& m, int32_t opening, float& width, float& height);

// The type name of a named wall: its name cut before its first digit,
// a digit in the last place kept.
std::string WallTypeName(const std::string& name);

// The height of a wall face in the room: the room's C.H., at most up to the
// wall's level.
float WallFaceHeight(PlanModel& m, int32_t room, int32_t wall);

// Writes every wall line of the room; openings up to openingLimit m² are
// listed but not deducted.
void MakeRoomWallFormulas(PlanModel& m, FiniWork& w, int32_t room, float openingLimit);

}  // namespace vorb
