// Openings and structural slits entered in the vertical section (modes 開口
// and 構造SLIT): the wall part under the pointer is highlighted and picks
// its wall on the plan; a click places the current fitting into the picked
// wall and its group, or a slit along the highlighted edge, cut into pieces
// where openings and earlier slits cross it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plan/section/PlanSection.h"

namespace vorb {

// Slit kinds: even vertical, odd horizontal; 0..3 the wall's left end,
// bottom, right end and top, 4..7 an opening's edges, 8..11 an opening's
// edges where the opening touches the wall's end, bottom or top.
inline constexpr int32_t kSlitPieceCapacity = 100;  // pieces of one slit line (99 gaps)
inline constexpr const char* kTooManySlitPieces =
    "スリットが開口や他のスリットで100以上に分かれるため、配置できません。";

struct WallSectionState {
  int32_t WorkMode = 3;           // 2 openings, 3 slits
  bool AllFloors = false;         // RadioGroup1 "全階入力"
  float PointerX = 0, PointerY = 0;  // the pointer in section coordinates
  int32_t HoveredPartFloor = 0, HoveredPartIndex = kPlanNone;
  int32_t PrevHoveredFloor = kPlanNone, PrevHoveredIndex = kPlanNone;
  std::array<float, 4> HoveredPartBox{};
  int32_t PickedPlanObject = kPlanNone;
  std::array<float, 4> SlitLine{};  // the edge under the pointer
  int32_t SlitKind = 0;
  std::string SlitTypeName;  // the chosen slit type (ComboBox3); empty: none chosen
  int32_t SlitPattern = 0;   // RadioGroup4
  int32_t SlitGapCount = 0;
  std::vector<std::array<float, 4>> Pieces;  // x1, y1, x2, y2 of each piece
  FixAllRec FixtureTemplate;
  std::string Edit1;  // the name box
  // Filled by later parts of the editor: the data grid, the plan and the
  // section view, the room faces and the fixture records of a new opening.
  std::function<void()> RefreshGrid, RepaintPlan, RepaintSection;
  std::function<void(int32_t floor, int32_t part)> RedrawPart;
  std::function<void(const std::array<float, 4>& piece)> DrawTick;
  std::function<void(int32_t opening)> DrawOpeningLabel, LinkOpeningToRoomFaces, BuildFixtureRecords;
  std::function<void()> RebuildFixtureIndex;
};

// The plan object of floor matching a section part (kind word, name, line
// key and run offset equal); -1 for none.
int32_t MatchingPlanObject(const PlanModel& m, int32_t floor, const CpxPlanObject& part);

void HighlightObjectAtPointer(PlanModel& m, PlanSection& sec, WallSectionState& s);
void PlaceFixtureInWallSection(PlanModel& m, PlanSection& sec, WallSectionState& s, float leftX);
// Cuts s.SlitLine into s.Pieces; false (nothing cut) when the line would
// fall into more pieces than a slit holds.
bool SplitSlitLine(PlanModel& m, PlanSection& sec, WallSectionState& s);
// Places the pieces of a slit along s.SlitLine; false when nothing was
// placed (no slit type chosen, no wall part or plan wall under the pointer,
// too many pieces).
bool PlaceSlitInWallSection(PlanModel& m, PlanSection& sec, WallSectionState& s, bool drawTicks);
// The plan point at a distance along the hovered wall's face; false (both
// unchanged) when the wall cannot be found.
bool LocateSlitOnWall(PlanModel& m, PlanSection& sec, WallSectionState& s, float& position, float& y);

}  // namespace vorb
