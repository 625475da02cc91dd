/*
 * Draws the thickening span on the vertical section view: three-pixel green strokes at each set
 * end over every face's sketch height, thick lines across the span at the faces' overall top and
 * bottom, and the span length between them. SX and SY map section metres to pixels, with y
 * upwards.
 */
#include "plan/draw/MashiSectionDraw.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "shell/Global.h"

namespace vorb {

int SectionViewTransform::SX(float x) const {
  // Metres times 1000 give millimetres, and times Scale give pixels: x 1.5 at Scale 0.1 lands 150
  // pixels right of OriginX.
  return OriginX + static_cast<int>(std::nearbyint(static_cast<double>(x) * Scale * 1000));
}
int SectionViewTransform::SY(float y) const {
  return OriginY - static_cast<int>(std::nearbyint(static_cast<double>(y) * Scale * 1000));
}

void DrawMashiSection(QPainter& p, const SectionViewTransform& t, const GirderMashiState& s) {
  const MashiconRec& w = s.Work;
  // FaceCount is clamped to the sketch arrays' size.
  const int faces = std::clamp(w.FaceCount, 0, static_cast<int32_t>(MashiconRec::kFaces));
  p.save();
  p.setPen(QPen(QColor(0, 0x80, 0), 1, Qt::SolidLine));
  // A stroke three pixels wide at the section x over every face's height.
  auto ends = [&](float x) {
    const int sx = t.SX(x);
    for (int k = 0; k < faces; ++k) {
      const int y1 = t.SY(w.SketchY[static_cast<size_t>(k)][0]), y2 = t.SY(w.SketchY[static_cast<size_t>(k)][1]);
      for (int dx = -1; dx <= 1; ++dx) p.drawLine(sx + dx, y1, sx + dx, y2);
    }
  };
  // An end at or beyond kPlanNoneLimit is unset. The joining lines and the label need the end set
  // and at least one face.
  if (s.SpanStart < kPlanNoneLimit) ends(s.SpanStart);
  if (s.SpanEnd < kPlanNoneLimit && faces > 0) {
    ends(s.SpanEnd);
    // Top and bottom are the extreme sketch heights over all faces and both of each face's values.
    float top = -1e30f, bottom = 1e30f;
    for (int k = 0; k < faces; ++k)
      for (int j = 0; j < 2; ++j) {
        top = std::max(top, w.SketchY[static_cast<size_t>(k)][static_cast<size_t>(j)]);
        bottom = std::min(bottom, w.SketchY[static_cast<size_t>(k)][static_cast<size_t>(j)]);
      }
    const int x1 = t.SX(s.SpanStart), x2 = t.SX(s.SpanEnd), yt = t.SY(top), yb = t.SY(bottom);
    for (int dy = -1; dy <= 1; ++dy) {
      p.drawLine(x1, yt + dy, x2, yt + dy);
      p.drawLine(x1, yb + dy, x2, yb + dy);
    }
    // The length is shown in millimetres, (SpanEnd - SpanStart) × 1000.
    const QString label = QStringLiteral("L=") + QString::fromStdString(FormatFix0((s.SpanEnd - s.SpanStart) * 1000));
    const QFontMetrics fm(p.font());
    // Text placed by its top-left corner.
    p.drawText(QPoint((x1 + x2) / 2, (yt + yb) / 2 + fm.ascent()), label);
  }
  p.restore();
}

}  // namespace vorb
