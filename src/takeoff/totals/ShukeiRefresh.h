// The refresh every setting change of the totals window runs: edits of the
// work-type sheet written back, the working copy made anew, and the chosen
// view built.
#pragma once

#include <array>
#include <string>

#include "takeoff/totals/ShukeiData.h"

namespace vorb {

// Everything the window loads when it opens (results, work types, ranges).
void LoadShukei(TFiniShukeiData& d);

// What the window saves when it closes, whether changed or not: the
// favourites and the permissible ranges, in the program folder. Throws
// FileError.
void SaveShukeiOnClose(const TFiniShukeiData& d);

// Builds the chosen view (d.Set.View). False when the refresh was refused
// (a work type without results, a price cell that is no number): the sheet
// and the view shown stay as they were. ranges: the editor row's ranges.
bool RefreshShukeiView(TFiniShukeiData& d, const std::array<std::string, 5>& ranges);

}  // namespace vorb
