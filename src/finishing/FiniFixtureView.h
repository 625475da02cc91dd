// The fixtures on the plan in the fixture finishing (work mode 9): the
// fixture under the pointer (two short diagonal probes across its edges),
// a click moving the hovered fixture between taken and left out, and the
// painting of the walls, the exterior face lines and the fixtures with
// their name and size labels. Painting reads the model and changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finishing/FiniFixtures.h"
#include "framing/FszMembers.h"
#include "plan/model/PlanModel.h"

namespace vorb {

// Colours as Windows stores them (0x00BBGGRR).
inline constexpr uint32_t kFixLeftOut = 0xC0C0C0, kFixFloorLevel = 0xFF0000, kFixSill = 0xFFFF00,
                          kFixHover = 0x00FFFF, kFixRowRed = 0x0000FF;

struct FixtureHover {
  int32_t Hit = 9999;  // the fixture last under the pointer, 9999 none
  bool Shown = false;  // the pointer is over it now
};

// The hover moved to the fixture under the pointer (plan metres); true when
// the drawing changes.
bool FindFixtureUnderPointer(const PlanModel& m, const FixtureFloor& f, FixtureHover& h, float x, float y);
// The hovered fixture flips between taken and left out; the hover is spent.
bool ToggleFixtureSelection(FixtureFloor& f, FixtureHover& h);
// The fill colour of a fixture by its state.
uint32_t FixtureColour(const PlanModel& m, const FixtureRec& r);
// The label lines of a fixture: its opening's name (names ticked) and
// "W x H" (sizes ticked), the sizes taking the wall's where above 8000.
std::vector<std::string> FixtureLabelLines(const PlanModel& m, const FixtureRec& r, bool names, bool sizes);
// Grid row `row` (0-based) is linked to fixtures and shows a quantity:
// only its fixtures are drawn, in red.
void PaintFixtures(FszCanvas& c, const PlanModel& m, const FixtureFloor& f, const FixtureHover& h,
                   const FinishingEngine::FixtureDisplay& d, int32_t row, bool rowHasQuantity);

}  // namespace vorb
