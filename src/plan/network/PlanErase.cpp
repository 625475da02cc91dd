/*
 * Erases a plan's thickenings, openings and slits, either for the current floor in memory or for
 * every floor. It also keeps, per floor, a reserve file of the framing plan's openings for the
 * refresh commands. ReserveFramingOpenings writes the reserves. TakeReserve reads one back after
 * RemoveAllOpenings has let the rooms go of the floor's openings.
 */
#include "plan/network/PlanErase.h"

#include "common/Files.h"
#include "fittings/TategOutline.h"
#include "framing/FszFiles.h"
#include "plan/model/PlanFiles.h"
#include "plan/model/PlanLists.h"
#include "plan/model/PlanOpenings.h"

namespace vorb {

namespace {

const char* ModeDataName(int32_t mode) {
  switch (mode) {
    case 1: return "梁打増し";
    case 2: return "壁開口";
    case 3: return "構造スリット";
    default: return "";
  }
}

void ReloadListsAndRegister(PlanModel& m) {
  // Every part from footings through fittings is read again before the fittings are rebuilt from
  // the register.
  for (int32_t part = kPartFootings; part <= kPartFittings; ++part) LoadMemberLists(m, part);
  FittingsFromRegister(m);
}

// The floor's openings replaced by its reserve; false (nothing changed)
// when it has none.
bool TakeReserve(PlanModel& m, int32_t floor) {
  // Without a reserve file the floor keeps its openings untouched.
  if (!ExistsNoCase(m.WorkFolder, ReserveOpeningsFileName(floor))) return false;
  RemoveAllOpenings(m, floor);  // the rooms let go of the openings replaced
  m.Floor(floor).FixAll = ReadPlanFile<FixAllRec>(m.WorkFolder, ReserveOpeningsFileName(floor));
  return true;
}

void CheckOpenings(PlanModel& m) {
  CheckUnlistedOpenings(m);
  PrepareTategRecords(m.PlanFittings);
}

}  // namespace

std::string ReserveOpeningsFileName(int32_t floor) { return "ComplexFiniFixFszRsv" + std::to_string(floor) + ".vrb"; }

void ReserveFramingOpenings(const PlanModel& m) {
  for (int32_t f = 1; f <= m.FloorCount; ++f) {
    const auto placed = FindNoCase(m.WorkFolder, FixAllFileName(f));
    const fs::path reserve = ResolveNoCase(m.WorkFolder, ReserveOpeningsFileName(f));
    // A floor with no placed openings file loses any old reserve; a failed removal is ignored
    // through the error code.
    if (placed) {
      CopyFileKeepTime(*placed, reserve);
    } else {
      std::error_code ec;
      fs::remove(reserve, ec);
    }
  }
}

std::string FloorEraseQuestion(const PlanModel& m, const std::string& floorName) {
  return floorName + "の" + ModeDataName(m.PlanWorkMode) + "のﾃﾞｰﾀを全部抹消してよろしいですか？";
}

void EraseFloorData(PlanModel& m) {
  switch (m.PlanWorkMode) {
    case 1: m.PlanMashicons.clear(); break;
    case 2: RemoveAllOpenings(m, m.CurFloor); break;
    case 3: m.Cur().Slits.clear(); break;
    default: break;
  }
}

void EraseAllMemberData(PlanModel& m) {
  m.PlanMashicons.clear();
  for (int32_t f = 1; f <= m.FloorCount; ++f) {
    // Each floor's thickening file is written empty and its slits and openings dropped before the
    // lists are reloaded.
    WriteCountedFile(ResolveNoCase(m.WorkFolder, MashiconFileName(f)), std::vector<MashiconRec>{});
    m.Floor(f).Slits.clear();
    RemoveAllOpenings(m, f);
  }
  ReloadListsAndRegister(m);
  // Reserves are taken only after the lists are reloaded, and a floor without one is left with no
  // openings.
  for (int32_t f = 1; f <= m.FloorCount; ++f) TakeReserve(m, f);
  CheckOpenings(m);
  SaveMashiconFiles(m);
}

std::string RefreshOpeningsQuestion(bool allFloors) {
  return std::string(allFloors ? "全階" : "この階") +
         "の壁開口部を伏図の最新のデータと置き換えます。\r\n\r\n複合部材で入力された開口部は抹消されます。\r\n\r\n"
         "実行してよろしいですか？";
}

void RefreshWallOpenings(PlanModel& m, bool allFloors) {
  if (allFloors) {
    ReloadListsAndRegister(m);
    for (int32_t f = 1; f <= m.FloorCount; ++f) TakeReserve(m, f);
  } else {
    // Only the current floor is refreshed, without reloading the lists.
    TakeReserve(m, m.CurFloor);
  }
  CheckOpenings(m);
}

}  // namespace vorb
