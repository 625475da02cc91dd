// Conversion of the defaults files kept in older, smaller layouts: the
// input defaults ("RangeMax.vrb" → "RangeMaxNew.vrb" → "RangeMaxNew2.vrb"),
// the rebar grades and the specification types. Each step runs only while
// its current file is missing; older files are kept. MxRangeDataConvertForData / MxRangeDataConvertForProg (declared
// in Global.h) run the defaults steps on the work folder and on the program
// folder and leave their result in G() as well.
#pragma once

#include <cstdint>
#include <vector>

#include "common/Files.h"
#include "shell/RangeMax.h"

namespace vorb {

inline constexpr const char* kRangeMaxOldFileName = "RangeMax.vrb";
inline constexpr const char* kRangeMaxMidFileName = "RangeMaxNew.vrb";
inline constexpr const char* kReinBarTypeOldFileName = "ReinBarType.vrb";
inline constexpr const char* kShiyoTypeFileName = "ShiyoTypeNew.vrb";
inline constexpr const char* kShiyoTypeOldFileName = "ShiyoType.vrb";

inline constexpr size_t kRangeMaxOldSize = 344;
inline constexpr size_t kRangeMaxMidSize = 360;
inline constexpr size_t kReinBarTypeOldSize = 220;
inline constexpr size_t kShiyoTypeSize = 7908;
inline constexpr size_t kShiyoTypeOldSize = 7236;

// The defaults steps on one folder, working on the given record and grade
// table (the global ones for the two hooks). Returns false when the folder
// has neither "RangeMaxNew.vrb" nor "RangeMax.vrb" (nothing else is done
// then). Throws FileError for an older file shorter than its layout; files
// written before stay.
bool ConvertRangeMaxFiles(const fs::path& folder, RangeMaxRec& data, ReinBarTypeRec& grades);

// The 7,908-byte specification-type block made from the older 7,236-byte
// one (names 0..4 and the 18 tables moved to their new places).
std::vector<uint8_t> ConvertShiyoType(std::span<const uint8_t> old);

}  // namespace vorb
