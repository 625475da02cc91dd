/*
 * Draws the plan's frame layers: dotted grid lines across the whole view, the current floor's
 * dotted node lines and arcs, and the top and left ruler texts in a 12-pixel font.
 * DrawGridAndNodeLines also uses up the view's ruler tag. It returns whether the tag was 0 and
 * leaves it at 1.
 */
#include "plan/draw/PlanFrameDraw.h"

#include <QPainter>
#include <QPen>
#include <cmath>
#include <numbers>

#include "common/draw/PageCanvas.h"
#include "common/draw/QtText.h"
#include "common/draw/WinColor.h"

namespace vorb {

namespace {

constexpr int32_t kGridLineColour = 0xE9DBB8;  // light blue-grey
constexpr int32_t kNodeColour = 0xC0C0C0;      // silver

// NodePoint turns a stored node end into a point index; an index outside Points fails. The point's
// DX, DY offsets are added to its position.
bool PointAt(const PlanFloor& fl, int32_t stored, double& x, double& y) {
  const int32_t i = NodePoint(stored);
  if (i < 0 || static_cast<size_t>(i) >= fl.Points.size()) return false;
  const CpxPoint& pt = fl.Points[static_cast<size_t>(i)];
  x = static_cast<double>(pt.X) + pt.DX;
  y = static_cast<double>(pt.Y) + pt.DY;
  return true;
}

}  // namespace

QFont PlanRulerFont() {
  QFont f(PrintFontFamily(QStringLiteral("ＭＳ Ｐゴシック"), false));
  f.setPixelSize(12);
  return f;
}

void DrawPlanArc(QPainter& p, const PlanViewState& v, double x1, double y1, double x2, double y2, double cx,
                 double cy, double radius) {
  // The radius's sign is dropped. Angles are taken about the centre in plan coordinates and passed
  // to Qt in sixteenths of a degree.
  const double r = std::fabs(radius) * v.PlanPixPerMetre;
  const double sx = PlanScreenX(v, cx), sy = PlanScreenY(v, cy);
  const double a1 = std::atan2(y1 - cy, x1 - cx) * 180 / std::numbers::pi;
  // The sweep is brought into (0, 360], so equal start and end angles draw a full circle. Example:
  // a start of 170° and an end of -170° give -340, raised to 20.
  double span = std::atan2(y2 - cy, x2 - cx) * 180 / std::numbers::pi - a1;
  while (span <= 0) span += 360;
  p.drawArc(QRectF(sx - r, sy - r, 2 * r, 2 * r), static_cast<int>(std::lround(a1 * 16)),
            static_cast<int>(std::lround(span * 16)));
}

bool DrawGridAndNodeLines(QPainter& p, PlanModel& m, int32_t width, int32_t height) {
  const PlanViewState& v = m.View;
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(FromWinColor(kGridLineColour), 0, Qt::DotLine));
  for (const PlanGridLineRec& g : m.PlanGridX) {
    const int32_t x = PlanScreenX(v, g.X);
    p.drawLine(x, 0, x, height);
  }
  for (const PlanGridLineRec& g : m.PlanGridY) {
    const int32_t y = PlanScreenY(v, g.Y);
    p.drawLine(0, y, width, y);
  }
  // The tag is read and then set to 1, so only the first call after it is reset to 0 returns true.
  const bool rulers = m.View.RulerTag == 0;
  m.View.RulerTag = 1;
  p.setPen(QPen(FromWinColor(kNodeColour), 0, Qt::DotLine));
  const PlanFloor& fl = m.Floor(m.CurFloor);
  for (const CpxNode& n : fl.Nodes) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Nodes of kind -1 or with an unresolved end are skipped. Kind 2 is drawn as an arc and kind 0
    // as a line; other kinds draw nothing.
    if (n.Kind == -1 || !PointAt(fl, n.StartPoint, x1, y1) || !PointAt(fl, n.EndPoint, x2, y2)) continue;
    if (n.Kind == 2)
      DrawPlanArc(p, v, x1, y1, x2, y2, n.CentreX, n.CentreY, n.Radius);
    else if (n.Kind == 0)
      p.drawLine(PlanScreenX(v, x1), PlanScreenY(v, y1), PlanScreenX(v, x2), PlanScreenY(v, y2));
  }
  p.restore();
  return rulers;
}

void PaintTopRuler(QPainter& p, const PlanRulerTexts& texts) {
  p.save();
  p.setFont(PlanRulerFont());
  p.setPen(Qt::black);
  // Each text is placed by its top-left corner in a 400×40 box that does not clip.
  for (const RulerText& t : texts.Top)
    p.drawText(QRect(t.X, t.Y, 400, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, Q(t.Text));
  p.restore();
}

void PaintLeftRuler(QPainter& p, const PlanRulerTexts& texts) {
  p.save();
  p.setFont(PlanRulerFont());
  p.setPen(Qt::black);
  for (const RulerText& t : texts.Left) {
    p.save();
    // Each text is moved to its own anchor before the turn, so it rotates about that point.
    p.translate(t.X, t.Y);
    p.rotate(-90);  // the text runs upwards, its top to the left
    p.drawText(QRect(0, 0, 400, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, Q(t.Text));
    p.restore();
  }
  p.restore();
}

}  // namespace vorb
