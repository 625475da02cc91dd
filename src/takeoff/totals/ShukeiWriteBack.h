// Edits typed into the work-type sheet (name, spec, price, remark, code)
// carried into every loaded result row the sheet row stands for, so that
// later views and exports of the same opening use them.
#pragma once

#include "takeoff/totals/ShukeiData.h"

namespace vorb {

// Checks every price cell first: a cell that is no number gives one
// message, and nothing is changed (false). Otherwise strips the labels put
// before names and writes the edits back (true).
bool CompareFiniFinalToOrg(TFiniShukeiData& d);

}  // namespace vorb
