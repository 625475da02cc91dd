/*
 * Paints the grid-line editor with QPainter and converts between model metres and view pixels.
 * LayoutGrid fits ViewScale and the origin to the model's extent, then caches a screen position in
 * every base node and point. DrawGuides, DrawPoint, DrawSegment, the rulers and PointPixel read
 * those cached positions, so PaintGrid lays out before it draws anything. Previews, hovered-marked
 * segments, rubber lines and the zoom band use XOR, so drawing the same figure again restores the
 * picture. The rulers are painted separately with an 11-pixel font: X ticks and names along a top
 * strip, and Y ticks and names turned on a side strip.
 */
#include "framing/draw/GridDraw.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/draw/WinColor.h"

namespace vorb {

namespace {

int32_t Pix(double v) { return RoundI32(v); }

// Pixels per metre of the current view.
double Scale(const GridLineData& d) { return static_cast<double>(d.ViewScale) * 1000.0; }

// Width 0 makes Qt draw a one-pixel cosmetic line whatever the painter's transform.
QPen SolidPen(int32_t bgr) {
  QPen pen(FromWinColor(bgr));
  pen.setWidth(0);
  return pen;
}

QPen DottedPen(int32_t bgr) {
  QPen pen = SolidPen(bgr);
  pen.setStyle(Qt::DotLine);
  return pen;
}

// The screen angle in degrees (counter-clockwise as displayed, 0 east) of
// pixel p seen from pixel c.
double ScreenAngle(const QPoint& c, const QPoint& p) {
  // The y difference is taken as c − p because screen y grows downward. A point straight above c
  // gives 90, and one to its left gives 180.
  return std::atan2(static_cast<double>(c.y() - p.y()), static_cast<double>(p.x() - c.x())) * 180.0 /
         M_PI;
}

// Text written with its top at y (the platform writes text from its top).
void TextAtTop(QPainter& p, int x, int y, const QString& text) {
  // drawText places the baseline at the given y, so the ascent is added to put the text's top
  // there.
  p.drawText(QPoint(x, y + p.fontMetrics().ascent()), text);
}

void WidenBy(GridExtents& e, double x, double y) {
  e.MinX = std::min(e.MinX, x);
  e.MaxX = std::max(e.MaxX, x);
  e.MinY = std::min(e.MinY, y);
  e.MaxY = std::max(e.MaxY, y);
}

// The first and last points of a line (StartPoint of its first segment,
// EndPoint of its last); false for a line without segments.
bool LineEnds(const GridModel& m, const GridLine& l, QPoint& a, QPoint& b) {
  // A line without segments, or whose end indices fall outside the point table, yields false and
  // is skipped by the callers.
  if (l.Segments.empty()) return false;
  const int32_t ia = l.Segments.front().StartPoint;
  const int32_t ib = l.Segments.back().EndPoint;
  if (ia < 0 || ia >= m.PointCount() || ib < 0 || ib >= m.PointCount()) return false;
  a = PointPixel(m.Points[static_cast<size_t>(ia)]);
  b = PointPixel(m.Points[static_cast<size_t>(ib)]);
  return true;
}

// Equal horizontal and vertical extents count as horizontal.
bool MostlyVertical(const QPoint& a, const QPoint& b) {
  return std::abs(b.x() - a.x()) < std::abs(b.y() - a.y());
}

}  // namespace

// The sum of magnitudes equals the span when the extent contains 0: −2 to 8 gives 10. An extent of
// 3 to 8 gives 11.
double GridExtents::Width() const { return std::fabs(MinX) + std::fabs(MaxX); }
double GridExtents::Height() const { return std::fabs(MinY) + std::fabs(MaxY); }

GridExtents ComputeExtents(const GridModel& m) {
  GridExtents e;
  for (int32_t k = 0; k < m.PointCount(); ++k) {
    const GeoPoint q = m.Pos(k);
    double x = q.x;
    if (x < -5000) x += 10000;
    WidenBy(e, x, q.y);
  }
  for (const GridLine& l : m.Lines)
    for (const GridSegment& s : l.Segments) {
      // For an arc, each axis-extreme point of its circle widens the extent only if the arc
      // reaches that point before its end, measured by TurnFraction from the start. Arcs with
      // invalid end indices are skipped.
      if (!s.IsArc()) continue;
      if (s.ArcStart < 0 || s.ArcStart >= m.PointCount() || s.ArcEnd < 0 ||
          s.ArcEnd >= m.PointCount())
        continue;
      const GeoPoint c{s.CentreX, s.CentreY};
      const GeoPoint a = m.Pos(s.ArcStart);
      const float toEnd = TurnFraction(a, c, s.Radius, m.Pos(s.ArcEnd));
      const GeoPoint extremes[4] = {{c.x - s.Radius, c.y},
                                    {c.x + s.Radius, c.y},
                                    {c.x, c.y + s.Radius},
                                    {c.x, c.y - s.Radius}};
      for (const GeoPoint& x : extremes)
        if (TurnFraction(a, c, s.Radius, x) < toEnd) WidenBy(e, x.x, x.y);
    }
  return e;
}

void FitView(GridLineData& d, int w, int h) {
  const GridExtents e = ComputeExtents(d.Model);
  const double width = e.Width();
  const double height = e.Height();
  // Leaves 100 pixels free in each direction, and the smaller scale is used so both directions
  // fit. A zero extent gives scale 0. Example: w = 900 and a width of 20 m give 800 / 20000 = 0.04
  // pixels per millimetre.
  const float sx = width != 0 ? static_cast<float>((w - 100) / (width * 1000.0)) : 0.0f;
  const float sy = height != 0 ? static_cast<float>((h - 100) / (height * 1000.0)) : 0.0f;
  d.ViewScale = std::min(sx, sy);
  const double s = d.ViewScale;
  // Centres the extent. Example: MinX −2, MaxX 8 at s = 0.08 gives origin = w/2 + 160 − 400. The
  // midpoint x = 3 then maps to origin + 240 = w/2.
  d.OriginX = w / 2 + Pix(s * std::fabs(e.MinX) * 1000.0) - Pix(width * s * 1000.0 / 2.0);
  d.OriginY = h / 2 + Pix(height * s * 1000.0 / 2.0) - Pix(s * std::fabs(e.MinY) * 1000.0);
}

void ComputeScreenPositions(GridLineData& d) {
  GridModel& m = d.Model;
  const double s = d.ViewScale;
  for (BaseNode& n : m.BaseNodes) {
    n.ScreenX = Pix(s * n.X * 1000.0) + d.OriginX;
    n.ScreenY = d.OriginY - Pix(s * n.Y * 1000.0);
  }
  for (GridPoint& p : m.Points) {
    // A point's DX/DY offsets are added in metres before scaling; PointPixel adds the pixel
    // offsets afterwards.
    p.ScreenX = Pix((static_cast<double>(p.X) + p.DX) * s * 1000.0) + d.OriginX;
    p.ScreenY = d.OriginY - Pix((static_cast<double>(p.Y) + p.DY) * s * 1000.0);
  }
}

void LayoutGrid(GridLineData& d, int w, int h) {
  FitView(d, w, h);
  ComputeScreenPositions(d);
}

QPoint PointPixel(const GridPoint& p) {
  return QPoint(p.ScreenX + p.PixelDX, p.ScreenY + p.PixelDY);
}

QPoint ModelToPixel(const GridLineData& d, double x, double y) {
  return QPoint(d.OriginX + Pix(Scale(d) * x), d.OriginY - Pix(Scale(d) * y));
}

QPointF PixelToModel(const GridLineData& d, const QPoint& px) {
  const double s = Scale(d);
  // With no scale yet, every pixel maps to the model origin instead of dividing by zero.
  if (s == 0) return QPointF(0, 0);
  return QPointF((px.x() - d.OriginX) / s, (d.OriginY - px.y()) / s);
}

void DrawGuides(QPainter& p, const GridModel& m, int w, int h) {
  p.setPen(DottedPen(kGridGuideColor));
  const int32_t nX = m.XLineCount;
  const int32_t nY = m.YLineCount;
  const auto nodes = static_cast<int32_t>(m.BaseNodes.size());
  // The guards stop at the end of the node table. Row j's first node is at index j*nX.
  for (int32_t i = 0; i < nX && i < nodes; ++i) {
    const int x = m.BaseNodes[static_cast<size_t>(i)].ScreenX;
    p.drawLine(x, 0, x, h);
  }
  for (int32_t j = 0; j < nY && j * nX < nodes; ++j) {
    const int y = m.BaseNodes[static_cast<size_t>(j * nX)].ScreenY;
    p.drawLine(0, y, w, y);
  }
}

void DrawPoint(QPainter& p, const GridPoint& pt) {
  if (pt.Status < 0) return;
  const QPoint c = PointPixel(pt);
  p.setPen(SolidPen(kGridPointOutline));
  p.setBrush(FromWinColor(kGridPointFill));
  // The box from (x − 2, y − 2) to (x + 3, y + 3), right and bottom edges
  // outside: five pixels across.
  p.drawEllipse(QRect(c.x() - 2, c.y() - 2, 4, 4));
  p.setBrush(Qt::NoBrush);
}

void DrawSegment(QPainter& p, const GridLineData& d, const GridSegment& s, bool preview) {
  // Segments that are not live are not drawn.
  if (!s.Live()) return;
  const GridModel& m = d.Model;
  auto valid = [&](int32_t k) { return k >= 0 && k < m.PointCount(); };
  // The composition mode is restored and the pen reset to plain at the end, so the XOR cases do
  // not leak into later drawing.
  const auto oldMode = p.compositionMode();
  if (preview) {
    p.setPen(SolidPen(kGridArcPreviewColor));
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  } else if (s.State == kSegMarkedHover) {
    p.setPen(DottedPen(kGridSegMarkedHoverColor));
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  } else if (s.State == kSegHover) {
    p.setPen(SolidPen(kGridSegHoverColor));
  } else if (s.State == kSegMarked) {
    p.setPen(SolidPen(kGridSegMarkedColor));
  } else {
    p.setPen(SolidPen(kGridSegPlainColor));
  }
  p.setBrush(Qt::NoBrush);
  if (s.IsArc()) {
    if (valid(s.ArcStart) && valid(s.ArcEnd)) {
      const QPoint c = ModelToPixel(d, s.CentreX, s.CentreY);
      // Qt takes arc angles in sixteenths of a degree, counter-clockwise. The span is forced
      // positive so the arc runs from a to b that way; equal ends give 360, a full circle.
      const int r = Pix(static_cast<double>(s.Radius) * Scale(d));
      const QPoint a = PointPixel(m.Points[static_cast<size_t>(s.ArcStart)]);
      const QPoint b = PointPixel(m.Points[static_cast<size_t>(s.ArcEnd)]);
      const double from = ScreenAngle(c, a);
      double span = ScreenAngle(c, b) - from;
      while (span <= 0) span += 360.0;
      p.drawArc(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r), Pix(from * 16.0), Pix(span * 16.0));
    }
  } else if (valid(s.StartPoint) && valid(s.EndPoint)) {
    p.drawLine(PointPixel(m.Points[static_cast<size_t>(s.StartPoint)]),
               PointPixel(m.Points[static_cast<size_t>(s.EndPoint)]));
  }
  p.setCompositionMode(oldMode);
  p.setPen(SolidPen(kGridSegPlainColor));
}

