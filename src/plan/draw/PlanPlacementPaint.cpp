/*
 * Paints the member panel's input marks for work modes 1001, 1002 and 1005 only. It reads the
 * line-input cells in m.Edit.Line and the current floor's points. Metres map to pixels as value ×
 * PlanScale × 1000 from the view origin, with y measured upwards. A point whose x or y is not
 * below kPlanNoneLimit counts as unset: lines never use it, and the end circles are drawn only
 * after their point passes the same test.
 */
#include "plan/draw/PlanPlacementPaint.h"

#include <QPainter>
#include <cmath>

#include "common/draw/WinColor.h"

namespace vorb {

namespace {

constexpr int32_t kRed = 255, kCyan = 16776960;

// A point is set only when both coordinates are below kPlanNoneLimit.
bool Set(GeoPoint p) { return p.x < kPlanNoneLimit && p.y < kPlanNoneLimit; }

}  // namespace

void PaintPlacementMarks(QPainter& p, const PlanModel& m, const PlacementMarks& k) {
  if (k.WorkMode != 1001 && k.WorkMode != 1002 && k.WorkMode != 1005) return;
  const PlanViewState& v = m.View;
  const auto px = [&](GeoPoint q) {
    // For x = 2.5 m and PlanScale 0.01 the column is 25 pixels right of PlanOriginX. The row goes
    // up from PlanOriginY as y grows.
    return QPoint(static_cast<int>(std::lround(q.x * v.PlanScale * 1000)) + v.PlanOriginX,
                  v.PlanOriginY - static_cast<int>(std::lround(q.y * v.PlanScale * 1000)));
  };
  const auto circle = [&](GeoPoint q) {
    const QPoint c = px(q);
    p.drawEllipse(QRect(c.x() - 2, c.y() - 2, 5, 5));
  };
  const auto line = [&](GeoPoint a, GeoPoint b) {
    if (Set(a) && Set(b)) p.drawLine(px(a), px(b));
  };
  const LineInputCells& c = m.Edit.Line;
  const PlanFloor& fl = m.Floor(m.CurFloor);
  p.save();
  p.setBrush(Qt::NoBrush);
  const QColor red = FromWinColor(kRed), cyan = FromWinColor(kCyan);
  p.setPen(QPen(red, 1));
  // What the pointer is on.
  if (k.HoverHit) {
    // In mode 1001 face modes 0 and 1 hover a grid point. The other modes hover one only in face
    // mode 1 with no sub-mode. Every other case draws the hovered segment two pixels wide.
    const bool point = k.WorkMode == 1001 ? k.FaceMode <= 1 : k.FaceMode == 1 && k.SubMode == 0;
    if (point && k.HoverIndex >= 0 && static_cast<size_t>(k.HoverIndex) < fl.Points.size()) {
      const CpxPoint& q = fl.Points[static_cast<size_t>(k.HoverIndex)];
      const QPoint at = px({q.X + q.DX, q.Y + q.DY});
      p.setBrush(red);
      p.drawEllipse(QRect(at.x() - 3, at.y() - 3, 7, 7));
      p.setBrush(Qt::NoBrush);
    } else {
      p.setPen(QPen(red, 2));
      line({c.HoverSegment.x1, c.HoverSegment.y1}, {c.HoverSegment.x2, c.HoverSegment.y2});
      p.setPen(QPen(red, 1));
    }
  }
  // The input line and its ends.
  if (k.SubMode > 0 && Set(c.InputStart)) {
    circle(c.InputStart);
    if (Set(c.InputEnd)) {
      line(c.InputStart, c.InputEnd);
      circle(c.InputEnd);
    }
  }
  for (const CpxWorkSeg& d : c.CutSegments) circle({d.X, d.Y});
  if (!c.CutSegments.empty()) line({c.RefSegment.x1, c.RefSegment.y1}, {c.RefSegment.x2, c.RefSegment.y2});
  // The end candidate is marked only outside mode 1001, while the first end is being chosen.
  if (k.WorkMode != 1001 && k.SubMode == 1 && Set(c.EndCandidate)) circle(c.EndCandidate);
  // The second point's rubber line and the member's outline.
  if (k.WorkMode != 1001 && k.SubMode == 2 && Set(c.InputEnd) && Set(c.InputSecond)) {
    p.setPen(QPen(cyan, 1, Qt::DotLine));
    line(c.InputEnd, c.InputSecond);
    if (k.MemberEntry) {
      p.setPen(QPen(cyan, 1));
      // (i + 1) % 4 closes the outline: i = 3 joins corner 3 back to corner 0.
      for (size_t i = 0; i < 4; ++i) line(c.WidthLines[i], c.WidthLines[(i + 1) % 4]);
    }
  }
  p.restore();
}

}  // namespace vorb
