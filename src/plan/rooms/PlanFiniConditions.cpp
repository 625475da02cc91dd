/*
 * Loads and saves the finishing-conditions block. Loading tries the work folder, then the shared
 * folder; the first folder holding the file ends the search, and an unreadable file leaves the
 * defaults. Saving writes only to the work folder.
 */
#include "plan/rooms/PlanFiniConditions.h"

#include <algorithm>

#include "common/Files.h"
#include "common/UserIO.h"

namespace vorb {

FiniShiyoBlock LoadFiniShiyo(const std::filesystem::path& work, const std::filesystem::path& share) {
  for (const std::filesystem::path& folder : {work, share}) {
    if (!ExistsNoCase(folder, kFiniShiyoFile)) continue;
    try {
      if (auto block = ReadBlockFileNoCase<FiniShiyoBlock>(folder, kFiniShiyoFile)) return *block;
    } catch (const FileError& e) {
      ShowError(e.what());
    }
    break;
  }
  return {};
}

void SaveFiniShiyo(const std::filesystem::path& work, const FiniShiyoBlock& block) {
  FiniShiyoBlock b = block;
  // The reserved fields (three numbers, three texts, three words) cleared.
  std::fill(b.Raw.begin() + 1064, b.Raw.end(), uint8_t{0});
  WriteBlockFileNoCase(work, kFiniShiyoFile, b);
}

}  // namespace vorb
