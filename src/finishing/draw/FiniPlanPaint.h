// The finishing group's painter of the plan: each room overlay of the plan
// painter drawn by the room, label and wall-colour drawings.
#pragma once

#include <memory>

#include "plan/draw/FiniPlanPainter.h"

namespace vorb {

class FiniRoomPainter : public FiniPlanPainter {
 public:
  bool PaintRoomOverlay(QPainter& p, FiniContext& c, PlanOverlay ov, int32_t arg, FiniPlanPanel& panel) override;
};

std::unique_ptr<FiniPlanPainter> MakeFiniRoomPainter();

}  // namespace vorb
