/*
 * Sets the work and program folders on the data and on its schedule alike, and reads one file's
 * first line from CP932.
 */
#include "takeoff/data/CfData.h"

namespace vorb {

void SetTakeoffFolders(TComplexFormulaData& d, const fs::path& work, const fs::path& share) {
  d.WorkFolder = work;
  d.ShareFolder = share;
  d.Schedule.WorkFolder = work;
  d.Schedule.ShareFolder = share;
}

std::optional<std::string> ReadFirstLine(const fs::path& folder, std::string_view name) {
  auto file = FindNoCase(folder, name);
  if (!file || !fs::is_regular_file(*file)) return std::nullopt;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) return std::nullopt;
  std::string s(bytes->begin(), bytes->end());
  // Without a CR or LF, find_first_of gives npos and the whole text is kept.
  return FromCp932(s.substr(0, s.find_first_of("\r\n")));
}

}  // namespace vorb
