// The labels of the open room's openings that come from bay windows: a bay
// window keeps its inner and outer size, and the room shows the outer one
// on the exterior tab and the inner one on every other tab.
#pragma once

#include <string>

#include "takeoff/data/CfData.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// The size text of a bay-window entry after `key` ("C", "I" or "O"): from
// its "[" up to the following "]" (exclusive); empty when it has none.
std::string BayWindowSizeText(const std::string& entry, const std::string& key);

// Rewrites each opening label "…:name[size" of the open room whose name is
// a bay window of the current underlay with that bay window's outer size
// (tab 1, 外部) or inner size (any other tab).
void UpdateBayWindowLabels(const TComplexFormulaData& d, CfEditor& e, int tab);

}  // namespace vorb
