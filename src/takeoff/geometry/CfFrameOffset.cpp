/*
 * Moves a closed frame of edges onto the wall faces and cleans the resulting outline, working only
 * through the shared CfGeoWork lists. OffsetFrameToWallFaces reads WorkFrameEdges, fills
 * WorkOffsetEdges and writes the live moved edges to WorkFaceEdges. MergeCollinearFrameEdges,
 * TrimFaceEdgeLoops and CutFrameSelfCrossings then each work on WorkFaceEdges and leave their
 * result in WorkFrameEdges. Edges form a ring in which each edge's end meets the next one's start,
 * and link -1 marks an edge as dropped until the lists are rebuilt.
 */
#include "takeoff/geometry/CfFrameOffset.h"

#include <cmath>

#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {

inline float F(double v) { return static_cast<float>(v); }

float Bearing(const CfSegRec& r) { return LineBearingDeg(r.X1(), r.Y1(), r.X2(), r.Y2()); }

// WorkFrameEdges := the live face edges; WorkFaceEdges := a copy of them.
void KeepLiveFaceEdges(CfGeoWork& w) {
  w.WorkFrameEdges.clear();
  for (const auto& e : w.WorkFaceEdges)
    if (e.Link() != -1) w.WorkFrameEdges.push_back(e);
  w.WorkFaceEdges = w.WorkFrameEdges;
}

}  // namespace

float FoldedBearing(const CfSegRec& r, double tol) {
  const float b = Bearing(r);
  // With tol 3, a bearing of 358.5 reads as 0.
  return std::fabs(static_cast<double>(b) - 360) < tol ? 0.0f : b;
}

