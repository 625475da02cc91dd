// Editing the item grid in layer sets: material rows closed by a "↑" row
// share the quantity typed as a formula on them; closing a set teaches the
// masters (each material a single master, the set a composite unless an
// equal one exists). Masters placed from the pickers, the rules that find
// layers and blocks, the layer's quantity and the rebuild of the part's
// rows with their line-range links.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/Formula.h"
#include "finishes/FiniMasters.h"
#include "takeoff/data/CfData.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

bool IsBlankItemRow(const CfGrid& g, int r);
// Row r lies under a small-part heading (walking up, before any other "↑").
bool IsSmallPartRow(const CfGrid& g, int r);
int FindBlockStartRow(const CfGrid& g, int c, int r);
// The first "↑" row at or below r; r − 1 when there is none.
int FindNextLayerMark(const CfGrid& g, int r);

// Closes the layer above the cursor when the cell above it is neither
// empty nor "↑": writes "↑", teaches the masters of the active part and
// adds an empty last row. True when it did.
bool CloseLayerSet(TComplexFormulaData& d, CfEditor& e);
void RegisterLayerSet(TComplexFormulaData& d, CfEditor& e);

// A master placed at the cursor: one single master of the active part, by
// the index in column 0 of its picker row, with its own code (closed as a
// layer of its own when singleLayer), or the rows of a composite with
// their "↑".
// directInput (ﾏｽﾀ指定後直入力): the cursor then goes to the layer's first
// formula cell. Returns the number of rows inserted.
int InsertSingleMasterRow(const TComplexFormulaData& d, CfEditor& e, const MasterRow& master, bool singleLayer,
                          bool directInput);
int InsertCompositeMasterRows(CfEditor& e, const std::vector<MasterRow>& rows, bool directInput);
void GotoFormulaCellAfterMaster(CfEditor& e, bool directInput);

// The quantity of the layer of row r: the sum of its rows' formulas,
// written into its named rows and stored (when above 0.001 in magnitude).
// Nothing when a formula cannot be evaluated (the row is named).
std::optional<double> EvalItemRowFormula(CfEditor& e, TFormula& f, int r);

// The active part's rows rebuilt from the grid with running codes and
// line-range links. False, the rows untouched, when a cell is refused.
bool RebuildPartItems(CfEditor& e);

}  // namespace vorb
