#include "finishing/FiniOuterTrace.h"

#include <algorithm>
#include <cmath>

#include "common/OutlineKernel.h"
#include "common/PlanHelpers.h"
#include "common/PlaneGeometry.h"
#include "finishing/FiniRoomTrace.h"
#include "plan/rooms/SecondWallGeo.h"
#include "plan/model/PlanView.h"

namespace vorb {

namespace {

constexpr int32_t kSteps = 10000;
constexpr float kRay = 300.0f;

bool Near(float ax, float ay, float bx, float by, float tol) {
  return std::fabs(ax - bx) < tol && std::fabs(ay - by) < tol;
}

// An object's outline run clipped to its vertex list.
struct Run {
  int32_t First = 0, End = 0;
  int32_t Next(int32_t i) const { return i + 1 >= End ? First : i + 1; }
};

Run RunIn(const CpxPlanObject& o, size_t vertices) {
  const int32_t n = static_cast<int32_t>(vertices);
  const int32_t first = std::clamp(o.OutlineFirst, 0, n);
  return {first, std::clamp(o.OutlineEnd, first, n)};
}

// The first segment crossing one of the two diagonal probes through (x, y):
// each edge of each object accepted by `take`, in list order.
template <class Take>
bool ProbeEdges(const std::vector<CpxPlanObject>& objects, const std::vector<CpxOutlineVertex>& vs, float x, float y,
                float tol, Take take, int32_t& object, int32_t& vertex) {
  const GeoSeg probes[2] = {{x - tol, y - tol, x + tol, y + tol}, {x + tol, y - tol, x - tol, y + tol}};
  for (const GeoSeg& probe : probes)
    for (size_t j = 0; j < objects.size(); ++j) {
      if (!take(objects[j])) continue;
      const Run r = RunIn(objects[j], vs.size());
      for (int32_t i = r.First; i < r.End; ++i) {
        const CpxOutlineVertex& a = vs[static_cast<size_t>(i)];
        const CpxOutlineVertex& b = vs[static_cast<size_t>(r.Next(i))];
        GeoPoint p;
        if (IntersectSegments(probe, {a.X, a.Y, b.X, b.Y}, p, kIntersectNormal)) {
          object = static_cast<int32_t>(j);
          vertex = i;
          return true;
        }
      }
    }
  return false;
}

// Each segment ends where the next begins, the last where the first does.
void CloseChain(std::vector<FiniWorkSeg>& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const FiniWorkSeg& next = s[(i + 1) % s.size()];
    s[i].X2 = next.X1;
    s[i].Y2 = next.Y1;
  }
}

void KeepUndropped(std::vector<FiniWorkSeg>& s) {
  s.erase(std::remove_if(s.begin(), s.end(), [](const FiniWorkSeg& x) { return x.Mark == -1; }), s.end());
}

float Direction(const FiniWorkSeg& s) { return SegAngleDeg(s.X1, s.Y1, s.X2, s.Y2); }

// The chain rotated to begin at the first segment whose direction differs
// from its predecessor's (the last one's for the first) by more than 0.5
// degree; the plain difference, so 359.8 against 0.1 is a bend.
void RotateToFirstBend(std::vector<FiniWorkSeg>& s) {
  const size_t n = s.size();
  for (size_t i = 0; i < n; ++i) {
    const FiniWorkSeg& prev = s[(i + n - 1) % n];
    if (std::fabs(Direction(s[i]) - Direction(prev)) > 0.5f) {
      std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(i), s.end());
      return;
    }
  }
}

void LoadWorkOutline(const std::vector<FiniWorkSeg>& s) {
  CpxWorkOutline.Resize(static_cast<int32_t>(s.size()));
  for (size_t k = 0; k < s.size(); ++k) {
    CpxWorkOutline.X[k] = s[k].X1;
    CpxWorkOutline.Y[k] = s[k].Y1;
  }
}