void OffsetFrameToWallFaces(CfGeoWork& w) {
  const auto& frame = w.WorkFrameEdges;
  const size_t n = frame.size();
  // The buffer is refilled with the frame's corners before the side of each edge is tested.
  w.PointBuffer.Count = 0;
  for (const auto& e : frame) AddBufferPoint(w, e.X1(), e.Y1());
  auto& off = w.WorkOffsetEdges;
  off.clear();
  for (const auto& e : frame) {
    // Value / 2000 is half the width code in metres, so a code of 240 moves the edge by 0.12;
    // edges of any other kind stay in place.
    const float d = e.Kind() == 1 ? F(e.Value() / 2000.0) : 0.0f;
    const float mx = F((static_cast<double>(e.X1()) + e.X2()) / 2), my = F((static_cast<double>(e.Y1()) + e.Y2()) / 2);
    OffsetSegment(w, e.X1(), e.Y1(), e.X2(), e.Y2(), mx, my);
    IntersectLineCircle(w, mx, my, 0.1f);
    GeoPoint inside{w.CircleHits.x1, w.CircleHits.y1};
    // The perpendicular through the midpoint meets a 0.1 circle at two points; the first is the
    // reference point unless FindNearPoint rejects it, in which case the second is used.
    if (!FindNearPoint(w, inside.x, inside.y, 300.0f)) inside = {w.CircleHits.x2, w.CircleHits.y2};
    const GeoSeg perpendicular = w.WorkLine;
    IntersectLineCircle(w, mx, my, std::fabs(d));
    auto h = w.CircleHits;
    // Hits within 0.001 of the reference take its exact coordinates before the distances are
    // compared.
    if (std::fabs(static_cast<double>(h.x1) - inside.x) < 0.001) h.x1 = inside.x;
    if (std::fabs(static_cast<double>(h.y1) - inside.y) < 0.001) h.y1 = inside.y;
    if (std::fabs(static_cast<double>(h.x2) - inside.x) < 0.001) h.x2 = inside.x;
    if (std::fabs(static_cast<double>(h.y2) - inside.y) < 0.001) h.y2 = inside.y;
    const float d1 = Dist(h.x1, h.y1, inside.x, inside.y), d2 = Dist(h.x2, h.y2, inside.x, inside.y);
    // A positive width takes the hit farther from the reference and a negative width the nearer
    // one: with d = 0.12 and the reference 0.1 to one side, the chosen point lies 0.12 to the
    // other side.
    const bool first = d >= 0 ? d1 > d2 : d1 < d2;
    const GeoPoint q = first ? GeoPoint{h.x1, h.y1} : GeoPoint{h.x2, h.y2};
    // The perpendicular to the perpendicular, drawn through q, is the edge's parallel at the
    // chosen distance.
    OffsetSegment(w, perpendicular.x1, perpendicular.y1, perpendicular.x2, perpendicular.y2, q.x, q.y);
    // The parallel runs the way of the frame edge, so that its start is the
    // end trimmed at the corner before it.
    GeoSeg line = w.WorkLine;
    const double along = (static_cast<double>(line.x2) - line.x1) * (static_cast<double>(e.X2()) - e.X1()) +
                         (static_cast<double>(line.y2) - line.y1) * (static_cast<double>(e.Y2()) - e.Y1());
    if (along < 0) line = {line.x2, line.y2, line.x1, line.y1};
    CfSegRec r = e;
    r.SetLink(0);
    r.Set(line.x1, line.y1, line.x2, line.y2);
    off.push_back(r);
  }
  // Corners, edge by edge in place.
  for (size_t i = 0; i < n; ++i) {
    const size_t prev = (i + n - 1) % n, next = (i + 1) % n;
    const float bi = FoldedBearing(frame[i], 0.1), bp = FoldedBearing(frame[prev], 0.1),
                bn = FoldedBearing(frame[next], 0.1);
    // Neighbours more than 10 degrees apart meet where their moved edges cross; otherwise the end
    // is where the perpendicular to the frame edge at its frame corner meets the moved edge, and
    // if neither point is found the end stays where it was.
    const auto corner = [&](size_t other, float bo, float fx, float fy, GeoPoint& out) {
      GeoPoint x;
      if (std::fabs(static_cast<double>(bo) - bi) > 10 && IntersectSegments(GeoOf(off[i]), GeoOf(off[other]), x, 0)) {
        out = x;
        return true;
      }
      OffsetSegment(w, frame[i].X1(), frame[i].Y1(), frame[i].X2(), frame[i].Y2(), fx, fy);
      if (IntersectSegments(GeoOf(off[i]), w.WorkLine, x, 0)) {
        out = x;
        return true;
      }
      return false;
    };
    GeoPoint s{off[i].X1(), off[i].Y1()}, e{off[i].X2(), off[i].Y2()};
    // The start is written back before the end is found, and earlier edges already carry their new
    // corners when a later edge meets them.
    corner(prev, bp, frame[i].X1(), frame[i].Y1(), s);
    off[i].Set(s.x, s.y, e.x, e.y);
    corner(next, bn, frame[i].X2(), frame[i].Y2(), e);
    off[i].Set(s.x, s.y, e.x, e.y);
  }
  // Faces shorter than 0.01 are bridged over.
  for (size_t i = 0; i < n; ++i) {
    auto& r = off[i];
    // A face shorter than 0.01 is marked dropped and is set to span from the previous face's end
    // to the next face's start.
    if (Dist(r.X1(), r.Y1(), r.X2(), r.Y2()) >= 0.01f) continue;
    r.SetLink(-1);
    const auto& p = off[(i + n - 1) % n];
    const auto& q = off[(i + 1) % n];
    r.Set(p.X2(), p.Y2(), q.X1(), q.Y1());
  }
  w.WorkFaceEdges.clear();
  if (!w.KeepEdgeAttrs) w.WorkFrameEdgeAttrs.clear();
  for (size_t i = 0; i < n; ++i) {
    CfSegRec r = off[i];
    if (r.Link() == -1) continue;
    float x1 = r.X1(), y1 = r.Y1(), x2 = r.X2(), y2 = r.Y2();
    const float mx = F((static_cast<double>(x1) + x2) / 2), my = F((static_cast<double>(y1) + y2) / 2);
    // Nearly vertical ends snap to their mean, so x 5.000 and 5.002 both become 5.001; nearly
    // horizontal y values are treated the same way.
    if (std::fabs(static_cast<double>(x1) - x2) <= 0.002 && std::fabs(static_cast<double>(mx) - x1) <= 0.001)
      x1 = x2 = mx;
    if (std::fabs(static_cast<double>(y1) - y2) <= 0.002 && std::fabs(static_cast<double>(my) - y1) <= 0.001)
      y1 = y2 = my;
    r.Set(x1, y1, x2, y2);
    w.WorkFaceEdges.push_back(r);
    // The attribute list stays parallel to WorkFaceEdges, with a default entry where
    // WorkOffsetEdgeAttrs has none.
    if (!w.KeepEdgeAttrs) w.WorkFrameEdgeAttrs.push_back(i < w.WorkOffsetEdgeAttrs.size() ? w.WorkOffsetEdgeAttrs[i] : CfNamedEntryRec{});
  }
}

