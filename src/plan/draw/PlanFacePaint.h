// Painting of the member-face overlays on the plan view: the bay under the
// pointer and the member-face regions with their grid and face outlines.
#pragma once

#include <QPainter>
#include <QPointF>
#include <array>
#include <functional>

#include "plan/model/PlanModel.h"

namespace vorb {

// Plan metres to view pixels.
using PlanToPixel = std::function<QPointF(float x, float y)>;

// The closed outline of the current bay (CrossingList) in red.
void DrawBayOutline(QPainter& p, const PlanModel& m, const PlanToPixel& px);

// Region `region` of CurFloor: with placeMode 0 (配置) both outlines, with
// 1 (新規) the face outline (the grid outline when gridOnly), else none.
// The grid outline is filled light green and edged green, the face outline
// filled in the tooltip colour and edged maroon; edges from a selected
// vertex are 3 pixels wide.
void DrawMemberFace(QPainter& p, const PlanModel& m, int32_t region, int32_t placeMode, bool gridOnly,
                    const PlanToPixel& px);

// The drag rectangle (four corners, metres) filled light and outlined in
// red, and a cross on every point of CurFloor with work flag 1.
void DrawPickedPoints(QPainter& p, const PlanModel& m, const std::array<GeoPoint, 4>& rect, const PlanToPixel& px);

}  // namespace vorb
