/*
 * Plane helpers built on the segment test and the turn angles of PlaneGeometry. Where a circle
 * meets a line is found by sampling rather than solving. IntersectCircleWorkLine wraps the circle
 * as a full-circle GeoArc, and SampleCircleCrossings tests tangent segments all round it, leaving
 * points in CircleSampleHits that are then copied into CircleHits. A line-setting call
 * (MakePerpendicularLine, ExtendSegment) must come first, as PointAtDistanceOnSegment shows. The
 * remaining helpers are plain formulas on their arguments.
 */
#include "common/PlanHelpers.h"

#include <array>
#include <cmath>

#include "common/Numerics.h"
#include "common/UserIO.h"

namespace vorb {

CircleHitPair CircleHits;
CircleHitPair CircleSampleHits;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSamples = 629;  // one per hundredth of a radian, 0 … 6.28

float F(double v) { return static_cast<float>(v); }

}  // namespace

void MakePerpendicularLine(float x1, float y1, float x2, float y2, float px, float py) {
  const float dx = x2 - x1, dy = y2 - y1;
  // (−dy, dx) is the direction turned a quarter turn counter-clockwise. Example: segment
  // (0,0)-(2,0), p (1,0) gives (1,−100)-(1,102).
  ExtendSegment(px, py, px - dy, py + dx, 100.0f);
}

void IntersectCircleWorkLine(float cx, float cy, float r) {
  // Reset to kNoHit, so a point the sampling does not find reads as missing.
  CircleHits = {};
  if (std::fabs(r) < 0.001f) {
    CircleHits = {cx, cy, cx, cy};
    return;
  }
  GeoArc circle;
  circle.cx = cx;
  circle.cy = cy;
  circle.r = std::fabs(r);
  // Start equal to end, which ArcExtent reads as a full circle; the sampling uses only centre and
  // radius.
  circle.sx = circle.ex = cx + circle.r;
  circle.sy = circle.ey = cy;
  const GeoSeg line = CpxWorkLine;
  bool found1 = false, found2 = false;
  SampleCircleCrossings(circle, line, found1, found2);
  if (found1) {
    CircleHits.x1 = CircleSampleHits.x1;
    CircleHits.y1 = CircleSampleHits.y1;
  }
  if (found2) {
    CircleHits.x2 = CircleSampleHits.x2;
    CircleHits.y2 = CircleSampleHits.y2;
  }
  auto& h = CircleHits;
  // Hits differing by under 0.005 in x take the mean x; y is handled the same way, independently.
  if (std::fabs(h.x1 - h.x2) < 0.005f) h.x1 = h.x2 = F((static_cast<double>(h.x1) + h.x2) / 2);
  if (std::fabs(h.y1 - h.y2) < 0.005f) h.y1 = h.y2 = F((static_cast<double>(h.y1) + h.y2) / 2);
}

