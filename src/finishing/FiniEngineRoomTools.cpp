// The finishing engine's room tools: the beams over a room against its
// ceiling, the marked rooms erased, a floor's or every floor's finishing
// data erased, and the openings of the current floor.
#include "common/UserIO.h"
#include "finishing/FiniEngine.h"
#include "finishing/FiniErase.h"
#include "finishing/FiniRoomProps.h"
#include "fittings/TategOutline.h"
#include "plan/model/PlanOpenings.h"

namespace vorb {

FiniRun FiniEngine::CheckRoomBeamClearance(FiniContext& c, int32_t room) {
  vorb::CheckRoomBeamClearance(c.Model, room);
  return FiniRun::Done;
}

FiniRun FiniEngine::EraseMarkedRooms(FiniContext& c) {
  if (!HasMarkedRooms(c.Model)) {
    ShowInformation(kNoRoomMarked);
    return FiniRun::NotRun;
  }
  if (UI().Ask(MsgKind::Warning, kEraseMarkedRoomsQuestion, Buttons::YesNo, Answer::No, false) != Answer::Yes)
    return FiniRun::NotRun;
  return RecreateFloorRooms(c);
}

FiniRun FiniEngine::EraseFiniData(PlanModel& m, int32_t floor) {
  const std::vector<int32_t> floors = EraseFloors(m, floor);
  if (floors.empty()) return FiniRun::NotRun;
  MarkFiniAddedMembers(m, floors);
  // Each floor's own fixtures lose the openings of its marked members.
  DropOpeningsOfMarkedMembers(m, floors, [this](int32_t f, int32_t opening) { DropOpeningFixture(fixtures_[f], opening); });
  CompactOpeningList(m, floors);
  EraseFiniFiles(m.WorkFolder, floor);
  // A floor's fixtures, their links and final rows go together, as do its
  // rooms, their calculated lines and exterior rooms.
  for (int32_t f : floors) {
    ClearFloorFiniLists(m.Floor(f));
    fixtures_[f] = FixtureFloor{};
    w_.Stored.erase(f);
    outerRooms_.erase(f);
    if (f == m.CurFloor) {
      fixSheet_.Finals.clear();
      fixSheet_.Pending.clear();
      fixHover_ = FixtureHover{};
    }
  }
  return FiniRun::Done;
}

FiniRun FiniEngine::EraseFloorOpenings(PlanModel& m) {
  if (UI().Ask(MsgKind::Warning, kEraseOpeningsQuestion, Buttons::YesNo, Answer::No, false) != Answer::Yes)
    return FiniRun::NotRun;
  CheckUnlistedOpenings(m);
  PrepareTategRecords(m.PlanFittings);
  PlanFloor& fl = m.Cur();
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  for (CpxRoom& r : rooms) r.Openings = {0, 0};
  WriteRoomList(fl, kFiniRooms, rooms);
  fl.FixAll.clear();
  return FiniRun::Done;
}

}  // namespace vorb
