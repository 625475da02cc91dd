/*
 * Draws the turning columns' outlines as 3-pixel red lines, only while the member action is 2 and
 * the transform scale is positive.
 */
#include "takeoff/draw/CfColumnTurnPaint.h"

#include <QPainter>

namespace vorb {

namespace {
constexpr int kMemberRotate = 2;
}  // namespace

void PaintColumnTurnOutlines(CfCanvas& c, CfPlanScene& s) {
  if (s.E.MemberAction != kMemberRotate) return;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  if (t.Scale <= 0) return;
  SetPlanPen(c.P, cfplan::Red, 3);
  for (const CfSegRec& edge : s.E.ColumnTurnOutlines)
    c.P.drawLine(PlanToPixel(t, edge.X1(), edge.Y1()), PlanToPixel(t, edge.X2(), edge.Y2()));
}

}  // namespace vorb
