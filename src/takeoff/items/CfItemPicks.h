// Quantities picked on the plan into an item row of the miscellaneous part:
// each pick adds a count of one or a picked length to the row's formula; a
// curtain or blind row takes the width of the opening under the pointer
// plus the extra width of the conditions. The picks stay with the room as
// its facility lines, so that they can be shown and taken back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/PlaneGeometry.h"
#include "takeoff/data/CfData.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// A row whose name holds one of the curtain words (カーテン, ブラインド …).
bool IsCurtainRow(const std::vector<CfNamedEntryRec>& words, const std::string& name);

// The curtain candidate kept while the pointer is over an opening line:
// x1 "_" y1 "\" x2 "_" y2 in plan metres; and back (nothing for a text of
// another form).
std::string CurtainCandidateText(const GeoSeg& s);
std::optional<GeoSeg> CurtainCandidateOf(const std::string& text);
// The opening of the open room (its placement text) crossed by one of the
// two diagonals of half-size d around p (first the rising one), in
// metres; nothing when none is.
std::optional<GeoSeg> OpeningLineAt(const std::vector<CfOpeningIndexRec>& openings, const GeoPoint& p, float d);
// The curtain's picked run: the opening line lengthened, cut by the circle
// of diameter width + extra around its middle; ends within 0.01 of the
// opening's own ends are taken as those ends.
GeoSeg CurtainRun(const GeoSeg& opening, double extra);

// The row's formula with the picks added: the current formula, when it
// passed the check (its value given), followed by "+1" for a count, or by
// the picked lengths rounded up to two decimals; a formula that failed the
// check is replaced. The value is the running sum.
struct PickedFormula {
  std::string text;
  double value = 0;
};
PickedFormula AddPicksToFormula(const std::string& formula, std::optional<double> formulaValue, int pickKind,
                                const std::vector<CfSegRec>& picks);

// The rows that take the picked quantity: on the miscellaneous part a row
// of an "<S>" group takes it alone; otherwise the row and the rows below it
// down to, not including, the next "↑" row.
std::vector<int> RowsTakingPick(const CfGrid& g, int row, bool miscPart);

// Appends one facility line per pick: its kind (0 a counted point, 1 a
// length), its ends, the counted flag, and the row's name after its first
// "]" (at most 20 characters).
void AppendPickLines(std::vector<CfLineRec>& lines, int pickKind, const std::vector<CfSegRec>& picks,
                     const std::string& rowName);

// The running total of the picked lengths.
double PickedLengthSum(const std::vector<CfSegRec>& picks);

}  // namespace vorb
