// The specification form's logic on its data struct: the standard grid of
// the current part and type (one grade per column, one field per row), the
// checks that complete and store a typed cell, the two type grids with the
// concrete-kind names, the type names and the copy of a whole type, and the
// commands on whole grade columns.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/Global.h"
#include "specs/ShiyoData.h"

namespace vorb {

// --- messages ---------------------------------------------------------------------

inline constexpr const char* kNoInputInNoGradeMessage =
    "この欄には入力できません。この列の入力は規格が設定されていない場合に適用されます。";
inline constexpr const char* kFiveBytesMessage = "５バイト以内で入力してください";
inline constexpr const char* kTenBytesMessage = "10バイト以内で入力してください";
inline constexpr const char* kBadLengthMessage = "入力が不適切です";
inline constexpr const char* kLengthExample = "例　40d  0.15m";
inline constexpr const char* kExtensionExample = "例　H/2   2m";
inline constexpr const char* kUnregisteredConcreteMessage = "該当するコンクリート種類は登録されていません。";
inline constexpr const char* kDuplicateConcreteMessage = "同じ名称がすでに登録されています。";
inline constexpr const char* kNoGradeName = "規格なし";
inline constexpr const char* kNoWeldKind = "なし";
inline constexpr const char* kStars = "***";

// The message of a character the length or extension cells do not take.
std::string ForbiddenCharMessage(const std::string& c, const char* example);
// The message of a type-grid text that is not a whole number.
std::string NotIntegerMessage(const std::string& text);

// --- the standard grid ---------------------------------------------------------------

inline constexpr int32_t kShiyoBaseRows = 35;
inline constexpr int32_t kShiyoBaseCols = 12;  // group, label, grades 0..9

enum class ShiyoCell {
  Empty,      // holds nothing
  Stars,      // holds nothing; grades 1..9 show "***"
  Name,       // row 0: grade name, text 10
  Weld,       // row 1: weld-from rebar kind
  Length,     // length text: a number and "d" or "m"
  Extension,  // extension text: a height expression with H, or metres
  Real,       // a real in metres, grade 0 only
  Flag        // hook flag "1" or "0"
};

struct ShiyoRowDef {
  int32_t row;
  const char* group;  // column 0
  const char* label;  // column 1
  ShiyoCell kind;
  size_t offset;      // field offset in the grade record
};

// The rows of a part's grid, rows 0 and 1 included; rows not listed hold
// nothing.
const std::vector<ShiyoRowDef>& ShiyoRows(int32_t part);
// The definition of one row (an Empty row when the part lists none).
ShiyoRowDef ShiyoRowOf(int32_t part, int32_t row);

using ShiyoGridTexts = std::vector<std::vector<std::string>>;  // [row][column]

// What the grid shows for the current part and type.
ShiyoGridTexts ShiyoBaseTexts(const TShiyoData& d, RebarNames names);
// The text of one cell of a grade column (column >= 2).
std::string ShiyoCellText(const TShiyoData& d, int32_t column, int32_t row, RebarNames names);
// Whether a cell can be typed into: grade columns, except "***" cells.
bool ShiyoCellEditable(const TShiyoData& d, int32_t column, int32_t row);

// Completes a typed length text: only digits, "." , "d" and "m"; a bare
// number takes "d"; the number must read, and so must the whole text as a
// length (a refused text gives "0", its message shown).
std::string NormalizeLengthText(const std::string& text);
// Completes a typed extension text: digits, ".", "/", "H", "h" and "m"; a
// text with H stays, another takes "m" and must read as metres (a refused
// text gives "0.00m", its message shown).
std::string NormalizeExtensionText(const std::string& text);

// Checks and stores the cell (column 2..11, row 0..34) of the current part
// and type; returns the text the cell shows afterwards.
std::string CommitShiyoBaseCell(TShiyoData& d, int32_t column, int32_t row, const std::string& text,
                                RebarNames names);

// --- the type grids ------------------------------------------------------------------

inline constexpr int32_t kConTypeGrid = 1;
inline constexpr int32_t kShiyoTypeGrid = 2;
inline constexpr int32_t kTypeGridRows = 99;  // floor entries shown

// Column headers 1..9 of both type grids.
const std::array<const char*, kShiyoTypeColumns>& TypeGridHeaders();
// Entry of ShiyoTypeBlock behind a type-grid cell (column 1..9, row =
// floor entry).
int32_t TypeGridEntry(int32_t grid, int32_t column, int32_t row);
// Whether the cell belongs to a floor entry of the project (the column
// part has no foundation-level entry).
bool TypeGridCellUsed(int32_t column, int32_t row, int32_t floorCount);
// What a used cell shows: the entry + 1, or in display mode the concrete
// kind's name.
std::string TypeGridText(const TShiyoData& d, int32_t grid, int32_t column, int32_t row);

// Enter in a type grid: stores the typed number and returns the text the
// cell shows; nothing when the text is refused (a conversion message shown)
// or the grid takes no input.
std::optional<std::string> EnterConcreteKind(TShiyoData& d, int32_t column, int32_t row, const std::string& text);
std::optional<std::string> EnterShiyoType(TShiyoData& d, int32_t column, int32_t row, const std::string& text);
// The cell after an Enter: one column right, from the last column to the
// first of the next row, never past lastRow.
void NextTypeCell(int32_t& column, int32_t& row, int32_t lastRow);
// Copies the current cell's number to the right or downwards in the grid
// entered last; false when nothing was copied.
bool CopyTypeRight(TShiyoData& d, int32_t column, int32_t row, const std::string& text);
bool CopyTypeDown(TShiyoData& d, int32_t column, int32_t row, const std::string& text, int32_t floorCount);

// --- concrete-kind names and type names ---------------------------------------------

// Enter on name row r (1..100): a name already held by a row above is
// refused (emptied, message shown); the name is stored cut to 6 bytes and
// returned. Names keep their index: floors refer to kinds by index.
std::string EnterConcreteName(TShiyoData& d, int32_t row, const std::string& text);
// The rename panel's text of type t: its name, or "仕様 " and its number.
std::string RenameText(const TShiyoData& d, int32_t type);
// Takes the five names of the rename panel (cut to 20 bytes).
void TakeTypeNames(TShiyoData& d, const std::array<std::string, kShiyoTypes>& rows);

// The copy of a whole type: its question, and the copy of every grade
// record of type `from` onto the current type (grade names included).
std::string TypeCopyQuestion(const TShiyoData& d, int32_t from);
void CopyShiyoType(TShiyoData& d, int32_t from);

// --- grade columns -------------------------------------------------------------------

// "列コピー（規格毎）" over a column: remembers its grade; returns the copy
// note for the top bar (nothing over the fixed columns).
std::optional<std::string> CopyGradeColumn(TShiyoData& d, int32_t column, const std::string& rowZeroText);
// "貼り付け" onto a column: the remembered grade's record without its grade
// name; returns the text the note gets appended.
std::optional<std::string> PasteGradeColumn(TShiyoData& d, int32_t column, const std::string& rowZeroText);
// "削除" of a column (grades 1..9): after the question, the following
// grades move one column left and grade 9 is emptied. True when deleted.
bool DeleteGradeColumn(TShiyoData& d, int32_t column, const std::string& rowZeroText);

// Grade-name input: the distinct names of grades 1..9 of the current part
// and type (at most nine), the question that follows, the names of the
// input defaults added on Yes, and the names taken over at the end.
std::vector<std::string> GradeInputNames(const TShiyoData& d);
std::string GradeInputQuestion(bool anyName);
void AddRegisteredGrades(std::vector<std::string>& names, const ReinBarTypeRec& registered);
inline constexpr const char* kGradeApplyQuestion = "この規格をすべての部位に適用してもいいですか？";
// rows[g - 1] is the name of grade g (1..9); allParts: every part, else the
// current one.
void ApplyGradeNames(TShiyoData& d, const std::array<std::string, 9>& rows, bool allParts);

}  // namespace vorb
