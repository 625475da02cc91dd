// Marked secondary walls given another wall type: the type chosen in the
// member list (its item "type[width*…"), asked for, and written as the name
// of every marked wall of that width.
#pragma once

#include <optional>
#include <string>

#include "plan/model/PlanModel.h"

namespace vorb {

struct WallTypeChoice {
  std::string Type;   // the item's text up to the first "["
  std::string Width;  // between that "[" and the next "*"
};
// Nothing for an item without "[".
std::optional<WallTypeChoice> WallTypeOfItem(const std::string& item);

std::string ReplaceWallTypeQuestion(const WallTypeChoice& c);

// With yes, every marked plan object of the current floor whose name holds
// the width text is named the type (at most 12 bytes); either way every
// mark of the floor is cleared. The number of marked objects.
int32_t ReplaceMarkedWallType(PlanModel& m, const WallTypeChoice& c, bool yes);

}  // namespace vorb
