// Record files of the finishes records (an Int32 count, then the records
// as they lie in memory), shared by every window that reads or writes
// them: a file is taken only when its length is exactly the count's
// records, so a file of another layout under the same name is refused by
// name rather than read as garbage.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "common/Files.h"
#include "finishes/FiniRecords.h"

namespace vorb {

// The records of a counted file held as bytes; nothing when the length is
// not 4 + size × count (a negative count included).
template <class R>
std::optional<std::vector<R>> DecodeRawRecords(std::span<const uint8_t> b) {
  if (b.size() < 4) return std::nullopt;
  const int64_t count = ReadI32At(b, 0);
  if (count < 0 || static_cast<uint64_t>(count) * R::kSize != b.size() - 4) return std::nullopt;
  std::vector<R> out(static_cast<size_t>(count));
  for (size_t i = 0; i < out.size(); ++i) std::memcpy(out[i].b.data(), b.data() + 4 + i * R::kSize, R::kSize);
  return out;
}

// The file's records: nothing when it is missing (or a folder); FileError
// naming it when its length does not fit the layout.
template <class R>
std::optional<std::vector<R>> ReadRawRecordFile(const std::filesystem::path& file) {
  if (!std::filesystem::is_regular_file(file)) return std::nullopt;
  auto bytes = ReadFileBytes(file);
  if (!bytes) return std::nullopt;
  auto out = DecodeRawRecords<R>(*bytes);
  if (!out) throw FileError(file, DamagedFileMessage(file));
  return out;
}

// The count and the records, appended to out.
template <class R>
void AppendRawRecords(std::vector<uint8_t>& out, const std::vector<R>& list) {
  AppendI32(out, static_cast<int32_t>(list.size()));
  for (const auto& r : list) out.insert(out.end(), r.b.begin(), r.b.end());
}
template <class R>
std::vector<uint8_t> EncodeRawRecords(const std::vector<R>& list) {
  std::vector<uint8_t> out;
  AppendRawRecords(out, list);
  return out;
}

// "ComplexformulaRoomCoreContent1.vrb": two programs wrote item rows under
// this name, of 1,060 and of 804 bytes; the length against the count tells
// which, and the rows come converted to the current layout. Nothing when
// the length fits neither.
std::optional<std::vector<CfItemRec>> DecodeOlderItemRows(std::span<const uint8_t> bytes);
// The same for the file (nothing when missing, FileError when it fits
// neither layout).
std::optional<std::vector<CfItemRec>> ReadOlderItemFile(const std::filesystem::path& file);

}  // namespace vorb
