/*
 * Glues walls listed in the model's glue entries back onto the faces beyond their loose ends. An
 * entry holds a wall index and a notation of two parts "(a op b)", each a pair of the wall's
 * absolute joint-vertex indexes: "-" for an end to glue, "*" for one left as it is, "+" for one
 * already glued. RebuildGlueNotation builds or renumbers the notation, while FindGlueFace,
 * GlueEntryFace and ToggleGlueEnd let the user pick an end and switch it between "-" and "*".
 * RunGlue takes the listed walls out, moves each one's corners onto the facing outline edges,
 * appends it as the last object with the crossings cut into both outlines, and drops entries with
 * both ends glued. SaveGlueSnapshot and RestoreGlueSnapshot keep a copy to return to.
 */
#include "plan/rooms/SecondWallGlue.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/PlaneGeometry.h"
#include "plan/rooms/SecondWallGeo.h"

namespace vorb {

namespace {

// Passed as the fourth argument of every IntersectSegments call in this file.
constexpr int32_t kOrdinaryCrossing = 7777;

// One part of a notation: "a op b".
struct GluePart {
  int32_t A = 0, B = 0;
  char Op = '-';
};

bool ParsePart(const std::string& s, size_t& at, GluePart& p) {
  if (at >= s.size() || s[at] != '(') return false;
  ++at;
  const auto number = [&](int32_t& v) {
    const size_t from = at;
    v = 0;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9' && at - from < 9) v = v * 10 + (s[at++] - '0');
    return at > from;
  };
  if (!number(p.A) || at >= s.size()) return false;
  p.Op = s[at++];
  if (p.Op != '-' && p.Op != '*' && p.Op != '+') return false;
  if (!number(p.B) || at >= s.size() || s[at] != ')') return false;
  ++at;
  return true;
}

bool ParseNotation(const std::string& s, GluePart& p1, GluePart& p2) {
  size_t at = 0;
  // E.g. "(12-9)(10+11)" parses to 12 '-' 9 and 10 '+' 11; any text after the second part makes
  // the parse fail.
  return ParsePart(s, at, p1) && ParsePart(s, at, p2) && at == s.size();
}

std::string PartText(int32_t a, char op, int32_t b) {
  return "(" + std::to_string(a) + op + std::to_string(b) + ")";
}

std::string JointNotation(const std::vector<int32_t>& j, char op1, char op2) {
  // Pairs j[3] with j[0] and j[1] with j[2], the sides P3–P0 and P1–P2 of four corners flagged in
  // order; only the first four joints are used.
  return PartText(j[3], op1, j[0]) + PartText(j[1], op2, j[2]);
}

bool ValidObject(const PlanFloor& fl, int32_t o) {
  if (o < 0 || static_cast<size_t>(o) >= fl.PlanObjects.size()) return false;
  const CpxPlanObject& r = fl.PlanObjects[static_cast<size_t>(o)];
  // The outline range must lie inside the vertex list, since the callers index vertices by it
  // unchecked.
  return r.OutlineFirst >= 0 && r.OutlineFirst <= r.OutlineEnd &&
         static_cast<size_t>(r.OutlineEnd) <= fl.OutlineVertices.size();
}

float Dist(GeoPoint a, GeoPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
bool Near(GeoPoint a, GeoPoint b) { return std::fabs(a.x - b.x) <= 0.001f && std::fabs(a.y - b.y) <= 0.001f; }
GeoPoint At(const CpxOutlineVertex& v) { return {v.X, v.Y}; }

// An entry ready for the run: a valid wall, a notation and four joints.
bool Gluable(const PlanFloor& fl, const GlueNeedRec& e) {
  GluePart p1, p2;
  return ValidObject(fl, e.Wall) && ParseNotation(e.Notation, p1, p2) && WallJointVertices(fl, e.Wall).size() >= 4;
}

// The floor's members as a run finds them: each object with its own
// vertices, by the object's index before the run.
struct GlueRun {
  // Objects keep their pre-run indexes, which the entries' Wall values refer to.
  std::vector<CpxPlanObject> Objects;
  std::vector<CpxOutlineVertex> Vertices;  // as they were, by absolute index
};

// The plan rebuilt from objects with their vertex lists.
void Rebuild(PlanFloor& fl, const std::vector<CpxPlanObject>& objects,
             const std::vector<std::vector<CpxOutlineVertex>>& outlines) {
  fl.PlanObjects.clear();
  fl.OutlineVertices.clear();
  for (size_t i = 0; i < objects.size(); ++i) {
    CpxPlanObject o = objects[i];
    o.OutlineFirst = static_cast<int32_t>(fl.OutlineVertices.size());
    // Objects and outlines run in parallel; each object's range is set to where its vertices land.
    fl.OutlineVertices.insert(fl.OutlineVertices.end(), outlines[i].begin(), outlines[i].end());
    o.OutlineEnd = static_cast<int32_t>(fl.OutlineVertices.size());
    fl.PlanObjects.push_back(o);
  }
}

std::vector<CpxOutlineVertex> OutlineOf(const PlanFloor& fl, const CpxPlanObject& o) {
  // Unchecked range; here it is only reached for walls that passed Gluable.
  return {fl.OutlineVertices.begin() + o.OutlineFirst, fl.OutlineVertices.begin() + o.OutlineEnd};
}

// The walls of the entries taken out of the plan; vertices of the others
// lying on a taken wall's points drop unless a joint vertex lies there.
// Returns the new index of every remaining object (-1 taken).
std::vector<int32_t> TakeOutWalls(PlanFloor& fl, const std::vector<bool>& taken) {
  // The vertex positions of every taken wall; vertices of kept objects on them are candidates to
  // drop.
  std::vector<GeoPoint> offsets;
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i)
    if (taken[i])
      for (const CpxOutlineVertex& v : OutlineOf(fl, fl.PlanObjects[i])) offsets.push_back(At(v));
  struct Match {
    size_t Object, Vertex;
    GeoPoint P;
    bool Joint, Keep = false;
  };
  std::vector<Match> matches;
  for (GeoPoint q : offsets)
    for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
      if (taken[i]) continue;
      const CpxPlanObject& o = fl.PlanObjects[i];
      for (int32_t k = o.OutlineFirst; k < o.OutlineEnd; ++k) {
        const CpxOutlineVertex& v = fl.OutlineVertices[static_cast<size_t>(k)];
        if (Near(At(v), q)) matches.push_back({i, static_cast<size_t>(k), At(v), v.VertexFlag == 1});
      }
    }
  // As in the delete step, a joint vertex at a spot keeps every match there.
  for (const Match& j : matches)
    if (j.Joint)
      for (Match& r : matches)
        if (Near(r.P, j.P)) r.Keep = true;
  std::vector<CpxPlanObject> objects;
  std::vector<std::vector<CpxOutlineVertex>> outlines;
  std::vector<int32_t> index(fl.PlanObjects.size(), -1);
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    if (taken[i]) continue;
    const CpxPlanObject& o = fl.PlanObjects[i];
    std::vector<CpxOutlineVertex> vs;
    for (int32_t k = o.OutlineFirst; k < o.OutlineEnd; ++k) {
      // A vertex drops only when a match for it was not kept; vertices without a match always
      // stay.
      const bool drop = std::any_of(matches.begin(), matches.end(), [&](const Match& r) {
        return r.Vertex == static_cast<size_t>(k) && !r.Keep;
      });
      if (!drop) vs.push_back(fl.OutlineVertices[static_cast<size_t>(k)]);
    }
    // index maps each old object index to its new place, -1 for a taken wall.
    index[i] = static_cast<int32_t>(objects.size());
    objects.push_back(o);
    outlines.push_back(std::move(vs));
  }
  Rebuild(fl, objects, outlines);
  return index;
}

