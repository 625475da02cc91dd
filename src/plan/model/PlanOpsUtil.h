// Small helpers shared by the network operations of the member-face modes:
// positions of points, a member's outline run and its edges, distances.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/OutlineKernel.h"
#include "common/PlaneGeometry.h"
#include "plan/model/PlanModel.h"

namespace vorb::planops {

inline bool Near(float a, float b, float tol) { return std::fabs(a - b) < tol; }
inline bool NearPoint(GeoPoint a, GeoPoint b, float tol) { return Near(a.x, b.x, tol) && Near(a.y, b.y, tol); }

inline double Dist(GeoPoint a, GeoPoint b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

// The position of a point (base plus offset); kPlanNotSet outside the list.
inline GeoPoint PointPos(const PlanFloor& fl, int32_t stored) {
  const int32_t i = NodePoint(stored);
  if (i < 0 || static_cast<size_t>(i) >= fl.Points.size()) return {kPlanNotSet, kPlanNotSet};
  const CpxPoint& p = fl.Points[static_cast<size_t>(i)];
  return {p.X + p.DX, p.Y + p.DY};
}

inline bool ValidIndex(int32_t i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

// The outline run [first, end) of a member, held to the vertex list.
inline std::pair<size_t, size_t> Run(const PlanFloor& fl, const CpxPlanObject& o) {
  const int64_t n = static_cast<int64_t>(fl.OutlineVertices.size());
  const int64_t a = std::clamp<int64_t>(o.OutlineFirst, 0, n);
  const int64_t z = std::clamp<int64_t>(o.OutlineEnd, a, n);
  return {static_cast<size_t>(a), static_cast<size_t>(z)};
}

// The member's outline as points.
inline std::vector<GeoPoint> OutlinePoints(const PlanFloor& fl, const CpxPlanObject& o) {
  std::vector<GeoPoint> pts;
  const auto [a, z] = Run(fl, o);
  for (size_t i = a; i < z; ++i) pts.push_back({fl.OutlineVertices[i].X, fl.OutlineVertices[i].Y});
  return pts;
}

// Edge k of a closed outline (the last closing to the first).
inline GeoSeg Edge(const std::vector<GeoPoint>& pts, size_t k) {
  const GeoPoint a = pts[k], b = pts[(k + 1) % pts.size()];
  return {a.x, a.y, b.x, b.y};
}

// The segment lengthened by d at both ends.
inline GeoSeg Lengthened(const GeoSeg& s, float d) {
  ExtendSegment(s.x1, s.y1, s.x2, s.y2, d);
  return CpxWorkLine;
}

inline bool Cross(const GeoSeg& a, const GeoSeg& b, GeoPoint& p) { return IntersectSegments(a, b, p); }

// CpxWorkOutline := the points.
inline void LoadWorkOutline(const std::vector<GeoPoint>& pts) {
  CpxWorkOutline.Resize(static_cast<int32_t>(pts.size()));
  for (size_t k = 0; k < static_cast<size_t>(CpxWorkOutline.Count); ++k) {
    CpxWorkOutline.X[k] = pts[k].x;
    CpxWorkOutline.Y[k] = pts[k].y;
  }
}

inline bool StartsWithF(const std::string& s) { return !s.empty() && (s[0] == 'F' || s[0] == 'f'); }

// Copies the members of a floor with their outlines into the lists given,
// the runs rebased; work flags of members (and vertices when asked) 0.
inline void CopyMembers(const PlanFloor& fl, std::vector<CpxPlanObject>& objs, std::vector<CpxOutlineVertex>& verts,
                        bool clearVertexFlags) {
  objs.clear();
  verts.clear();
  for (const CpxPlanObject& o : fl.PlanObjects) {
    CpxPlanObject c = o;
    c.Flag = 0;
    const auto [a, z] = Run(fl, o);
    c.OutlineFirst = static_cast<int32_t>(verts.size());
    for (size_t i = a; i < z; ++i) {
      verts.push_back(fl.OutlineVertices[i]);
      if (clearVertexFlags) verts.back().Flag = 0;
    }
    c.OutlineEnd = static_cast<int32_t>(verts.size());
    objs.push_back(c);
  }
}

}  // namespace vorb::planops