void PaintGrid(QPainter& p, GridLineData& d, int w, int h) {
  LayoutGrid(d, w, h);
  p.setRenderHint(QPainter::Antialiasing, false);
  DrawGuides(p, d.Model, w, h);
  for (const GridPoint& pt : d.Model.Points) DrawPoint(p, pt);
  // In the segment modes a marked segment under the pointer keeps its mark
  // and shows as marked-and-hovered.
  const bool segmentModes = d.EditMode == 4 || d.EditMode == 8;
  for (int32_t L = 0; L < d.Model.LineCount(); ++L) {
    const auto& segs = d.Model.Lines[static_cast<size_t>(L)].Segments;
    for (int32_t k = 0; k < static_cast<int32_t>(segs.size()); ++k) {
      const GridSegment& s = segs[static_cast<size_t>(k)];
      if (segmentModes && s.State == kSegMarked && d.HoverSegment == SegRef{L, k}) {
        // A copy carries the marked-and-hovered state, so the model's segment keeps kSegMarked.
        GridSegment shown = s;
        shown.State = kSegMarkedHover;
        DrawSegment(p, d, shown);
      } else {
        DrawSegment(p, d, s);
      }
    }
  }
  // The arc preview is drawn last, XORed on top of the finished grid.
  if (d.HasArcPreview) DrawSegment(p, d, d.ArcPreview, true);
}

