// Painting of the measuring ruler pop-up: the scale of lengths with its
// full marks to the left and half marks to the right, or the grid of x and
// y marks with their crossing points, the values of the marks, the
// highlighted mark or point, and the frame.
#pragma once

#include <vector>

#include "plan/rooms/MeasureRulerMarks.h"

class QPainter;

namespace vorb {

struct RulerPicture {
  bool Grid = false;
  int32_t Width = 0, Height = 0;
  std::vector<RulerMark> Marks;
  std::vector<RulerGridPoint> Points;
  bool HalfShown = false;    // Half目盛ﾒﾓﾘ表示
  int32_t Highlight = -1;    // the mark (scale) or grid point picked
};

void PaintMeasureRuler(QPainter& p, const RulerPicture& r);

}  // namespace vorb
