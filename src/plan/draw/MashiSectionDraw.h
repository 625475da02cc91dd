// The thickening span drawn over the vertical section: green strokes at the
// span's ends over the height of the thickened faces, the lines joining
// them and the span length "L=…" between them.
#pragma once

#include <cstdint>

#include "plan/section/GirderMashi.h"

class QPainter;

namespace vorb {

// The section view's transform: pixels per millimetre and the pixel of the
// section origin.
struct SectionViewTransform {
  float Scale = 0;
  int32_t OriginX = 0, OriginY = 0;
  int SX(float x) const;
  int SY(float y) const;
};

void DrawMashiSection(QPainter& p, const SectionViewTransform& t, const GirderMashiState& s);

}  // namespace vorb
