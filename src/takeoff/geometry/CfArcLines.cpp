#include "takeoff/geometry/CfArcLines.h"

#include <cmath>

#include "common/Numerics.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {

inline float F(double v) { return static_cast<float>(v); }

// Coordinates of p within tol of q's take q's value.
void SnapTo(GeoPoint& p, const GeoPoint& q, double tol) {
  if (std::fabs(static_cast<double>(p.x) - q.x) < tol) p.x = q.x;
  if (std::fabs(static_cast<double>(p.y) - q.y) < tol) p.y = q.y;
}

// The two hits of the last IntersectLineCircle, each snapped to q.
void Hits(const CfGeoWork& w, const GeoPoint& q, double tol, GeoPoint& h1, GeoPoint& h2) {
  h1 = {w.CircleHits.x1, w.CircleHits.y1};
  h2 = {w.CircleHits.x2, w.CircleHits.y2};
  SnapTo(h1, q, tol);
  SnapTo(h2, q, tol);
}

float DistP(const GeoPoint& a, const GeoPoint& b) { return Dist(a.x, a.y, b.x, b.y); }

// Common start: the chord's midpoint and the side point S of the bend.
GeoPoint SidePoint(CfGeoWork& w, float x1, float y1, float x2, float y2, float sideDistance, int type,
                   GeoPoint& m) {
  m = {F((static_cast<double>(x1) + x2) / 2), F((static_cast<double>(y1) + y2) / 2)};
  OffsetSegment(w, x1, y1, x2, y2, m.x, m.y);
  IntersectLineCircle(w, m.x, m.y, sideDistance);
  GeoPoint s1, s2;
  Hits(w, m, 0.01, s1, s2);
  const bool firstInside = FindNearPoint(w, s1.x, s1.y, 300.0f, kIntersectWithEnds);
  const GeoPoint inside = firstInside ? s1 : s2, outside = firstInside ? s2 : s1;
  return type == 1 ? inside : outside;
}

}  // namespace

bool ArcCentreFromRadius(CfGeoWork& w, float x1, float y1, float x2, float y2, float radius, float sideDistance,
                         int type, ArcCentreResult& out) {
  const float r = std::fabs(radius);
  // A radius below half the chord spans no arc over it.
  if (!(r > 0) || 2.0 * r < Dist(x1, y1, x2, y2)) return false;
  GeoPoint m;
  const GeoPoint s = SidePoint(w, x1, y1, x2, y2, sideDistance, type, m);
  GeoArc a, b;
  a.cx = x1, a.cy = y1, a.r = r, a.sx = a.ex = x1 + r, a.sy = a.ey = y1;
  b.cx = x2, b.cy = y2, b.r = r, b.sx = b.ex = x2 + r, b.sy = b.ey = y2;
  bool f1 = false, f2 = false;
  GeoPoint c1{x1, y1}, c2{x2, y2};
  GeoPoint p1, p2;
  if (IntersectArcs(a, b, f1, f2, p1, p2) && f1 && f2) c1 = p1, c2 = p2;
  const GeoPoint centre = DistP(c2, s) > DistP(c1, s) ? c2 : c1;
  w.WorkLine = ExtendedSegment(centre.x, centre.y, m.x, m.y, 100.0f);
  IntersectLineCircle(w, centre.x, centre.y, r);
  GeoPoint h1{w.CircleHits.x1, w.CircleHits.y1}, h2{w.CircleHits.x2, w.CircleHits.y2};
  SnapTo(h1, centre, 0.1);
  SnapTo(h2, centre, 0.1);
  SnapTo(h1, m, 0.1);
  SnapTo(h2, m, 0.1);
  out.Centre = centre;
  out.Apex = DistP(h1, m) < DistP(h2, m) ? h1 : h2;
  out.Radius = r;
  return true;
}

bool ArcCentreFromBulge(CfGeoWork& w, float x1, float y1, float x2, float y2, float bulge, float sideDistance,
                        int type, ArcCentreResult& out) {
  if (!(std::fabs(bulge) > 0)) return false;
  GeoPoint m;
  const GeoPoint s = SidePoint(w, x1, y1, x2, y2, sideDistance, type, m);
  OffsetSegment(w, x1, y1, x2, y2, m.x, m.y);
  const GeoSeg bisector = w.WorkLine;
  IntersectLineCircle(w, m.x, m.y, std::fabs(bulge));
  GeoPoint a1, a2;
  Hits(w, m, 0.01, a1, a2);
  const GeoPoint apex = DistP(a1, s) < DistP(a2, s) ? a1 : a2;
  const double h = Dist(x1, y1, apex.x, apex.y);
  const float r = F(h * h / std::fabs(2.0 * bulge));
  w.WorkLine = bisector;
  IntersectLineCircle(w, apex.x, apex.y, r);
  const GeoPoint c1{w.CircleHits.x1, w.CircleHits.y1}, c2{w.CircleHits.x2, w.CircleHits.y2};
  // The centre lies on the chord's side of the apex: of the two points the
  // one nearer the chord's midpoint (for a bulge above the side distance
  // also the one nearer the side point; below it that one would be the
  // point beyond the apex).
  out.Centre = DistP(c1, m) < DistP(c2, m) ? c1 : c2;
  out.Apex = apex;
  out.Radius = r;
  return true;
}

void StoreArc(CfLineRec& line, const ArcCentreResult& arc) {
  line.SetArc(arc.Centre.x, arc.Centre.y, std::fabs(arc.Radius), 0,
              RoundI32(static_cast<double>(arc.Apex.x) * 1000),
              RoundI32(static_cast<double>(arc.Apex.y) * 1000));
}

bool ArcScreenBoxOfLine(const CfLineRec& l, const PlanTransform& t, ArcScreenBox& out) {
  if (t.Scale == 0) return false;
  const auto px = [&](double x) { return RoundI32(t.OriginX + x * t.Scale * 1000); };
  const auto py = [&](double y) { return RoundI32(t.OriginY - y * t.Scale * 1000); };
  const bool forward = l.ArcSide() == 0;
  out.StartX = px(forward ? l.X1() : l.X2());
  out.StartY = py(forward ? l.Y1() : l.Y2());
  out.EndX = px(forward ? l.X2() : l.X1());
  out.EndY = py(forward ? l.Y2() : l.Y1());
  const double cx = l.CentreX(), cy = l.CentreY(), r = l.Radius();
  out.Left = px(cx - r);
  out.Top = py(cy + r);
  out.Right = px(cx + r);
  out.Bottom = py(cy - r);
  return true;
}

}  // namespace vorb
