/*
 * Paints the current floor's overview plan into a w × h box. It fits the floor, draws the dotted
 * grid lines, and outlines every room of kind 0. Then it draws the shown room and the hovered room
 * again over those outlines. The fitted transform is returned so pointer positions can be mapped
 * with it.
 */
#include "plan/draw/OverviewPaint.h"

#include "plan/rooms/PlanRooms.h"

namespace vorb {

namespace {

void DrawOutline(QPainter& p, const MiniPlan& t, const std::vector<GeoPoint>& pts, QRgb colour) {
  if (pts.size() < 2) return;
  p.setPen(QPen(QColor(colour), 1, Qt::SolidLine));
  for (size_t k = 0; k < pts.size(); ++k) {
    const GeoPoint a = pts[k], b = pts[(k + 1) % pts.size()];  // the closing edge too
    p.drawLine(t.X(a.x), t.Y(a.y), t.X(b.x), t.Y(b.y));
  }
}

}  // namespace

MiniPlan PaintRoomOverview(QPainter& p, const PlanModel& m, int32_t w, int32_t h, int32_t shown, int32_t hovered) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  const MiniPlan t = FitMiniPlan(fl, w, h);
  p.save();
  p.setBrush(Qt::NoBrush);
  // A zero-width pen gives one-pixel dotted lines.
  p.setPen(QPen(QColor(kOverviewGridColour), 0, Qt::DotLine));
  for (const PlanGridLineRec& g : m.PlanGridX) p.drawLine(t.X(g.X), 0, t.X(g.X), h);
  for (const PlanGridLineRec& g : m.PlanGridY) p.drawLine(0, t.Y(g.Y), w, t.Y(g.Y));
  const RoomOutlines all(fl);
  const std::vector<CpxRoom>& rooms = all.Rooms;
  for (size_t k = 0; k < rooms.size(); ++k)
    if (rooms[k].Kind == 0) DrawOutline(p, t, all.Of(static_cast<int32_t>(k)), kOverviewRoomColour);
  // The shown room, then the hovered one over the edges they share.
  auto mark = [&](int32_t room, QRgb colour) {
    // Negative or out-of-range numbers and rooms whose kind is not 0 are skipped.
    if (room >= 0 && static_cast<size_t>(room) < rooms.size() && rooms[static_cast<size_t>(room)].Kind == 0)
      DrawOutline(p, t, all.Of(room), colour);
  };
  mark(shown, kOverviewShownColour);
  // The hovered room is drawn last, so its colour wins on shared edges or when it is the shown
  // room.
  mark(hovered, kOverviewHoverColour);
  p.restore();
  return t;
}

}  // namespace vorb
