/*
 * Draws the printed specification sheet and wraps it in a print job. ShiyoSheetJob copies the
 * cells and the two names into the job's draw callback, and that callback runs DrawShiyoSheet once
 * per page draw. Both the page title and the job title come from ShiyoSheetTitle.
 */
#include "common/draw/QtText.h"
#include "specs/draw/ShiyoPrint.h"

namespace vorb {

namespace {

constexpr int kRows = 35;
constexpr int kCols = 12;

}  // namespace

std::string ShiyoSheetTitle(const std::string& partName, const std::string& typeName) {
  return "{仕様} " + partName + "  " + typeName;
}

void DrawShiyoSheet(PageCanvas& c, const ShiyoSheetCells& cells, const std::string& partName,
                    const std::string& typeName) {
  const int W = c.PageWidth() - 10;
  const int H = c.PageHeight() - 100;
  // g is 8.9% of the width and sets the small insets; y0 leaves a top band of H/12 for the title.
  // For example, W = 1000 and H = 700 give g = 89, x0 = 0, cw = 83, y0 = 58, h = 18 and bottom =
  // 682.
  const int g = W * 89 / 1000;
  const int x0 = g / 120;
  const int y0 = H * 25 / 300;
  const int cw = (W - x0) / kCols;
  const int h = (H - y0) / kRows;
  const int bottom = H - h;

  c.SetPen(6, PenStyle::Solid);
  c.Polyline({QPoint(x0, y0), QPoint(W - 1, y0), QPoint(W - 1, bottom - 1), QPoint(x0, bottom - 1), QPoint(x0, y0)});
  c.SetPen(2, PenStyle::Solid);
  // The 11 inner column rules sit at the 12-column pitch and run down to the 34th row line.
  for (int i = 1; i <= 11; ++i) c.Line(x0 + cw * i, y0, x0 + cw * i, y0 + 34 * h);
  for (int j = 1; j <= 33; ++j) c.Line(x0, y0 + j * h, W, y0 + j * h);

  PrintFont font{QStringLiteral("ＭＳ Ｐ明朝"), 12, false, true};
  c.SetFont(font);
  c.Text(x0 + g / 3, y0 - y0 / 3, Q(ShiyoSheetTitle(partName, typeName)));
  font.points = 10;
  c.SetFont(font);
  // Rows past 35 and columns past 12 are dropped, and missing rows or cells stay blank, so ragged
  // input is drawn without indexing out of range.
  for (int row = 0; row < kRows && row < static_cast<int>(cells.size()); ++row)
    for (int col = 0; col < kCols && col < static_cast<int>(cells[static_cast<size_t>(row)].size()); ++col) {
      const std::string& t = cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
      if (!t.empty()) c.Text(x0 + cw * col + g / 60, y0 + h * row + y0 / 20, Q(t));
    }
}

PrintJob ShiyoSheetJob(const ShiyoSheetCells& cells, const std::string& partName, const std::string& typeName) {
  PrintJob job;
  job.title = Q(ShiyoSheetTitle(partName, typeName));
  job.landscape = true;
  // The lambda captures by value, so the job can be drawn after the caller's arguments are gone.
  job.draw = [cells, partName, typeName](PageCanvas& c) { DrawShiyoSheet(c, cells, partName, typeName); };
  return job;
}

}  // namespace vorb
