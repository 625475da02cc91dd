// The release of a click on the plan view: by the bits held at the press
// (PlanPointerState.PressShift) and the work mode, a zoom, a group toggle,
// a rectangle selection, the input panel's toggle or the pick of the
// current member. What the window must redraw or open comes back in the
// result; the state is emptied for the next press.
#pragma once

#include <cstdint>
#include <string>

#include "plan/PlanRectSelect.h"

namespace vorb {

struct PlanClick {
  enum class Action {
    None,
    Zoom,           // the Ctrl rubber band: the view's own
    MakeCurrent,    // the hovered member became the current one (open its section)
    GroupToggled,   // a member joined or left the group
    RectSelected,   // a Shift or Alt rectangle was applied
    RectMembers,    // a Shift rectangle of the member panel (placement's)
    PanelToggled,   // the input panel beside the pointer toggled
    PickBeam,       // work mode 1: the girder to thicken was picked
    PickWall,       // work mode 2: the wall for openings was picked
    SlitSection,    // work mode 3: the section of every floor is wanted
    Placement,      // member panel modes: the placement clicks
  } Act = Action::None;
  std::string Message;  // a refusal to show, nothing changed
};

// The representative member cannot leave its group.
std::string RepresentativeMessage(int32_t workMode);

PlanClick PlanMouseUp(PlanModel& m, PlanPointerState& s, int32_t workMode);

}  // namespace vorb
