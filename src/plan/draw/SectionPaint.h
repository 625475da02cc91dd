// The section box and the detail box of the plan editor: walls, columns and
// girders unrolled along a section with the floor and axis lines, the
// openings and slits on the walls; in the room mode the room section with
// its S.L., C.H. and F.L. lines; and the cross-section of one member with
// the thickening being edited. They paint onto any QPainter. A part that
// cannot be drawn is skipped and its diagnostic left for PostPlanPaint.
#pragma once

#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "plan/section/PlanSectionGeometry.h"

namespace vorb {

// The slit mark of the section (three strokes between its two ends; colour
// code 0 green, else red). None: the painter's own mark.
using SectionTickHook =
    std::function<void(QPainter&, int32_t tickType, float x1, float y1, float x2, float y2, int32_t colourCode)>;

struct SectionPaintInput {
  int32_t Width = 0, Height = 0;  // the section box
  SectionTickHook Tick;
};

// The vertical section of the floors shown (scale and origin as set by
// CrossSectionBestRatio).
void PaintWallSections(QPainter& p, PlanModel& m, SectionViewState& s, const SectionPaintInput& in,
                       std::vector<std::string>& diagnostics);
// The floor lines and the named axes.
void DrawSectionGuides(QPainter& p, const PlanModel& m, const SectionViewState& s, int32_t width, int32_t height);
// One part: selector 1 the part (floor, index), 0 the pair SelFloor, SelIndex.
void DrawUniPartV(QPainter& p, PlanModel& m, SectionViewState& s, int32_t floor, int32_t index,
                  const SectionPaintInput& in, std::vector<std::string>& diagnostics);

// What the room section reads from the room entry.
struct RoomSectionInput {
  float CeilingHeight = 2.75f;  // Edit22 "CH"
  float SlabToFloor = 0;        // Edit23 "SL-FL"
  int32_t FormWidth = 0;        // the S.L. lines run across the form
  int32_t PanelHeight = 0;      // the section panel
  int32_t Panel18Width = 0;     // the C.H. and F.L. texts stand 20 pixels inside it
};

// The room section of RoomSectionBlocks between the floor's S.L. lines.
void PaintRoomSection(QPainter& p, PlanModel& m, const SectionViewState& s, const RoomSectionInput& in);

// The member's cross-section (DetailBlocks), the thickening faces of `work`
// while they are shown, the floor line and the axis with its name.
void PaintDetailBox(QPainter& p, PlanModel& m, const SectionViewState& s, const DetailView& d, int32_t width,
                    int32_t height, const MashiconRec* work, int32_t formWidth);

}  // namespace vorb
