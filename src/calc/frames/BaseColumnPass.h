// The base-column pass (基礎柱, kPartBaseColumn) of floor entry f: the base columns
// listed under floor entry f + 1 with the columns they carry, each placed
// on a footing of floor entry f and reaching up to the ground beams, with
// concrete, formwork, the soil they displace and their bars.
#pragma once

#include "calc/basis/CalcRun.h"

namespace vorb {

// The pass of floor entry run.W.FloorIndex (run.W.PartIndex set to kPartBaseColumn).
void BaseColumn_Calc(CalcRun& run);

}  // namespace vorb
