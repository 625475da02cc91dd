// Connects the plan box and the section box of the plan editor to their
// painters. What a paint raises (the refusal of a mode without members, the
// diagnostics of parts that could not be drawn) is posted to the event loop
// and handled once the paint has ended, never inside it.
#pragma once

#include <functional>

#include "plan/draw/PlanViewPaint.h"
#include "plan/draw/SectionPaint.h"
#include "plan/forms/PlanViewFrame.h"

namespace vorb {

struct PlanPaintHost {
  // The controls' states at the time of each paint.
  std::function<PlanPaintInput()> PlanInput;
  // After a refusal: free the toolbar, close the mode panels and the
  // section panel, set the member list's tag to 0 (the window's part).
  std::function<void()> ReturnToPlan;
};

// The plan box paints its layers through PaintPlanLayers and posts the
// notes of each paint; the refusal repaints the plan after ReturnToPlan.
void ConnectPlanPainter(PlanViewFrame& frame, PlanModel& m, PlanPaintHost host);

// The section box paints the vertical section of s (scale fitted to the box
// at each paint) and posts the diagnostics of the paint. In work mode 20 it
// paints the room section instead, and only while roomSection fills in its
// input and answers true; otherwise nothing.
void ConnectSectionPainter(SectionZoomPanel& panel, PlanModel& m, SectionViewState& s,
                           std::function<bool(RoomSectionInput&)> roomSection = nullptr);

}  // namespace vorb
