/*
 * Reads the older item-row file by trying the 1,060-byte take-off layout first, then the 804-byte
 * one, and converting the rows that fit to the current layout. The header's count fixes the
 * length, so only count 0 fits both, and it gives no rows.
 */
#include "finishes/FiniRecordFiles.h"

namespace vorb {

std::optional<std::vector<CfItemRec>> DecodeOlderItemRows(std::span<const uint8_t> bytes) {
  std::vector<CfItemRec> out;
  if (auto rows = DecodeRawRecords<CfItemRecTakeoff>(bytes)) {
    for (const auto& o : *rows) out.push_back(ConvertCfItem(o));
    return out;
  }
  if (auto rows = DecodeRawRecords<CfItemRecOld>(bytes)) {
    for (const auto& o : *rows) out.push_back(ConvertCfItem(o));
    return out;
  }
  return std::nullopt;
}

std::optional<std::vector<CfItemRec>> ReadOlderItemFile(const std::filesystem::path& file) {
  if (!std::filesystem::is_regular_file(file)) return std::nullopt;
  auto bytes = ReadFileBytes(file);
  if (!bytes) return std::nullopt;
  auto out = DecodeOlderItemRows(*bytes);
  if (!out) throw FileError(file, DamagedFileMessage(file));
  return out;
}

}  // namespace vorb
