/*
 * Rewrites the open room's bay-window opening labels with a stored size. UpdateBayWindowLabels
 * reads each project bay-window entry "underlay/name:…" that belongs to the current underlay, with
 * the leading "*" dropped. It takes the outer ("O") size on the exterior tab and the inner ("I")
 * size otherwise, via BayWindowSizeText. It then replaces the text after ":" in matching labels.
 */
#include "takeoff/items/CfBayWindowLabels.h"

namespace vorb {

namespace {

constexpr int kExteriorTab = 1;
constexpr size_t kOpeningLabel = 12, kOpeningLabelCap = 255;

}  // namespace

std::string BayWindowSizeText(const std::string& entry, const std::string& key) {
  const size_t colon = entry.find(':');
  // Searching from the first ":" keeps a key letter in the underlay or name from matching;
  // "1F/B1:I[1.8x2.0]" with "I" yields "[1.8x2.0", the "[" kept.
  const size_t at = entry.find(key + "[", colon == std::string::npos ? 0 : colon);
  if (at == std::string::npos) return {};
  const size_t open = at + key.size();
  const size_t close = entry.find(']', open);
  return entry.substr(open, close == std::string::npos ? std::string::npos : close - open);
}

void UpdateBayWindowLabels(const TComplexFormulaData& d, CfEditor& e, int tab) {
  std::string underlay = e.UnderlayName;
  if (CfStarts(underlay, "*")) underlay.erase(0, 1);
  for (const CfNamedEntryRec& bay : d.CfBayWindows) {
    const std::string text = bay.Text();
    const size_t slash = text.find('/');
    if (slash == std::string::npos || text.substr(0, slash) != underlay) continue;
    const size_t colon = text.find(':', slash);
    if (colon == std::string::npos) continue;
    const std::string name = text.substr(slash + 1, colon - slash - 1);
    const std::string size = BayWindowSizeText(text, tab == kExteriorTab ? "O" : "I");
    for (CfOpeningIndexRec& o : e.Room.openings) {
      const std::string label = o.Str(kOpeningLabel, kOpeningLabelCap);
      const size_t cut = label.find(':');
      if (cut == std::string::npos) continue;
      const std::string head = label.substr(0, cut + 1);
      const std::string rest = label.substr(cut + 1);
      // Only the name before "[" is compared, so a label matches whatever size it showed before.
      if (rest.substr(0, rest.find('[')) != name) continue;
      o.SetStr(kOpeningLabel, kOpeningLabelCap, head + name + size);
    }
  }
}

}  // namespace vorb
