/*
 * Works out, for one room of the current floor, where each of its beam pieces sits against the
 * ceiling, and tells whether any room carries the erase mark. The room and beam lists are read as
 * decoded copies. The pieces are changed in the copy, and the whole beam list is then written back
 * to the floor.
 */
#include "finishing/FiniRoomProps.h"

#include <algorithm>
#include <cmath>

#include "finishing/FiniWork.h"
#include "plan/model/PlanRoomsData.h"
#include "plan/model/PlanSectionLookup.h"
#include "plan/section/PlanSectionGeometry.h"

namespace vorb {

int32_t BeamClearanceFlag(float v) { return v >= 0 || std::fabs(v) < 0.001f ? 0 : -1; }

void CheckRoomBeamClearance(PlanModel& m, int32_t room) {
  PlanFloor& fl = m.Cur();
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return;
  const CpxRoom& r = rooms[static_cast<size_t>(room)];
  std::vector<RoomPartRec> beams = ReadRoomList<RoomPartRec>(fl, kFiniRoomBeams);
  const float storey = StoreyHeightOf(m.CurFloor);
  // The room's beam run is clipped to the list, so a range past the list's end reads no record
  // beyond it.
  const int32_t end = std::min(r.Beams.End, static_cast<int32_t>(beams.size()));
  for (int32_t k = std::max(r.Beams.First, 0); k < end; ++k) {
    RoomPartRec& p = beams[static_cast<size_t>(k)];
    if (p.Member < 0 || static_cast<size_t>(p.Member) >= fl.PlanObjects.size()) continue;
    const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(p.Member)];
    // This call sets m.MemberDepth for this beam's name, and the next line reads it, so the call
    // must come first.
    FindGirderSection(m, o.Name);
    // Example: SL-FL 0.1, C.H. 2.5, storey 3.5, depth 0.6 and levels averaging -0.3 give 0.1 + 2.5
    // − 3.5 + 0.6 + 0.3 = 0.0, so the flag is 0.
    const float v = r.SlFl + r.Ch - storey + m.MemberDepth - (o.Level1 + o.Level2) / 2;
    p.Level = v;
    p.Zero4 = BeamClearanceFlag(v);
  }
  WriteRoomList(fl, kFiniRoomBeams, beams);
}

bool HasMarkedRooms(const PlanModel& m) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m.Floor(m.CurFloor), kFiniRooms);
  return std::any_of(rooms.begin(), rooms.end(), [](const CpxRoom& r) { return r.Mark == -1; });
}

}  // namespace vorb
