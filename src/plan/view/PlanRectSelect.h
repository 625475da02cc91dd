// The pointer state of the plan view and the drag rectangle: a Shift or
// Alt press arms it, the moves draw it as a rubber band, and the release
// hands it to the selections as a four-corner outline in plan metres,
// loaded into the shared work outline that PointInOutline reads.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "plan/model/PlanModel.h"

namespace vorb {

// The button and key bits of a press on the plan or the section view.
inline constexpr uint8_t kPressShift = 1, kPressAlt = 2, kPressCtrl = 4, kPressLeft = 8, kPressRight = 16,
                         kPressMiddle = 32, kPressDouble = 64;

// PressModifier values.
inline constexpr int32_t kModPlain = 0, kModShift = 1, kModShiftRect = 2, kModAlt = 3;

// What the plan view's pointer handlers keep between press and release.
struct PlanPointerState {
  uint8_t PressShift = 0;
  int32_t PressModifier = kModPlain;
  bool RectSelectArmed = false;
  std::array<int32_t, 2> PressPoint{}, DragCorner{};
  int32_t RectTag = 0;  // 1 once a rectangle has been drawn since the press
  bool HoverHit = false;
  int32_t HoverIndex = kPlanNone, HoverOwner = kPlanNone;
  int32_t SelectedIndex = kPlanNone;
  int32_t SubMode = 0;
  int32_t InputPanelTag = 0;  // the member input panel shown beside the pointer
  // Nodes whose both ends the last 線割付 rectangle took in (by index in
  // the floor's Nodes).
  std::vector<uint8_t> NodeMarks;
};

// A press: records the bits and the point and arms the rectangle for Shift
// or Alt outside work mode 0 (Alt wins over Shift).
void PlanPress(PlanPointerState& s, int32_t workMode, uint8_t bits, int32_t x, int32_t y);

// The rubber band drawn to (x, y): the corner is remembered and the tag set.
// The four corners of the rectangle are returned in drawing order.
std::array<std::array<int32_t, 2>, 4> DragRectTo(PlanPointerState& s, int32_t x, int32_t y);

// The last drawn rectangle as four vertices of CpxWorkOutline in whole
// millimetres: press, press-x/corner-y, corner, corner-x/press-y.
void DragRectToOutline(const PlanPointerState& s, const PlanViewState& v);

// Shift rectangle of work modes 1 (girders) to 3 (walls): toggles the group
// membership of the contained objects, or, when none is contained, of the
// crossed ones. The current object (highlight 0x00FFFF) never changes.
void SelectGroupInRect(PlanModel& m, PlanPointerState& s, int32_t workMode);
// Alt rectangle of work modes 2 (openings) and 3 (slits): marks those of
// walls other than the current one inside the rectangle.
void CutSelectInRect(PlanModel& m, PlanPointerState& s, int32_t workMode);
// Shift rectangle of 交点上: toggles the flag of every live point inside.
void PointsInRect(PlanModel& m, PlanPointerState& s);
// Shift rectangle of 線割付: marks in s.NodeMarks the nodes whose both end
// points lie inside; the node names are left as they are.
void NodesInRect(PlanModel& m, PlanPointerState& s);

// A line of a room's outline (flag 0: a line of the outline proper) and
// the end points of the room's column pieces.
struct RoomOutlineLine {
  int32_t Flag = 0;
  GeoPoint A{}, B{};
};
// The drag rectangle around the current room, for the view's zoom onto a
// rectangle: the outline lines' extent (first points' smallest x and
// largest y, second points' largest x and smallest y), widened by the
// column pieces when `withColumns` (寸法その他情報の表示), then by a seventh
// of its larger side; PressPoint its top left, DragCorner its bottom right.
void RoomExtentToDragRect(const PlanViewState& v, const std::vector<RoomOutlineLine>& lines,
                          const std::vector<GeoPoint>& columnPoints, bool withColumns, PlanPointerState& s);

// Membership toggle of one object: grouped (0x00FF00, mark 9999) or plain.
void ToggleGroupMember(CpxPlanObject& o);

}  // namespace vorb