void DrawRubberLine(QPainter& p, const QPoint& from, const QPoint& to) {
  // XOR lets the same call erase the rubber line when the pointer moves.
  const auto oldMode = p.compositionMode();
  p.setPen(DottedPen(kGridRubberColor));
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.drawLine(from, to);
  p.setCompositionMode(oldMode);
}

void DrawPickedLine(QPainter& p, const QPoint& from, const QPoint& to) {
  p.setPen(SolidPen(kGridSegPlainColor));
  p.drawLine(from, to);
}

void DrawZoomBand(QPainter& p, const QRect& r) {
  const auto oldMode = p.compositionMode();
  // White XOR the white drawing: a dotted black outline.
  p.setPen(DottedPen(0xFFFFFF));
  p.setBrush(Qt::NoBrush);
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  // Normalised, so a band dragged in any direction draws the same outline.
  const QRect n = r.normalized();
  p.drawLine(n.left(), n.top(), n.right(), n.top());
  p.drawLine(n.right(), n.top(), n.right(), n.bottom());
  p.drawLine(n.right(), n.bottom(), n.left(), n.bottom());
  p.drawLine(n.left(), n.bottom(), n.left(), n.top());
  p.setCompositionMode(oldMode);
}

QFont RulerFont() {
  QFont f(QString::fromUtf8("ＭＳゴシック"));
  f.setPixelSize(11);
  f.setWeight(QFont::Normal);
  f.setItalic(false);
  f.setUnderline(false);
  f.setStrikeOut(false);
  return f;
}

