// Loading of a run's result files for the memo: the formula detail lines
// and the sub-result lines of one part and floor entry, the level-2
// member records of one report part, and the slit lengths of the walls.
//
// A missing file is an empty list. A count of zero or less adds nothing;
// a count the file's length cannot hold is a FileError naming the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/basis/CalcRecords.h"
#include "common/Files.h"

namespace vorb {

// Appends the level-1 lines ("F-Level1_" …, parts 1-11) of part and floor
// to list; a part outside 1-11 adds nothing.
void LoadLevel1Lines(const fs::path& workFolder, int32_t floor, int32_t part,
                     std::vector<Level1Line>& list);
// Appends the sub-result lines ("F-Sub_" …) likewise.
void LoadSubLines(const fs::path& workFolder, int32_t floor, int32_t part, std::vector<SubLine>& list);

// The level-2 records of report part r (0-14) and floor, empty texts read
// as "0.00" ("0.0" for welds).
std::vector<Level2Rec> LoadMemoLevel2(const fs::path& workFolder, int32_t reportPart, int32_t floor);

// One slit of a wall in "WallSlitLength<floor>.vrb" (36 bytes).
struct MemoSlitRec {
  static constexpr size_t kSize = 36;
  std::array<uint8_t, kSize> Raw{};
  std::string TypeName;  // string[20]
  std::string WallName;  // string[6]
  float Length = 0;      // m
  int32_t Direction = 0;  // 1 horizontal, 2 vertical
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 20, r.TypeName);
    v.Str(21, 6, r.WallName);
    v.F32(28, r.Length);
    v.I32(32, r.Direction);
  }
};
VORB_CHECK_RECORD(MemoSlitRec);

std::string MemoSlitFileName(int32_t floor);
std::vector<MemoSlitRec> LoadMemoSlits(const fs::path& workFolder, int32_t floor);

}  // namespace vorb
