// A material of the plan editor's material master (136 bytes,
// "EMMaster.vrb": an Int32 count, then the records): abbreviation, name,
// specification, unit, work type and unit price, which the steel plan's
// fire-resistive coverings pick from.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/Record.h"

namespace vorb {

struct EMMasterRec {
  static constexpr size_t kSize = 136;
  static constexpr size_t kAbbrevBytes = 20, kNameBytes = 36, kSpecBytes = 36, kUnitBytes = 6, kWorkTypeBytes = 20;
  std::array<uint8_t, kSize> Raw{};
  std::string Abbrev;    // 略称
  std::string Name;      // 名称
  std::string Spec;      // 仕様
  std::string Unit;      // 単位
  std::string WorkType;  // 工種名
  // The unit price in fixed point (price × 10000), a signed 64-bit value
  // kept as its two halves.
  uint32_t PriceLow = 0;
  int32_t PriceHigh = 0;

  int64_t Price() const { return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(PriceHigh)) << 32) | PriceLow); }
  void SetPrice(int64_t p) {
    PriceLow = static_cast<uint32_t>(static_cast<uint64_t>(p) & 0xFFFFFFFFu);
    PriceHigh = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(p) >> 32));
  }

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, kAbbrevBytes, r.Abbrev);
    v.Str(21, kNameBytes, r.Name);
    v.Str(58, kSpecBytes, r.Spec);
    v.Str(95, kUnitBytes, r.Unit);
    v.Str(102, kWorkTypeBytes, r.WorkType);
    v.U32(128, r.PriceLow);
    v.I32(132, r.PriceHigh);
  }
};
VORB_CHECK_RECORD(EMMasterRec);

inline constexpr const char* kEMMasterFile = "EMMaster.vrb";

}  // namespace vorb
