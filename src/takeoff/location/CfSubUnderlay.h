// A sub underlay: a second drawing image laid over the core-line set of
// the main underlay on screen (a detail of the same floor, another scan).
#pragma once

#include <string>

#include "takeoff/data/CfData.h"

namespace vorb {

// Registers `image` as a sub underlay of the underlay at `mainIndex`: a
// copy of the main's record (scale, floor, slab and its core-line set)
// under the image's name, with a copy of the main's multiplier. An image
// that already has a record, a name that is no plain file name, or a main
// that does not exist adds nothing (-1). Returns the new record's position.
int AddSubUnderlay(TComplexFormulaData& d, int mainIndex, const std::string& image);

}  // namespace vorb
