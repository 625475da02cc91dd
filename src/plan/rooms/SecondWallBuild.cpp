// Building a placed secondary wall: its axis as new points and nodes, its
// pieces between the members it runs through, and for each piece the wall
// object with its corners inserted into the outlines it meets.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/OutlineKernel.h"
#include "plan/network/PlanLevels.h"
#include "plan/network/PlanLinks.h"
#include "plan/network/PlanNetwork.h"
#include "plan/network/PlanRegions.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/rooms/SecondWall.h"
#include "plan/rooms/SecondWallGeo.h"

namespace vorb {

using namespace wall2;

namespace {

// A point where the new axis is cut, with its distance from the start so the cuts can be ordered
// along the wall.
struct AxisPoint {
  GeoPoint P;
  double Dist = 0;
};

// Stable sort by distance from the start.
template <class T>
void SortByDist(std::vector<T>& v) {
  // The sort is stable, so points at equal distance keep the order in which they were collected.
  std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.Dist < b.Dist; });
}

// True when the end is taken from the two boxes Edit8 and Edit9 as x and y offsets from the start,
// rather than from a length along the axis.
bool FreeDirection(const MemberPanelInput& p) { return p.Direction == 0 && !p.Check9; }

// The object is a wall of the floor still waiting to be glued: the new
// wall neither stops on it nor is cut by it.
bool AwaitsGlue(const PlanModel& m, int32_t object) {
  return std::any_of(m.GlueNeeded.begin(), m.GlueNeeded.end(), [&](const GlueNeedRec& g) { return g.Wall == object; });
}

// The node spans, from the first to the last axis point, a wall waiting to
// be glued.
bool SpansGlueWall(const PlanModel& m, const CpxNode& n) {
  // A node counts when NodePoint gives the same result for its start point as for a glue-waiting
  // wall's start link, and likewise for its end point and end link; such nodes do not cut the new
  // axis.
  const PlanFloor& fl = m.Floor(m.CurFloor);
  for (const GlueNeedRec& g : m.GlueNeeded) {
    if (!planops::ValidIndex(g.Wall, fl.PlanObjects.size())) continue;
    const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(g.Wall)];
    if (NodePoint(n.StartPoint) == NodePoint(o.Links[kStartPoint]) &&
        NodePoint(n.EndPoint) == NodePoint(o.Links[kEndPoint]))
      return true;
  }
  return false;
}

}  // namespace