// Twice the signed area of the polygon through the start points.
float ChainArea(const std::vector<FiniWorkSeg>& s) {
  double a = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const FiniWorkSeg& p = s[i];
    const FiniWorkSeg& q = s[(i + 1) % s.size()];
    a += static_cast<double>(p.X1) * q.Y1 - static_cast<double>(q.X1) * p.Y1;
  }
  return static_cast<float>(a);
}

bool IsTraceStart(const FiniWork& w, float x, float y) {
  return std::any_of(w.TraceSegments.begin(), w.TraceSegments.end(),
                     [&](const FiniWorkSeg& s) { return Near(s.X1, s.Y1, x, y, 0.001f); });
}

// The source position of a traced copy: Carried − 1, or, for a trimmed
// adjust wall (Carried below 1), the number its name holds, negated, − 1.
int32_t SourceOf(const CpxPlanObject& copy) {
  if (copy.Carried >= 1) return copy.Carried - 1;
  try {
    return -std::stoi(copy.Name) - 1;
  } catch (...) {
    return kPlanNone;
  }
}

DevPoint Dev(const PlanModel& m, float x, float y) { return {PlanScreenX(m.View, x), PlanScreenY(m.View, y)}; }

}  // namespace

std::string OutFacedZoneName(size_t zonesBefore) {
  return std::string(1, static_cast<char>(65 + zonesBefore)) + "-Zone";
}

bool HoverTraceEdge(const PlanFloor& f, float x, float y, float tol, int32_t& object, int32_t& vertex) {
  return ProbeEdges(
      f.PlanObjects, f.OutlineVertices, x, y, tol,
      [](const CpxPlanObject& o) { return o.Flag != -1 && o.OutlineForm != -1 && (o.Kind == 1 || o.Kind == 5); },
      object, vertex);
}

namespace {

// The first wall of the list whose edge a probe crosses; kPlanNone none.
int32_t ProbeWalls(const std::vector<CpxPlanObject>& objects, const std::vector<CpxOutlineVertex>& vs, float x,
                   float y, float tol) {
  int32_t object = kPlanNone, vertex = kPlanNone;
  const auto wall = [](const CpxPlanObject& o) { return o.Kind == 5; };
  return ProbeEdges(objects, vs, x, y, tol, wall, object, vertex) ? object : kPlanNone;
}

}  // namespace

int32_t HoverPlanWall(const PlanFloor& f, float x, float y, float tol) {
  return ProbeWalls(f.PlanObjects, f.OutlineVertices, x, y, tol);
}

void CollectTracedObjects(PlanFloor& f, const FiniWork& w) {
  f.FiniMembers.clear();
  f.FiniMemberVertices.clear();
  std::vector<int32_t> seen;
  for (const FiniWorkSeg& s : w.TraceSegments) {
    if (s.Obj < 0 || static_cast<size_t>(s.Obj) >= f.PlanObjects.size()) continue;
    if (std::find(seen.begin(), seen.end(), s.Obj) != seen.end()) continue;
    seen.push_back(s.Obj);
    CpxPlanObject copy = f.PlanObjects[static_cast<size_t>(s.Obj)];
    const Run r = RunIn(copy, f.OutlineVertices.size());
    copy.Carried = s.Obj + 1;
    copy.Flag = 0;
    copy.OutlineFirst = static_cast<int32_t>(f.FiniMemberVertices.size());
    for (int32_t k = r.First; k < r.End; ++k)
      if (f.OutlineVertices[static_cast<size_t>(k)].VertexFlag != 0)
        f.FiniMemberVertices.push_back(f.OutlineVertices[static_cast<size_t>(k)]);
    copy.OutlineEnd = static_cast<int32_t>(f.FiniMemberVertices.size());
    f.FiniMembers.push_back(copy);
  }
}

int32_t HoverTracedWall(const PlanFloor& f, float x, float y, float tol) {
  return ProbeWalls(f.FiniMembers, f.FiniMemberVertices, x, y, tol);
}

void ToggleTracedCopy(PlanFloor& f, int32_t copy) {
  if (copy < 0 || static_cast<size_t>(copy) >= f.FiniMembers.size()) return;
  CpxPlanObject& o = f.FiniMembers[static_cast<size_t>(copy)];
  o.Flag = o.Flag == -1 ? 0 : -1;
}

