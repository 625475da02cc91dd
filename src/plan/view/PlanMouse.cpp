/*
 * Turns one pointer release on the plan into a PlanClick and picks the hover test for a pointer
 * move. The bits held at the press decide first. Ctrl means zoom. Alt, right or Shift goes to
 * ModifierBranch. A plain left release is handled by the work mode. Picking goes through
 * MakeCurrent, which clears the previous pick (UnmarkCurrent) before marking the hovered member,
 * so at most one member carries kObjectPicked. PlanMouseUp empties PressShift and RectSelectArmed
 * after every release, so the next press starts clean.
 */
#include "plan/view/PlanMouse.h"

#include "plan/section/GirderMashi.h"
#include "plan/section/PlanSection.h"

namespace vorb {

// Work mode 1 gets the beam wording; every other mode gets the wall wording.
std::string RepresentativeMessage(int32_t workMode) {
  return std::string("指定") + (workMode == 1 ? "梁は断面表示中の代表梁" : "壁は断面表示中の代表壁") +
         "です。グループから排除できません。";
}

namespace {

// Index 0 never counts as a member here: only 1 up to size − 1 pass.
bool InList(const PlanFloor& f, int32_t i) { return i >= 1 && i < static_cast<int32_t>(f.PlanObjects.size()); }

// The current member, if any, goes back to its group colour or to plain.
// In the openings mode a wall left keeps the resting colour 0xE9DBB8.
void UnmarkCurrent(PlanFloor& f, int32_t resting) {
  // Only the member marked as picked changes. If its group mark is kGroupMarked or higher it
  // becomes kObjectGrouped; otherwise it takes the colour passed in.
  for (auto& o : f.PlanObjects)
    if (o.Spare48 == kObjectPicked) o.Spare48 = GroupMark(o) >= kGroupMarked ? kObjectGrouped : resting;
}

bool MakeCurrent(PlanFloor& f, PlanPointerState& s, int32_t resting = 0) {
  UnmarkCurrent(f, resting);
  // SelectedIndex takes the hover even when that is out of the list, so a miss leaves no current
  // member and returns false.
  s.SelectedIndex = s.HoverIndex;
  if (!InList(f, s.SelectedIndex)) return false;
  f.PlanObjects[static_cast<size_t>(s.SelectedIndex)].Spare48 = kObjectPicked;
  return true;
}

PlanClick ModifierBranch(PlanModel& m, PlanPointerState& s, int32_t workMode) {
  PlanClick c;
  PlanFloor& f = m.Cur();
  // A Shift press with RectTag 1 is handled as the Shift rectangle.
  if (s.PressModifier == kModShift && s.RectTag == 1) s.PressModifier = kModShiftRect;
  switch (s.PressModifier) {
    case kModPlain:
      if (s.PressShift & kPressLeft) {
        if (MakeCurrent(f, s)) c.Act = PlanClick::Action::MakeCurrent;
      } else if (s.PressShift & kPressRight) {
        // Any tag other than 0 falls back to 0, so repeated right clicks alternate 0 and 1.
        s.InputPanelTag = s.InputPanelTag == 0 ? 1 : 0;
        c.Act = PlanClick::Action::PanelToggled;
      }
      break;
    case kModShift:
      // Shift on the current member is refused with the message. Any other hovered index from 0 up
      // toggles group membership, so index 0 is accepted here, unlike InList. A negative hover
      // does nothing.
      if (s.HoverIndex != s.SelectedIndex) {
        if (s.HoverIndex >= 0 && s.HoverIndex < static_cast<int32_t>(f.PlanObjects.size())) {
          ToggleGroupMember(f.PlanObjects[static_cast<size_t>(s.HoverIndex)]);
          c.Act = PlanClick::Action::GroupToggled;
        }
      } else {
        c.Message = RepresentativeMessage(workMode);
      }
      break;
    case kModShiftRect:
      // Modes below 1000 apply the rectangle to the group here. Member-panel modes only report it,
      // and the caller runs the placement rectangle.
      if (workMode < 1000) {
        SelectGroupInRect(m, s, workMode);
        c.Act = PlanClick::Action::RectSelected;
      } else {
        c.Act = PlanClick::Action::RectMembers;
      }
      break;
    case kModAlt:
      // Alt cuts the selection in every mode.
      CutSelectInRect(m, s, workMode);
      c.Act = PlanClick::Action::RectSelected;
      break;
    default:
      break;
  }
  return c;
}

}  // namespace

PlanMove PlanMouseMove(const PlanPointerState& s, int32_t workMode, const PlanMoveSwitches& sw) {
  PlanMove mv;
  // The rubber band is drawn whenever it is armed, whatever the mode.
  mv.DrawRect = s.RectSelectArmed;
  switch (workMode) {
    case 0:
      mv.Test = sw.SectionCheck ? PlanHoverTest::WallSegment : PlanHoverTest::PlanMember;
      break;
    case 1:
      // In modes 1 to 3 an armed rectangle suppresses the hover test.
      if (!s.RectSelectArmed) mv.Test = PlanHoverTest::MashiBeam;
      break;
    case 2:
      if (!s.RectSelectArmed) mv.Test = sw.AllFloors ? PlanHoverTest::WallSegment : PlanHoverTest::MashiBeam;
      break;
    case 3:
      if (!s.RectSelectArmed) mv.Test = PlanHoverTest::WallSegment;
      break;
    default:
      break;
  }
  // With the panel pinned, or in any mode below 1000, PanelFollows stays false. For a pinned panel
  // in modes 1000 and up, Test also stays None.
  if (sw.PanelPinned || workMode < 1000) return mv;
  mv.PanelFollows = sw.PanelFollow;
  if (workMode == 1001 && !s.RectSelectArmed) {
    // Choice 0 always tests points, and choice 1 only before the first click. Choice 2 tests node
    // segments only before the first click. Choice 3 tests node segments first and snap ends after
    // that.
    switch (sw.MemberChoice) {
      case 0: mv.Test = PlanHoverTest::PlanPoint; break;
      case 1: if (s.SubMode == 0) mv.Test = PlanHoverTest::PlanPoint; break;
      case 2: if (s.SubMode == 0) mv.Test = PlanHoverTest::CrossSegment; break;
      case 3: mv.Test = s.SubMode == 0 ? PlanHoverTest::CrossSegment : PlanHoverTest::SnapEnd; break;
      default: break;
    }
  } else if (workMode == 1021 || workMode == 1022) {
    mv.Test = PlanHoverTest::Steel;
  } else if (workMode == 9999) {
    mv.Test = PlanHoverTest::WallType;
  }
  return mv;
}

PlanClick PlanMouseUp(PlanModel& m, PlanPointerState& s, int32_t workMode, bool allFloors) {
  PlanClick c;
  // Ctrl is checked first, so Ctrl together with any other bit always means a zoom.
  if (s.PressShift & kPressCtrl) {
    c.Act = PlanClick::Action::Zoom;
  } else if (s.PressShift & (kPressAlt | kPressRight | kPressShift)) {
    c = ModifierBranch(m, s, workMode);
  } else {
    PlanFloor& f = m.Cur();
    switch (workMode) {
      case 1:
        // A click on nothing still drops the previous pick.
        MakeCurrent(f, s);
        c.Act = PlanClick::Action::PickBeam;
        break;
      case 2:
        // A release in mode 2 with nothing hovered does nothing. On 全階入力 it reports the line and
        // leaves the current wall alone. Otherwise the previous wall goes back to kSectionMarker
        // rather than plain.
        if (!s.HoverHit) break;
        if (allFloors)
          c.Act = PlanClick::Action::WallLine;
        else if (MakeCurrent(f, s, kSectionMarker))
          c.Act = PlanClick::Action::PickWall;
        break;
      case 3:
        c.Act = PlanClick::Action::SlitSection;
        break;
      case 1001:
      case 1002:
      case 1005:
        c.Act = PlanClick::Action::Placement;
        break;
      default:
        break;
    }
  }
  // Cleared after every branch, including one that did nothing.
  s.PressShift = 0;
  s.RectSelectArmed = false;
  return c;
}

}  // namespace vorb
