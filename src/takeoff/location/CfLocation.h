// A room or location built from the core lines of the current underlay: the
// walk from a seed point to a closed chain of frame edges, from which the
// room's wall lines are made.
#pragma once

#include <string>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// The refusals of a build.
inline constexpr const char* kNoWallNearMessage = "X方向(水平方向)に走る壁(*CW)の近くでClickしてください。";
inline constexpr const char* kBayWindowPlaceMessage = "出窓を計算する時は計算場所の【外周・外壁】にチェックを入れてください。";
// The refusal of a schedule room made for another exterior place than the
// one chosen.
std::string ExteriorPlaceMessage(const std::string& scheduleRoom, int kind);

// Sets the seed point of the edited room for a rebuild: its stored seed,
// or a point 0.1 m inside the middle of its line of smallest bearing.
void ComputeRoomSeedPoint(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);
// Walks the core lines around the point (x, y) in metres on the plan and
// builds the edited room from the frame found. While a recalculation or a
// drop-wall pass runs, the seed point is taken instead (x = y = 0).
void BuildLocationFromCoreLines(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, float x, float y);
// One pass of the drop-wall rows: the build from the row's seed.
void RunDropWallRowPass(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);
// Removes the "non-" and then the "take-" prefix from every current core
// line's name.
void StripTakeNonPrefixes(CfEditor& e);
// Loads the room of the room grid's chosen row into the editor.
void ShowClickedRoom(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);

}  // namespace vorb