namespace {

// The outline of traced copy k as a list of vertices.
std::vector<CpxOutlineVertex> CopyOutline(const PlanFloor& f, size_t k) {
  const Run r = RunIn(f.FiniMembers[k], f.FiniMemberVertices.size());
  return {f.FiniMemberVertices.begin() + r.First, f.FiniMemberVertices.begin() + r.End};
}

GeoSeg Edge(const std::vector<CpxOutlineVertex>& v, size_t i) {
  const CpxOutlineVertex& a = v[i];
  const CpxOutlineVertex& b = v[(i + 1) % v.size()];
  return {a.X, a.Y, b.X, b.Y};
}

GeoSeg Lengthened(const GeoSeg& s) { return ExtendedSegment(s.x1, s.y1, s.x2, s.y2, 10); }

// An edge of a kept copy: the copy and the edge's start.
struct KeptEdge {
  size_t Copy = 0, Edge = 0;
};

// Marked wall `wall` cut at the face of the nearest kept copy it crosses,
// seen from its inner end (the end away from the traced boundary): its
// two inner corners moved onto that face, the points where its outline
// crosses other kept faces inserted (attribute 0). False when it has no
// inner end or crosses nothing.
bool TrimAdjustWall(const PlanFloor& f, const FiniWork& w, size_t wall, const std::vector<size_t>& kept,
                    std::vector<CpxOutlineVertex>& out) {
  const std::vector<CpxOutlineVertex> v = CopyOutline(f, wall);
  const size_t n = v.size();
  if (n < 4) return false;
  const GeoSeg axis = wall2::ObjectAxis(f, f.FiniMembers[wall]);
  if (axis.x1 >= kPlanNotSet || axis.x2 >= kPlanNotSet) return false;
  const GeoSeg longAxis = Lengthened(axis);
  // The inner end: the axis crossing an edge off the traced boundary.
  GeoPoint inner{};
  bool found = false;
  for (size_t i = 0; i < n && !found; ++i) {
    GeoPoint p;
    if (!IntersectSegments(Lengthened(Edge(v, i)), longAxis, p, kIntersectNormal)) continue;
    const CpxOutlineVertex& a = v[i];
    const CpxOutlineVertex& b = v[(i + 1) % n];
    if (IsTraceStart(w, a.X, a.Y) || IsTraceStart(w, b.X, b.Y)) continue;
    inner = p;
    found = true;
  }
  if (!found) return false;
  // The nearest crossing of the wall's edges with a kept copy's edges.
  float best = 1e30f;
  KeptEdge cut;
  bool crossed = false;
  for (size_t i = 0; i < n; ++i) {
    const GeoSeg e = Edge(v, i);
    for (size_t k : kept) {
      const std::vector<CpxOutlineVertex> kv = CopyOutline(f, k);
      for (size_t j = 0; j < kv.size(); ++j) {
        GeoPoint p;
        if (!IntersectSegments(e, Edge(kv, j), p, kIntersectNormal)) continue;
        if (Near(p.x, p.y, e.x1, e.y1, 0.001f) || Near(p.x, p.y, e.x2, e.y2, 0.001f)) continue;
        const float d = std::hypot(p.x - inner.x, p.y - inner.y);
        if (d < best) {
          best = d;
          cut = {k, j};
          crossed = true;
        }
      }
    }
  }
  if (!crossed) return false;
  const GeoSeg trim = Lengthened(Edge(CopyOutline(f, cut.Copy), cut.Edge));
  // The two vertices nearest the inner end; the list starts at the vertex
  // before them: side start, inner corner, inner corner, side end.
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return std::hypot(v[a].X - inner.x, v[a].Y - inner.y) < std::hypot(v[b].X - inner.x, v[b].Y - inner.y);
  });
  const size_t a = order[0], b = order[1];
  const size_t pairStart = (a + 1) % n == b ? a : (b + 1) % n == a ? b : a;
  std::vector<CpxOutlineVertex> t(v.begin(), v.end());
  std::rotate(t.begin(), t.begin() + static_cast<std::ptrdiff_t>((pairStart + n - 1) % n), t.end());
  for (auto [side, corner] : {std::pair<size_t, size_t>{0, 1}, {2, 2}}) {
    GeoPoint p;
    if (!IntersectSegments({t[side].X, t[side].Y, t[side + 1].X, t[side + 1].Y}, trim, p, kIntersectNormal)) continue;
    t[corner].X = p.x;
    t[corner].Y = p.y;
  }
  for (CpxOutlineVertex& x : t) x.VertexFlag = 1;
  // The faces of other kept copies the trimmed outline crosses.
  struct Cross {
    size_t Edge;
    float Dist;
    GeoPoint At;
  };
  std::vector<Cross> crosses;
  std::vector<std::pair<size_t, size_t>> used{{cut.Copy, cut.Edge}};
  for (size_t i = 0; i < t.size(); ++i) {
    const GeoSeg e = Edge(t, i);
    for (size_t k : kept) {
      const std::vector<CpxOutlineVertex> kv = CopyOutline(f, k);
      for (size_t j = 0; j < kv.size(); ++j) {
        if (std::find(used.begin(), used.end(), std::pair<size_t, size_t>{k, j}) != used.end()) continue;
        GeoPoint p;
        if (!IntersectSegments(e, Edge(kv, j), p, kIntersectNormal)) continue;
        used.push_back({k, j});
        const bool onVertex = std::any_of(t.begin(), t.end(), [&](const CpxOutlineVertex& x) {
          return Near(x.X, x.Y, p.x, p.y, 0.001f);
        });
        const bool twice = std::any_of(crosses.begin(), crosses.end(), [&](const Cross& c) {
          return Near(c.At.x, c.At.y, p.x, p.y, 0.001f);
        });
        if (!onVertex && !twice) crosses.push_back({i, std::hypot(p.x - e.x1, p.y - e.y1), p});
      }
    }
  }
  std::stable_sort(crosses.begin(), crosses.end(), [](const Cross& x, const Cross& y) {
    return x.Edge != y.Edge ? x.Edge < y.Edge : x.Dist < y.Dist;
  });
  out.clear();
  size_t c = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    out.push_back(t[i]);
    for (; c < crosses.size() && crosses[c].Edge == i; ++c) {
      CpxOutlineVertex x = t[i];
      x.X = crosses[c].At.x;
      x.Y = crosses[c].At.y;
      x.VertexFlag = 0;
      out.push_back(x);
    }
  }
  return true;
}

}  // namespace

