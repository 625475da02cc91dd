// Conversion of the calculation-formula option files kept in the older,
// smaller layout: the count file "OptSecNum.vrb" and one record file per
// part ("FootingOpt.vrb" …) become "OptSecNumNew.vrb" and the "…OptNew.vrb"
// files of the formula editor. Runs before the formula editor opens; older
// files are kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "specs/OptCalData.h"

namespace vorb {

namespace fs = std::filesystem;

inline constexpr const char* kOptCountFileName = kOptCountFile;  // the formula editor's count file
inline constexpr const char* kOptCountOldFileName = "OptSecNum.vrb";

inline constexpr size_t kOptCountSize = OptCountBlock::kSize;
inline constexpr size_t kOptionRecSize = OptionRec::kSize;
inline constexpr size_t kOptionRecOldSize = 3392;
inline constexpr int kOptionParts = kOptParts;

// Older and current option file of part p (1..11).
const char* OptionOldFileName(int part);
const char* OptionFileName(int part);

// One older option record (3,392 bytes) as a current one (8,200 bytes).
std::vector<uint8_t> ConvertOptionRec(std::span<const uint8_t> old);

// Converts the option files of the work folder when "OptSecNumNew.vrb" is
// missing and "OptSecNum.vrb" exists. The new count of a part is the number
// of records its new file holds: 0 when its older file is missing. An
// older file with fewer records than its count, or a short count file, is
// reported (naming the file) and the upgrade stops before the count file
// is written, so it runs again next time. Returns false after such a stop.
bool UpgradeOptionFiles(const fs::path& workFolder);

}  // namespace vorb
