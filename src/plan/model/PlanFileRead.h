// The reading of the plan editor's counted files: an Int32 count followed by
// its records. A missing file leaves its list empty; a file that ends before
// its count keeps the records it holds and is named in a warning.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/UserIO.h"

namespace vorb {

// The warning for a file that ends before its count is reached.
std::string ShortFileMessage(const fs::path& file, size_t kept);

// The records of a counted file of the folder that exist (none when it is
// missing); a short file is named in a warning.
template <class R>
std::vector<R> ReadPlanFile(const fs::path& folder, const std::string& name) {
  auto file = FindNoCase(folder, name);
  if (!file) return {};
  bool cut = false;
  auto records = ReadCountedFileThatExists<R>(*file, cut).value_or(std::vector<R>{});
  if (cut) ShowWarning(ShortFileMessage(*file, records.size()));
  return records;
}

// The records of a counted file of the folder, all or none: a file whose
// count is negative or more than it holds is damaged; it is named in an
// error message and its list stays empty (as does a missing file's).
template <class R>
std::vector<R> ReadPlanFileWhole(const fs::path& folder, const std::string& name) {
  auto file = FindNoCase(folder, name);
  if (!file) return {};
  try {
    return ReadCountedFile<R>(*file, INT32_MAX).value_or(std::vector<R>{});
  } catch (const FileError& e) {
    ShowError(e.what());
    return {};
  }
}

// The same for records kept as their raw bytes (a field b of kSize bytes):
// the first count records of a file (bytes after them are not read). A
// damaged file is named in an error message: false, out empty.
template <class R>
bool ReadRawRecords(const std::optional<fs::path>& file, std::vector<R>& out) {
  out.clear();
  if (!file) return true;
  const auto bytes = ReadFileBytes(*file).value_or(std::vector<uint8_t>{});
  const int32_t count = bytes.size() < 4 ? -1 : ReadI32At(bytes, 0);
  if (count < 0 || static_cast<size_t>(count) > (bytes.size() - 4) / R::kSize) {
    ShowError(DamagedFileMessage(*file));
    return false;
  }
  out.resize(static_cast<size_t>(count));
  for (size_t i = 0; i < out.size(); ++i)
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(4 + i * R::kSize), R::kSize, out[i].b.begin());
  return true;
}

}  // namespace vorb
