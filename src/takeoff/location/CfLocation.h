// A room or location built from the core lines of the current underlay: the
// walk from a seed point to a closed chain of frame edges, from which the
// room's wall lines are made.
#pragma once

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Sets the seed point of the edited room for a rebuild.
void ComputeRoomSeedPoint(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);
// Walks the core lines around the point (x, y) in metres on the plan and
// builds the edited room from the frame found; x = y = 0 takes the seed set
// by ComputeRoomSeedPoint.
void BuildLocationFromCoreLines(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, float x, float y);

}  // namespace vorb
