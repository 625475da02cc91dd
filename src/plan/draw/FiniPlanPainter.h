// The painter of the finishing group's room drawings on the plan: the
// rooms filled by their state, the columns and beams inside them, their
// faces and outlines, a picked room's openings and dimension lines, the
// exterior parts and the secondary walls coloured by material. The window
// holds one and passes it the plan overlays of the finishing mode; this
// default draws nothing. Painters only draw: what a picked or hovered room
// is comes from the pointer's handlers.
#pragma once

#include <QPainter>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "plan/FinishingEngine.h"
#include "plan/draw/PlanViewPaint.h"

namespace vorb {

// What the panels hold for the room drawings.
struct FiniPlanPanel {
  // The secondary-wall type list (ListBox1ms): its item texts, the chosen
  // item (-1 none) and each item's rectangle in the list, by item.
  std::vector<std::string> WallTypeItems;
  int32_t WallTypeItem = -1;
  std::vector<QRect> WallTypeRects;
  // The room-type group chosen in the group list (ListBox8), "" none, and
  // the group step (RadioGroup10: 0 TypeG, 1 修正, 2 階倍).
  std::string GroupChosen;
  int32_t GroupStep = 0;
  // RadioGroup26: 0 天井上ｽﾗﾌﾞ, 1 床下スラブ.
  int32_t SlabItem = 0;
  // The exterior results open (CheckBox51) on 個別数量 (RadioGroup27): the
  // room parts drawn with the rooms' names.
  bool RoomQuantityNames = false;
  // Out: the swatches of the wall types a wall of the floor carries (item,
  // colour), after DrawSecondaryWallsByType.
  std::vector<std::pair<int32_t, QRgb>> Swatches;
};

class FiniPlanPainter {
 public:
  virtual ~FiniPlanPainter() = default;
  // Draws overlay ov (arg: a room, or kPlanNone); false when this painter
  // has no drawing for it.
  virtual bool PaintRoomOverlay(QPainter&, FiniContext&, PlanOverlay, int32_t /*arg*/, FiniPlanPanel&) { return false; }
};

}  // namespace vorb
