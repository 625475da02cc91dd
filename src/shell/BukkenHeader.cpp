/*
 * Reads and writes the project header and two small files kept in the work folder: the floor names
 * and the wall-mode code. Every file is found regardless of letter case, and each reader returns
 * nothing when its file is absent.
 */
#include "shell/BukkenHeader.h"

#include <algorithm>

namespace vorb {

std::optional<BukkenHeaderRec> ReadBukkenHeaderFile(const fs::path& workFolder) {
  // The current name is tried before the older one; when both files exist, the current one wins.
  for (const char* name : {kBukkenFileName, kBukkenOldFileName}) {
    if (auto file = FindNoCase(workFolder, name)) return ReadBlockFile<BukkenHeaderRec>(*file);
  }
  return std::nullopt;
}

void WriteBukkenHeaderFile(const fs::path& workFolder, const BukkenHeaderRec& header) {
  WriteBlockFileNoCase(workFolder, kBukkenFileName, header);
}

std::optional<std::vector<std::string>> ReadFloorNameFile(const fs::path& workFolder) {
  auto file = FindNoCase(workFolder, kFloorNameFileName);
  if (!file) return std::nullopt;
  // Reading is limited to kMaxFloorEntries; a failed or empty result from ReadCountedFile becomes
  // nothing.
  auto entries = ReadCountedFile<FloorNameEntry>(*file, kMaxFloorEntries);
  if (!entries) return std::nullopt;
  std::vector<std::string> names;
  names.reserve(entries->size());
  for (auto& e : *entries) names.push_back(std::move(e.Name));
  return names;
}

void WriteFloorNameFile(const fs::path& workFolder, int32_t count, const FloorNames& names) {
  // The count is clamped first, so 150 writes 100 entries and -3 writes none.
  count = std::clamp(count, 0, kMaxFloorEntries);
  std::vector<FloorNameEntry> entries(static_cast<size_t>(count));
  // Entry k takes names[k], so names[0] is never written.
  for (int32_t k = 1; k <= count; ++k) entries[static_cast<size_t>(k - 1)].Name = names[static_cast<size_t>(k)];
  WriteCountedFile(ResolveNoCase(workFolder, kFloorNameFileName), entries);
}

std::optional<int32_t> ReadWallModeFile(const fs::path& workFolder) {
  auto file = FindNoCase(workFolder, kWallModeFileName);
  if (!file) return std::nullopt;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) return std::nullopt;
  // Only the first four bytes are read; any bytes after them are ignored.
  if (bytes->size() < 4) throw FileError(*file, DamagedFileMessage(*file));
  return ReadI32At(std::span<const uint8_t>(*bytes), 0);
}

void WriteWallModeFile(const fs::path& workFolder, int32_t code) {
  std::vector<uint8_t> out;
  AppendI32(out, code);
  WriteFileAtomic(ResolveNoCase(workFolder, kWallModeFileName), std::span<const uint8_t>(out));
}

}  // namespace vorb
