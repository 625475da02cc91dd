// The basis sketch of a room painted into its box: the sketch's lines and
// texts fitted whole into the box with a small margin, north up.
#pragma once

#include <QRect>

#include "plan/FinishingEngine.h"

class QPainter;
class QPaintDevice;

namespace vorb {

void PaintFiniSketch(QPainter& p, const QRect& box, const FiniSketch& s);

// A drawing laid out in the pixels of its box (lines, fills and texts as
// the take-off sheets hold them) painted on the box's painter; fonts take
// the resolution of `device`.
void PaintFiniBoxPage(QPainter& p, QPaintDevice& device, const QRect& box, const FiniSheetPage& page);

}  // namespace vorb
