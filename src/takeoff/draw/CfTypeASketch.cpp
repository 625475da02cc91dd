/*
 * Turns an arc room line into the device points of a polyline, and draws a recorded document onto
 * another canvas page by page, scaling positions and pen widths from the recording's page to the
 * canvas's page.
 */
#include "takeoff/draw/CfTypeASketch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorb {

std::vector<QPoint> ArcPoints(const CfLineRec& line, const std::function<QPoint(double, double)>& toDevice) {
  const double cx = line.CentreX(), cy = line.CentreY(), r = std::fabs(line.Radius());
  double x1 = line.X1(), y1 = line.Y1(), x2 = line.X2(), y2 = line.Y2();
  // Arc side 1 swaps the ends, so the counter-clockwise sweep runs from the stored end to the
  // stored start.
  if (line.ArcSide() == 1) std::swap(x1, x2), std::swap(y1, y2);
  const double a1 = std::atan2(y1 - cy, x1 - cx);
  double sweep = std::atan2(y2 - cy, x2 - cx) - a1;
  while (sweep <= 0) sweep += 2 * std::numbers::pi;
  // Steps of at most 3 degrees, never fewer than 2: a 90-degree sweep gives 30 steps and 31
  // points.
  const int steps = std::max(2, static_cast<int>(std::ceil(sweep / (3.0 * std::numbers::pi / 180))));
  std::vector<QPoint> out;
  out.reserve(static_cast<size_t>(steps) + 1);
  for (int k = 0; k <= steps; ++k) {
    const double a = a1 + sweep * k / steps;
    out.push_back(toDevice(cx + r * std::cos(a), cy + r * std::sin(a)));
  }
  return out;
}

void ReplayPages(const RecordingCanvas& pages, PageCanvas& canvas) {
  // Scale from recording units to canvas units: a 6543-wide recording onto a 4800-wide page gives
  // sx ≈ 0.734, so x 6543 maps to 4800. A zero recording size is taken as 1.
  const double sx = canvas.PageWidth() / static_cast<double>(std::max(1, pages.PageWidth()));
  const double sy = canvas.PageHeight() / static_cast<double>(std::max(1, pages.PageHeight()));
  auto pt = [&](const QPoint& p) { return QPoint(static_cast<int>(std::lround(p.x() * sx)), static_cast<int>(std::lround(p.y() * sy))); };
  int page = 1;
  for (const RecordingCanvas::Item& it : pages.Items()) {
    while (page < it.page) canvas.NewPage(), ++page;
    canvas.SetFont(it.font);
    canvas.SetPen(static_cast<int>(std::lround(it.penWidth * sx)), it.penStyle, it.penColor);
    std::vector<QPoint> p;
    p.reserve(it.points.size());
    for (const QPoint& q : it.points) p.push_back(pt(q));
    if (p.empty()) continue;
    switch (it.kind) {
      case RecordingCanvas::Kind::Line:
        if (p.size() >= 2) canvas.Line(p[0].x(), p[0].y(), p[1].x(), p[1].y());
        break;
      case RecordingCanvas::Kind::Polyline: canvas.Polyline(p); break;
      case RecordingCanvas::Kind::Rectangle:
        if (p.size() >= 2) canvas.Rectangle(p[0].x(), p[0].y(), p[1].x(), p[1].y());
        break;
      case RecordingCanvas::Kind::Text: canvas.Text(p[0].x(), p[0].y(), it.text); break;
      case RecordingCanvas::Kind::Fill:
        if (p.size() >= 2) canvas.Fill(p[0].x(), p[0].y(), p[1].x(), p[1].y(), it.fillColor);
        break;
      case RecordingCanvas::Kind::FillPolygon: canvas.FillPolygon(p, it.fillColor); break;
    }
  }
  while (page < pages.Pages()) canvas.NewPage(), ++page;
}

}  // namespace vorb
