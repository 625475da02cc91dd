// Drawing of the grid lines: the view that fits the whole grid into the
// drawing area, the base-grid guides, the intersections, the segments in the
// colour of their state, the rulers with spans and street names, and the
// overlays of the editor (rubber line, arc preview, zoom band).
//
// Everything is painted from the model. The items the editor used to draw
// and erase with an XOR pen (the rubber line, the arc preview, a marked
// segment under the pointer and the zoom band) are painted with an XOR
// raster operation on top of the plain drawing at each repaint, so their
// look on the white drawing is the same and erasing is a repaint.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include "framing/GridGeometry.h"

class QPainter;

namespace vorb {

// Colours of the drawing (0x00BBGGRR).
inline constexpr int32_t kGridGuideColor = 0xE28B78;
inline constexpr int32_t kGridPointOutline = 0xFF0000;
inline constexpr int32_t kGridPointFill = 0xFFFFFF;
inline constexpr int32_t kGridSegPlainColor = 0x000000;
inline constexpr int32_t kGridSegHoverColor = 0x0000FF;
inline constexpr int32_t kGridSegMarkedColor = 0x00FFFF;
inline constexpr int32_t kGridSegMarkedHoverColor = 0x008000;
inline constexpr int32_t kGridArcPreviewColor = 0x00FFFF;
inline constexpr int32_t kGridRubberColor = 0xFFFFFF;
inline constexpr int32_t kGridRulerColor = 0xFF0000;

// Extents of the drawing in metres.
struct GridExtents {
  double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
  double Width() const;
  double Height() const;
};

// The extents: every point's position (a point with X below −5000 counts
// with X + 10000) and the leftmost, rightmost, topmost and bottommost points
// of every live arc that lie on the arc. 0 is always inside.
GridExtents ComputeExtents(const GridModel& m);

// Fits the whole drawing into w × h pixels with a margin of 50 pixels on
// the tighter side: ViewScale (pixels per millimetre), OriginX, OriginY.
void FitView(GridLineData& d, int w, int h);
// Screen positions of the base nodes and points for the current view.
void ComputeScreenPositions(GridLineData& d);
// The extents, the fit and the screen positions, as each repaint does.
void LayoutGrid(GridLineData& d, int w, int h);

// The pixel of a point (with its pixel offsets).
QPoint PointPixel(const GridPoint& p);
// The pixel of a model position, and the model position of a pixel.
QPoint ModelToPixel(const GridLineData& d, double x, double y);
QPointF PixelToModel(const GridLineData& d, const QPoint& px);

// The whole drawing on a w × h area: layout, guides, points and segments
// (with the arc preview while one exists). The background is not filled.
void PaintGrid(QPainter& p, GridLineData& d, int w, int h);
// The guides through the base-grid lines over the whole w × h area.
void DrawGuides(QPainter& p, const GridModel& m, int w, int h);
// One intersection; removed points are not drawn.
void DrawPoint(QPainter& p, const GridPoint& pt);
// One segment in the colour of its state; deleted segments are not drawn.
// preview: the arc preview (yellow, XOR).
void DrawSegment(QPainter& p, const GridLineData& d, const GridSegment& s, bool preview = false);
// The rubber line from the first point to the pointer (dotted, XOR).
void DrawRubberLine(QPainter& p, const QPoint& from, const QPoint& to);
// The solid black line between the two points of a new line.
void DrawPickedLine(QPainter& p, const QPoint& from, const QPoint& to);
// The zoom band (dotted outline, XOR).
void DrawZoomBand(QPainter& p, const QRect& r);

// The ruler font: "ＭＳゴシック", 11 pixels high.
QFont RulerFont();
// The X ruler (w pixels wide): base line, a tick per X line, the spans.
void PaintXRuler(QPainter& p, const GridModel& m, int w);
// Names of the mostly vertical lines above their last point.
void PaintXRulerNames(QPainter& p, const GridModel& m);
// The Y ruler (w wide, h high): middle line and a tick per Y line, with the
// spans written turned between the ticks.
void PaintYRuler(QPainter& p, const GridModel& m, int w, int h);
// Names of the mostly horizontal lines, turned, beside their first point.
void PaintYRulerNames(QPainter& p, const GridModel& m);

// The general number text of a span in millimetres ("6000").
QString SpanText(float mm);

}  // namespace vorb
