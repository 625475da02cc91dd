// The slab part (スラブ) of a calculation run: every named slab region of a
// floor entry's framing plan becomes one member with its concrete,
// formwork, blinding, bedding and earthwork lines and the bars of both
// directions, stored under its name in the slab lists (or those of a misc
// part) and written to the slab files of the floor entry. The formwork the
// slabs cover along girders is left in the run for the girder pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/basis/CalcRun.h"
#include "calc/slabs/SlabMessages.h"

namespace vorb {

// The slab pass of floor entry run.W.FloorIndex, with the girder
// thickenings of run.Extra.Mashicon for that floor entry.
void Slab_Calc(CalcRun& run);

}  // namespace vorb