// The glued wall's four corners after the ends to be glued were carried to
// the faces beyond them; the notation's "-" of an end that found its face
// becomes "+".
std::array<GeoPoint, 4> ApplyGlueEntry(const PlanFloor& fl, const GlueRun& run, int32_t old, GlueNeedRec& e) {
  GluePart p1, p2;
  ParseNotation(e.Notation, p1, p2);
  struct Row {
    int32_t Sign, Number;
  };
  const auto sign = [](char op) { return op == '-' ? 1 : -1; };
  // '-' gives sign 1 (glue this end); '*' and '+' give -1.
  std::vector<Row> rows{{sign(p1.Op), p1.A}, {sign(p1.Op), p1.B}, {sign(p2.Op), p2.A}, {sign(p2.Op), p2.B}};
  // After the sort, p[k] is the position of the k-th lowest joint number in the pre-run vertices,
  // left zero when out of range.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Number < b.Number; });
  std::array<GeoPoint, 4> p{};
  for (size_t k = 0; k < 4; ++k) {
    const size_t n = static_cast<size_t>(rows[k].Number);
    if (n < run.Vertices.size()) p[k] = At(run.Vertices[n]);
  }
  // The ends to glue are read from the parts of the two lowest-numbered joints.
  const bool glueStart = rows[0].Sign == 1, glueOther = rows[1].Sign == 1;
  if (!glueStart && !glueOther) return p;
  const CpxPlanObject& wall = run.Objects[static_cast<size_t>(old)];
  // The axis comes from the wall's pre-run record read against the current floor; the wall's own
  // outline is already taken out, so only other members' edges can be crossed.
  const GeoSeg axis = wall2::ObjectAxis(fl, wall);
  const GeoPoint s0{axis.x1, axis.y1}, e0{axis.x2, axis.y2};
  const GeoSeg longAxis = ExtendedSegment(axis.x1, axis.y1, axis.x2, axis.y2, 10);
  bool startFound = false, otherFound = false;
  GeoSeg startTarget{}, otherTarget{};
  float bestR = 0, bestS = 0;
  // Only kind 1 and 5 members are searched; each outline is closed, its last vertex joined to its
  // first.
  for (const CpxPlanObject& o : fl.PlanObjects) {
    if (o.Kind != 1 && o.Kind != 5) continue;
    for (int32_t k = o.OutlineFirst; k < o.OutlineEnd; ++k) {
      const int32_t n = k + 1 < o.OutlineEnd ? k + 1 : o.OutlineFirst;
      const CpxOutlineVertex& a = fl.OutlineVertices[static_cast<size_t>(k)];
      const CpxOutlineVertex& b = fl.OutlineVertices[static_cast<size_t>(n)];
      const GeoSeg edge{a.X, a.Y, b.X, b.Y};
      GeoPoint x;
      if (!IntersectSegments(longAxis, edge, x, kOrdinaryCrossing)) continue;
      const float s = Dist(x, s0), r = Dist(x, e0);
      // A crossing nearer s0 is a start candidate, kept when its distance r to e0 is the least so
      // far; one nearer e0 is chosen likewise by s; a crossing equally far from both is ignored.
      if (s < r && (!startFound || r < bestR)) {
        startFound = true;
        bestR = r;
        startTarget = edge;
      } else if (s > r && (!otherFound || s < bestS)) {
        otherFound = true;
        bestS = s;
        otherTarget = edge;
      }
    }
  }
  // A corner slides along the line through its side until it meets the target face, both
  // lengthened; with no crossing it stays put.
  const auto move = [&](GeoPoint& corner, GeoPoint from, GeoPoint to, const GeoSeg& target) {
    const GeoSeg side = ExtendedSegment(from.x, from.y, to.x, to.y, 10);
    const GeoSeg face = ExtendedSegment(target.x1, target.y1, target.x2, target.y2, 10);
    GeoPoint x;
    if (IntersectSegments(side, face, x, kOrdinaryCrossing)) corner = x;
  };
  // q keeps the original corners, so every move starts from the sides as they were.
  const std::array<GeoPoint, 4> q = p;
  if (glueStart && startFound) {
    // Sides P0–P1 and P3–P2 run along the wall; the start end moves P0 and P3 onto its face, the
    // other end P1 and P2 onto its own.
    move(p[0], q[0], q[1], startTarget);
    move(p[3], q[2], q[3], startTarget);
  }
  if (glueOther && otherFound) {
    move(p[1], q[0], q[1], otherTarget);
    move(p[2], q[2], q[3], otherTarget);
  }
  // The part holding P0 is the start end's; an end without a face beyond
  // it keeps its "-" for the next run.
  GluePart& startPart = (p1.A == rows[0].Number || p1.B == rows[0].Number) ? p1 : p2;
  // The other part takes the other end's result, whichever joints it holds.
  GluePart& otherPart = &startPart == &p1 ? p2 : p1;
  if (glueStart && startFound) startPart.Op = '+';
  if (glueOther && otherFound) otherPart.Op = '+';
  // The notation still holds pre-run vertex numbers; FinishGlueEntry renumbers it.
  e.Notation = PartText(p1.A, p1.Op, p1.B) + PartText(p2.A, p2.Op, p2.B);
  return p;
}

