// The girder extra concrete (増打), structural slits, fittings and fixed
// openings of the architectural side, loaded into a run after its member
// lists and framing plans: each extra-concrete record placed on its plan
// segments with its heights turned into metres relative to the girder.
#pragma once

#include "calc/CalcRun.h"

namespace vorb {

inline constexpr const char* kExtraDataCheckMessage = "データチェックが必要です。";

// Fills run.Extra from the work folder (the extra-concrete rule from the
// program folder when the project has none). Needs run.Lists, run.Plans
// and run.Tateg loaded. An extra-concrete record whose covered segments
// leave its floor's plan shows kExtraDataCheckMessage and stops the loading
// (false); a record on a segment without girder name is skipped. A damaged
// file raises FileError naming it.
bool LoadGirderExtraData(CalcRun& run);

}  // namespace vorb
