/*
 * Builds the print job of a totals sheet: landscape, one document, drawn on whatever canvas the
 * job is given. Column widths and font size are chosen once from the whole sheet. Rows are then
 * split into pages, with row 0 repeated as a shaded heading on each page and the title numbered
 * per page.
 */
#include "takeoff/draw/ShukeiPrint.h"

#include <algorithm>

#include "common/Cp932.h"
#include "common/draw/QtText.h"

namespace vorb {

PrintJob ShukeiSheetJob(const ShukeiGrid& sheet, const QString& title) {
  PrintJob job;
  job.title = title;
  job.landscape = true;
  job.draw = [sheet, title](PageCanvas& c) {
    // Columns as wide as their longest text in half-width characters; the
    // font shrinks until the sheet fits across the page.
    const int cols = sheet.ColCount();
    // Each column's width is in half-width characters: its longest cell plus one, and at least 1.
    std::vector<size_t> chars(static_cast<size_t>(cols), 1);
    for (const auto& row : sheet.Cells)
      for (int k = 0; k < cols && k < static_cast<int>(row.size()); ++k)
        chars[static_cast<size_t>(k)] = std::max(chars[static_cast<size_t>(k)], Cp932Length(row[static_cast<size_t>(k)]) + 1);
    size_t total = 0;
    for (size_t n : chars) total += n;
    const int margin = c.Resolution() / 3;
    const int usable = c.PageWidth() - 2 * margin;
    double points = 9;
    // A half-width character of the fixed-pitch face is half a point size wide.
    auto charWidth = [&](double pt) { return pt / 2 / 72 * c.Resolution(); };
    while (points > 4 && charWidth(points) * static_cast<double>(total) > usable) points -= 0.5;
    const double cw = charWidth(points);
    const int rowHeight = static_cast<int>(points * 1.6 / 72 * c.Resolution());
    PrintFont font{QStringLiteral("ＭＳ ゴシック"), points, false, true};
    std::vector<int> x(static_cast<size_t>(cols) + 1, margin);
    for (int k = 0; k < cols; ++k)
      x[static_cast<size_t>(k) + 1] = x[static_cast<size_t>(k)] + static_cast<int>(cw * static_cast<double>(chars[static_cast<size_t>(k)]));
    const int top = margin + rowHeight * 2;
    // Data rows per page after the title line and the heading row; at least 1.
    const int perPage = std::max(1, (c.PageHeight() - top - margin) / rowHeight - 1);
    int page = 1;
    auto drawRow = [&](const std::vector<std::string>& row, int y, bool bold) {
      font.bold = bold;
      c.SetFont(font);
      for (int k = 0; k < cols && k < static_cast<int>(row.size()); ++k)
        c.Text(x[static_cast<size_t>(k)] + static_cast<int>(cw / 2), y + rowHeight / 5, Q(row[static_cast<size_t>(k)]));
      c.SetPen(0);
      c.Line(x.front(), y + rowHeight, x.back(), y + rowHeight);
    };
    // Data rows start at index 1. The bound of at least 2 prints one page even for a sheet with no
    // data rows.
    for (int first = 1; first < std::max(2, sheet.RowCount()); first += perPage, ++page) {
      if (page > 1) c.NewPage();
      font.bold = true;
      c.SetFont(font);
      c.Text(margin, margin, title + QStringLiteral("  (%1)").arg(page));
      int y = top;
      if (sheet.RowCount() > 0) {
        c.Fill(x.front(), y, x.back(), y + rowHeight, QColor(0xD2, 0xFF, 0xD2));
        drawRow(sheet.Cells[0], y, true);
      }
      y += rowHeight;
      for (int r = first; r < std::min(sheet.RowCount(), first + perPage); ++r, y += rowHeight)
        drawRow(sheet.Cells[static_cast<size_t>(r)], y, false);
      c.SetPen(0);
      // Column lines run from the heading's top to below the last row drawn on this page.
      for (int xe : x) c.Line(xe, top, xe, y);
      c.Line(x.front(), top, x.back(), top);
    }
  };
  return job;
}

}  // namespace vorb
