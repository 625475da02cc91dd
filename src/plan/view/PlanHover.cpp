/*
 * Turns pointer pixels into plan metres and finds what lies under the pointer: named plan objects,
 * live points and nodes of the current floor, end edges and thickening lines of the wall section,
 * the edges of slits, openings and parts, and the edges of a detail box. Most finds build a probe
 * from the diagonals of a small square around the pointer. Each candidate segment is tested
 * against it with IntersectSegments in normal mode, and the first index met is returned, or -1.
 * Face finds chain: FindSectionFace tries slits, then FindOpeningFace (which codes the edge with
 * OpeningFaceCode), then the part's own edges.
 */
#include "plan/view/PlanHover.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "common/OutlineKernel.h"
#include "plan/view/SectionInput.h"
#include "shell/Global.h"

namespace vorb {

// Divides the pixel offset from the view origin by PlanScale*1000, so PlanScale is pixels per
// millimetre, and flips y because screen rows grow downward. With origin 100, scale 0.5 and x 600:
// 500/500 = 1.0 m.
GeoPoint PlanPointerExact(const PlanViewState& v, int32_t x, int32_t y) {
  return {static_cast<float>((x - v.PlanOriginX) / (v.PlanScale * 1000)),
          static_cast<float>((v.PlanOriginY - y) / (v.PlanScale * 1000))};
}

// Rounds the offset in millimetres before dividing by 1000, so the result is always a whole number
// of millimetres. An offset of 333 pixels at scale 0.5 gives 666 mm, which is 0.666 m.
GeoPoint PlanPointerMm(const PlanViewState& v, int32_t x, int32_t y) {
  return {static_cast<float>(static_cast<double>(Round((x - v.PlanOriginX) / v.PlanScale)) / 1000),
          static_cast<float>(static_cast<double>(Round((v.PlanOriginY - y) / v.PlanScale)) / 1000)};
}

namespace {

// The first three flagged vertices are taken: s gives the start, the centre and the radius r1, e
// gives the end, and the third gives r2. The pointer must lie strictly between |r1| and |r2| from
// the centre and also within the arc's angular span. With fewer than three flagged vertices the
// pointer is not inside.
bool InsideCurvedBand(const PlanFloor& f, const CpxPlanObject& o, GeoPoint p) {
  const CpxOutlineVertex* taken[3] = {nullptr, nullptr, nullptr};
  int n = 0;
  for (int32_t i = o.OutlineFirst; i < o.OutlineEnd && n < 3; ++i) {
    const auto& v = f.OutlineVertices.at(static_cast<size_t>(i));
    if (v.Flag != 0) taken[n++] = &v;
  }
  if (n < 3) return false;
  const auto& s = *taken[0];
  const auto& e = *taken[1];
  const float r1 = s.ArcR, r2 = taken[2]->ArcR;
  const double d = std::hypot(p.x - s.ArcCX, p.y - s.ArcCY);
  // Points exactly on either circle count as outside.
  if (!(std::fabs(r1) < d && d < std::fabs(r2))) return false;
  // The angle is measured on the inner circle: the pointer is brought onto
  // it along its radius first, as the chord-based angle holds only for
  // points on the circle.
  const double k = std::fabs(r1) / d;
  // k scales the offset to the length |r1|: a pointer at distance 4 with r1 = 2 moves halfway
  // toward the centre.
  p = {static_cast<float>(s.ArcCX + (p.x - s.ArcCX) * k), static_cast<float>(s.ArcCY + (p.y - s.ArcCY) * k)};
  // The sign of r1 sets the sweep. If r1 is positive, the angle runs from s and the pointer must
  // not pass e. If r1 is negative, it runs from e and must not pass s.
  if (r1 > 0)
    return ArcAngleTurns(s.X, s.Y, s.ArcCX, s.ArcCY, p.x, p.y, r1) <=
           ArcAngleTurns(s.X, s.Y, s.ArcCX, s.ArcCY, e.X, e.Y, r1);
  return ArcAngleTurns(e.X, e.Y, s.ArcCX, s.ArcCY, p.x, p.y, r1) <=
         ArcAngleTurns(e.X, e.Y, s.ArcCX, s.ArcCY, s.X, s.Y, r1);
}

// PointInOutline is given only the point, so the object's outline vertices are first copied into
// the shared CpxWorkOutline, overwriting what it held. An empty or inverted vertex range resizes
// it to zero.
bool InsidePolygon(const PlanFloor& f, const CpxPlanObject& o, GeoPoint p) {
  WorkOutline& w = CpxWorkOutline;
  w.Resize(std::max(o.OutlineEnd - o.OutlineFirst, 0));
  for (int32_t k = 0; k < w.Count; ++k) {
    const auto& v = f.OutlineVertices.at(static_cast<size_t>(o.OutlineFirst + k));
    w.X[static_cast<size_t>(k)] = v.X;
    w.Y[static_cast<size_t>(k)] = v.Y;
  }
  // Every polygon of the walk: a pointer on a vertex is not inside.
  OutlineHitMode = 9999;
  return PointInOutline(p.x, p.y, 300);
}

// The probe's diagonals of half-size h about p.
std::array<GeoSeg, 2> Diagonals(GeoPoint p, float h) {
  // The first diagonal runs from lower left to upper right and the second from lower right to
  // upper left, forming an X 2h wide.
  return {GeoSeg{p.x - h, p.y - h, p.x + h, p.y + h}, GeoSeg{p.x + h, p.y - h, p.x - h, p.y + h}};
}

// IntersectMode is a shared setting, so it is set to normal before every test; the intersection
// point q is discarded.
bool SegmentMeets(const GeoSeg& probe, const GeoSeg& s) {
  GeoPoint q;
  IntersectMode = kIntersectNormal;
  return IntersectSegments(probe, s, q);
}

}  // namespace

// Walks from the end so that the object listed last wins. Objects with OutlineForm -1 are skipped;
// form 2 is tested as a curved band and any other form as a polygon. A hit on an unnamed object
// does not end the walk, so a named object beneath it can still be found.
int32_t FindPlanMember(const PlanModel& m, GeoPoint p, int32_t kind) {
  const PlanFloor& f = m.Floor(m.CurFloor);
  for (int32_t i = static_cast<int32_t>(f.PlanObjects.size()) - 1; i >= 0; --i) {
    const auto& o = f.PlanObjects[static_cast<size_t>(i)];
    if (o.OutlineForm == -1) continue;
    if (kind != 0 ? o.Kind != kind : (o.Kind != 1 && o.Kind != 2 && o.Kind != 5)) continue;
    const bool inside = o.OutlineForm == 2 ? InsideCurvedBand(f, o, p) : InsidePolygon(f, o, p);
    if (inside && !o.Name.empty()) return i;
  }
  return -1;
}

std::string PlanMemberInfo(const CpxPlanObject& o, int32_t highlightRows) {
  return " 'No." + std::to_string(o.Source) + " " + std::to_string(o.RunFirst) + " " + std::to_string(o.RunCount) +
         " " + o.Name + " x " + std::to_string(highlightRows);
}

// index and Source are joined with no space, so index 3 and Source 12 read "No.312".
std::string MashiBeamInfo(int32_t index, const CpxPlanObject& o, int32_t highlightRows, float spare) {
  return " No." + std::to_string(index) + std::to_string(o.Source) + o.Name + " x " + std::to_string(highlightRows) +
         "   " + FormatFix0(spare);
}

int32_t FindPlanPoint(const PlanModel& m, GeoPoint p) {
  const PlanFloor& f = m.Floor(m.CurFloor);
  for (size_t i = 0; i < f.Points.size(); ++i) {
    const auto& q = f.Points[i];
    if (q.State < 0) continue;
    if (std::hypot(q.X + q.DX - p.x, q.Y + q.DY - p.y) < 0.3) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t FindNodeSegment(const PlanModel& m, GeoPoint p, GeoSeg& seg) {
  const PlanFloor& f = m.Floor(m.CurFloor);
  // h is 0.003/PlanScale metres, which is 3 pixels because PlanScale is pixels per millimetre; at
  // scale 0.5, h is 0.006 m.
  const float h = static_cast<float>(0.003 / m.View.PlanScale);
  // Maps a stored end through NodePoint to a point, or to null when the index is out of range, so
  // nodes with a missing end are skipped.
  auto end = [&](int32_t stored) -> const CpxPoint* {
    const int32_t i = NodePoint(stored);
    return i >= 0 && i < static_cast<int32_t>(f.Points.size()) ? &f.Points[static_cast<size_t>(i)] : nullptr;
  };
  for (const GeoSeg& probe : Diagonals(p, h)) {
    for (size_t n = 0; n < f.Nodes.size(); ++n) {
      const auto& node = f.Nodes[n];
      const CpxPoint *a = end(node.StartPoint), *b = end(node.EndPoint);
      if (!a || !b) continue;
      const GeoSeg s{a->X + a->DX, a->Y + a->DY, b->X + b->DX, b->Y + b->DY};
      bool hit = false;
      // Kind 2 is tested as an arc about the node's centre with radius |Radius|; a negative Radius
      // swaps the start and end, reversing the sweep. Kind 0 is a straight segment, and nodes of
      // any other kind are never hit.
      if (node.Kind == 2) {
        GeoArc arc{};
        arc.cx = node.CentreX, arc.cy = node.CentreY, arc.r = std::fabs(node.Radius);
        arc.sx = s.x1, arc.sy = s.y1, arc.ex = s.x2, arc.ey = s.y2;
        if (node.Radius < 0) std::swap(arc.sx, arc.ex), std::swap(arc.sy, arc.ey);
        bool f1 = false, f2 = false;
        GeoPoint p1, p2;
        IntersectMode = kIntersectNormal;
        hit = IntersectArcSegment(arc, probe, f1, f2, p1, p2);
      } else if (node.Kind == 0) {
        hit = SegmentMeets(probe, s);
      }
      if (hit) {
        // seg receives the chord between the end points, even for an arc node.
        seg = s;
        return static_cast<int32_t>(n);
      }
    }
  }
  return -1;
}

// Only the first diagonal of the probe is used, and section floor 0 is skipped. For each part only
// two edges are tried: the first (vertex first to first+1) and the last taken backward (last to
// last-1). Parts with fewer than two vertices are skipped, and the hit's Vertex is first or last.
bool FindSectionLine(const PlanSection& sec, GeoPoint p, double sectionScale, const std::vector<float>& lineX,
                     SectionLineHit& hit) {
  const float h = static_cast<float>(0.003 / sectionScale);
  const GeoSeg probe = Diagonals(p, h)[0];
  for (size_t fl = 1; fl < sec.Floors.size(); ++fl) {
    const SectionFloor& f = sec.Floors[fl];
    for (size_t i = 0; i < f.Parts.size(); ++i) {
      const auto& part = f.Parts[i];
      if (part.Kind != 1 || (!part.Name.empty() && (part.Name[0] == 'F' || part.Name[0] == 'f'))) continue;
      const int32_t first = part.OutlineFirst, last = part.OutlineEnd - 1;
      if (last <= first) continue;
      const std::array<std::array<int32_t, 2>, 2> edges{{{first, first + 1}, {last, last - 1}}};
      for (const auto& e : edges) {
        const auto& a = f.Vertices.at(static_cast<size_t>(e[0]));
        const auto& b = f.Vertices.at(static_cast<size_t>(e[1]));
        const GeoSeg s{a.X, a.Y, b.X, b.Y};
        if (SegmentMeets(probe, s)) {
          hit = {static_cast<int32_t>(fl), static_cast<int32_t>(i), e[0], false, s};
          return true;
        }
      }
    }
  }
  // Thickening lines are tried only when no part edge was hit; each is a vertical segment at its x
  // from -100 to 100.
  for (size_t k = 0; k < lineX.size(); ++k) {
    const GeoSeg s{lineX[k], -100, lineX[k], 100};
    if (SegmentMeets(probe, s)) {
      hit = {0, -1, static_cast<int32_t>(k), true, s};
      return true;
    }
  }
  return false;
}

// Nodes are scanned in order and at most two names are kept. With one match the first slot stays
// empty, giving "[,A]"; with none the text is "[,]".
std::string PointNodeNamesText(const PlanModel& m, int32_t point) {
  std::string names[2];
  int found = 0;
  for (const CpxNode& n : m.Floor(m.CurFloor).Nodes) {
    if (NodePoint(n.StartPoint) != point && NodePoint(n.EndPoint) != point) continue;
    names[found++] = n.LineName;
    if (found == 2) break;
  }
  return "[" + names[1] + "," + names[0] + "]";
}

// c is the end of ref away from the input's start. With ref from (0,0) to (5,0) and start (0,0), a
// pointer at (4.8,0.1) is about 0.22 from (5,0), so it snaps.
bool SnapToRefLineEnd(const GeoSeg& ref, GeoPoint inputStart, GeoPoint pointer, GeoPoint& snapped) {
  const bool fromStart = std::fabs(inputStart.x - ref.x1) < 0.001f && std::fabs(inputStart.y - ref.y1) < 0.001f;
  const GeoPoint c = fromStart ? GeoPoint{ref.x2, ref.y2} : GeoPoint{ref.x1, ref.y1};
  if (std::hypot(pointer.x - c.x, pointer.y - c.y) >= 0.3) return false;
  snapped = c;
  return true;
}

// A vertical edge (x ends within 0.001) is 6 when at least as near maxX as minX, else 4; any other
// edge is 5 when at least as near minY as maxY, else 7. Only the last two digits of placement
// count, so placement 104 is code 4 and a face-4 edge returns 8.
int32_t OpeningFaceCode(const GeoSeg& edge, float minX, float maxX, float minY, float maxY, int32_t placement) {
  int32_t face;
  if (std::fabs(edge.x1 - edge.x2) < 0.001f)
    face = std::fabs(maxX - edge.x1) <= std::fabs(minX - edge.x1) ? 6 : 4;
  else
    face = std::fabs(minY - edge.y1) <= std::fabs(maxY - edge.y1) ? 5 : 7;
  const int32_t c = placement % 100;
  auto in = [c](std::initializer_list<int32_t> l) { return std::find(l.begin(), l.end(), c) != l.end(); };
  if (face == 4 && in({1, 4, 7, 13})) return 8;
  if (face == 5 && in({1, 2, 3, 10})) return 9;
  if (face == 6 && in({3, 6, 9, 15})) return 10;
  if (face == 7 && in({7, 8, 9, 12})) return 11;
  return face;
}

// Fitting vertices are placed at (FixX + X, FixY - Y), with Y flipped, and their box is passed to
// OpeningFaceCode. VertexCount is clamped to [0, kSlots], and the last vertex links back to the
// first. Records with FixX above 9000 and records with no fitting are skipped.
int32_t FindOpeningFace(const PlanModel& m, int32_t floor, int32_t lineKey, int32_t runStart, GeoPoint p,
                        double sectionScale, int32_t& face, GeoSeg* edge) {
  const GeoSeg probe = Diagonals(p, static_cast<float>(0.003 / sectionScale))[0];
  const PlanFloor& f = m.Floor(floor);
  for (size_t i = 0; i < f.FixAll.size(); ++i) {
    const FixAllRec& r = f.FixAll[i];
    if (r.FixLine != lineKey || r.FixSeg != runStart || r.FixX > 9000) continue;
    const int32_t k = FittingForOpening(m, r);
    if (k < 0) continue;
    const CpxFitting& fx = m.PlanFittings[static_cast<size_t>(k)];
    const int32_t n = std::clamp(fx.VertexCount, 0, CpxFitting::kSlots);
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    std::vector<GeoPoint> pts;
    for (int32_t k = 0; k < n; ++k) {
      const GeoPoint q{r.FixX + fx.X[static_cast<size_t>(k)], r.FixY - fx.Y[static_cast<size_t>(k)]};
      minX = std::min(minX, q.x), maxX = std::max(maxX, q.x), minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
      pts.push_back(q);
    }
    for (int32_t k = 0; k < n; ++k) {
      const GeoSeg e{pts[static_cast<size_t>(k)].x, pts[static_cast<size_t>(k)].y,
                     pts[static_cast<size_t>((k + 1) % n)].x, pts[static_cast<size_t>((k + 1) % n)].y};
      if (SegmentMeets(probe, e)) {
        face = OpeningFaceCode(e, minX, maxX, minY, maxY, r.FixPos);
        if (edge) *edge = e;
        return static_cast<int32_t>(i);
      }
    }
  }
  return -1;
}

// Returns a hit with Found false for a floor outside 1 to FloorCount, a floor the section lacks,
// or a non-positive scale. Slits count only when their Object equals wall. An invalid part ends
// the search after the slits.
SectionFaceHit FindSectionFace(const PlanModel& m, const PlanSection& sec, int32_t floor, int32_t part,
                               int32_t wall, GeoPoint p, double sectionScale) {
  SectionFaceHit hit;
  if (floor < 1 || floor > m.FloorCount || static_cast<size_t>(floor) >= sec.Floors.size() || sectionScale <= 0)
    return hit;
  const GeoSeg probe = Diagonals(p, static_cast<float>(0.003 / sectionScale))[0];
  const auto& slits = m.Floor(floor).Slits;
  for (size_t i = 0; i < slits.size(); ++i) {
    const CpxSlit& sl = slits[i];
    if (sl.Object != wall) continue;
    const GeoSeg e{sl.Segment[0], sl.Segment[1], sl.Segment[2], sl.Segment[3]};
    if (!SegmentMeets(probe, e)) continue;
    hit = {true, static_cast<int32_t>(i), sl.Kind, e};
    return hit;
  }
  const SectionFloor& sf = sec.Floors[static_cast<size_t>(floor)];
  if (part < 0 || static_cast<size_t>(part) >= sf.Parts.size()) return hit;
  const CpxPlanObject& o = sf.Parts[static_cast<size_t>(part)];
  int32_t face = kPlanNone;
  GeoSeg edge{};
  if (FindOpeningFace(m, floor, o.Source, o.RunFirst, p, sectionScale, face, &edge) >= 0) {
    hit = {true, kPlanNone, face, edge};
    return hit;
  }
  // end is clamped to the vertex count, and the last edge wraps back to first; a negative first
  // skips the loop.
  const int32_t first = o.OutlineFirst, end = std::min<int32_t>(o.OutlineEnd, static_cast<int32_t>(sf.Vertices.size()));
  for (int32_t k = first; k >= 0 && k < end; ++k) {
    const CpxOutlineVertex& a = sf.Vertices[static_cast<size_t>(k)];
    const CpxOutlineVertex& b = sf.Vertices[static_cast<size_t>(k + 1 < end ? k + 1 : first)];
    const GeoSeg e{a.X, a.Y, b.X, b.Y};
    if (!SegmentMeets(probe, e)) continue;
    hit = {true, kPlanNone, a.EdgeForm, e};
    return hit;
  }
  return hit;
}

// Once a side is taken, a sideCode outside 0 to 3 rejects every edge.
bool DetailEdgeAccepted(int32_t edge, int32_t sideCount, int32_t sideCode) {
  if (sideCount <= 0) return true;
  if (sideCode == 0 || sideCode == 2) return edge == 1 || edge == 3;
  if (sideCode == 1 || sideCode == 3) return edge == 0 || edge == 2;
  return false;
}

// Rejects outlines with fewer than 2 points and non-positive scales. An edge that is under the
// probe but refused by DetailEdgeAccepted does not end the search.
int32_t FindDetailEdge(const std::vector<GeoPoint>& outline, GeoPoint p, double sectionScale, int32_t sideCount,
                       int32_t sideCode) {
  const size_t n = outline.size();
  if (n < 2 || sectionScale <= 0) return -1;
  for (const GeoSeg& probe : Diagonals(p, static_cast<float>(0.003 / sectionScale))) {
    for (size_t i = 0; i < n; ++i) {
      const GeoPoint a = outline[i], b = outline[(i + 1) % n];
      if (!SegmentMeets(probe, {a.x, a.y, b.x, b.y})) continue;
      if (DetailEdgeAccepted(static_cast<int32_t>(i), sideCount, sideCode)) return static_cast<int32_t>(i);
    }
  }
  return -1;
}

// With 100 steps per metre, v 1.234 gives Round(123.4) = 123, which is 1.23.
float SnapToStep(float v, float stepsPerMetre) {
  return static_cast<float>(static_cast<double>(Round(static_cast<double>(v) * stepsPerMetre)) / stepsPerMetre);
}

}  // namespace vorb
