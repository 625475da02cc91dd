// The pressure-slab (耐圧版) pass of a calculation run: every pressure slab
// drawn on the framing plan of floor entry run.W.FloorIndex, with its
// concrete, formwork, blinding, groundwork, earthwork and bars, written to
// the floor's "R-Level1_", "R-Level2_" and "R-Sub_" files. It leaves the
// slabs' contact areas along girder faces in run.RPlateGirderContact for
// the girder pass of the same floor entry, so it runs before that pass.
//
// A region that cannot be followed along the floor's girders stops the
// run: the message is shown, run.W.CalcAbort is set and no file is written.
#pragma once

#include "calc/basis/CalcRun.h"

namespace vorb {

void RPlate_Calc(CalcRun& run);

}  // namespace vorb
