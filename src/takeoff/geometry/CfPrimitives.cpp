/*
 * Small plane-geometry steps for the take-off, most of them working on the shared CfGeoWork
 * scratch state. The point buffer is rebuilt or grown and then tested with FindNearPoint.
 * OffsetSegment leaves a perpendicular in WorkLine, and IntersectLineCircle reads that WorkLine
 * and writes CircleHits, so WorkLine must be set first. The rest are free helpers: distances, the
 * length of a room line, a line kind's colour and the end of a number in a text.
 */
#include "takeoff/geometry/CfPrimitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "common/Cp932.h"
#include "shell/Settings.h"

namespace vorb {

namespace {

constexpr double kPi = std::numbers::pi;
inline float F(double v) { return static_cast<float>(v); }

}  // namespace

float Dist(float x1, float y1, float x2, float y2) {
  // The differences are taken in double before the root, so large coordinates lose no precision
  // until the final cast.
  return F(std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1));
}

void FillPointBuffer(CfGeoWork& w, const std::vector<GeoPoint>& points) {
  // Resetting Count alone makes AddBufferPoint write again from slot 0.
  w.PointBuffer.Count = 0;
  for (const auto& p : points) AddBufferPoint(w, p.x, p.y);
}

void AddBufferPoint(CfGeoWork& w, float x, float y) {
  auto& b = w.PointBuffer;
  const int32_t k = b.Count;
  b.Resize(k + 1);
  b.X[static_cast<size_t>(k)] = x;
  b.Y[static_cast<size_t>(k)] = y;
}

bool FindNearPoint(CfGeoWork& w, float x, float y, float rayLength, int32_t crossMode) {
  const int32_t mode = w.InsideTestMode;
  // The mode is read and cleared before the empty check, so a mode set for one test never carries
  // into the next, even when this one returns false at once.
  w.InsideTestMode = 0;
  if (w.PointBuffer.Count <= 0) return false;
  return PointInOutline(w.PointBuffer, x, y, rayLength, mode, crossMode);
}

void OffsetSegment(CfGeoWork& w, float x1, float y1, float x2, float y2, float px, float py) {
  // Snapping a nearly upright segment to x = px makes dx exactly 0, so the perpendicular below
  // comes out exactly level; the same holds for a nearly level segment.
  if (std::fabs(static_cast<double>(x2) - x1) < 0.01) x1 = x2 = px;
  if (std::fabs(static_cast<double>(y2) - y1) < 0.01) y1 = y2 = py;
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  // The segment's direction is turned a quarter turn and laid on both sides of P: the segment
  // (0,0)-(4,0) with P (1,1) is first snapped to y = 1 and gives (1,-3)-(1,5).
  const GeoSeg perp{F(px + dy), F(py - dx), F(px - dy), F(py + dx)};
  w.WorkLine = ExtendedSegment(perp.x1, perp.y1, perp.x2, perp.y2, 100.0f);
  // Float rounding can leave the ends of an upright or level perpendicular a hair apart, so they
  // are set exactly onto P's coordinate.
  if (std::fabs(static_cast<double>(perp.x1) - perp.x2) < 0.01) w.WorkLine.x1 = w.WorkLine.x2 = px;
  if (std::fabs(static_cast<double>(perp.y1) - perp.y2) < 0.01) w.WorkLine.y1 = w.WorkLine.y2 = py;
}

bool SampleLineCircleCrossings(float cx, float cy, float r, const GeoSeg& seg, bool& found1, bool& found2,
                               GeoPoint& p1, GeoPoint& p2) {
  found1 = found2 = false;
  // Where a run of crossing chords begins or ends, in degrees; only the
  // first two runs count.
  std::array<double, 4> changes{};
  int n = 0;
  bool open = false;
  const auto at = [&](double deg) {
    const double t = deg * kPi / 180;
    return GeoPoint{F(cx + r * std::cos(t)), F(cy + r * std::sin(t))};
  };
  GeoPoint from = at(0);
  for (int j = 0; j < 360; ++j) {
    const GeoPoint to = at(j + 1);
    GeoPoint hit;
    const bool crosses = IntersectSegments(seg, {from.x, from.y, to.x, to.y}, hit, 0);
    // j is the chord's starting degree, so a line crossing only chord 10 (10° to 11°) records 10
    // and then 11, and the middle of that run, 10.5°, becomes p1.
    if (crosses != open && n < 4) changes[static_cast<size_t>(n++)] = j;
    if (crosses != open) open = crosses;
    from = to;
  }
  // A run still open at the last chord ends at 360 degrees.
  if (open && n < 4) changes[static_cast<size_t>(n++)] = 360;
  if (n >= 1) {
    const double t2 = n >= 2 ? changes[1] : 360;
    p1 = at(changes[0] + (t2 - changes[0]) / 2);
    found1 = true;
  }
  if (n >= 3) {
    const double t4 = n >= 4 ? changes[3] : 360;
    p2 = at(changes[2] + (t4 - changes[2]) / 2);
    found2 = true;
  }
  return found1 || found2;
}

