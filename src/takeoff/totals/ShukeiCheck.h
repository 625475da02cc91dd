// The ratio check sheet (歩掛チェックシート): interior floor, wall and
// ceiling finish areas over the total floor area, checked against a named
// set of permissible ranges; the sets live in the program folder.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "takeoff/totals/ShukeiData.h"

namespace vorb {

inline constexpr const char* kRangeFile = "ComplexformulaPermissibleRange.vrb";
inline constexpr const char* kDefaultRangeSet = "歩掛サンプル;0.86-1.04\\0.76-0.98\\0.70-0.85\\1.66-2.45\\0.76-1.04\\";

// A range set split: its name and the five ranges (roof, exterior wall,
// interior floor, interior wall, interior ceiling).
struct RangeSet {
  std::string Name;
  std::array<std::string, 5> Ranges;
};
RangeSet SplitRangeSet(const std::string& text);
std::string RangeSetText(const RangeSet& set);

// Reads the sets (the sample set when there is none) and chooses set 0.
void LoadPermissibleRanges(TFiniShukeiData& d);
// Writes every set anew. Throws FileError.
void SavePermissibleRanges(const TFiniShukeiData& d);
std::vector<std::string> RangeSetNames(const TFiniShukeiData& d);
// 新規: appends the set and chooses it. 更新: overwrites the chosen set.
void AddRangeSet(TFiniShukeiData& d, const RangeSet& set);
void UpdateRangeSet(TFiniShukeiData& d, const RangeSet& set);

// One line of the check: part (1 floor, 3 wall, 2 ceiling), quantity, text.
struct CheckItem {
  int Part = 0;
  float Quantity = 0;
  std::string Text;
};
// The lines of the check from the working copy (sources kept in d).
std::vector<CheckItem> BuildCheckSheetItems(TFiniShukeiData& d);
// Builds and fills the sheet with the ranges shown in the editor row. A
// range that is not two numbers joined by "-" gives one message and no
// verdict for its part.
void ShowCheckSheet(TFiniShukeiData& d, const std::array<std::string, 5>& ranges);
// The rooms behind the material of a cell, into the cost grid.
void SelectCheckCell(TFiniShukeiData& d, int col, int row);

}  // namespace vorb
