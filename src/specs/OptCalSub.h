// The formula editor's logic on its data struct: one option at a time is
// the working record, copied in from and out to the current part's list;
// the header fields and the grid cells are committed into it with their
// checks; every formula row is evaluated with the option's numerals A, B
// and C and, in rebar rows, the bar diameter d; the printed sheets are
// gathered from the part's records.
//
// The page's texts live in the data struct (Header, Grids, CountTexts):
// the operations write them as the page shows them, the window copies them
// into its controls.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "specs/OptCalData.h"

namespace vorb {

// --- messages and questions -------------------------------------------------------

inline constexpr const char* kOptBadCharMessage = "使用できない文字が表記されています";
inline constexpr const char* kOptSyntaxMessage = "式の表記が正しくありません";
inline constexpr const char* kOptDivZeroMessage = "ゼロによる除算はできません";
inline constexpr const char* kOptTooLargeMessage = "値が大きすぎます。結果の値は9999999まで有効です。";
inline constexpr const char* kOptNoMoreMessage = "これ以上は登録されていません";
inline constexpr const char* kOptNoDataMessage = "登録データがありません";
inline constexpr const char* kOptNoEraseMessage = "抹消データがありません";
inline constexpr const char* kOptCopyBeforeNameMessage = "名称の入力が終わってから\rコピーを行ってください";
inline constexpr const char* kOptCopyQuestion = "コピーしてもよろしいですか？";
inline constexpr const char* kOptUnregisteredKindMessage = "該当するコンクリート種類が登録されていません。";
inline constexpr const char* kOptPrintQuestion = "印刷を開始してよろしいですか？";
inline constexpr const char* kZatsuShareQuestion = "雑部の名称が編集されています。共有データとしても保存しますか？";
inline constexpr const char* kOptCaption = "計算式";

// "計算式  (" project ")".
std::string OptCaption(const std::string& projectName);

// --- kinds handed between the list editor and the formula editor ---------------------
// The list editor numbers its kinds 1 footing, 2 column, 3 girder, 4
// pressure slab, 5 slab, 6 wall, 7 base column; the formula editor's parts
// put the base column second. The shared last kind is kept in the list
// editor's numbering.

// The part the formula editor opens on for the list kind (1 when none).
int32_t OptPartOfListKind(int32_t listKind);
// The list kind the formula editor leaves for the part; parts without a
// list kind (the stair and the miscellaneous parts) leave `current`.
int32_t ListKindOfOptPart(int32_t part, int32_t current);

// --- the working record ---------------------------------------------------------------

int32_t OptCountOfPart(const TOptCalData& d);
// True while the shown record is counted: stored, or new and named.
bool ShownOptCounted(const TOptCalData& d);

// The new record after the part's last one: header, grids and counts shown.
void ShowNewOpt(TOptCalData& d);
// Defaults of the new record (only while it is shown).
void InitNewOpt(TOptCalData& d);
// Takes the name ("***" for an empty one, at most 6 bytes) and counts a
// new record.
void CommitOptName(TOptCalData& d, const std::string& text);
void CountNewOpt(TOptCalData& d);
void DecOptCount(TOptCalData& d);
void StoreWorkOpt(TOptCalData& d);
void FetchWorkOpt(TOptCalData& d);
void ClearWorkOpt(TOptCalData& d);
void StoreAndAdvance(TOptCalData& d);
// Removes the shown record from the list with its section record; the
// links of the part's other records (and, for parapets, of the other
// miscellaneous parts' records on the next save) follow the list.
void DeleteOptRecord(TOptCalData& d);

// 初期化 (after its question unless SilentInit). True when done.
bool InitOptRecord(TOptCalData& d);
// 抹消 (after its question unless SilentErase). True when a record went.
bool EraseOptRecord(TOptCalData& d);

// The moves of the record buttons; true when the shown record changed.
bool NextOpt(TOptCalData& d);  // 登録　次へ
bool BackOpt(TOptCalData& d);  // 前頁
bool ForeOpt(TOptCalData& d);  // 次頁
// A change of part: the shown record stored, the part's file saved, the
// other part loaded and its new record shown. False while the
// section-list page is open.
bool ChangeOptPart(TOptCalData& d, int32_t part);
// The next part of Ctrl+Tab (after the third miscellaneous part the first).
inline int32_t NextOptPart(int32_t part) { return part >= kOptParts ? 1 : part + 1; }

// Opening and closing the editor: the files read, the part taken from the
// list editor's last kind, the new record shown; on closing the shown
// record stored, the files saved, the miscellaneous names written (also
// to the program folder after a Yes when they were edited) and the kind
// handed back.
void OpenOptEditor(TOptCalData& d);
void CloseOptEditor(TOptCalData& d);

// --- display ------------------------------------------------------------------------

void ShowOptHeader(TOptCalData& d);
void ShowOptGrids(TOptCalData& d);
void ClearOptGrids(TOptCalData& d);
void ShowOptCounts(TOptCalData& d);
// The text a grid cell shows for the working record (grid column, row 0..).
std::string OptCellText(TOptCalData& d, int32_t group, int32_t column, int32_t row);
// The floor names of the floor boxes, top floor first.
std::vector<std::string> OptFloorItems();

// --- formulas -------------------------------------------------------------------------

// Bar diameter in mm of a rebar row (0 without a kind) and of a kind
// (100 for none, so that no weld-from kind lies below every bar).
int32_t BarDiameterOfRow(const TOptCalData& d, int32_t row);
int32_t BarDiameterOfKind(int32_t kind);

enum class OptText { Formula, Multiplier };
// Checks a typed formula or multiplier of group d.GroupKind: the empty text
// is accepted; otherwise only digits, ( ) * + - . / and A B C a b c, and d
// (a bar diameter) outside the concrete and formwork groups, written after
// a number, a numeral or a closing bracket. The text is evaluated as the
// row evaluation does (a formula's d read as "*t" with the diameter of the
// rebar row `row`). Nothing when refused, the message shown.
std::optional<std::string> CheckOptFormula(TOptCalData& d, const std::string& text, OptText kind, int32_t row);

// The result text of a row of group d.GroupKind: the formula (in rebar
// rows with the record's anchorage, allowance and, below the weld-from
// diameter, joint lengths added) times the multiplier or bar count, with
// three decimals. A division by zero is reported and gives no result.
std::string EvalOptRow(TOptCalData& d, const std::string& formula, const std::string& multiplier, int32_t row);

// --- header commits ---------------------------------------------------------------
// Each takes the text of its box into the working record and returns the
// text the box then shows; nothing when the text is not a number (the
// input check's message shown, the field unchanged).

std::optional<std::string> CommitOptMember(TOptCalData& d, const std::string& text);
// The floor boxes: the item chosen (-1 for none); returns the item shown.
int32_t CommitFromFloor(TOptCalData& d, int32_t item);
int32_t CommitToFloor(TOptCalData& d, int32_t item, int32_t fromItem);
// which: 0 A, 1 B, 2 C.
std::optional<std::string> CommitNumeral(TOptCalData& d, int32_t which, const std::string& text);
// which: 0 定 (Anchor), 1 継 (Joint), 2 余 (Yocho).
std::optional<std::string> CommitHeaderMult(TOptCalData& d, int32_t which, const std::string& text);
// The rebar kind named by the text (the last equal name; 0 for none) into
// Gas (gas) or into BarKind of rebar row `row`; returns its name or "D".
std::string CommitBarKindText(TOptCalData& d, const std::string& text, int32_t row, bool gas);
std::string CommitOptMemo(TOptCalData& d, const std::string& text);

// --- grid cells ---------------------------------------------------------------------

// Concrete or formwork kind of row `row` (0..): an empty text is 1; an
// unregistered kind is reported and becomes 1. Returns the number shown.
std::string CommitConKind(TOptCalData& d, const std::string& text, int32_t row);
std::string CommitKataKind(TOptCalData& d, const std::string& text, int32_t row);
// 定, 継, 余 counts of rebar row `row` (an empty text counts as 0).
std::optional<std::string> SetAnchorCount(TOptCalData& d, const std::string& text, int32_t row);
std::optional<std::string> SetJointCount(TOptCalData& d, const std::string& text, int32_t row);
std::optional<std::string> SetYochoCount(TOptCalData& d, const std::string& text, int32_t row);
// Formula and multiplier of row `row` of group d.GroupKind.
void StoreRowFormula(TOptCalData& d, const std::string& text, int32_t row);
void StoreRowTimes(TOptCalData& d, const std::string& text, int32_t row);
// Evaluates grid row `gridRow` of group d.GroupKind into its result cell.
void RefreshRowResult(TOptCalData& d, int32_t gridRow);

// Enter on a cell (grid column, grid row 1..) of group `group` with the
// typed text: stored with its check, the grid's texts updated. False when
// the check refused the text (the editor stays on the cell).
bool CommitOptCell(TOptCalData& d, int32_t group, int32_t column, int32_t gridRow, const std::string& text);
// Shift+Delete: the row emptied in the record and the grid.
void ClearOptGridRow(TOptCalData& d, int32_t group, int32_t gridRow);

// Column of the result and of the memo (0 when the grid has none).
int32_t OptResultColumn(int32_t group);
int32_t OptMemoColumn(int32_t group);
bool OptMemoShown(const TOptCalData& d, int32_t group);
void ToggleOptMemo(TOptCalData& d, int32_t group);

// How the cell editor is set for a column: its maximum length (0: as
// before), the input method (1 closed, 2 open, 0 unchanged) and whether
// entering selects the whole text (else the caret goes after it).
struct OptEditorSpec {
  int32_t MaxLength = 0;
  int32_t Ime = 0;
  bool SelectAll = false;
};
OptEditorSpec OptCellEditorSpec(int32_t group, int32_t column);

enum class OptMove { Next, Up, Down, Left, Right };
struct OptCellPos {
  int32_t Group = kGrpConcrete;
  int32_t Column = 1;
  int32_t Row = 1;
  bool ToRegister = false;  // the focus goes to 登録　次へ
};
// The cell after a move of the cell editor.
OptCellPos MoveOptCell(const TOptCalData& d, int32_t group, int32_t column, int32_t row, OptMove move);

// --- copy -------------------------------------------------------------------------------

// The copy box's items: every stored record as name(from～to)memo.
std::vector<std::string> OptCopyItems(const TOptCalData& d);
// Copies stored record `chosen` into the shown one after the question;
// true when copied.
bool CopyOptRecord(TOptCalData& d, int32_t chosen);

// --- printing ---------------------------------------------------------------------------

// One printed formula row.
struct OptSheetRow {
  std::string Kind;      // kind name, "( n )" or rebar name; empty for earthwork
  std::string Formula;
  std::string Counts;    // rebar: 定n継n余n
  std::string Times;     // multiplier or bar count
  std::string Result;
  std::string Memo;
};
// One printed line: an option's header, or one or two rows of a group.
struct OptSheetLine {
  bool Header = false;
  std::array<std::string, 13> HeaderTexts;
  int32_t Group = 0;
  std::string Label;  // the group's label on the group's first line
  std::optional<OptSheetRow> Left, Right;
};
struct OptSheet {
  std::string Title;        // 基礎<計算式> …
  std::string ProjectName;
  std::vector<OptSheetLine> Lines;
};

// The title of a part's sheets.
std::string OptSheetTitle(int32_t part);
// The lines of the part's records as they stand in the list (at most
// 1,001 records); leaves the working state at the last record.
OptSheet BuildOptSheet(TOptCalData& d);
// 印刷: the question, the shown record stored, the files saved and read
// again, the sheets gathered; the working state restored. Nothing when the
// user said No; a sheet without lines when the part has no records.
std::optional<OptSheet> PrintOptSheets(TOptCalData& d);

}  // namespace vorb