void IntersectLineCircle(CfGeoWork& w, float cx, float cy, float r) {
  auto& h = w.CircleHits;
  h = {kCfNone, kCfNone, kCfNone, kCfNone};
  r = std::fabs(r);
  // A radius below 0.001 is treated as a point: both hits are the centre and no sampling is done.
  if (r < 0.001f) {
    h = {cx, cy, cx, cy};
    return;
  }
  bool f1 = false, f2 = false;
  GeoPoint p1, p2;
  if (!SampleLineCircleCrossings(cx, cy, r, w.WorkLine, f1, f2, p1, p2)) return;
  if (f1) h.x1 = p1.x, h.y1 = p1.y;
  if (f2) h.x2 = p2.x, h.y2 = p2.y;
  // Hits this close are taken as one touching point, so both share the mean.
  if (std::fabs(static_cast<double>(h.x1) - h.x2) < 0.005) h.x1 = h.x2 = F((static_cast<double>(h.x1) + h.x2) / 2);
  if (std::fabs(static_cast<double>(h.y1) - h.y2) < 0.005) h.y1 = h.y2 = F((static_cast<double>(h.y1) + h.y2) / 2);
}

float RoomEdgeLength(const CfLineRec& l) {
  const float r = l.Radius();
  if (std::fabs(r) < 0.01f) return Dist(l.X1(), l.Y1(), l.X2(), l.Y2());
  // ArcSide picks the direction in which the arc is measured by swapping its ends. f is the arc's
  // fraction of a turn, so r = 2 over a quarter turn gives 2π·2·0.25 ≈ 3.14.
  const float f = l.ArcSide() == 0 ? ArcAngleTurns(l.X1(), l.Y1(), l.CentreX(), l.CentreY(), l.X2(), l.Y2(), r)
                                   : ArcAngleTurns(l.X2(), l.Y2(), l.CentreX(), l.CentreY(), l.X1(), l.Y1(), r);
  return F(2 * kPi * r * f);
}

int32_t GetLineKindColor(std::vector<CfNamedEntryRec>& colors, const std::string& name) {
  std::string key = name;
  // Only the part of the name before '=' is matched.
  if (auto eq = key.find('='); eq != std::string::npos) key.resize(eq);
  for (auto& e : colors) {
    std::string text = e.Text();
    const auto bs = text.find('\\');
    if (bs == std::string::npos) continue;
    // For "Wall\Outer\clNavy", head is "Wall\" and rest becomes "clNavy", and the entry is
    // rewritten as "Wall\clNavy" even when it is not the one sought. Entries after a match are not
    // visited.
    std::string head = text.substr(0, bs + 1), rest = text.substr(bs + 1);
    if (auto bs2 = rest.find('\\'); bs2 != std::string::npos) rest.erase(0, bs2 + 1);
    e.SetText(head + rest);
    if (text.substr(0, bs) == key) return ColorFromText(rest).value_or(0);
  }
  return 0;
}

int32_t FindNumberEnd(const std::string& text, int32_t mode, int32_t start) {
  const std::string bytes = ToCp932(text);
  // A negative start counts as 0. A start past the end leaves nothing to scan, and 2 is returned.
  const size_t skip = start > 0 ? static_cast<size_t>(start) : 0;
  const std::string rest = skip < bytes.size() ? bytes.substr(skip) : std::string();
  for (int32_t k = 1; k <= 10000; ++k) {
    // Positions count from 1 within the rest. With the rest "12a", k reaches 3 before 'a' is
    // tested and 4 is returned, while "1a5" returns 2. Modes other than 0 always run to the end.
    if (static_cast<size_t>(k) >= rest.size()) return k + 1;
    const char c = rest[static_cast<size_t>(k) - 1];
    if (mode == 0 && !((c >= '0' && c <= '9') || c == '.')) return k;
  }
  return 0;
}

float SegmentDistance(const CfSegRec& s, float px, float py) {
  const double ax = s.X1(), ay = s.Y1(), dx = static_cast<double>(s.X2()) - ax, dy = static_cast<double>(s.Y2()) - ay;
  const double len2 = dx * dx + dy * dy;
  // t is the foot of the perpendicular as a fraction of the segment, clamped so the nearest point
  // stays on it. For (0,0)-(2,0) and the point (3,1), t = 1.5 becomes 1 and the distance is √2. A
  // zero-length segment is measured to its start.
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return static_cast<float>(std::hypot(px - (ax + t * dx), py - (ay + t * dy)));
}

}  // namespace vorb
