// The item grid of the edited room: one part's item rows as text cells
// (code, 結果, 名称, 仕様, 単位, 工種, 計算式, コメント, 調整, link), filled from
// the room's rows, stored back into them, its row-block bands and its row
// primitives; the read-only overview of every part's rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "takeoff/items/CfEditor.h"

namespace vorb {

// Item-row field offsets.
inline constexpr size_t kItemSpec = 117, kItemUnit = 218, kItemWork = 239, kItemFormula = 340, kItemComment = 596,
                        kItemRange = 852, kItemLink = 953, kItemNewNo = 1056;

// The quantity cell: three decimals, empty at 0.001 or less in magnitude.
std::string QuantityCell(float q);
// Columns 0 to 9 of an item row (10 and 11 empty).
CfGrid::Cells ItemCells(const CfItemRec& r);
// A row made of cells: code from column 0 (empty gives emptyCode), quantity
// from column 1 (empty gives 0), texts 2 to 8 cut to their fields, the link
// of column 9 ("AC" anywhere gives "AC", a leading "\" gives empty). A code
// or quantity that is not a number is named in an error: nothing.
std::optional<CfItemRec> ItemOfCells(const CfGrid::Cells& cells, int32_t emptyCode);

// Rebuilds the grid from the room's rows of the active part; Tag 2000;
// then the overview.
void FillItemGrid(CfEditor& e);
// The overview of every part's rows (only while it is shown).
void FillItemOverviewGrid(CfEditor& e);
// Replaces the active part's rows by the grid's (they end up last). False,
// the rows untouched, when a cell is refused.
bool StoreItemGrid(CfEditor& e);
// The bands the grid painter draws: small-part and around-fittings blocks
// and the blocks placed from the copy-paste board.
void BuildItemGridBands(CfEditor& e, const std::vector<CfNamedEntryRec>& pasteBoard);

// Row primitives: a new empty last row (counter grows by one); n empty
// rows inserted, or n rows removed, at the cursor row.
void StepItemGridRows(CfGrid& g, int& counter);
void InsertItemGridRows(CfGrid& g, int n);
void DeleteItemGridRows(CfGrid& g, int n);

}  // namespace vorb
