#include "plan/draw/FiniSheetPaint.h"

#include "common/draw/QtText.h"

namespace vorb {

void DrawFiniSheetPage(PageCanvas& canvas, const FiniSheetPage& page) {
  canvas.SetPen(1, PenStyle::Solid, Qt::black);
  for (const FiniSheetPage::Line& l : page.Lines) canvas.Line(l.X1, l.Y1, l.X2, l.Y2);
  PrintFont font;
  font.name = QStringLiteral("ＭＳ ゴシック");
  font.points = 8;
  for (const FiniSheetPage::Text& t : page.Texts) {
    font.bold = t.Bold;
    canvas.SetFont(font);
    canvas.Text(t.X, t.Y, Q(t.Str));
  }
}

PrintJob FiniSheetJob(const QString& title, FiniSheetLayout layout) {
  PrintJob job;
  job.title = title;
  job.landscape = true;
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
