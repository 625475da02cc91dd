// The marks of an underlay's calibration and adjustment on the plan: the
// picture of the underlay under the plan, the reference line with the tilt
// guides, the four points of the size adjustment; and the exchange of an
// image's pixels with the engine's plain pixel rows.
#pragma once

#include <QImage>

#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/geometry/CfUnderlayAdjust.h"

namespace vorb {

// The picture shown under the plan (Image2) at its place, when there is one.
void PaintUnderlayPicture(CfCanvas& c, CfPlanScene& s);
// The reference line while it is drawn on an underlay without a scale
// (its first point set, no tilt correction or size adjustment running).
void PaintReferenceLine(CfCanvas& c, CfPlanScene& s);
// While a tilt correction runs (TiltAdjustStep above 0): the red reference
// line, its guide and end dot, the blue target line and the blue point.
void PaintTiltMarks(CfCanvas& c, CfPlanScene& s);
// While 壁紙Ad is armed (UnderlayAdjustClicks above 0): the points a, A, b,
// B set so far as crosses with their letters and the lines a→A and b→B, in
// shown pixels (the whole-image view shrinks them).
void PaintAdjustMarks(CfCanvas& c, CfPlanScene& s);

// The tilt guide of the editor's state on a box of the given size.
CfTiltGuide TiltGuideOfEditor(const CfEditor& e, QSize box);

CfPixels PixelsOfImage(const QImage& image);
QImage ImageOfPixels(const CfPixels& pixels);

}  // namespace vorb
