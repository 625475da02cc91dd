/*
 * Fills the two engine calls that need no panel: regenerating the plan, which saves the plan files
 * around the framing finishing pass and reloads them, and adhering one floor's members.
 */
#include "plan/FinishingEngine.h"

#include "common/Files.h"
#include "framing/FszFiles.h"
#include "framing/FszFinishing.h"
#include "plan/model/PlanFiles.h"
#include "plan/model/PlanLists.h"
#include "plan/network/PlanAdhesion.h"

namespace vorb {

FiniRun FinishingEngine::RegeneratePlan(PlanModel& m, int32_t floor) {
  if (!ExistsNoCase(m.WorkFolder, FszFileName(1))) return FiniRun::NotRun;
  SaveMashiconFiles(m);
  const bool done = RefreshFinishingFromFiles(m.WorkFolder, floor);
  LoadPlanObjectFiles(m);  // the thickenings are kept against the new objects
  LoadOpeningFiles(m);
  return done ? FiniRun::Done : FiniRun::NotRun;
}

FiniRun FinishingEngine::AutoCorrectMemberJoints(PlanModel& m, int32_t floor) {
  // Floors outside 1 … FloorCount are refused, and the plan is left unchanged.
  if (floor < 1 || floor > m.FloorCount) return FiniRun::NotRun;
  AdhereInsertMerge(m, floor);
  return FiniRun::Done;
}

}  // namespace vorb
