/*
 * Paints arc segments and places labels on the take-off plan. Canvas-style arcs, given as a box
 * with start and end pixels, are converted into Qt's angle-based drawArc. Each arc segment of the
 * edited room gets its arc, chord and area label, with the numbering and running total kept in the
 * caller's CfAreaLabels. The wall-name label is placed beside the pointer. TextOut places text by
 * its top-left corner and fills behind it only for a solid brush.
 */
#include "takeoff/draw/CfPlanPaint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <numbers>

#include "common/Numerics.h"
#include "common/draw/WinColor.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Colours in Windows byte order, converted through FromWinColor; in that order 0x0000FF is red.
constexpr int32_t kSegmentGreen = 0x008000;
constexpr int32_t kSegmentRed = 0x0000FF;

}  // namespace

void DrawPlanArc(QPainter& p, const ArcScreenBox& b) {
  const QRectF box(QPointF(b.Left, b.Top), QPointF(b.Right, b.Bottom));
  const QPointF c = box.center();
  // The y difference is reversed because screen y grows downward, which yields counter-clockwise
  // degrees as Qt expects.
  const auto angle = [&](int32_t x, int32_t y) { return std::atan2(c.y() - y, x - c.x()) * 180 / std::numbers::pi; };
  const double from = angle(b.StartX, b.StartY);
  double span = angle(b.EndX, b.EndY) - from;
  while (span <= 0) span += 360;
  // Qt takes angles in sixteenths of a degree.
  p.drawArc(box, RoundI32(from * 16), RoundI32(span * 16));
}

namespace {

// A text placed by its top-left corner on the current brush (opaque when
// the brush is solid).
void TextOut(QPainter& p, const QPoint& at, const QString& text) {
  const QFontMetrics fm(p.font());
  const QRect r(at, QSize(fm.horizontalAdvance(text), fm.height()));
  if (p.brush().style() == Qt::SolidPattern) p.fillRect(r, p.brush());
  p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

}  // namespace

void PaintArcSegmentAreas(QPainter& p, const CfGeoWork& w, const std::vector<CfLineRec>& roomLines,
                          const PlanTransform& t, uint8_t totalFlag, CfAreaLabels& labels) {
  const QColor green = FromWinColor(kSegmentGreen);
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Line coordinates are multiplied by 1000 before the scale, while the apex below is already in
  // millimetres and is scaled directly; y is flipped about OriginY.
  const auto px = [&](double x) { return RoundI32(x * t.Scale * 1000 + t.OriginX); };
  const auto py = [&](double y) { return RoundI32(t.OriginY - y * t.Scale * 1000); };
  for (size_t i = 0; i < w.WorkArcSegments.size(); ++i) {
    const CfNamedEntryRec& seg = w.WorkArcSegments[i];
    const int32_t index = seg.I32(4);
    // A segment whose line index is out of range is skipped, but i still advances, so the label
    // numbers leave a gap.
    if (index < 0 || static_cast<size_t>(index) >= roomLines.size()) continue;
    const CfLineRec& line = roomLines[static_cast<size_t>(index)];
    p.setPen(QPen(green, 1, Qt::SolidLine));
    // With totalFlag 1 the arc is only outlined; otherwise it is filled green.
    p.setBrush(totalFlag == 1 ? QBrush(Qt::NoBrush) : QBrush(green));
    ArcScreenBox box;
    if (ArcScreenBoxOfLine(line, t, box)) DrawPlanArc(p, box);
    const QPoint a(px(line.X1()), py(line.Y1())), b(px(line.X2()), py(line.Y2()));
    p.drawLine(a, b);

    const float area = seg.F32(8);
    const QString text = QString::fromStdString("#" + std::to_string(labels.Base + static_cast<int32_t>(i)) + "=" +
                                                FormatUp2(area) + "m2");
    // Summed in double, then narrowed back to float.
    labels.Total = static_cast<float>(static_cast<double>(labels.Total) + area);
    p.setBrush(QBrush(Qt::white));
    p.setPen(QPen(FromWinColor(area > 0 ? kSegmentGreen : kSegmentRed), 1));
    // Integer halves truncate toward zero, as the canvas arithmetic does.
    const QPoint mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    const QPoint apex(RoundI32(line.ApexXmm() * t.Scale + t.OriginX), RoundI32(t.OriginY - line.ApexYmm() * t.Scale));
    // The label goes half-way from the chord's middle to the apex. For example, middle (100,100)
    // and apex (100,140) give (100,120).
    TextOut(p, QPoint(mid.x() + (apex.x() - mid.x()) / 2, mid.y() + (apex.y() - mid.y()) / 2), text);
  }
  if (totalFlag == 1) {
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(QPen(green, 1));
    TextOut(p, QPoint(5, 5), QString::fromStdString("面積合計=" + FormatUp2(labels.Total) + "m2"));
  }
  // Restoring undoes the pen, brush, font and composition changes for later painting.
  p.restore();
}

// Pointer x 500 with scroll 100 gives 400 and left 420. A 200-wide label in a 600-wide box would
// reach 620, so left becomes 400-200-20=180. The top is clamped at 0.
QPoint PlaceAlignLabel(const QPoint& pointer, const QPoint& scroll, const QSize& label, int boxWidth) {
  const QPoint at = pointer - scroll;
  int left = at.x() + 20;
  if (left + label.width() > boxWidth) left = at.x() - label.width() - 20;
  const int top = std::max(0, at.y() + 20 - label.height() / 2);
  return {left, top};
}

}  // namespace vorb