// Settles the wall's end, then turns the axis from Start to that end into new points and nodes.
// The undo snapshot is taken before anything is appended. Returns false, with nothing added, when
// the end lies within 1 cm of the start.
bool BuildWall2Axis(PlanModel& m, Wall2State& s, const MemberPanelInput& p, size_t placement) {
  PlanFloor& fl = m.Cur();
  const GeoPoint st = s.Start;
  GeoPoint e = s.End;
  // The axis lengthened by 10 m, so stop lines and typed lengths that fall past the current end
  // still meet it.
  const GeoSeg a10 = Ext(Seg(st, e), 10);
  GeoPoint c;
  // The end is chosen in this order: the stop point, the highlighted stop, PlaceMode 4 (End kept
  // as it is), the later walls of an allocation, the two offset boxes, and finally the typed
  // length in Edit5.
  if (Has(s.StopPoint)) {
    // Every wall of an allocation ends on its own axis at the stop line.
    if (placement == 0 || !CrossExt(a10, 0, s.StopLine, 100, c)) c = s.StopPoint;
    e = c;
    // Clearing the stop object here means the split and the pieces see no stop member when the end
    // came from a stop point.
    s.StopMarkShown = false;
    s.StopObject = kPlanNone;
  } else if (s.StopMarkShown) {
    GeoSeg line{};
    bool haveLine = false;
    if (!s.StopIsEdge) {
      if (planops::ValidIndex(s.StopNode, fl.Nodes.size())) {
        line = NodeLine(fl, fl.Nodes[static_cast<size_t>(s.StopNode)]);
        haveLine = true;
      }
    } else if (planops::ValidIndex(s.StopObject, fl.PlanObjects.size())) {
      const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(s.StopObject)];
      // For a column (Kind 1), the line is the column's node across the wall's direction; for
      // beams and walls (Kind 2 and 5), it is the object's own axis.
      if (o.Kind == 1) haveLine = ColumnNodeAcross(fl, s.StopObject, Dir(Seg(st, e)), 0.01f, line);
      if (o.Kind == 2 || o.Kind == 5) {
        line = ObjectAxis(fl, o);
        haveLine = true;
      }
    }
    // If no such line is found, or it does not meet the lengthened axis, the end is left where the
    // pointer put it.
    if (haveLine && CrossExt(line, 10, a10, 0, c)) e = c;
  } else if (p.PlaceMode == 4) {
  } else if (placement > 0) {
    // The walls after the first of an allocation keep its run.
    e = {st.x + s.FirstRun.x, st.y + s.FirstRun.y};
  } else if (FreeDirection(p)) {
    // The boxes hold millimetres, so "1500" and "0" put the end 1.5 m along x from the start.
    e = {st.x + static_cast<float>(std::atof(p.Edit8.c_str()) / 1000),
         st.y + static_cast<float>(std::atof(p.Edit9.c_str()) / 1000)};
  } else {
    const auto r = static_cast<float>(std::atof(p.Edit5.c_str()) / 1000);
    // AtDistance gives up to two points at distance r from the origin. A point is dropped when its
    // perpendicular does not land on the lengthened axis.
    std::array<GeoPoint, 2> q = AtDistance(s.Origin, r, a10);
    // A length reaching past the line lengthened by 10 m still ends at that
    // distance along the axis.
    for (GeoPoint& x : q)
      if (Has(x) && !IntersectSegments(Perp(a10, x), a10, c)) x = {kPlanNotSet, kPlanNotSet};
    GeoPoint t;
    // With no point left, the end is placed r along the start-to-end direction, measured from the
    // origin. With one point left, that point is used. With two, the one nearer the current end is
    // used.
    if (!Has(q[0]) && !Has(q[1])) {
      const double len = Dist(st, e);
      if (len <= 0) return false;
      t = {static_cast<float>(s.Origin.x + (e.x - st.x) / len * r), static_cast<float>(s.Origin.y + (e.y - st.y) / len * r)};
    } else if (!Has(q[0])) {
      t = q[1];
    } else if (!Has(q[1])) {
      t = q[0];
    } else {
      t = Dist(q[0], e) < Dist(q[1], e) ? q[0] : q[1];
    }
    // Only a coordinate that differs from the start by more than 0.1 m is replaced, so a straight
    // wall stays straight. For example, with start (0,0), end (5,0.02) and t (3,0.019), the end
    // becomes (3,0.02).
    if (std::fabs(e.x - st.x) > 0.1f) e.x = t.x;
    if (std::fabs(e.y - st.y) > 0.1f) e.y = t.y;
  }
  s.End = e;
  // Only the first wall of an allocation sets the run that every later wall copies.
  if (placement == 0) s.FirstRun = {e.x - st.x, e.y - st.y};
  // A wall ending on its start is not built.
  if (Dist(st, e) < 0.01) return false;

  const float theta = Dir(Seg(st, e));
  std::vector<AxisPoint> pts{{st, 0}};
  for (const CpxNode& n : fl.Nodes) {
    // Deleted nodes (negative Flag), nodes spanning a glue-waiting wall, and nodes parallel to the
    // axis within 0.1 cannot cut it.
    if (n.Flag < 0 || SpansGlueWall(m, n)) continue;
    const GeoSeg l = NodeLine(fl, n);
    if (Parallel(Dir(l), theta, 0.1f)) continue;
    if (IntersectSegments(l, Seg(st, e), c)) pts.push_back({c, Dist(c, st)});
  }
  pts.push_back({e, Dist(e, st)});
  // Points within 1 cm of an already kept point are dropped, and the first one wins. The start
  // therefore always survives, and a crossing within 1 cm of the end replaces the end.
  std::vector<AxisPoint> kept;
  for (const AxisPoint& a : pts)
    if (std::none_of(kept.begin(), kept.end(), [&](const AxisPoint& k) { return planops::NearPoint(k.P, a.P, 0.01f); }))
      kept.push_back(a);
  SortByDist(kept);

  s.AxisFirstPoint = static_cast<int32_t>(fl.Points.size());
  // The first node on an empty floor takes owner key 1.
  const int32_t key = (fl.Nodes.empty() ? 0 : fl.Nodes.back().Line) + 1;
  s.AxisNodeCount = 0;
  // The entry stores the list counts and full copies of the objects and outline vertices, taken
  // before any point of this wall is added.
  s.Undo.push_back({m.CurFloor, static_cast<int32_t>(fl.Points.size()), static_cast<int32_t>(fl.Nodes.size()),
                    static_cast<int32_t>(fl.PlanObjects.size()), true, fl.PlanObjects, fl.OutlineVertices});
  // Each kept point becomes a point, and each pair of neighbours becomes a node. For example,
  // three kept points give three points and two nodes, with Segment 0 and 1.
  for (size_t k = 0; k < kept.size(); ++k) {
    CpxPoint pt;
    pt.X = kept[k].P.x;
    pt.Y = kept[k].P.y;
    fl.Points.push_back(pt);
    if (k + 1 == kept.size()) break;
    CpxNode n;
    n.Line = key;
    n.Segment = s.AxisNodeCount++;
    n.StartPoint = static_cast<int32_t>(fl.Points.size()) - 1;
    n.EndPoint = n.StartPoint + 1;
    fl.Nodes.push_back(n);
  }
  return true;
}

