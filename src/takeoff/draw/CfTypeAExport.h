// The workbook of the take-off reports (Excelへ出力): the plan area, wall
// formula and member sheet rows of the chosen rooms, written as text cells
// into project + "_TypeA.xlsx" in the work folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "takeoff/draw/CfTypeAReports.h"

namespace vorb {

// The workbook's file: the project name (made safe for a file name) +
// "_TypeA.xlsx" in the work folder.
std::filesystem::path TypeAWorkbookPath(const TComplexFormulaData& d, const std::string& project);

// The export grid of a run: emptied first, then the rows of TypeA2, TypeA3
// and TypeA4 of the chosen rooms (the choice's own report boxes are not
// used and not changed).
void FillTypeAExportGrid(CfReportSource& src, const CfReportChoice& c, std::vector<CfExportRow>& grid);

// Fills the grid and writes it to the workbook, replacing an older one;
// returns the file. Throws FileError when it cannot be written (the grid
// stays filled).
std::filesystem::path ExportTypeAWorkbook(CfReportSource& src, const CfReportChoice& c, std::vector<CfExportRow>& grid);

}  // namespace vorb
