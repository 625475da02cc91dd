/*
 * Builds the floor names and the identification line printed on take-off sheets from the global
 * floor-name table and the project header.
 */
#include "finishing/FiniSheetFrame.h"

#include "shell/Global.h"

namespace vorb {

std::string SheetFloorName(int32_t floor) {
  const auto& names = G().FloorNameTable;
  if (floor >= 0 && static_cast<size_t>(floor) < names.size() && !names[static_cast<size_t>(floor)].empty())
    return names[static_cast<size_t>(floor)];
  // Without a table name the floor is shown as its number minus one plus "F": floor 3 gives "2F"
  // and floor 0 gives "-1F".
  return std::to_string(floor - 1) + "F";
}

std::string SheetIdentLine(const TakeoffFloor& f, int32_t room, const char* kind, int32_t page,
                           const std::string& title) {
  const std::string fl = SheetFloorName(f.Floor);
  const std::string name =
      room >= 0 && static_cast<size_t>(room) < f.Rooms.size() ? f.Rooms[static_cast<size_t>(room)].Name : "";
  // The room number is shown one-based, so room 0 prints "#1". Room -1 prints "#0", and it and any
  // room outside Rooms get an empty room name.
  return kind + fl + " #" + std::to_string(room + 1) + " - " + std::to_string(page) + " ｜ " +
         G().BukkenHeader.ProjectName + " ｜ " + fl + " ｜ " + name + " ｜ " + title;
}

}  // namespace vorb
