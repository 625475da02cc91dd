/*
 * Keeps the rebar loss rates as a fixed block of Singles. On first use, the rates are copied from
 * the old 20-kind file, and the loss-rate dialog's state lives here too. PrepareLossRates is the
 * start-up entry point. Show fills the dialog's cells from the file, while EnterKey and Close move
 * cell texts into the rate array, and only Close in table mode writes the file.
 */
#include "calc/basis/LossRates.h"

#include <algorithm>
#include <vector>

#include "common/Cp932.h"
#include "common/Record.h"
#include "shell/Global.h"
#include "shell/SubRoutine.h"

namespace vorb {

namespace {

// 100 Singles in kind order; the old file holds the first twenty.
template <int32_t Kinds>
struct RateBlock {
  // Four bytes per kind: 400 for the new file, 80 for the old.
  static constexpr size_t kSize = 4 * Kinds;
  std::array<uint8_t, kSize> Raw{};
  LossRateArray Rates{};
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    // Kind k sits at offset 4(k - 1): kind 1 at 0, kind 100 at 396; element 0 has no place in the
    // file.
    for (size_t k = 1; k <= Kinds; ++k) v.F32(4 * (k - 1), r.Rates[k]);
  }
};
using LossRateBlock = RateBlock<kLossRateKinds>;
using OldLossRateBlock = RateBlock<kOldLossRateKinds>;
VORB_CHECK_RECORD(LossRateBlock);
VORB_CHECK_RECORD(OldLossRateBlock);

// The rates of a rate file; a short file gives zero for what it lacks.
template <class Block>
std::optional<LossRateArray> ReadRates(const fs::path& folder, std::string_view name) {
  auto file = FindNoCase(folder, name);
  if (!file) return std::nullopt;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) return std::nullopt;
  // Only whole Singles count; a trailing part of one is dropped.
  bytes->resize(std::min(bytes->size(), Block::kSize) / 4 * 4);
  // For example, a 10-byte file keeps 8 bytes (two whole rates) and is padded with zeros to kSize,
  // so kinds 3 onward read as 0.
  bytes->resize(Block::kSize, 0);
  return DecodeRecord<Block>(std::span<const uint8_t>(*bytes)).Rates;
}


}  // namespace

std::optional<LossRateArray> ReadLossRateFile(const fs::path& folder) {
  return ReadRates<LossRateBlock>(folder, kLossRateFile);
}

void WriteLossRateFile(const fs::path& folder, const LossRateArray& rates) {
  LossRateBlock b;
  b.Rates = rates;
  b.Rates[0] = 0;
  WriteBlockFileNoCase(folder, kLossRateFile, b);
}

bool PrepareLossRates(const fs::path& folder, LossRateArray& rates) {
  // Migration happens only when the new file is absent; an existing new file is never overwritten
  // here.
  if (!ExistsNoCase(folder, kLossRateFile)) {
    LossRateArray fresh{};
    if (auto old = ReadRates<OldLossRateBlock>(folder, kOldLossRateFile))
      for (int32_t k = 1; k <= kOldLossRateKinds; ++k) fresh[k] = (*old)[k];
    WriteLossRateFile(folder, fresh);
  }
  // A file that cannot be read gives all zeros. The any_of test starts at element 1, so element 0
  // never decides the result.
  rates = ReadLossRateFile(folder).value_or(LossRateArray{});
  return std::any_of(rates.begin() + 1, rates.end(), [](float r) { return r > 0; });
}

std::string YoboriFixedItemText(const std::string& yoboriFixed) {
  return "ﾊﾟﾀﾝ4(固定)=" + yoboriFixed;
}

void TLossRateFormData::Show(int32_t mode, const fs::path& workFolder, LossRateArray& rates,
                             std::span<const std::string, 101> rebarNames,
                             const std::string& yoboriFixed) {
  Mode = mode;
  // Only the table mode reads rates; every mode other than 0 and 1 shows the junction view.
  switch (mode) {
    case kLossRateTable:
      Caption = "ロス率設定";
      Width = 161;
      Height = 478;
      rates = ReadLossRateFile(workFolder).value_or(LossRateArray{});
      Cells[0] = {"   径", "ロス ％"};
      for (int32_t k = 1; k <= kLossRateKinds; ++k)
        Cells[k] = {rebarNames[k], FormatUp2(rates[k])};
      // Row 0 holds the headers, so editing starts at kind 1.
      Row = 1;
      break;
    case kYoboriPatterns:
      Caption = "余掘設定";
      Width = 178;
      Height = 478;
      YoboriFixText = yoboriFixed;
      break;
    default:
      Caption = "地中梁と基礎の取り合い";
      Width = 300;
      Height = 478;
      break;
  }
}

void TLossRateFormData::EnterKey(LossRateArray& rates) {
  if (Row < 1 || Row > kLossRateKinds) return;
  // A rate is a real number, whatever check another window ran last.
  ChkIsInt = 0;
  double v = 0;
  // A cell that is not a number stores 0, and the cell then shows the formatted 0.
  if (!CheckNumText(Cells[Row][1]) || !TryTextToReal(Cells[Row][1], v)) v = 0;
  rates[Row] = static_cast<float>(v);
  Cells[Row][1] = FormatUp2(rates[Row]);
  // At row 100 the current row stays on the last kind.
  if (Row < kLossRateKinds) ++Row;
}

bool TLossRateFormData::Close(const fs::path& workFolder, LossRateArray& rates,
                              std::string& yoboriFixed) {
  if (Mode == kLossRateTable) {
    ChkIsInt = 0;
    // Works on a copy, so a bad cell leaves rates untouched and makes that row current.
    LossRateArray taken = rates;
    for (int32_t k = 1; k <= kLossRateKinds; ++k) {
      double v = 0;
      if (!CheckNumText(Cells[k][1]) || !TryTextToReal(Cells[k][1], v)) {
        Row = k;
        return false;
      }
      taken[k] = static_cast<float>(v);
    }
    rates = taken;
    WriteLossRateFile(workFolder, rates);
  } else if (Mode == kYoboriPatterns) {
    yoboriFixed = CutToBytes(YoboriFixText, 10);
  }
  return true;
}

}  // namespace vorb
