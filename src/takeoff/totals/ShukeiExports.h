// What the totals window writes from the displayed sheet: the text and
// CSV files, the workbook, and the files of the outside estimating system
// (BCS1, BCS2, BCS3, BCS5 and the per-room BCS1/BCS2). Every file goes to
// the work folder as cp932 text with CR LF line ends, replacing a file of
// the same name.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "takeoff/totals/ShukeiData.h"

namespace vorb {

// Work folder + project + "_" + view name + ext.
fs::path SheetFileName(const TFiniShukeiData& d, const std::string& ext);

// One line per row, every cell followed by a tab.
std::string SheetText(const ShukeiGrid& g);
// One line per row, cells joined by commas, quoted where needed; a row of
// one empty cell is two double quotes. Project, view and work-type names
// in file names go through SafeFileNamePart.
std::string SheetCsv(const ShukeiGrid& g);
// The letters of spreadsheet column n (from 1): 1 → A, 27 → AA, 53 → BA.
std::string ExcelColumnLetters(int n);

// Writes the lines (UTF-8, joined by CR LF) as cp932. Throws FileError.
void WriteCp932File(const fs::path& file, const std::string& text);
// The three exports of the displayed sheet; each returns the file written
// (throws FileError).
fs::path WriteSheetText(const TFiniShukeiData& d);
fs::path WriteSheetCsv(const TFiniShukeiData& d);
fs::path ExportSheetToWorkbook(const TFiniShukeiData& d);

// --- BCS ---

// A long text split in cp932 bytes: its trimmed text when longer than
// limit bytes gives first part (limit bytes, one less when that would end
// on a lead byte) and the trimmed rest.
struct BcsSplit {
  bool Long = false;
  std::string First, Rest;
};
BcsSplit SplitLong(const std::string& text, size_t limit);
// "㎡" is written "m2".
std::string BcsUnit(const std::string& unit);
// Commas and double quotes of headings, names and specs become blanks
// (in the grid); true when anything was replaced.
bool CleanSheetForCsv(ShukeiGrid& g);
inline constexpr const char* kCleanedNotice =
    "名称仕様に,\"（カンマ、ダブルクォーテーション）が含まれていましたので\r\nスペースに置き換えてました。";

// The file texts (UTF-8, CR LF line ends, ending with an empty line).
std::string Bcs12Text(const ShukeiGrid& g, bool second);
std::string Bcs3Text(const ShukeiGrid& g);
std::string Bcs5Text(const ShukeiGrid& g, const std::string& project);
// The per-room layout: from column 6 one column per room (row 0 floor,
// row 1 room), from row 2 part label (1), name (2), spec (3), unit (5).
std::string RoomBcsText(const ShukeiGrid& rooms, bool second, const std::string& floorChoice);
// The per-room grid made from the room sheet across (rooms of every tab
// kind, in the order of the room columns).
ShukeiGrid RoomBcsGrid(const TFiniShukeiData& d, const std::string& floorName);

// The buttons: each cleans the sheet where its layout asks, writes its file
// and shows the notice naming it. BCS1/BCS2 work in views 1 and 4 only.
// Throws FileError.
void RunBcs12(TFiniShukeiData& d, bool second);
void RunBcs3(TFiniShukeiData& d);
void RunBcs5(TFiniShukeiData& d);

}  // namespace vorb
