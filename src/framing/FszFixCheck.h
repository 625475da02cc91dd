// The framing plan's diagnostic listing of the floor's openings: per
// opening its name, its line and segment ("line/segment") and the position
// of its wall's plan object.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framing/FszData.h"

namespace vorb {

std::vector<std::array<std::string, 3>> FixCheckRows(const std::vector<FixAllRec>& openings);

}  // namespace vorb
