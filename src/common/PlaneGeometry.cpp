/*
 * Intersections of segments, arcs and circles in single precision, and angles in turns. Each
 * computed coordinate is stored as a float, then snapped to nearby segment coordinates or rounded
 * to thousandths before the box or arc-span tests. The segment test and both arc tests consume the
 * shared IntersectMode once through TakeMode, so a mode set beforehand steers only the next such
 * call. Angles come from ArcAngleTurns, which picks a chord formula by the quadrants of the two
 * points. ExtendedSegment lengthens lines using those turns, and ExtendSegment leaves its result
 * in CpxWorkLine.
 */
#include "common/PlaneGeometry.h"

#include <cmath>
#include <numbers>

namespace vorb {

// The one-call mode of the next segment or arc test; each such test resets it to kIntersectNormal.
int32_t IntersectMode = kIntersectNormal;
// Read and cleared by the outline inside test.
int32_t OutlineHitMode = 0;
// The line that ExtendSegment leaves for the circle and perpendicular helpers.
GeoSeg CpxWorkLine{};

namespace {

constexpr double kPi = std::numbers::pi;

// Stores a wider intermediate as a float, as every stored value is.
inline float F(double v) { return static_cast<float>(v); }

// Quadrant of a vector about a centre; the zero vector counts as 1.
int Quadrant(float u, float v) {
  // The +x axis belongs to 1, +y to 2, −x to 3 and −y to 4: (0, 1) is 2 and (0, −1) is 4.
  if (u > 0 && v >= 0) return 1;
  if (u <= 0 && v > 0) return 2;
  if (u < 0 && v <= 0) return 3;
  if (u >= 0 && v < 0) return 4;
  return 1;
}

// Snaps p to the coordinates of segment (x1, y1)-(x2, y2) within 0.001, in
// the program's order, then tests p against the segment's bounding box.
bool SnapAndTest(GeoPoint& p, float x1, float y1, float x2, float y2, bool zero) {
  // Only the first segment's test snaps near-zero coordinates to 0.
  if (zero) {
    if (std::fabs(p.x) < 0.001) p.x = 0;
    if (std::fabs(p.y) < 0.001) p.y = 0;
  }
  // Snapping before the box test lets a crossing a rounding error beyond an end still count. x2
  // and y2 come last and win when both ends are close.
  if (std::fabs(static_cast<double>(p.x) - x1) < 0.001) p.x = x1;
  if (std::fabs(static_cast<double>(p.y) - y1) < 0.001) p.y = y1;
  if (std::fabs(static_cast<double>(p.x) - x2) < 0.001) p.x = x2;
  if (std::fabs(static_cast<double>(p.y) - y2) < 0.001) p.y = y2;
  return !(p.x < MinSingle(x1, x2) || p.x > MaxSingle(x1, x2) || p.y < MinSingle(y1, y2) ||
           p.y > MaxSingle(y1, y2));
}

// Takes the mode for one call and leaves it idle.
int32_t TakeMode() {
  int32_t mode = IntersectMode;
  IntersectMode = kIntersectNormal;
  return mode;
}

// A lower bound passes when the value is above it or within 0.001 of it;
// an upper bound likewise.
bool WithinSlack(float v, float lo, float hi) {
  bool lower = v > lo || std::fabs(static_cast<double>(v) - lo) < 0.001;
  bool upper = v < hi || std::fabs(static_cast<double>(v) - hi) < 0.001;
  return lower && upper;
}

// The arc's extent in turns: 1 for the full circle.
float ArcExtent(const GeoArc& arc) {
  // Identical start and end mean a full circle, not an empty arc.
  if (arc.sx == arc.ex && arc.sy == arc.ey) return 1.0f;
  return ArcAngleTurns(arc.sx, arc.sy, arc.cx, arc.cy, arc.ex, arc.ey, arc.r);
}

// Whether q lies on the arc's span, the turns snapped to 0 and to the
// extent within tolerance.
bool OnArcSpan(const GeoArc& arc, float tend, const GeoPoint& q, double tolerance,
               bool withEnds) {
  float t = ArcAngleTurns(arc.sx, arc.sy, arc.cx, arc.cy, q.x, q.y, arc.r);
  if (std::fabs(t) < tolerance) t = 0;
  if (std::fabs(static_cast<double>(t) - tend) < tolerance) t = tend;
  // Without withEnds only 0 < t < tend passes; with it any t up to tend, both ends included.
  return (t > 0 && t < tend) || (t <= tend && withEnds);
}

}  // namespace

float Round3(float v) {
  // Under the default rounding mode halves go to even: 0.0625 gives 62.5, then 62, then 0.062. A
  // non-finite or out-of-range product gives 0.
  double x = std::nearbyint(static_cast<double>(v) * 1000.0);
  if (!std::isfinite(x) || std::fabs(x) >= 9.2e18) return 0;
  return F(x / 1000.0);
}

// Exact equality, no tolerance.
bool SamePoint(const GeoPoint& p, const GeoPoint& q) { return p.x == q.x && p.y == q.y; }
float MinSingle(float a, float b) { return a < b ? a : b; }
float MaxSingle(float a, float b) { return a > b ? a : b; }

bool SlopeLinesMeet(GeoPoint& p, float m1, float m2, float b1, float b2) {
  // Equal slopes are parallel and leave p unchanged. Example: slopes 1 and −1 with intercepts 0
  // and 2 give x = 2 / 2 = 1, y = 1.
  if (m1 == m2) return false;
  p.x = F((static_cast<double>(b2) - b1) / (static_cast<double>(m1) - m2));
  p.y = F(static_cast<double>(p.x) * m1 + b1);
  return true;
}

bool IntersectSegments(const GeoSeg& segA, const GeoSeg& segB, GeoPoint& p) {
  // Every path leaves the mode idle, so a stale mode never steers the next
  // call.
  return IntersectSegments(segA, segB, p, TakeMode());
}

bool IntersectSegments(const GeoSeg& segA, const GeoSeg& segB, GeoPoint& p, int32_t mode) {
  const GeoSeg a = segA;
  const GeoSeg b = segB;
  const GeoPoint as{a.x1, a.y1}, ae{a.x2, a.y2}, bs{b.x1, b.y1}, be{b.x2, b.y2};
  // Below mode 7000, segments sharing an exactly equal end point do not count as crossing, as
  // adjacent outline edges would at their corner.
  if (mode < 7000 && (SamePoint(as, bs) || SamePoint(as, be) || SamePoint(ae, bs) ||
                      SamePoint(ae, be)))
    return false;

  // Segments with an x span below 0.0001 get no slope; their x1 stands for the whole segment.
  const bool aVertical = std::fabs(static_cast<double>(a.x1) - a.x2) < 0.0001;
  const bool bVertical = std::fabs(static_cast<double>(b.x1) - b.x2) < 0.0001;
  float mA = 0, cA = 0, mB = 0, cB = 0;
  if (!aVertical) {
    mA = F((static_cast<double>(a.y2) - a.y1) / (static_cast<double>(a.x2) - a.x1));
    cA = F(a.y1 - static_cast<double>(mA) * a.x1);
  }
  if (!bVertical) {
    mB = F((static_cast<double>(b.y2) - b.y1) / (static_cast<double>(b.x2) - b.x1));
    cB = F(b.y1 - static_cast<double>(mB) * b.x1);
  }

  GeoPoint q;
  // kIntersectSecondStart skips the solving: b's start is the candidate, still tested against both
  // boxes.
  if (mode == kIntersectSecondStart) {
    q = bs;
  } else if (aVertical && bVertical) {
    // Two vertical segments cross only in kIntersectVerticalPair mode, at b's start.
    if (mode != kIntersectVerticalPair) return false;
    q = bs;
  } else if (aVertical) {
    q = {a.x1, F(static_cast<double>(mB) * a.x1 + cB)};
  } else if (bVertical) {
    q = {b.x1, F(static_cast<double>(mA) * b.x1 + cA)};
  } else {
    if (!SlopeLinesMeet(q, mA, mB, cA, cB)) return false;
  }

  bool onA = SnapAndTest(q, a.x1, a.y1, a.x2, a.y2, true);
  bool onB = SnapAndTest(q, b.x1, b.y1, b.x2, b.y2, false);
  // p receives the candidate even outside a box; only the early returns leave p unchanged.
  p = q;
  return onA && onB;
}

float ChordTurns(const GeoPoint& a, const GeoPoint& b, float r, int kind) {
  // m is the chord's midpoint, h the half chord and d the centre's distance from the chord, so
  // atan(h / d) / π is the central angle in turns. Example: r 1, a (1,0), b (0,1): h = d = 0.7071,
  // giving kind 1 0.25 and kind 3 0.75.
  GeoPoint m{F((static_cast<double>(a.x) - b.x) / 2 + b.x),
             F((static_cast<double>(a.y) - b.y) / 2 + b.y)};
  double hx = static_cast<double>(a.x) - m.x, hy = static_cast<double>(a.y) - m.y;
  float h = F(std::sqrt(hx * hx + hy * hy));
  if (h < 0.001) h = 0;
  // r is the radius as passed; fabs keeps the root real when h exceeds it.
  float d = F(std::sqrt(std::fabs(static_cast<double>(r) * r - static_cast<double>(h) * h)));
  // A centre on the chord, including d below 0.0005, is a half turn whatever the kind.
  if (d == 0 || Round3(d) == 0) d = 0;
  if (d == 0) kind = 2;
  switch (kind) {
    case 1: return F(std::atan(static_cast<double>(h) / d) / kPi);
    case 2: return 0.5f;
    case 3: return F(1.0 - std::atan(static_cast<double>(h) / d) / kPi);
    default: return 0.0f;
  }
}

int ArcTurnKind(float a, float b, float c, float e) {
  // Tells whether p, as a vector from the centre, lies under half a turn (1), exactly half (2) or
  // over half (3) counter-clockwise from s. Example: s (1,0) in quadrant 1 with p (0,1) in 2 gives
  // 1, and with p (0,−1) in 4 gives 3.
  const int qs = Quadrant(a, b);
  const int qp = Quadrant(c, e);
  const bool low = qs <= 2;
  if (qp == qs) {
    if (low) return c > a ? 3 : 1;
    return (c >= a || e == b) ? 1 : 3;
  }
  // qs % 4 + 1 is the next quadrant, wrapping 4 to 1; (qs + 1) % 4 + 1 is the opposite one,
  // settled by comparing c with the mirrored −a.
  if (qp == qs % 4 + 1) return 1;
  if (qp == (qs + 1) % 4 + 1) {
    if (low) {
      if (c > -a) return 3;
      if (c == -a || e == -b) return 2;
      return 1;
    }
    if (c > -a) return 1;
    if (c == -a || e == -b) return 2;
    return 3;
  }
  return 3;
}

float ArcAngleTurns(float sx, float sy, float cx, float cy, float px, float py, float r) {
  float a = F(static_cast<double>(sx) - cx), b = F(static_cast<double>(sy) - cy);
  float c = F(static_cast<double>(px) - cx), e = F(static_cast<double>(py) - cy);
  // The chord formula uses r as given, not p's distance from the centre.
  return ChordTurns({sx, sy}, {px, py}, r, ArcTurnKind(a, b, c, e));
}

bool IntersectArcSegment(const GeoArc& arcIn, const GeoSeg& segIn, bool& found1, bool& found2,
                         GeoPoint& p1, GeoPoint& p2) {
  const GeoArc arc = arcIn;
  const GeoSeg s = segIn;
  const int32_t mode = TakeMode();
  const double cx = arc.cx, cy = arc.cy, r = arc.r;
  const float dx = F(static_cast<double>(s.x2) - s.x1), dy = F(static_cast<double>(s.y2) - s.y1);
  GeoPoint q1{kNoPoint, kNoPoint}, q2{kNoPoint, kNoPoint};
  // Segments within 0.01 of vertical or horizontal use the circle equation along that axis. A line
  // farther from the centre than r leaves both points at kNoPoint.
  if (std::fabs(dx) < 0.01) {
    if (!((cx - s.x1) * (cx - s.x1) > r * r)) {
      q1 = {s.x1, F(cy + std::sqrt(std::fabs(r * r - (cx - s.x1) * (cx - s.x1))))};
      q2 = {s.x2, F(cy - std::sqrt(std::fabs(r * r - (cx - s.x2) * (cx - s.x2))))};
    }
  } else if (std::fabs(dy) < 0.01) {
    if (!((cy - s.y1) * (cy - s.y1) > r * r)) {
      q1 = {F(cx + std::sqrt(std::fabs(r * r - (cy - s.y1) * (cy - s.y1)))), s.y1};
      q2 = {F(cx - std::sqrt(std::fabs(r * r - (cy - s.y2) * (cy - s.y2)))), s.y2};
    }
  } else {
    // Otherwise y = mx + b in the circle gives qa x² + qb x + qc = 0, with no points when the
    // discriminant is negative.
    const float m = F(static_cast<double>(dy) / dx);
    const float b = F(s.y1 - static_cast<double>(m) * s.x1);
    const float qa = F(static_cast<double>(m) * m + 1);
    const float qb = F(-2 * cx + 2.0 * m * b - 2.0 * m * cy);
    const float qc = F(cx * cx + static_cast<double>(b) * b - 2 * cy * b + cy * cy - r * r);
    if (!(4.0 * qa * qc > static_cast<double>(qb) * qb)) {
      const double root = std::sqrt(static_cast<double>(qb) * qb - 4.0 * qa * qc);
      q1.x = F((-qb + root) / (2.0 * qa));
      q1.y = F(static_cast<double>(m) * q1.x + b);
      q2.x = F((-qb - root) / (2.0 * qa));
      q2.y = F(static_cast<double>(m) * q2.x + b);
    }
  }
  q1 = {Round3(q1.x), Round3(q1.y)};
  q2 = {Round3(q2.x), Round3(q2.y)};

  const float tend = ArcExtent(arc);
  // Modes above 7000 accept a crossing at either arc end.
  const bool withEnds = mode > 7000;
  const float lox = MinSingle(s.x1, s.x2), hix = MaxSingle(s.x1, s.x2);
  const float loy = MinSingle(s.y1, s.y2), hiy = MaxSingle(s.y1, s.y2);
  auto accept = [&](const GeoPoint& q) {
    // The box allows 0.001 beyond the segment; the span snaps turns within 0.0001.
    return WithinSlack(q.x, lox, hix) && WithinSlack(q.y, loy, hiy) &&
           OnArcSpan(arc, tend, q, 0.0001, withEnds);
  };
  // Each flag is reset before its test; p1 and p2 change only when their point is accepted.
  found1 = false;
  if (accept(q1)) {
    found1 = true;
    p1 = q1;
  }
  found2 = false;
  if (accept(q2)) {
    found2 = true;
    p2 = q2;
  }
  return found1 || found2;
}

bool IntersectArcs(const GeoArc& arcA, const GeoArc& arcB, bool& found1, bool& found2, GeoPoint& p1,
                   GeoPoint& p2) {
  const GeoArc a = arcA;
  const GeoArc b = arcB;
  const int32_t mode = TakeMode();
  found1 = false;
  found2 = false;
  const double ax = a.cx, ay = a.cy, bx = b.cx, by = b.cy;
  const double ra = a.r, rb = b.r;
  const float dist = F(std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by)));
  // Centres closer than 0.005 give no crossing, with both flags false.
  if (dist < 0.005) return false;
  const double d2 = static_cast<double>(dist) * dist;
  // xm is the x where the common chord meets the line of centres, (ra² − rb² + d²)/(2d) from a's
  // centre toward b's.
  const float xm = F(ax - (ra * ra - rb * rb + d2) * (ax - bx) / (2 * d2));
  GeoPoint q1, q2;
  // Nearly equal centre x gives a horizontal common chord, and nearly equal y a vertical one.
  // Example: a (0,0) r 5, b (6,0) r 5: xm 3, disc 16, points (3, 4) and (3, −4).
  if (std::fabs(ax - bx) < 0.005) {
    const float ym = F((ra * ra - rb * rb - ay * ay + by * by) / (2 * by - 2 * ay));
    const float c = F(ax * ax + static_cast<double>(ym) * ym - 2 * ay * ym + ay * ay - ra * ra);
    const float disc = F(ax * ax - c);
    if (disc < 0) return false;
    q1 = {F(ax + std::sqrt(static_cast<double>(disc))), ym};
    q2 = {F(ax - std::sqrt(static_cast<double>(disc))), ym};
  } else if (std::fabs(ay - by) < 0.005) {
    const float c = F(ay * ay + (xm - ax) * (xm - ax) - ra * ra);
    const float disc = F(ay * ay - c);
    if (disc < 0) return false;
    q1 = {xm, F(ay + std::sqrt(static_cast<double>(disc)))};
    q2 = {xm, F(ay - std::sqrt(static_cast<double>(disc)))};
  } else {
    // The common chord through (xm, my), at right angles to the line of centres, is written y = c
    // − kx and put into a's circle.
    const float my = F(ay + (ay - by) * (xm - ax) / (ax - bx));
    const float k = F((ax - bx) / (ay - by));
    const float c = F(static_cast<double>(xm) * k + my);
    const float qa = F(static_cast<double>(k) * k + 1);
    const float h = F(static_cast<double>(k) * ay - static_cast<double>(k) * c - ax);
    const float qc = F(ax * ax + static_cast<double>(c) * c - 2 * ay * c + ay * ay - ra * ra);
    const float disc = F(static_cast<double>(h) * h - static_cast<double>(qa) * qc);
    if (disc < 0) return false;
    const double root = std::sqrt(static_cast<double>(disc));
    q1.x = F((-h + root) / qa);
    q1.y = F(c - static_cast<double>(k) * q1.x);
    q2.x = F((-h - root) / qa);
    q2.y = F(c - static_cast<double>(k) * q2.x);
  }
  const bool withEnds = mode > 7000;
  const float tendA = ArcExtent(a), tendB = ArcExtent(b);
  auto accept = [&](const GeoPoint& q) {
    // A point must lie on both arcs, with a looser tolerance of 0.01 turns.
    return OnArcSpan(a, tendA, q, 0.01, withEnds) && OnArcSpan(b, tendB, q, 0.01, withEnds);
  };
  if (accept(q1)) {
    found1 = true;
    p1 = q1;
  }
  if (accept(q2)) {
    found2 = true;
    p2 = q2;
  }
  return found1 || found2;
}

