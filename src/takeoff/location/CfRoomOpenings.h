// The openings on the edited room's walls: the fittings placed on the core
// lines that lie along a room line, with their reach, sill and height.
#pragma once

#include <optional>
#include <string>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// The wall thickness text between the first and second "/" of a core
// line's name; none when the name has no second "/".
std::optional<std::string> WallThicknessText(const std::string& name);
// Whether that text is there and is no whole number of millimetres.
bool WallThicknessIsBad(const std::string& name);

// Collects the openings of the edited room's wall lines into its fixtures,
// opening outlines and their segments. A wall thickness that is no whole
// number or an opening height that is no number is named in a message
// before anything changes; the result is then false, else true.
bool CollectRoomWallOpenings(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);

}  // namespace vorb