// The glued wall cut into the outlines it meets and appended to the plan:
// its corners with the joint flag, the points where other outlines meet its
// sides without it; the other outlines get a vertex where it meets them.
void TrimGluedSegments(PlanFloor& fl, const CpxPlanObject& wall, const std::array<GeoPoint, 4>& p) {
  struct SidePoint {
    size_t Side;
    float M;
    GeoPoint P;
  };
  struct EdgePoint {
    size_t Object;
    int32_t Vertex;
    float M;
    GeoPoint P;
  };
  std::vector<SidePoint> sidePoints;
  std::vector<EdgePoint> edgePoints;
  for (size_t k = 0; k < 4; ++k) {
    // Each side of the corner quadrilateral, lengthened by 0.01 through ExtendedSegment; g is its
    // lengthened length.
    const GeoPoint a = p[k], b = p[(k + 1) % 4];
    const GeoSeg side = ExtendedSegment(a.x, a.y, b.x, b.y, 0.01f);
    const float g = Dist({side.x1, side.y1}, {side.x2, side.y2});
    for (size_t j = 0; j < fl.PlanObjects.size(); ++j) {
      const CpxPlanObject& o = fl.PlanObjects[j];
      for (int32_t v = o.OutlineFirst; v < o.OutlineEnd; ++v) {
        const int32_t n = v + 1 < o.OutlineEnd ? v + 1 : o.OutlineFirst;
        const CpxOutlineVertex& va = fl.OutlineVertices[static_cast<size_t>(v)];
        const CpxOutlineVertex& vb = fl.OutlineVertices[static_cast<size_t>(n)];
        GeoPoint x;
        if (!IntersectSegments(side, {va.X, va.Y, vb.X, vb.Y}, x, kOrdinaryCrossing)) continue;
        const float m = Dist({side.x1, side.y1}, x);
        // A crossing 0.005 or more beyond the side's length is skipped.
        if (m - g >= 0.005f) continue;
        const bool atCorner = std::any_of(p.begin(), p.end(), [&](GeoPoint c) { return Near(c, x); });
        const bool listed = std::any_of(sidePoints.begin(), sidePoints.end(), [&](const SidePoint& s) { return Near(s.P, x); });
        // The crossing becomes a point on the glued wall's side unless it sits on a corner or is
        // already listed for any side.
        if (!atCorner && !listed) sidePoints.push_back({k, m, x});
        bool ownVertex = false;
        for (int32_t w = o.OutlineFirst; w < o.OutlineEnd; ++w)
          ownVertex = ownVertex || Near(At(fl.OutlineVertices[static_cast<size_t>(w)]), x);
        const bool listedOnObject = std::any_of(edgePoints.begin(), edgePoints.end(), [&](const EdgePoint& e) {
          return e.Object == j && Near(e.P, x);
        });
        // It also becomes a new vertex of the crossed object after vertex v, unless that object
        // already has a vertex there or has it listed; M is its distance from v.
        if (!ownVertex && !listedOnObject) edgePoints.push_back({j, v, Dist(At(va), x), x});
      }
    }
  }
  // Sorting by side then distance, and by object, vertex and distance, puts each new vertex in its
  // place along the edge it splits.
  std::stable_sort(sidePoints.begin(), sidePoints.end(), [](const SidePoint& a, const SidePoint& b) {
    return a.Side != b.Side ? a.Side < b.Side : a.M < b.M;
  });
  std::stable_sort(edgePoints.begin(), edgePoints.end(), [](const EdgePoint& a, const EdgePoint& b) {
    if (a.Object != b.Object) return a.Object < b.Object;
    return a.Vertex != b.Vertex ? a.Vertex < b.Vertex : a.M < b.M;
  });
  const auto fresh = [](GeoPoint q, uint8_t joint) {
    CpxOutlineVertex v;
    v.VertexFlag = joint;
    v.X = q.x;
    v.Y = q.y;
    return v;
  };
  // objects keeps the current order, so existing members keep their indexes and the glued wall
  // gets the last one.
  std::vector<CpxPlanObject> objects = fl.PlanObjects;
  std::vector<std::vector<CpxOutlineVertex>> outlines;
  for (size_t j = 0; j < objects.size(); ++j) {
    const CpxPlanObject& o = objects[j];
    std::vector<CpxOutlineVertex> vs;
    for (int32_t v = o.OutlineFirst; v < o.OutlineEnd; ++v) {
      vs.push_back(fl.OutlineVertices[static_cast<size_t>(v)]);
      for (const EdgePoint& e : edgePoints)
        if (e.Object == j && e.Vertex == v) vs.push_back(fresh(e.P, 0));
    }
    outlines.push_back(std::move(vs));
  }
  CpxPlanObject glued = wall;
  glued.Flag = 0;
  std::vector<CpxOutlineVertex> own;
  for (size_t k = 0; k < 4; ++k) {
    // The corners carry joint flag 1 and the side points 0, each side's points following its start
    // corner.
    own.push_back(fresh(p[k], 1));
    for (const SidePoint& s : sidePoints)
      if (s.Side == k) own.push_back(fresh(s.P, 0));
  }
  objects.push_back(glued);
  outlines.push_back(std::move(own));
  Rebuild(fl, objects, outlines);
}

