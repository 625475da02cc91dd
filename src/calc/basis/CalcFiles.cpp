/*
 * Maps part numbers 1-11 to their file letters, summary codes and fixed names, and builds the
 * result file names from those letters as prefix, floor and ".vrb". A part outside 1-11 gets empty
 * letters and code 0.
 */
#include "calc/basis/CalcFiles.h"

#include <array>

namespace vorb {

namespace {

// Letters that lead every file name of a part.
const char* PartLetters(int32_t part) {
  static constexpr std::array<const char*, kPartCount> kLetters = {
      "F", "BC", "C", "G", "R", "S", "W", "STR", "Z1", "Z2", "Z3"};
  if (part < 1 || part > kPartCount) return "";
  // Level1Prefix(3) takes "C" here and gives "C-Level1_".
  return kLetters[part - 1];
}

// Only slabs and walls are diverted; any other part gives empty letters, so its names start with
// "-".
const char* ZatsuLetters(int32_t part) { return part == kPartSlab ? "S" : part == kPartWall ? "W" : ""; }

}  // namespace

int32_t PartCodeOf(int32_t part) {
  // Base columns (part 2) take code 11, which shifts parts 3-11 down to codes 2-10.
  static constexpr std::array<int32_t, kPartCount> kCodes = {1, 11, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  if (part < 1 || part > kPartCount) return 0;
  return kCodes[part - 1];
}

std::string FixedPartName(int32_t part) {
  static constexpr std::array<const char*, 8> kNames = {"基礎", "基礎柱", "柱",   "梁",
                                                        "耐圧版", "スラブ", "壁", "階段"};
  if (part < 1 || part > 8) return {};
  return kNames[part - 1];
}

std::string Level1Prefix(int32_t part) { return std::string(PartLetters(part)) + "-Level1_"; }

std::vector<std::string> Level2Prefixes(int32_t part) {
  if (part == kPartGirder) return {"FG-Level2_", "FB-Level2_", "G-Level2_", "B-Level2_"};
  if (part == kPartSlab) return {"S-Level2_", "Do-Level2_"};
  return {std::string(PartLetters(part)) + "-Level2_"};
}

std::string SubPrefix(int32_t part) { return std::string(PartLetters(part)) + "-Sub_"; }

std::string ResultFileName(std::string_view prefix, int32_t floor) {
  return std::string(prefix) + std::to_string(floor) + ".vrb";
}

// ZatsuBlockFileName(kPartSlab, 2, 5) gives "S-Level1Z2_5.vrb".
std::string ZatsuBlockFileName(int32_t part, int32_t n, int32_t floor) {
  return ResultFileName(std::string(ZatsuLetters(part)) + "-Level1Z" + std::to_string(n) + "_", floor);
}

std::string ZatsuResultFileName(int32_t part, int32_t n, int32_t floor) {
  return ResultFileName(std::string(ZatsuLetters(part)) + "-Level2Z" + std::to_string(n) + "_", floor);
}

std::string ZatsuSubFileName(int32_t part, int32_t n, int32_t floor) {
  return ResultFileName(std::string(ZatsuLetters(part)) + "-Sub_Z" + std::to_string(n) + "_", floor);
}

}  // namespace vorb
