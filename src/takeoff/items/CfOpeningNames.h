// The opening types offered to the plan input (the opening list): the text
// of each list entry, the opening taken from a chosen entry with the
// position its name asks for, the name proposed for a new opening and the
// new opening type made from a typed "W*H", and the texts of a placed
// opening (its position label and the width in a list entry).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "takeoff/data/CfData.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// The shape kinds of an opening type (the Int32 at 4 of its record).
inline constexpr int32_t kOpeningArch = 14, kOpeningCircle = 15, kOpeningTriangle = 16;

// The opening list: one entry per opening type, "name[Wxh]" ("name[R=w]"
// for a circle), "W" or "H" for a free size above 8000, "☆" behind a shape
// other than the plain rectangle and the shape word of an arch, circle or
// triangle. A size that is no number ends the list there with the
// conversion's error. PositionMarks: some entry names a position ("/K",
// "/T" in either case).
struct CfOpeningList {
  std::vector<std::string> Entries;
  bool PositionMarks = false;
};
CfOpeningList OpeningListEntries(const std::vector<CfOpeningTypeRec>& types);

// The position an opening's name asks for: 0 掃 (floor level), 1 腰 (on a
// sill), 2 天 (at the top), and the sill box's text ("" for none).
struct CfOpeningPosition {
  int Position = 0;
  std::string Sill;
};
// The position marks in the name's part after its first "/" (floor level
// without one): "OPB" 掃, "OPC" 腰, "OPS" 天, "OPM" 掃, "K"/"k" 腰 with the
// sill from the millimetres after the mark's letter, "T"/"t" 天, a later
// mark overriding an earlier one. Nothing when a sill is no number (after
// the conversion's error).
std::optional<CfOpeningPosition> OpeningPositionOfName(const std::string& name);

// The opening of list entry `row` (its text `entry`): the type's outline
// segments into FittingShapeWork, its width and height from their start
// points, its name (the entry cut before its first "[").
void TakeChosenOpening(const TComplexFormulaData& d, CfEditor& e, int row, const std::string& entry);

// The name proposed for a new opening: "OP" for a dummy, else "Fix" and one
// more than the largest number following "Fix" in the types' names.
std::string SuggestNewOpeningName(const std::vector<CfOpeningTypeRec>& types, bool dummy);

// The notice for a new opening's size typed without "*".
std::string NewOpeningSizeNotice(const std::string& name);
// Makes a new rectangular opening type from the typed name and size: "OPB"
// names a floor-level dummy (width 0, the typed height), "OPC" a dummy on a
// sill (the size is "sill*height"; the name gets "/K" and the sill in mm),
// any other name takes the size "W*H" in metres. Appends the type, its
// register record and its outline. Refused (false) with the notice when the
// size has no "*", with the conversion's error when a part is no number.
bool CreateNewOpening(TComplexFormulaData& d, const std::string& name, const std::string& size);

// A placed opening's text "x1\y1_x2\y2:name[size" (millimetres): the two
// ends in metres and the label after the ":". False (outputs untouched)
// when it is not of that form.
bool ReadOpeningPlacement(const std::string& text, float& x1, float& y1, float& x2, float& y2, std::string& label);
// The same, the text replaced by the name (the label up to its "[").
bool SplitOpeningPlacementLabel(std::string& text, float& x1, float& y1, float& x2, float& y2);

// The width of a list entry: the number between its first "[" and the
// first "x" after it; nothing for a row without them ("[R=" circles) or
// with a width that is no number (a free width "W").
std::optional<float> OpeningRowWidth(const std::string& entry);

}  // namespace vorb
