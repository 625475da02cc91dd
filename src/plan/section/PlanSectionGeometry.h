// The geometry behind the section views of the plan editor: the scale and
// origin of the vertical section, the default place of an opening in a wall
// part, the place of an opening in a room-section face, and the member's
// cross-section that the detail box shows.
//
// The wall-section tools build the parts of each floor (records in the
// plan-object layout with their outlines in the section plane: x along the
// section, y the level, metres) and its axes; the views read them through
// SectionFloorView, which refers to the lists where they are kept. A
// section point (x, y) is drawn at
//   (round(x × Scale × 1000) + OriginX, OriginY − round(y × Scale × 1000)).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "plan/model/PlanModel.h"
#include "plan/section/PlanSection.h"

namespace vorb {


// An axis line of the section: its position along the section and its name
// (an axis without a name is not drawn).
struct SectionAxis {
  float Position = 0;
  std::string Name;
};

// The parts, their vertices and the axes of one floor entry.
struct SectionFloorView {
  std::span<CpxPlanObject> Parts;
  std::span<const CpxOutlineVertex> Vertices;
  std::span<const SectionAxis> Axes;
};

// The section box's state and the menu items and radio group that steer it.
struct SectionViewState {
  std::vector<SectionFloorView> Floors;  // by floor entry (0 unused); missing entries are empty
  double Scale = 0;                      // pixels per millimetre
  int32_t OriginX = 0, OriginY = 0;
  int32_t SelectedPart = kPlanNone;      // the part of CurFloor the detail box measures
  bool AllFloors = false;                // every floor's parts are drawn
  int32_t SelFloor = 0, SelIndex = 0;    // the pair drawn by selector 0
  bool CheckCurrent = true;              // N7 "断面確認（現階）"
  bool CheckAll = false;                 // N8 "断面確認（全階）"
  int32_t SettingItem = 0;               // RadioGroup1 "断面設定": 0 the picked wall, 1 all floors

  SectionFloorView FloorView(int32_t f) const {
    return f >= 0 && static_cast<size_t>(f) < Floors.size() ? Floors[static_cast<size_t>(f)] : SectionFloorView{};
  }
};

// The storey height of floor entry n from the project header (0 outside
// the table) and the level of floor n's line: the sum of entries 1 to n.
float StoreyHeightOf(int32_t floor);
float FloorLineLevel(int32_t floor);

int32_t SectionScreenX(const SectionViewState& s, double x);
int32_t SectionScreenY(const SectionViewState& s, double y);

// The floors whose parts the work mode shows.
std::vector<int32_t> SectionFloorsShown(const PlanModel& m, const SectionViewState& s);

// True for a part the section neither draws nor measures (slabs, "Dummy").
bool SectionPartSkipped(const CpxPlanObject& part);

// Scale and origin that centre the shown parts in a box of width × height.
// A bad part or vertex index adds its diagnostic to `diagnostics` and
// leaves the scale as it was (false).
bool CrossSectionBestRatio(const PlanModel& m, SectionViewState& s, int32_t width, int32_t height,
                           std::vector<std::string>& diagnostics);

// The fitting name of a placed opening: with a placement code of 100 or
// more its last (code div 100) characters are a suffix and cut off.
std::string OpeningFittingName(const FixAllRec& op);

// The default section position (FixX, FixY) of opening `op` in part `part`
// of floor f by its placement code (modulo 100; 0 and codes above 15 change
// nothing). False when the part, its wall start or the fitting is missing
// (nothing changed).
bool CalcOpeningOnPart(const PlanModel& m, const SectionViewState& s, int32_t floor, int32_t part, FixAllRec& op);

// The key of a room-section or detail block (the object's byte 28).
int32_t BlockKey(const CpxWorkBlock& b);
void SetBlockHead(CpxWorkBlock& b, int32_t key, int32_t first, int32_t count);
// The display colour of a block (the object's byte 48).
int32_t BlockColour(const CpxWorkBlock& b);
void SetBlockColour(CpxWorkBlock& b, int32_t colour);

// The opening's offset from the first x of a wall face of the room section:
// measured from the nearest crossing of the wall's line with the face for a
// block of display code 0, from the farthest for display code 1. A face with
// fewer than two crossings (and the faces of arc walls) is measured at the
// middles of its end edges when it has four vertices. False when no place
// can be found.
bool RoomOpeningOffset(PlanModel& m, const CpxWorkBlock& block, const FixAllRec& op, float& offset);

// The section box reads the parts and vertices that the wall-section tools
// keep in sec; the axes are the named stations of each floor (setback
// stations have no axis), kept in axes while the box is shown.
void AttachSection(SectionViewState& s, PlanSection& sec, std::vector<std::vector<SectionAxis>>& axes);

// What the detail box shows besides DetailBlocks.
struct DetailView {
  std::string AxisName, PartName;
  float TopLevel = 0, BottomLevel = 0;
  int32_t OriginX = 0, OriginY = 0;
};

// DetailBlocks := one block for SelectedMember of CurFloor: its width across
// its axis (B, C from the axis) between the bottom and top of the selected
// section part. A member index outside the list builds no block.
void BuildDetailFace(PlanModel& m, const SectionViewState& s, int32_t boxWidth, DetailView& d);

}  // namespace vorb

