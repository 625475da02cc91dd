/*
 * Paints a floor's framing plan with Qt. The view is first fitted to the plan, then the
 * background, grid segments, node markers, members in three passes, columns and, for two groups,
 * region labels are drawn, each over the last. QtFszCanvas carries the drawing calls onto a
 * QPainter and converts Windows colour values. PaintFszPlan switches the editor's InpGroup and
 * FootingBandView for its member passes and restores both afterwards.
 */
#include "framing/draw/FszDraw.h"

#include <QFont>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "common/draw/WinColor.h"
#include "framing/FszRegions.h"

namespace vorb {

namespace {

// The grid segments under the members.
constexpr uint32_t kSegmentColor = 0x00A0A0A0;
// Half the size of a node marker.
constexpr int kMarkHalf = 2;

QPoint Q(DevPoint d) { return QPoint(d.x, d.y); }

// Degrees counter-clockwise from the +x axis, with the screen's downward y flipped, as QPainter
// arcs expect. A point straight above c gives +90.
double ScreenAngle(DevPoint c, DevPoint p) {
  return std::atan2(static_cast<double>(c.y) - p.y, static_cast<double>(p.x) - c.x) * 180.0 / M_PI;
}

// The tests run in order and the first one that matches wins: −20000 is red, 20000 lime, 10003
// green. In the wall group with input mode 11, a node whose column iron has any bar diameter is
// fuchsia; any other mark is grey.
uint32_t NodeMarkColor(const FszEditor& ed, const FszMemberRec& n, int32_t index) {
  const int32_t m = n.Mark;
  if (m < -10000) return kFszRed;
  if (m == 20000) return kFszLime;
  if (m == -101 || m > 10002) return kFszGreen;
  if (m == -100 || m == -2) return kFszRed;
  if (m == -99) return kFszYellow;
  if (ed.InpGroup == kGroupWall && ed.InpMode == 11 && index < static_cast<int32_t>(ed.Floor.ColumnIron.size())) {
    const FszIronRec& iron = ed.Floor.ColumnIron[static_cast<size_t>(index)];
    if (iron.BarDiaA != 0 || iron.BarDiaB != 0) return kFszFuchsia;
  }
  return kFszGrey;
}

// The brush is hollow, so arcs and lines only stroke. A segment whose nodes cannot be found is
// skipped.
void PaintSegments(QtFszCanvas& canvas, const FszEditor& ed) {
  const FszFloor& f = ed.Floor;
  canvas.SetPen(kSegmentColor);
  canvas.SetBrush(kSegmentColor, false);
  for (const auto& line : f.Line)
    for (const FszLineRec& s : line) {
      if (s.Kind == kSegDeleted) continue;
      const FszMemberRec* a = f.Node(FszNodeIndex(s.IsArc() ? s.ArcStart : s.StartPoint));
      const FszMemberRec* b = f.Node(FszNodeIndex(s.IsArc() ? s.ArcEnd : s.EndPoint));
      if (!a || !b) continue;
      const DevPoint pa = ToDevice(ed, a->X, a->Y), pb = ToDevice(ed, b->X, b->Y);
      if (!s.IsArc()) {
        canvas.Polyline({pa, pb});
        continue;
      }
      const DevPoint c = ToDevice(ed, s.CentreX, s.CentreY);
      // The arc's box is the square circumscribing its circle.
      const int32_t r = DeviceLength(ed, s.Radius);
      canvas.Arc({c.x - r, c.y - r}, {c.x + r, c.y + r}, pa, pb);
    }
}

void PaintNodeMarks(QtFszCanvas& canvas, const FszEditor& ed) {
  for (int32_t i = 0; i < ed.Floor.ColumnCount(); ++i) {
    const FszMemberRec& n = ed.Floor.Column[static_cast<size_t>(i)];
    // Nodes with a negative NodeState get no marker.
    if (n.NodeState < 0) continue;
    const uint32_t color = NodeMarkColor(ed, n, i);
    canvas.SetPen(color);
    canvas.SetBrush(color, true);
    const DevPoint p = ToDevice(ed, n.X, n.Y);
    canvas.Polygon({{p.x - kMarkHalf, p.y - kMarkHalf},
                    {p.x + kMarkHalf, p.y - kMarkHalf},
                    {p.x + kMarkHalf, p.y + kMarkHalf},
                    {p.x - kMarkHalf, p.y + kMarkHalf}});
  }
}

}  // namespace

void QtFszCanvas::SetPen(uint32_t color) { p_.setPen(QPen(FromWinColor(static_cast<int32_t>(color)), 1)); }

// A hollow brush leaves closed shapes unfilled.
void QtFszCanvas::SetBrush(uint32_t color, bool solid) {
  if (solid)
    p_.setBrush(QBrush(FromWinColor(static_cast<int32_t>(color))));
  else
    p_.setBrush(Qt::NoBrush);
}

void QtFszCanvas::Polygon(const std::vector<DevPoint>& points) {
  QPolygon poly;
  for (const DevPoint& d : points) poly << Q(d);
  p_.drawPolygon(poly);
}

void QtFszCanvas::Polyline(const std::vector<DevPoint>& points) {
  QPolygon poly;
  for (const DevPoint& d : points) poly << Q(d);
  p_.drawPolyline(poly);
}

// QPainter takes angles in sixteenths of a degree. The span is made positive, so the arc always
// runs counter-clockwise from `from` to `to`. From 90° to 0° gives 270°, and equal ends give a
// full circle.
void QtFszCanvas::Arc(DevPoint topLeft, DevPoint bottomRight, DevPoint from, DevPoint to) {
  const QRect box(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
  const DevPoint c{(topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2};
  const double a1 = ScreenAngle(c, from);
  double span = ScreenAngle(c, to) - a1;
  while (span <= 0) span += 360.0;
  p_.drawArc(box, static_cast<int>(std::lround(a1 * 16)), static_cast<int>(std::lround(span * 16)));
}

void QtFszCanvas::Ellipse(DevPoint topLeft, DevPoint bottomRight) {
  p_.drawEllipse(QRect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y));
}

// escapement is in tenths of a degree counter-clockwise, which is why the rotation is negated for
// Qt. The text's top, not its baseline, sits at p. save and restore keep the painter's font, pen
// and transform for later calls.
void QtFszCanvas::Text(DevPoint p, const std::string& text, int32_t height, int32_t escapement, uint32_t color) {
  p_.save();
  QFont f(QString::fromUtf8("ＭＳゴシック"));
  f.setPixelSize(std::max(1, height));
  p_.setFont(f);
  p_.setPen(FromWinColor(static_cast<int32_t>(color)));
  p_.translate(p.x, p.y);
  p_.rotate(-escapement / 10.0);
  p_.drawText(QPoint(0, p_.fontMetrics().ascent()), QString::fromStdString(text));
  p_.restore();
}

void FitFszView(FszEditor& ed, QSize area) {
  // The extent always holds the plan's origin.
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  auto widenX = [&](float x) {
    // Positions beyond any plan (a damaged file) do not move the view.
    if (!(std::fabs(x) < 1e6f)) return;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
  };
  auto widenY = [&](float y) {
    if (!(std::fabs(y) < 1e6f)) return;
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  const FszFloor& f = ed.Floor;
  for (const FszMemberRec& n : f.Column) {
    // An x carrying the mark of a point taken out (−10000) counts where
    // the point stood; nodes not drawn count too.
    widenX((n.X < -5000.0f ? n.X + 10000.0f : n.X) + n.DX);
    widenY(n.Y + n.DY);
  }
  // An arc bulging past its ends widens the extent by the circle's
  // extreme points on its sweep.
  for (const auto& line : f.GBW)
    for (const FszGbwRec& r : line) {
      if (r.Kind != 2) continue;
      const FszMemberRec* s = f.Node(FszNodeIndex(r.ArcStColumn));
      const FszMemberRec* e = f.Node(FszNodeIndex(r.ArcEdColumn));
      if (!s || !e) continue;
      const float sx = s->X + s->DX, sy = s->Y + s->DY;
      // An extreme point of the circle counts only when its turn from the arc's start is below the
      // turn to the arc's end.
      const float sweep = ArcAngleTurns(sx, sy, r.CentreX, r.CentreY, e->X + e->DX, e->Y + e->DY, r.Radius);
      auto onArc = [&](float px, float py) {
        return ArcAngleTurns(sx, sy, r.CentreX, r.CentreY, px, py, r.Radius) < sweep;
      };
      if (onArc(r.CentreX + r.Radius, r.CentreY)) widenX(r.CentreX + r.Radius);
      if (onArc(r.CentreX - r.Radius, r.CentreY)) widenX(r.CentreX - r.Radius);
      if (onArc(r.CentreX, r.CentreY + r.Radius)) widenY(r.CentreY + r.Radius);
      if (onArc(r.CentreX, r.CentreY - r.Radius)) widenY(r.CentreY - r.Radius);
    }
  // Because the extent always holds 0, the sum of the absolute values equals max − min.
  const float width = std::fabs(minX) + std::fabs(maxX), height = std::fabs(minY) + std::fabs(maxY);
  // A tenth of the box and 50 pixels stay free; an empty plan has no scale.
  const int w = area.width(), h = area.height();
  const float sx = width > 0 ? static_cast<float>(w - w / 10 - 50) / (width * 1000.0f) : 0.0f;
  const float sy = height > 0 ? static_cast<float>(h - h / 10 - 50) / (height * 1000.0f) : 0.0f;
  // The smaller scale lets both axes fit.
  ed.PlanScale = std::min(sx, sy);
  // The extent is centred in the box.
  const double s = ed.PlanScale;
  // With a width of 800 pixels and x from −2 to 10 m, s is 670 / 12000 ≈ 0.0558, so PlanOriginX =
  // 112 + 400 − 335 = 177.
  ed.PlanOriginX = RoundI32(s * std::fabs(minX) * 1000.0) + w / 2 -
                   RoundI32(s * width * 1000.0 / 2.0);
  ed.PlanOriginY = RoundI32(s * height * 1000.0 / 2.0) + h / 2 -
                   RoundI32(s * std::fabs(minY) * 1000.0);
}

// Later draws cover earlier ones. The passes are the wall group, then the girder group without and
// with the footing band view.
void PaintFszPlan(QPainter& p, FszEditor& ed, QSize area) {
  FitFszView(ed, area);
  p.fillRect(QRect(QPoint(0, 0), area), FromWinColor(static_cast<int32_t>(kFszBackground)));
  QtFszCanvas canvas(p);
  PaintSegments(canvas, ed);
  PaintNodeMarks(canvas, ed);
  const int32_t group = ed.InpGroup;
  const bool band = ed.FootingBandView;
  ed.InpGroup = kGroupWall;
  DrawAllMembers(ed, &canvas);
  ed.InpGroup = kGroupGirder;
  ed.FootingBandView = false;
  DrawAllMembers(ed, &canvas);
  ed.FootingBandView = true;
  DrawAllMembers(ed, &canvas);
  ed.FootingBandView = band;
  ed.InpGroup = group;
  // Columns come last, over the members.
  for (int32_t n = 0; n < ed.Floor.ColumnCount(); ++n) DrawFszColumn(ed, &canvas, n);
  // The test uses the group the caller had set, saved before the passes changed it.
  if (group == kGroupRPlate || group == kGroupSlab) DrawRegionLabels(ed, &canvas);
}

}  // namespace vorb
