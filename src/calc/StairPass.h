// The stair part: it has no member list of its own, only the option items
// the user defined for stairs on the floor.
#pragma once

#include "calc/basis/CalcRun.h"

namespace vorb {

// Writes the stair's level-1 and level-2 files of floor entry
// run.W.FloorIndex (and the run header files); stairs have no sub file.
void Stair_Calc(CalcRun& run);

}  // namespace vorb
