// Resetting the member data of the plan editor: a floor's thickenings,
// openings or slits erased (階ﾃﾞｰﾀ抹消), every floor's member data erased
// (ﾃﾞｰﾀ抹消), and the wall openings put back to the framing plan's reserve
// of each floor (壁開口更新, 全階壁開口更新).
//
// The reserve, "ComplexFiniFixFszRsv<floor>.vrb" (an Int32 count and
// 72-byte opening records), holds the framing plan's own openings of a
// floor: the editor copies each floor's "FixAll<floor>.vrb" to it when it
// opens on plan files just made by the batch pass (ReserveFramingOpenings).
#pragma once

#include <cstdint>
#include <string>

#include "plan/model/PlanModel.h"

namespace vorb {

std::string ReserveOpeningsFileName(int32_t floor);

// Copies every floor's placed openings file to its reserve (a floor without
// one has no reserve afterwards).
void ReserveFramingOpenings(const PlanModel& m);

// 階ﾃﾞｰﾀ抹消: the question naming the current floor and the mode's data, and
// the erase itself (memory only; the files follow at the next save): 1 the
// thickenings, 2 the current floor's openings, 3 its slits. Any other mode
// erases nothing.
std::string FloorEraseQuestion(const PlanModel& m, const std::string& floorName);
void EraseFloorData(PlanModel& m);

// ﾃﾞｰﾀ抹消: every floor's thickening file written empty, every slit and
// opening dropped, the member lists and the register read again, the
// fittings made from the register alone, each floor's openings taken from
// its reserve, the openings checked against the fittings, and the
// thickenings of the current floor, the slits and the openings saved.
inline constexpr const char* kEraseAllQuestion = "全階の複合部材のデータを抹消します。実行してよろしいですか？";
void EraseAllMemberData(PlanModel& m);

// 全階壁開口更新 (allFloors) and 壁開口更新 (the current floor): a floor with
// a reserve gets the reserve's openings in place of its own; a floor
// without one keeps its openings. 全階 also reads the member lists and the
// register again and makes the fittings from the register alone. Nothing
// is written.
std::string RefreshOpeningsQuestion(bool allFloors);
void RefreshWallOpenings(PlanModel& m, bool allFloors);

}  // namespace vorb
