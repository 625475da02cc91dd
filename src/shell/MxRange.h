// The input defaults form's logic (入力初期値設定): loading the record,
// the entry rules of its pages, the cursor moves of the rebar-kind grid and
// the closing step that writes the defaults and offers them as shared data.
#pragma once

#include <cstdint>
#include <string>

#include "common/Files.h"

namespace vorb {

inline constexpr const char* kSharedDefaultsQuestion =
    "この入力初期値データを共有データとして保存しますか？";
inline constexpr const char* kFormworkDuplicateMessage = "同じ名称がすでに登録されています";
inline constexpr const char* kRebarDuplicateMessage = "同じ名称がすでに登録されています。";

// The form's unit state: the page shown and the rebar-grid cursor.
struct TMxRangeData {
  int32_t Page = 0;
  int32_t IronRow = 10;
  int32_t IronCol = 1;
};

// Upgrades older defaults files of the work folder and reads its
// "RangeMaxNew2.vrb" and "ReinBarTypeNew2.vrb" into G() when they exist.
// A damaged file is reported by name and the values in memory stay.
void MxRangeLoad(const fs::path& workFolder);

// Formwork type of grid row r (1..100, element r - 1). A name already held
// by rows 1..r-1 is refused with a message and the row emptied. Returns the
// stored name. Names stay at their index: member records keep the formwork
// kind as an index, so rows are never packed.
std::string SetFormworkName(int32_t row, const std::string& text);

// Rebar kind rows r = 1..100. Names of kinds 1..9 are fixed (nothing is
// stored); a duplicate of rows 1..r-1 is refused with a message and stored
// empty. Return the text the cell shows afterwards.
std::string SetRebarName(int32_t row, const std::string& text);
// A weight from -99.99 to 99.99; false (message shown) when refused.
bool SetRebarWeight(int32_t row, const std::string& text);
// A grade cut to 10 bytes; an empty text on rows 2..100 copies the row above.
std::string SetRebarGrade(int32_t row, const std::string& text);
std::string RebarWeightText(int32_t row);

enum class GridKey { Enter, Up, Down, Left, Right };
// The cursor move of the rebar-kind grid (columns 1..3, rows 1..100).
void MoveIronCursor(GridKey key, int32_t& row, int32_t& col);

// Thicknesses: grid 0 lean concrete (rows 1..5), 1 gravel bed (rows 1..5),
// 2 rubble (row 1). A value from -99.99 to 99.99; false when refused.
enum class ThickGrid { LeanConc = 0, Gravel = 1, Rubble = 2 };
bool SetThickness(ThickGrid grid, int32_t row, const std::string& text);
float Thickness(ThickGrid grid, int32_t row);
std::string ThicknessText(float value);

// Web-bar depth edits.
enum class DepthEdit { Mm1, Mm2, Mm3, Mx1, Mx2 };
// A depth from 0 to 99.99 into the field(s) the edit sets; false when
// refused (nothing stored).
bool SetWebDepth(DepthEdit edit, const std::string& text);
// The shown text of the value an edit holds (2 decimals, width 4).
std::string WebDepthText(DepthEdit edit);
// Web-bar rows 1..4 and the tie row 5: the kind looked up among the rebar
// names (false and nothing stored when not found); the count or pitch as an
// integer from 0 to 9999 (false, message shown, when refused).
bool SetWebKind(int32_t row, const std::string& text);
bool SetWebCount(int32_t row, const std::string& text);

// Closing: writes "RangeMaxNew2.vrb" and "ReinBarTypeNew2.vrb" to the work
// folder, then asks whether to keep them as shared data and writes them to
// the program folder on Yes. Throws FileError when a file cannot be written.
void MxRangeClose(const fs::path& workFolder, const fs::path& shareFolder);

}  // namespace vorb
