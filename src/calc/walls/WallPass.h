// The wall part (壁) of a calculation run: every wall drawn on a floor
// entry's framing plan becomes one member with its concrete and formwork
// lines, stored under its name in the wall lists (or those of a misc part)
// and written to the wall files of the floor entry, together with the
// floor's slit-length file. The formwork the walls cover on the girders
// above them and on the columns, base columns and footings at their ends is
// left in the run for those passes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/basis/CalcRun.h"
#include "calc/walls/WallSlitLengths.h"

namespace vorb {

// The wall pass of floor entry run.W.FloorIndex.
void Wall_Calc(CalcRun& run);

// Shown, with the floor, wall and member header, for a wall whose height or
// length is zero or less; the wall is still computed.
inline constexpr const char* kWallZeroHeightMessage = "高さがゼロか、マイナス値になっている壁があります";
inline constexpr const char* kWallZeroLengthMessage = "壁長がゼロか、マイナス値になっている壁があります";

}  // namespace vorb
