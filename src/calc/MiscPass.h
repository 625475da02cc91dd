// The miscellaneous parts 1-3: the slabs and walls the slab and wall passes
// diverted to misc part n by name prefix, with the part's own option items,
// written as the misc part's results.
#pragma once

#include <cstdint>

#include "calc/basis/CalcRun.h"

namespace vorb {

// Misc part n (1-3) of floor entry run.W.FloorIndex: reads the diverted
// slab and wall files of the floor that exist, adds the option items and
// writes the part's level-1, level-2 and sub files.
void Zatsu_Calc(CalcRun& run, int32_t n);

}  // namespace vorb
