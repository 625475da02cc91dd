/*
 * Gathers the columns, beams and openings that fall in one room of the current floor and appends
 * them to the floor's room lists, setting the room's First/End range for each. The room's outline
 * is built from the start points of its room lines. Columns are objects of kind 1 with every
 * vertex inside that outline. Beams are objects of kind 2 with any vertex inside; each is clipped
 * to the room and its edges are stored with the room line or neighbouring beam edge they meet.
 * Openings are fixtures whose host wall backs a room line, and each is stored as two points on
 * that face and two across the wall.
 */
#include "finishing/FiniRoomParts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/OutlineKernel.h"
#include "common/PlanHelpers.h"
#include "common/PlaneGeometry.h"
#include "plan/model/PlanSectionLookup.h"
#include "plan/section/PlanDataGrid.h"
#include "plan/network/PlanNetwork.h"
#include "plan/rooms/PlanRooms.h"

namespace vorb {

namespace {

constexpr float kRay = 300.0f;
// Caps the edges one chain in ClipPieces can take, so a chain that never closes still ends.
constexpr int32_t kPasses = 10000;

struct Pt {
  float x = 0, y = 0;
};

// A square box test, not a distance: (0,0) and (0.0009,0.0009) are near at 0.001.
bool Near(Pt a, Pt b, float tol) { return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol; }

// Each room line gives only its start point; the next line's start is its end, the same pairing
// the beam and opening code uses with wrap-around.
std::vector<Pt> RoomPoints(const PlanFloor& f, const CpxRoom& room) {
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  const int32_t n = static_cast<int32_t>(lines.size());
  std::vector<Pt> pts;
  // Clamping to the list means a range beyond it yields fewer or no points instead of reading out
  // of bounds.
  for (int32_t k = std::clamp(room.Lines.First, 0, n); k < std::clamp(room.Lines.End, 0, n); ++k)
    pts.push_back({lines[static_cast<size_t>(k)].X1, lines[static_cast<size_t>(k)].Y1});
  return pts;
}

// Fills the shared work outline that InWorkOutline tests against, so it must run before any of
// those tests.
void LoadWorkOutline(const std::vector<Pt>& pts) {
  CpxWorkOutline.Resize(static_cast<int32_t>(pts.size()));
  for (size_t k = 0; k < pts.size(); ++k) CpxWorkOutline.X[k] = pts[k].x, CpxWorkOutline.Y[k] = pts[k].y;
}

bool InWorkOutline(float x, float y) {
  // The shared hit mode is reset before each test.
  OutlineHitMode = 0;
  return PointInOutline(x, y, kRay);
}

// Vertices of plan object j, from its clamped slice of the floor's outline vertices.
std::vector<Pt> ObjectPoints(const PlanFloor& f, int32_t j) {
  const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(j)];
  const int32_t n = static_cast<int32_t>(f.OutlineVertices.size());
  std::vector<Pt> pts;
  for (int32_t i = std::clamp(o.OutlineFirst, 0, n); i < std::clamp(o.OutlineEnd, 0, n); ++i)
    pts.push_back({f.OutlineVertices[static_cast<size_t>(i)].X, f.OutlineVertices[static_cast<size_t>(i)].Y});
  return pts;
}

// --- clipping a beam's outline by the room's ----------------------------

double SignedArea(const std::vector<Pt>& p) {
  // Shoelace sum; it is positive for a counter-clockwise ring in a y-up frame, e.g.
  // (0,0),(1,0),(1,1),(0,1) sums to 2 and gives 1.
  double s = 0;
  for (size_t k = 0; k < p.size(); ++k) {
    const Pt a = p[k], b = p[(k + 1) % p.size()];
    s += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return s / 2;
}

float DistToSeg(Pt p, Pt a, Pt b) {
  const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  // Projection onto the segment, clamped to its ends; p(1,1), a(0,0), b(2,0) gives t 0.5, foot
  // (1,0), distance 1, and a zero-length segment measures to a.
  float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool OnBoundary(Pt p, const std::vector<Pt>& poly) {
  for (size_t k = 0; k < poly.size(); ++k)
    if (DistToSeg(p, poly[k], poly[(k + 1) % poly.size()]) < 0.001f) return true;
  return false;
}

bool StrictlyInside(Pt p, const std::vector<Pt>& poly) {
  // Boundary points count as outside; the rest use even-odd crossings of a ray to the right of p.
  if (OnBoundary(p, poly)) return false;
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  return in;
}

// The edges of `a` cut at every crossing with `b` and at every vertex of
// `b` lying on them.
std::vector<std::pair<Pt, Pt>> SplitEdges(const std::vector<Pt>& a, const std::vector<Pt>& b) {
  std::vector<std::pair<Pt, Pt>> out;
  for (size_t i = 0; i < a.size(); ++i) {
    const Pt p = a[i], q = a[(i + 1) % a.size()];
    const float dx = q.x - p.x, dy = q.y - p.y, len2 = dx * dx + dy * dy;
    // Zero-length edges of `a` give no output.
    if (len2 <= 0) continue;
    std::vector<float> ts{0.0f, 1.0f};
    for (size_t j = 0; j < b.size(); ++j) {
      const Pt r = b[j], s = b[(j + 1) % b.size()];
      const float ex = s.x - r.x, ey = s.y - r.y;
      const float den = dx * ey - dy * ex;
      // Parallel edges give no crossing here; an overlap between them is still cut by the vertex
      // test below.
      if (std::fabs(den) > 1e-9f) {
        const float t = ((r.x - p.x) * ey - (r.y - p.y) * ex) / den;
        const float u = ((r.x - p.x) * dy - (r.y - p.y) * dx) / den;
        // t is kept strictly inside (0,1) because 0 and 1 are already listed; u gets a small slack
        // so a crossing right at a `b` vertex is not lost.
        if (t > 0 && t < 1 && u >= -1e-6f && u <= 1 + 1e-6f) ts.push_back(t);
      }
      if (DistToSeg(r, p, q) < 0.001f) {
        const float t = ((r.x - p.x) * dx + (r.y - p.y) * dy) / len2;
        if (t > 0 && t < 1) ts.push_back(t);
      }
    }
    std::sort(ts.begin(), ts.end());
    for (size_t k = 0; k + 1 < ts.size(); ++k) {
      // Sub-edges shorter than 0.0005 are dropped, which also removes repeated cut values; on an
      // edge of length 10, cuts at 0.3 and 0.30004 are 0.0004 apart and give no piece.
      if ((ts[k + 1] - ts[k]) * std::sqrt(len2) < 0.0005f) continue;
      out.push_back({{p.x + dx * ts[k], p.y + dy * ts[k]}, {p.x + dx * ts[k + 1], p.y + dy * ts[k + 1]}});
    }
  }
  return out;
}

// The closed pieces of the beam outline inside the room, each a chain of
// edges in the beam's turning sense.
std::vector<std::vector<std::pair<Pt, Pt>>> ClipPieces(const std::vector<Pt>& beam, std::vector<Pt> room) {
  // Giving the room the beam's turning sense makes kept room edges run the same way as kept beam
  // edges, so each ends where the next begins.
  if (SignedArea(room) * SignedArea(beam) < 0) std::reverse(room.begin(), room.end());
  std::vector<std::pair<Pt, Pt>> edges;
  for (const auto& e : SplitEdges(beam, room)) {
    const Pt mid{(e.first.x + e.second.x) / 2, (e.first.y + e.second.y) / 2};
    // Beam edges on the room boundary are kept here.
    if (OnBoundary(mid, room) || StrictlyInside(mid, room)) edges.push_back(e);
  }
  for (const auto& e : SplitEdges(room, beam)) {
    const Pt mid{(e.first.x + e.second.x) / 2, (e.first.y + e.second.y) / 2};
    // Room edges are kept only strictly inside the beam, so a stretch both outlines share enters
    // the list once, from the beam.
    if (StrictlyInside(mid, beam)) edges.push_back(e);
  }
  std::vector<bool> used(edges.size(), false);
  std::vector<std::vector<std::pair<Pt, Pt>>> pieces;
  for (size_t s = 0; s < edges.size(); ++s) {
    if (used[s]) continue;
    std::vector<std::pair<Pt, Pt>> chain{edges[s]};
    used[s] = true;
    // Links the first unused edge that starts where the chain ends until the chain closes, no edge
    // fits, or the pass cap is reached.
    for (int32_t pass = 0; pass < kPasses && !Near(chain.back().second, chain.front().first, 0.001f); ++pass) {
      size_t k = 0;
      while (k < edges.size() && (used[k] || !Near(edges[k].first, chain.back().second, 0.001f))) ++k;
      if (k == edges.size()) break;
      used[k] = true;
      chain.push_back(edges[k]);
    }
    // Chains that stay open or have under three edges are discarded, but their edges remain used
    // and start no other chain.
    if (chain.size() >= 3 && Near(chain.back().second, chain.front().first, 0.001f)) pieces.push_back(chain);
  }
  return pieces;
}

}  // namespace

// Appends to the floor's column list one record per vertex of every kind-1 object lying wholly in
// the room, then writes the list back with face flags copied in.
void CollectInnerColumns(PlanModel& m, FiniWork& w, CpxRoom& room) {
  PlanFloor& f = m.Cur();
  const std::vector<Pt> outline = RoomPoints(f, room);
  LoadWorkOutline(outline);
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  const int32_t objects = static_cast<int32_t>(f.PlanObjects.size());
  // Objects that back a room line of kind 1 are marked -1 so they are not taken as inner columns.
  for (int32_t k = std::max(room.Lines.First, 0); k < room.Lines.End && static_cast<size_t>(k) < lines.size(); ++k) {
    const CpxRoomLine& l = lines[static_cast<size_t>(k)];
    if (l.Kind == 1 && l.Back >= 0 && l.Back < objects) f.PlanObjects[static_cast<size_t>(l.Back)].Flag = -1;
  }
  w.PickRows.clear();
  for (int32_t j = 0; j < objects; ++j) {
    CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(j)];
    if (o.Flag == -1 || o.Kind != 1) continue;
    const std::vector<Pt> pts = ObjectPoints(f, j);
    // An object with no vertices is never picked.
    bool inside = !pts.empty();
    for (const Pt& p : pts)
      if (!InWorkOutline(p.x, p.y)) {
        inside = false;
        o.Flag = -1;
        break;
      }
    if (inside) w.PickRows.push_back({0, j, 0, {}});
  }
  std::vector<RoomPartRec> points = ReadRoomList<RoomPartRec>(f, kFiniRoomColumns);
  // The room's block starts at the list's current length, so rows of earlier rooms stay before it.
  room.Columns.First = static_cast<int32_t>(points.size());
  for (const FiniListRow& row : w.PickRows)
    for (const Pt& p : ObjectPoints(f, row.Index)) {
      RoomPartRec r;
      r.Kind = 1;
      r.Line = -1;
      r.Member = row.Index;
      r.X1 = p.x;
      r.Y1 = p.y;
      r.Level = room.SlFl;
      points.push_back(r);
    }
  room.Columns.End = static_cast<int32_t>(points.size());
  CopyColumnFaceFlags(f, points);
  WriteRoomList(f, kFiniRoomColumns, points);
  // Every object's flag is cleared, so the marks set here do not carry into later steps.
  for (CpxPlanObject& o : f.PlanObjects) o.Flag = 0;
}

// Copies the selected byte of each exterior-faced section record onto the column points of the
// same object.
void CopyColumnFaceFlags(const PlanFloor& f, std::vector<RoomPartRec>& points) {
  // The exterior-faced sections (40 bytes: the object at 12, the selected
  // byte at 20) as the editor holds them.
  const WholeRecords& secs = f.OutFacedSecWork.Bytes.empty() ? f.Fini[kFiniOutFacedSec] : f.OutFacedSecWork;
  constexpr size_t kSec = 40;
  // Integer division ignores a trailing partial record.
  const size_t n = secs.Bytes.size() / kSec;
  auto object = [&](size_t k) {
    int32_t v = 0;
    std::memcpy(&v, secs.Bytes.data() + k * kSec + 12, 4);
    return v;
  };
  // Records are grouped by runs of the same object; three records in a row for object 7 form one
  // run.
  for (size_t k = 0; k < n;) {
    const int32_t member = object(k);
    size_t end = k + 1;
    while (end < n && object(end) == member) ++end;
    size_t p = 0;
    while (p < points.size() && (points[p].Zero24 != 0 || points[p].Member != member)) ++p;
    // That point and the ones after it take the run's bytes in order, one per record, stopping at
    // the list's end.
    for (size_t s = k; s < end && p < points.size(); ++s, ++p) points[p].Selected = secs.Bytes[s * kSec + 20];
    k = end;
  }
}

// Appends the clipped edges of every kind-2 object with any vertex in the room to the floor's beam
// list, then tags each edge with the room line or other beam edge it meets.
void CollectInnerBeams(PlanModel& m, FiniWork& w, CpxRoom& room) {
  PlanFloor& f = m.Cur();
  std::vector<RoomPartRec> pieces = ReadRoomList<RoomPartRec>(f, kFiniRoomBeams);
  room.Beams.First = static_cast<int32_t>(pieces.size());
  const std::vector<Pt> outline = RoomPoints(f, room);
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  // With fewer than three outline points no beam is added and First equals End.
  if (outline.size() >= 3) {
    LoadWorkOutline(outline);
    w.ObjectRows.clear();
    for (int32_t j = 0; j < static_cast<int32_t>(f.PlanObjects.size()); ++j) {
      const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(j)];
      if (o.Flag == -1 || o.Kind != 2) continue;
      for (const Pt& p : ObjectPoints(f, j))
        if (InWorkOutline(p.x, p.y)) {
          w.ObjectRows.push_back({0, j, 0, {}});
          break;
        }
    }
    for (const FiniListRow& row : w.ObjectRows) {
      // The beam's vertices, a repeated one dropped and one at a room
      // corner taking the corner's exact place.
      std::vector<Pt> beam;
      for (Pt p : ObjectPoints(f, row.Index)) {
        // A vertex within 0.01 of the one kept before it is a repeat and is skipped.
        if (!beam.empty() && std::hypot(p.x - beam.back().x, p.y - beam.back().y) < 0.01f) continue;
        for (const Pt& c : outline)
          if (Near(p, c, 0.01f)) p = c;
        beam.push_back(p);
      }
      if (beam.size() < 3) continue;
      // The beam's depth from its section: the height of its sides below
      // the ceiling (the default section's when it is not listed).
      FindGirderSection(m, std::string(f.PlanObjects[static_cast<size_t>(row.Index)].Name));
      // MemberDepth is read only after the section lookup just above has set it.
      const float depth = m.MemberDepth;
      // Pieces of one beam are numbered from 0 in clipping order.
      int32_t c = 0;
      for (const auto& piece : ClipPieces(beam, outline)) {
        for (const auto& e : piece) {
          RoomPartRec r;
          r.Kind = -1;
          r.Line = -1;
          r.Member = row.Index;
          r.Piece = c;
          r.Level = depth;
          r.X1 = e.first.x, r.Y1 = e.first.y, r.X2 = e.second.x, r.Y2 = e.second.y;
          pieces.push_back(r);
        }
        ++c;
      }
    }
  }
  room.Beams.End = static_cast<int32_t>(pieces.size());
  // Edges lying on a room line (either way round, 0.01) note the line.
  const int32_t first = room.Beams.First, end = room.Beams.End;
  // Only room lines that exist in the list are matched.
  const int32_t l0 = std::max(room.Lines.First, 0), l1 = std::min(room.Lines.End, static_cast<int32_t>(lines.size()));
  for (int32_t k = first; k < end; ++k) {
    RoomPartRec& p = pieces[static_cast<size_t>(k)];
    for (int32_t i = l0; i < l1; ++i) {
      const CpxRoomLine& a = lines[static_cast<size_t>(i)];
      // The last line pairs with the first, closing the outline.
      const CpxRoomLine& b = lines[static_cast<size_t>(i + 1 < l1 ? i + 1 : l0)];
      const bool same = Near({p.X1, p.Y1}, {a.X1, a.Y1}, 0.01f) && Near({p.X2, p.Y2}, {b.X1, b.Y1}, 0.01f);
      const bool reversed = Near({p.X1, p.Y1}, {b.X1, b.Y1}, 0.01f) && Near({p.X2, p.Y2}, {a.X1, a.Y1}, 0.01f);
      if (same || reversed) {
        p.Line = i;
        break;
      }
    }
  }
  // Inside edges that another beam's inside edge runs back along.
  std::vector<bool> inside(pieces.size(), false);
  // The inside set is taken before matching, so giving an edge a partner's member in Line does not
  // stop that partner from matching back.
  for (int32_t k = first; k < end; ++k) inside[static_cast<size_t>(k)] = pieces[static_cast<size_t>(k)].Line == -1;
  for (int32_t k = first; k < end; ++k) {
    RoomPartRec& p = pieces[static_cast<size_t>(k)];
    if (!inside[static_cast<size_t>(k)]) continue;
    for (int32_t q = first; q < end; ++q) {
      const RoomPartRec& o = pieces[static_cast<size_t>(q)];
      // Only edges of different beams that run exactly opposite (0.001) are paired.
      if (o.Member == p.Member || !inside[static_cast<size_t>(q)]) continue;
      if (Near({p.X1, p.Y1}, {o.X2, o.Y2}, 0.001f) && Near({p.X2, p.Y2}, {o.X1, o.Y1}, 0.001f)) {
        p.Kind = q;
        p.Line = o.Member;
        break;
      }
    }
  }
  // Mark is reset on this room's edges only.
  for (int32_t k = first; k < end; ++k) pieces[static_cast<size_t>(k)].Mark = 0;
  WriteRoomList(f, kFiniRoomBeams, pieces);
}