QString SpanText(float mm) { return QString::fromStdString(FormatFloatGeneral(mm)); }

void PaintXRuler(QPainter& p, const GridModel& m, int w) {
  p.setFont(RulerFont());
  p.setPen(SolidPen(kGridRulerColor));
  p.drawLine(0, 10, w, 10);
  // The tick count is limited to the nodes present in the table.
  const int32_t nX = std::min<int32_t>(m.XLineCount, static_cast<int32_t>(m.BaseNodes.size()));
  for (int32_t i = 0; i < nX; ++i) {
    const int x = m.BaseNodes[static_cast<size_t>(i)].ScreenX + 1;
    p.drawLine(x, 2, x, 17);
  }
  for (int32_t i = 0; i + 1 < nX; ++i) {
    const QString t = SpanText(m.XSpans[static_cast<size_t>(i)]);
    const int x0 = m.BaseNodes[static_cast<size_t>(i)].ScreenX + 1;
    const int x1 = m.BaseNodes[static_cast<size_t>(i + 1)].ScreenX + 1;
    // The label is centred between ticks at 5 pixels per character. For example, "3640" (4
    // characters) starts 10 pixels left of the midpoint.
    TextAtTop(p, Pix((x0 + x1) / 2.0 - t.size() * 5 / 2.0), 5, t);
  }
}

void PaintXRulerNames(QPainter& p, const GridModel& m) {
  p.setFont(RulerFont());
  p.setPen(SolidPen(kGridRulerColor));
  for (const GridLine& l : m.Lines) {
    QPoint a, b;
    // Only mostly vertical lines are named here, centred on their last point's x at 5 pixels per
    // CP932 byte.
    if (!LineEnds(m, l, a, b) || !MostlyVertical(a, b)) continue;
    const QString name = QString::fromStdString(l.Name.Text);
    TextAtTop(p, b.x() - static_cast<int>(Cp932Length(l.Name.Text) * 5) / 2, 5, name);
  }
}

namespace {

// Text turned a quarter turn counter-clockwise, its top edge at x and its
// start at y (the text runs upwards).
void TurnedText(QPainter& p, int x, int y, const QString& text) {
  // save and restore undo the translation and rotation for the next text.
  p.save();
  p.translate(x, y);
  p.rotate(-90);
  TextAtTop(p, 0, 0, text);
  p.restore();
}

}  // namespace

void PaintYRuler(QPainter& p, const GridModel& m, int w, int h) {
  p.setFont(RulerFont());
  p.setPen(SolidPen(kGridRulerColor));
  p.drawLine(w / 2, 0, w / 2, h);
  const int32_t nX = m.XLineCount;
  const auto nodes = static_cast<int32_t>(m.BaseNodes.size());
  auto tickY = [&](int32_t j) { return m.BaseNodes[static_cast<size_t>(j * nX)].ScreenY + 1; };
  int32_t nY = 0;
  while (nY < m.YLineCount && nY * nX < nodes) ++nY;
  for (int32_t j = 0; j < nY; ++j) p.drawLine(0, tickY(j), 20, tickY(j));
  // The spans, turned, centred between their ticks.
  for (int32_t j = 0; j + 1 < nY; ++j) {
    const QString t = SpanText(m.YSpans[static_cast<size_t>(j)]);
    // The text runs upward, so it starts below the midpoint by half its length: y + length*5/2.
    TurnedText(p, 5, Pix((tickY(j) + tickY(j + 1)) / 2.0 + t.size() * 5 / 2.0), t);
  }
}

void PaintYRulerNames(QPainter& p, const GridModel& m) {
  p.setFont(RulerFont());
  p.setPen(SolidPen(kGridRulerColor));
  for (const GridLine& l : m.Lines) {
    QPoint a, b;
    // Only lines that are not mostly vertical are named here. Each name starts 4 pixels per byte
    // below the line's first point and runs upward.
    if (!LineEnds(m, l, a, b) || MostlyVertical(a, b)) continue;
    const QString name = QString::fromStdString(l.Name.Text);
    TurnedText(p, 5, a.y() + static_cast<int>(Cp932Length(l.Name.Text)) * 4, name);
  }
}

}  // namespace vorb