void SetAdjustWalls(PlanFloor& f, FiniWork& w) {
  // The marked walls, and the copies they may run into.
  w.PickRows.clear();
  w.ScratchRows.clear();
  std::vector<size_t> kept;
  for (size_t k = 0; k < f.FiniMembers.size(); ++k) {
    if (f.FiniMembers[k].Kind == 5 && f.FiniMembers[k].Flag == -1)
      w.PickRows.push_back({0, static_cast<int32_t>(k), 0, {}});
    else if (f.FiniMembers[k].Flag != -1)
      kept.push_back(k);
  }
  std::vector<std::vector<CpxOutlineVertex>> trimmed(f.FiniMembers.size());
  std::vector<bool> made(f.FiniMembers.size(), false);
  for (const FiniListRow& row : w.PickRows) {
    const size_t k = static_cast<size_t>(row.Index);
    made[k] = TrimAdjustWall(f, w, k, kept, trimmed[k]);
  }
  // Each copy keeps its own run of vertices, numbered anew in list order;
  // a trimmed wall tells its source by its name.
  std::vector<CpxPlanObject> objects;
  std::vector<CpxOutlineVertex> vertices;
  for (size_t k = 0; k < f.FiniMembers.size(); ++k) {
    CpxPlanObject copy = f.FiniMembers[k];
    const std::vector<CpxOutlineVertex> outline = made[k] ? trimmed[k] : CopyOutline(f, k);
    if (made[k]) {
      copy.Name = std::to_string(-copy.Carried);
      copy.Carried = -static_cast<int32_t>(k + 1);
    }
    copy.OutlineFirst = static_cast<int32_t>(vertices.size());
    vertices.insert(vertices.end(), outline.begin(), outline.end());
    copy.OutlineEnd = static_cast<int32_t>(vertices.size());
    objects.push_back(copy);
  }
  f.FiniMembers = std::move(objects);
  f.FiniMemberVertices = std::move(vertices);
}

