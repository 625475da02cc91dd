// Wall core lines of a steel-frame building made from the steel frame
// instead of traced: the outer walls at an offset inside a reference line
// drawn through the steel column centres, the walls around the steel
// columns ("SC" in their line name) and, from a closed outer wall, the
// inner walls at a clearance inside it, cut where they meet the walls
// around the columns. The wall kinds come from the labels of the
// steel-frame tool ("外壁[kind]", "鉄骨周[kind]"); a label still showing
// "?" has no kind chosen.
#pragma once

#include <optional>
#include <string>

#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// What the line makers read from the window.
struct SteelWallInput {
  std::string wallLabel;     // Label40
  std::string columnLabel;   // Label55
  std::string wallOffset;    // Edit21, metres
  std::string columnOffset;  // edit17, metres
  float storeyHeight = 0;    // of the current floor, metres
  std::string slabText;      // Edit30, metres
};

// The kind between "[" and "]" of a label; empty while it shows "?".
std::string SteelLabelKind(const std::string& label);
// Whether the label has a kind chosen (no "?").
inline bool SteelLabelChosen(const std::string& label) { return label.find('?') == std::string::npos; }

// Every current core line free and unmarked.
void ClearCoreLinePicks(CfEditor& e);

// The default adhesion range (mm) for the steel-frame tool: a fifth of the
// shortest steel-column line; none without a steel-column line.
std::optional<int> SteelAdhesionRange(const CfEditor& e);

// The outer walls from the unnamed reference line; true when lines were
// made (refusals are told and change nothing).
bool MakeSteelOuterWallLines(CfEditor& e, CfGeoWork& w, const SteelWallInput& in);
// The inner walls inside the closed outer wall; true when lines were made.
bool MakeSteelInnerWallLines(CfEditor& e, CfGeoWork& w, const SteelWallInput& in);

// The wall-kind template cut for a new kind name: the text from its first
// "/" on ("/" and what follows), empty without "/".
std::string WallKindTemplateTail(const std::string& text);

// Removes the colour entries of the named created kinds, never the
// grid-line entry (通り芯); the count removed.
size_t RemoveCreatedWallKinds(std::vector<CfNamedEntryRec>& colours, const std::vector<std::string>& names);

}  // namespace vorb
