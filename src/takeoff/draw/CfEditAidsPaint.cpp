/*
 * Holds the plan's editing-aid paint steps. It draws the offset frames: segment list A in blue,
 * optionally numbered by index, and list B in red. It draws the XY-move group points as discs.
 * Last, it rebuilds the open room's area pieces into the work data and draws each piece with its
 * label, then the total above the room.
 */
#include "takeoff/draw/CfEditAidsPaint.h"

#include <QPainter>
#include <algorithm>

#include "common/Numerics.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfAreaFormula.h"

namespace vorb {

namespace {

constexpr int kExteriorPage = 1, kParapetPlace = 2;

// The label point of a piece: the text's head "x_y" before its "\".
bool PieceLabelPoint(const std::string& text, GeoPoint& at) {
  // Parses "x_y" before the first "\": "1.5_2.25\…" gives (1.5, 2.25). A missing "_" or a half
  // that doesn't parse returns false and leaves at unchanged.
  const std::string head = text.substr(0, text.find('\\'));
  const size_t us = head.find('_');
  double x = 0, y = 0;
  if (us == std::string::npos || !TryTextToReal(head.substr(0, us), x) || !TryTextToReal(head.substr(us + 1), y))
    return false;
  at = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

}  // namespace

void PaintOffsetFrames(CfCanvas& c, CfPlanScene& s) {
  const bool parapet = s.E.Page1 == kExteriorPage && s.E.ExteriorPlace == kParapetPlace;
  // Shown on the exterior page with the parapet place, or while zoom tool tag is 1; the roof slope
  // check hides it in either case.
  if ((!parapet && s.E.ZoomToolTag != 1) || s.V.RoofSlopeCheck) return;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  if (t.Scale <= 0) return;
  QPainter& p = c.P;
  SetPlanPen(p, cfplan::Blue, 1);
  for (size_t i = 0; i < s.E.FrameSegsA.size(); ++i) {
    const CfSegRec& e = s.E.FrameSegsA[i];
    const QPoint a = PlanToPixel(t, e.X1(), e.Y1()), b = PlanToPixel(t, e.X2(), e.Y2());
    p.drawLine(a, b);
    if (!s.V.PointNumbers) continue;
    const std::string number = std::to_string(i);
    // The number is the segment's index from 0, moved left 2.5 pixels per digit; index 12 moves 5
    // pixels.
    const QPoint mid = (a + b) / 2;
    c.Text(QPoint(mid.x() - static_cast<int>(2.5 * static_cast<double>(number.size())), mid.y() - 4), number,
           cfplan::Black, cfplan::Yellow);
  }
  SetPlanPen(p, cfplan::Red, 1);
  for (const CfSegRec& e : s.E.FrameSegsB) p.drawLine(PlanToPixel(t, e.X1(), e.Y1()), PlanToPixel(t, e.X2(), e.Y2()));
}

void PaintGroupPoints(CfCanvas& c, CfPlanScene& s) {
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  if (t.Scale <= 0) return;
  if (!s.V.MoveWallsXY) return;
  QPainter& p = c.P;
  p.save();
  for (const CfSegRec& g : s.E.CfGroupPoints) Disc(p, PlanToPixel(t, g.X1(), g.Y1()), 3, g.Link() == 1 ? cfplan::Red : cfplan::Lime);
  p.restore();
}

void DrawRoomAreaPieces(CfCanvas& c, CfPlanScene& s) {
  const auto& lines = s.E.Room.lines[CfRoomRecords::kLines];
  if (lines.empty()) return;
  // Rebuilds AreaPieces and AreaPieceSegs in the work data from the room lines on every paint,
  // before they are read below.
  BuildRoomAreaFormula(s.W, lines, 0, s.E.Page1);
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  QPainter& p = c.P;
  p.save();
  SetPlanPen(p, cfplan::Green, 1);
  p.setBrush(Qt::NoBrush);
  double total = 0;
  int number = 0;
  for (const CfNamedEntryRec& piece : s.W.AreaPieces) {
    ++number;
    // A piece's segment range runs from I32(0) to I32(4), clamped to the segment list. A piece
    // with two or fewer segments is skipped, but it still uses up its number and adds nothing to
    // the total.
    const int32_t first = std::max<int32_t>(0, piece.I32(0));
    const int32_t end = std::min<int32_t>(static_cast<int32_t>(s.W.AreaPieceSegs.size()), piece.I32(4));
    if (end - first <= 2) continue;
    for (int32_t k = first; k < end; ++k) {
      const CfSegRec& e = s.W.AreaPieceSegs[static_cast<size_t>(k)];
      p.drawLine(PlanToPixel(t, e.X1(), e.Y1()), PlanToPixel(t, e.X2(), e.Y2()));
    }
    const float area = piece.F32(8);
    GeoPoint at;
    if (PieceLabelPoint(piece.Text(), at)) {
      // The label is moved left 4 pixels per character; "#3=12.50" moves 32.
      const std::string label = "#" + std::to_string(number) + "=" + FormatUp2(area);
      const QPoint px = PlanToPixel(t, at.x, at.y);
      c.Text(QPoint(px.x() - 4 * static_cast<int>(label.size()), px.y() - 4), label, cfplan::Red, cfplan::White);
    }
    total += area;
  }
  // The total above the room's left-most x and top-most y (arcs by their apex).
  float left = 9999, top = -9999;
  // The start values 9999 and -9999 are replaced by any coordinate inside them. An arc (radius
  // 0.01 or more) also counts its apex, which is held in millimetres, hence the division by 1000.
  for (const CfLineRec& l : lines) {
    left = std::min({left, l.X1(), l.X2()});
    top = std::max({top, l.Y1(), l.Y2()});
    if (l.Radius() >= 0.01f) {
      left = std::min(left, l.ApexXmm() / 1000.0f);
      top = std::max(top, l.ApexYmm() / 1000.0f);
    }
  }
  const QPoint corner = PlanToPixel(t, left, top);
  c.Text(QPoint(corner.x(), corner.y() - 20), "面積合計=" + FormatUp2(static_cast<float>(total)) + "m2", cfplan::Red,
         cfplan::White, true);
  p.restore();
}

}  // namespace vorb
