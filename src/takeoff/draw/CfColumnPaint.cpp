/*
 * Draws the column mode's layer: each column line whose name holds "柱" and whose trace isn't -1, 3
 * pixels wide in its line kind's colour or in red when its trace is 1. It then draws the turn
 * outlines and, while columns are being placed, the candidate crossings as discs.
 */
#include "takeoff/draw/CfColumnPaint.h"

#include <QPainter>

#include "common/draw/WinColor.h"
#include "takeoff/draw/CfColumnTurnPaint.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {
constexpr int32_t kDarkBlue = 0x800000;
constexpr int kMemberPlace = 0;
}  // namespace

void PaintColumnLines(CfCanvas& c, CfPlanScene& s) {
  if (s.E.MemberKind != 1) return;
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  if (t.Scale <= 0) return;
  std::vector<CfNamedEntryRec> colours = s.D.CfWallColors;
  for (const CfCoreLineRec& l : s.E.CfColumnLines) {
    const std::string name = l.Name();
    if (l.Trace() == -1 || !CfHas(name, "柱")) continue;
    int32_t kind = GetLineKindColor(colours, name);
    // A line kind with no colour (0) falls back to dark blue.
    if (kind == 0) kind = kDarkBlue;
    SetPlanPen(p, l.Trace() == 1 ? cfplan::Red : FromWinColor(kind), 3);
    p.drawLine(PlanToPixel(t, l.X1(), l.Y1()), PlanToPixel(t, l.X2(), l.Y2()));
  }
  PaintColumnTurnOutlines(c, s);
  if (s.E.MemberAction != kMemberPlace) return;
  for (const CfSegRec& x : s.E.CfCrossPoints) {
    SetPlanPen(p, cfplan::Red, 1);
    // A crossing with link 1 is filled red, any other crossing white.
    p.setBrush(x.Link() == 1 ? cfplan::Red : cfplan::White);
    p.drawEllipse(PlanToPixel(t, x.X1(), x.Y1()), 4, 4);
  }
  // The brush is reset so that later steps draw unfilled.
  p.setBrush(Qt::NoBrush);
}

}  // namespace vorb
