// Sizes of the panels around the take-off window's plan: the panels an
// underlay choice resizes, the least width of the left tool column beside
// its splitter, and the manuals listed in the help pane.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorb {

namespace fs = std::filesystem;

// What LayoutUnderlayPanels changes; −1 and false leave a panel alone.
struct CfUnderlayPanelSizes {
  bool toolColumnsReset = false;  // the left tool column back to its working width
  int planHeight = -1;            // the plan panel's height
  bool elevationClosed = false;   // the elevation panel shrinks to width 1
};

// Mode 0, the underlay view restored: the tool column back to its width and
// the plan two fifths of the column (two thirds while an underlay is
// shown). Mode 1, the underlay choice has just changed: the elevation
// closes and the plan takes the column less 4. Any other mode: nothing.
CfUnderlayPanelSizes LayoutUnderlayPanels(int mode, int columnHeight, bool underlayShown);

// The left tool column never gets narrower than this beside its splitter,
// so that the splitter can always be taken again.
inline constexpr int kToolColumnLeast = 5;

// A manual of the shared folder: a file whose name ends in ".pdf" (any
// case) and holds no "_".
bool IsManualPdfName(std::string_view name);
// The manuals of the folder, by name; folders are never listed. An
// unreadable or missing folder lists nothing.
std::vector<std::string> ListManualPdfNames(const fs::path& folder);

}  // namespace vorb
