// Core lines named from the line-kind list. Under 作成 a kind chosen in the
// list names every core line still unnamed; under 線種 it names the lines
// picked on the plan, or, picking straight from the list, picks and
// unpicks the lines of that kind.
#pragma once

#include <string>
#include <vector>

#include "takeoff/data/CfRecords.h"

namespace vorb {

// 作成: every unnamed line gets the kind (an empty kind, the list's
// "空線(No Name)", names none); every line's work mark and pick are cleared.
void NameUnnamedCoreLines(std::vector<CfCoreLineRec>& lines, const std::string& kind);

// 線種 naming the picked lines (pick 1) with the kind (an empty kind empties
// their names); every line's work mark and pick are cleared afterwards.
void NamePickedCoreLines(std::vector<CfCoreLineRec>& lines, const std::string& kind);

// 線種 picking from the list: every line named the kind has its pick
// toggled (1 becomes 0, anything else 1). Returns whether any was toggled.
bool TogglePicksOfKind(std::vector<CfCoreLineRec>& lines, const std::string& kind);

}  // namespace vorb