bool SampleCircleCrossings(const GeoArc& circle, const GeoSeg& line, bool& found1, bool& found2) {
  found1 = found2 = false;
  CircleSampleHits = {};
  // Run boundaries in hundredths of a radian; only the first six matter.
  std::array<int, 6> runs{};
  int n = 0;
  bool open = false;
  const double r = circle.r;
  // Each tangent runs r to either side of the circle point. A crossing opens a run, and the first
  // miss closes it at the previous sample.
  for (int j = 0; j < kSamples; ++j) {
    const double t = j / 100.0;
    const double px = circle.cx + r * std::cos(t), py = circle.cy + r * std::sin(t);
    const double dx = px - circle.cx, dy = py - circle.cy;
    const GeoSeg tangent{F(px - dy), F(py + dx), F(px + dy), F(py - dx)};
    GeoPoint hit;
    const bool crosses = IntersectSegments(line, tangent, hit);
    if (crosses && !open) {
      // Only six boundaries are stored, but n counts all of them for the switch.
      if (n < static_cast<int>(runs.size())) runs[static_cast<size_t>(n)] = j;
      ++n;
      open = true;
    } else if (!crosses && open) {
      if (n < static_cast<int>(runs.size())) runs[static_cast<size_t>(n)] = j - 1;
      ++n;
      open = false;
    }
  }
  std::array<double, 2> angle{};
  int angles = 0;
  const auto s = [&](int k) { return static_cast<double>(runs[static_cast<size_t>(k)]); };
  switch (n) {
    case 0:
    case 1: break;
    case 2: angle = {(s(0) + s(1)) / 2, 0}; angles = 1; break;
    // The run left open from s(2) and the run closed at s(1) are joined across angle 0, with s(1)
    // moved up by 628. Example: s(1) 10 and s(2) 600 give 619, i.e. 6.19 radians.
    case 3: angle = {(s(1) + s(2) + 628) / 2, 0}; angles = 1; break;
    // The joined run across angle 0 gives the first point, and the run s(2) to s(3) the second.
    case 5: angle = {(s(1) + s(4) + 628) / 2, (s(2) + s(3)) / 2}; angles = 2; break;
    default:  // four boundaries, or more than five: the first two runs
      angle = {(s(0) + s(1)) / 2, (s(2) + s(3)) / 2};
      angles = 2;
      break;
  }
  if (angles >= 1) {
    CircleSampleHits.x1 = F(circle.cx + r * std::cos(angle[0] / 100));
    CircleSampleHits.y1 = F(circle.cy + r * std::sin(angle[0] / 100));
    found1 = true;
  }
  if (angles >= 2) {
    CircleSampleHits.x2 = F(circle.cx + r * std::cos(angle[1] / 100));
    CircleSampleHits.y2 = F(circle.cy + r * std::sin(angle[1] / 100));
    found2 = true;
  }
  return found1 || found2;
}

float SegAngleDeg(float x1, float y1, float x2, float y2) {
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  if (std::fabs(dx) < 0.001) return y2 > y1 ? 90.0f : 270.0f;
  const double a = std::atan(dy / dx) * 180 / kPi;
  // With dx ≥ 0 a negative atan is lifted by 360, and with dx < 0 the angle is turned by 180.
  // Example: (0,0)→(−1,−1) gives 225, and (0,0)→(1,−1) gives 315.
  if (dx >= 0) return F(dy >= 0 ? a : a + 360);
  return F(a + 180);
}

void DropCandidateBySide(int code, float ref, float angle1, float angle2) {
  bool keepFirst;
  // With unequal angles, code 0 keeps the first point when angle1 < angle2 and code 1 when angle1
  // > angle2. A ref within 0.001 of zero reverses both comparisons, and the dropped point becomes
  // kNoHit.
  if (angle1 == angle2)
    keepFirst = code == 1;
  else if (std::fabs(ref) < 0.001f)
    keepFirst = code == 0 ? angle1 > angle2 : angle1 < angle2;
  else
    keepFirst = code == 0 ? angle1 < angle2 : angle1 > angle2;
  if (keepFirst)
    CircleHits.x2 = CircleHits.y2 = kNoHit;
  else
    CircleHits.x1 = CircleHits.y1 = kNoHit;
}

std::string FormatBearingText(float x1, float y1, float x2, float y2) {
  // atan2(dx, dy) counts clockwise from +y, and f counts counter-clockwise from +x, from 0 to
  // below 360. Example: (0,0)→(1,−1): e 135, f 315, text "315.00".
  const double e = std::atan2(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1) * 180 / kPi;
  const double f = e > 90 ? 450 - e : 90 - e;
  // Hundredths are rounded half to even. Since f is not negative, / and % split n directly: n 5
  // gives ".05".
  const int64_t n = Round(f * 100);
  std::string whole = n >= 100 ? std::to_string(n / 100) : std::string();
  const int64_t frac = n % 100;
  return whole + "." + (frac < 10 ? "0" : "") + std::to_string(frac);
}

void PolarToOffset(double angleDeg, double lengthMm, float& dx, float& dy) {
  const double a = angleDeg * kPi / 180;
  // Millimetres to metres: 90 degrees and 2500 mm give dx near 0 and dy 2.5.
  dx = F(std::cos(a) * lengthMm / 1000);
  dy = F(std::sin(a) * lengthMm / 1000);
}

