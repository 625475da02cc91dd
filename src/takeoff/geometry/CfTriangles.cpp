/*
 * Turns a closed outline into an area. FillWorkPolygon loads the points into WorkPolygon, and
 * DropCollinearPolygonPoints closes them into edges and removes points on straight runs.
 * TriangulatePolygon then clips ears into WorkTriangles, marking each cut corner with link −1.
 * PolygonAreaByTriangles runs the last two in that order on a WorkPolygon that is already filled,
 * and sums the rounded triangle areas. ArcSegmentsArea works on its own and gives the circular
 * segments that arc lines add or take away.
 */
#include "takeoff/geometry/CfTriangles.h"

#include <bit>
#include <cmath>
#include <numbers>

#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {

inline float F(double v) { return static_cast<float>(v); }

bool Near(float a, float b, double tol) { return std::fabs(static_cast<double>(a) - b) <= tol; }

}  // namespace

void FillWorkPolygon(CfGeoWork& w, const std::vector<GeoPoint>& points) {
  w.WorkPolygon.clear();
  // Only the start point matters here; DropCollinearPolygonPoints fills in the ends.
  for (const auto& p : points) w.WorkPolygon.push_back(SegOf(p.x, p.y, 0, 0));
}

void DropCollinearPolygonPoints(CfGeoWork& w) {
  auto& poly = w.WorkPolygon;
  const size_t n = poly.size();
  // Each record's end becomes the next record's start, wrapping at the last one, and every link is
  // cleared so the drop marks below start fresh.
  for (size_t k = 0; k < n; ++k) {
    const auto& next = poly[(k + 1) % n];
    poly[k].SetLink(0);
    poly[k].Set(poly[k].X1(), poly[k].Y1(), next.X1(), next.Y1());
  }
  const auto bearing = [&](size_t k) { return LineBearingDeg(poly[k].X1(), poly[k].Y1(), poly[k].X2(), poly[k].Y2()); };
  // Each kept record drops the records that follow it for as long as their bearing matches its
  // own. For (0,0),(1,0),(2,0),(2,1),(0,1), the first two edges both bear 0, so (1,0) goes.
  for (size_t i = 0; i < n; ++i) {
    if (poly[i].Link() == -1) continue;
    const float b = bearing(i);
    for (size_t j = i + 1; j < n; ++j) {
      // The comparison is made against the run's first edge, so a chain of tiny bends ends once it
      // has drifted 0.001 from that edge.
      if (std::fabs(static_cast<double>(bearing(j)) - b) >= 0.001) break;
      poly[j].SetLink(-1);
    }
  }
  // WorkCrossings serves as scratch for the kept points, and its former contents are lost.
  w.WorkCrossings.clear();
  for (const auto& r : poly)
    if (r.Link() != -1) w.WorkCrossings.push_back(SegOf(r.X1(), r.Y1(), 0, 0));
  poly.clear();
  const size_t m = w.WorkCrossings.size();
  for (size_t k = 0; k < m; ++k) {
    const auto& p = w.WorkCrossings[k];
    const auto& q = w.WorkCrossings[(k + 1) % m];
    poly.push_back(SegOf(p.X1(), p.Y1(), q.X1(), q.Y1()));
  }
}

namespace {

// Twice the signed area of the triangle u, v, q: above 0 when it turns
// left.
double Side(const GeoPoint& u, const GeoPoint& v, const GeoPoint& q) {
  return (static_cast<double>(v.x) - u.x) * (static_cast<double>(q.y) - u.y) -
         (static_cast<double>(v.y) - u.y) * (static_cast<double>(q.x) - u.x);
}

// Side values within ±kOn count as zero, so a point on an edge is neither inside nor turning.
constexpr double kOn = 1e-6;

// Whether p lies inside the triangle a, b, c and not on its sides.
bool StrictlyInside(const GeoPoint& a, const GeoPoint& b, const GeoPoint& c, const GeoPoint& p) {
  const double d1 = Side(a, b, p), d2 = Side(b, c, p), d3 = Side(c, a, p);
  return (d1 > kOn && d2 > kOn && d3 > kOn) || (d1 < -kOn && d2 < -kOn && d3 < -kOn);
}

}  // namespace

