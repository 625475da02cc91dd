/*
 * Places and writes the labels of a picked room's openings and dimension lines. Positions are
 * worked out in plan metres, with a text height derived from the fixed pixel height and the plan
 * scale; WriteLabel then moves to the screen point and turns the text by its escapement.
 * DrawRoomOpenings fills and outlines each opening in not-xor and writes its name and size, and
 * DrawRoomDimensions draws each line with its length.
 */
#include "finishing/draw/FiniRoomLabels.h"

#include <QFont>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/PlanHelpers.h"
#include "finishing/FiniDimLines.h"
#include "finishing/FiniRoomView.h"
#include "finishing/draw/FiniRoomPaint.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/model/PlanView.h"
#include "plan/section/PlanDataGrid.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// The text height and a text's length on the plan, in metres: every byte
// of its cp932 form is taken as one text height wide.
double TextHeight(double scale) { return kRoomLabelHeight * 0.001 / scale; }
// For example, at a scale of 0.11 the height is 11 × 0.001 / 0.11 = 0.1 m, so a four-byte text is
// 0.4 m long.
double TextLength(const std::string& text, double scale) {
  return static_cast<double>(Cp932Length(text)) * TextHeight(scale);
}

// The segment's slope times 3600 gives tenths of a degree, the unit WriteLabel divides by 10; a
// quarter turn gives 900.
int32_t Escapement(const GeoPoint& a, const GeoPoint& b) {
  return RoundI32(static_cast<double>(SegSlopeTurns(a.x, a.y, b.x, b.y)) * 3600);
}

// Writes the label from its top left, turned counter-clockwise by its
// escapement, in blue on white.
void WriteLabel(QPainter& p, const PlanViewState& v, const RoomLabel& l, bool bold, bool underline) {
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  QFont f(QString::fromUtf8("ＭＳゴシック"));
  f.setPixelSize(kRoomLabelHeight);
  f.setWeight(bold ? QFont::Black : QFont::Normal);
  f.setUnderline(underline);
  p.setFont(f);
  p.setPen(QColor(kRoomLabelColour));
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(QColor(Qt::white));
  p.translate(PlanScreenX(v, l.At.x), PlanScreenY(v, l.At.y));
  // On a y-down screen Qt turns clockwise for a positive angle, so the sign is flipped to turn
  // counter-clockwise.
  p.rotate(-l.Escapement / 10.0);
  // The baseline is put one ascent down, so the text's top rather than its baseline sits at the
  // label point.
  p.drawText(QPoint(0, p.fontMetrics().ascent()), QString::fromStdString(l.Text));
  p.restore();
}

// A dot of radius r pixels about the plan point.
void Dot(QPainter& p, const PlanViewState& v, float x, float y, int32_t r) {
  const int32_t px = PlanScreenX(v, x), py = PlanScreenY(v, y);
  p.drawEllipse(QRect(QPoint(px - r, py - r), QPoint(px + r, py + r)));
}

}  // namespace

// Only these seven kinds are dark; every other value, negative ones included, is light.
bool IsDarkOpeningKind(int32_t kind) {
  switch (kind) {
    case 1: case 2: case 3: case 10: case 13: case 14: case 15: return true;
    default: return false;
  }
}

RoomLabel OpeningLabel(const std::string& text, int32_t line, const GeoPoint (&c)[4], double scale) {
  const double h = TextHeight(scale), L = TextLength(text, scale);
  const GeoPoint e0 = c[2], e1 = c[3];
  const double mx = (static_cast<double>(e0.x) + e1.x) / 2, my = (static_cast<double>(e0.y) + e1.y) / 2;
  double tx = static_cast<double>(e1.x) - e0.x, ty = static_cast<double>(e1.y) - e0.y;
  const double len = std::hypot(tx, ty);
  RoomLabel out{text, {static_cast<float>(mx), static_cast<float>(my)}, Escapement(e0, e1)};
  // A zero-length far edge gives no direction, so the label stays on its middle with no offset.
  if (len <= 0) return out;
  tx /= len, ty /= len;
  // The two points on the perpendicular through the middle; the one farther
  // from corner 0 lies beyond the wall.
  const double d = (line + 1.5) * h;
  // d is the distance from the far edge: 1.5 text heights for the name and 2.5 for the size, e.g.
  // 0.15 m and 0.25 m at h = 0.1.
  double cx = mx - ty * d, cy = my + tx * d;
  const double ox = mx + ty * d, oy = my - tx * d;
  if (std::hypot(ox - c[0].x, oy - c[0].y) > std::hypot(cx - c[0].x, cy - c[0].y)) cx = ox, cy = oy;
  double ax = cx, ay = cy;
  // Straight above or below, or beside, the middle: half a text height
  // nearer to it.
  if (std::fabs(cx - mx) < h) ay = cy < my ? cy + h / 2 : cy - h / 2;
  if (std::fabs(cy - my) < h) ax = cx < mx ? cx + h / 2 : cx - h / 2;
  // The start moves back a quarter of the text length, shared between x and y by the edge's
  // direction: along a horizontal edge with L = 0.4, the whole 0.1 m comes off x.
  out.At = {static_cast<float>(ax - L / 4 * std::fabs(tx)), static_cast<float>(ay - L / 4 * std::fabs(ty))};
  return out;
}

