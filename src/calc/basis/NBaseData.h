// The ground-beam spans that stand on a continuous footing (布基礎), as the
// girder pass of a floor entry leaves them for the footing pass of the
// same entry: "NBaseData.vrb" in the work folder, an Int32 count and then
// one 72-byte record per span.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Record.h"

namespace vorb {

inline constexpr const char* kNBaseDataFile = "NBaseData.vrb";

struct NBaseRec {
  static constexpr size_t kSize = 72;
  std::array<uint8_t, kSize> Raw{};
  std::string Name;       // continuous-footing name, a footing-list name (string[6])
  float Length = 0;       // L: the span's length
  float BarLength = 0;    // Lb: L plus the allowances for the girders at both ends
  float BeamWidth = 0;    // W: width of the ground beam
  float BeamDepth = 0;    // Db: its depth
  float LevelOffset = 0;  // Go: mean top level less mean ground level of the span
  float BeamVolume = 0;   // Vb: ground-beam volume that counts as surplus soil
  float DigLength = 0;    // Le: length of the excavation
  float GroundLevel = 0;  // Hl: mean ground level
  std::string Label;      // the span's label (string[30])

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 6, r.Name);
    v.F32(8, r.Length);
    v.F32(12, r.BarLength);
    v.F32(16, r.BeamWidth);
    v.F32(20, r.BeamDepth);
    v.F32(24, r.LevelOffset);
    v.F32(28, r.BeamVolume);
    v.F32(32, r.DigLength);
    v.F32(36, r.GroundLevel);
    v.Str(40, 30, r.Label);
  }
};
VORB_CHECK_RECORD(NBaseRec);

// The records of "NBaseData.vrb" in the folder (name matched without case),
// in file order. A missing file, or one shorter than its count word, gives
// none; a file that ends before its count gives its complete records; a
// negative count gives none.
std::vector<NBaseRec> ReadNBaseFile(const std::filesystem::path& folder);

// Writes the records as "NBaseData.vrb" in the folder, replacing the file
// in any spelling. FileError when it cannot be written.
void WriteNBaseFile(const std::filesystem::path& folder, const std::vector<NBaseRec>& recs);

}  // namespace vorb
