/*
 * Draws the core-check marks as red discs of radius 3. Each mark gets one at its first point while
 * the check panel is open and one at its midpoint while short walls are ticked, so both can show
 * at once. Nothing is drawn when there are no marks.
 */
#include "takeoff/draw/CfCoreCheckMarks.h"

#include <QPainter>

namespace vorb {

namespace {

constexpr int kDiscRadius = 3;

}  // namespace

void PaintCoreCheckMarks(CfCanvas& c, CfPlanScene& s) {
  const CfEditor& e = s.E;
  if (e.CoreCheckMarks.empty() || (!e.CoreCheckPanelOpen && !e.ShortWallsTicked)) return;
  const PlanTransform t = PlanTransformOf(e, s.V);
  QPainter& p = c.P;
  // Saving and restoring keeps the red pen and brush from carrying over into the later paint
  // steps.
  p.save();
  SetPlanPen(p, cfplan::Red);
  p.setBrush(cfplan::Red);
  for (const CfSegRec& m : e.CoreCheckMarks) {
    if (e.CoreCheckPanelOpen) p.drawEllipse(PlanToPixel(t, m.X1(), m.Y1()), kDiscRadius, kDiscRadius);
    if (e.ShortWallsTicked)
      p.drawEllipse(PlanToPixel(t, (m.X1() + m.X2()) / 2, (m.Y1() + m.Y2()) / 2), kDiscRadius, kDiscRadius);
  }
  p.restore();
}

}  // namespace vorb
