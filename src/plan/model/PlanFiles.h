// The plan editor's files in the work folder, and the editor's opening,
// floor change and closing sequences over them.
//
// Every file is an Int32 count followed by its records as they lie in
// memory, except "ComplexFiniFixSize.vrb", which has two counts (the
// number of register fittings when it was written, then all). Per-floor
// files carry the floor entry between base name and ".vrb". A missing file
// leaves its list empty; a file that ends before its count keeps the
// records it holds and is named in a warning.
#pragma once

#include <cstdint>
#include <string>

#include "common/Files.h"
#include "common/UserIO.h"
#include "framing/FszFiles.h"
#include "plan/model/PlanFileRead.h"
#include "plan/model/PlanModel.h"

namespace vorb {

// The finishing file k of kFiniFileSpecs for a floor.
std::string FiniFileName(size_t file, int32_t floor);

// The error for a file holding coordinates no plan can hold (beyond
// ±1,000 km, NaN, infinite); those coordinates are read as 0.
std::string WildCoordinatesMessage(const fs::path& file);

// --- savers (each file written anew, under a temporary name first) --------
void SavePlanObjects(PlanModel& m, int32_t floor);
void SavePlanNodes(const PlanModel& m, int32_t floor);
void SavePlanPoints(const PlanModel& m, int32_t floor);
void SaveOutlineVertices(const PlanModel& m, int32_t floor);
void SavePlanGridLines(const PlanModel& m);
void SaveFixSize(const PlanModel& m);
// The thickenings of CurFloor, then the slits and the placed openings of
// every floor (each placed opening marked saved: byte 68 = 1).
void SaveMashiconFiles(PlanModel& m);
void SaveFiniFormFiles(PlanModel& m);

// --- loaders ----------------------------------------------------------
void LoadPlanPoints(PlanModel& m);
void LoadPlanNodes(PlanModel& m);
void LoadOutlineVertices(PlanModel& m);  // radii below 0.001 become 0
void LoadPlanObjectFiles(PlanModel& m);  // display colour reset to 0
// Every floor's framing-plan members and slab areas ("Fsz" + n + ".vrb"),
// then every floor's plan objects.
void LoadFszAndPlanObjects(PlanModel& m);
void LoadPlanGridLines(PlanModel& m);
// PlanFittings made anew from the register (LegacyFittings and their wall
// beams) alone.
void FittingsFromRegister(PlanModel& m);
// Rebuilds PlanFittings from the register and appends the fittings that
// the opening check created (the file's records from its base count on).
void LoadFixSize(PlanModel& m);
// The thickenings of CurFloor; records whose plan object is not on the
// floor are dropped.
void LoadMashiconFile(PlanModel& m);
// The thickenings, then every floor's placed openings, the opening check
// and the fittings' outlines, then every floor's slits.
void LoadOpeningFiles(PlanModel& m);
void LoadFiniFormFiles(PlanModel& m);

// --- sequences of the editor window ---------------------------------------

// Opening: member lists, steel lists, fittings and every floor's network
// (read with floor 1 current), then the thickenings and openings and the
// finishing files of the floor shown (floor entry 2, or 1 in a project of
// one floor entry), which becomes CurFloor.
void ShowPlan(PlanModel& m, const fs::path& workFolder, int32_t floorCount);
// Saves the floor being left (and every floor marked changed), makes floor
// current and reloads what a floor change reloads.
void ChangePlanFloor(PlanModel& m, int32_t floor);
// Saves everything the editor saves on closing.
void ClosePlan(PlanModel& m);

}  // namespace vorb