bool CreateOuterFace(PlanFloor& f, FiniWork& w) {
  if (f.FiniMembers.empty() || w.TraceSegments.size() < 3) return false;
  // 1–3: the traced set stands in for the floor's members while the
  // boundary is traced again; an ordinary copy brings its source's full
  // outline, a trimmed wall its own.
  w.PickRows.clear();
  for (const CpxPlanObject& copy : f.FiniMembers) w.PickRows.push_back({0, copy.Carried, 0, {}});
  const std::vector<CpxPlanObject> savedObjects = f.PlanObjects;
  const std::vector<CpxOutlineVertex> savedVertices = f.OutlineVertices;
  std::vector<CpxPlanObject> objects;
  std::vector<CpxOutlineVertex> vertices;
  for (size_t k = 0; k < f.FiniMembers.size(); ++k) {
    const int32_t word = w.PickRows[k].Index;
    const bool trimmed = word < 1;
    if (!trimmed && static_cast<size_t>(word - 1) >= savedObjects.size()) continue;
    CpxPlanObject o = trimmed ? f.FiniMembers[k] : savedObjects[static_cast<size_t>(word - 1)];
    const std::vector<CpxOutlineVertex>& from = trimmed ? f.FiniMemberVertices : savedVertices;
    const Run r = RunIn(o, from.size());
    o.Flag = 0;
    o.OutlineFirst = static_cast<int32_t>(vertices.size());
    for (int32_t i = r.First; i < r.End; ++i) vertices.push_back(from[static_cast<size_t>(i)]);
    o.OutlineEnd = static_cast<int32_t>(vertices.size());
    objects.push_back(o);
  }
  if (objects.size() != f.FiniMembers.size()) return false;
  f.PlanObjects = objects;
  f.OutlineVertices = vertices;
  // 4–6: the start is a vertex of a member, inside or on the user's trace,
  // that the trace did not pass through. A member's end face can lead the
  // trace straight back to its start, so each such vertex is tried in list
  // order and the largest closed boundary is kept (the first of equal ones).
  w.RegionSegments = w.TraceSegments;
  const std::vector<FiniWorkSeg> userTrace = w.TraceSegments;
  LoadWorkOutline(userTrace);
  const WorkOutline outline = CpxWorkOutline;
  std::vector<FiniWorkSeg> best;
  float bestArea = 0;
  for (size_t j = 0; j < objects.size(); ++j) {
    const Run r = RunIn(objects[j], vertices.size());
    for (int32_t i = r.First; i < r.End; ++i) {
      const CpxOutlineVertex& v = vertices[static_cast<size_t>(i)];
      w.TraceSegments = userTrace;
      if (IsTraceStart(w, v.X, v.Y)) continue;
      if (!PointInOutline(outline, v.X, v.Y, kRay, 0, kIntersectNormal)) continue;
      w.HitObject = static_cast<int32_t>(j);
      w.HitItem = i;
      TraceRoomBoundary(f, w);
      if (!w.TraceClosed || w.TraceSegments.size() < 3) continue;
      const float area = std::fabs(ChainArea(w.TraceSegments));
      if (area > bestArea + 0.0001f) {
        bestArea = area;
        best = w.TraceSegments;
      }
    }
  }
  w.TraceSegments = best;
  bool made = !best.empty();
  if (made) {
    // 7: object positions back on the real members.
    for (FiniWorkSeg& s : w.TraceSegments) {
      const bool inSet = s.Obj >= 0 && static_cast<size_t>(s.Obj) < w.PickRows.size();
      const int32_t word = inSet ? w.PickRows[static_cast<size_t>(s.Obj)].Index : kPlanNone;
      s.Flag = 1;
      if (inSet && word < 1) {
        s.Obj = SourceOf(f.FiniMembers[static_cast<size_t>(s.Obj)]);
        s.Flag = 0;
      } else {
        s.Obj = inSet ? word - 1 : kPlanNone;
      }
    }
    made = NormalisePerimeterChain(w);
  }
  // 9: the floor's own members again.
  f.PlanObjects = savedObjects;
  f.OutlineVertices = savedVertices;
  if (!made) w.TraceSegments.clear();
  return made;
}

