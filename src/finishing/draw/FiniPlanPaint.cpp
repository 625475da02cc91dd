/*
 * Routes each room overlay the plan painter asks for to one drawing of the room, label or
 * wall-colour code. Each drawing is bracketed by a painter save and restore, so its pen,
 * composition and transform changes stay inside that overlay. Overlays it does not know return
 * false, so the caller can tell a handled overlay from an unhandled one.
 */
#include "finishing/draw/FiniPlanPaint.h"

#include "finishing/draw/FiniRoomLabels.h"
#include "finishing/draw/FiniRoomPaint.h"
#include "finishing/draw/FiniWallColours.h"

namespace vorb {

// arg carries the room index for the per-room overlays and is ignored by the whole-floor ones;
// panel supplies the group, slab and wall-type choices.
bool FiniRoomPainter::PaintRoomOverlay(QPainter& p, FiniContext& c, PlanOverlay ov, int32_t arg,
                                       FiniPlanPanel& panel) {
  const PlanModel& m = c.Model;
  p.save();
  switch (ov) {
    case PlanOverlay::DrawRooms: DrawRooms(p, m); break;
    case PlanOverlay::FillRoomPolygon: FillRoomPolygon(p, m, arg); break;
    case PlanOverlay::DrawRoomBeams: DrawRoomBeams(p, m, arg); break;
    case PlanOverlay::DrawRoomOpenings: DrawRoomOpenings(p, m, arg); break;
    case PlanOverlay::DrawRoomDimensions: DrawRoomDimensions(p, m, arg); break;
    case PlanOverlay::DrawAllRoomOutlines: DrawAllRoomOutlines(p, m); break;
    case PlanOverlay::DrawRoomHoverOutline: DrawRoomHoverOutline(p, m, arg); break;
    case PlanOverlay::DrawRoomFaces: DrawRoomFaces(p, m); break;
    case PlanOverlay::DrawCurrentRoom: DrawCurrentRoom(p, m); break;
    case PlanOverlay::HighlightRoomPolygon: HighlightRoomPolygon(p, m, arg); break;
    case PlanOverlay::DrawRoomTypeGroups: DrawRoomTypeGroups(p, m, panel.GroupChosen, panel.GroupStep); break;
    case PlanOverlay::DrawSecondaryWallsByType:
      // The swatches are rebuilt from the current floor on every paint, before the fill, so the
      // panel's legend matches the types just drawn.
      panel.Swatches = WallTypeSwatches(m.Floor(m.CurFloor), panel.WallTypeItems);
      FillSecondaryWallObjects(p, m, panel.WallTypeItems, panel.WallTypeItem);
      break;
    case PlanOverlay::DrawRoomSlabs: DrawRoomSlabs(p, m, arg, panel.SlabItem, panel.RoomQuantityNames); break;
    case PlanOverlay::DrawAllRoomSlabs: DrawAllRoomSlabs(p, m, panel.SlabItem, panel.RoomQuantityNames); break;
    case PlanOverlay::ResetPlanPenWidth: break;  // every drawing leaves the pen 1 wide
    default:
      // Restored before returning so that save and restore stay paired.
      p.restore();
      return false;
  }
  p.restore();
  return true;
}

std::unique_ptr<FiniPlanPainter> MakeFiniRoomPainter() { return std::make_unique<FiniRoomPainter>(); }

}  // namespace vorb
