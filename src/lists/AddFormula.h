// Additional quantities of a member (追加コンクリート, 追加型枠, 追加鉄筋):
// the ten rows of each of the three addition grids of the list editor.
// A row holds a kind, a formula, a multiplier (for rebar: a bar count,
// itself a formula), a result and a memo.
//
// The editor passes its second formula component; every evaluation here
// goes through it. Messages are plain notices.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/Formula.h"
#include "lists/LstRecords.h"
#include "lists/RebarEntry.h"

namespace vorb {

// Grid numbers of the three addition grids (sgrAddC, sgrAddK, sgrAddT).
enum AddGrid : int32_t { kAddConcrete = 1, kAddFormwork = 2, kAddRebar = 3 };

// Columns of an addition grid.
enum AddColumn : int32_t { kAddColKind = 1, kAddColFormula = 2, kAddColTimes = 3, kAddColResult = 4, kAddColMemo = 5 };
constexpr int32_t kAddLastRow = 10;

inline constexpr const char* kAddBadCharMessage = "使用できない文字が表記されています";
inline constexpr const char* kAddSyntaxMessage = "式の表記が正しくありません";
inline constexpr const char* kAddDivZeroMessage = "ゼロによる除算はできません";
inline constexpr const char* kAddTooLargeMessage = "値が大きすぎます。結果の値は9999999まで有効です。";
inline constexpr const char* kAddNoDiameterMessage = "最初に径を登録してください。";
// The result text of a row whose formula or multiplier uses a symbol.
inline constexpr const char* kAddSymbolResult = "##.##";

// Letters (besides digits and "()*+-./") that formulas of the member kind
// may use; the rebar grid allows "d" as well.
std::string AddFormulaLetters(int32_t kind, int32_t grid);

// Diameter in mm of a rebar kind name: the digits and "." of the name
// with every letter dropped ("D13" gives 13, an empty name 0).
int32_t RebarDiameterMm(const std::string& rebarName);
// Diameter of the bar kind of rebar row (0..9).
int32_t AddRowDiameterMm(const AddBlock& a, int32_t row, RebarNames names);

// Checks a typed formula or multiplier of the grid for the member kind.
// True when the text may be stored as typed; false when it is refused (the
// message has been shown). diameterMm is the row's bar diameter (rebar).
bool CheckAddFormula(TFormula& f, int32_t kind, int32_t grid, const std::string& text, int32_t diameterMm);

struct AddRowResult {
  std::string Text;  // column 4 (結果)
  float Value = 0;   // AddCResult / AddKResult / AddTResult
};

// Result of a formula and multiplier: their product (as Singles), the
// rebar formula per bar times the number of bars with "d" standing for
// the diameter. "##.##" and 0 when either text uses a symbol; a value
// that cannot be evaluated (a division by zero, a stored text the
// evaluator refuses) is reported and gives "##.##" and 0.
AddRowResult ComputeAddResult(TFormula& f, int32_t grid, const std::string& formula, const std::string& times,
                              int32_t diameterMm);

// Computes row (0..9) of the grid from the edit copy and stores the
// result into it; returns the text of column 4.
std::string AddResult(TFormula& f, AddBlock& a, int32_t grid, int32_t row, RebarNames names);

// Texts of one grid row, columns 1..5.
struct AddRowTexts {
  std::string Kind, Formula, Times, Result, Memo;
};
using AddGridTexts = std::array<AddRowTexts, AddBlock::kRows>;

// The ten rows of the three grids from the edit copy (index grid - 1),
// every result computed and stored.
std::array<AddGridTexts, 3> FillAddGrids(TFormula& f, AddBlock& a, RebarNames names);

// Stores a cell's text by column: 1 kind (concrete, formwork: "*" or empty
// is 0), 2 formula (25 bytes kept), 3 multiplier or count (15), 5 memo (12).
void StoreAddCell(AddBlock& a, int32_t grid, int32_t row, int32_t column, const std::string& text);
void StoreAddTKind(AddBlock& a, int32_t row, int32_t kind1);

// Shift+Delete: the row emptied (kind 0, texts empty, result 0).
void ClearAddRow(AddBlock& a, int32_t grid, int32_t row);

// What Enter on a cell did.
struct AddEnterResult {
  bool Done = false;       // false: the key ends here (the edit keeps its text)
  bool SetCell = false;    // write CellText into the cell
  std::string CellText;
  bool SetResult = false;  // write ResultText into column 4
  std::string ResultText;
};

// Enter on cell (column, row 1..10) of the grid with the typed text:
// checks, stores into the edit copy and recomputes the row as the editor
// does. kindItems is the item count of the concrete-kind box (grid 1) or
// the formwork-kind box (grid 2).
AddEnterResult EnterAddCell(TFormula& f, LstEditCopies& e, int32_t kind, int32_t grid, int32_t column, int32_t row,
                            const std::string& text, int32_t kindItems, RebarNames names);

// Cursor step of an addition grid: direction 1 next, 2 up, 3 down, 4
// left, 5 right. PassFocus: Enter at the last cell, the focus goes on
// (sgrAddC → sgrAddK → sgrAddT → btNext) and the cell stays.
struct AddCellMove {
  int32_t Column = 1;
  int32_t Row = 1;
  bool PassFocus = false;
};
AddCellMove NextAddCell(int32_t column, int32_t row, int32_t direction, bool memoShown);

// Help text of the "種" buttons: grid 1 with n = concrete items - 1, grid 2
// with n = formwork items.
std::string AddKindHelpMessage(int32_t grid, int32_t n);

}  // namespace vorb
