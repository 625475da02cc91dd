#include "plan/draw/RoomPaint.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainterPath>
#include <QPalette>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "plan/rooms/PlanRoomGroups.h"
#include "plan/draw/RoomAreaPaint.h"
#include "shell/Global.h"

namespace vorb {

namespace {

constexpr uint32_t kBlue = 0xFF0000, kRed = 0x0000FF, kGreen = 0x00FF00, kGrey = 0x808080, kYellow = 0x00FFFF;

// A point in metres on the room view.
QPointF At(const RoomModeState& st, float x, float y) { return RoomViewPoint(st, x, y); }

void Dot(QPainter& p, const QPointF& c, int r, const QColor& colour) {
  p.setPen(colour);
  p.setBrush(colour);
  p.drawEllipse(QRectF(c.x() - r, c.y() - r, 2 * r + 1, 2 * r + 1));
}

void DrawApproxFrame(QPainter& p, RoomModeState& st) {
  PlaceFrameCorners(st);
  if (st.FrameClosed != 0) return;
  const QColor grey = BgrColour(kGrey);
  for (size_t i = 0; i < 4; ++i) {
    const GeoPoint a = st.Corners[i].P, b = st.Corners[(i + 1) % 4].P;
    p.setPen(QPen(grey, 1));
    p.drawLine(At(st, a.x, a.y), At(st, b.x, b.y));
  }
  for (const FrameCorner& c : st.Corners) Dot(p, At(st, c.P.x, c.P.y), 2, c.Mark == -1 ? QColor(Qt::red) : grey);
}

void PaintLineLengths(QPainter& p, const RoomModeState& st, const std::vector<CpxRoomLine>& lines, int32_t w,
                      int32_t h) {
  QFont f(QStringLiteral("IPAGothic"));
  f.setPixelSize(11);
  f.setWeight(QFont::DemiBold);
  p.setFont(f);
  p.setPen(BgrColour(kBlue));
  for (const CpxRoomLine& l : lines) {
    if (l.X2 >= kPlanNoneLimit) continue;
    const float len = std::hypot(l.X2 - l.X1, l.Y2 - l.Y1);
    const QString text = QString::fromStdString(FormatFix0(len * 1000));
    const QPointF a = At(st, l.X1, l.Y1), b = At(st, l.X2, l.Y2);
    const QPointF mid = (a + b) / 2;
    QPointF n(-(b.y() - a.y()), b.x() - a.x());
    const double nl = std::hypot(n.x(), n.y());
    if (nl < 1e-6) continue;
    n /= nl;
    // The label stands on the side of the line away from the box's middle.
    const QPointF towardsEdge(a.x() < w / 2 ? -1 : 1, a.y() < h / 2 ? -1 : 1);
    if (n.x() * towardsEdge.x() + n.y() * towardsEdge.y() < 0) n = -n;
    double angle = std::atan2(-(b.y() - a.y()), b.x() - a.x()) * 180 / M_PI;
    if (angle > 90.1 || angle < -90.1) angle += 180;
    p.save();
    p.translate(mid + n * 20);
    p.rotate(-angle);
    const QRectF box(-60, -8, 120, 16);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
  }
}

void DrawOutlineInProgress(QPainter& p, const RoomModeState& st, const std::vector<CpxRoomLine>& lines) {
  const QColor blue = BgrColour(kBlue);
  p.setPen(QPen(blue, 1));
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const CpxRoomLine& l = lines[i];
    p.setPen(QPen(blue, 1));
    p.drawLine(At(st, l.X1, l.Y1), At(st, l.X2, l.Y2));
  }
  for (const CpxRoomLine& l : lines) Dot(p, At(st, l.X1, l.Y1), 2, blue);
  if (st.DimLabelShown) {
    p.setPen(QPen(blue, 1));
    p.drawLine(At(st, st.LastOutlinePoint.x, st.LastOutlinePoint.y), At(st, st.RubberEnd.x, st.RubberEnd.y));
  }
  if (st.HitMarkShown) Dot(p, At(st, st.ClosingPoint.x, st.ClosingPoint.y), 3, Qt::red);
}

// The fill of an opening: red when offered for deletion, white while
// openings are being placed, else by its placed opening's kind (2 掃出 blue,
// 5 腰有 cyan); other kinds keep the fill before.
QColor OpeningFill(const CpxRoomOpening& o, const RoomModeState& st, const std::vector<FixAllRec>& placed,
                   const QColor& prev) {
  if (o.Mark == -1) return Qt::red;
  if (st.ItemKind == 4) return Qt::white;
  if (o.Opening < 0 || static_cast<size_t>(o.Opening) >= placed.size()) return prev;
  switch (placed[static_cast<size_t>(o.Opening)].FixPos) {
    case 2: return BgrColour(0xFF0000);
    case 5: return BgrColour(0xFFFF00);
    default: return prev;
  }
}

// The beams of the room, chain by chain from 2500: each chain's points in
// list order make its outline; a chain hanging below the ceiling (no piece
// marked -1) is filled.
void PaintBeamAreas(QPainter& p, const RoomModeState& st, const std::vector<CpxRoomMember>& beams) {
  if (beams.empty()) return;
  std::vector<bool> taken(beams.size(), false);
  const QColor edge = BgrColour(0xED6BAC), fill = BgrColour(0xB0FFFF);
  for (int32_t chain = 2500; chain <= 10000; ++chain) {
    QPolygonF poly;
    bool protrudes = true;
    for (size_t k = 0; k < beams.size(); ++k) {
      if (taken[k]) continue;
      if (beams[k].Chain != chain) break;
      taken[k] = true;
      poly << At(st, beams[k].X, beams[k].Y);
      if (beams[k].Protrusion == -1) protrudes = false;
    }
    if (poly.isEmpty()) break;
    p.setPen(QPen(edge, 1, protrudes ? Qt::SolidLine : Qt::DashDotLine));
    p.setBrush(protrudes ? QBrush(fill) : QBrush(Qt::NoBrush));
    p.drawPolygon(poly);
  }
}

// The highlights of the lines under the pointer: the room line or column
// face yellow (red while editing), the centre and candidate lines red.
void PaintHoverMarks(QPainter& p, const RoomModeState& st, int32_t sub) {
  auto line = [&](const GeoSeg& s, uint32_t c) {
    p.setPen(QPen(BgrColour(c), 1));
    p.drawLine(At(st, s.x1, s.y1), At(st, s.x2, s.y2));
  };
  if (st.CentreMarkShown) line(st.PickedCentreSeg, kRed);
  if (st.CandidateMarkShown) line(st.PickedCandidateSeg, kRed);
  if (st.HoverHit) line(st.ShownHoverSeg, sub == 2 ? kRed : kYellow);
}

// The alignment line of the shape edits, purple, when one is designated.
void DrawAlignLine(QPainter& p, const RoomModeState& st) {
  const GeoSeg& a = st.AlignLine;
  if (a.x1 == 0 && a.y1 == 0 && a.x2 == 0 && a.y2 == 0) return;
  p.setPen(QPen(BgrColour(0xFF00FF), 2));
  p.drawLine(At(st, a.x1, a.y1), At(st, a.x2, a.y2));
}

// The free columns, chain by chain from 1500, as closed green outlines; with
// the outer faces shown an edge starting at an outer-face point is thick.
void DrawRoomColumns(QPainter& p, const RoomModeState& st, const std::vector<CpxRoomMember>& columns,
                     bool outerFaces) {
  p.setBrush(Qt::NoBrush);
  for (const MemberRun& run : MemberRuns(columns, kFirstColumnChain)) {
    for (size_t j = 0; j < run.Records.size(); ++j) {
      const CpxRoomMember& a = columns[run.Records[j]];
      const CpxRoomMember& b = columns[run.Records[(j + 1) % run.Records.size()]];
      p.setPen(QPen(BgrColour(0x00DD00), outerFaces && a.OuterFace == 1 ? 3 : 1));
      p.drawLine(At(st, a.X, a.Y), At(st, b.X, b.Y));
    }
  }
  p.setPen(QPen(Qt::black, 1));
}

// Sub-modes 4 and 44: the candidate outline (grey structure-based, blue
// design-based, yellow where the column crosses it, thick red for an outer
// face), the room lines (green column faces, red where crossed or marked),
// the free columns and the column rectangle under the pointer.
void PaintCandidateLines(QPainter& p, const RoomModeState& st, const RoomWork& w, int32_t sub,
                         const RoomPaintOptions& opt) {
  for (const CpxRoomLine& l : st.CandidateLines) {
    uint32_t c = st.Basis == 0 ? kGrey : kBlue;
    if (l.Flag == -1) c = kYellow;
    p.setPen(l.OuterFace == 1 ? QPen(BgrColour(kRed), 3) : QPen(BgrColour(c), 1));
    p.drawLine(At(st, l.X1, l.Y1), At(st, l.X2, l.Y2));
  }
  for (const CpxRoomLine& l : w.Lines) {
    uint32_t c = l.Kind == 1 ? kGreen : kBlue;
    if (l.Flag == -1) c = kRed;
    p.setPen(QPen(BgrColour(c), 1));
    p.drawLine(At(st, l.X1, l.Y1), At(st, l.X2, l.Y2));
  }
  DrawRoomColumns(p, st, w.Columns, opt.OuterFaces);
  if (st.ColumnRectShown && st.ColumnRect.size() == 4) {
    QPolygonF poly;
    for (const ColumnCorner& c : st.ColumnRect) poly << At(st, c.P.x, c.P.y);
    p.setPen(QPen(BgrColour(kRed), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(poly);
  }
  PaintHoverMarks(p, st, sub);
}

// The outline group under the pointer in red.
void DrawOutlineGroup(QPainter& p, const RoomModeState& st, const RoomWork& w, int32_t index) {
  QPolygonF poly;
  for (const GeoPoint& q : OutlineGroupPoints(w, st, index)) poly << At(st, q.x, q.y);
  if (poly.isEmpty()) return;
  p.setPen(QPen(BgrColour(kRed), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(poly);
}

// The opening being placed: the wall body of the chosen line outlined red
// and filled again (white, or its kind's colour when filled), and the
// opening across it blue for 掃出, cyan for 腰有.
void PaintOpeningPreview(QPainter& p, const RoomModeState& st, const RoomWork& w) {
  if (!st.OpeningPreviewed || st.OpeningSides.size() != 4) return;
  if (st.HoverOwner >= 0 && st.HoverOwner < static_cast<int32_t>(w.Walls.size())) {
    const CpxRoomWall& b = w.Walls[static_cast<size_t>(st.HoverOwner)];
    QPolygonF body;
    for (size_t k = 0; k < 4; ++k) body << At(st, b.X[k], b.Y[k]);
    p.setPen(QPen(BgrColour(kRed), 1));
    p.setBrush(b.Fill == 1 ? BgrColour(WallKindColour(b.WallType, b.Name, 0xC0C0C0)) : QColor(Qt::white));
    p.drawPolygon(body);
  }
  const QColor c = BgrColour(st.OpeningKind == 1 ? 0xFFFF00 : kBlue);
  QPolygonF quad;
  for (const GeoSeg& s : st.OpeningSides) quad << At(st, s.x1, s.y1);
  p.setPen(QPen(c, 1));
  p.setBrush(c);
  p.drawPolygon(quad);
}

// The two faces of the beam preview, drawn exclusive-or in $FFFF00 as
// the rubber lines of the beam tool.
void PaintBeamPreview(QPainter& p, const RoomModeState& st) {
  if (!st.BeamFacesShown) return;
  p.save();
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(QPen(BgrColour(0xFFFF00), 1));
  p.setBrush(Qt::NoBrush);
  for (const GeoSeg& s : st.BeamFaces) p.drawLine(At(st, s.x1, s.y1), At(st, s.x2, s.y2));
  p.restore();
}

void PaintRoomItems(QPainter& p, const RoomModeState& st, const RoomWork& w, const std::vector<FixAllRec>& placed,
                    int32_t sub, const RoomPaintOptions& opt) {
  PaintBeamAreas(p, st, w.Beams);
  uint32_t colour = 0xC0C0C0;
  for (const CpxRoomWall& b : w.Walls) {
    if (b.State == -1) continue;
    colour = WallKindColour(b.WallType, b.Name, colour);
    QPolygonF poly;
    for (size_t k = 0; k < 4; ++k) poly << At(st, b.X[k], b.Y[k]);
    p.setPen(QPen(BgrColour(colour), 1));
    if (b.Fill == 1) {
      p.setBrush(BgrColour(colour));
      p.drawPolygon(poly);
    } else {
      p.setBrush(Qt::NoBrush);
      p.drawPolygon(poly);
    }
  }
  if (sub == 3) PaintOpeningPreview(p, st, w);
  QColor fill = Qt::white;
  for (const CpxRoomOpening& o : w.Openings) {
    QPolygonF poly;
    for (size_t k = 0; k < 4; ++k) poly << At(st, o.X[k], o.Y[k]);
    fill = OpeningFill(o, st, placed, fill);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    p.drawPolygon(poly);
  }
  DrawRoomColumns(p, st, w.Columns, opt.OuterFaces);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(BgrColour(kGrey), 1, Qt::DotLine));
  for (const CpxRoomLine& l : w.CentreLines)
    if (l.After != -1) p.drawLine(At(st, l.X1, l.Y1), At(st, l.X2, l.Y2));
  for (const CpxRoomLine& l : w.Lines) {
    uint32_t c = kBlue;
    if (l.Kind == 1) c = kGreen;
    if (l.Flag == 1) c = kRed;
    p.setPen(QPen(BgrColour(c), 1));
    p.drawLine(At(st, l.X1, l.Y1), At(st, l.X2, l.Y2));
  }
  for (const CpxRoomLine& l : w.Lines) Dot(p, At(st, l.X1, l.Y1), 2, BgrColour(kBlue));
  PaintHoverMarks(p, st, sub);
  DrawAlignLine(p, st);
  if (sub == 5) PaintBeamPreview(p, st);
}

}  // namespace

void PaintRoom(QPainter& p, const PlanModel& m, RoomModeState& st, int32_t w, int32_t h,
               const RoomPaintOptions& opt) {
  p.fillRect(QRect(0, 0, w, h), Qt::white);
  FitRoomView(st, w, h);
  const int32_t sub = m.PlanFiniSubMode;
  const PlanFloor& fl = m.Floor(m.CurFloor);
  const RoomWork& work = fl.RoomEdit;
  if (sub < 2) DrawApproxFrame(p, st);
  if (sub == 1) DrawOutlineInProgress(p, st, work.Lines);
  if (sub == 2 || sub == 3 || sub == 5 || sub == 8 || sub == 9) PaintRoomItems(p, st, work, fl.FixAll, sub, opt);
  if (sub == 4 || sub == 44) PaintCandidateLines(p, st, work, sub, opt);
  if (sub == 9 && st.HoverAux < kPlanNoneLimit) DrawOutlineGroup(p, st, work, st.HoverAux);
  if (opt.Lengths && sub >= 1) PaintLineLengths(p, st, work.Lines, w, h);
  if (opt.Areas && sub >= 2) ShowRoomAreaTriangles(p, m, st);
  if (st.RectShown) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(st.PressX, st.PressY), QPoint(st.DragX, st.DragY)).normalized());
  }
}

