/*
 * Computes the pop-up measuring ruler: where it opens and which face it shows. It also gives the
 * pixel lines and millimetre values of its marks. HitLengthMark and HitGridPoint map a cursor back
 * to a mark or grid-point index. The point at a typed length from a reference point goes back into
 * the panel's boxes as rounded text. RulerStepsFor sets the mark count and value step for both
 * layouts. CircleLine hits at x 9000 or more are treated as missing.
 */
#include "plan/rooms/MeasureRulerMarks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plan/network/PlanLineGeometry.h"

namespace vorb {

namespace {

// A coordinate within 0.01 of the reference is set to it exactly.
void Snap(GeoPoint& p, GeoPoint ref) {
  if (std::fabs(p.x - ref.x) < 0.01f) p.x = ref.x;
  if (std::fabs(p.y - ref.y) < 0.01f) p.y = ref.y;
}

}  // namespace

// E.g. item 3 gives 10 marks one apart; any other item, -1 included, gives 20 marks with step 0,
// so every value equals the centre.
RulerSteps RulerStepsFor(int32_t unitItem) {
  switch (unitItem) {
    case 0: return {20, 50};
    case 1:
    case 2: return {20, 5};
    case 3: return {10, 1};
    default: return {20, 0};
  }
}

std::vector<RulerMark> LengthRulerMarks(int32_t w, int32_t h, std::optional<int32_t> c, int32_t unitItem) {
  std::vector<RulerMark> marks;
  if (!c) return marks;
  const RulerSteps st = RulerStepsFor(unitItem);
  // Pixel spacing; e.g. h 220 with 20 marks gives 10 px. Values start ten steps below c, so 20
  // marks span c - 10 * Step to c + 10 * Step, and 10 marks with step 1 span c - 10 to c.
  const int32_t d = (h - 20) / st.Marks;
  const float x0 = static_cast<float>(w / 2);
  for (int32_t i = 0; i <= st.Marks; ++i) {
    RulerMark k;
    // Only with 20 marks do odd marks become half; those are drawn 2d to the right of x0, full
    // ones 2d to the left.
    k.Half = st.Marks == 20 && i % 2 == 1 ? 1 : 0;
    k.Axis = 1;
    k.Value = *c - 10 * st.Step + i * st.Step;
    k.X1 = x0;
    // Mark 0 sits 10 px above the bottom, and later marks climb by d.
    k.Y1 = k.Y2 = static_cast<float>(h - 10 - i * d);
    k.X2 = k.Half ? x0 + 2.0f * d : x0 - 2.0f * d;
    marks.push_back(k);
  }
  return marks;
}

void XYRulerMarks(int32_t w, int32_t h, std::optional<int32_t> cx, std::optional<int32_t> cy, int32_t unitItem,
                  std::vector<RulerMark>& marks, std::vector<RulerGridPoint>& points) {
  marks.clear();
  points.clear();
  const RulerSteps st = RulerStepsFor(unitItem);
  // E.g. h 250 with 20 marks gives 10 px per mark.
  const int32_t d = (h - 50) / st.Marks;
  std::vector<int32_t> xs, ys;
  for (int32_t axis = 0; axis < 2; ++axis) {
    const std::optional<int32_t> c = axis == 0 ? cx : cy;
    if (!c) continue;
    for (int32_t j = 0; j <= st.Marks; ++j) {
      RulerMark k;
      k.Axis = axis;
      // Here half alternates with j whatever the mark count.
      k.Half = j % 2;
      k.Value = *c - 10 * st.Step + j * st.Step;
      if (axis == 0) {
        k.X1 = k.X2 = static_cast<float>(40 + j * d);
        k.Y1 = static_cast<float>(h - 40);
        k.Y2 = 10;
        // xs and ys hold indices into marks; when cx is missing the y marks start at index 0.
        xs.push_back(static_cast<int32_t>(marks.size()));
      } else {
        k.Y1 = k.Y2 = static_cast<float>(h - 40 - j * d);
        k.X1 = 40;
        k.X2 = static_cast<float>(w - 10);
        ys.push_back(static_cast<int32_t>(marks.size()));
      }
      marks.push_back(k);
    }
  }
  // One grid point for each x and y mark pair: 21 * 21 = 441 with both centres set, none when
  // either is missing.
  for (int32_t xi : xs)
    for (int32_t yi : ys) {
      RulerGridPoint g;
      g.XMark = xi;
      g.YMark = yi;
      g.Half = marks[static_cast<size_t>(xi)].Half || marks[static_cast<size_t>(yi)].Half ? 1 : 0;
      points.push_back(g);
    }
}

RulerPlacement PlaceRulerPopup(int32_t x, int32_t y, bool free, int32_t scrollX, int32_t scrollY, int32_t planW,
                               int32_t planH, bool provisionalWall) {
  RulerPlacement r;
  r.Width = free ? 250 : 120;
  r.Height = free ? 250 : 220;
  const int32_t offset = free ? -100 : -50;
  // E.g. a click at x 500 with scroll 100 in free mode gives left 500 - 100 - 100 = 300.
  r.Left = x + offset - scrollX;
  r.Top = y - scrollY - 100;
  r.Left = std::max(r.Left, 0);
  // The upper clamp is applied last, so it wins when the plan is narrower than the box.
  r.Left = std::min(r.Left, planW - r.Width);
  r.Top = std::max(r.Top, 21);
  r.Top = std::min(r.Top, planH - r.Height);
  r.StepButtons = provisionalWall;
  r.HeaderHeight = provisionalWall ? 40 : 20;
  // The header strip sits directly above the box, one pixel apart.
  r.HeaderTop = r.Top - r.HeaderHeight - 1;
  return r;
}

RulerChoice ChooseRuler(int32_t faceMode, int32_t subMode, bool refLineFlag, bool freeOpening, int32_t direction) {
  RulerChoice c;
  if (faceMode == 0) {
    c.Grid = subMode == 2 && !refLineFlag && !freeOpening;
    c.CentreBox = 5;
    return c;
  }
  // Off face 0, subMode 0 always gives the grid; otherwise the scale is shown for direction 1 or
  // 2, or in sub-mode 2 with the flag and without the free opening.
  const bool scale = direction == 1 || direction == 2 || (subMode == 2 && refLineFlag && !freeOpening);
  c.Grid = !(subMode > 0 && scale);
  c.CentreBox = direction == 1 ? 8 : direction == 2 ? 9 : 5;
  return c;
}

int32_t HitLengthMark(const std::vector<RulerMark>& marks, int32_t y) {
  for (size_t i = 0; i < marks.size(); ++i)
    if (std::fabs(marks[i].Y1 - static_cast<float>(y)) < 8) return static_cast<int32_t>(i);
  return -1;
}

int32_t HitGridPoint(const std::vector<RulerMark>& marks, const std::vector<RulerGridPoint>& points, int32_t x,
                     int32_t y, bool halfShown) {
  for (size_t i = 0; i < points.size(); ++i) {
    const RulerGridPoint& g = points[i];
    if (g.Half && !halfShown) continue;
    const RulerMark &mx = marks[static_cast<size_t>(g.XMark)], &my = marks[static_cast<size_t>(g.YMark)];
    if (std::fabs(mx.X1 - static_cast<float>(x)) < 8 && std::fabs(my.Y1 - static_cast<float>(y)) < 8)
      return static_cast<int32_t>(i);
  }
  return -1;
}

std::optional<GeoPoint> RulerPointOnLine(const GeoSeg& line, GeoPoint from, double rMm) {
  // The length is scaled by 1/1000; e.g. 3280 gives radius 3.28.
  const CircleHitPair h = CircleLine(from, rMm / 1000, line);
  // A crossing counts where it lies on the reference line's segment: the
  // first one, else the second.
  const double dx = static_cast<double>(line.x2) - line.x1, dy = static_cast<double>(line.y2) - line.y1;
  const double len2 = dx * dx + dy * dy;
  const auto onSegment = [&](float x, float y) {
    // Missing hits and a zero-length line never count.
    if (x >= 9000 || len2 <= 0) return false;
    // t is the hit's projection along the line: 0 at its start and 1 at its end, with 1e-4 slack.
    const double t = ((x - static_cast<double>(line.x1)) * dx + (y - static_cast<double>(line.y1)) * dy) / len2;
    return t >= -1e-4 && t <= 1 + 1e-4;
  };
  GeoPoint p{h.x1, h.y1};
  if (!onSegment(h.x1, h.y1)) {
    if (!onSegment(h.x2, h.y2)) return std::nullopt;
    p = {h.x2, h.y2};
  }
  Snap(p, from);
  return p;
}

std::optional<GeoPoint> RulerPointTowards(const GeoSeg& base, double rMm) {
  const GeoPoint from{base.x1, base.y1}, towards{base.x2, base.y2};
  const CircleHitPair h = CircleLine(from, rMm / 1000, base);
  if (h.x1 >= 9000) return std::nullopt;
  GeoPoint hits[2] = {{h.x1, h.y1}, {h.x2, h.y2}};
  for (GeoPoint& h : hits) Snap(h, from);
  const auto d = [&](GeoPoint p) { return std::hypot(static_cast<double>(p.x) - towards.x, static_cast<double>(p.y) - towards.y); };
  // On a tie the second hit is returned.
  return d(hits[0]) < d(hits[1]) ? hits[0] : hits[1];
}

bool ApplyRulerCoordinates(const GeoSeg& refLine, GeoPoint refPoint, MemberPanelInput& p) {
  // Text that is not a number reads as 0.
  const auto at = RulerPointOnLine(refLine, refPoint, std::atof(p.Edit5.c_str()));
  if (!at) return false;
  p.Edit8 = std::to_string(RoundToMoveUnit(at->x, p.MoveUnit));
  p.Edit9 = std::to_string(RoundToMoveUnit(at->y, p.MoveUnit));
  return true;
}

bool UpdateRulerPoint(const GeoSeg& base, MemberPanelInput& p) {
  // The base's whole line counts, beyond its two points too.
  const auto at = RulerPointTowards(base, std::atof(p.Edit7.c_str()));
  if (!at) return false;
  // Unlike ApplyRulerCoordinates, these are offsets from the base's start, not absolute
  // coordinates.
  p.Edit8 = std::to_string(RoundToMoveUnit(at->x - base.x1, p.MoveUnit));
  p.Edit9 = std::to_string(RoundToMoveUnit(at->y - base.y1, p.MoveUnit));
  return true;
}

}  // namespace vorb
