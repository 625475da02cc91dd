// The secondary walls of the floor coloured by their material, on the plan
// and as swatches beside the types of the wall-type list, so that the user
// sees which type each wall carries.
#pragma once

#include <QPainter>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "plan/model/PlanModel.h"

namespace vorb {

// The material of a type or wall name by the fragments it holds, tested in
// order so that a later one wins: 0 ALC, 1 押出, 2 LGS, 3 CB, 4 遮音, 5 耐火,
// 6 木軸; 7 none of them.
int32_t WallMaterialCode(const std::string& name);
QRgb WallMaterialColour(int32_t code);
inline constexpr QRgb kPlainWallColour = qRgb(128, 128, 128);

// The items of the type list whose type ("*" name before "[") a wall of
// the floor carries, each with its material colour.
std::vector<std::pair<int32_t, QRgb>> WallTypeSwatches(const PlanFloor& fl, const std::vector<std::string>& items);
// Every wall of the floor filled in its material colour (grey for one not
// named with "*"); with an item other than the first chosen, only the
// walls whose name the item's text holds. No item chosen draws every wall.
void FillSecondaryWallObjects(QPainter& p, const PlanModel& m, const std::vector<std::string>& items, int32_t chosen);

}  // namespace vorb
