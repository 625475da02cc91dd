// The wall part (壁) of a calculation run: every wall drawn on a floor
// entry's framing plan becomes one member with its concrete and formwork
// lines, stored under its name in the wall lists (or those of a misc part)
// and written to the wall files of the floor entry, together with the
// floor's slit-length file. The formwork the walls cover on the girders
// above them and on the columns, base columns and footings at their ends is
// left in the run for those passes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/basis/CalcRun.h"
#include "common/Record.h"

namespace vorb {

// The wall pass of floor entry run.W.FloorIndex.
void Wall_Calc(CalcRun& run);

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

// Shown, with the floor, wall and member header, for a wall whose height or
// length is zero or less; the wall is still computed.
inline constexpr const char* kWallZeroHeightMessage = "高さがゼロか、マイナス値になっている壁があります";
inline constexpr const char* kWallZeroLengthMessage = "壁長がゼロか、マイナス値になっている壁があります";

}  // namespace vorb
