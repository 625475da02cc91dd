// The clicks of the member panel on the plan: footings and columns (work
// mode 1001) on a grid point, off it by typed offsets, on the division
// points of a line or at a measured distance along it; girders, beams
// (1002) and walls (1005) measured from a member face or placed off a
// crossing; and the Shift rectangles of these modes. What the pointer's
// move found (HoverHit, HoverIndex, HoverOwner) is in the pointer state,
// the segment under it and the line being entered in m.Edit.Line.
#pragma once

#include <cstdint>
#include <functional>

#include "plan/model/PlanModel.h"
#include "plan/view/PlanRectSelect.h"

namespace vorb {

inline constexpr const char* kChooseMemberFirst =
    "設定するメンバ（あるいは抹消する）を右の一覧から選択・指定してください。";
inline constexpr const char* kNoReferenceCrossing = "基準参照線と交差しません！";

// What the clicks need beyond the model: the storey height given to new
// point members, the rooms lookup after a line member is placed, and the
// replacement of the member on a run (the third input choice), which the
// secondary-wall work provides.
struct PlacementHooks {
  float StoreyHeight = 0;
  std::function<void()> FindRooms;
  std::function<void(PlanModel&, PlanPointerState&, MemberPanelInput&)> ReplaceOnRun;
};

// A plain click of work modes 1001, 1002 and 1005 at `click` (plan metres).
// True when the plan is to be repainted.
bool PlacementClick(PlanModel& m, PlanPointerState& s, MemberPanelInput& p, int32_t workMode, GeoPoint click,
                    const PlacementHooks& hooks);

// What a pointer move at `pointer` (plan metres) prepares for the next click
// of those modes: in 1001 the grid point, the node segment, the pointer's
// lengths or its foot on the picked segment by the input choice; in 1002
// and 1005 the member face or grid point under the pointer in sub-mode 0,
// the end candidate on the reference line (and a crossing face of another
// member) in sub-mode 1, and the second point with the member's corners
// and the face under it in sub-mode 2. True when the plan is to be
// repainted.
bool PlacementMove(PlanModel& m, PlanPointerState& s, MemberPanelInput& p, int32_t workMode, GeoPoint pointer);

// The member face (kinds 1, 2, 5) of the current floor nearest to p within
// 0.25 m: the member, the vertex beginning the edge and the edge; false
// when none is that near.
bool FindMemberFace(const PlanModel& m, GeoPoint p, int32_t& owner, int32_t& vertex, GeoSeg& edge);

// The Shift rectangle of those modes (the rectangle already in the work
// outline). True when the plan is to be repainted.
bool PlacementRect(PlanModel& m, PlanPointerState& s, MemberPanelInput& p, int32_t workMode, const PlacementHooks& hooks);

// The input of the line modes emptied: picks 9999, points unset, SubMode 0.
void ResetPlacementInput(PlanModel& m, PlanPointerState& s);

// The right button on the plan in a placement mode toggles the input panel
// beside the pointer (InputPanelTag). Back to 0 the direction choice takes
// the focus; raised to 1 in work mode 1001 the box the next typed value
// belongs to does: 交点外 without the box ticked gives L> off "F" and A> on
// it, with the box ticked X> for "F" and "X" and Y> for "Y"; 線割付 and
// 線計測 with the start taken give 均等割数. Otherwise the focus stays.
MemberPanelInput::Focus InputPanelFocus(const MemberPanelInput& p, int32_t tag, int32_t workMode, int32_t subMode);

// The division points of the line as new points on its node, a point
// member of the chosen entry on each, the line members that stood on the
// node re-created between their end members.
void InsertDivisionMembers(PlanModel& m, MemberPanelInput& p, int32_t node, const PlacementHooks& hooks);

}  // namespace vorb
