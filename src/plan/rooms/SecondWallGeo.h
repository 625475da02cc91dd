// Small geometry shared by the secondary-wall units: crossings of lines
// lengthened at both ends, feet of perpendiculars, points at a distance on
// a line, directions in degrees and the node lines of a floor.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/PlanHelpers.h"
#include "common/PlaneGeometry.h"
#include "plan/network/PlanLineGeometry.h"
#include "plan/model/PlanOpsUtil.h"

namespace vorb::wall2 {

using planops::Dist;
using planops::PointPos;

inline bool Has(GeoPoint p) { return p.x < kPlanNoneLimit; }
inline GeoSeg Seg(GeoPoint a, GeoPoint b) { return {a.x, a.y, b.x, b.y}; }
inline GeoPoint A(const GeoSeg& s) { return {s.x1, s.y1}; }
inline GeoPoint B(const GeoSeg& s) { return {s.x2, s.y2}; }
inline GeoPoint Mid(GeoPoint a, GeoPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
inline GeoSeg Ext(const GeoSeg& s, float d) { return d == 0 ? s : planops::Lengthened(s, d); }

// The crossing of a lengthened by da and b lengthened by db.
inline bool CrossExt(const GeoSeg& a, float da, const GeoSeg& b, float db, GeoPoint& c) {
  return IntersectSegments(Ext(a, da), Ext(b, db), c);
}

// The line through p at right angles to s (100 m each way).
inline GeoSeg Perp(const GeoSeg& s, GeoPoint p) {
  MakePerpendicularLine(s.x1, s.y1, s.x2, s.y2, p.x, p.y);
  return CpxWorkLine;
}

// The foot of p on s lengthened by d; false when the perpendicular misses.
inline bool Foot(const GeoSeg& s, float d, GeoPoint p, GeoPoint& f) { return CrossExt(Perp(s, p), 0, s, d, f); }

// The two points of the line through s at the distance r from c.
inline std::array<GeoPoint, 2> AtDistance(GeoPoint c, float r, const GeoSeg& s) {
  const CircleHitPair h = CircleLine(c, r, s);
  return {GeoPoint{h.x1, h.y1}, GeoPoint{h.x2, h.y2}};
}

// The points of AtDistance that lie on the segment itself.
inline std::array<GeoPoint, 2> AtDistanceOn(GeoPoint c, float r, const GeoSeg& s) {
  std::array<GeoPoint, 2> q = AtDistance(c, r, s);
  const float lx = std::min(s.x1, s.x2) - 0.0005f, hx = std::max(s.x1, s.x2) + 0.0005f;
  const float ly = std::min(s.y1, s.y2) - 0.0005f, hy = std::max(s.y1, s.y2) + 0.0005f;
  for (GeoPoint& p : q)
    if (Has(p) && (p.x < lx || p.x > hx || p.y < ly || p.y > hy)) p = {kPlanNotSet, kPlanNotSet};
  return q;
}

// Direction in degrees, a value within 0.1 of 360 taken as 0.
inline float Dir(const GeoSeg& s) {
  const float a = SegAngleDeg(s.x1, s.y1, s.x2, s.y2);
  return std::fabs(a - 360.0f) < 0.1f ? 0.0f : a;
}
// The directions differ by 90 or 270 degrees within tol.
inline bool RightAngle(float a, float b, float tol) {
  const float d = std::fabs(a - b);
  return std::fabs(d - 90.0f) <= tol || std::fabs(d - 270.0f) <= tol;
}
// The directions are the same or opposite within tol.
inline bool Parallel(float a, float b, float tol) {
  const float d = std::fabs(a - b);
  return d <= tol || std::fabs(d - 180.0f) <= tol || std::fabs(d - 360.0f) <= tol;
}

inline GeoSeg NodeLine(const PlanFloor& fl, const CpxNode& n) { return Seg(PointPos(fl, n.StartPoint), PointPos(fl, n.EndPoint)); }
inline bool NodeOnPoint(const CpxNode& n, int32_t point) {
  return NodePoint(n.StartPoint) == point || NodePoint(n.EndPoint) == point;
}

// The axis of a wall or beam: its first to its last axis point.
GeoSeg ObjectAxis(const PlanFloor& fl, const CpxPlanObject& o);

// The first node line through the column's point whose direction makes a
// right angle (within tol) with the direction a0; false when none.
bool ColumnNodeAcross(const PlanFloor& fl, int32_t column, float a0, float tol, GeoSeg& line);

// The two points at distance half from c on the perpendicular through c to
// the line c–to (kPlanNotSet where missing).
std::array<GeoPoint, 2> SidePoints(GeoPoint c, GeoPoint to, float half);

}  // namespace vorb::wall2
