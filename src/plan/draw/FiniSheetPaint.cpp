/*
 * Draws laid-out take-off sheet pages on a print canvas in three passes: fills, then lines, then
 * texts, so texts sit on top. It also wraps a layout function into a landscape print job. The job
 * lays out its pages only when the canvas is drawn, at that canvas's page size, and starts a new
 * page before each page after the first.
 */
#include "plan/draw/FiniSheetPaint.h"

#include <cmath>

#include "common/draw/QtText.h"
#include "common/draw/WinColor.h"

namespace vorb {

void DrawFiniSheetPage(PageCanvas& canvas, const FiniSheetPage& page) {
  // Stored colours are handed to FromWinColor as int32_t.
  auto colour = [](uint32_t c) { return FromWinColor(static_cast<int32_t>(c)); };
  for (const FiniSheetPage::Fill& f : page.Fills) {
    std::vector<QPoint> points;
    points.reserve(f.Points.size());
    for (const auto& pt : f.Points) points.emplace_back(pt[0], pt[1]);
    // Fills with fewer than three points are skipped.
    if (points.size() >= 3) canvas.FillPolygon(points, colour(f.Colour));
  }
  for (const FiniSheetPage::Line& l : page.Lines) {
    canvas.SetPen(l.Width, PenStyle::Solid, colour(l.Colour));
    canvas.Line(l.X1, l.Y1, l.X2, l.Y2);
  }
  PrintFont font;
  font.name = QStringLiteral("ＭＳ ゴシック");
  for (const FiniSheetPage::Text& t : page.Texts) {
    // For the size below: a height of 50 pixels at 600 dpi gives 6 points. A non-positive height
    // uses 8 points, and a resolution under 1 counts as 1.
    font.bold = t.Bold;
    // A height in pixels becomes points at the page's resolution.
    font.points = t.Height > 0 ? t.Height * 72.0 / std::max(1, canvas.Resolution()) : 8;
    font.escapement = t.Escapement;
    font.underline = t.Underline;
    canvas.SetFont(font);
    if (t.WhiteGround) {
      // The ground turns with the text about its top left.
      const QSize e = canvas.TextExtent(Q(t.Str));
      // Escapement is in tenths of a degree. The ground's corners are turned by that angle about
      // the text's anchor, with screen y pointing down.
      const double a = t.Escapement * 3.14159265358979 / 1800.0, c = std::cos(a), s = std::sin(a);
      auto at = [&](double u, double v) {
        return QPoint(t.X + static_cast<int>(std::lround(u * c + v * s)),
                      t.Y + static_cast<int>(std::lround(v * c - u * s)));
      };
      canvas.FillPolygon({at(0, 0), at(e.width(), 0), at(e.width(), e.height()), at(0, e.height())}, Qt::white);
    }
    canvas.SetPen(1, PenStyle::Solid, colour(t.Colour));
    canvas.Text(t.X, t.Y, Q(t.Str));
  }
}

PrintJob FiniSheetJob(const QString& title, FiniSheetLayout layout) {
  PrintJob job;
  job.title = title;
  job.landscape = true;
  // The layout is moved into the closure, so the job owns it for as long as it lives.
  job.draw = [layout = std::move(layout)](PageCanvas& canvas) {
    const std::vector<FiniSheetPage> pages = layout(canvas.PageWidth(), canvas.PageHeight());
    for (size_t i = 0; i < pages.size(); ++i) {
      if (i > 0) canvas.NewPage();
      DrawFiniSheetPage(canvas, pages[i]);
    }
  };
  return job;
}

}  // namespace vorb
