/*
 * Paints the underlay marks of the plan scene: the underlay picture, the red reference line while
 * a scale is being taken, the tilt-correction guides, and the a/A/b/B points of the size
 * adjustment. Each is drawn only in its own editor state. The tilt guide is recomputed from the
 * editor fields on every paint. It also converts between QImage and CfPixels, the packed 32-bit
 * pixel rows of the geometry code.
 */
#include "takeoff/draw/CfUnderlayMarks.h"

#include <QFont>
#include <QPainter>
#include <cstring>

namespace vorb {

namespace {

QPoint At(CfPixelPoint p) { return {p.x, p.y}; }

void Dot(QPainter& p, CfPixelPoint at, const QColor& colour) {
  SetPlanPen(p, colour);
  p.setBrush(colour);
  // Filled dot of radius 3. The brush is reset afterwards so later shapes drawn with this painter
  // are not filled.
  p.drawEllipse(QPoint(at.x, at.y), 3, 3);
  p.setBrush(Qt::NoBrush);
}

// A cross of two 100-pixel strokes with its letter below left.
void AdjustPoint(CfCanvas& c, QPoint at, const QColor& colour, const char* letter) {
  SetPlanPen(c.P, colour);
  c.P.drawLine(at.x() - 50, at.y(), at.x() + 50, at.y());
  c.P.drawLine(at.x(), at.y() - 50, at.x(), at.y() + 50);
  c.Text(QPoint(at.x() - 10, at.y() + 2), letter, colour, cfplan::White, true);
}

}  // namespace

void PaintUnderlayPicture(CfCanvas& c, CfPlanScene& s) {
  // Drawn only when the underlay is shown, a picture is loaded and its name matches the editor's
  // underlay, so a picture of another underlay is not painted.
  if (!s.E.UnderlayShown || s.V.Image2.isNull() || s.V.UnderlayPictureName != s.E.UnderlayName) return;
  // Stretched as the shown image is to the bitmap (zoom, whole image).
  const double fx = s.V.BitmapWidth > 0 && s.V.ImageWidth > 0 ? static_cast<double>(s.V.ImageWidth) / s.V.BitmapWidth : 1;
  const double fy = s.V.BitmapHeight > 0 && s.V.ImageHeight > 0 ? static_cast<double>(s.V.ImageHeight) / s.V.BitmapHeight : 1;
  c.P.drawImage(QRectF(s.V.Image2Left * fx, s.V.Image2Top * fy, s.V.Image2.width() * fx, s.V.Image2.height() * fy), s.V.Image2);
}

CfTiltGuide TiltGuideOfEditor(const CfEditor& e, QSize box) {
  // A fresh CfGeoWork serves only as scratch space for the guide computation.
  CfGeoWork w;
  return TiltGuideOf(w, {e.LineAnchorX, e.LineAnchorY}, {e.LineRubberEndX, e.LineRubberEndY},
                     {e.FootMarkX, e.FootMarkY}, e.TiltAdjustStep, box.width(), box.height());
}

void PaintReferenceLine(CfCanvas& c, CfPlanScene& s) {
  const CfEditor& e = s.E;
  // Drawn only before a scale exists and while no tilt correction or size adjustment runs. An
  // anchor x of 0 or less means no first point has been set yet.
  if (!e.UnderlayShown || e.UnderlayScale != 0 || e.LineAnchorX <= 0 || e.TiltAdjustStep > 0 ||
      e.UnderlayAdjustClicks > 0)
    return;
  SetPlanPen(c.P, cfplan::Red);
  c.P.drawLine(e.LineAnchorX, e.LineAnchorY, e.LineRubberEndX, e.LineRubberEndY);
  Disc(c.P, QPoint(e.LineAnchorX, e.LineAnchorY), 4, cfplan::Red);
  // While its real length is awaited the line is fixed: both ends marked.
  if (e.LengthBoxTag == 1) Disc(c.P, QPoint(e.LineRubberEndX, e.LineRubberEndY), 4, cfplan::Red);
}

void PaintTiltMarks(CfCanvas& c, CfPlanScene& s) {
  if (s.E.TiltAdjustStep <= 0) return;
  const CfTiltGuide g = TiltGuideOfEditor(s.E, s.Box);
  SetPlanPen(c.P, cfplan::Red);
  c.P.drawLine(At(g.RefFrom), At(g.RefTo));
  c.P.drawLine(At(g.RedFrom), At(g.RedTo));
  Dot(c.P, g.RefTo, cfplan::Red);
  // Without a blue target the guide ends with the red marks.
  if (!g.Blue) return;
  SetPlanPen(c.P, cfplan::Blue);
  c.P.drawLine(At(g.BlueFrom), At(g.BlueTo));
  if (s.E.TiltAdjustStep >= 2) Dot(c.P, g.BluePoint, cfplan::Blue);
}

void PaintAdjustMarks(CfCanvas& c, CfPlanScene& s) {
  const int clicks = s.E.UnderlayAdjustClicks;
  if (clicks <= 0) return;
  // Only the whole-image view shrinks the points, by shown width over bitmap width. Otherwise they
  // are drawn at their stored pixels.
  const double f = s.V.WholeImage && s.V.BitmapWidth > 0 ? static_cast<double>(s.V.ImageWidth) / s.V.BitmapWidth : 1.0;
  const auto shown = [f](int32_t x, int32_t y) { return QPoint(PlanPixelRound(x * f), PlanPixelRound(y * f)); };
  const QPoint a = shown(s.E.LineAnchorX, s.E.LineAnchorY), A = shown(s.E.LineRubberEndX, s.E.LineRubberEndY);
  const QPoint b = shown(s.E.FootMarkX, s.E.FootMarkY), B = shown(s.E.PressPointX, s.E.PressPointY);
  AdjustPoint(c, a, cfplan::Blue, "a");
  // Each click adds one mark: 1 shows a; 2 adds A and the line a→A; 3 adds b; 4 adds B and the
  // line b→B.
  if (clicks >= 2) {
    AdjustPoint(c, A, cfplan::Red, "A");
    SetPlanPen(c.P, cfplan::Blue);
    c.P.drawLine(a, A);
  }
  if (clicks >= 3) AdjustPoint(c, b, cfplan::Blue, "b");
  if (clicks >= 4) {
    AdjustPoint(c, B, cfplan::Red, "B");
    SetPlanPen(c.P, cfplan::Blue);
    c.P.drawLine(b, B);
  }
}

CfPixels PixelsOfImage(const QImage& image) {
  // RGB32 makes every pixel one uint32_t. Rows are copied one by one through scanLine into a
  // vector of Width × Height entries.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  CfPixels px;
  px.Width = rgb.width();
  px.Height = rgb.height();
  px.Px.resize(static_cast<size_t>(px.Width) * static_cast<size_t>(px.Height));
  for (int y = 0; y < px.Height; ++y)
    std::memcpy(px.Px.data() + static_cast<size_t>(y) * static_cast<size_t>(px.Width), rgb.constScanLine(y),
                static_cast<size_t>(px.Width) * sizeof(uint32_t));
  return px;
}

QImage ImageOfPixels(const CfPixels& pixels) {
  QImage img(pixels.Width, pixels.Height, QImage::Format_RGB32);
  // A pixel vector shorter than Width × Height gives an all-white image of that size instead of
  // reading past its end.
  if (pixels.Px.size() < static_cast<size_t>(pixels.Width) * static_cast<size_t>(pixels.Height)) {
    img.fill(Qt::white);
    return img;
  }
  for (int y = 0; y < pixels.Height; ++y)
    std::memcpy(img.scanLine(y), pixels.Px.data() + static_cast<size_t>(y) * static_cast<size_t>(pixels.Width),
                static_cast<size_t>(pixels.Width) * sizeof(uint32_t));
  return img;
}

}  // namespace vorb
