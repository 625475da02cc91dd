// Bay-window rooms (出窓): the opening a bay window makes in the wall of the
// main room, sized from the room's front (its dummy line), the mean
// thickness of its sides and the schedule room's dimensions, registered as
// an opening type, a fittings record and a bay-window entry (or an earlier
// type of the same size reused), and placed on the core line that the
// perpendicular through the front's middle meets first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

inline constexpr const char* kBayWindowTakenMessage =
    "出窓位置に建具開口が設置されています。開口を削除後に出窓部屋を求めてください。";

// The sizes of a bay window in metres: the front p, the mean side thickness
// q, the centre size (w, h), the inner size (wi, hi), the outer size (wo,
// ho), the sill a, and the d and e texts as the schedule writes them.
struct BayWindowSizes {
  float p = 0, q = 0, w = 0, h = 0, wi = 0, hi = 0, wo = 0, ho = 0, a = 0;
  std::string dText, eText;
};

// The text after "key:" in a schedule room's dimension text, up to the
// next key ("" when the key is missing).
std::string BayWindowDimText(const std::string& dims, char key);

// The sizes from the room's lines and the dimension text; nothing (after
// the number message) when a dimension is no number.
std::optional<BayWindowSizes> BayWindowSizesOf(const std::vector<CfLineRec>& lines, const std::string& dims);

// The bay-window entry's text: underlay/name:C[w*h]I[wi*hi]O[wo*ho].
std::string BayWindowEntryText(const std::string& underlay, const std::string& name, const BayWindowSizes& s);

// Makes or reuses the bay window's opening type for the open room (a bay
// window of the schedule) and places its opening. Refused with the message
// when an opening named "出窓" already crosses the front's perpendicular
// within 0.2 m of its middle. A room without a front (dummy line) makes
// nothing. False when nothing was made or placed.
bool BuildBayWindowRoom(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);

// Places the opening of list row `row` (text `rowText`) of width s.w on the
// nearest core line the front's perpendicular crosses, its ends on that
// line s.w / 2 either side of the front's middle, on a sill of s.a; false
// when no core line is crossed or the front's middle lies farther than
// s.w / 2 from it.
bool PlaceBayWindowOpening(CfEditor& e, CfGeoWork& w, int row, const std::string& rowText, const BayWindowSizes& s);

}  // namespace vorb
