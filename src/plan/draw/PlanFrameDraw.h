// The first layer of every plan paint (the grid lines of the framing plan
// and the grid-line segments of the floor) and the two rulers beside the
// plan box.
#pragma once

#include <QFont>

#include "plan/model/PlanModel.h"

class QPainter;

namespace vorb {

// Grid lines dotted in light blue-grey across the whole box, then the
// floor's nodes dotted in silver (straight or arc; hidden ones not).
// True when the rulers still have to be repainted after this paint (the
// view's ruler tag was 0; it is set to 1).
bool DrawGridAndNodeLines(QPainter& p, PlanModel& m, int32_t width, int32_t height);

// The counter-clockwise arc from (x1, y1) to (x2, y2) around (cx, cy),
// metres, in the plan view's transform, with the painter's pen.
void DrawPlanArc(QPainter& p, const PlanViewState& v, double x1, double y1, double x2, double y2, double cx,
                 double cy, double radius);

// The rulers' font: "ＭＳ Ｐゴシック" as the proportional IPA Gothic.
QFont PlanRulerFont();

// The top ruler (texts left to right) and the left ruler (texts turned to
// run upwards), in black on the painter's background.
void PaintTopRuler(QPainter& p, const PlanRulerTexts& texts);
void PaintLeftRuler(QPainter& p, const PlanRulerTexts& texts);

}  // namespace vorb
