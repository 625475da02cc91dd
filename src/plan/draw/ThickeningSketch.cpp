/*
 * Draws a schematic member section for one of five thickening configurations on a grid of
 * fifteenths of the width and tenths of the height. DrawThickeningSketch draws the blue section
 * outline, then a dotted line, the black bar run, green bar dots and red dimension lines labelled
 * a, b, W and H. The choice of which pieces to draw, and where, depends on the configuration. The
 * helpers here each save and restore the painter, so their pens and brushes do not carry over.
 */
#include "plan/draw/ThickeningSketch.h"

#include <QPainter>
#include <QPainterPath>

namespace vorb {

namespace {

enum Config { kTop = 0, kBottom = 1, kSide = 2, kSideTop = 3, kSideBottom = 4 };

// Positions in units of a fifteenth of the width and a tenth of the height.
struct Grid {
  // u and v come from integer division: width 300 and height 200 give 20 each, so grid point (6,
  // 2) is at (120, 40).
  double u, v;
  QPointF at(double x, double y) const { return {x * u, y * v}; }
};

void Dot(QPainter& p, QPointF c, const QColor& colour) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(c, 3, 3);
  p.restore();
}

void Label(QPainter& p, QPointF at, const char* text) {
  p.save();
  p.setPen(Qt::black);
  // The text is centred in a 20 × 16 box about at.
  p.drawText(QRectF(at.x() - 10, at.y() - 8, 20, 16), Qt::AlignCenter, QString::fromLatin1(text));
  p.restore();
}

// A red dimension line with black ticks at its ends.
void Dimension(QPainter& p, const Grid& g, double x1, double y1, double x2, double y2) {
  p.save();
  p.setPen(QPen(Qt::red, 1));
  p.drawLine(g.at(x1, y1), g.at(x2, y2));
  p.setPen(QPen(Qt::black, 1));
  // Equal x ends mean a vertical line with horizontal end ticks; any other line gets vertical
  // ticks, each 6 pixels long.
  const bool vertical = x1 == x2;
  for (QPointF e : {g.at(x1, y1), g.at(x2, y2)}) {
    if (vertical)
      p.drawLine(e - QPointF(3, 0), e + QPointF(3, 0));
    else
      p.drawLine(e - QPointF(0, 3), e + QPointF(0, 3));
  }
  p.restore();
}

void Dotted(QPainter& p, const Grid& g, std::initializer_list<QPointF> points) {
  p.save();
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  QPolygonF line;
  for (QPointF q : points) line << g.at(q.x(), q.y());
  p.drawPolyline(line);
  p.restore();
}

void Bar(QPainter& p, const Grid& g, std::initializer_list<QPointF> points, bool closed) {
  p.save();
  p.setPen(QPen(Qt::black, 2));
  QPolygonF line;
  for (QPointF q : points) line << g.at(q.x(), q.y());
  // closed joins the last point back to the first, which the side configurations use to loop the
  // bars round the section.
  if (closed)
    p.drawPolygon(line);
  else
    p.drawPolyline(line);
  p.restore();
}

}  // namespace

void DrawThickeningSketch(QPainter& p, int32_t width, int32_t height, int32_t configuration) {
  // Any value outside 0 to 4, such as −1, returns before the painter is touched.
  if (configuration < 0 || configuration > kSideBottom) return;
  const Grid g{width / 15 * 1.0, height / 10 * 1.0};
  const QColor green(0, 160, 0), maroon(128, 0, 0);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::blue, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(g.at(6, 2), g.at(10, 7)));
  const bool twoFaces = configuration >= kSideTop;
  // For the two-face configurations the W line spans 7 to 10 instead of 6 to 10.
  Dimension(p, g, twoFaces ? 7 : 6, 8, 10, 8);  // the width under the section
  switch (configuration) {
    case kTop:
      Dotted(p, g, {{6, 3.5}, {10, 3.5}});
      Bar(p, g, {{6.5, 5}, {6.5, 2.25}, {9.5, 2.25}, {9.5, 5}}, false);
      Dot(p, g.at(6.5, 2.25), green);
      Dot(p, g.at(9.5, 2.25), green);
      Dimension(p, g, 10.5, 2, 10.5, 3.5);
      Label(p, g.at(11.2, 2.25), "a");
      Label(p, g.at(8, 8.6), "W");
      Dimension(p, g, 12, 3, 12, 7);
      Label(p, g.at(12.7, 4.25), "H");
      break;
    case kBottom:
      Dotted(p, g, {{6, 5.5}, {10, 5.5}});
      Bar(p, g, {{6.5, 4}, {6.5, 6.75}, {9.5, 6.75}, {9.5, 4}}, false);
      Dot(p, g.at(6.5, 6.75), green);
      Dot(p, g.at(9.5, 6.75), green);
      Dimension(p, g, 10.5, 5.5, 10.5, 7);
      Label(p, g.at(11.2, 6), "a");
      Label(p, g.at(8, 8.6), "W");
      Dimension(p, g, 12, 2, 12, 5.5);
      Label(p, g.at(12.7, 4), "H");
      break;
    case kSide:
      Dotted(p, g, {{8.5, 2}, {8.5, 7}});
      Bar(p, g, {{6.5, 2.5}, {9.5, 2.5}, {9.5, 6.5}, {6.5, 6.5}}, true);
      Dot(p, g.at(9.5, 2.5), green);
      Dot(p, g.at(9.5, 6.5), green);
      Dimension(p, g, 8.5, 9, 10, 9);
      Label(p, g.at(9.25, 9.5), "b");
      Label(p, g.at(8, 8.6), "W");
      Dimension(p, g, 11, 2, 11, 7);
      Label(p, g.at(11.7, 4.5), "H");
      break;
    default: {
      // kSideTop and kSideBottom share one drawing: the dotted line turns at x 7 toward y 3 or y
      // 6. The left corner dot and the a dimension move to the top or the bottom with it.
      const bool top = configuration == kSideTop;
      if (top)
        Dotted(p, g, {{7, 7}, {7, 3}, {10, 3}});
      else
        Dotted(p, g, {{7, 2}, {7, 6}, {10, 6}});
      Bar(p, g, {{6.5, 2.5}, {9.5, 2.5}, {9.5, 6.5}, {6.5, 6.5}}, true);
      Dot(p, g.at(6.5, top ? 2.5 : 6.5), green);
      Dot(p, g.at(9.5, 2.5), green);
      Dot(p, g.at(9.5, 6.5), green);
      Dot(p, g.at(6.5, 4.5), maroon);  // the middle web bar
      Dimension(p, g, 6, 9, 7, 9);
      Label(p, g.at(6.5, 9.5), "b");
      Label(p, g.at(8.5, 8.6), "W");
      Dimension(p, g, 11, 2, 11, 7);
      Label(p, g.at(11.7, 4.5), "H");
      if (top) {
        Dimension(p, g, 10.5, 2, 10.5, 3);
        Label(p, g.at(11.2, 1.6), "a");
      } else {
        Dimension(p, g, 10.5, 6, 10.5, 7);
        Label(p, g.at(11.2, 6.25), "a");
      }
      break;
    }
  }
  p.restore();
}

}  // namespace vorb
