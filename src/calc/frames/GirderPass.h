// The girder pass (梁): every girder and beam of a floor entry's framing
// plan, taken along its continuous run from support to support, with its
// concrete, formwork, bars and, for ground beams, blinding, bedding and
// earthwork; the wall girders over openings; the summary records of the
// formwork that slabs, pressure slabs and walls cover on girders; the
// part's result files and "NBaseData.vrb" for the footing pass.
#pragma once

#include "calc/basis/CalcRun.h"

namespace vorb {

// Runs the pass for floor entry run.W.FloorIndex.
void Girder_Calc(CalcRun& run);

}  // namespace vorb
