// The ceiling of a room (sub-part 2011): the floor's lines repeated under
// the ceiling's code, its area the net floor area less the soffit of every
// beam that shows in the room; and the cornice (2021, 回縁): the ceiling's
// edge along walls, along columns and along the beams' inner edges. The
// beam pieces of a room grouped into rings and measured here serve the
// beam sides as well.
#pragma once

#include <cstdint>

#include "common/PlaneGeometry.h"
#include "finishing/FiniRoomView.h"
#include "finishing/FiniWork.h"
#include "plan/model/PlanModel.h"

namespace vorb {

// One beam of a room as a ring of its pieces: the member, its depth below
// the ceiling (m) and the ring's pieces first … last (inclusive) in the
// floor's beam pieces.
struct BeamRing {
  int32_t Member = 0;
  float Depth = 0;
  int32_t First = 0, Last = 0;
  std::vector<int32_t> Pieces;  // the ring's pieces in order, First … Last
};

// The room's beam rings, one per beam: from each undropped piece not yet
// taken, it and every later undropped piece of the same beam, whatever
// their piece numbers (a beam that crosses the room twice gives one ring).
std::vector<BeamRing> GroupRoomBeamPieces(const PlanFloor& f, int32_t room);

// PieceSegments := the ring's pieces, each ending where the next starts (the
// last at the first), keyed by the member with the depth in millimetres as
// flag word.
void LoadBeamRing(const PlanFloor& f, FiniWork& w, const BeamRing& ring);

// The width and length of the beam ring in PieceSegments: across and along
// the beam's axis (the member's node line, or without nodes the longest
// side of its outline). The length is the ring's longest side when no side
// crosses the axis; both 0 when either cannot be measured.
void MeasureBeamPieceRing(PlanModel& m, FiniWork& w, float& width, float& length);

// The axis of beam or member `member`: its node line, else a line through
// the centre of its outline along the outline's longest side.
GeoSeg MemberAxis(PlanModel& m, int32_t member);

// Appends the ceiling lines of the room and returns the ceiling area.
float MakeCeilingFormula(PlanModel& m, FiniWork& w, int32_t room);

// PerimeterSegments := the next run of the room's unmarked beam pieces of
// member `key`, marked in `marked` (one flag per piece of the room's run) and
// closed as a ring: Tag the piece's room line, Flag 1 for a piece on the
// boundary (state 1), Vtx its position. The walk stops at the first unmarked
// piece of another member. False only when every piece was marked already.
bool CollectFaceRing(const FiniRoomView& v, FiniWork& w, int32_t key, std::vector<bool>& marked);

// Appends the cornice lines of the room and returns its total length.
float MakeCorniceFormula(PlanModel& m, FiniWork& w, int32_t room);

}  // namespace vorb
