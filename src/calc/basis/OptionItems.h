// Option items: quantities the user defines in the formula editor for a
// part, a name and a range of floors, added to a part pass after its
// detail lines and before its summaries. Each option that covers the floor
// entry adds its concrete, formwork, earthwork and rebar figures to the
// result record of its name (a new one when no member has that name) and
// appends its own detail lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calc/basis/CalcWorkspace.h"
#include "specs/OptCalData.h"

namespace vorb {

// The option records of part (1-11) in the work folder: as many as the
// count file gives the part, and no more than the option file holds.
std::vector<OptionRec> LoadPartOptions(const fs::path& work, int32_t part);

// Whether an option with floor bounds from and to covers floor entry f: a
// bound of 0 takes the other one; either order.
bool OptionCoversFloor(int32_t from, int32_t to, int32_t f);

// text with A/a, B/b and C/c replaced by the option's values (two decimals
// rounded up), each letter at most 100 times.
std::string SubstituteABC(const std::string& text, const OptionRec& o);

// Adds the options of w.PartIndex that cover w.FloorIndex to the part's
// result records and detail lines.
void CalcOptionItems(CalcWorkspace& w, const fs::path& work);

// The hook FinishPartPass takes: the option items of the work folder.
std::function<void(CalcWorkspace&)> OptionItemsOf(const fs::path& work);

}  // namespace vorb