void ExtendSegment(float x1, float y1, float x2, float y2, float d) {
  CpxWorkLine = ExtendedSegment(x1, y1, x2, y2, d);
}

GeoSeg ExtendedSegment(float x1, float y1, float x2, float y2, float d) {
  // Each end moves d further from the other. Example: (0,0)-(4,0) with d 1 gives (−1,0)-(5,0); a
  // negative d shortens.
  if (std::fabs(static_cast<double>(x1) - x2) < 0.001) {
    if (y1 > y2) return {x1, F(static_cast<double>(y1) + d), x1, F(static_cast<double>(y2) - d)};
    return {x1, F(static_cast<double>(y1) - d), x1, F(static_cast<double>(y2) + d)};
  }
  if (std::fabs(static_cast<double>(y1) - y2) < 0.001) {
    if (x1 > x2) return {F(static_cast<double>(x1) + d), y1, F(static_cast<double>(x2) - d), y1};
    return {F(static_cast<double>(x1) - d), y1, F(static_cast<double>(x2) + d), y1};
  }
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  const float len = F(std::sqrt(dx * dx + dy * dy));
  // t1 is the direction from the second end to the first and t2 the reverse, so each end moves
  // onward along the segment.
  const float t1 = ArcAngleTurns(F(static_cast<double>(x2) + len), y2, x2, y2, x1, y1, len);
  const float t2 = ArcAngleTurns(F(static_cast<double>(x1) + len), y1, x1, y1, x2, y2, len);
  GeoSeg out{F(x1 + d * std::cos(2 * kPi * t1)), F(y1 + d * std::sin(2 * kPi * t1)),
             F(x2 + d * std::cos(2 * kPi * t2)), F(y2 + d * std::sin(2 * kPi * t2))};
  // Ends brought within 0.005 in x or y by float error share the coordinate.
  if (std::fabs(static_cast<double>(out.x1) - out.x2) < 0.005) out.x2 = out.x1;
  if (std::fabs(static_cast<double>(out.y1) - out.y2) < 0.005) out.y2 = out.y1;
  return out;
}

float LineAngleTurns(float x1, float y1, float x2, float y2) {
  const double dx = static_cast<double>(x2) - x1;
  // Near-vertical is a quarter turn and near-horizontal 0; otherwise the range is −0.25 to 0.25,
  // e.g. (0,0)-(1,1) gives 0.125.
  if (std::fabs(dx) < 0.0001) return 0.25f;
  const double dy = static_cast<double>(y2) - y1;
  if (std::fabs(dy) < 0.0001) return 0.0f;
  return F(std::atan(dy / dx) / (2 * kPi));
}

float ArcLength(float x1, float y1, float cx, float cy, float x2, float y2, float r) {
  const float t = ArcAngleTurns(x1, y1, cx, cy, x2, y2, r);
  // Example: r 2 and a quarter turn give π, about 3.1416; a start equal to the end gives 0 turns
  // and length 0.
  if (t == 0) return 0.0f;
  return F(2 * kPi * r * t);
}

}  // namespace vorb