GeoPoint NearerChordEnd(const GeoSeg& chord, float x, float y) {
  const double d1 = std::hypot(static_cast<double>(x) - chord.x1, static_cast<double>(y) - chord.y1);
  const double d2 = std::hypot(static_cast<double>(x) - chord.x2, static_cast<double>(y) - chord.y2);
  // A tie (d1 equal to d2) returns the second end.
  return d1 >= d2 ? GeoPoint{chord.x2, chord.y2} : GeoPoint{chord.x1, chord.y1};
}

GeoPoint PointAtDistanceOnSegment(const GeoSeg& chord, const GeoPoint& ref, float distanceMm) {
  // With d 0, CpxWorkLine is the chord itself, so only points within the chord's extent are found.
  ExtendSegment(chord.x1, chord.y1, chord.x2, chord.y2, 0.0f);
  IntersectCircleWorkLine(ref.x, ref.y, distanceMm / 1000.0f);
  GeoPoint p{CircleHits.x1, CircleHits.y1};
  // A first x of 9000 or more is a missing point; the second hit may be missing too.
  if (p.x >= 9000) p = {CircleHits.x2, CircleHits.y2};
  if (std::fabs(p.x - ref.x) < 0.05f) p.x = ref.x;
  if (std::fabs(p.y - ref.y) < 0.05f) p.y = ref.y;
  return p;
}

float TurnSine(float ax, float ay, float bx, float by, float cx, float cy) {
  const double ab = std::hypot(static_cast<double>(bx) - ax, static_cast<double>(by) - ay);
  const double ac = std::hypot(static_cast<double>(cx) - ax, static_cast<double>(cy) - ay);
  if (ab <= 0 || ac <= 0) return 0.0f;
  // Each turn is measured from the point one side-length along +x from a, so tb and tc are the
  // sides' directions. Example: a (0,0), b (2,0), c (0,3): turns 0 and 0.25, area 3.
  const float tb = ArcAngleTurns(F(ax + ab), ay, ax, ay, bx, by, F(ab));
  const float tc = ArcAngleTurns(F(ax + ac), ay, ax, ay, cx, cy, F(ac));
  return F(ab * ac * std::fabs(std::sin(2 * kPi * (static_cast<double>(tc) - tb))) / 2);
}

std::optional<ArcCentre> ArcCentreFromRise(float rise, float x1, float y1, float x2, float y2) {
  const double h = rise;
  if (h == 0) {
    ShowMessage("中心点を求められません");
    return std::nullopt;
  }
  const double c = std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1) / 2;
  // R = (c² + h²)/(2h). Example: chord (0,0)-(4,0) with rise 1 gives c 2, R 2.5, centre (2, 1.5).
  const double R = (c * c - h * h) / (2 * h) + h;
  const double mx = (static_cast<double>(x1) + x2) / 2, my = (static_cast<double>(y1) + y2) / 2;
  // For axis-parallel chords the centre lies R − h from the chord along the other axis, so the
  // rise's sign picks the side.
  if (std::fabs(x1 - x2) < 0.001f) return ArcCentre{F(x1 + (R - h)), F(my), F(R)};
  if (std::fabs(y1 - y2) < 0.001f) return ArcCentre{F(mx), F(y1 + (R - h)), F(R)};
  // k and b0 define the perpendicular bisector. Putting it into the circle of radius R about (x1,
  // y1) gives A x² + 2B x + C = 0, whose quarter discriminant is D.
  const double k = (static_cast<double>(x2) - x1) / (static_cast<double>(y1) - y2);
  const double b0 = my - k * mx;
  const double A = 1 + k * k, B = k * (b0 - y1) - x1, C = x1 * static_cast<double>(x1) + (b0 - y1) * (b0 - y1) - R * R;
  const double D = B * B - A * C;
  if (D > 0) {
    // Since A is positive, the minus root is the centre with the smaller x.
    const double x = (-B - std::sqrt(D)) / A;
    return ArcCentre{F(x), F(k * x + b0), F(R)};
  }
  ShowMessage(D == 0 ? "同心円です" : "中心点を求められません");
  return std::nullopt;
}

}  // namespace vorb
