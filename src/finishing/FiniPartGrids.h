// The fourteen part grids of a room's finishing results as one model: the
// rows shown from the floor's result rows and stored back into them, the
// cursor moves and row shifts, the framed blocks, the commit of the
// in-place editor (names, materials and composites picked from the
// masters, base-quantity ranges and formulas), the undo of an adjustment,
// the material candidates, the composites registered from grid rows and
// the panel's layout rules. The widgets only show this model.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plan/FinishingEngine.h"
#include "plan/view/FiniPanelLayout.h"

namespace vorb {

inline constexpr const char* kRangeSyntaxMessage =
    "直前[↑]基数量の調整範囲指定方法が間違っています。\r\n"
    "指定は全層調整(aまたはA),上から2番目(2)と単層指定、あるいは\r\n"
    "2番～3番目(2-3)のように全てa,A,-と数字で入力します。(-3)とか(2-)も入力OKです。\r\n"
    "Check! 入力モードは英数モードになっていますか？";
inline constexpr const char* kRangeOutMessage =
    "直前[↑]基数量の調整範囲指定で、\r\n"
    "指定された層の番号が実際の材料層外にあります。再指定してください。\r\n"
    "Check! 入力モードは英数モードになっていますか？";
// A formula the evaluator cannot read (%s: the formula).
inline constexpr const char* kGridFormulaError = "計算式 [%s] を計算できません。式を確認してください。";
// A quantity cell that is no number stops the store-back (%s: the grid's
// caption and row, then the text).
inline constexpr const char* kGridQuantityError =
    "%s %d行目の数量 [%s] が数値ではありません。\r\n部屋の結果は保存されていません。";

// The order a room's grids are filled and stored in.
inline constexpr std::array<int32_t, 14> kFiniStoreOrder{101, 401, 402, 403, 301, 302, 303,
                                                         304, 201, 202, 501, 502, 503, 504};

using FiniGridRow = std::array<std::string, kFiniGridCols>;

// The grid of a part code, null for a code that names none.
FiniPartGrid* FindPartGrid(FiniPanelState& st, int32_t code);
// The active grid (GridCode + GridSub), null when the pair names none.
FiniPartGrid* ActivePartGrid(FiniPanelState& st);
// A cell's text; rows past the grid's end read empty.
const std::string& GridCell(const FiniPartGrid& g, int32_t row, int32_t col);
// A cell to write; the grid grows to hold the row.
std::string& GridCellRef(FiniPartGrid& g, int32_t row, int32_t col);

// --- blocks ---
// The grid's composite blocks (bottom up) and its run of carried-over
// rows appended to the editing state's frame lists.
void MarkContinuedGridRows(FiniPanelState& st, int32_t code);
// Both lists emptied and every grid marked again.
void RebuildGridMarks(FiniPanelState& st);
// The frames of one grid: its composite blocks, then its carried-over run.
std::vector<FiniGridFrame> GridFrames(const FiniPanelState& st, int32_t code);

// --- cursor and rows of the active grid ---
void MoveGridCol(FiniPanelState& st, int32_t d);
// False when the row could not move (the first or the last shown row).
bool MoveGridRow(FiniPanelState& st, int32_t d);
// The previous or next sub-grid of the active part (kept at either end).
void StepSubGrid(FiniPanelState& st, int32_t d);
// The cursor on the row after the last named row (none, or row 99 named:
// the cursor stays).
void GotoNextEmptyRow(FiniPanelState& st);
// +1 an empty row inserted at the cursor, -1 the cursor's row deleted;
// no row is dropped or doubled. The frames are made again.
void ShiftGridRows(FiniPanelState& st, int32_t dir);

// --- fill and store-back ---
// The room's rows of the floor (in file order) into the grids, each grid's
// blocks marked.
void FillRoomGrids(FiniPanelState& st, const std::vector<FiniResultRow>& floorRows, int32_t room);
// The grids as result rows of the room, in grid order; false (and the
// cell named in a message) when a quantity is not a number.
bool StoreRoomGrids(const FiniPanelState& st, int32_t room, const std::string& roomName,
                    std::vector<FiniResultRow>& out);
// The room's base quantity of a grid, as RoomPartTotal gives it ("0.00"
// none); for 304 label holds the block number in and its title out.
std::string RoomPartTotal(const std::vector<FiniResultRow>& floorRows, int32_t room, int32_t code,
                          std::string& label);
// Column 1 of the summary grid (22 rows, rows 0 and 11 empty) and the
// secondary-wall titles of rows 7 … 10 (column 0).
struct FiniRoomSummary {
  std::array<std::string, 22> Values, Titles;
};
FiniRoomSummary RoomSummaryTexts(const std::vector<FiniResultRow>& floorRows, int32_t room);
// Rows 12 and 13 (exterior RC walls, the other RC walls) and 14 … 17 (the
// secondary-wall kinds named in rows 7 … 10) of the summary: wall lengths
// taken from the room's outline and its wall faces.
void AddRoomWallLengths(const PlanFloor& f, int32_t room, FiniRoomSummary& s);

// --- ranges and adjustment ---
// The stored range of a typed text ("" for none); nullopt: refused.
std::optional<std::string> ParseAdjustRange(const std::string& text);
struct FiniAdjustRange {
  enum Kind { Ok, None, Refused } Result = None;
  int32_t First = 0, Last = 0;
  std::string Key;
};
// The layers the range in column 2 of the row takes, and the adjustment key.
// A top or span range past the block's last layer is rewritten in column 2.
// Refused ranges show the out-of-range message.
FiniAdjustRange ResolveAdjustRange(FiniPartGrid& g, int32_t row);

// The editor's text committed into the active grid's current cell (Enter);
// false when it was refused: the text stays in the editor, the cursor on
// its cell. Masters are the floor's finishing masters.
bool CommitPartGridEntry(FiniPanelState& st, FinishResults& masters, const std::string& text);
// The adjustment of the active grid's current row given back (before the
// row is deleted); pending marks of its range are dropped.
void UndoRowAdjustment(FiniPanelState& st);

// --- masters ---
// The candidate lines for the editor's text (active part group).
std::vector<std::string> FilterMasterByEdit(FiniPanelState& st, FinishResults& masters, const std::string& text);
// The finishing master chosen for another grid's line: the material picked
// in the candidate list, or else the layers of the chosen composite, each
// as name, specification, unit and work kind, their use counts raised; the
// pick is taken once. Empty when nothing is chosen.
std::vector<std::array<std::string, 4>> TakeMasterPick(FiniPanelState& st, FinishResults& masters);
// The layers of the composite at MaterialLayerCursor (kept in range); false
// when there is none.
bool ShowMaterialLayers(FiniPanelState& st, const FinishResults& masters);
// The composite list of the active part group; CompositeCount counted.
std::vector<std::array<std::string, 6>> CompositeGridRows(FiniPanelState& st, const FinishResults& masters);
void PutGridCellText(FiniPanelState& st, const std::string& text);
void RegisterRowAsMaster(FiniPanelState& st, FinishResults& masters, const std::string& workType);
// The run of named rows above the cursor stored as a new composite of the
// part group unless an equal one exists.
void RegisterCompositeFromRows(FiniPanelState& st, FinishResults& masters);

}  // namespace vorb
