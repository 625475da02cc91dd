// Slit lengths of the walls as cross tables: one table per direction of
// slit type (columns) by wall (rows) with column, row and grand totals,
// written per floor entry and over all floor entries as CSV, and printed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reports/MemoLoad.h"
#include "reports/MemoSettings.h"

namespace vorb {

inline constexpr const char* kMemoSlitTotalsCsv = "スリット長総集計.csv";
inline constexpr const char* kMemoSlitFloorSuffix = "スリット長集計.csv";

// Cells[row][col]: row 0 the type names (col 1..Types) and "計", column 0
// the wall names (row 1..Walls) and "計"; lengths by FormatFix3, empty
// where a pair does not occur; the last row and column hold the totals.
// Sized to the data, however many types and walls.
struct MemoSlitTable {
  int32_t Types = 0, Walls = 0;
  std::vector<std::vector<std::string>> Cells;
  bool Empty() const { return Cells.empty(); }
};

// The table of direction (1 horizontal, 2 vertical) over the records;
// empty when none has that direction.
MemoSlitTable BuildMemoSlitTable(const std::vector<MemoSlitRec>& records, int32_t direction);
// The records of floors 1..FloorCount, in floor order.
std::vector<MemoSlitRec> LoadAllMemoSlits(const MemoRun& run);

// " ＜　水平スリット　＞" / " ＜　垂直スリット　＞", the table's rows, an
// empty line; nothing for an empty table.
std::string MemoSlitCsvText(const MemoSlitTable& table, int32_t direction);

// One file per floor entry of the range: floor name before "/" +
// "スリット長集計.csv" (a name met twice takes "_" + the floor entry).
void ExportSlitLengthsByFloor(const MemoRun& run, int32_t firstFloor, int32_t lastFloor);
// "スリット長総集計.csv" over all floor entries.
void ExportSlitLengthTotals(const MemoRun& run);

}  // namespace vorb