// The entry follows its glued wall, the last object; done when both ends
// are joined.
void FinishGlueEntry(const PlanFloor& fl, GlueNeedRec& e) {
  // TrimGluedSegments appended the glued wall last.
  e.Wall = static_cast<int32_t>(fl.PlanObjects.size()) - 1;
  GluePart p1, p2;
  ParseNotation(e.Notation, p1, p2);
  if (p1.Op == '+' && p2.Op == '+') {
    // Both ends glued: Wall -1 marks the entry for removal at the end of RunGlue.
    e.Wall = -1;
    return;
  }
  const std::vector<int32_t> j = WallJointVertices(fl, e.Wall);
  // Otherwise the notation is renumbered to the glued wall's current joint indexes, the ops kept
  // by position.
  if (j.size() >= 4) e.Notation = JointNotation(j, p1.Op, p2.Op);
}

}  // namespace

std::vector<int32_t> WallJointVertices(const PlanFloor& fl, int32_t wall) {
  std::vector<int32_t> out;
  if (!ValidObject(fl, wall)) return out;
  const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(wall)];
  for (int32_t k = o.OutlineFirst; k < o.OutlineEnd; ++k)
    if (fl.OutlineVertices[static_cast<size_t>(k)].VertexFlag == 1) out.push_back(k);
  return out;
}