bool NormalisePerimeterChain(FiniWork& w) {
  std::vector<FiniWorkSeg>& t = w.TraceSegments;
  const size_t n = t.size();
  if (n < 3) return false;
  CloseChain(t);
  std::reverse(t.begin(), t.end());
  for (FiniWorkSeg& s : t) {
    std::swap(s.X1, s.X2);
    std::swap(s.Y1, s.Y2);
    s.Mark = 0;
  }
  // The start: for a wall segment i, the first j after it whose successor
  // belongs to another object than i.
  size_t start = n;
  for (size_t i = 0; i < n && start == n; ++i) {
    if (t[i].Tag != 5) continue;
    for (size_t j = i + 1; j < i + n; ++j)
      if (t[(j + 1) % n].Obj != t[i].Obj) {
        start = j % n;
        break;
      }
  }
  if (start == n) return false;
  std::rotate(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(start), t.end());
  // Collinear faces of one kind merge into the first; the running mark
  // decides which object the merged face belongs to.
  int32_t mark = kPlanNone;
  bool marked = false;
  for (size_t i = 0; i < n; ++i) {
    FiniWorkSeg& s = t[i];
    if (s.Mark == -1) continue;
    const float dir = Direction(s);
    for (size_t k = i + 1, steps = 0; k < n && steps < kSteps; ++k, ++steps) {
      FiniWorkSeg& next = t[k];
      if (std::fabs(Direction(next) - dir) >= 0.01f || next.Tag != s.Tag) break;
      next.Mark = -1;
      if (!marked || next.Obj != mark) {
        s.Obj = next.Obj;
        s.Vtx = next.Vtx;
        s.Flag = next.Flag;
        mark = next.Obj;
        marked = true;
      }
    }
    mark = s.Obj;
    marked = true;
  }
  KeepUndropped(t);
  CloseChain(t);
  // Detours: a later segment ending where u ends closes a loop after u.
  for (size_t u = 0; u < t.size(); ++u) {
    if (t[u].Mark == -1) continue;
    for (size_t v = u + 1; v + 1 < t.size(); ++v) {
      if (t[v].Mark == -1 || !Near(t[v].X2, t[v].Y2, t[u].X2, t[u].Y2, 0.001f)) continue;
      for (size_t k = u + 1; k <= v; ++k) t[k].Mark = -1;
      break;
    }
  }
  KeepUndropped(t);
  return t.size() >= 3;
}