void TriangulatePolygon(CfGeoWork& w) {
  auto& poly = w.WorkPolygon;
  w.WorkTriangles.clear();
  const int32_t n = static_cast<int32_t>(poly.size());
  // The buffer keeps the whole outline for the rest of the run. The edge test and the inside test
  // below check against it, not against the part still left.
  w.PointBuffer.Count = 0;
  for (const auto& r : poly) AddBufferPoint(w, r.X1(), r.Y1());
  if (n == 0) return;
  const auto& buf = w.PointBuffer;
  // The first live record after `from` within n steps, or the one reached.
  const auto nextLive = [&](int32_t from, bool& found) {
    int32_t k = from;
    for (int32_t s = 0; s < n; ++s) {
      k = (k + 1) % n;
      if (poly[static_cast<size_t>(k)].Link() != -1) {
        found = true;
        return k;
      }
    }
    found = false;
    return k;
  };
  // The way the outline turns: 1 counter-clockwise, −1 clockwise.
  double twice = 0;
  for (int32_t k = 0; k < n; ++k) {
    const auto& p = poly[static_cast<size_t>(k)];
    const auto& q = poly[static_cast<size_t>((k + 1) % n)];
    twice += static_cast<double>(p.X1()) * q.Y1() - static_cast<double>(q.X1()) * p.Y1();
  }
  // This is the sign of the shoelace sum. It is 0 for an outline with no area, which lets every
  // triangle pass the turning test.
  const double turning = twice > 0 ? 1 : twice < 0 ? -1 : 0;
  // a stays fixed after an accepted ear, so the next try is a, c and the corner after c.
  // rejections bounds the loop, and allowance makes each run of 10000 accepted ears without a
  // rejection count as one rejection.
  int32_t a = 0, number = 0, rejections = 0, allowance = 10000;
  while (rejections < 10000) {
    bool found = false;
    const int32_t b = nextLive(a, found);
    const int32_t c = nextLive(b, found);
    // Only the second search decides: once no live corner follows b, clipping ends.
    if (!found) break;
    const GeoPoint pa{poly[static_cast<size_t>(a)].X1(), poly[static_cast<size_t>(a)].Y1()};
    const GeoPoint pb{poly[static_cast<size_t>(b)].X1(), poly[static_cast<size_t>(b)].Y1()};
    const GeoPoint pc{poly[static_cast<size_t>(c)].X1(), poly[static_cast<size_t>(c)].Y1()};
    bool ear = true;
    const GeoSeg diagonal{pa.x, pa.y, pc.x, pc.y};
    for (int32_t k = 0; k < n && ear; ++k) {
      const int32_t k1 = (k + 1) % n;
      GeoPoint x;
      const GeoSeg edge{buf.X[static_cast<size_t>(k)], buf.Y[static_cast<size_t>(k)], buf.X[static_cast<size_t>(k1)],
                        buf.Y[static_cast<size_t>(k1)]};
      // Any outline edge that crosses the diagonal a–c anywhere other than within 0.001 of its
      // ends cuts across the triangle.
      if (!IntersectSegments(diagonal, edge, x, 0)) continue;
      const bool atA = Near(x.x, pa.x, 0.001) && Near(x.y, pa.y, 0.001);
      const bool atC = Near(x.x, pc.x, 0.001) && Near(x.y, pc.y, 0.001);
      if (!atA && !atC) ear = false;
    }
    // A triangle that turns against the outline lies outside it (its
    // centre may still fall into a part already cut off), and a corner of
    // the outline inside the triangle (a reflex corner that the diagonal
    // passes by) makes it no ear either.
    if (turning * Side(pa, pb, pc) < -kOn) ear = false;
    for (int32_t k = 0; k < n && ear; ++k)
      if (k != a && k != b && k != c && poly[static_cast<size_t>(k)].Link() != -1)
        ear = !StrictlyInside(pa, pb, pc, {poly[static_cast<size_t>(k)].X1(), poly[static_cast<size_t>(k)].Y1()});
    // inner stays kCfNone when the medians do not meet, as for a flat triangle, which then skips
    // the inside test.
    GeoPoint inner{kCfNone, kCfNone};
    if (ear) {
      // The two medians meet at the centroid, which is tested against the whole outline with rays
      // of length 300.
      const GeoSeg m1{F((static_cast<double>(pa.x) + pb.x) / 2), F((static_cast<double>(pa.y) + pb.y) / 2), pc.x, pc.y};
      const GeoSeg m2{F((static_cast<double>(pb.x) + pc.x) / 2), F((static_cast<double>(pb.y) + pc.y) / 2), pa.x, pa.y};
      GeoPoint x;
      if (IntersectSegments(m1, m2, x, 0)) {
        inner = x;
        ear = FindNearPoint(w, x.x, x.y, 300.0f, kIntersectWithEnds);
      }
    }
    if (!ear) {
      // On a rejection the window slides on by one corner.
      a = b;
      allowance = 10000;
      ++rejections;
      continue;
    }
    // b is cut off. Its record remains, but nextLive skips it from now on.
    poly[static_cast<size_t>(b)].SetLink(-1);
    const float area = TriangleArea(pa.x, pa.y, pb.x, pb.y, pc.x, pc.y);
    CfSegRec r1 = SegOf(pa.x, pa.y, inner.x, inner.y), r2 = SegOf(pb.x, pb.y, area, 0),
             r3 = SegOf(pc.x, pc.y, kCfNone, kCfNone);
    // Hundredths of a square metre; an area beyond the Int32 range (no room
    // is that large) or not finite counts 0.
    const double hundredths = std::nearbyint(static_cast<double>(area) * 100);
    r1.SetValue(std::isfinite(hundredths) && std::fabs(hundredths) < 2147483647.0 ? static_cast<int32_t>(hundredths) : 0);
    for (CfSegRec* r : {&r1, &r2, &r3}) {
      r->SetFlag(1);
      r->SetIndex(number);
      w.WorkTriangles.push_back(*r);
    }
    ++number;
    if (--allowance == 0) {
      allowance = 10000;
      ++rejections;
    }
  }
}

