// The project header and the small per-project files that go with it: the
// floor names and the wall-structure mode code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Record.h"

namespace vorb {

inline constexpr const char* kBukkenFileName = "BukkenFN1.vrb";
inline constexpr const char* kBukkenOldFileName = "Bukken.vrb";
inline constexpr const char* kFloorNameFileName = "FloorName.vrb";
inline constexpr const char* kWallModeFileName = "Kabe8461.vrb";

// Floor entries the floor tables hold (entry 0 unused, 1 = foundation).
inline constexpr int32_t kMaxFloorEntries = 100;
// Capacity of a floor name in cp932 bytes (string[10]).
inline constexpr size_t kFloorNameBytes = 10;

// One entry of "FloorName.vrb".
struct FloorNameEntry {
  static constexpr size_t kSize = 11;
  std::array<uint8_t, kSize> Raw{};
  std::string Name;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, kFloorNameBytes, r.Name);
  }
};
VORB_CHECK_RECORD(FloorNameEntry);

// The wall-structure mode code (also the access code of the switch).
inline constexpr int32_t kWallModeCode = 8461;

// The project header (物件概要), one block of 1,688 bytes in "BukkenFN1.vrb".
// Arrays keep the index ranges of the layout: StoreyHeight[0..300] (element
// e belongs to floor entry e), GLSetting[1..21] (element 0 is not stored).
struct BukkenHeaderRec {
  static constexpr size_t kSize = 1688;
  std::array<uint8_t, kSize> Raw{};

  std::string ProjectName;  // 物件名, string[40]
  std::string SiteName;     // 施工場所, string[40]
  float BuildingArea = 0;   // 建築面積 m²
  float TotalFloorArea = 0; // 延床面積 m²
  float WorkArea = 0;       // 施工面積 m²
  int32_t BasementFloors = 0;
  int32_t AboveFloors = 0;
  int32_t PenthouseFloors = 0;
  int32_t DateYear = 0;  // 平成 year of the take-off date
  int32_t DateMonth = 0;
  int32_t DateDay = 0;
  std::string PersonName;  // 担当者, string[20]
  std::array<float, 301> StoreyHeight{};  // SL to SL, metres
  std::array<float, 22> GLSetting{};      // SL to GL of GL row r (1..21)
  std::array<uint8_t, 256> Reserved{};

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 40, r.ProjectName);
    v.Str(41, 40, r.SiteName);
    v.F32(84, r.BuildingArea);
    v.F32(88, r.TotalFloorArea);
    v.F32(92, r.WorkArea);
    v.I32(96, r.BasementFloors);
    v.I32(100, r.AboveFloors);
    v.I32(104, r.PenthouseFloors);
    v.I32(108, r.DateYear);
    v.I32(112, r.DateMonth);
    v.I32(116, r.DateDay);
    v.Str(120, 20, r.PersonName);
    for (size_t e = 0; e <= 300; ++e) v.F32(144 + 4 * e, r.StoreyHeight[e]);
    for (size_t g = 1; g <= 21; ++g) v.F32(1344 + 4 * g, r.GLSetting[g]);
    v.Bytes(1432, r.Reserved);
  }
};
VORB_CHECK_RECORD(BukkenHeaderRec);

// The header of the work folder: "BukkenFN1.vrb", else the older name
// "Bukken.vrb"; nothing when neither exists. Throws FileError for a file
// shorter than the header.
std::optional<BukkenHeaderRec> ReadBukkenHeaderFile(const fs::path& workFolder);
// Writes "BukkenFN1.vrb" into the folder. Throws FileError.
void WriteBukkenHeaderFile(const fs::path& workFolder, const BukkenHeaderRec& header);

// Entries 0..100 of the floor-name table; entry 0 is not used.
using FloorNames = std::array<std::string, kMaxFloorEntries + 1>;

// The names of "FloorName.vrb" (an Int32 count, then count string[10]
// entries, entry 1 first): element k - 1 is the name of floor entry k.
// Nothing when the file is missing; FileError for a count below 0 or above
// 100 or a file shorter than its count.
std::optional<std::vector<std::string>> ReadFloorNameFile(const fs::path& workFolder);
// Writes count and the names of entries 1..count (count 0..100; a count
// beyond the table is held to it). Throws FileError.
void WriteFloorNameFile(const fs::path& workFolder, int32_t count, const FloorNames& names);

// The Int32 of "Kabe8461.vrb": nothing when the file is missing, FileError
// when it is shorter than 4 bytes.
std::optional<int32_t> ReadWallModeFile(const fs::path& workFolder);
void WriteWallModeFile(const fs::path& workFolder, int32_t code);

}  // namespace vorb
