/*
 * Gives a floor's display name from the project values, and makes a FszProject snapshot from the
 * program-wide state.
 */
#include "framing/FszEditor.h"

#include "shell/Global.h"

namespace vorb {

std::string FszEditor::FloorName(int32_t floor) const {
  // A floor outside the name table, negative included, gives an empty name rather than an error.
  if (floor < 0 || floor >= static_cast<int32_t>(Project.FloorNames.size())) return {};
  return Project.FloorNames[static_cast<size_t>(floor)];
}

// Values are copied, so later changes to the global state do not reach an editor that already
// holds this snapshot.
FszProject FszProjectFromGlobals(const std::filesystem::path& workFolder) {
  const GlobalState& g = G();
  FszProject p;
  p.WorkFolder = workFolder;
  p.FloorCount = g.FloorCount;
  p.BasementFloors = g.BukkenHeader.BasementFloors;
  p.FloorNames.assign(g.FloorNameTable.begin(), g.FloorNameTable.end());
  p.StoreyHeight.assign(g.BukkenHeader.StoreyHeight.begin(), g.BukkenHeader.StoreyHeight.end());
  p.ArcExtension = g.InpCondBlock.ArcLengthSetting;
  return p;
}

}  // namespace vorb
