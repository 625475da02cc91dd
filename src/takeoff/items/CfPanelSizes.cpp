/*
 * Works out the panel changes an underlay choice calls for and lists a folder's manual PDFs. Both
 * are plain functions, and the window applies what they return.
 */
#include "takeoff/items/CfPanelSizes.h"

#include <algorithm>

#include "common/Cp932.h"

namespace vorb {

CfUnderlayPanelSizes LayoutUnderlayPanels(int mode, int columnHeight, bool underlayShown) {
  CfUnderlayPanelSizes s;
  if (mode == 0) {
    s.toolColumnsReset = true;
    // The division comes before the doubling, so a column of 600 gives 400 with an underlay shown
    // and 240 without.
    s.planHeight = underlayShown ? 2 * (columnHeight / 3) : 2 * (columnHeight / 5);
  } else if (mode == 1) {
    s.elevationClosed = true;
    s.planHeight = columnHeight - 4;
  }
  return s;
}

bool IsManualPdfName(std::string_view name) {
  const std::string upper = AsciiUpper(name);
  return upper.size() > 4 && upper.ends_with(".PDF") && upper.find('_') == std::string::npos;
}

std::vector<std::string> ListManualPdfNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error-code overloads keep a missing or unreadable folder from throwing; the loop simply
  // ends at the first error.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->is_directory(kind)) continue;
    const std::string name = it->path().filename().string();
    if (IsManualPdfName(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vorb
