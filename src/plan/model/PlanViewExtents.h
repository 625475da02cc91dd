// What the plan view's frame takes from the plan: the extents of the
// current floor and the texts of the two rulers beside the plan box.
#pragma once

#include <span>

#include "common/PlaneGeometry.h"
#include "plan/model/PlanModel.h"
#include "plan/model/PlanView.h"

namespace vorb {

// The extents of the current floor: every point at x + dx (a base x below
// −5000 counting 10000 more) and y + dy, every outline vertex of its
// members, and the given extra points (the current room's lines while the
// finishing mode shows its dimensions).
PlanExtents CalcPlanExtents(const PlanModel& m, std::span<const GeoPoint> extra = {});

// Whether the current room's lines widen the extents: in the finishing
// mode (20) at sub-mode 10 with 寸法その他情報の表示 ticked.
bool ExtentsTakeRoomLines(const PlanModel& m, bool dimensionsShown);

// The spacings between the plan's grid lines (mm) and the names of the
// current floor's grid lines, each on the ruler across which it runs.
PlanRulerTexts BuildPlanRulerTexts(const PlanModel& m, const PlanViewState& v);

}  // namespace vorb
