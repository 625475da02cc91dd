/*
 * Paints a room's basis sketch into a box, and also a take-off page into a box. The sketch's
 * bounds cover every line end and text anchor. The sketch is scaled evenly to fit the box less an
 * 8-pixel margin, centred, with y flipped so larger y draws higher. The box page reuses the sheet
 * drawing through a canvas built on the painter.
 */
#include "plan/draw/FiniSketchPaint.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "common/draw/PageCanvas.h"
#include "common/draw/WinColor.h"
#include "plan/draw/FiniSheetPaint.h"

namespace vorb {

namespace {

constexpr int kMargin = 8;

}  // namespace

void PaintFiniSketch(QPainter& p, const QRect& box, const FiniSketch& s) {
  // An empty sketch draws nothing, which also keeps the bounds below from staying at their
  // sentinel values.
  if (s.Lines.empty() && s.Texts.empty()) return;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  auto take = [&](float x, float y) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  };
  for (const FiniSketch::Line& l : s.Lines) {
    take(l.X1, l.Y1);
    take(l.X2, l.Y2);
  }
  for (const FiniSketch::Text& t : s.Texts) take(t.X, t.Y);
  const double w = std::max(1, box.width() - 2 * kMargin), h = std::max(1, box.height() - 2 * kMargin);
  const double dx = x1 - x0, dy = y1 - y0;
  // A sketch of one point or one straight line keeps a scale of its other side.
  const double scale = std::min(dx > 0 ? w / dx : 1e9, dy > 0 ? h / dy : 1e9);
  const double k = scale >= 1e9 ? 1.0 : scale;
  // Centred in the box.
  const double left = box.left() + kMargin + (w - dx * k) / 2, top = box.top() + kMargin + (h - dy * k) / 2;
  // y is measured down from the top bound y1, so the sketch's larger y appears higher on screen.
  auto at = [&](float x, float y) { return QPointF(left + (x - x0) * k, top + (y1 - y) * k); };
  p.save();
  // Lines of one pixel, crisp as the plan's.
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const FiniSketch::Line& l : s.Lines) {
    p.setPen(QPen(FromWinColor(static_cast<int32_t>(l.Colour)), 1));
    p.drawLine(at(l.X1, l.Y1), at(l.X2, l.Y2));
  }
  const QFontMetrics fm(p.font());
  for (const FiniSketch::Text& t : s.Texts) {
    p.setPen(FromWinColor(static_cast<int32_t>(t.Colour)));
    // Drawn from the text's top.
    p.drawText(at(t.X, t.Y) + QPointF(0, fm.ascent()), QString::fromStdString(t.Str));
  }
  p.restore();
}

void PaintFiniBoxPage(QPainter& p, QPaintDevice& device, const QRect& box, const FiniSheetPage& page) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.translate(box.topLeft());
  // Translating to the box corner makes the page's pixel coordinates start at the box's top left.
  // The orientation callback always answers the box size.
  PainterCanvas canvas(p, device, box.size(), [&box](PageOrientation) { return box.size(); });
  DrawFiniSheetPage(canvas, page);
  p.restore();
}

}  // namespace vorb