void SaveGlueSnapshot(PlanModel& m, GlueSnapshot& s) {
  s.Objects = m.Cur().PlanObjects;
  s.Vertices = m.Cur().OutlineVertices;
  // The glue list goes to the model's GlueNeededBackup rather than to s, so a restore brings back
  // the list of the latest save whichever snapshot is passed.
  m.GlueNeededBackup = m.GlueNeeded;
}

void RestoreGlueSnapshot(PlanModel& m, const GlueSnapshot& s) {
  m.Cur().PlanObjects = s.Objects;
  m.Cur().OutlineVertices = s.Vertices;
  m.GlueNeeded = m.GlueNeededBackup;
}

void RebuildGlueNotation(PlanModel& m, size_t entry) {
  if (entry >= m.GlueNeeded.size()) return;
  GlueNeedRec& e = m.GlueNeeded[entry];
  const PlanFloor& fl = m.Cur();
  const std::vector<int32_t> j = WallJointVertices(fl, e.Wall);
  if (j.size() < 4) return;
  e.PickStart = j.front();
  // PickStart is the first joint and PickEnd one past the last, stored as a float.
  e.PickEnd = static_cast<float>(j.back() + 1);
  if (!e.Notation.empty()) {
    GluePart p1, p2;
    // A notation that does not parse is left as it is.
    if (!ParseNotation(e.Notation, p1, p2)) return;
    // With both ends '+' the entry is marked for removal, its notation still renumbered.
    if (p1.Op == '+' && p2.Op == '+') e.Wall = -1;
    e.Notation = JointNotation(j, p1.Op, p2.Op);
    return;
  }
  const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(e.Wall)];
  const GeoSeg axis = wall2::ObjectAxis(fl, o);
  const GeoPoint ends[2] = {{axis.x1, axis.y1}, {axis.x2, axis.y2}};
  const int32_t joined[2] = {o.Links[0], o.Links[2]};
  // Each axis end gets the joint pair, wrapping from last to first, whose midpoint is nearest it,
  // '+' when its joined reference (Links[0] at the start, Links[2] at the end) is below 9001, else
  // '-'; e.g. joints {20,21,22,23} with pair 23–20 nearest the start give "(23+20)"; on a tie the
  // first pair is kept.
  for (size_t part = 0; part < 2; ++part) {
    size_t best = 0;
    float bestD = 0;
    for (size_t k = 0; k < j.size(); ++k) {
      const GeoPoint a = At(fl.OutlineVertices[static_cast<size_t>(j[k])]);
      const GeoPoint b = At(fl.OutlineVertices[static_cast<size_t>(j[(k + 1) % j.size()])]);
      const float d = Dist({(a.x + b.x) / 2, (a.y + b.y) / 2}, ends[part]);
      if (k == 0 || d < bestD) {
        best = k;
        bestD = d;
      }
    }
    e.Notation += PartText(j[best], joined[part] < 9001 ? '+' : '-', j[(best + 1) % j.size()]);
  }
}

