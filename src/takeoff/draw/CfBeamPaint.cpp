/*
 * Draws the beam layers of the plan. The first step runs only in the beam member kind, or in the
 * column kind's offset action: it draws the segments that each beam index entry holds, styled by
 * their link, flag and kind, and in beam mode the preview segments after them. The second step
 * draws the edited room's beams from their frame lines, with a dotted outline, or filled and
 * numbered when solid.
 */
#include "takeoff/draw/CfBeamPaint.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "takeoff/items/CfUnderlayLists.h"

namespace vorb {

namespace {
constexpr int kColumn = 1, kBeam = 2;
constexpr int kOffset = 1;
constexpr int kWallPart = 2, kCeilingPart = 3;  // PageControl2
}  // namespace

void PaintBeamWorkLines(CfCanvas& c, CfPlanScene& s) {
  // Only two states draw anything: member kind 2 (beams), or member kind 1 with action 1 (offset);
  // every other state returns here.
  const bool beams = s.E.MemberKind == kBeam, offset = s.E.MemberKind == kColumn && s.E.MemberAction == kOffset;
  if (!beams && !offset) return;
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  // A scale of zero or less gives no usable transform, so nothing is drawn.
  if (t.Scale <= 0) return;
  const auto& segs = s.E.CfCurBeamSegs;
  for (const CfBeamIndexRec& b : s.E.CfCurBeamIndex) {
    const std::string code = b.Code();
    // Entries coded "B" are skipped in both modes, entries coded "C" only in the offset mode.
    if (code == "B" || (offset && code == "C")) continue;
    const auto [first, end] = HeldRun(b, 0, segs.size());
    for (size_t k = first; k < end; ++k) {
      const CfSegRec& g = segs[k];
      // Link 1 is red and 3 pixels wide in either mode, and so is any non-zero flag in beam mode.
      // Otherwise beam mode draws any negative kind dash-dot black, while offset mode does so only
      // for kind -1; for example, kind -2 is dash-dot with beams but lime in offset mode.
      const bool marked = g.Link() == 1 || (beams && g.Flag() != 0);
      if (marked)
        SetPlanPen(p, cfplan::Red, 3);
      else if (beams ? g.Kind() < 0 : g.Kind() == -1)
        SetPlanPen(p, cfplan::Black, 1, Qt::DashDotLine);
      else
        SetPlanPen(p, cfplan::Lime, 1);
      p.drawLine(PlanToPixel(t, g.X1(), g.Y1()), PlanToPixel(t, g.X2(), g.Y2()));
    }
  }
  // The preview exists only for beams: link 2 shows the snapping side in thick red, and the rest
  // is thin blue.
  if (!beams) return;
  for (const CfSegRec& g : s.E.BeamPreview) {
    if (g.Link() == 2)
      SetPlanPen(p, cfplan::Red, 3);
    else
      SetPlanPen(p, cfplan::Blue, 1);
    p.drawLine(PlanToPixel(t, g.X1(), g.Y1()), PlanToPixel(t, g.X2(), g.Y2()));
  }
}

void PaintRoomBeams(CfCanvas& c, CfPlanScene& s) {
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  if (t.Scale <= 0) return;
  const auto& frames = s.E.Room.frames;
  // Counts only the solid beams that get a label, so the numbers run 1, 2, … over those beams
  // alone.
  int numbered = 0;
  for (const CfNamedEntryRec& b : s.E.Room.beams) {
    const bool solid = CfHas(b.Text(), "\\");
    const auto [first, end] = HeldRun(b, 0, frames.size());
    QPolygon body;
    for (size_t k = first; k < end; ++k) body << PlanToPixel(t, frames[k].X1(), frames[k].Y1());
    // A fill needs at least three vertices, one from the start of each frame line.
    if (solid && body.size() > 2) {
      const bool yellow = s.E.Page2 == kWallPart || s.E.Page2 == kCeilingPart;
      p.setPen(Qt::NoPen);
      p.setBrush(yellow ? cfplan::Yellow : cfplan::Red);
      p.drawPolygon(body);
    }
    // The brush is cleared so that the frame lines and the later steps draw unfilled.
    p.setBrush(Qt::NoBrush);
    SetPlanPen(p, cfplan::Red, 1, solid ? Qt::SolidLine : Qt::DotLine);
    for (size_t k = first; k < end; ++k)
      p.drawLine(PlanToPixel(t, frames[k].X1(), frames[k].Y1()), PlanToPixel(t, frames[k].X2(), frames[k].Y2()));
    // The label needs two frame lines. It sits midway between the first line's start and the
    // second line's end, moved left 3 pixels per character to centre it roughly; "[12]" moves 12
    // pixels.
    if (solid && end >= first + 2) {
      const QPoint a = PlanToPixel(t, frames[first].X1(), frames[first].Y1());
      const QPoint z = PlanToPixel(t, frames[first + 1].X2(), frames[first + 1].Y2());
      const std::string label = "[" + std::to_string(++numbered) + "]";
      const QPoint mid((a.x() + z.x()) / 2, (a.y() + z.y()) / 2);
      c.Text(QPoint(mid.x() - static_cast<int>(label.size()) * 3, mid.y() - 6), label, cfplan::White, cfplan::Blue);
    }
    for (size_t k = first; k < end; ++k) {
      const CfLineRec& l = frames[k];
      // Only frame lines whose float at offset 64 is positive get the integer at offset 12 as
      // their label; NaN fails this test as well.
      if (!(l.F32(64) > 0)) continue;
      const QPoint a = PlanToPixel(t, l.X1(), l.Y1()), z = PlanToPixel(t, l.X2(), l.Y2());
      c.Text(QPoint((a.x() + z.x()) / 2, (a.y() + z.y()) / 2), "[" + std::to_string(l.I32(12)) + "]", cfplan::Black,
             cfplan::Yellow);
    }
  }
}

}  // namespace vorb