// True when any outline vertex of the object lies within 1 mm of an outline vertex of the base
// object or the stop object. The object must be a valid index.
bool TouchesWall2Ends(const PlanFloor& fl, const Wall2State& s, int32_t object) {
  const std::vector<GeoPoint> mine = planops::OutlinePoints(fl, fl.PlanObjects[static_cast<size_t>(object)]);
  for (const int32_t other : {s.BaseObject, s.StopObject}) {
    if (!planops::ValidIndex(other, fl.PlanObjects.size())) continue;
    for (const GeoPoint q : planops::OutlinePoints(fl, fl.PlanObjects[static_cast<size_t>(other)]))
      for (const GeoPoint v : mine)
        if (planops::NearPoint(v, q, 0.001f)) return true;
  }
  return false;
}

// Cuts the wall from Start to End into pieces at the columns and walls it crosses, then sets out
// which new nodes and points each piece owns. This expects BuildWall2Axis to have run just before,
// with the new nodes still last in the list.
void SplitWall2Pieces(const PlanModel& m, Wall2State& s) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  const GeoSeg se = Seg(s.Start, s.End);
  std::vector<Wall2Piece> cuts;
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    const CpxPlanObject& o = fl.PlanObjects[i];
    const auto idx = static_cast<int32_t>(i);
    // Beams and other kinds never cut the wall. Neither do the end members themselves, nor any
    // wall that is still waiting to be glued.
    if (idx == s.BaseObject || idx == s.StopObject || (o.Kind != 1 && o.Kind != 5) || AwaitsGlue(m, idx)) continue;
    const std::vector<GeoPoint> pts = planops::OutlinePoints(fl, o);
    for (size_t k = 0; k < pts.size(); ++k) {
      GeoPoint c;
      // Only the first outline edge that crosses the wall is used for each object.
      if (!IntersectSegments(se, planops::Edge(pts, k), c)) continue;
      // A member touching the base or the stop object gives no cut; it is still not tested any
      // further.
      if (!TouchesWall2Ends(fl, s, idx)) {
        GeoPoint a;
        if (o.Kind == 5) {
          // A wall ending inside another wall, short of its axis, is not
          // cut there.
          if (!CrossExt(ObjectAxis(fl, o), 10, se, 0, a)) break;
          c = a;
        }
        cuts.push_back({idx, kPlanNone, c, {}, static_cast<float>(Dist(c, s.Start))});
      }
      break;
    }
  }
  // A member crossed at the very start or only beyond the end (the stop
  // wall whose axis lies past a stop on its face) makes no piece.
  const double len = Dist(s.Start, s.End);
  // For example, on a 4 m wall, a cut at 3.995 m is dropped.
  std::erase_if(cuts, [&](const Wall2Piece& c) { return c.Dist <= 0.01 || c.Dist >= len - 0.01; });
  SortByDist(cuts);
  // The first piece always starts at the start point, on the base object.
  s.Pieces = {{s.BaseObject, kPlanNone, s.Start, {}, 0}};
  s.Pieces.insert(s.Pieces.end(), cuts.begin(), cuts.end());
  for (size_t i = 0; i < s.Pieces.size(); ++i) {
    Wall2Piece& pc = s.Pieces[i];
    if (i + 1 < s.Pieces.size()) {
      pc.EndObject = s.Pieces[i + 1].StartObject;
      pc.End = s.Pieces[i + 1].Start;
    } else {
      // Each piece ends where the next one starts. The last piece ends at End, on the stop object
      // if that object is set.
      pc.EndObject = s.StopObject < kPlanNoneLimit ? s.StopObject : kPlanNone;
      pc.End = s.End;
    }
  }
  // The pieces meet at the wall's axis points.
  std::vector<GeoPoint> firsts;
  // These are the start points of the new axis nodes, in axis order.
  for (size_t k = fl.Nodes.size() - static_cast<size_t>(s.AxisNodeCount); k < fl.Nodes.size(); ++k)
    firsts.push_back(PointPos(fl, fl.Nodes[k].StartPoint));
  // Each piece start is moved to the nearest node start, and the previous piece's end is moved
  // with it, so that the pieces join exactly on axis points.
  for (size_t i = 0; i < s.Pieces.size() && !firsts.empty(); ++i) {
    GeoPoint best = firsts[0];
    for (const GeoPoint f : firsts)
      if (Dist(f, s.Pieces[i].Start) < Dist(best, s.Pieces[i].Start)) best = f;
    s.Pieces[i].Start = best;
    if (i > 0) s.Pieces[i - 1].End = best;
  }
  // A piece owns one node, plus one more for each node start whose foot lies strictly inside the
  // piece. Its points run from f to g. For example, with axis points P0 to P3 and a single piece,
  // P1 and P2 lie inside, which gives the span {0, 3, P0, P3}.
  s.Spans.clear();
  int32_t f = s.AxisFirstPoint, g = f, o = 0;
  for (const Wall2Piece& pc : s.Pieces) {
    int32_t count = 1;
    const GeoSeg line = Seg(pc.Start, pc.End);
    for (const GeoPoint q : firsts) {
      GeoPoint c;
      if (IntersectSegments(Perp(line, q), line, c) && !planops::NearPoint(c, pc.Start, 0.001f) &&
          !planops::NearPoint(c, pc.End, 0.001f)) {
        ++count;
        ++g;
      }
    }
    ++g;
    s.Spans.push_back({o, count, f, g});
    f = g;
    o += count;
  }
}

