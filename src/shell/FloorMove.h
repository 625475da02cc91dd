// The floor move of the member lists as the overview sets it up: after the
// floor counts of the project changed, the user names for each new floor
// entry the old floor entry whose column list and girder list it takes.
// The rewriting of the list files is the member lists' own routine, handed
// in by whoever opens the overview (FloorListMover).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/BukkenHeader.h"

namespace vorb {

namespace fs = std::filesystem;

inline constexpr const char* kNoFloorChangeMessage = "階数に変更はありません。";
inline constexpr const char* kColumnFoundationMessage = "柱では基礎階を指定することはできません。";
inline constexpr const char* kFloorMoveAskMessage = "リストデータの階移動を行います。開始してよろしいですか？\r\n";
inline constexpr const char* kNoFloorGivenMessage = "階の指定がされていませんので、作業を中止します。";
inline constexpr const char* kFloorMoveDoneMessage = "リストデータの階移動が終了しました。";
inline constexpr const char* kFloorMoveHint = "旧階名の番号で入力します。";
// Shown in the column of the foundation row, which has no columns.
inline constexpr const char* kNoColumnMark = "*****";

// Floor entries 1..100; element 0 unused.
using FloorEntryTable = std::array<int32_t, kMaxFloorEntries + 1>;

// The source of each new floor entry: the old floor entry (1..100) whose
// list it takes, 0 for none. ColumnFromFloor[1] is never used.
struct FloorMoveMaps {
  FloorEntryTable ColumnFromFloor{};
  FloorEntryTable GirderFromFloor{};
};

// The mappings of the run: they are kept between two floor moves.
FloorMoveMaps& RunFloorMoveMaps();

// Rewrites the list files of the work folder for the mappings; false when
// a damaged file was reported and nothing was written.
using FloorListMover = std::function<bool(const fs::path& workFolder, int32_t oldFloorCount,
                                          int32_t newFloorCount, const FloorMoveMaps& maps)>;

// The mapping grid's columns.
enum FloorMoveColumn { kMoveColNumber = 0, kMoveColOldName, kMoveColNewName, kMoveColColumn, kMoveColGirder };

// True when a move can start: old counts known (not all 0), a new total
// that differs from the old one and a count block of the member lists in
// the work folder. Otherwise "階数に変更はありません。" is shown.
bool FloorMoveCanStart(const std::array<int32_t, 3>& oldCounts, const std::array<int32_t, 3>& newCounts,
                       const fs::path& workFolder);

// The old floor entry a typed source stands for: the first old name equal
// to the text (both trimmed), else the text as an integer; outside 1..100
// gives 0. Nothing (after the conversion error) when the text is neither.
std::optional<int32_t> ResolveFloorSource(const std::string& text, const FloorNames& oldNames);

// Enter in the mapping grid at (column, row) with the cell's text: stores
// the source of a column or girder cell and gives the text the cell then
// shows. A column source of 1 is refused with "柱では基礎階を…" and counts
// as 0; column 3 of row 1 shows "*****" and stores nothing. Nothing when
// the text was refused as not a number (the mapping keeps its value and
// the cell its text).
std::optional<std::string> EnterFloorSource(FloorMoveMaps& maps, int column, int row, const std::string& text,
                                            const FloorNames& oldNames);

// The row the cursor goes to after Enter in row: the next one, or row 1
// after the last new floor row.
int NextFloorMoveRow(int row, int32_t newFloorCount);

// Leaving the grid: the texts of the column and girder cells of rows
// 1..newFloorCount (cells[row]) compared exactly with the old names; no
// match (an empty cell too) gives 0, a column match with entry 1 gives 0.
void ReadFloorMoveCells(FloorMoveMaps& maps, const std::vector<std::string>& columnCells,
                        const std::vector<std::string>& girderCells, int32_t newFloorCount,
                        const FloorNames& oldNames);

// Text of a source in the grid: the old name, empty for 0.
std::string FloorSourceText(int32_t source, const FloorNames& oldNames);

// The number of sources given (girders of entries 1..n, columns of 2..n).
int64_t FloorMoveSourceSum(const FloorMoveMaps& maps, int32_t newFloorCount);

// Outcome of RunFloorMove.
enum class FloorMoveResult { NotConfirmed, NoSource, Moved, Failed };

// The run of a move: the question, the check that some source was given
// ("階の指定がされていませんので、作業を中止します。"), the move through
// move and its closing message. Without a mover nothing can be moved: Failed.
FloorMoveResult RunFloorMove(const fs::path& workFolder, int32_t oldFloorCount, int32_t newFloorCount,
                             const FloorMoveMaps& maps, const FloorListMover& move);

}  // namespace vorb
