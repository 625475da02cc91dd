// The framing plan painted with QPainter: the canvas the member drawing
// hands its primitives to, and the whole plan of the current floor (grid
// segments, node marks, walls, girders, continuous footings, footings and
// columns, region labels) fitted into a paint area.
#pragma once

#include <QPainter>
#include <QSize>

#include "framing/FszMembers.h"

namespace vorb {

class QtFszCanvas : public FszCanvas {
 public:
  explicit QtFszCanvas(QPainter& p) : p_(p) {}
  void SetPen(uint32_t color) override;
  void SetBrush(uint32_t color, bool solid) override;
  void Polygon(const std::vector<DevPoint>& points) override;
  void Polyline(const std::vector<DevPoint>& points) override;
  void Arc(DevPoint topLeft, DevPoint bottomRight, DevPoint from, DevPoint to) override;
  void Ellipse(DevPoint topLeft, DevPoint bottomRight) override;
  void Text(DevPoint p, const std::string& text, int32_t height, int32_t escapement, uint32_t color) override;

 private:
  QPainter& p_;
};

// Sets the editor's scale and origin so that the plan, with the origin
// inside its extent, is centred in the area and keeps a tenth of the area
// and 50 pixels free; an empty plan gets no scale.
void FitFszView(FszEditor& ed, QSize area);

// Paints the current floor as the editor shows it: the view is fitted
// first, then the members are drawn in the editor's order (walls, girders,
// continuous footings, nodes, the regions of an active region group). The
// input group is restored afterwards.
void PaintFszPlan(QPainter& p, FszEditor& ed, QSize area);

}  // namespace vorb