void MergeCollinearFrameEdges(CfGeoWork& w) {
  w.WorkFrameEdges.clear();
  auto& face = w.WorkFaceEdges;
  const size_t n = face.size();
  if (n == 0) return;
  // runEnd[i] is one past the last edge of the run that starts at i; a run that reaches the end of
  // the list keeps 0 and is closed by the last step below.
  std::vector<size_t> runEnd(n, 0);  // 0: none
  size_t lastRunFirst = 0;
  for (size_t i = 0; i < n; ++i) {
    if (face[i].Link() == -1) continue;
    lastRunFirst = i;
    const float b = FoldedBearing(face[i], 3);
    size_t j = i + 1;
    for (; j < n; ++j) {
      // Each edge is measured against the run's first bearing, so a slow bend of more than 3
      // degrees starts a new run.
      if (std::fabs(static_cast<double>(FoldedBearing(face[j], 3)) - b) >= 3) break;
      face[j].SetLink(-1);
    }
    if (j < n) runEnd[i] = j;
    // The outer loop resumes at j, the first edge of the next run.
    i = j - 1;
  }
  // When the last run has the same bearing as the first edge, the first edge is dropped and the
  // last run, closed below, covers it.
  if (std::fabs(static_cast<double>(FoldedBearing(face[0], 3)) - FoldedBearing(face[lastRunFirst], 3)) < 3)
    face[0].SetLink(-1);
  for (size_t i = 0; i < n; ++i) {
    if (face[i].Link() == -1) continue;
    CfSegRec r = face[i];
    if (runEnd[i] != 0) {
      const auto& last = face[runEnd[i] - 1];
      r.Set(r.X1(), r.Y1(), last.X2(), last.Y2());
    }
    r.SetLink(0);
    w.WorkFrameEdges.push_back(r);
  }
  if (w.WorkFrameEdges.size() >= 1) {
    auto& last = w.WorkFrameEdges.back();
    const auto& first = w.WorkFrameEdges.front();
    // The outline is closed by making the last merged edge end at the first edge's start.
    last.Set(last.X1(), last.Y1(), first.X1(), first.Y1());
  }
}

void TrimFaceEdgeLoops(CfGeoWork& w) {
  auto& face = w.WorkFaceEdges;
  const size_t n = face.size();
  for (size_t i = 0; i < n; ++i) {
    if (face[i].Link() == -1) continue;
    // Neighbouring edges share an end, so only edges at least two apart are tested, and for each
    // edge i only its first crossing is cut.
    for (size_t j = i + 2; j < n; ++j) {
      GeoPoint p;
      if (!IntersectSegments(GeoOf(face[i]), GeoOf(face[j]), p, 0)) continue;
      face[i].Set(face[i].X1(), face[i].Y1(), p.x, p.y);
      face[j].Set(p.x, p.y, face[j].X2(), face[j].Y2());
      if (Dist(face[j].X1(), face[j].Y1(), face[j].X2(), face[j].Y2()) < 0.0001f) face[j].SetLink(-1);
      // Every edge between the two crossing edges belongs to the loop and is dropped.
      for (size_t k = i + 1; k < j; ++k) face[k].SetLink(-1);
      break;
    }
  }
  KeepLiveFaceEdges(w);
}

void CutFrameSelfCrossings(CfGeoWork& w) {
  auto& face = w.WorkFaceEdges;
  const size_t n = face.size();
  for (size_t i = 0; i < n; ++i) {
    // In order, each edge's end becomes the next edge's start, and the last edge's end becomes the
    // first's start, so crossings are found on an exactly closed ring.
    auto& next = face[(i + 1) % n];
    next.Set(face[i].X2(), face[i].Y2(), next.X2(), next.Y2());
  }
  w.WorkFaceCrossings.clear();
  // Unlike TrimFaceEdgeLoops, all crossings are found on the uncut edges first and applied only
  // afterwards.
  for (size_t i = 0; i < n; ++i) {
    if (face[i].Link() == -1) continue;
    for (size_t j = i + 2; j < n; ++j) {
      GeoPoint p;
      if (!IntersectSegments(GeoOf(face[i]), GeoOf(face[j]), p, 0)) continue;
      CfSegRec c = SegOf(p.x, p.y, 0, 0);
      // The crossing keeps the two edge positions in kind and value: a crossing at (2,3) of edges
      // 1 and 4 drops edges 2 and 3, ends edge 1 there and starts edge 4 there.
      c.SetKind(static_cast<int32_t>(i));
      c.SetValue(static_cast<int32_t>(j));
      w.WorkFaceCrossings.push_back(c);
      for (size_t k = i + 1; k < j; ++k) face[k].SetLink(-1);
      break;
    }
  }
  for (const auto& c : w.WorkFaceCrossings) {
    auto& a = face[static_cast<size_t>(c.Kind())];
    auto& b = face[static_cast<size_t>(c.Value())];
    a.Set(a.X1(), a.Y1(), c.X1(), c.Y1());
    b.Set(c.X1(), c.Y1(), b.X2(), b.Y2());
  }
  KeepLiveFaceEdges(w);
}

}  // namespace vorb
