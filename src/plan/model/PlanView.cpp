/*
 * Computes the plan view's scale and origin, maps plan points to screen pixels, and zooms the plan
 * box and the section box, all by changing fields of PlanViewState. A zoom first settles the
 * panel, the box size and the scroll bars, then calls FitPlanView on the new box so that scale and
 * origin follow the zoom. Mouse gestures reach ZoomPlanView directly or through ZoomPlanToRect,
 * which sets the centring shifts first. The section box zooms on its own through SectionWheel and
 * ResizeSectionView.
 */
#include "plan/model/PlanView.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"

namespace vorb {

namespace {

// Zooming out by code never takes the factor to nothing (the next step
// divides by it); the gestures stop at 1.1 long before.
constexpr float kPlanMinZoom = 0.2f;

// The plan box filling the panel at zoom 1.0: its size becomes the base.
void TakeBaseSize(PlanViewState& v) {
  v.BoxLeft = 0;
  v.BoxTop = 0;
  // Taken after Zoomed is set, so once the strips are shown the base is the panel less their
  // width.
  v.BoxWidth = PlanPanelWidth(v);
  v.BoxHeight = PlanPanelHeight(v);
  v.PlanBaseWidth = v.BoxWidth;
  v.PlanBaseHeight = v.BoxHeight;
}

// A scroll bar's maximum for a box larger than its panel.
void FitBarMaximum(PlanScrollBar& bar, int32_t box, int32_t panel) {
  if (box > panel) {
    // The maximum is never below 5; a box of 1000 in a panel of 800 gives 205.
    bar.Max = std::max(box - panel + 5, 5);
    bar.Position = 0;
  }
}

}  // namespace

void FitPlanView(PlanViewState& v, int32_t width, int32_t height) {
  // A left and top margin of 50 pixels; the bottom margin is a tenth of the height, so a height of
  // 600 puts oy at 540.
  const int32_t ox = 50;
  const int32_t oy = height - height / 10;
  // Usable width over the span in millimetres: width 1000 and a span of 20 m give (1000 − 100 −
  // 50) / 20000 = 0.0425 pixels per millimetre.
  const double sx = v.Extents.SpanX > 0 ? (width - width / 10 - ox) / (static_cast<double>(v.Extents.SpanX) * 1000) : 0;
  const double sy = v.Extents.SpanY > 0 ? (oy - 50) / (static_cast<double>(v.Extents.SpanY) * 1000) : 0;
  // A box too small for the margins shows nothing rather than a mirrored
  // plan.
  v.PlanScale = std::max(sx < sy ? sx : sy, 0.0);
  const double p = v.PlanScale * 1000;
  v.PlanPixPerMetre = p;
  // For extents that include 0, this puts the middle of the span at the box's centre: the origin
  // sits |MinX| scaled pixels right of the span's left end.
  v.PlanOriginX = width / 2 + RoundI32(p * std::fabs(v.Extents.MinX)) - RoundI32(p * v.Extents.SpanX / 2);
  v.PlanOriginY = height / 2 + RoundI32(p * v.Extents.SpanY / 2) - RoundI32(p * std::fabs(v.Extents.MinY));
}

int32_t PlanScreenX(const PlanViewState& v, double x) {
  return RoundI32(x * v.PlanScale * 1000) + v.PlanOriginX;
}

int32_t PlanScreenY(const PlanViewState& v, double y) {
  // Screen y grows downwards, so plan y is subtracted from the origin.
  return v.PlanOriginY - RoundI32(y * v.PlanScale * 1000);
}

// --- zoom -------------------------------------------------------------

int32_t PlanPanelWidth(const PlanViewState& v) { return v.AreaWidth - (v.Zoomed ? kPlanScrollStrip : 0); }
int32_t PlanPanelHeight(const PlanViewState& v) { return v.AreaHeight - (v.Zoomed ? kPlanScrollStrip : 0); }

void ZoomPlanView(PlanViewState& v, int32_t x, int32_t y, int32_t code) {
  if (code == 0) {
    v.PlanScrollX = v.PlanScrollY = 0;
    v.Zoomed = false;  // strips hidden
    TakeBaseSize(v);
    FitBarMaximum(v.HorzBar, v.BoxWidth, PlanPanelWidth(v));
    FitBarMaximum(v.VertBar, v.BoxHeight, PlanPanelHeight(v));
    v.PlanZoom = 1.0f;
  } else {
    if (!v.Zoomed) {
      // The first zoom shows the strips, so the base size is taken again from the now smaller
      // panel before the factor changes.
      v.Zoomed = true;  // strips shown: the panel shrinks by their width
      TakeBaseSize(v);
      FitBarMaximum(v.HorzBar, v.BoxWidth, PlanPanelWidth(v));
      FitBarMaximum(v.VertBar, v.BoxHeight, PlanPanelHeight(v));
    }
    // vx, vy is the pointer within the visible panel and ux, uy the same point at zoom 1; the
    // scroll below puts ux × zoom back under vx. From zoom 1 and scroll 0, x = 300 and code 1 give
    // zoom 1.2 and scroll 360 − 300 = 60, less the shift.
    const int32_t vx = x - v.PlanScrollX, vy = y - v.PlanScrollY;
    const int64_t ux = Round(x / static_cast<double>(v.PlanZoom));
    const int64_t uy = Round(y / static_cast<double>(v.PlanZoom));
    if (code >= 12)
      v.PlanZoom = static_cast<float>(code / 10.0);
    else if (code == 1)
      v.PlanZoom = v.PlanZoom + 0.2f;
    else
      v.PlanZoom = std::max(v.PlanZoom - 0.2f, kPlanMinZoom);
    v.PlanScrollX = RoundI32(ux * static_cast<double>(v.PlanZoom) - vx) - v.PlanZoomShiftX;
    v.PlanScrollY = RoundI32(uy * static_cast<double>(v.PlanZoom) - vy) - v.PlanZoomShiftY;
    v.BoxLeft = -v.PlanScrollX;
    v.BoxTop = -v.PlanScrollY;
    v.BoxWidth = RoundI32(v.PlanBaseWidth * static_cast<double>(v.PlanZoom));
    v.BoxHeight = RoundI32(v.PlanBaseHeight * static_cast<double>(v.PlanZoom));
    const int32_t pw = PlanPanelWidth(v), ph = PlanPanelHeight(v);
    // The bars are rebuilt with their position at the new scroll, a large step of 70% of the panel
    // and a small step of a tenth.
    v.HorzBar = {std::max(v.BoxWidth - pw + 5, 5), v.PlanScrollX, RoundI32(pw * 0.7), pw / 10};
    v.VertBar = {std::max(v.BoxHeight - ph + 5, 5), v.PlanScrollY, RoundI32(ph * 0.7), ph / 10};
  }
  // 0 asks for the rulers to be repainted after the next plan paint.
  v.RulerTag = 0;
  // Refitting to the enlarged box is what makes the plan itself grow with the factor.
  FitPlanView(v, v.BoxWidth, v.BoxHeight);
}

bool ZoomPlanToRect(PlanViewState& v, int32_t pressX, int32_t pressY, int32_t lastX, int32_t lastY) {
  const int32_t dx = std::abs(lastX - pressX), dy = std::abs(lastY - pressY);
  // A flat rectangle would divide by zero below.
  if (dx == 0 || dy == 0) return false;
  const double fx = static_cast<double>(v.PlanBaseWidth) / dx, fy = static_cast<double>(v.PlanBaseHeight) / dy;
  // The smaller ratio, in tenths, keeps the whole rectangle in view: base 1000 × 800 and a
  // rectangle of 250 × 100 give ratios 4 and 8, so code 40, factor 4.0.
  const int64_t g = Round(std::min(fx, fy) * 10);
  // Only 12 to 98 reach ZoomPlanView's set-the-factor branch; smaller codes would be read as
  // steps.
  if (g < 12 || g > 98) return false;
  // The rectangle's own centre, whichever way it was drawn.
  const int32_t cx = std::min(pressX, lastX) + dx / 2, cy = std::min(pressY, lastY) + dy / 2;
  // The shifts are subtracted from the scroll in ZoomPlanView, moving the rectangle's centre to
  // the middle of the panel.
  v.PlanZoomShiftX = PlanPanelWidth(v) / 2 - cx;
  v.PlanZoomShiftY = PlanPanelHeight(v) / 2 - cy;
  ZoomPlanView(v, cx, cy, static_cast<int32_t>(g));
  return true;
}

void PlanZoomGesture(PlanViewState& v, ZoomButtons buttons, int32_t pressX, int32_t pressY, int32_t lastX,
                     int32_t lastY, bool dragged) {
  // Cleared so that a click zoom keeps the point under the pointer with no shift left over from a
  // rectangle zoom.
  v.PlanZoomShiftX = v.PlanZoomShiftY = 0;
  if (dragged && std::abs(lastX - pressX) > 20 && std::abs(lastY - pressY) > 20) {
    ZoomPlanToRect(v, pressX, pressY, lastX, lastY);
    return;
  }
  if (buttons == ZoomButtons::None) return;
  int32_t code = 0;
  if (buttons == ZoomButtons::Left)
    code = 1;
  else if (buttons == ZoomButtons::Right)
    code = std::fabs(v.PlanZoom) >= 1.3f ? -1 : 0;
  ZoomPlanView(v, lastX, lastY, code);
}

bool SectionWheel(PlanViewState& v, bool down, int32_t x, int32_t y) {
  if (!(x > 0 && x < v.SectionWidth && y > 0 && y < v.SectionHeight)) return false;
  if (down) {
    v.SectionZoom += 0.1f;
  } else {
    v.SectionZoom -= 0.1f;
    // Snapping to exactly 1.0 stops repeated 0.1 steps from drifting just below or above it.
    if (v.SectionZoom < 1.001f) v.SectionZoom = 1.0f;
  }
  ResizeSectionView(v);
  return true;
}

void ResizeSectionView(PlanViewState& v) {
  v.SectionWidth = RoundI32(v.SectionBaseWidth * static_cast<double>(v.SectionZoom));
  v.SectionHeight = RoundI32(v.SectionBaseHeight * static_cast<double>(v.SectionZoom));
  // When zoomed in these go negative, centring the larger box on its panel.
  v.SectionLeft = (v.SectionBaseWidth - v.SectionWidth) / 2;
  v.SectionTop = (v.SectionBaseHeight - v.SectionHeight) / 2;
}

void ResetSectionView(PlanViewState& v, int32_t width, int32_t height) {
  v.SectionBaseWidth = v.SectionWidth = width;
  v.SectionBaseHeight = v.SectionHeight = height;
  v.SectionLeft = v.SectionTop = 0;
  v.SectionZoom = 1.0f;
}

}  // namespace vorb
