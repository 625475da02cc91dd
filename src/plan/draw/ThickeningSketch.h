// The sketch of the thickening panel (PaintBox10): the section with its
// thickened part, the edge before thickening, the added bars and the
// dimension letters a, b, W and H that the length formulas use.
#pragma once

#include <cstdint>

class QPainter;

namespace vorb {

// configuration as SketchConfiguration gives it (-1 draws nothing).
void DrawThickeningSketch(QPainter& p, int32_t width, int32_t height, int32_t configuration);

}  // namespace vorb
