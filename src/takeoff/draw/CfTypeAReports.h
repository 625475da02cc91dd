// The take-off evidence reports of a room (TypeA1 plan and quantities,
// TypeA1s elevations, TypeA2 plan area, TypeA3 wall, skirting and cornice
// formulas, TypeA4 member sheet), printed on landscape pages or written as
// rows of the export grid.
//
// The pages are laid out in device units of a 600 dpi page before any
// print job starts, so that an error in a room's reports leaves no job
// half made; the job then draws the laid-out pages mapped onto the
// printer's page. One print command is one document; each room starts on
// a new page.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/draw/PageCanvas.h"
#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// The reports in their fixed order; the flags of ReportFlags.
enum CfReportType { kTypeA1 = 0, kTypeA1s, kTypeA2, kTypeA3, kTypeA4, kReportTypes };

// What the print panel holds for a run.
struct CfReportChoice {
  int Rooms = -1;  // RadioGroup12: -1 none chosen, 0 個別, 1 全部屋
  // CheckBox35, CheckBox42, CheckBox36, CheckBox40, CheckBox41.
  std::array<bool, kReportTypes> Types{true, true, true, true, true};
  bool Binding = true;          // CheckBox39 上に綴代余白確保
  bool ColourFill = true;       // CheckBox43 TypeA1s色塗表現
  bool PageNumbers = true;      // CheckBox38 ﾍﾟｰｼﾞ開始No.
  std::string FirstPage = "1";  // Edit51
  std::string WideRatio = "7";  // Edit52
  std::string DeductLimit = "0.5";  // Edit25
};

// The export grid (StringGrid14): ten columns, A is column 0.
inline constexpr int kExportCols = 10;
using CfExportRow = std::array<std::string, kExportCols>;

// What a run works on: the take-off data, the editor with the room being
// edited (Page1 the active tab), the geometry work values and the project
// name of the room identification and the export title. The plan-area
// method is the take-off conditions' (RadioGroup3).
struct CfReportSource {
  TComplexFormulaData& d;
  CfEditor& e;
  CfGeoWork& w;
  std::string Project;
};

// The logical page the reports are laid out on: an A4 landscape page with
// 10 mm margins at 600 dpi.
inline constexpr int kReportPageWidth = 6543, kReportPageHeight = 4488, kReportResolution = 600;

// The five "0"/"1" flags of the chosen reports.
std::string ReportFlagsOf(const CfReportChoice& c);

// The guard of both commands: "個別" with no room shown. The message is
// returned, empty when the run may go on.
std::string ReportRoomGuard(const CfReportChoice& c, const CfEditor& e);

// Runs the chosen reports of the chosen rooms onto the canvas (print) or
// into the export grid (export: canvas null; rows appended from the grid's
// end). With "全部屋" every room of the active tab is loaded into the
// editor in turn and the room grid's row is left on the last one. The
// first page number of a print is read from FirstPage (not a whole number:
// throws std::invalid_argument; an export does not read it). Errors of a
// room's reports propagate.
void RunTypeAReports(CfReportSource& src, const CfReportChoice& c, const std::string& flags, PageCanvas* canvas,
                     std::vector<CfExportRow>* grid);

// A print run laid out on a recording canvas of the logical page; the
// recording is the document. Throws what the run throws.
std::shared_ptr<RecordingCanvas> LayOutTypeAReports(CfReportSource& src, const CfReportChoice& c);

// The job that draws a laid-out document onto the printer's page.
PrintJob TypeAReportJob(std::shared_ptr<const RecordingCanvas> pages);

}  // namespace vorb