// Appends one opening record per fixture whose host wall backs a room line of this room, with two
// points on that face and two carried across the wall.
void RegisterRoomOpenings(PlanModel& m, FiniWork&, CpxRoom& room) {
  PlanFloor& f = m.Cur();
  std::vector<CpxRoomOpening> recs = ReadRoomList<CpxRoomOpening>(f, kFiniRoomOpenings);
  room.Openings.First = static_cast<int32_t>(recs.size());
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  const int32_t l0 = std::max(room.Lines.First, 0), l1 = std::min(room.Lines.End, static_cast<int32_t>(lines.size()));
  const int32_t objects = static_cast<int32_t>(f.PlanObjects.size());
  for (size_t o = 0; o < f.FixAll.size(); ++o) {
    const FixAllRec& fix = f.FixAll[o];
    const int32_t host = fix.FixLink;
    if (host < 0 || host >= objects) continue;
    // The wall's axis, where its nodes give one.
    const bool axis = GetObjectAxisEnds(m, m.CurFloor, host);
    // Stays all zero when the host gives no axis, and is then not tested.
    GeoSeg axisLine{};
    if (axis) {
      ExtendSegment(m.WorkSeg.x1, m.WorkSeg.y1, m.WorkSeg.x2, m.WorkSeg.y2, 5);
      // CpxWorkLine is copied at once because the later geometry calls overwrite it.
      axisLine = CpxWorkLine;
    }
    for (int32_t i = l0; i < l1; ++i) {
      const CpxRoomLine& a = lines[static_cast<size_t>(i)];
      // Only lines backed by the fixture's host wall are considered.
      if (a.Back != host) continue;
      const CpxRoomLine& b = lines[static_cast<size_t>(i + 1 < l1 ? i + 1 : l0)];
      const GeoSeg L{a.X1, a.Y1, b.X1, b.Y1};
      GeoPoint hit;
      IntersectMode = kIntersectNormal;
      // A room line the wall's axis crosses is skipped, and the next line on the same host is
      // tried.
      if (axis && IntersectSegments(axisLine, L, hit)) continue;
      MakePerpendicularLine(L.x1, L.y1, L.x2, L.y2, fix.FixA, fix.FixB);
      const GeoSeg perp = CpxWorkLine;
      GeoPoint foot;
      IntersectMode = kIntersectNormal;
      // The fixture point must drop square onto the face segment itself.
      if (!IntersectSegments(perp, L, foot)) continue;
      int32_t fit = FindTategIndex(m, fix.FixName);
      // An unknown fitting name falls back to fitting 0.
      if (fit == kPlanNone) fit = 0;
      const float half = static_cast<size_t>(fit) < m.PlanFittings.size()
                             ? std::fabs(m.PlanFittings[static_cast<size_t>(fit)].MinX)
                             : 0.0f;
      CpxRoomOpening rec;
      rec.Line = host;
      rec.Opening = static_cast<int32_t>(o);
      // ExtendSegment leaves L, lengthened by 5, in CpxWorkLine right before the circle hits are
      // taken.
      ExtendSegment(L.x1, L.y1, L.x2, L.y2, 5);
      IntersectCircleWorkLine(foot.x, foot.y, half);
      GeoPoint c1{CircleHits.x1, CircleHits.y1}, c2{CircleHits.x2, CircleHits.y2};
      for (GeoPoint* c : {&c1, &c2}) {
        if (std::fabs(c->x - L.x1) < 0.01f) c->x = L.x1;
        if (std::fabs(c->y - L.y1) < 0.01f) c->y = L.y1;
      }
      // P0 is the hit nearer L's start; with L from (0,0) to (10,0) and hits (4.5,0) and (3.5,0),
      // P0 is (3.5,0).
      if (std::hypot(c2.x - L.x1, c2.y - L.y1) < std::hypot(c1.x - L.x1, c1.y - L.y1)) std::swap(c1, c2);
      rec.X[0] = c1.x, rec.Y[0] = c1.y, rec.X[1] = c2.x, rec.Y[1] = c2.y;
      // P1 and then P0 carried square across the wall to its other face.
      const std::vector<Pt> wall = ObjectPoints(f, host);
      // P1's crossing goes to corner 2 and P0's to corner 3, so the four points go round the
      // opening.
      for (int32_t k : {1, 0}) {
        MakePerpendicularLine(L.x1, L.y1, L.x2, L.y2, rec.X[static_cast<size_t>(k)], rec.Y[static_cast<size_t>(k)]);
        const GeoSeg across = CpxWorkLine;
        const size_t corner = k == 1 ? 2 : 3;
        for (size_t e = 0; e < wall.size(); ++e) {
          const Pt s = wall[e], t = wall[(e + 1) % wall.size()];
          ExtendSegment(s.x, s.y, t.x, t.y, 1);
          const GeoSeg edge = CpxWorkLine;
          GeoPoint x;
          IntersectMode = kIntersectNormal;
          if (!IntersectSegments(across, edge, x)) continue;
          // A crossing within 0.03 of the point itself is the face it starts on, so the search
          // goes on to the far face.
          if (std::fabs(x.x - rec.X[static_cast<size_t>(k)]) <= 0.03f &&
              std::fabs(x.y - rec.Y[static_cast<size_t>(k)]) <= 0.03f)
            continue;
          for (const Pt& end : {s, t}) {
            if (std::fabs(x.x - end.x) < 0.03f) x.x = end.x;
            if (std::fabs(x.y - end.y) < 0.03f) x.y = end.y;
          }
          rec.X[corner] = x.x, rec.Y[corner] = x.y;
          break;
        }
      }
      recs.push_back(rec);
      // Only the first qualifying room line gets a record for each fixture.
      break;
    }
  }
  room.Openings.End = static_cast<int32_t>(recs.size());
  WriteRoomList(f, kFiniRoomOpenings, recs);
}

// Flags the room, then collects columns, beams and openings in that order and clears every object
// flag at the end.
void RegisterRoomParts(PlanModel& m, FiniWork& w, CpxRoom& room) {
  room.Flag = 1;
  CollectInnerColumns(m, w, room);
  CollectInnerBeams(m, w, room);
  RegisterRoomOpenings(m, w, room);
  for (CpxPlanObject& o : m.Cur().PlanObjects) o.Flag = 0;
}

}  // namespace vorb
