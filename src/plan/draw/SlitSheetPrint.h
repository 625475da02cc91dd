// The slit sheet: the eight slit patterns of the rules form on one
// landscape page, single-bar walls above, double-bar walls below.
#pragma once

#include "common/draw/PageCanvas.h"
#include "plan/section/MashiBasis.h"

namespace vorb {

void DrawSlitSheet(PageCanvas& c, const SlitSheet& sheet);
// The print command of the sheet (one document).
PrintJob SlitSheetJob(const SlitSheet& sheet);

}  // namespace vorb
