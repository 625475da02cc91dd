/*
 * Paints the measuring ruler pop-up from a RulerPicture. It fills a white ground, then draws
 * either the scale (a centre line plus each mark's line, end dot and value) or the grid (x and y
 * mark lines, their values, and dots where marks cross). It ends with a frame, blue for the grid
 * and red for the scale. Highlight indexes marks on the scale and grid points on the grid.
 */
#include "plan/draw/MeasureRulerPaint.h"

#include <QFont>
#include <QPainter>

#include "common/draw/WinColor.h"

namespace vorb {

namespace {

// Colours as the ruler stores them (0x00BBGGRR).
constexpr int32_t kBlue = 0xFF0000, kRed = 0x0000FF, kCyan = 0xFFFF00;

QPointF End(const RulerMark& k) { return {k.X2, k.Y2}; }

void Dot(QPainter& p, QPointF c, const QColor& colour) {
  p.setPen(QPen(colour, 1));
  p.setBrush(colour);
  // The 5×5 box starts 2 pixels up and left of the point, so the dot is centred on it.
  p.drawEllipse(QRectF(c.x() - 2, c.y() - 2, 5, 5));
  p.setBrush(Qt::NoBrush);
}

// Text placed by its top-left corner.
void TextAt(QPainter& p, qreal x, qreal y, const QString& s) {
  const QFontMetrics fm(p.font());
  p.drawText(QPointF(x, y + fm.ascent()), s);
}

void PaintScale(QPainter& p, const RulerPicture& r) {
  const QColor blue = FromWinColor(kBlue);
  const float x0 = static_cast<float>(r.Width / 2);
  p.setPen(QPen(blue, 1));
  p.drawLine(QPointF(x0, r.Height - 10), QPointF(x0, 10));
  // Values are written on an opaque white ground so they stay readable over the mark lines; the
  // mode is reset after the loop.
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(Qt::white);
  for (size_t i = 0; i < r.Marks.size(); ++i) {
    const RulerMark& k = r.Marks[i];
    // The highlighted mark's line, dot and value are all red.
    const QColor c = static_cast<int32_t>(i) == r.Highlight ? FromWinColor(kRed) : blue;
    p.setPen(QPen(c, 1));
    p.drawLine(QPointF(k.X1, k.Y1), End(k));
    Dot(p, End(k), c);
    p.setPen(c);
    TextAt(p, k.X2 + 8, k.Y2 - 5, QString::number(k.Value));
  }
  p.setBackgroundMode(Qt::TransparentMode);
}

void PaintGrid(QPainter& p, const RulerPicture& r) {
  const QColor blue = FromWinColor(kBlue), cyan = FromWinColor(kCyan), red = FromWinColor(kRed);
  // An out-of-range Highlight lights nothing.
  const RulerGridPoint* lit = r.Highlight >= 0 && static_cast<size_t>(r.Highlight) < r.Points.size()
                                  ? &r.Points[static_cast<size_t>(r.Highlight)]
                                  : nullptr;
  QFont f(QStringLiteral("IPAGothic"));
  f.setPixelSize(11);
  p.setFont(f);
  for (size_t i = 0; i < r.Marks.size(); ++i) {
    const RulerMark& k = r.Marks[i];
    const bool litMark = lit && (lit->XMark == static_cast<int32_t>(i) || lit->YMark == static_cast<int32_t>(i));
    // Half marks are hidden unless HalfShown is set, but a half mark through the lit point is
    // drawn anyway.
    if (k.Half && !r.HalfShown && !litMark) continue;
    p.setPen(QPen(litMark ? red : k.Half ? cyan : blue, 1));
    p.drawLine(QPointF(k.X1, k.Y1), QPointF(k.X2, k.Y2));
    // Half marks carry no value text.
    if (k.Half) continue;
    p.setPen(blue);
    if (k.Axis == 0) {
      p.save();
      // X-axis values are turned to run upwards from 10 pixels above the bottom, just left of
      // their mark.
      p.translate(k.X1 - 5, r.Height - 10);
      p.rotate(-90);
      TextAt(p, 0, 0, QString::number(k.Value));
      p.restore();
    } else {
      TextAt(p, 10, k.Y1 - 5, QString::number(k.Value));
    }
  }
  for (size_t i = 0; i < r.Points.size(); ++i) {
    const RulerGridPoint& g = r.Points[i];
    if (g.Half && !r.HalfShown) continue;
    // Each dot sits at its x mark's X1 and its y mark's Y1, so XMark and YMark must index Marks.
    const RulerMark &mx = r.Marks[static_cast<size_t>(g.XMark)], &my = r.Marks[static_cast<size_t>(g.YMark)];
    // The lit point is matched by address, so only the entry Highlight names turns red.
    Dot(p, QPointF(mx.X1, my.Y1), lit == &g ? red : blue);
  }
}

}  // namespace

void PaintMeasureRuler(QPainter& p, const RulerPicture& r) {
  p.save();
  p.fillRect(QRect(0, 0, r.Width, r.Height), Qt::white);
  if (r.Grid)
    PaintGrid(p, r);
  else
    PaintScale(p, r);
  p.setPen(QPen(FromWinColor(r.Grid ? kBlue : kRed), 1));
  p.setBrush(Qt::NoBrush);
  // The frame is inset one pixel so its right and bottom edges fall inside Width × Height.
  p.drawRect(QRect(0, 0, r.Width - 1, r.Height - 1));
  p.restore();
}

}  // namespace vorb
