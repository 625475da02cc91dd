/*
 * Builds the TypeA export workbook. A copy of the caller's choice, with only the last three of its
 * five report switches on, runs through RunTypeAReports in export mode and fills the emptied grid
 * with text rows. Each row is then copied into a row of strings and written to a workbook named
 * after the project in the work folder.
 */
#include "takeoff/draw/CfTypeAExport.h"

#include "common/Files.h"
#include "common/Workbook.h"
#include "finishes/CFR1.h"

namespace vorb {

std::filesystem::path TypeAWorkbookPath(const TComplexFormulaData& d, const std::string& project) {
  return d.WorkFolder / PathOf(SafeFileNamePart(project) + "_TypeA.xlsx");
}

void FillTypeAExportGrid(CfReportSource& src, const CfReportChoice& c, std::vector<CfExportRow>& grid) {
  grid.clear();
  CfReportChoice run = c;
  run.Types = {false, false, true, true, true};
  RunTypeAReports(src, run, ReportFlagsOf(run), nullptr, &grid);
}

std::filesystem::path ExportTypeAWorkbook(CfReportSource& src, const CfReportChoice& c, std::vector<CfExportRow>& grid) {
  FillTypeAExportGrid(src, c, grid);
  std::vector<std::vector<std::string>> rows;
  rows.reserve(grid.size());
  for (const CfExportRow& r : grid) rows.emplace_back(r.begin(), r.end());
  const std::filesystem::path file = TypeAWorkbookPath(src.d, src.Project);
  WriteWorkbook(file, rows, kExportCols);
  return file;
}

}  // namespace vorb
