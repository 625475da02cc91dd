/*
 * Draws the two printed sheets of the fittings forms onto a PageCanvas, in the page's own units:
 * the register's stored rows and one floor's bulk-input rows. Each Draw function measures the page
 * and sets the shared font and pen once. It draws a framed grid with captions and headings through
 * a per-page lambda, then fills the rows, starting a new page with a fresh grid each time a page
 * is full. When there are no rows it draws nothing and returns 0; otherwise it returns the page
 * count.
 */
#include "fittings/draw/TateguPrint.h"

#include <algorithm>

#include "common/draw/QtText.h"
#include "shell/Global.h"

namespace vorb {

namespace {

void SetUp(PageCanvas& c) {
  PrintFont f;
  f.name = QStringLiteral("ＭＳ ゴシック");
  f.points = 8;
  f.fixedPitch = true;
  c.SetFont(f);
  c.SetPen(3);
}

}  // namespace

// Counts from row 1 up to the first row with an empty shape, so a row with a shape after a gap is
// not printed; the count is at most kTateguRows.
int RegisterPrintedRows(const Tfm_TateguData& d) {
  int n = 0;
  while (n < kTateguRows && !d.Cells[static_cast<size_t>(n + 1)][kColShape].empty()) ++n;
  return n;
}

int DrawRegisterPages(PageCanvas& c, const Tfm_TateguData& d, const std::string& projectName) {
  const int rows = RegisterPrintedRows(d);
  if (rows == 0) return 0;
  SetUp(c);
  const int W = c.PageWidth(), H = c.PageHeight();
  // L is the left margin and T the top, an eighth of the height. C is one of 18 columns (two
  // halves of 9), R is a 32nd of what lies below T, and B is the bottom. The frame holds a heading
  // band plus 30 row bands.
  const int L = 200, T = H * 25 / 200, C = (W - 200) / 18, R = (H - T) / 32, B = H - R;
  const char* heads[9] = {"No", "建具名称", "形状", "", "a", "b", "c", "d", "e"};
  auto page = [&] {
    c.Rectangle(L, T, W - 1, B - 1);
    for (int k = 1; k <= 17; ++k) c.Line(L + k * C, T, L + k * C, B - 1);
    for (int j = 1; j <= 30; ++j) c.Line(L, T + j * R, W, T + j * R);
    c.Text(L + 10, T - T / 6, "建具開口　");
    c.Text(L + 10, B + T / 75, Q(projectName));
    c.Text(W / 5 * 4, B + T / 75, "建具開口");
    for (int h = 0; h < 2; ++h)
      for (int k = 0; k < 9; ++k) c.Text(L + 10 + C * (k + 9 * h), T + T / 30, heads[k]);
  };
  // The printed order is name, shape, wall beam, then sizes a..e, matching heads; the wall beam's
  // heading is blank.
  const int order[8] = {kColName, kColShape, kColWallBeam, 4, 5, 6, 7, 8};
  int pages = 1;
  page();
  for (int i = 0; i < rows; ++i) {
    // There are 60 rows a page: rows 0..29 of a page fill the left half and 30..59 the right half.
    if (i > 0 && i % 60 == 0) {
      c.NewPage();
      page();
      ++pages;
    }
    const TateguRow& row = d.Cells[static_cast<size_t>(i + 1)];
    // For example, i = 75 is on page 2 with h = (75/30)%2 = 0, so it is in the left half, in band
    // 75%30+1 = 16.
    const int h = (i / 30) % 2;
    const int y = T + (i % 30 + 1) * R + T / 60;
    c.Text(L + 10 + 9 * h * C, y, Q(PadLeftBlanks(std::to_string(i + 1), 4)));
    for (int k = 1; k <= 8; ++k) {
      const std::string& cell = row[static_cast<size_t>(order[k - 1])];
      // A size of 0.000 prints as dots.
      c.Text(L + 5 + C * (9 * h + k), y, Q(PadLeftBlanks(cell == "0.000" ? "..." : cell, 8)));
    }
  }
  return pages;
}

int DrawBulkPages(PageCanvas& c, const TEasyTateguData& d, const std::string& projectName) {
  // Bounded by the committed rows, by 10,000 and by the grid's data rows (row 0 holds headings).
  const int rows = std::min({d.RowCount, 10000, d.GridRows() - 1});
  if (rows <= 0) return 0;
  SetUp(c);
  const int W = c.PageWidth(), H = c.PageHeight();
  // 15 columns share the width beside the 200-unit margin, and the rows are measured as on the
  // register sheet.
  const int T = H * 25 / 200, C = (W - 200) / 15, R = (H - T) / 32;
  const char* heads[kBulkColumns] = {"No",       "建具名称", "壁名称",   "建具位置",     "箇所数",
                                     "【縦】径", "縦総本数", "【横】径", "横総本数",     "【斜】径",
                                     "斜総本数", "縦補強長", "コンクリ控除", "型枠控除", "鉄筋控除"};
  auto page = [&] {
    c.Rectangle(200, T, W - 1, H - R - 1);
    for (int j = 1; j <= 14; ++j) c.Line(200 + j * C, T, 200 + j * C, H - R - 1);
    for (int k = 1; k <= 30; ++k) c.Line(200, T + k * R, W, T + k * R);
    c.Text(210, T - H / 48, "建具一括入力　");
    c.Text(210, H + H / 600 - R, Q(projectName));
    c.Text(W / 5 * 4, H + H / 600 - R, "建具一括入力");
    for (int k = 0; k < kBulkColumns; ++k) c.Text(210 + k * C, T + H / 240, heads[k]);
  };
  int pages = 1;
  page();
  for (int i = 0; i < rows; ++i) {
    if (i > 0 && i % 30 == 0) {
      c.NewPage();
      page();
      ++pages;
    }
    const BulkGridRow& row = d.Cells[static_cast<size_t>(i + 1)];
    const int y = T + H / 480 + (i % 30 + 1) * R;
    for (int j = 0; j < kBulkColumns; ++j) {
      // Column 0 prints the running number, not the stored cell.
      const std::string cell = j == 0 ? std::to_string(i + 1) : row[static_cast<size_t>(j)];
      c.Text(205 + j * C, y, Q(PadLeftBlanks(cell, 8)));
    }
  }
  return pages;
}

}  // namespace vorb