float PolygonAreaByTriangles(CfGeoWork& w) {
  // An empty polygon returns before the point buffer and WorkCrossings are touched.
  if (w.WorkPolygon.empty()) return 0;
  DropCollinearPolygonPoints(w);
  TriangulatePolygon(w);
  float sum = 0;
  // Every third record is a triangle's A record, whose Value holds hundredths: triangles of 1.234
  // and 0.5 m² add to 1.23 + 0.50 = 1.73.
  for (size_t k = 0; k < w.WorkTriangles.size(); k += 3) sum = F(sum + w.WorkTriangles[k].Value() / 100.0);
  return sum;
}

float ArcSegmentsArea(CfGeoWork& w, const std::vector<CfLineRec>& lines) {
  w.WorkArcSegments.clear();
  float total = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& l = lines[i];
    const float r = l.Radius();
    if (std::fabs(r) < 0.01f) continue;
    const float f = l.ArcSide() == 0 ? ArcAngleTurns(l.X1(), l.Y1(), l.CentreX(), l.CentreY(), l.X2(), l.Y2(), r)
                                     : ArcAngleTurns(l.X2(), l.Y2(), l.CentreX(), l.CentreY(), l.X1(), l.Y1(), r);
    // f is the arc's fraction of a turn; side 1 makes the sector, and so the segment, negative.
    double sector = std::numbers::pi * r * r * f;
    if (l.ArcSide() != 0) sector = -sector;
    const double c = Dist(l.X1(), l.Y1(), l.X2(), l.Y2());
    const double d = Dist(l.CentreX(), l.CentreY(), F((static_cast<double>(l.X1()) + l.X2()) / 2),
                          F((static_cast<double>(l.Y1()) + l.Y2()) / 2));
    // The triangle from the centre to the chord (chord c, height d) is taken off the sector: r = 1
    // over a quarter turn gives 0.785 − 1.414·0.707/2 ≈ 0.285.
    const float area = F(sector > 0 ? sector - c * d / 2 : sector + c * d / 2);
    CfNamedEntryRec e;
    // The entry holds the line's index in lines at offset 4 and the area at offset 8.
    e.SetI32(4, static_cast<int32_t>(i));
    e.SetF32(8, area);
    w.WorkArcSegments.push_back(e);
    total = F(total + static_cast<double>(area));
  }
  return total;
}

}  // namespace vorb
