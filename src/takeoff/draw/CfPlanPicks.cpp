/*
 * Draws the running label beside the pointer while lengths are picked, and the marks of the edited
 * room's facility lines with optional item names.
 */
#include "takeoff/draw/CfPlanPicks.h"

#include <QPainter>

#include "common/Cp932.h"

namespace vorb {

void PaintPickedLengths(CfCanvas& c, CfPlanScene& s) {
  // The picked segments themselves are drawn by the pointer overlay.
  if (s.E.PickPointerX == -9999 || s.E.PickLabel.empty()) return;
  // Black until a picked line's text exists, then red.
  const QColor pen = s.E.PickedLineText.empty() ? cfplan::Black : cfplan::Red;
  c.Text(QPoint(s.E.PickPointerX + 15, s.E.PickPointerY + 5), s.E.PickLabel, pen, cfplan::Clear);
}

void PaintPickMarks(CfCanvas& c, CfPlanScene& s) {
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  // A non-positive scale draws nothing.
  if (t.Scale <= 0) return;
  QPainter& p = c.P;
  for (const CfLineRec& l : s.E.Room.lines[CfRoomRecords::kFacilityLines]) {
    const QColor colour = l.I32(0) == 1 ? cfplan::Red : cfplan::Green;
    const QPoint a = PlanToPixel(t, l.X1(), l.Y1()), b = PlanToPixel(t, l.X2(), l.Y2());
    // Field 12 at zero draws a filled box around both ends padded 5 pixels; normalizing lets the
    // ends come in any order. Other values draw a 3-wide line.
    if (l.I32(12) == 0) {
      SetPlanPen(p, colour, 1);
      p.setBrush(colour);
      p.drawRect(QRect(a - QPoint(5, 5), b + QPoint(5, 5)).normalized());
    } else {
      SetPlanPen(p, colour, 3);
      p.drawLine(a, b);
    }
    // The brush is reset so the next box or later shapes are not filled by accident.
    p.setBrush(Qt::NoBrush);
    if (!s.V.PickedItemNames) continue;
    const std::string name = l.KindName();
    // Centred like SplitLabel at 5 pixels per Cp932 unit halved, and 6 pixels below the middle.
    const int half = static_cast<int>(5 * Cp932Length(name)) / 2;
    const QPoint mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    c.Text(QPoint(mid.x() - half, mid.y() + 6), name, cfplan::White, cfplan::Clear);
  }
}

}  // namespace vorb
