// Line-range links of item rows. A row that follows a small part (a row
// whose name holds "*") and carries a line range in its 調整 field takes
// an amount off that small part's lines: its link text names the small
// part, the lines ("from-to", 0-based) and the amount with its sign turned
// round, ending in "\" — "*RC壁_0-2_-1.50\".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "finishes/FiniRecords.h"

namespace vorb {

inline constexpr int32_t kItemLineRangeOffset = 852, kItemLinkOffset = 953, kItemLinkChars = 100;

// The 0-based lines a range text names: "A" or "a" all lines (to 9999),
// "n" line n, "m-n" lines m to n, "-n" lines up to n. Nothing for an empty
// text, ".", a range ending in "-", or a text that is not a number.
struct ItemLineRange {
  int32_t From = 0, To = 0;
};
std::optional<ItemLineRange> ParseItemLineRange(const std::string& text);

// The link of row r of rows, its small part searched among the rows before
// it of the same part (code div 100); nothing when the row has no range or
// no small part precedes it. A whole-block range ends on the line before
// the small part's first "↑".
std::optional<std::string> ItemLineRangeLink(const std::vector<CfItemRec>& rows, size_t r);

// Rewrites the link text of every row that has a link; other rows keep
// theirs ("AC" or empty).
void ParseItemLineRanges(std::vector<CfItemRec>& rows);

}  // namespace vorb
