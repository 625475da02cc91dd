// The conditions of the finishing calculation ("FiniShiyo.vrb", one block
// of 1,856 bytes without a count): the areas up to which openings and
// column joints are not deducted, the skirting rules and the three
// secondary-wall rules. Read from the work folder, else the program
// folder, else the defaults; written to the work folder by every run.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/Record.h"

namespace vorb {

struct FiniShiyoBlock {
  static constexpr size_t kSize = 1856;
  std::array<uint8_t, kSize> Raw{};
  float OpeningArea = 0.5f;   // edFixAreaCnd
  float JointArea = 0.5f;     // edJntAreaCnd
  float SkirtingHigh = 0.05f; // edPthHighCnd
  int32_t SkirtingLayer1 = 1, SkirtingLayer2 = 1;  // edpthlay1, edpthlay2
  std::string SkirtingName;   // edPthNameCnd
  uint8_t SplitUnderSkirting = 0;  // CheckBox31
  int32_t SkirtingSubLayer = 1;    // edpthsublay
  std::array<std::string, 3> WallName{"*", "*", "*"};  // EditAname, EditBName, EditCName
  std::array<int32_t, 3> WallLayer{2, 2, 2};           // EditALay, EditBLay, EditCLay

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.F32(0, r.OpeningArea);
    v.F32(4, r.JointArea);
    v.F32(8, r.SkirtingHigh);
    v.I32(12, r.SkirtingLayer1);
    v.I32(16, r.SkirtingLayer2);
    v.Str(20, 255, r.SkirtingName);
    v.U8(276, r.SplitUnderSkirting);
    v.I32(280, r.SkirtingSubLayer);
    for (size_t k = 0; k < 3; ++k) {
      v.Str(284 + 260 * k, 255, r.WallName[k]);
      v.I32(540 + 260 * k, r.WallLayer[k]);
    }
  }
};
VORB_CHECK_RECORD(FiniShiyoBlock);

inline constexpr const char* kFiniShiyoFile = "FiniShiyo.vrb";

// The block of the work folder, else of the program folder, else the
// defaults. A block file that is too short is named in a message and the
// defaults stand.
FiniShiyoBlock LoadFiniShiyo(const std::filesystem::path& work, const std::filesystem::path& share);
// Writes the block (its reserved fields cleared) to the work folder.
// Throws FileError.
void SaveFiniShiyo(const std::filesystem::path& work, const FiniShiyoBlock& block);

}  // namespace vorb
