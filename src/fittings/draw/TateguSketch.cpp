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
constexpr std::array<float, 5> kSample{1.0f, 1.3f, 0.35f, 0.5f, 0.2f};

struct Mark {
  QString text;
  double length;
};

}  // namespace

std::vector<QRectF> DrawFittingSketch(QPainter& p, const QRect& box, int shape) {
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
    return {};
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
  if (shape == 15) marks.clear();
  std::vector<bool> used(static_cast<size_t>(o.Count), false);
  // The outline's turning sense on the screen (y grows downwards), for the
  // outer side of each edge.
  double twiceArea = 0;
  for (int j = 0; j < o.Count; ++j) {
    const QPointF a = at(o.X[static_cast<size_t>(j)], o.Y[static_cast<size_t>(j)]);
    const QPointF b = at(o.X[static_cast<size_t>((j + 1) % o.Count)], o.Y[static_cast<size_t>((j + 1) % o.Count)]);
    twiceArea += a.x() * b.y() - b.x() * a.y();
  }
  const bool clockwise = twiceArea > 0;
  // A letter stands inside the sketch box, clear of the letters already
  // placed and of the outline: off the figure where it can, else inside it.
  const QRectF inner = QRectF(box).adjusted(1, 1, -1, -1);
  std::vector<QRectF> taken{QRectF(box.x() + 3, box.y() + 1, fm.horizontalAdvance(QString("(%1)").arg(shape)),
                                   fm.height())};
  auto clear = [&](const QRectF& r, bool offFigure) {
    if (!inner.contains(r)) return false;
    for (const QRectF& t : taken)
      if (t.adjusted(-1, -1, 1, 1).intersects(r)) return false;
    // The outline's stroke takes a pixel or two beyond the figure.
    const QRectF near = r.adjusted(-2, -2, 2, 2);
    return offFigure ? !path.intersects(near) : path.contains(near);
  };
  auto letter = [&](const QRectF& r, const QString& text) {
    p.drawText(r, Qt::AlignCenter, text);
    taken.push_back(r);
    return true;
  };
  const QRectF figure = path.boundingRect();
  auto place = [&](const Mark& m) {
    // Every free edge of the size's length, with its spots by preference:
    // off the edge's middle on its outer side (inside a notch, on the
    // notch's open side), slid along the edge or further out; just inside
    // the figure beside the edge; beyond an end of the edge; beside the
    // figure level with the edge.
    const QSizeF text(fm.horizontalAdvance(m.text), fm.height());
    auto rectAt = [&text](const QPointF& c) {
      return QRectF(c.x() - text.width() / 2, c.y() - text.height() / 2, text.width(), text.height());
    };
    struct Spots {
      int edge;
      std::vector<QPointF> outside, ends, within, beside;
    };
    std::vector<Spots> edges;
    for (int j = 0; j < o.Count; ++j) {
      if (used[static_cast<size_t>(j)]) continue;
      if (shape == 14 && o.Radius > 0 && (j == 3 || j == 4)) continue;
      const int k = (j + 1) % o.Count;
      const QPointF a = at(o.X[static_cast<size_t>(j)], o.Y[static_cast<size_t>(j)]);
      const QPointF b = at(o.X[static_cast<size_t>(k)], o.Y[static_cast<size_t>(k)]);
      const double dx = o.X[static_cast<size_t>(k)] - o.X[static_cast<size_t>(j)];
      const double dy = o.Y[static_cast<size_t>(k)] - o.Y[static_cast<size_t>(j)];
      const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
      if (std::abs(std::hypot(dx, dy) - m.length) > 1e-4 || len <= 0) continue;
      const QPointF unit = (b - a) / len;
      QPointF normal(unit.y(), -unit.x());
      if (!clockwise) normal = -normal;
      const double gap = 3;
      const double off = std::abs(normal.x()) * (text.width() / 2 + gap) + std::abs(normal.y()) * (text.height() / 2 + gap);
      const QPointF mid = (a + b) / 2;
      Spots s{j, {}, {}, {}, {}};
      // Beyond either end of the edge, in its line: for an edge too short
      // to carry its letter.
      const double offAlong =
          std::abs(unit.x()) * (text.width() / 2 + gap) + std::abs(unit.y()) * (text.height() / 2 + gap);
      s.ends = {a - unit * offAlong, b + unit * offAlong};
      for (double shift : {0.0, 0.3, -0.3, 0.45, -0.45}) {
        for (double extra : {0.0, 4.0, 9.0}) s.outside.push_back(mid + unit * (shift * len) + normal * (off + extra));
        s.within.push_back(mid + unit * (shift * len) - normal * off);
      }
      if (std::abs(normal.y()) >= std::abs(normal.x()))
        s.beside.emplace_back(mid.x(), normal.y() < 0 ? figure.top() - off : figure.bottom() + off);
      else
        s.beside.emplace_back(normal.x() < 0 ? figure.left() - off : figure.right() + off, mid.y());
      edges.push_back(std::move(s));
    }
    if (edges.empty()) return false;
    auto take = [&](const Spots& s, const QPointF& c) {
      used[static_cast<size_t>(s.edge)] = true;
      return letter(rectAt(c), m.text);
    };
    for (auto tier : {&Spots::outside, &Spots::within, &Spots::ends, &Spots::beside})
      for (const Spots& s : edges)
        for (const QPointF& c : s.*tier)
          if (clear(rectAt(c), tier != &Spots::within)) return take(s, c);
    return take(edges.front(), edges.front().outside.front());
  };
  const double w = fm.horizontalAdvance("a"), h = fm.height();
  if (shape == 16) {
    // The height, beside the axis, where the figure is wide enough; the
    // edge letters keep clear of it.
    const QPointF top = at(0, o.Y[0]), low = at(0, o.Y[2]);
    p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    p.drawLine(top, low);
    letter(QRectF(top.x() + 3, top.y() + (low.y() - top.y()) * 0.4 - h / 2, w, h), "b");
  }
  for (const Mark& m : marks) {
    if (place(m)) continue;
    if (m.text == "c") place({"c+e", c + e});
    if (m.text == "d") place({"d+e", d + e});
    if (m.text == "b" && shape != 16) {
      // The whole height where no edge spans it: beside the figure.
      const QPointF top = at(minX, maxY), low = at(minX, minY);
      const double w = fm.horizontalAdvance("b");
      letter(QRectF(top.x() - w - 5, (top.y() + low.y()) / 2 - fm.height() / 2.0, w, fm.height()), "b");
    }
  }
  if (shape == 15) {
    // a is the half size: from the centre to the side.
    const QPointF mid = at(0, 0), side = at(size[0], 0);
    p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    p.drawLine(mid, side);
    letter(QRectF((mid.x() + side.x() - w) / 2, mid.y() - h - 1, w, h), "a");
  }
  if (shape == 14 && o.Radius > 0) {
    // The rise, over the arc's lowest point.
    const QPointF low = at(o.X[4], o.Y[4]);
    letter(QRectF(low.x() - w / 2, low.y() - h - 3, w, h), "c");
  }
  p.restore();
  // The letters, without the caption.
  return {taken.begin() + 1, taken.end()};
}

}  // namespace vorb
