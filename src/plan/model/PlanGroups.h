// Members like the one under the pointer (same name, same mid-height, same
// grid line), the group made of them, and the popup actions on the plan:
// group, ungroup and the cut of the group's or the area's openings or slits.
//
// The marks live in the current floor's members: display colour 65535
// (yellow) picked by the last click, 65280 (green) a group member; a group
// member also carries 9999.0 in its bottom-level word (byte 72).
#pragma once

#include <cstdint>
#include <string>

#include "plan/model/PlanModel.h"

namespace vorb {

inline constexpr int32_t kPlanPicked = 65535;  // yellow
inline constexpr int32_t kPlanGrouped = 65280;  // green

// The popup's three check items, which are also the conditions of the
// collection and of the group.
struct PlanPopupChecks {
  bool ByName = false;    // N4 "部材名称表示"
  bool ByHeight = false;  // N5 "高さ情報表示"
  bool SameLine = false;  // N9 "同一通り（Red Line）"
};

// Codes of the popup items.
inline constexpr int32_t kPopupCut = 0;
inline constexpr int32_t kPopupGroup = 10;
inline constexpr int32_t kPopupUngroup = 11;
inline constexpr int32_t kPopupShowNames = 20;
inline constexpr int32_t kPopupShowHeights = 21;

// The match code of member `index` of CurFloor against a member of kind
// `kind`, key `key` (line number or point), mid-height `midHeight` and name
// `name`: 1 same name, 20 same mid-height, 300 same grid line (summed); 0
// for another name of the same kind while names are compared; 9000 or more
// when nothing is compared or matches.
int32_t MatchSameObject(const PlanModel& m, const PlanPopupChecks& checks, int32_t index, int32_t kind, int32_t key,
                        float midHeight, const std::string& name);

// PickListB := a row (code, index) per member of CurFloor whose code is
// below 9000; walls are visited first to last, other kinds last to first.
void CollectSameObjects(PlanModel& m, const PlanPopupChecks& checks, int32_t kind, int32_t key,
                        const std::string& name, float midHeight);

// True when a row of that code joins the group under the ticked conditions.
bool GroupCodePasses(int32_t code, const PlanPopupChecks& checks);

// Runs a popup item on CurFloor and leaves PlanFiniSubMode at 0. The cut
// works in mode 2 on the openings and in mode 3 on the slits: with
// sub-mode 0 it removes those of grouped walls, with 1 the flagged ones;
// with any other sub-mode it removes nothing. True when the plan is to be
// repainted.
bool RunPopupAction(PlanModel& m, const PlanPopupChecks& checks, int32_t action);

// After a click: every picked member of CurFloor becomes a group member when
// it already belongs to the group (byte 72 at 9000 or more), else unmarked.
void PromotePickedToGroup(PlanModel& m);

}  // namespace vorb