bool CreateOutFacedZone(PlanFloor& f, FiniWork& w, std::vector<OutFacedZoneRec>& zones) {
  std::vector<FiniWorkSeg> s = w.TraceSegments;
  w.TraceSegments.clear();
  w.CutSegments.clear();
  // A segment whose perpendicular through its start meets the next segment
  // near that start is too short: the next one starts at the meeting point.
  const size_t n = s.size();
  for (size_t i = 0; i < n; ++i) {
    if (s[i].Mark == -1) continue;
    size_t next = (i + 1) % n;
    for (size_t k = 0; k < n && s[next].Mark == -1; ++k) next = (next + 1) % n;
    if (next == i) break;
    MakePerpendicularLine(s[i].X1, s[i].Y1, s[i].X2, s[i].Y2, s[i].X1, s[i].Y1);
    GeoPoint p;
    if (!IntersectSegments(CpxWorkLine, {s[next].X1, s[next].Y1, s[next].X2, s[next].Y2}, p, kIntersectNormal))
      continue;
    if (!Near(p.x, p.y, s[i].X1, s[i].Y1, 0.01f)) continue;
    s[next].X1 = p.x;
    s[next].Y1 = p.y;
    s[i].Mark = -1;
  }
  KeepUndropped(s);
  if (s.size() < 3) return false;
  CloseChain(s);
  RotateToFirstBend(s);
  const int32_t first = static_cast<int32_t>(f.OuterFaceLines.size());
  for (const FiniWorkSeg& seg : s) {
    CpxRoomLine l;
    l.Back = seg.Obj;
    l.Aux = seg.Vtx;
    l.Kind = seg.Tag;
    l.ByteFlag = seg.Flag;
    l.X1 = seg.X1;
    l.Y1 = seg.Y1;
    l.New = 1;
    f.OuterFaceLines.push_back(l);
  }
  const int32_t end = static_cast<int32_t>(f.OuterFaceLines.size());
  for (int32_t k = first; k < end; ++k) {
    const CpxRoomLine& next = f.OuterFaceLines[static_cast<size_t>(k + 1 < end ? k + 1 : first)];
    f.OuterFaceLines[static_cast<size_t>(k)].X2 = next.X1;
    f.OuterFaceLines[static_cast<size_t>(k)].Y2 = next.Y1;
  }
  OutFacedZoneRec z;
  z.First = first;
  z.End = end;
  z.Name = OutFacedZoneName(zones.size());
  zones.push_back(z);
  RebuildZoneOuterLines(f, zones);
  return true;
}

void BuildOuterFacePerimeterLine(PlanFloor& f, int32_t first, int32_t end) {
  // A stored run reaching outside the face list belongs to no zone here.
  if (first < 0 || end < first || static_cast<size_t>(end) > f.OuterFaceLines.size()) return;
  std::vector<GeoSeg> walls;
  for (int32_t k = first; k < end; ++k) {
    const CpxRoomLine& l = f.OuterFaceLines[static_cast<size_t>(k)];
    if (l.Kind == 5) walls.push_back({l.X1, l.Y1, l.X2, l.Y2});
  }
  if (walls.size() >= 2) {
    // Corners: the lengthened faces' crossing, or, past a column between
    // parallel faces, the foot on the face and the next face's start.
    std::vector<GeoPoint> pts;
    for (size_t i = 0; i < walls.size(); ++i) {
      const GeoSeg& a = walls[i];
      const GeoSeg& b = walls[(i + 1) % walls.size()];
      const GeoSeg la = ExtendedSegment(a.x1, a.y1, a.x2, a.y2, 10), lb = ExtendedSegment(b.x1, b.y1, b.x2, b.y2, 10);
      GeoPoint p;
      if (IntersectSegments(la, lb, p, kIntersectNormal)) {
        pts.push_back(p);
        continue;
      }
      MakePerpendicularLine(b.x1, b.y1, b.x2, b.y2, b.x1, b.y1);
      if (IntersectSegments(la, CpxWorkLine, p, kIntersectNormal)) pts.push_back(p);
      pts.push_back({b.x1, b.y1});
    }
    std::vector<FiniWorkSeg> s;
    for (size_t i = 0; i < pts.size(); ++i) {
      FiniWorkSeg seg;
      seg.X1 = pts[i].x, seg.Y1 = pts[i].y;
      seg.X2 = pts[(i + 1) % pts.size()].x, seg.Y2 = pts[(i + 1) % pts.size()].y;
      if (std::fabs(seg.X2 - seg.X1) < 0.01f && std::fabs(seg.Y2 - seg.Y1) < 0.01f) continue;
      s.push_back(seg);
    }
    // A segment going on from the one before it in the same direction.
    for (size_t i = 1; i < s.size(); ++i)
      if (std::fabs(Direction(s[i]) - Direction(s[i - 1])) < 0.01f && Near(s[i].X1, s[i].Y1, s[i - 1].X2, s[i - 1].Y2, 0.01f))
        s[i].Mark = -1;
    KeepUndropped(s);
    if (!s.empty()) {
      CloseChain(s);
      RotateToFirstBend(s);
      for (size_t i = 0, last = s.size() - 1; i < s.size(); ++i) {
        if (std::fabs(Direction(s[i]) - Direction(s[last])) < 0.01f && i != last)
          s[i].Mark = -1;
        else
          last = i;
      }
      KeepUndropped(s);
      CloseChain(s);
    }
    if (s.size() >= 3)
      for (const FiniWorkSeg& seg : s) {
        CpxRoomLine l;
        l.X1 = seg.X1, l.Y1 = seg.Y1, l.X2 = seg.X2, l.Y2 = seg.Y2;
        l.New = 1;
        f.RoomEdit.Lines.push_back(l);
      }
  }
  for (int32_t k = first; k < end; ++k) f.OuterFaceLines[static_cast<size_t>(k)].Flag = 0;
}

