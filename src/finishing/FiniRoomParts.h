// The parts of a new room, recorded when the room is made so that the
// formulas need not search the plan again: the free-standing columns inside
// it (a point per outline vertex), the pieces of the beams over it (each
// piece the part of a beam's outline inside the room, its edges on the
// room's lines or shared with a crossing beam noted) and the openings of
// the walls that bound it (their four corners through the wall).
#pragma once

#include "finishing/FiniWork.h"
#include "plan/model/PlanModel.h"
#include "plan/model/PlanRoomsData.h"

namespace vorb {

// Registers the three kinds of parts of `room`, whose lines are already in
// the floor's room lines, appending to the floor's lists and setting the
// room's ranges and registered flag; every plan object's mark is 0 after.
void RegisterRoomParts(PlanModel& m, FiniWork& w, CpxRoom& room);

void CollectInnerColumns(PlanModel& m, FiniWork& w, CpxRoom& room);
// The selected bytes of the floor's exterior-faced sections of each column
// copied to its column points, in order.
void CopyColumnFaceFlags(const PlanFloor& f, std::vector<RoomPartRec>& points);
void CollectInnerBeams(PlanModel& m, FiniWork& w, CpxRoom& room);
void RegisterRoomOpenings(PlanModel& m, FiniWork& w, CpxRoom& room);

}  // namespace vorb
