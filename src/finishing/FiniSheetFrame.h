// What the take-off sheets share: the floor they print (its rooms, result
// rows, plan and the rooms' formula lines), the row grid of a page and the
// identification line at its foot.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "plan/FinishingEngine.h"

namespace vorb {

// What one floor gives the sheets: its entry, its rooms and its rows; the
// floor's plan (the drawings; none: no drawing), the plan's fittings and the formula lines of
// each room by its place in Rooms.
struct TakeoffFloor {
  int32_t Floor = 0;
  std::vector<CpxRoom> Rooms;
  std::vector<FiniResultRow> Rows;
  const PlanFloor* Plan = nullptr;
  const std::vector<CpxFitting>* Fittings = nullptr;
  std::vector<std::vector<std::string>> FormulaLines;
};

inline constexpr int32_t kSheetRows = 68;

inline int32_t SheetRound(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// The name of a floor entry on the sheets.
std::string SheetFloorName(int32_t floor);

// The identification line of a sheet: the kind (" TypeA-" …), floor, room
// number and page, the project, floor and room names and the title.
std::string SheetIdentLine(const TakeoffFloor& f, int32_t room, const char* kind, int32_t page,
                           const std::string& title);

}  // namespace vorb
