/*
 * Draws the plan's overlays: opening and slit labels, auxiliary lines and arcs, the inverted
 * rubber band and member preview, and the red reference line, and it packs a pointer press into
 * press bits. Each drawing routine saves the painter first and restores it at the end, so the
 * caller's pen, brush, font and composition mode come back unchanged. The inverted drawings use
 * RasterOp_NotDestination, so drawing the same shape twice puts the pixels back. DrawDragRect
 * erases the old band from the pointer state's RectTag and DragCorner, then calls DragRectTo
 * before drawing the new band.
 */
#include "plan/draw/PlanOverlayDraw.h"

#include <QPainter>
#include <cmath>

#include "common/Cp932.h"
#include "plan/draw/PlanFrameDraw.h"

namespace vorb {

// Each flag sets its own bit, so they combine: Shift with a left double click gives 1 + 8 + 64 =
// 73.
uint8_t PressBits(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, bool doubleClick) {
  uint8_t b = 0;
  if (mods & Qt::ShiftModifier) b |= 1;
  if (mods & (Qt::AltModifier | Qt::MetaModifier)) b |= 2;
  if (mods & Qt::ControlModifier) b |= 4;
  if (buttons & Qt::LeftButton) b |= 8;
  if (buttons & Qt::RightButton) b |= 16;
  if (buttons & Qt::MiddleButton) b |= 32;
  if (doubleClick) b |= 64;
  return b;
}

void DrawDragRect(QPainter& p, PlanPointerState& s, int32_t x, int32_t y) {
  p.save();
  p.setCompositionMode(QPainter::RasterOp_NotDestination);
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  auto outline = [&](int32_t cx, int32_t cy) {
    const QPoint a(s.PressPoint[0], s.PressPoint[1]);
    const QPoint pts[5] = {a, {a.x(), cy}, {cx, cy}, {cx, a.y()}, a};
    p.drawPolyline(pts, 5);
  };
  // The old band is erased by drawing it again with the same inverting pen, which is done only
  // when the tag is 1.
  if (s.RectTag == 1) outline(s.DragCorner[0], s.DragCorner[1]);
  DragRectTo(s, x, y);
  outline(x, y);
  p.restore();
}

std::string SlitLabelText(int32_t kind) {
  // Kinds outside 0 to 11 give an empty string, and DrawOverlayLabel then draws nothing.
  if (kind < 0 || kind > 11) return {};
  return kind % 2 == 1 ? "H" : "V";
}

void DrawOverlayLabel(QPainter& p, const PlanViewState& v, float x, float y, const std::string& text,
                      bool selected) {
  if (text.empty()) return;
  p.save();
  QFont f = p.font();
  f.setPointSize(8);
  p.setFont(f);
  const QString q = QString::fromStdString(text);
  // Six pixels counted per character (bytes of the cp932 text).
  const int len = static_cast<int>(ToCp932(text).size());
  // The centring counts cp932 bytes, not Qt characters: "AB" gives 2 bytes, 12 pixels, so the left
  // edge is 6 pixels left of the column.
  const int left = PlanScreenX(v, x) - static_cast<int>(std::nearbyint(len * 6 / 2.0));
  const int top = PlanScreenY(v, y) - 4;
  // The text's bounding box is shifted so its top sits on `top`, matching the baseline at top +
  // ascent used by drawText below.
  const QRect box = QFontMetrics(f).boundingRect(q).translated(left, top - QFontMetrics(f).boundingRect(q).top());
  p.fillRect(box, selected ? QColor(255, 0, 0) : QColor(Qt::white));
  p.setPen(selected ? QColor(Qt::white) : QColor(255, 0, 255));
  p.drawText(left, top + QFontMetrics(f).ascent(), q);
  p.restore();
}

void DrawOpeningLabels(QPainter& p, const PlanModel& m) {
  for (const FixAllRec& r : m.Floor(m.CurFloor).FixAll)
    DrawOverlayLabel(p, m.View, r.FixA2, r.FixB2, r.FixName, r.FixMark == 1);
}

void DrawSlitLabels(QPainter& p, const PlanModel& m) {
  for (const CpxSlit& s : m.Floor(m.CurFloor).Slits)
    DrawOverlayLabel(p, m.View, s.MarkX, s.MarkY, SlitLabelText(s.Kind), s.State == 1);
}

AuxArcSpan AuxArc(const PlanAuxSegment& s) {
  AuxArcSpan a;
  a.Centre = {s.CX, s.CY};
  // A positive radius keeps the stored order. With R = -2 the arc runs from (X2, Y2) to (X1, Y1)
  // with radius 2.
  if (s.R > 0) {
    a.From = {s.X1, s.Y1}, a.To = {s.X2, s.Y2}, a.Radius = s.R;
  } else {
    a.From = {s.X2, s.Y2}, a.To = {s.X1, s.Y1}, a.Radius = -s.R;
  }
  return a;
}

void DrawAuxSegments(QPainter& p, const PlanViewState& v, const std::vector<PlanAuxSegment>& segs) {
  p.save();
  p.setPen(QPen(QColor(0, 0x80, 0), 1, Qt::SolidLine));
  p.setBrush(Qt::NoBrush);
  for (const auto& s : segs) {
    // Kinds other than 0 and 2 are skipped.
    if (s.Kind == 0) {
      p.drawLine(PlanScreenX(v, s.X1), PlanScreenY(v, s.Y1), PlanScreenX(v, s.X2), PlanScreenY(v, s.Y2));
    } else if (s.Kind == 2) {
      const AuxArcSpan a = AuxArc(s);
      DrawPlanArc(p, v, a.From.x, a.From.y, a.To.x, a.To.y, a.Centre.x, a.Centre.y, a.Radius);
    }
  }
  p.restore();
}

void DrawMemberSidePreview(QPainter& p, const PlanViewState& v, const GeoSeg& axis,
                           const std::array<GeoPoint, 4>& corners) {
  auto at = [&](float x, float y) { return QPoint(PlanScreenX(v, x), PlanScreenY(v, y)); };
  p.save();
  p.setCompositionMode(QPainter::RasterOp_NotDestination);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  p.drawLine(at(axis.x1, axis.y1), at(axis.x2, axis.y2));
  p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  QPolygon quad;
  for (const GeoPoint& c : corners) quad << at(c.x, c.y);
  p.drawPolygon(quad);
  p.restore();
}

void DrawRefLine(QPainter& p, const PlanViewState& v, const GeoSeg& ref) {
  // The drawn ends are read from CpxWorkLine after ExtendSegment, not from ref.
  ExtendSegment(ref.x1, ref.y1, ref.x2, ref.y2, 10);
  GeoSeg l = CpxWorkLine;
  // With x1 = 3.004 and x2 = 3.0, x1 becomes 3.0, so the line stays exactly vertical on screen.
  if (std::fabs(l.x1 - l.x2) < 0.01f) l.x1 = l.x2;
  if (std::fabs(l.y1 - l.y2) < 0.01f) l.y1 = l.y2;
  p.save();
  p.setPen(QPen(QColor(255, 0, 0), 1, Qt::SolidLine));
  p.drawLine(PlanScreenX(v, l.x1), PlanScreenY(v, l.y1), PlanScreenX(v, l.x2), PlanScreenY(v, l.y2));
  p.restore();
}

}  // namespace vorb
