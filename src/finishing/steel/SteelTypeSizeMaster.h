// The steel type and size master "SteelTypeSizeMaster.vrb" of the program
// folder, shared by every project: per size its weight per metre, JIS
// mark, material, maker, unit price and remarks. The steel and material
// list shows it as a grid of seven text columns, adds every registered
// size to it and sorts it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Record.h"

namespace vorb {

namespace fs = std::filesystem;

inline constexpr const char* kSteelMasterFile = "SteelTypeSizeMaster.vrb";

// One size (176 bytes); the unit price is held × 10000.
struct SteelTypeSizeRec {
  static constexpr size_t kSize = 176;
  std::array<uint8_t, kSize> Raw{};
  std::string Size;  // "4-200*250*7*7.5"
  float KgPerM = 0;
  int32_t Jis = 0;
  std::string Material, Maker, Remarks;
  uint32_t PriceLow = 0;
  int32_t PriceHigh = 0;
  int64_t Price() const { return static_cast<int64_t>((uint64_t(uint32_t(PriceHigh)) << 32) | PriceLow); }
  void SetPrice(int64_t v) {
    PriceLow = static_cast<uint32_t>(uint64_t(v));
    PriceHigh = static_cast<int32_t>(uint64_t(v) >> 32);
  }
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 30, r.Size);
    v.F32(32, r.KgPerM);
    v.I32(36, r.Jis);
    v.Str(40, 20, r.Material);
    v.Str(61, 50, r.Maker);
    v.U32(112, r.PriceLow);
    v.I32(116, r.PriceHigh);
    v.Str(120, 50, r.Remarks);
  }
};
VORB_CHECK_RECORD(SteelTypeSizeRec);

// A grid row: 形状とサイズ, kg/m, JIS, 材質, Maker, 単価, 備考.
using SteelMasterRow = std::array<std::string, 7>;

// The master of the folder (none when the file is missing). Throws
// FileError for a file shorter than its count.
std::vector<SteelTypeSizeRec> ReadSteelTypeSizeMaster(const fs::path& folder);
void WriteSteelTypeSizeMaster(const fs::path& folder, const std::vector<SteelTypeSizeRec>& records);

// The rows the grid shows for the records.
std::vector<SteelMasterRow> SteelMasterRows(const std::vector<SteelTypeSizeRec>& records);
// The records of the rows up to the first without a size. A row whose
// kg/m or price is not a number is left out and named in messages.
std::vector<SteelTypeSizeRec> SteelMasterRecords(const std::vector<SteelMasterRow>& rows,
                                                 std::vector<std::string>& messages);

// Puts the typed size into the first row without a size unless a row
// holds it already (both compared without surrounding blanks); false when
// nothing was added.
bool AddSizeToMaster(std::vector<SteelMasterRow>& rows, const std::string& size);

// Sorts the rows up to the first without a size by their cells joined,
// letters compared without case; every row stays whole.
void SortSteelMasterRows(std::vector<SteelMasterRow>& rows);

}  // namespace vorb