RoomLabel DimensionLabel(const CpxRoomDimLine& d, double scale) {
  // The line's length is in metres and is written in millimetres: 3.64 gives 3640.
  const std::string text = FormatFix0(d.Length * 1000);
  const double h = TextHeight(scale), L = TextLength(text, scale);
  const double mx = (static_cast<double>(d.X1) + d.X2) / 2, my = (static_cast<double>(d.Y1) + d.Y2) / 2;
  RoomLabel out{text, {}, Escapement({d.X1, d.Y1}, {d.X2, d.Y2})};
  // Sides 1 and 3 run along y, so the text starts half a height off in x and half its length back
  // in y; every other side centres it along x instead.
  if (d.Side == 1 || d.Side == 3)
    out.At = {static_cast<float>(mx - h / 2), static_cast<float>(my - L / 2)};
  else
    out.At = {static_cast<float>(mx - L / 2), static_cast<float>(my + h / 2)};
  return out;
}

std::string FittingSizeText(const PlanModel& m, const std::string& name) {
  const int32_t k = FindTategIndex(m, name);
  if (!planops::ValidIndex(k, m.PlanFittings.size())) return "0x0";
  const CpxFitting& f = m.PlanFittings[static_cast<size_t>(k)];
  return FormatUp2(std::fabs(f.MinX) * 2) + "x" + FormatUp2(std::fabs(f.MinY) * 2);
}

void DrawRoomOpenings(QPainter& p, const PlanModel& m, int32_t room) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  const FiniRoomView view(fl, room);
  const std::vector<CpxRoomOpening> refs = ReadRoomList<CpxRoomOpening>(fl, kFiniRoomOpenings);
  int32_t first = 0, end = 0;
  // The room's opening range is clipped to the list just read, so a stale range cannot reach past
  // its end.
  FiniRoomView::Clip(view.Room.Openings, refs.size(), first, end);
  for (int32_t k = first; k < end; ++k) {
    const CpxRoomOpening& o = refs[static_cast<size_t>(k)];
    if (!planops::ValidIndex(o.Opening, fl.FixAll.size())) continue;
    const FixAllRec& placed = fl.FixAll[static_cast<size_t>(o.Opening)];
    // Codes above 99 keep their last two digits, so 213 is kind 13 and dark.
    const int32_t kind = placed.FixPos > 99 ? placed.FixPos % 100 : placed.FixPos;
    const bool dark = IsDarkOpeningKind(kind);
    const GeoPoint c[4] = {{o.X[0], o.Y[0]}, {o.X[1], o.Y[1]}, {o.X[2], o.Y[2]}, {o.X[3], o.Y[3]}};
    const std::vector<GeoPoint> quad(std::begin(c), std::end(c));
    FillPlanOutline(p, m.View, quad, dark ? kOpeningDark : kOpeningLight,
                    QPainter::RasterOp_NotSourceXorDestination);
    DrawPlanOutline(p, m.View, quad, kOpeningDark, QPainter::RasterOp_NotSourceXorDestination);
    const std::string texts[2] = {placed.FixName, FittingSizeText(m, placed.FixName)};
    // The size line sits one text height farther out than the name; dark kinds are underlined.
    for (int32_t line = 0; line < 2; ++line)
      WriteLabel(p, m.View, OpeningLabel(texts[line], line, c, m.View.PlanScale), false, dark);
  }
}

void DrawRoomDimensions(QPainter& p, const PlanModel& m, int32_t room) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  for (const CpxRoomDimLine& d : RoomDimensionLinesToDraw(fl, room, m.View.PlanScale)) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawLine(PlanScreenX(m.View, d.X1), PlanScreenY(m.View, d.Y1), PlanScreenX(m.View, d.X2),
               PlanScreenY(m.View, d.Y2));
    if (d.Mark != -1) {
      Dot(p, m.View, d.X1, d.Y1, 2);
      Dot(p, m.View, d.X2, d.Y2, 2);
    }
    p.restore();
    // Written after the restore, since WriteLabel sets up its own font, pen and background.
    if (d.Mark != -1) WriteLabel(p, m.View, DimensionLabel(d, m.View.PlanScale), true, false);
  }
}

}  // namespace vorb