// --- one piece ----------------------------------------------------------------

namespace {

// An outline vertex together with its corner flag (1 for a corner).
struct RingPt {
  GeoPoint P;
  uint8_t Corner = 0;
};

// The object's corner outline: its corner-marked vertices in order.
std::vector<GeoPoint> CornerOutline(const PlanFloor& fl, int32_t object) {
  std::vector<GeoPoint> out;
  const auto [a, z] = planops::Run(fl, fl.PlanObjects[static_cast<size_t>(object)]);
  for (size_t v = a; v < z; ++v)
    if (fl.OutlineVertices[v].VertexFlag == 1) out.push_back({fl.OutlineVertices[v].X, fl.OutlineVertices[v].Y});
  return out;
}

std::vector<GeoPoint> Points(const std::vector<RingPt>& ring) {
  std::vector<GeoPoint> out;
  for (const RingPt& r : ring) out.push_back(r.P);
  return out;
}

// The perimeter cut at its crossings with the closed chain `by`
// (SplitOutlineByLines): the perimeter's pieces as a ring, a piece's start
// a corner when it is a corner of the perimeter; with cutOut also the
// chain's pieces. True when the perimeter was cut.
bool SplitRing(std::vector<RingPt>& into, const std::vector<RingPt>& by, std::vector<RingPt>* cutOut) {
  if (into.size() < 2 || by.size() < 2) return false;
  RegionWork w;
  w.PerimeterSegments = ClosedChain(Points(into));
  w.CutSegments = ClosedChain(Points(by));
  SplitOutlineByLines(w);
  // If the split added no segments, nothing was crossed, and the ring is left as it was.
  if (w.WallSegments.size() <= w.PerimeterSegments.size()) return false;
  const auto corner = [](const std::vector<RingPt>& ring, GeoPoint q) -> uint8_t {
    return std::any_of(ring.begin(), ring.end(),
                       [&](const RingPt& r) { return r.Corner == 1 && planops::NearPoint(r.P, q, 0.001f); });
  };
  std::vector<RingPt> out;
  for (const RegionSeg& r : w.WallSegments) out.push_back({{r.X1, r.Y1}, corner(into, {r.X1, r.Y1})});
  if (cutOut) {
    cutOut->clear();
    for (const RegionSeg& r : w.RegionSegments) cutOut->push_back({{r.X1, r.Y1}, corner(by, {r.X1, r.Y1})});
  }
  into = std::move(out);
  return true;
}

std::vector<RingPt> ObjectRing(const PlanFloor& fl, int32_t object) {
  std::vector<RingPt> ring;
  const auto [a, z] = planops::Run(fl, fl.PlanObjects[static_cast<size_t>(object)]);
  for (size_t v = a; v < z; ++v)
    ring.push_back({{fl.OutlineVertices[v].X, fl.OutlineVertices[v].Y}, fl.OutlineVertices[v].VertexFlag});
  return ring;
}

// The edge of the object crossing the lengthened axis nearest r.
bool ContactEdge(const PlanFloor& fl, int32_t object, const GeoSeg& a10, GeoPoint r, GeoSeg& edge) {
  const std::vector<GeoPoint> pts = planops::OutlinePoints(fl, fl.PlanObjects[static_cast<size_t>(object)]);
  double best = 1e30;
  bool found = false;
  for (size_t k = 0; k < pts.size(); ++k) {
    GeoPoint c;
    const GeoSeg e = planops::Edge(pts, k);
    if (!IntersectSegments(e, a10, c) || !(Dist(c, r) < best)) continue;
    best = Dist(c, r);
    edge = e;
    found = true;
  }
  return found;
}

// The corner moved to where the lengthened side meets the contact edge.
void TrimCorner(GeoPoint& corner, const GeoSeg& side, const GeoSeg& edge) {
  GeoPoint c;
  if (CrossExt(side, 10, edge, 10, c)) corner = c;
}

// For example, "name[x]" gives "name"; text with no bracket is returned whole.
std::string BeforeBracket(const std::string& t) {
  const size_t a = t.find('[');
  return a == std::string::npos ? t : t.substr(0, a);
}

// The previous wall lengthened or shortened so that its outer face meets
// the outer face of the wall continuing from it.
void AdjustContinuedWall(PlanFloor& fl, int32_t object, const std::array<GeoPoint, 4>& c) {
  const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(object)];
  const GeoPoint p = PointPos(fl, o.Links[kStartPoint]);
  const GeoSeg outer = Dist(c[3], p) > Dist(c[0], p) ? Seg(c[2], c[3]) : Seg(c[0], c[1]);
  const std::vector<GeoPoint> pts = planops::OutlinePoints(fl, o);
  std::vector<GeoPoint> hits;
  for (size_t k = 0; k < pts.size() && hits.size() < 2; ++k) {
    GeoPoint h;
    if (!CrossExt(outer, 10, planops::Edge(pts, k), 10, h)) continue;
    if (hits.empty() || !planops::NearPoint(hits[0], h, 0.0011f)) hits.push_back(h);
  }
  const auto [a, z] = planops::Run(fl, o);
  for (const GeoPoint h : hits) {
    size_t best = a;
    for (size_t v = a; v < z; ++v)
      if (Dist({fl.OutlineVertices[v].X, fl.OutlineVertices[v].Y}, h) <
          Dist({fl.OutlineVertices[best].X, fl.OutlineVertices[best].Y}, h))
        best = v;
    // This guard matters only for an empty run, where best equals z and nothing is moved.
    if (best < z) {
      fl.OutlineVertices[best].X = h.x;
      fl.OutlineVertices[best].Y = h.y;
    }
  }
}

}  // namespace

