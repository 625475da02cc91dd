/*
 * Builds the warning text for a counted plan file shorter than its count.
 */
#include "plan/model/PlanFileRead.h"

namespace vorb {

std::string ShortFileMessage(const fs::path& file, size_t kept) {
  return "ファイル「" + PathText(file.filename()) + "」は記録の数より短いため、読み込めた" +
         std::to_string(kept) + "件だけを使います。";
}

}  // namespace vorb
