// The two sketches of the joint sub-form: sections through footing and
// foundation beam with the bars of each range of the extra concrete height
// D; sketch 2 adds the footing's plan with the bar C around the beam.
#pragma once

#include <QSize>

class QPainter;

namespace vorb {

void DrawHokyoSketch1(QPainter& p, QSize box);
void DrawHokyoSketch2(QPainter& p, QSize box);

}  // namespace vorb
