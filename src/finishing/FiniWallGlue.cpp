#include "finishing/FiniWallGlue.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/PlanHelpers.h"

namespace vorb {

namespace {

using Vertices = std::vector<CpxOutlineVertex>;

// A point inserted into an outline after the vertex that starts its edge.
struct Insert {
  int32_t Vertex = 0;
  GeoPoint At{};
};

bool ValidObject(const PlanFloor& f, int32_t k) {
  if (k < 0 || static_cast<size_t>(k) >= f.PlanObjects.size()) return false;
  const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(k)];
  return o.OutlineFirst >= 0 && o.OutlineEnd - o.OutlineFirst >= 2 &&
         static_cast<size_t>(o.OutlineEnd) <= f.OutlineVertices.size();
}
bool OnObject(const CpxPlanObject& o, int32_t v) { return v >= o.OutlineFirst && v < o.OutlineEnd; }
int32_t Succ(const CpxPlanObject& o, int32_t v) { return v + 1 >= o.OutlineEnd ? o.OutlineFirst : v + 1; }
int32_t Pred(const CpxPlanObject& o, int32_t v) { return v <= o.OutlineFirst ? o.OutlineEnd - 1 : v - 1; }
GeoPoint At(const Vertices& V, int32_t v) { return {V[static_cast<size_t>(v)].X, V[static_cast<size_t>(v)].Y}; }
GeoSeg Edge(const Vertices& V, int32_t a, int32_t b) { return {V[static_cast<size_t>(a)].X, V[static_cast<size_t>(a)].Y, V[static_cast<size_t>(b)].X, V[static_cast<size_t>(b)].Y}; }
// Within 0.001 in x and in y; `strict` asks for less than, else at most.
bool Coincide(GeoPoint a, GeoPoint b, bool strict) {
  const float dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
  return strict ? dx < 0.001f && dy < 0.001f : dx <= 0.001f && dy <= 0.001f;
}
float Distance(GeoPoint a, GeoPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
float Turns(GeoPoint a, GeoPoint b) { return SegSlopeTurns(a.x, a.y, b.x, b.y); }
// The same line direction within 0.01 turn; −0.25 and 0.25 are both
// vertical.
bool SameDirection(float a, float b) {
  const float d = std::fabs(a - b);
  return d <= 0.01f || d >= 0.49f;
}

bool RunOf(const CpxPlanObject& o, const Vertices& V, int32_t v, FaceRun& run) {
  if (!OnObject(o, v)) return false;
  const int32_t n = o.OutlineEnd - o.OutlineFirst;
  const float D = Turns(At(V, v), At(V, Succ(o, v)));
  int32_t c = v;
  for (int32_t step = 0; step < n; ++step) {
    const int32_t p = Pred(o, c);
    if (p == v) break;  // once round
    if (!Coincide(At(V, p), At(V, c), false) && !SameDirection(Turns(At(V, c), At(V, p)), D)) break;
    c = p;
  }
  run.First = c;
  c = Succ(o, v);
  for (int32_t step = 0; step < n; ++step) {
    const int32_t nx = Succ(o, c);
    if (nx == run.First) break;
    if (!Coincide(At(V, nx), At(V, c), false) && !SameDirection(Turns(At(V, c), At(V, nx)), D)) break;
    c = nx;
  }
  run.Last = c;
  run.Face = {At(V, run.First).x, At(V, run.First).y, At(V, run.Last).x, At(V, run.Last).y};
  return true;
}

// The crossing of the face with an outline edge, none when it misses or
// falls on one of the face's ends.
bool InsideCrossing(const GeoSeg& face, const GeoSeg& edge, GeoPoint& q) {
  if (!IntersectSegments(face, edge, q, 0)) return false;
  return !Coincide(q, {face.x1, face.y1}, true) && !Coincide(q, {face.x2, face.y2}, true);
}

// The points placed on the edges of the run first … last of the outline:
// each on the first edge whose far end lies farther from the run's first
// vertex; points beyond the run are not placed.
std::vector<Insert> PlaceOnRun(const CpxPlanObject& o, const Vertices& V, const FaceRun& run,
                               const std::vector<GeoPoint>& points) {
  struct Mark {
    float Distance;
    int32_t EdgeStart;
  };
  std::vector<Mark> marks;
  const GeoPoint origin = At(V, run.First);
  int32_t prev = run.First;
  for (int32_t k = 0, v = Succ(o, run.First); k < o.OutlineEnd - o.OutlineFirst; ++k, v = Succ(o, v)) {
    marks.push_back({Distance(At(V, v), origin), prev});
    if (v == run.Last) break;
    prev = v;
  }
  std::vector<Insert> out;
  for (const GeoPoint& q : points) {
    const float d = Distance(q, origin);
    for (const Mark& m : marks)
      if (m.Distance > d) {
        out.push_back({m.EdgeStart, q});
        break;
      }
  }
  return out;
}

}  // namespace

bool FindFaceRun(const PlanFloor& f, int32_t object, int32_t v, FaceRun& run) {
  return ValidObject(f, object) && RunOf(f.PlanObjects[static_cast<size_t>(object)], f.OutlineVertices, v, run);
}

bool FindWallFaceAt(const PlanFloor& f, float x, float y, float d, bool columns, WallFaceHit& hit) {
  const GeoSeg probes[2] = {{x - d, y - d, x + d, y + d}, {x + d, y - d, x - d, y + d}};
  for (const GeoSeg& probe : probes)
    for (size_t k = 0; k < f.PlanObjects.size(); ++k) {
      const CpxPlanObject& o = f.PlanObjects[k];
      const bool wall = o.Kind == 5 && (o.Name.empty() || o.Name[0] != '-');
      if (o.OutlineForm == -1 || !(wall || (o.Kind == 1 && columns)) || !ValidObject(f, static_cast<int32_t>(k)))
        continue;
      for (int32_t v = o.OutlineFirst; v < o.OutlineEnd; ++v) {
        GeoPoint q;
        if (!IntersectSegments(probe, Edge(f.OutlineVertices, v, Succ(o, v)), q, 0)) continue;
        hit.Object = static_cast<int32_t>(k);
        hit.Vertex = v;
        return RunOf(o, f.OutlineVertices, v, hit.Run);
      }
    }
  return false;
}

bool ProjectGlueFace(const GluePicks& p, GeoSeg& carried) {
  const GeoSeg& t = p.TargetFace;
  const GeoSeg& s = p.SourceFace;
  const GeoSeg line = ExtendedSegment(t.x1, t.y1, t.x2, t.y2, 50);
  GeoPoint ends[2] = {{s.x1, s.y1}, {s.x2, s.y2}};
  for (GeoPoint& e : ends) {
    MakePerpendicularLine(s.x1, s.y1, s.x2, s.y2, e.x, e.y);
    if (!IntersectSegments(CpxWorkLine, line, e, 0)) return false;
  }
  carried = {ends[0].x, ends[0].y, ends[1].x, ends[1].y};
  return true;
}

bool GlueWalls(PlanFloor& f, const GluePicks& p) {
  const int32_t S = p.SourceObject, T = p.TargetObject;
  if (!p.SourcePicked || !p.TargetPicked || S == T || !ValidObject(f, S) || !ValidObject(f, T)) return false;
  const CpxPlanObject& so = f.PlanObjects[static_cast<size_t>(S)];
  const CpxPlanObject& to = f.PlanObjects[static_cast<size_t>(T)];
  if (so.OutlineEnd - so.OutlineFirst < 3 || !OnObject(so, p.SourceVertex) || !OnObject(to, p.TargetVertex))
    return false;
  GeoSeg carried{};
  if (!ProjectGlueFace(p, carried)) return false;
  const GeoPoint P0{carried.x1, carried.y1}, P1{carried.x2, carried.y2};

  // The picked edge moves onto the target line.
  Vertices V = f.OutlineVertices;
  const int32_t s = p.SourceVertex, n = Succ(so, s), c = Pred(so, s);
  const GeoPoint oldS = At(V, s), oldN = At(V, n);
  V[static_cast<size_t>(s)].X = P0.x, V[static_cast<size_t>(s)].Y = P0.y;
  V[static_cast<size_t>(n)].X = P1.x, V[static_cast<size_t>(n)].Y = P1.y;

  // Where the moving ends pass over beams: a point on the beam's edge and
  // one on the stretched side. A crossing at a vertex of the wall itself
  // is passed over, and only that crossing.
  struct Cross {
    int32_t Beam, BeamVertex, Side;
    GeoPoint At;
  };
  std::vector<Cross> crossings;
  std::vector<int32_t> beams;
  const struct {
    GeoSeg Path;
    int32_t Side;
  } paths[2] = {{{oldN.x, oldN.y, P1.x, P1.y}, n}, {{oldS.x, oldS.y, P0.x, P0.y}, c}};
  for (const auto& path : paths)
    for (size_t k = 0; k < f.PlanObjects.size(); ++k) {
      const CpxPlanObject& b = f.PlanObjects[k];
      if (b.Kind != 2 || !ValidObject(f, static_cast<int32_t>(k))) continue;
      for (int32_t v = b.OutlineFirst; v < b.OutlineEnd; ++v) {
        GeoPoint x;
        if (!IntersectSegments(path.Path, Edge(V, v, Succ(b, v)), x, 0)) continue;
        bool onWall = false;
        for (int32_t w = so.OutlineFirst; w < so.OutlineEnd && !onWall; ++w) onWall = Coincide(x, At(V, w), true);
        if (onWall) continue;
        crossings.push_back({static_cast<int32_t>(k), v, path.Side, x});
        if (std::find(beams.begin(), beams.end(), static_cast<int32_t>(k)) == beams.end())
          beams.push_back(static_cast<int32_t>(k));
      }
    }
  // Each stretched side takes the crossing nearest its start vertex.
  std::vector<Insert> sidePoints;
  for (const int32_t side : {c, n}) {
    const Cross* best = nullptr;
    float bestD = 9000;
    for (const Cross& x : crossings)
      if (x.Side == side && Distance(x.At, At(V, side)) < bestD) best = &x, bestD = Distance(x.At, At(V, side));
    if (best) sidePoints.push_back({side, best->At});
  }

  // The junctions on the target face: where the wall's sides meet it.
  FaceRun rs, rt;
  RunOf(so, V, s, rs);
  RunOf(to, V, p.TargetVertex, rt);
  std::vector<GeoPoint> onTarget;
  GeoPoint q;
  if (InsideCrossing(p.TargetFace, Edge(V, rs.Last, Succ(so, rs.Last)), q)) onTarget.push_back(q);
  if (InsideCrossing(p.TargetFace, Edge(V, Pred(so, rs.First), rs.First), q)) onTarget.push_back(q);
  const std::vector<Insert> targetPoints = PlaceOnRun(to, V, rt, onTarget);
  // The junctions on the glued face: where the target's sides meet it,
  // then the points of the stretched sides.
  std::vector<GeoPoint> onSource;
  if (InsideCrossing(carried, Edge(V, rt.Last, Succ(to, rt.Last)), q)) onSource.push_back(q);
  if (InsideCrossing(carried, Edge(V, Pred(to, rt.First), rt.First), q)) onSource.push_back(q);
  std::vector<Insert> sourcePoints = PlaceOnRun(so, V, rs, onSource);
  sourcePoints.insert(sourcePoints.end(), sidePoints.begin(), sidePoints.end());

  // The floor rebuilt in object order, the points inserted after their
  // edge's start vertex, repeated points dropped.
  std::vector<CpxPlanObject> objects;
  Vertices vertices;
  for (size_t k = 0; k < f.PlanObjects.size(); ++k) {
    CpxPlanObject o = f.PlanObjects[k];
    const int32_t idx = static_cast<int32_t>(k);
    const bool listed = idx == S || idx == T || std::find(beams.begin(), beams.end(), idx) != beams.end();
    std::vector<Insert> inserts = idx == S ? sourcePoints : idx == T ? targetPoints : std::vector<Insert>{};
    for (const Cross& x : crossings)
      if (x.Beam == idx) inserts.push_back({x.BeamVertex, x.At});
    Vertices run;
    if (o.OutlineFirst >= 0 && o.OutlineEnd <= static_cast<int32_t>(V.size()))
      for (int32_t v = o.OutlineFirst; v < o.OutlineEnd; ++v) {
        run.push_back(V[static_cast<size_t>(v)]);
        for (const Insert& in : inserts)
          if (in.Vertex == v) {
            CpxOutlineVertex added = V[static_cast<size_t>(v)];
            added.VertexFlag = 0;
            added.X = in.At.x, added.Y = in.At.y;
            run.push_back(added);
          }
      }
    if (listed) {
      o.Flag = 0;
      for (CpxOutlineVertex& v : run) v.Flag = 0;
    }
    o.OutlineFirst = static_cast<int32_t>(vertices.size());
    for (const CpxOutlineVertex& v : run) {
      if (static_cast<int32_t>(vertices.size()) > o.OutlineFirst &&
          Coincide({v.X, v.Y}, {vertices.back().X, vertices.back().Y}, false))
        continue;
      vertices.push_back(v);
      if (idx == S && (Coincide({v.X, v.Y}, P0, true) || Coincide({v.X, v.Y}, P1, true))) vertices.back().VertexFlag = 1;
    }
    o.OutlineEnd = static_cast<int32_t>(vertices.size());
    if (o.OutlineEnd > o.OutlineFirst) vertices.back().VertexFlag = 1;
    objects.push_back(o);
  }
  f.PlanObjects = std::move(objects);
  f.OutlineVertices = std::move(vertices);
  return true;
}

}  // namespace vorb