void RebuildZoneOuterLines(PlanFloor& f, const std::vector<OutFacedZoneRec>& zones) {
  f.RoomEdit.Lines.clear();
  for (const OutFacedZoneRec& z : zones) BuildOuterFacePerimeterLine(f, z.First, z.End);
}

void DrawFiniMemberOutlines(FszCanvas& c, const PlanModel& m, int32_t hovered) {
  const PlanFloor& f = m.Floor(m.CurFloor);
  c.SetPen(kOuterGrey);
  c.SetBrush(0, false);
  auto outline = [&](const CpxPlanObject& o, const std::vector<CpxOutlineVertex>& vs) {
    const Run r = RunIn(o, vs.size());
    std::vector<DevPoint> pts;
    for (int32_t i = r.First; i < r.End; ++i) pts.push_back(Dev(m, vs[static_cast<size_t>(i)].X, vs[static_cast<size_t>(i)].Y));
    return pts;
  };
  for (const CpxPlanObject& o : f.PlanObjects) {
    std::vector<DevPoint> pts = outline(o, f.OutlineVertices);
    if (pts.size() < 2) continue;
    pts.push_back(pts.front());
    c.Polyline(pts);
  }
  for (size_t k = 0; k < f.FiniMembers.size(); ++k) {
    const CpxPlanObject& o = f.FiniMembers[k];
    const uint32_t colour = static_cast<int32_t>(k) == hovered ? kOuterHover
                            : o.Flag == -1                      ? kOuterDropped
                                                                : kOuterKept;
    const std::vector<DevPoint> pts = outline(o, f.FiniMemberVertices);
    if (pts.size() < 3) continue;
    c.SetPen(colour);
    c.SetBrush(colour, true);
    c.Polygon(pts);
  }
}

void DrawHoverEdge(FszCanvas& c, const PlanModel& m, const FiniWork& w, int32_t object, int32_t vertex) {
  const PlanFloor& f = m.Floor(m.CurFloor);
  c.SetPen(kOuterRed);
  c.SetBrush(0, false);
  if (w.CutSegments.size() >= 2) {
    std::vector<DevPoint> pts;
    for (const FiniWorkSeg& s : w.CutSegments) pts.push_back(Dev(m, s.X1, s.Y1));
    pts.push_back(pts.front());
    c.Polyline(pts);
  }
  if (object < 0 || static_cast<size_t>(object) >= f.PlanObjects.size()) return;
  const Run r = RunIn(f.PlanObjects[static_cast<size_t>(object)], f.OutlineVertices.size());
  if (vertex < r.First || vertex >= r.End) return;
  const CpxOutlineVertex& a = f.OutlineVertices[static_cast<size_t>(vertex)];
  const CpxOutlineVertex& b = f.OutlineVertices[static_cast<size_t>(r.Next(vertex))];
  c.Polyline({Dev(m, a.X, a.Y), Dev(m, b.X, b.Y)});
}

void DrawOuterFaceOverlay(FszCanvas& c, const PlanModel& m) {
  c.SetPen(kOuterGreen);
  c.SetBrush(0, false);
  for (const CpxRoomLine& l : m.Floor(m.CurFloor).RoomEdit.Lines)
    c.Polyline({Dev(m, l.X1, l.Y1), Dev(m, l.X2, l.Y2)});
}

}  // namespace vorb
