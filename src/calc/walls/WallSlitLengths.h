// The slit lengths the wall pass leaves for the slit totals: one record per
// slit met on a wall, written to the floor entry's slit-length file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Record.h"

namespace vorb {

// One slit met on a wall, as the slit totals read it back (36 bytes): its
// type text (string[20]), the wall's name (string[6]), its length (m,
// 3 decimals) and direction (1 horizontal, 2 vertical).
struct WallSlitLenRec {
  static constexpr size_t kSize = 36;
  std::array<uint8_t, kSize> Raw{};
  std::string TypeText;
  std::string WallName;
  float Length = 0;
  int32_t Direction = 0;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 20, r.TypeText);
    v.Str(21, 6, r.WallName);
    v.F32(28, r.Length);
    v.I32(32, r.Direction);
  }
};
VORB_CHECK_RECORD(WallSlitLenRec);

// "WallSlitLength<floor>.vrb" in the work folder: a count, then the records
// in the order the walls were computed. Written by every wall pass, also
// without slits; FileError when it cannot be written.
std::string WallSlitLengthFile(int32_t floor);
void WriteWallSlitLengths(const std::filesystem::path& work, int32_t floor, const std::vector<WallSlitLenRec>& recs);

}  // namespace vorb
