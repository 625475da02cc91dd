/*
 * Paints the plan view's member-face overlays through a metres-to-pixels function. It draws the
 * current bay's closed outline from the crossing list, and a face region's grid and face outlines
 * taken as index ranges into the floor's vertex lists. It also draws the drag rectangle, with
 * crosses on the flagged points.
 */
#include "plan/draw/PlanFacePaint.h"

#include <QPolygonF>

#include "common/draw/WinColor.h"

namespace vorb {

namespace {

void DrawOutline(QPainter& p, const std::vector<FaceVertex>& verts, int32_t first, int32_t end, QColor fill,
                 QColor edge, const PlanToPixel& px) {
  // first..end is a half-open range into verts. A range outside the list, or one with fewer than
  // two vertices, draws nothing.
  if (first < 0 || end > static_cast<int32_t>(verts.size()) || end - first < 2) return;
  QPolygonF poly;
  for (int32_t v = first; v < end; ++v) poly << px(verts[static_cast<size_t>(v)].X, verts[static_cast<size_t>(v)].Y);
  // The fill is drawn without a pen so that each edge can then take its own width.
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPolygon(poly);
  for (int32_t v = first; v < end; ++v) {
    // The last vertex joins back to the first, closing the outline. Each edge takes its width from
    // its starting vertex: 3 pixels when Flag is 1.
    const int32_t w = v + 1 < end ? v + 1 : first;
    p.setPen(QPen(edge, verts[static_cast<size_t>(v)].Flag == 1 ? 3 : 1));
    p.drawLine(poly[v - first], poly[w - first]);
  }
}

}  // namespace

void DrawBayOutline(QPainter& p, const PlanModel& m, const PlanToPixel& px) {
  const auto& corners = m.Edit.CrossingList;
  if (corners.size() < 2) return;
  QPolygonF poly;
  for (const CpxWorkSeg& c : corners) poly << px(c.X, c.Y);
  p.setPen(QPen(FromWinColor(255), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(poly);
}

void DrawMemberFace(QPainter& p, const PlanModel& m, int32_t region, int32_t placeMode, bool gridOnly,
                    const PlanToPixel& px) {
  const PlanFaceRegions& faces = m.Floor(m.CurFloor).Faces;
  if (region < 0 || region >= static_cast<int32_t>(faces.Regions.size())) return;
  const FaceRegion& r = faces.Regions[static_cast<size_t>(region)];
  // Mode 0 draws both outlines, mode 1 draws the one gridOnly picks, and any other mode draws
  // neither.
  const bool grid = placeMode == 0 || (placeMode == 1 && gridOnly);
  const bool face = placeMode == 0 || (placeMode == 1 && !gridOnly);
  p.save();
  // The grid outline is drawn first so the face outline lies over it.
  if (grid) DrawOutline(p, faces.GridVertices, r.GridFirst, r.GridEnd, FromWinColor(0xEEF9D7), FromWinColor(0x8000), px);
  if (face) DrawOutline(p, faces.FaceVertices, r.FaceFirst, r.FaceEnd, QColor(0xFF, 0xFF, 0xE1), FromWinColor(128), px);
  p.restore();
}

void DrawPickedPoints(QPainter& p, const PlanModel& m, const std::array<GeoPoint, 4>& rect, const PlanToPixel& px) {
  p.save();
  QPolygonF poly;
  for (const GeoPoint& c : rect) poly << px(c.x, c.y);
  p.setPen(QPen(FromWinColor(255), 1));
  p.setBrush(FromWinColor(0xFFFFF0));
  p.drawPolygon(poly);
  p.setPen(QPen(FromWinColor(255), 1));
  for (const CpxPoint& pt : m.Floor(m.CurFloor).Points) {
    if (pt.Flag != 1) continue;
    // Crosses mark each point's shifted position (X+DX, Y+DY) and reach 4 pixels each way.
    const QPointF c = px(pt.X + pt.DX, pt.Y + pt.DY);
    p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
    p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
  }
  p.restore();
}

}  // namespace vorb