bool GlueEntryFace(const PlanModel& m, size_t entry, size_t part, GlueFace& face) {
  if (entry >= m.GlueNeeded.size() || part > 1) return false;
  GluePart p[2];
  if (!ParseNotation(m.GlueNeeded[entry].Notation, p[0], p[1])) return false;
  const PlanFloor& fl = m.Floors[static_cast<size_t>(m.CurFloor)];
  const GluePart& q = p[part];
  // Parsed numbers are never negative, so only the upper bound is checked.
  if (static_cast<size_t>(q.A) >= fl.OutlineVertices.size() || static_cast<size_t>(q.B) >= fl.OutlineVertices.size())
    return false;
  const CpxOutlineVertex& a = fl.OutlineVertices[static_cast<size_t>(q.A)];
  const CpxOutlineVertex& b = fl.OutlineVertices[static_cast<size_t>(q.B)];
  face.Face = {a.X, a.Y, b.X, b.Y};
  face.Op = q.Op;
  return true;
}

bool FindGlueFace(const PlanModel& m, GeoPoint pointer, float h, int32_t& entry, int32_t& part) {
  // Two diagonals of a square of half-size h around the pointer; a face crossed by either is
  // picked.
  const GeoSeg probes[2] = {{pointer.x - h, pointer.y - h, pointer.x + h, pointer.y + h},
                            {pointer.x - h, pointer.y + h, pointer.x + h, pointer.y - h}};
  // The first diagonal is tried over every entry before the second, and the first hit wins.
  for (const GeoSeg& probe : probes)
    for (size_t e = 0; e < m.GlueNeeded.size(); ++e)
      for (size_t k = 0; k < 2; ++k) {
        GlueFace f;
        GeoPoint x;
        // Faces already glued ('+') cannot be picked.
        if (!GlueEntryFace(m, e, k, f) || f.Op == '+') continue;
        if (!IntersectSegments(probe, f.Face, x, kOrdinaryCrossing)) continue;
        entry = static_cast<int32_t>(e);
        part = static_cast<int32_t>(k);
        return true;
      }
  return false;
}

