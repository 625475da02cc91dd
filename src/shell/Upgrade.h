// Conversion of the defaults files kept in older, smaller layouts: the
// input defaults ("RangeMax.vrb" → "RangeMaxNew.vrb" → "RangeMaxNew2.vrb"),
// the rebar grades and the specification types. Each step runs only while
// its current file is missing; older files are kept. MxRangeDataConvertForData / MxRangeDataConvertForProg (declared
// in Global.h) run the defaults steps on the work folder and on the program
// folder and leave their result in G() as well.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Record.h"
#include "shell/RangeMax.h"

namespace vorb {

inline constexpr const char* kRangeMaxOldFileName = "RangeMax.vrb";
inline constexpr const char* kRangeMaxMidFileName = "RangeMaxNew.vrb";
inline constexpr const char* kReinBarTypeOldFileName = "ReinBarType.vrb";
inline constexpr const char* kShiyoTypeFileName = "ShiyoTypeNew.vrb";
inline constexpr const char* kShiyoTypeOldFileName = "ShiyoType.vrb";

inline constexpr size_t kRangeMaxOldSize = 344;
inline constexpr size_t kRangeMaxMidSize = 360;

// "RangeMaxNew.vrb": the older defaults block (bytes 0..343, the layout of
// "RangeMax.vrb") followed by the 14 joint flags and 2 padding bytes.
struct RangeMaxMidRec {
  static constexpr size_t kSize = kRangeMaxMidSize;
  std::array<uint8_t, kSize> Raw{};

  std::array<std::string, 21> RebarName;  // string[4]
  std::array<float, 21> RebarWeight{};
  std::array<std::string, 5> FormworkName;  // string[8]
  std::array<float, 5> LeanConcThick{};   // footing, girder, pressure slab, slab, wall
  std::array<float, 5> GravelThick{};
  std::array<uint8_t, 14> JointFlags{};

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    for (size_t i = 0; i < 21; ++i) v.Str(5 * i, 4, r.RebarName[i]);
    for (size_t i = 0; i < 21; ++i) v.F32(108 + 4 * i, r.RebarWeight[i]);
    for (size_t i = 0; i < 5; ++i) v.Str(192 + 9 * i, 8, r.FormworkName[i]);
    for (size_t i = 0; i < 5; ++i) v.F32(240 + 4 * i, r.LeanConcThick[i]);
    for (size_t i = 0; i < 5; ++i) v.F32(260 + 4 * i, r.GravelThick[i]);
    v.Bytes(344, r.JointFlags);
  }
};
VORB_CHECK_RECORD(RangeMaxMidRec);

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
