// The girder extra concrete (増打), structural slits, fittings and fixed
// openings of the architectural side, loaded into a run after its member
// lists and framing plans: each extra-concrete record placed on its plan
// segments with its heights turned into metres relative to the girder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/basis/CalcRun.h"

namespace vorb {

inline constexpr const char* kExtraDataCheckMessage = "データチェックが必要です。";

// Fills run.Extra from the work folder (the extra-concrete rule from the
// program folder when the project has none). Needs run.Lists, run.Plans
// and run.Tateg loaded. A girder thickening file too short for its count
// is named in a message and its whole records are taken; a thickening whose
// covered segments leave its floor's plan is named (kExtraDataCheckMessage,
// the file and the record's number) and skipped, as is one on a segment
// without girder name, silently. Any other damaged file raises FileError
// naming it.
void LoadGirderExtraData(CalcRun& run);

// Whether a fitting name holds "FX" in any case: such fittings are named
// by their register size.
bool NameHoldsFX(const std::string& name);

// A fixed opening placed on a wall, as the girder and wall passes take it:
// its name (or its fitting's register size) and its position code, whose
// hundreds count the characters of a wall-girder suffix.
struct PlacedOpening {
  std::string Name;
  int32_t Code = 0;
};

// The fixed openings on the plan pieces first..last of floor entry floor
// (runs: the floor's continuous girder runs), piece by piece in the order
// of the opening list. A name holding "FX" in any case is replaced by
// sizeName(width text, height text) of the first fitting of that name,
// cut to 12 bytes; a name that still holds "FX" is kept and "FX異常" shown.
std::vector<PlacedOpening> PlacedOpeningsOf(
    const CalcRun& run, int32_t floor, const std::vector<int32_t>& runs, int32_t first, int32_t last,
    const std::function<std::string(const std::string& w, const std::string& h)>& sizeName);

// Splits off the last n characters of a name (head + tail = name).
void SplitLastChars(const std::string& name, int32_t n, std::string& head, std::string& tail);

}  // namespace vorb
