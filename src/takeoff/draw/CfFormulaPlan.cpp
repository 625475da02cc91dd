/*
 * Paints the take-off plan in a fixed order. It fits the view to the room and draws the grid
 * lines, then, unless axis lines are shown, takes one of three branches by core-line set and
 * underlay state. Shared steps follow: computed-room fills and labels, picks, and wall labels and
 * area pieces while a room is edited. The rubber band and the room's beams are always drawn last,
 * over everything.
 */
#include "takeoff/draw/CfFormulaPlan.h"

#include "takeoff/draw/CfBeamPaint.h"
#include "takeoff/draw/CfColumnPaint.h"
#include "takeoff/draw/CfEditAidsPaint.h"
#include "takeoff/draw/CfLineMarks.h"
#include "takeoff/draw/CfPlanMarks.h"
#include "takeoff/draw/CfPlanPicks.h"

namespace vorb {

namespace {

constexpr int kAxisTab = 2;  // 軸関連

}  // namespace

void PaintFormulaPlan(CfCanvas& c, CfPlanScene& s) {
  FitPlanToRoom(s.E, s.V, s.Box);
  if (s.E.ShowGridLines && s.E.UnderlayShown) PaintGridLines(c, s);
  if (!s.E.ShowAxisLines) {
    // The 断熱他 tab's lines, fills and openings come first, whatever else
    // the plan shows.
    PaintInsulationTab(c, s);
    const auto& lines = s.E.Room.lines[CfRoomRecords::kLines];
    // The branches are exclusive. With an underlay shown, the core-line set off and an underlay
    // scale of 0 or less, none of the three runs.
    if (!s.E.CoreLineSetOn && !s.E.UnderlayShown) {
      // The tag is 1-based and must lie inside the line list; tag 3 names lines[2].
      if (s.E.RoomEditState > 2 && s.E.LineListTag > 0 && static_cast<size_t>(s.E.LineListTag) <= lines.size())
        c.Text(QPoint(2, 3),
               "#" + std::to_string(s.E.LineListTag) + ">" +
                   lines[static_cast<size_t>(s.E.LineListTag - 1)].KindName(),
               cfplan::Red, cfplan::White, true);
      PaintPlanRCBeams(c, s);
      PaintEditedRoomLines(c, s);
      PaintPlanOpenings(c, s);
      DrawFittingsOnPlan(c, s);
    } else if (!s.E.CoreLineSetOn && s.V.UnderlayScale > 0) {
      PaintUnderlayRooms(c, s);
      PaintPlanRCBeams(c, s);
      PaintEditedRoomLines(c, s);
      PaintRoomInputMarks(c, s);
      PaintPlanOpenings(c, s);
      DrawFittingsOnPlan(c, s);
    } else if (s.E.CoreLineSetOn) {
      PaintCoreLineOverlay(c, s);
      // The marks of the core-line tools and the placed columns over it
      // (on 軸関連 the open room's own lines stand for them).
      if (!(s.E.Page1 == kAxisTab && !lines.empty()))
        PaintOverlayMarks(c, s);
      else
        PaintPlanOpeningsOnEdges(c, s);
      PaintCoreLineInputMarks(c, s);
      PaintColumnLines(c, s);
      PaintBeamWorkLines(c, s);
      PaintPlacedBeams(c, s);
      PaintWallAlignPreview(c, s);
      if (s.E.SoffitArea) PaintSoffitLines(c, s);
      PaintOffsetFrames(c, s);
      PaintGroupPoints(c, s);
    }
    // Both steps are gated separately on the view's Done flag.
    if (s.V.Done) FillComputedRooms(c, s);
    if (s.V.Done) PaintCalculatedRoomLabels(c, s);
    if (s.E.RoomEditState > 1) PaintPickedLengths(c, s);
    PaintPickMarks(c, s);
    if (s.E.RoomEditState > 1) {
      PaintPlanWallLabels(c, s);
      if (PlanAreaByPieces(s)) DrawRoomAreaPieces(c, s);
    }
  }
  // These two steps sit outside the axis-lines test, so they draw even while axis lines are shown;
  // the room beams come last so they lie on top.
  PaintGridLineRubberBand(c, s);
  PaintRoomBeams(c, s);
}

}  // namespace vorb
