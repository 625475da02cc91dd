// The marks of the member panel's input on the plan: the grid point, node
// segment or member face under the pointer, the input line with its end
// circles, the division points, the dotted rubber line to the second point
// and the outline of the member about to be placed.
#pragma once

#include <cstdint>

#include "plan/model/PlanModel.h"

class QPainter;

namespace vorb {

struct PlacementMarks {
  int32_t WorkMode = 0, SubMode = 0;
  bool HoverHit = false;
  int32_t HoverIndex = kPlanNone, HoverOwner = kPlanNone;
  int32_t FaceMode = 0;       // RadioGroup2ms
  bool MemberEntry = false;   // a member with a width is chosen
};

void PaintPlacementMarks(QPainter& p, const PlanModel& m, const PlacementMarks& k);

}  // namespace vorb
