#include "specs/draw/ShiyoHokyoSketch.h"

#include <QPainter>
#include <QPolygon>

namespace vorb {

namespace {

const QColor kOutline(0, 0, 255);
const QColor kMark(255, 0, 0);

void Pen(QPainter& p, const QColor& c, Qt::PenStyle style = Qt::SolidLine, int width = 1) {
  QPen pen(c);
  pen.setStyle(style);
  pen.setWidth(width);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
}

void Disc(QPainter& p, int x, int y) {
  p.setPen(kMark);
  p.setBrush(kMark);
  p.drawEllipse(QPoint(x, y), 3, 3);
  p.setBrush(Qt::NoBrush);
}

// The section shared by both sketches: column stub from v to the top of
// the base, the base from `top` to `base` rows, the beam to the right.
void Section(QPainter& p, QSize box, int u, int v, int top, int base) {
  Pen(p, kOutline);
  const QPoint pts[] = {{3 * u, v},        {3 * u, top * v},  {u, top * v},     {u, base * v},
                        {7 * u, base * v}, {7 * u, top * v},  {5 * u, top * v}, {5 * u, v}};
  p.drawPolyline(pts, 8);
  p.drawLine(5 * u, v, box.width(), v);
  p.drawLine(5 * u, 4 * v, box.width(), 4 * v);
  Pen(p, kOutline, Qt::DotLine);
  p.drawLine(7 * u, top * v, 7 * u, 4 * v);
}

// Bar A: down the joint's side and along the base.
void BarA(QPainter& p, int u, int v, int base) {
  Pen(p, Qt::black, Qt::SolidLine, 2);
  const int x = 7 * u - 5;
  p.drawLine(x, 3 * v, x, base * v - 5);
  p.drawLine(x, base * v - 5, 6 * u, base * v - 5);
  for (int y : {3 * v, 4 * v, 6 * v, base * v - 5}) Disc(p, x, y);
  Disc(p, 6 * u, base * v - 5);
  p.setPen(Qt::black);
  p.drawText(x - 14, 3 * v - 2, "A");
}

void Legend(QPainter& p, int u, int v, int top, int base) {
  p.setPen(Qt::black);
  const QFontMetrics fm(p.font());
  p.drawText(10, 10 + fm.ascent(), QString::fromUtf8("H：ﾍﾞｰｽ高"));
  p.drawText(10, 25 + fm.ascent(), QString::fromUtf8("D：増ｺﾝ高"));
  p.drawText(u - 12, (top + base) * v / 2 + fm.ascent() / 2, "H");
  p.drawText(7 * u + 4, (top + 4) * v / 2 + fm.ascent() / 2, "D");
}

}  // namespace

void DrawHokyoSketch1(QPainter& p, QSize box) {
  const int u = box.width() / 8, v = box.height() / 10;
  Section(p, box, u, v, 6, 9);
  BarA(p, u, v, 9);
  Legend(p, u, v, 6, 9);
}

void DrawHokyoSketch2(QPainter& p, QSize box) {
  const int u = box.width() / 8, v = box.height() / 20;
  Section(p, box, u, v, 7, 10);
  BarA(p, u, v, 10);
  // Bar B and the beam's face.
  Pen(p, Qt::black, Qt::SolidLine, 2);
  p.drawLine(6 * u - 3, 3 * v, 6 * u - 3, 8 * v);
  Pen(p, Qt::black);
  p.drawLine(5 * u + 2, 3 * v, 5 * u + 2, 8 * v);
  // Bars C across the joint.
  Pen(p, Qt::black, Qt::SolidLine, 2);
  for (int i = 0; i < 4; ++i) {
    const int y = 4 * v + i * (v - 2);
    p.drawLine(5 * u - v, y, 7 * u - 5, y);
  }
  p.setPen(Qt::black);
  p.drawText(5 * u - v - 12, 4 * v + 6, "C");
  Legend(p, u, v, 7, 10);

  // Plan of the footing: bar C runs around the beam.
  Pen(p, kOutline);
  p.drawRect(QRect(QPoint(u, 11 * v), QPoint(7 * u, 19 * v)));
  p.drawLine(3 * u, 14 * v, box.width(), 14 * v);
  p.drawLine(3 * u, 16 * v, box.width(), 16 * v);
  Pen(p, Qt::black, Qt::SolidLine, 2);
  const QPoint c[] = {{7 * u - 5, 14 * v - 8}, {3 * u - 8, 14 * v - 8}, {3 * u - 8, 16 * v + 8}, {7 * u - 5, 16 * v + 8}};
  p.drawPolyline(c, 4);
  Disc(p, 7 * u - 5, 14 * v - 8);
  Disc(p, 7 * u - 5, 16 * v + 8);
  Pen(p, kMark);
  p.drawLine(7 * u + 6, 14 * v - 8, 7 * u + 6, 16 * v + 8);
  p.drawText(7 * u + 10, 15 * v + 4, "L");
}

}  // namespace vorb
