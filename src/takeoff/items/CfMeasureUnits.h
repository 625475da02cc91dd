// The kind of quantity an item row's unit of measure asks for when it is
// picked on the plan: a count, a length, an area or a volume.
#pragma once

#include <string>

namespace vorb {

inline constexpr int kUnitCount = 0, kUnitLength = 1, kUnitArea = 2, kUnitVolume = 3, kUnitUnknown = 9999;

// The kind of the unit text (ヶ所, 本, m, m2, ㎡, m3 …); an unknown unit gives
// kUnitUnknown after a notice.
int RecognizeMeasureUnit(const std::string& unit);

}  // namespace vorb
