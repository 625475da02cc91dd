// The plan editor's material master: "EMMaster.vrb" of the work folder, or
// else of the program folder, read once when the editor opens and edited
// in its grid while the editor is open. Nothing writes the file back: it
// is kept outside the program, and edits last until the editor closes.
//
// Grid rows: row 0 the header, rows 1 … n the records, row n + 1 the input
// row where a new record is typed. Columns: 0 the row number, then
// abbreviation, unit, work type, name, specification and unit price.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "plan/model/EMMasterRec.h"

namespace vorb {

inline constexpr int32_t kMasterColumns = 7;

// Replaces the list with the work folder's master, else the program
// folder's; empty when neither holds one.
void LoadMaterialMaster(std::vector<EMMasterRec>& list, const std::filesystem::path& workFolder,
                        const std::filesystem::path& programFolder);

// The texts of the grid: record count + 2 rows of seven cells.
std::vector<std::array<std::string, kMasterColumns>> MaterialMasterCells(const std::vector<EMMasterRec>& list);
// The row number as column 0 shows it: right-aligned in eight characters.
std::string MasterRowNumber(int32_t row);
// Column widths for a grid of the given width: 50 for the number, then
// parts of (width − 70) / 20.
std::array<int32_t, kMasterColumns> MaterialMasterColumnWidths(int32_t gridWidth);

// Writes the text of cell (column, row) into its record; a row beyond the
// records appends a new one holding only that field. Texts are cut to
// their field; a price that is not a number is refused with the standard
// conversion message and nothing is stored (false).
bool StoreMaterialMasterCell(std::vector<EMMasterRec>& list, int32_t column, int32_t row, const std::string& text);

// Removes the record shown in the row; the header and the input row change
// nothing (false).
bool DeleteMaterialMasterRow(std::vector<EMMasterRec>& list, int32_t row);

// Inserts an empty record before the record of the row (at the end for the
// input row).
void InsertMaterialMasterRow(std::vector<EMMasterRec>& list, int32_t row);

}  // namespace vorb
