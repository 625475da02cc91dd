// The input-processing settings of the framing plans (入力処理設定), one
// 52-byte block in "InpCond.vrb" of the program folder, shared by every
// project.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "common/Files.h"
#include "common/Record.h"

namespace vorb {

inline constexpr const char* kInpCondFileName = "InpCond.vrb";

struct InpCondRec {
  static constexpr size_t kSize = 52;
  std::array<uint8_t, kSize> Raw{};

  // 1: girder tops still at their initial value follow a changed column height.
  uint8_t GirderTopFollowsColumn = 0;
  // 1: the framing-plan views are redrawn after each input.
  uint8_t RedrawEachInput = 0;
  std::array<uint8_t, 6> Reserved2{};  // bytes 2..7
  uint8_t Reserved8 = 0;
  uint8_t Reserved9 = 0;
  int32_t Reserved12 = 0;
  std::array<int32_t, 4> Reserved16{};  // offsets 16..28
  // Divided by 2π × radius for curved members; no form sets it.
  float ArcLengthSetting = 0;
  std::array<int32_t, 4> Reserved36{};  // offsets 36..48

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.U8(0, r.GirderTopFollowsColumn);
    v.U8(1, r.RedrawEachInput);
    v.Bytes(2, r.Reserved2);
    v.U8(8, r.Reserved8);
    v.U8(9, r.Reserved9);
    v.I32(12, r.Reserved12);
    for (size_t i = 0; i < 4; ++i) v.I32(16 + 4 * i, r.Reserved16[i]);
    v.F32(32, r.ArcLengthSetting);
    for (size_t i = 0; i < 4; ++i) v.I32(36 + 4 * i, r.Reserved36[i]);
  }
};
VORB_CHECK_RECORD(InpCondRec);

// The defaults: bytes 0..9 set to 1, the ten 4-byte values at offsets 12 to
// 48 set to 0 (the padding bytes 10 and 11 keep what they hold).
void PutInpCondDefaults(InpCondRec& r);

// "InpCond.vrb" of a folder: nothing when missing, FileError when short.
std::optional<InpCondRec> ReadInpCondFile(const fs::path& folder);
void WriteInpCondFile(const fs::path& folder, const InpCondRec& r);

}  // namespace vorb
