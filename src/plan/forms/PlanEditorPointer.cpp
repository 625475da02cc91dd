/*
 * Converts pixel positions on the section box into metres from the box's origin and scale, with y
 * flipped to point upward, and orders the hovered wall part's stored corners into a left, right,
 * bottom, top box.
 */
#include "plan/forms/PlanEditorPointer.h"

#include <algorithm>

#include "common/Numerics.h"

namespace vorb {

GeoPoint SectionPointerExact(const SectionViewState& s, int32_t x, int32_t y) {
  const double k = s.Scale * 1000;
  // Scale * 1000 is pixels per metre. The exact form divides once, while SectionPointerMm rounds
  // to whole millimetres before dividing by 1000.
  return {static_cast<float>((x - s.OriginX) / k), static_cast<float>((s.OriginY - y) / k)};
}

GeoPoint SectionPointerMm(const SectionViewState& s, int32_t x, int32_t y) {
  return {static_cast<float>(static_cast<double>(Round((x - s.OriginX) / s.Scale)) / 1000),
          static_cast<float>(static_cast<double>(Round((s.OriginY - y) / s.Scale)) / 1000)};
}

SectionPartBox HoveredPartBox(const WallSectionState& w) {
  const auto& b = w.HoveredPartBox;  // x1, y1 (bottom), x2, y2 (top)
  return {std::min(b[0], b[2]), std::max(b[0], b[2]), b[1], b[3]};
}

}  // namespace vorb
