/*
 * Turns a member-list item into a wall type and width, builds the question asked before the
 * change, and renames the marked walls of the current floor. The item is parsed first and the
 * question shown, then ReplaceMarkedWallType runs with the answer and clears every mark either
 * way.
 */
#include "plan/rooms/WallTypeReplace.h"

#include "common/Cp932.h"

namespace vorb {

std::optional<WallTypeChoice> WallTypeOfItem(const std::string& item) {
  const size_t open = item.find('[');
  if (open == std::string::npos) return std::nullopt;
  const size_t star = item.find('*', open + 1);
  // For "RC15[150*20" the type is "RC15" and the width "150"; with no "*" after the "[" the width
  // runs to the end of the item.
  return WallTypeChoice{item.substr(0, open), item.substr(open + 1, star == std::string::npos ? std::string::npos : star - open - 1)};
}

std::string ReplaceWallTypeQuestion(const WallTypeChoice& c) {
  return "平面図の赤色指定壁（壁巾が異なるものは除外して）を 【" + c.Type + "】 に置換します。\r\nよろしいですか？";
}

int32_t ReplaceMarkedWallType(PlanModel& m, const WallTypeChoice& c, bool yes) {
  int32_t marked = 0;
  for (CpxPlanObject& o : m.Cur().PlanObjects) {
    if (o.Flag == -1) {
      ++marked;
      // The width is matched anywhere in the name, not only as a whole word.
      if (yes && o.Name.find(c.Width) != std::string::npos) o.Name = CutToBytes(c.Type, 12);
    }
    o.Flag = 0;
  }
  return marked;
}

}  // namespace vorb
