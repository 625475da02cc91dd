// The drawing of the finishing result view's overview plan (PaintBox14):
// the grid lines dotted in light blue, every bulk room's outline in blue,
// the room whose results are shown in green and the room under the pointer
// in red.
#pragma once

#include <QPainter>

#include "plan/model/PlanModel.h"
#include "plan/view/PlanOverview.h"

namespace vorb {

inline constexpr QRgb kOverviewGridColour = qRgb(184, 219, 233);
inline constexpr QRgb kOverviewRoomColour = qRgb(0, 0, 255);
inline constexpr QRgb kOverviewShownColour = qRgb(0, 221, 0);
inline constexpr QRgb kOverviewHoverColour = qRgb(255, 0, 0);
// The hovered room's name beside the overview: red, green when it is the
// room shown.
inline constexpr QRgb kOverviewNameShown = qRgb(0, 189, 0);

// Fits the floor into the w × h box and draws it; shown and hovered are
// room numbers (kPlanNone for none). Returns the transform used, which the
// pointer's pick reads.
MiniPlan PaintRoomOverview(QPainter& p, const PlanModel& m, int32_t w, int32_t h, int32_t shown, int32_t hovered);

}  // namespace vorb
