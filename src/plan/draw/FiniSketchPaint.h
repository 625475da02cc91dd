// The basis sketch of a room painted into its box: the sketch's lines and
// texts fitted whole into the box with a small margin, north up.
#pragma once

#include <QRect>

#include "plan/FinishingEngine.h"

class QPainter;

namespace vorb {

void PaintFiniSketch(QPainter& p, const QRect& box, const FiniSketch& s);

}  // namespace vorb
