/*
 * Draws the data-check list on landscape pages. Each page frames a grid of seven blocks of
 * cellsPerRow columns by 30 lines, and the rows fill one block from top to bottom before moving to
 * the next, 210 rows per page. DataCheckPrintJob wraps this drawing in a print job whose callback
 * captures its own copies of the arguments.
 */
#include "calc/forms/CalcMenuPrint.h"

namespace vorb {

void DrawDataCheckPages(PageCanvas& canvas, const std::vector<std::vector<std::string>>& rows, int cellsPerRow,
                        const std::string& title, const std::string& projectName) {
  const int W = canvas.PageWidth(), H = canvas.PageHeight();
  const int L = 200;
  const int T = H * 25 / 200;
  // Seven blocks of cellsPerRow cells across the page.
  const int cells = 7 * cellsPerRow;
  const int cw = (W - 200) / cells;
  // The frame starts one eighth of the way down the page. rh splits the rest into 31 bands: 30
  // hold the list lines and the last one, below B, holds the footer with the project name and
  // title.
  const int rh = (H - T) / 31;
  const int B = H - rh;
  const QString titleText = QString::fromStdString(title);
  auto beginPage = [&] {
    canvas.SetFont(PrintFont{QStringLiteral("ＭＳ 明朝"), cellsPerRow == 3 ? 8.0 : 7.0});
    canvas.SetPen(3);
    canvas.Polyline({{L, T}, {W - 1, T}, {W - 1, B - 1}, {L, B - 1}, {L, T}});
    for (int j = 1; j < cells; ++j) canvas.Line(L + cw * j, T, L + cw * j, B - 1);
    for (int k = 1; k <= 29; ++k) canvas.Line(L, T + rh * k, W, T + rh * k);
    canvas.Text(L + 10, T - T / 6, titleText);
    canvas.Text(L + 10, B + T / 75, QString::fromStdString(projectName));
    canvas.Text(W / 5 * 4, B + T / 75, titleText);
  };
  beginPage();
  for (size_t i = 0; i < rows.size() && i < 501; ++i) {
    if (i > 0 && i % 210 == 0) {
      canvas.NewPage();
      beginPage();
    }
    const int block = static_cast<int>(i / 30) % 7;
    const int line = static_cast<int>(i % 30);
    for (int c = 0; c < cellsPerRow && c < static_cast<int>(rows[i].size()); ++c)
      canvas.Text(L + 5 + block * cellsPerRow * cw + c * cw, T + line * rh + T / 60,
                  QString::fromStdString(rows[i][static_cast<size_t>(c)]));
  }
}

PrintJob DataCheckPrintJob(const std::vector<std::vector<std::string>>& rows, int cellsPerRow,
                           const std::string& title, const std::string& projectName) {
  PrintJob job;
  job.title = QString::fromStdString(title);
  job.landscape = true;
  job.draw = [rows, cellsPerRow, title, projectName](PageCanvas& canvas) {
    DrawDataCheckPages(canvas, rows, cellsPerRow, title, projectName);
  };
  return job;
}

}  // namespace vorb
