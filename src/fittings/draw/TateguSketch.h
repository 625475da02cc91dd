// The sketches of the sixteen fitting shapes shown above the register:
// each shape's outline drawn from sample sizes, with the sizes a to e
// marked on the edges they measure.
#pragma once

#include <QRect>
#include <QRectF>
#include <vector>

class QPainter;

namespace vorb {

// Draws shape 1..16 into box: its number in the top left corner, the
// outline fitted to the rest, and the letters of its sizes, whose places
// it returns.
std::vector<QRectF> DrawFittingSketch(QPainter& painter, const QRect& box, int shape);

}  // namespace vorb
