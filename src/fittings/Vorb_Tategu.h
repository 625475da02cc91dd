// The fittings register form's data (建具開口): the grid of 500 fittings
// with their shape, name, wall beam and sizes, the Enter check of a cell,
// the row deletion, the sort by name, and the grid's way to and from the
// register file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Cp932.h"
#include "fittings/TategFiles.h"

namespace vorb {

// Grid columns: 0 row number, 1 shape, 2 name, 3 wall beam, 4..8 sizes a..e.
inline constexpr int kTateguRows = 500;
inline constexpr int kTateguColumns = 9;
inline constexpr int kColShape = 1, kColName = 2, kColWallBeam = 3, kColSizeA = 4, kColSizeB = 5, kColSizeE = 8;

inline constexpr const char* kFxNameMessage = "FXで始まる建具名称は使用できないようになっています。";
inline constexpr const char* kShapeRangeMessage = "形状は１から１６の値で入力してください。（上図参照）";
inline constexpr const char* kFirstLetterMessage = "一文字目はアルファベットを入力して下さい";
inline constexpr const char* kNameLengthMessage = "名称は16文字（=16バイト *全角=2バイト）以内で入力して下さい";
inline constexpr const char* kSameNameMessage = "同じ名称はすでに登録されています。";
inline constexpr const char* kSizeRangeMessage = "値が入力範囲外です。入力範囲は\r0 から 99.999 までです。";
inline constexpr const char* kWallBeamAdvice =
    "通常、壁構造で壁梁がある場合\n\r建具とセットにして登録します。\n\r\n\rマウスをグリッド内でダブルクリックすると\n\r"
    "梁名称が表示されますので、選択してください。";

using TateguRow = std::array<std::string, kTateguColumns>;

// Blanks and control characters cut from both ends.
std::string TrimText(std::string_view text);

// The leading ASCII letters of the trimmed text (empty when it starts
// with anything else).
std::string NamePrefix(std::string_view text);

// The last size column of a shape code (5 for 1 and 16, 7 for 2..5, 8 for
// 6..13, 6 for 14, 4 for 15), 0 for any other code.
int LastSizeColumn(int32_t shape);

struct Tfm_TateguData {
  // Rows 0..500; row 0 holds the headings, column 0 the row numbers.
  std::vector<TateguRow> Cells;
  bool WallStructureMode = false;
  // The current cell.
  int Row = 1, Col = kColName;

  Tfm_TateguData();
  TateguRow& RowAt(int row) { return Cells[static_cast<size_t>(row)]; }
  std::string& Cell(int row, int col) { return Cells[static_cast<size_t>(row)][static_cast<size_t>(col)]; }

  // Empties columns 1..8 of every row.
  void ClearRows();

  // Enter on (row, col): checks the cell (messages through the user
  // interface) and moves the current cell on when it is accepted. Returns
  // whether it was accepted; a refused cell stays current, showing what
  // the check left in it.
  bool EnterKey(int row, int col);

  // Shift+Delete: row goes, the rows below move up, row 500 is emptied.
  void DeleteRow(int row);

  // The register file: the grid's kept rows with a shape, written anew
  // (rows without a name or without any size are emptied first). True
  // when a fitting was written. Throws FileError.
  bool Tategu_Write(const fs::path& workFolder);
  // Rows 1, 2, … from "TategFN1.vrb" (else "Tateg.vrb"); columns 3 and the
  // rows beyond the count are left alone. True when a fitting was read. A
  // file whose count disagrees with its records shows which.
  bool Tategu_Read(const fs::path& workFolder);

  // Sorts the named rows by letter prefix (in order of first occurrence)
  // and then by the number after it; the unnamed rows go.
  void SortByName();

  // The fittings of the grid as the register file holds them; rows
  // without a name or without any size are emptied on the way.
  std::vector<TategFN1Rec> Fittings();

 private:
  bool CheckName(int row);
  bool CheckShape(int row);
  bool CheckWallBeam(int row);
  bool CheckSize(int row, int col);
  bool SameNameElsewhere(int row) const;
  void MoveOn(int row, int col);
};

}  // namespace vorb