// Builds the wall object for one piece. The steps are: build the rectangle, trim it to the end
// members, insert its corners into the outlines it meets, append the wall, then decide whether the
// next wall chains on from this one.
void BuildWall2Piece(PlanModel& m, Wall2State& s, MemberPanelInput& p, size_t piece) {
  PlanFloor& fl = m.Cur();
  const Wall2Piece pc = s.Pieces[piece];
  const bool last = piece + 1 == s.Pieces.size();
  // A wall placed with a step button ends free, so its last piece has no stop object.
  const bool freeEnd = last && s.StepButton != 0;
  s.BaseObject = pc.StartObject;
  s.StopObject = freeEnd ? kPlanNone : pc.EndObject;
  s.Start = pc.Start;
  s.End = pc.End;
  const float half = Wall2HalfWidth(p);
  const GeoPoint st = s.Start, e = s.End;
  const GeoSeg a10 = Ext(Seg(st, e), 10);
  const bool haveStart = planops::ValidIndex(s.BaseObject, fl.PlanObjects.size());
  const bool haveStop = planops::ValidIndex(s.StopObject, fl.PlanObjects.size());

  // The middle of the start object along the wall's line; a line meeting
  // its corner outline other than twice keeps the piece's start.
  GeoPoint m0 = st;
  bool trimStart = false;
  std::vector<GeoPoint> corners;
  if (haveStart) {
    corners = CornerOutline(fl, s.BaseObject);
    std::vector<GeoPoint> hits;
    for (size_t k = 0; k < corners.size(); ++k) {
      GeoPoint c;
      if (IntersectSegments(a10, planops::Edge(corners, k), c) &&
          std::none_of(hits.begin(), hits.end(), [&](GeoPoint h) { return planops::NearPoint(h, c, 0.001f); }))
        hits.push_back(c);
    }
    // Only a clean pass through the start member's corner outline (two hits) moves the rectangle's
    // start to the member's middle and allows trimming at the start.
    if (hits.size() == 2) {
      m0 = Mid(hits[0], hits[1]);
      trimStart = true;
    }
  }
  const auto a = SidePoints(m0, e, half), b = SidePoints(e, m0, half);
  std::array<GeoPoint, 4> c{a[0], b[0], b[1], a[1]};
  // At zero half width (the virtual partitions), the corners coincide in pairs, so they are not
  // reordered.
  if (half >= 0.001f) {
    GeoPoint x;
    // In a proper rectangle, the diagonals 0–2 and 1–3 cross. If they do not, corners 1 and 2 are
    // swapped.
    if (!IntersectSegments(Seg(c[0], c[2]), Seg(c[1], c[3]), x)) std::swap(c[1], c[2]);
    for (size_t k = 0; k < corners.size(); ++k) {
      const GeoSeg edge = Ext(planops::Edge(corners, k), 10);
      GeoPoint f0, f2;
      if (!IntersectSegments(edge, Seg(c[0], c[1]), f0) || !IntersectSegments(edge, Seg(c[2], c[3]), f2)) continue;
      // The order is reversed so that side 0–1 is the one crossing the first such edge nearer that
      // edge's first end. The start line stays on corners 0 and 3.
      if (Dist(A(edge), f0) > Dist(A(edge), f2)) c = {c[3], c[2], c[1], c[0]};
      break;
    }
  }
  GeoSeg edge;
  if (trimStart && ContactEdge(fl, s.BaseObject, a10, e, edge)) {
    TrimCorner(c[0], Seg(c[0], c[1]), edge);
    TrimCorner(c[3], Seg(c[2], c[3]), edge);
  }
  if (haveStop && ContactEdge(fl, s.StopObject, a10, st, edge)) {
    TrimCorner(c[1], Seg(c[0], c[1]), edge);
    TrimCorner(c[2], Seg(c[2], c[3]), edge);
  }
  // When a previous free wall chains into this one, that wall is reshaped to meet this rectangle.
  if (s.ChainNext && p.Check2 && haveStart && fl.PlanObjects[static_cast<size_t>(s.BaseObject)].Kind == 5)
    AdjustContinuedWall(fl, s.BaseObject, c);

  // The objects at the piece's ends gain the rectangle's corners, the beams
  // it crosses their crossings (which the rectangle gains too).
  std::vector<RingPt> frame{{c[0], 1}, {c[1], 1}, {c[2], 1}, {c[3], 1}};
  std::vector<std::vector<RingPt>> reworked(fl.PlanObjects.size());
  std::vector<bool> isReworked(fl.PlanObjects.size(), false);
  for (const int32_t obj : {s.BaseObject, s.StopObject}) {
    if (!planops::ValidIndex(obj, fl.PlanObjects.size())) continue;
    std::vector<RingPt> ring = ObjectRing(fl, obj);
    // Frame corners within 1 cm of a vertex of an end member are moved onto that vertex, so that
    // the split meets it exactly.
    for (RingPt& f : frame)
      for (const RingPt& v : ring)
        if (planops::NearPoint(f.P, v.P, 0.01f)) f.P = v.P;
    SplitRing(ring, frame, nullptr);
    reworked[static_cast<size_t>(obj)] = std::move(ring);
    isReworked[static_cast<size_t>(obj)] = true;
  }
  std::array<GeoPoint, 4> frameCorners{frame[0].P, frame[1].P, frame[2].P, frame[3].P};
  // Each beam is cut by the frame, and the frame is then replaced by its own cut pieces. Later
  // beams are cut against the frame that already holds the earlier crossings.
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    if (fl.PlanObjects[i].Kind != 2) continue;
    std::vector<RingPt> ring = isReworked[i] ? reworked[i] : ObjectRing(fl, static_cast<int32_t>(i));
    std::vector<RingPt> cut;
    if (!SplitRing(ring, frame, &cut)) continue;
    frame = std::move(cut);
    reworked[i] = std::move(ring);
    isReworked[i] = true;
  }

  // The lists are rebuilt in object order, so every object keeps a contiguous run and its index.
  std::vector<CpxPlanObject> objs;
  std::vector<CpxOutlineVertex> verts;
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    CpxPlanObject o = fl.PlanObjects[i];
    const auto [va, vz] = planops::Run(fl, o);
    o.OutlineFirst = static_cast<int32_t>(verts.size());
    if (isReworked[i]) {
      for (const RingPt& r : reworked[i]) {
        CpxOutlineVertex v;
        v.VertexFlag = r.Corner;
        v.X = r.P.x;
        v.Y = r.P.y;
        verts.push_back(v);
      }
    } else {
      verts.insert(verts.end(), fl.OutlineVertices.begin() + static_cast<std::ptrdiff_t>(va),
                   fl.OutlineVertices.begin() + static_cast<std::ptrdiff_t>(vz));
    }
    o.OutlineEnd = static_cast<int32_t>(verts.size());
    objs.push_back(o);
  }
  const Wall2Span span = s.Spans[piece];
  CpxPlanObject w;
  w.Kind = 5;
  w.Name = BeforeBracket(p.Entry);
  // This is the owner key that BuildWall2Axis gave the new nodes.
  w.Source = fl.Nodes.empty() ? 0 : fl.Nodes.back().Line;
  w.RunFirst = span.NodeOffset;
  w.RunCount = span.NodeCount;
  w.Level1 = w.Level2 = kPlanNotSet;
  w.Spare72 = 0;
  w.Links = {s.BaseObject, span.FirstPoint, s.StopObject, span.EndPoint};
  w.Carried = 0;
  w.HeightType = p.Entry;
  w.OutlineFirst = static_cast<int32_t>(verts.size());
  for (size_t k = 0; k < frame.size(); ++k) {
    const GeoPoint q = frame[k].P;
    // When EntryIndex is at least 2, a frame point within 1 mm of an earlier one is not written
    // again.
    if (p.EntryIndex >= 2 && std::any_of(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(k),
                                         [&](const RingPt& r) { return planops::NearPoint(r.P, q, 0.001f); }))
      continue;
    CpxOutlineVertex v;
    // Only the rectangle's four corners are flagged as corners; beam crossings are not.
    v.VertexFlag = std::any_of(frameCorners.begin(), frameCorners.end(),
                               [&](GeoPoint x) { return planops::NearPoint(x, q, 0.001f); })
                       ? 1
                       : 0;
    v.X = q.x;
    v.Y = q.y;
    verts.push_back(v);
  }
  // The rooms are read from the room lists, not from the objects, so testing them before the swap
  // below gives the same result.
  CollectAffectedRooms(m, s, frameCorners[3]);
  w.OutlineEnd = static_cast<int32_t>(verts.size());
  objs.push_back(w);
  fl.PlanObjects = std::move(objs);
  fl.OutlineVertices = std::move(verts);
  const auto wall = static_cast<int32_t>(fl.PlanObjects.size()) - 1;
  CalcObjectCentre(m, m.CurFloor, wall);
  ResolveHeightType(m, wall);

  // A wall ending free continues: the next one starts from its end.
  s.ChainNext = false;
  p.Check9 = true;
  // A free or stepped end chains the next wall. In measure mode it chains only for a single
  // placement, and measure mode is then switched off.
  if (s.StopObject >= kPlanNoneLimit || freeEnd) {
    if (p.MeasureMode == 0) {
      s.ChainNext = true;
    } else if (s.Placements.size() == 1) {
      s.ChainNext = true;
      p.MeasureMode = 0;
    }
    if (s.ChainNext) p.Check2 = true;
  }
  if (!s.ChainNext) {
    s.BaseObject = kPlanNone;
    s.SubMode = 0;
    return;
  }
  s.BaseObject = wall;
  s.FaceSegs = BuildObjectOutlineSegs(fl, wall);
  s.StartRule = 8;
  const GeoPoint pa = PointPos(fl, span.FirstPoint), pb = PointPos(fl, span.EndPoint);
  GeoPoint bEnd = pb;
  // For a free end, the next start sits where the axis leaves the new wall's outline nearest its
  // end point, not at the axis end.
  if (freeEnd) {
    const std::vector<GeoPoint> pts = planops::OutlinePoints(fl, fl.PlanObjects[static_cast<size_t>(wall)]);
    double best = 1e30;
    for (size_t k = 0; k < pts.size(); ++k) {
      GeoPoint x;
      if (IntersectSegments(Seg(pa, pb), planops::Edge(pts, k), x) && Dist(x, pb) < best) {
        best = Dist(x, pb);
        bEnd = x;
      }
    }
  }
  s.RefPoint = pa;
  s.RefPoint2 = bEnd;
  GeoPoint f;
  // The start is the foot of that point on the axis; the point itself is used when no foot is
  // found.
  s.Start = s.Origin = Foot(Seg(pa, pb), 0, bEnd, f) ? f : bEnd;
  s.SubMode = 2;
}

