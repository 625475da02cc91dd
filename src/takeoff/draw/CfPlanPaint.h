// Painting steps of the take-off plan: the circular segments of the edited
// room's arc lines with their area labels, and where the name label of the
// wall under the pointer goes while a reference face is chosen. The take-off
// window hands its painter, its transform and its label values.
#pragma once

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <vector>

#include "takeoff/geometry/CfArcLines.h"
#include "takeoff/geometry/CfGeoWork.h"

class QPainter;

namespace vorb {

// The running numbers of the plan's area labels: the number of the last
// triangle label drawn and the total of the labelled areas so far.
struct CfAreaLabels {
  int32_t Base = 0;
  float Total = 0;
};

// Each entry of WorkArcSegments: its arc (from the line's screen box) and
// chord in green, and the label "#n=area m2" in green (red for an area of
// 0 or less) on white, half-way from the chord's middle towards the arc's
// apex; n counts on from labels.Base, and each area is added to
// labels.Total. With totalFlag 1 the total follows at (5, 5) in bold as
// "面積合計=…m2".
void PaintArcSegmentAreas(QPainter& p, const CfGeoWork& w, const std::vector<CfLineRec>& roomLines,
                          const PlanTransform& t, uint8_t totalFlag, CfAreaLabels& labels);

// The canvas arc: counter-clockwise on the screen from the start pixel to
// the end pixel, on the circle inscribed in the box.
void DrawPlanArc(QPainter& p, const ArcScreenBox& b);

// The top-left corner of the wall-name label inside the scroll box: 20
// pixels right of the pointer (pointer in plan pixels, less the scroll
// positions) with its middle 20 pixels below it; to the left of the
// pointer when it would pass the box's right edge; never above the box.
QPoint PlaceAlignLabel(const QPoint& pointer, const QPoint& scroll, const QSize& label, int boxWidth);

}  // namespace vorb
