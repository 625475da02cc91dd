#include "fittings/draw/TateguSketch.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fittings/TategOutline.h"

namespace vorb {

namespace {

// Sample sizes, all different, so that an edge's length tells its size.
constexpr std::array<float, 5> kSample{1.2f, 1.6f, 0.3f, 0.4f, 0.2f};

struct Mark {
  QString text;
  double length;
};

}  // namespace

void DrawFittingSketch(QPainter& p, const QRect& box, int shape) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(box, Qt::white);
  p.setPen(QPen(Qt::gray, 1));
  p.drawRect(box.adjusted(0, 0, -1, -1));
  const QFontMetrics fm = p.fontMetrics();
  p.setPen(Qt::black);
  p.drawText(box.adjusted(3, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString("(%1)").arg(shape));

  std::array<float, 5> size = kSample;
  if (shape == 15) size[0] = 0.7f;
  const FittingOutline o = OutlineOfShape(shape, size);
  if (o.Count == 0) {
    p.restore();
    return;
  }
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int j = 0; j < o.Count; ++j) {
    minX = std::min(minX, o.X[static_cast<size_t>(j)]);
    maxX = std::max(maxX, o.X[static_cast<size_t>(j)]);
    minY = std::min(minY, o.Y[static_cast<size_t>(j)]);
    maxY = std::max(maxY, o.Y[static_cast<size_t>(j)]);
  }
  const int margin = fm.height() + 4;
  const QRect area = box.adjusted(margin, fm.height() + 2, -margin, -margin);
  const double scale = std::min(area.width() / double(maxX - minX), area.height() / double(maxY - minY));
  const QPointF centre = QRectF(area).center();
  const double midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
  auto at = [&](double x, double y) { return QPointF(centre.x() + (x - midX) * scale, centre.y() - (y - midY) * scale); };

  QPainterPath path;
  path.moveTo(at(o.X[0], o.Y[0]));
  for (int j = 1; j < o.Count; ++j) {
    if (shape == 14 && o.Radius > 0 && j == 4) continue;  // the arc's lowest point
    path.lineTo(at(o.X[static_cast<size_t>(j)], o.Y[static_cast<size_t>(j)]));
  }
  if (shape == 14 && o.Radius > 0) {
    // The arc from vertex 3 down through the lowest point to vertex 0,
    // symmetric about the axis.
    const QPointF c = at(o.ArcX, o.ArcY);
    const double r = o.Radius * scale;
    const double start = std::atan2(o.Y[3] - o.ArcY, o.X[3] - o.ArcX) * 180 / M_PI;
    path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), start, -(180 + 2 * start));
  }
  path.closeSubpath();
  p.setBrush(QColor(0xE0, 0xF0, 0xFF));
  p.setPen(QPen(Qt::black, 1.5));
  p.drawPath(path);

  // The letters: each size on the first free edge of its length (sums for
  // the margins of the notched shapes), a and b on the outer edges.
  p.setPen(Qt::blue);
  const float c = size[2], d = size[3], e = size[4];
  std::vector<Mark> marks = {{"a", size[0]}, {"b", size[1]}, {"c", c}, {"d", d}, {"e", e}};
  if (shape == 15) marks = {{"a", 2 * size[0]}};
  std::vector<bool> used(static_cast<size_t>(o.Count), false);
  std::vector<QString> placed;
  auto place = [&](const Mark& m) {
    for (int j = 0; j < o.Count; ++j) {
      if (used[static_cast<size_t>(j)]) continue;
      if (shape == 14 && o.Radius > 0 && (j == 3 || j == 4)) continue;
      const int k = (j + 1) % o.Count;
      const double dx = o.X[static_cast<size_t>(k)] - o.X[static_cast<size_t>(j)];
      const double dy = o.Y[static_cast<size_t>(k)] - o.Y[static_cast<size_t>(j)];
      if (std::abs(std::hypot(dx, dy) - m.length) > 1e-4) continue;
      used[static_cast<size_t>(j)] = true;
      const QPointF a = at(o.X[static_cast<size_t>(j)], o.Y[static_cast<size_t>(j)]);
      const QPointF b = at(o.X[static_cast<size_t>(k)], o.Y[static_cast<size_t>(k)]);
      const QPointF mid = (a + b) / 2;
      // Outward from the figure's centre.
      QPointF away = mid - centre;
      const double len = std::hypot(away.x(), away.y());
      if (len > 0) away /= len;
      const QPointF pos = mid + away * (fm.height() * 0.6);
      const QRectF r(pos.x() - fm.height(), pos.y() - fm.height() / 2.0, 2 * fm.height(), fm.height());
      p.drawText(r, Qt::AlignCenter, m.text);
      placed.push_back(m.text);
      return true;
    }
    return false;
  };
  for (const Mark& m : marks) {
    if (place(m)) continue;
    if (m.text == "c") place({"c+e", c + e});
    if (m.text == "d") place({"d+e", d + e});
  }
  if (shape == 14 && o.Radius > 0) {
    const QPointF low = at(o.X[4], o.Y[4]);
    p.drawText(QRectF(low.x() - fm.height(), low.y() - fm.height() - 2, 2 * fm.height(), fm.height()),
               Qt::AlignCenter, "c");
  }
  if (shape == 16) {
    const QPointF top = at(0, o.Y[0]), low = at(0, o.Y[2]);
    p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    p.drawLine(top, low);
    p.drawText(QRectF(top.x() + 2, (top.y() + low.y()) / 2 - fm.height() / 2.0, 2 * fm.height(), fm.height()),
               Qt::AlignLeft | Qt::AlignVCenter, "b");
  }
  p.restore();
}

}  // namespace vorb