// Each room not yet listed is tested by whether the point lies within its outline, which is built
// from the first ends of its room lines. Rooms with fewer than three such points are skipped.
void CollectAffectedRooms(const PlanModel& m, Wall2State& s, GeoPoint at) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(fl, kFiniRoomLines);
  for (size_t r = 0; r < rooms.size(); ++r) {
    const auto idx = static_cast<int32_t>(r);
    if (std::find(s.AffectedRooms.begin(), s.AffectedRooms.end(), idx) != s.AffectedRooms.end()) continue;
    // Every room is tested against its own outline.
    std::vector<GeoPoint> outline;
    for (int32_t k = rooms[r].Lines.First; k < rooms[r].Lines.End; ++k)
      if (planops::ValidIndex(k, lines.size()))
        outline.push_back({lines[static_cast<size_t>(k)].X1, lines[static_cast<size_t>(k)].Y1});
    if (outline.size() < 3) continue;
    // PointInOutline reads the outline loaded here, so loading it must come first for every room.
    planops::LoadWorkOutline(outline);
    if (PointInOutline(at.x, at.y, 300)) s.AffectedRooms.push_back(idx);
  }
}

std::string MarkAffectedRooms(PlanModel& m, Wall2State& s) {
  PlanFloor& fl = m.Cur();
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  std::string text;
  for (int32_t r : s.AffectedRooms) {
    // Indexes that are not in the room list are skipped. The list is cleared in every case, but
    // the rooms are written back only when at least one name was added.
    if (!planops::ValidIndex(r, rooms.size())) continue;
    CpxRoom& room = rooms[static_cast<size_t>(r)];
    room.Mark = -1;
    text += "【" + room.Name + "】";
  }
  s.AffectedRooms.clear();
  if (text.empty()) return text;
  WriteRoomList(fl, kFiniRooms, rooms);
  return text + "\r\n\r\n↑上記の部屋が今回の2次壁修正で自動削除されます。部屋の再指定が必要です。";
}

}  // namespace vorb
