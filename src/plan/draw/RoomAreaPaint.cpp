/*
 * Draws a triangulated area view: each three consecutive RegionSeg start points form a triangle,
 * labels and the total come from AreaLabels, and the perimeter is drawn last as one closed ring
 * over them. ShowRoomAreaTriangles rebuilds and triangulates the current floor's edited outline on
 * every call.
 */
#include "plan/draw/RoomAreaPaint.h"

#include <QFont>
#include <QPolygonF>

#include "plan/draw/RoomViewPoint.h"

namespace vorb {

void DrawAreaTriangles(QPainter& p, RoomModeState& st, const std::vector<RegionSeg>& tris,
                       const std::vector<RegionSeg>& perimeter, uint32_t fill, uint32_t outline, bool labels,
                       int32_t subMode) {
  const QColor colour = BgrColour(fill);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setPen(QPen(colour, 1));
  p.setBrush(labels ? QBrush(Qt::NoBrush) : QBrush(colour));
  // Only full triples are drawn: 7 entries give triangles from entries 0 and 3, and the seventh is
  // ignored.
  for (size_t k = 0; k + 2 < tris.size(); k += 3) {
    QPolygonF tri;
    for (size_t c = 0; c < 3; ++c) tri << RoomViewPoint(st, tris[k + c].X1, tris[k + c].Y1);
    p.drawPolygon(tri);
  }
  if (labels) {
    float total = 0;
    const std::vector<AreaLabel> texts = AreaLabels(tris, total);
    QFont f = p.font();
    p.setPen(BgrColour(0x008000));
    for (const AreaLabel& t : texts) {
      const QString s = QString::fromStdString(t.Text);
      const QPointF g = RoomViewPoint(st, t.At.x, t.At.y);
      // The text moves left 4 pixels per character and up 4, so a 4-character label starts 16
      // pixels left of its point.
      p.drawText(QPointF(g.x() - 4 * s.size(), g.y() - 4), s);
    }
    if (subMode != 4 && subMode != 8) {
      QFont bold = f;
      bold.setBold(true);
      p.setFont(bold);
      const QString s = QString::fromStdString(AreaTotalText(total));
      p.drawText(QRectF(5, 5, 400, 40), Qt::AlignLeft | Qt::AlignTop, s);
      p.setFont(f);
    }
    // The total is stored even in the sub-modes that leave it off the view.
    st.RoomAreaTotal = total;
  }
  if (outline != kNoOutline && !perimeter.empty()) {
    p.setPen(QPen(BgrColour(outline), 1));
    p.setBrush(Qt::NoBrush);
    QPolygonF ring;
    for (const RegionSeg& v : perimeter) ring << RoomViewPoint(st, v.X1, v.Y1);
    p.drawPolygon(ring);
  }
}

void ShowRoomAreaTriangles(QPainter& p, const PlanModel& m, RoomModeState& st) {
  RegionWork w;
  LoadPerimeterFromLines(w, m.Floor(m.CurFloor).RoomEdit.Lines);
  TriangulateOutlineForAreaView(w);
  DrawAreaTriangles(p, st, w.CrossSegments, w.PerimeterSegments, 0xFF0000, 0xFF0000, true, m.PlanFiniSubMode);
}

}  // namespace vorb