bool ToggleGlueEnd(PlanModel& m, size_t entry, size_t part) {
  if (entry >= m.GlueNeeded.size() || part > 1) return false;
  GlueNeedRec& e = m.GlueNeeded[entry];
  GluePart p[2];
  if (!ParseNotation(e.Notation, p[0], p[1])) return false;
  char& op = p[part].Op;
  if (op == '+') return false;
  // '-' and '*' swap; a '+' end stays and the call returns false.
  op = op == '-' ? '*' : '-';
  e.Notation = PartText(p[0].A, p[0].Op, p[0].B) + PartText(p[1].A, p[1].Op, p[1].B);
  return true;
}

void RunGlue(PlanModel& m) {
  PlanFloor& fl = m.Cur();
  // Every entry is glued in order of its wall, whatever the wall's index.
  std::stable_sort(m.GlueNeeded.begin(), m.GlueNeeded.end(),
                   [](const GlueNeedRec& a, const GlueNeedRec& b) { return a.Wall < b.Wall; });
  // Entries with a negative Wall sort first and never pass Gluable.
  std::vector<bool> taken(fl.PlanObjects.size(), false);
  std::vector<bool> glue(m.GlueNeeded.size(), false);
  for (size_t i = 0; i < m.GlueNeeded.size(); ++i)
    if (Gluable(fl, m.GlueNeeded[i])) {
      glue[i] = true;
      taken[static_cast<size_t>(m.GlueNeeded[i].Wall)] = true;
    }
  // run holds the objects and vertices from before the take-out; the entries' Wall and notation
  // numbers refer to it.
  GlueRun run{fl.PlanObjects, fl.OutlineVertices};
  for (CpxPlanObject& o : run.Objects) o.Flag = 0;
  const std::vector<int32_t> index = TakeOutWalls(fl, taken);
  // Entries left out follow their wall to its new index.
  for (size_t i = 0; i < m.GlueNeeded.size(); ++i) {
    GlueNeedRec& e = m.GlueNeeded[i];
    // A non-glued entry whose wall was taken out for another entry gets -1 and is removed below.
    if (!glue[i] && e.Wall >= 0 && static_cast<size_t>(e.Wall) < index.size()) e.Wall = index[static_cast<size_t>(e.Wall)];
  }
  for (size_t i = 0; i < m.GlueNeeded.size(); ++i) {
    if (!glue[i]) continue;
    GlueNeedRec& e = m.GlueNeeded[i];
    const int32_t old = e.Wall;
    // Each wall is rebuilt from its pre-run record and appended after those glued before it, so
    // they return in order of their old indexes.
    const std::array<GeoPoint, 4> corners = ApplyGlueEntry(fl, run, old, e);
    TrimGluedSegments(fl, run.Objects[static_cast<size_t>(old)], corners);
    FinishGlueEntry(fl, e);
  }
  // Entries ending with Wall -1 are dropped: both ends glued, or their wall gone.
  m.GlueNeeded.erase(std::remove_if(m.GlueNeeded.begin(), m.GlueNeeded.end(),
                                    [](const GlueNeedRec& e) { return e.Wall == -1; }),
                     m.GlueNeeded.end());
}

}  // namespace vorb
