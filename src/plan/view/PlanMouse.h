// The release of a click on the plan view: by the bits held at the press
// (PlanPointerState.PressShift) and the work mode, a zoom, a group toggle,
// a rectangle selection, the input panel's toggle or the pick of the
// current member. What the window must redraw or open comes back in the
// result; the state is emptied for the next press.
#pragma once

#include <cstdint>
#include <string>

#include "plan/view/PlanRectSelect.h"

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
    WallLine,       // work mode 2 on 全階入力: the hovered line's section is wanted
    SlitSection,    // work mode 3: the section of every floor is wanted
    Placement,      // member panel modes: the placement clicks
  } Act = Action::None;
  std::string Message;  // a refusal to show, nothing changed
};

// What a pointer move over the plan runs: the rubber band, one hover test,
// and whether the member input panel follows the pointer.
enum class PlanHoverTest { None, PlanMember, MashiBeam, WallSegment, PlanPoint, CrossSegment, SnapEnd, Steel, WallType };
struct PlanMove {
  bool DrawRect = false;
  PlanHoverTest Test = PlanHoverTest::None;
  bool PanelFollows = false;
};
// The switches of the panels the move reads: 断面設定 on 全階入力, the
// section check command, the member panel's choice (0 交点上, 1 交点外,
// 2 線割付, 3 線計測), the input panel pinned, and its follow button down.
struct PlanMoveSwitches {
  bool AllFloors = false, SectionCheck = false;
  int32_t MemberChoice = 0;
  bool PanelPinned = false, PanelFollow = false;
};
PlanMove PlanMouseMove(const PlanPointerState& s, int32_t workMode, const PlanMoveSwitches& sw);

// The representative member cannot leave its group.
std::string RepresentativeMessage(int32_t workMode);

// `allFloors`: 断面設定 on 全階入力, where the openings mode hovers node
// lines, not walls, and a click keeps the current wall.
PlanClick PlanMouseUp(PlanModel& m, PlanPointerState& s, int32_t workMode, bool allFloors = false);

}  // namespace vorb
