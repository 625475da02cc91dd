// The footing pass (基礎, kPartFooting) of one floor entry: every placement of a
// footing of the footing list on the floor's framing plan, and every
// ground-beam span on a continuous footing left by the girder pass in
// "NBaseData.vrb", with concrete, formwork, the layers below (捨コン,
// 地業, ラップル), earthwork and the bars of the six bar rows; then the
// junction deductions with ground beams and walls.
#pragma once

#include "calc/basis/CalcRun.h"

namespace vorb {

// The pass of floor entry run.W.FloorIndex (run.W.PartIndex set to kPartFooting);
// writes the part's files into run.Work.
void Footing_Calc(CalcRun& run);

}  // namespace vorb
