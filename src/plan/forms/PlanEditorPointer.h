// The pointer on the plan box and the section box of 意匠部材: what the
// pointer leaves between its events (the press bits, the hover, the picked
// member, the section built for it and the section input), and the hooks
// by which a work mode's own tool takes the pointer events of the plan box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plan/view/PlanHover.h"
#include "plan/view/PlanMouse.h"
#include "plan/view/PlanRectSelect.h"
#include "plan/section/PlanSection.h"
#include "plan/section/PlanSectionGeometry.h"
#include "plan/view/SectionInput.h"
#include "plan/section/WallSection.h"
#include "plan/draw/MashiSectionDraw.h"

class QMouseEvent;

namespace vorb {

// A work mode's own pointer handlers on the plan box. Press, Move and
// Release take the event when they return true (the member dispatch is not
// run); Clicked runs after the member dispatch has acted on a release.
struct PlanModeMouse {
  std::function<bool(QMouseEvent*)> Press, Move, Release;
  std::function<void(const PlanClick&)> Clicked;
};

// The section box's input of the openings and slit modes.
struct SectionPointerState {
  uint8_t PressBits = 0;
  GeoPoint Probe{};    // the pointer in whole millimetres
  GeoPoint Pointer{};  // the pointer snapped to the step
  float SnapStep = 10;  // steps per metre: "100mm" 10, "10mm" 100, "1mm" 1000
  int32_t PickedFitting = kPlanNone;  // -1 the free opening
  int32_t ListTag = 1;                // 0 move, 1 first draw, 2 erase only, 3 list changed
  bool PreviewShown = false;
  GeoPoint PreviewAt{};               // the fitting preview's anchor
  CpxFitting FreeTemplate{};          // the free opening being drawn
  GeoPoint FreeCentre{};
  float FreeW = kPlanNone, FreeH = kPlanNone;
  std::string FreeSizeText;  // Edit4
  // The slit mode's mark.
  bool CentreMarkShown = false, SlitHoverShown = false;
  SectionFaceHit Face;
  SectionViewTransform RulerFit;  // the fit the rulers were last painted with
  // The plan's mark of the pointer's place along the wall (pixels).
  bool WallMarkShown = false;
  int32_t WallMarkX = 0, WallMarkY = 0;
};

struct PlanEditorPointer {
  PlanPointerState Plan;
  PlanMoveSwitches Switches;
  std::string Info;               // Edit1
  int32_t HoverRed = kPlanNone;   // the member drawn red under the pointer
  PlanSection Section;            // the section of the picked member
  std::vector<std::vector<SectionAxis>> Axes;
  WallSectionState Wall;
  bool SectionShown = false;
  int32_t GridShownFor = kPlanNone;
  SectionPointerState Sec;
  // The thickening mode's line pick on the section: on while the line
  // hover runs (the thickening panel turns it on); the line last drawn red,
  // whether it is a thickening line, and the line taken by a click.
  bool SectionLinePickOn = false, SectionLinePicked = false;
  SectionLineHit ShownLine;
  bool LineShown = false;
  float PickedSectionX = 0;
  // The detail box: the edge under the pointer, drawn red once found.
  int32_t DetailHoverEdge = kPlanNone;
  bool DetailMarkShown = false;
};

// The pointer on the section box in metres: exact, and in whole millimetres.
GeoPoint SectionPointerExact(const SectionViewState& s, int32_t x, int32_t y);
GeoPoint SectionPointerMm(const SectionViewState& s, int32_t x, int32_t y);

// The wall part's box of the hovered part (left, right, bottom, top).
SectionPartBox HoveredPartBox(const WallSectionState& w);

}  // namespace vorb