void PaintRoomList(QPainter& p, const PlanModel& m, RoomModeState& st, int32_t w, int32_t h) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  const auto rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  const auto lines = ReadRoomList<CpxRoomLine>(fl, kFiniRoomLines);
  const int32_t cw = w / kRoomCellColumns, ch = h / kRoomCellRows;
  const int32_t first = st.Page * kRoomsPerPage;
  QFont f(QStringLiteral("IPAGothic"));
  f.setPointSize(8);
  p.setFont(f);
  // The title band holds the title whole, at least 10 pixels.
  const int band = std::max(10, QFontMetrics(f, p.device()).height() + 2);
  int32_t seq = 0;
  st.ListRooms = static_cast<int32_t>(
      std::count_if(rooms.begin(), rooms.end(), [](const CpxRoom& r) { return r.Kind == 1; }));
  for (const CpxRoom& r : rooms) {
    if (r.Kind != 1) continue;
    const int32_t k = seq++ - first;
    if (k < 0 || k >= kRoomsPerPage) continue;
    float minX = 9999, minY = 9999, maxX = -9999, maxY = -9999;
    for (int32_t i = std::max(0, r.Lines.First); i < r.Lines.End && i < static_cast<int32_t>(lines.size()); ++i) {
      const CpxRoomLine& l = lines[static_cast<size_t>(i)];
      minX = std::min(minX, l.X1), maxX = std::max(maxX, l.X1);
      minY = std::min(minY, l.Y1), maxY = std::max(maxY, l.Y1);
    }
    if (minX > maxX) minX = maxX = minY = maxY = 0;
    FitRoomCell(st, maxX - minX, maxY - minY, w, h);
    const GeoPoint o = RoomCellOrigin(k, w, h);
    const int L = static_cast<int>(o.x), T = static_cast<int>(o.y);
    // The title band, then the border and the title rule over it.
    const QColor bandColour = r.Calculated == 1 ? BgrColour(0x99E69D) : QPalette().color(QPalette::ToolTipBase);
    QPainterPath border;
    border.addRoundedRect(QRectF(L + 2, T + 2, cw - 4, ch - 4), 5, 5);
    p.save();
    p.setClipPath(border);
    p.fillRect(QRect(L + 2, T + 2, cw - 4, band), bandColour);
    p.restore();
    p.setPen(QPen(BgrColour(kBlue), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(border);
    p.drawLine(L + 2, T + 2 + band, L + cw - 2, T + 2 + band);
    p.setPen(Qt::black);
    const QString title = QStringLiteral("#%1:%2").arg(first + k + 1).arg(QString::fromStdString(r.Name));
    p.drawText(QRect(L + 6, T + 2, cw - 12, band), Qt::AlignLeft | Qt::AlignVCenter, title);
    for (int32_t i = std::max(0, r.Lines.First); i < r.Lines.End && i < static_cast<int32_t>(lines.size()); ++i) {
      const CpxRoomLine& l = lines[static_cast<size_t>(i)];
      auto pt = [&](float x, float y) {
        return QPointF(static_cast<double>(Round((x - minX) * st.Scale * 1000 + st.OriginX + 2 + L)),
                       static_cast<double>(Round((st.OriginY + 10 + T) - (y - minY) * st.Scale * 1000)));
      };
      p.drawLine(pt(l.X1, l.Y1), pt(l.X2, l.Y2));
    }
  }
}

}  // namespace vorb
