// The plan view's frame: the extents of a floor, the scale and origin that
// fit them into the plan box, the texts of the two rulers beside it (grid
// spacings and grid-line names), and the zoom of the plan box inside its
// panel and of the vertical section box.
//
// A plan point (x, y) in metres is drawn at
//   (round(x × PlanScale × 1000) + PlanOriginX, PlanOriginY − round(y × PlanScale × 1000)),
// PlanScale in pixels per millimetre. Widgets apply what these compute;
// nothing here knows a widget.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/PlaneGeometry.h"

namespace vorb {

// Minimum and maximum x and y of a floor, and the spans |min| + |max|,
// which always include the plan's origin.
struct PlanExtents {
  float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
  float SpanX = 0, SpanY = 0;
};

// A scroll bar as the zoom leaves it.
struct PlanScrollBar {
  int32_t Max = 5, Position = 0, LargeChange = 1, SmallChange = 1;
};

// The plan box, its rulers and the section box: scale, origin and zoom.
struct PlanViewState {
  PlanExtents Extents;
  double PlanScale = 0;        // pixels per millimetre
  double PlanPixPerMetre = 0;  // PlanScale × 1000
  int32_t PlanOriginX = 0, PlanOriginY = 0;
  // The rulers are repainted after the next plan paint while this is 0.
  int32_t RulerTag = 0;

  // The plan box inside its panel. The panel holds the box and, once
  // zoomed, the two scroll strips; AreaWidth/AreaHeight is the room the
  // panel and the strips share.
  int32_t AreaWidth = 0, AreaHeight = 0;
  float PlanZoom = 1.0f;
  int32_t PlanBaseWidth = 0, PlanBaseHeight = 0;
  int32_t PlanScrollX = 0, PlanScrollY = 0;
  int32_t PlanZoomShiftX = 0, PlanZoomShiftY = 0;
  bool Zoomed = false;  // the scroll strips are shown
  int32_t BoxLeft = 0, BoxTop = 0, BoxWidth = 0, BoxHeight = 0;  // the plan box in the panel
  PlanScrollBar HorzBar, VertBar;

  // The vertical section box, zoomed about its centre by the wheel.
  float SectionZoom = 1.0f;
  int32_t SectionBaseWidth = 0, SectionBaseHeight = 0;
  int32_t SectionLeft = 0, SectionTop = 0, SectionWidth = 0, SectionHeight = 0;
};

// Width of each scroll strip while the plan is zoomed.
inline constexpr int32_t kPlanScrollStrip = 18;

// --- frame ------------------------------------------------------------

// Scale and origin that fit the extents into a plan box of width × height
// pixels with a margin of about a tenth. Spans of 0 give scale 0 and the
// origin in the middle of the box.
void FitPlanView(PlanViewState& v, int32_t width, int32_t height);

// Screen position of a plan point (metres).
int32_t PlanScreenX(const PlanViewState& v, double x);
int32_t PlanScreenY(const PlanViewState& v, double y);

// A ruler text placed by its top-left corner, in ruler pixels; on the left
// ruler the text runs upwards from (X, Y).
struct RulerText {
  std::string Text;
  int32_t X = 0, Y = 0;
  bool Spacing = false;  // a grid spacing (else a grid-line name)
};
struct PlanRulerTexts {
  std::vector<RulerText> Top, Left;
};

// --- zoom -------------------------------------------------------------

// Size of the panel that shows the plan box (the area less the strips).
int32_t PlanPanelWidth(const PlanViewState& v);
int32_t PlanPanelHeight(const PlanViewState& v);

// Code 0 resets to 1.0 and hides the strips; 1 zooms in by 0.2; any other
// code below 12 zooms out by 0.2; 12 and above set the factor to code / 10.
// (x, y) is the pointer in plan-box pixels; the plan point under it stays
// under it (less the centring shifts). Refits the plan to the box.
void ZoomPlanView(PlanViewState& v, int32_t x, int32_t y, int32_t code);

// Zooms on the rectangle from the press point to the last corner so that
// its centre lands in the middle of the panel; a factor that would fall
// below 1.2 or above 9.8 does nothing. False when nothing happened.
bool ZoomPlanToRect(PlanViewState& v, int32_t pressX, int32_t pressY, int32_t lastX, int32_t lastY);

// The mouse-up gesture of a zoom started with Ctrl held: a drag of more
// than 20 pixels both ways zooms on its rectangle; otherwise both buttons
// reset, the left button zooms in and the right one zooms out from 1.3 up
// (resets below).
// None: the middle button alone, which gives no zoom.
enum class ZoomButtons { Left, Right, Both, None };
void PlanZoomGesture(PlanViewState& v, ZoomButtons buttons, int32_t pressX, int32_t pressY, int32_t lastX,
                     int32_t lastY, bool dragged);

// The wheel over the section box: down adds 0.1, up takes 0.1 off and
// stops at 1.0. Only a pointer strictly inside the box counts; false (not
// handled) otherwise.
bool SectionWheel(PlanViewState& v, bool down, int32_t x, int32_t y);
// The section box's size and place for SectionZoom, centred on its panel.
void ResizeSectionView(PlanViewState& v);
// Every section paint outside the room mode: the box fills its panel of
// width × height at zoom 1.0.
void ResetSectionView(PlanViewState& v, int32_t width, int32_t height);

}  // namespace vorb
