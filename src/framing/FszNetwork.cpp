/*
 * Edits the framing grid of one floor: it adds nodes and straight or arc lines, splits members
 * where a new line crosses them, inserts and deletes nodes, deletes members, toggles continuous
 * joints and merges axes. A floor keeps one row of line records (Line) and one of member records
 * (GBW) per axis, parallel with two side tables and a name table. Member records store node
 * indices, shifted by kFszInnerShift below −5555 where the joint is continuous. Any edit that
 * moves or drops members builds a MemberMap from old to new (axis, segment) places and ends with
 * ApplyMemberMap, so openings and region edges follow their members. SizeSideTables runs first so
 * the side tables match the rows being reshaped, and node deletion, member deletion and merging
 * all finish with FszCompactAxisGroups.
 */
#include "framing/FszNetwork.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "framing/FszRegions.h"
#include "framing/FszSpans.h"

namespace vorb {

namespace {

// Converts atan2 angles into turns and back in the count option of FszInsertOnLine.
constexpr double kPi = std::numbers::pi;
// A node reference lost with its node while nodes are deleted.
constexpr int32_t kGone = -1111;
// Stored references below this carry the continuous-joint mark.
constexpr int32_t kJointLimit = -5555;

// F narrows double arithmetic back to the model's float coordinates; Z turns an int32_t index into
// a size_t subscript with no range check of its own.
inline float F(double v) { return static_cast<float>(v); }
inline size_t Z(int32_t v) { return static_cast<size_t>(v); }

// Works in double, so the differences of float coordinates lose no precision before the square
// root.
double Dist(GeoPoint a, GeoPoint b) {
  const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Shows the message and yields false, so a check can refuse in a single return statement.
bool Refuse(const char* text) {
  ShowError(text);
  return false;
}

// The node a stored member reference names (−5555 … −1 never occur but
// for the lost-node marker, which stays as it is).
int32_t Decode(int32_t v) { return v < kJointLimit ? v + kFszInnerShift : v; }
// A node index stored with the continuous mark of the stored value kept.
int32_t KeepMark(int32_t stored, int32_t node) {
  // Example: a stored value below −5555 (a continuous joint) with node 7 after renumbering gives 7
  // − kFszInnerShift, which Decode turns back into 7. A plain stored value is simply replaced by
  // the node.
  return stored < kJointLimit ? node - kFszInnerShift : node;
}

// Arc members keep their ends in counter-clockwise order in the Arc fields, which can differ from
// StColumn and EdColumn. Both helpers strip the continuous mark, so the result is a plain node
// index.
int32_t GbwFirst(const FszGbwRec& r) { return Decode(r.IsArc() ? r.ArcStColumn : r.StColumn); }
int32_t GbwLast(const FszGbwRec& r) { return Decode(r.IsArc() ? r.ArcEdColumn : r.EdColumn); }

// The straight chord between two nodes, in plan metres as NodePos gives them.
GeoSeg SegBetween(const FszEditor& ed, int32_t a, int32_t b) {
  const GeoPoint p = NodePos(ed, a), q = NodePos(ed, b);
  return {p.x, p.y, q.x, q.y};
}

// Takes the centre and radius as member records store them, plus two node indices for the ends.
GeoArc ArcOf(const FszEditor& ed, float cx, float cy, float r, int32_t a, int32_t b) {
  return ArcOf(GeoPoint{cx, cy}, r, NodePos(ed, a), NodePos(ed, b));
}

// --- references of members ------------------------------------------------

// Where the member at (g, s) went: its new place, or g −1 when dropped.
struct Place {
  // The default G of −1 is the dropped marker that ApplyMemberMap tests.
  int32_t G = -1, S = -1;
};
using MemberMap = std::vector<std::vector<Place>>;

// Every edit starts from each member mapped to its own place and then overwrites only the entries
// it moves or drops.
MemberMap IdentityMap(const FszFloor& f) {
  MemberMap m(f.GBW.size());
  for (size_t g = 0; g < f.GBW.size(); ++g) {
    m[g].resize(f.GBW[g].size());
    for (size_t s = 0; s < f.GBW[g].size(); ++s) m[g][s] = {static_cast<int32_t>(g), static_cast<int32_t>(s)};
  }
  return m;
}

// References outside the map's range, kFszNone included, count as unmapped, and ApplyMemberMap
// leaves them untouched.
bool Mapped(const MemberMap& m, int32_t g, int32_t s) {
  return g >= 0 && s >= 0 && Z(g) < m.size() && Z(s) < m[Z(g)].size();
}

// Moves the openings and the regions' boundary-member references along
// with their members. Openings of a dropped member are dropped; a region
// edge of a dropped member is left for the region rebuild.
void ApplyMemberMap(FszFloor& f, const MemberMap& m) {
  // Openings are rebuilt into a new list so that dropped ones can be left out. An opening whose
  // reference lies outside the map is kept as it is.
  std::vector<FixAllRec> kept;
  kept.reserve(f.FixAllList.size());
  for (FixAllRec r : f.FixAllList) {
    if (Mapped(m, r.FixLine, r.FixSeg)) {
      const Place p = m[Z(r.FixLine)][Z(r.FixSeg)];
      if (p.G < 0) continue;
      r.FixLine = p.G;
      r.FixSeg = p.S;
    }
    kept.push_back(r);
  }
  f.FixAllList = std::move(kept);
  // Each of the kFszRegionSlots edge slots of every plate and slab region is remapped. A dropped
  // member sets both the axis and the segment of the slot to kFszNone.
  for (RegionKind k : {RegionKind::RPlate, RegionKind::Slab})
    for (FszSlabRec& r : f.Regions(k))
      for (size_t q = 0; q < Z(kFszRegionSlots); ++q) {
        if (!Mapped(m, r.SLine[q], r.SSeg[q])) continue;
        const Place p = m[Z(r.SLine[q])][Z(r.SSeg[q])];
        r.SLine[q] = p.G < 0 ? kFszNone : p.G;
        r.SSeg[q] = p.G < 0 ? kFszNone : p.S;
      }
}

// Keeps both boundary tables as long as the members of every axis.
void SizeSideTables(FszFloor& f) {
  // Each region kind gets one side record per member, default-constructed where new, and LineName
  // follows the axis count of Line. The edits below index these tables by (axis, segment), so this
  // must run before they do.
  for (RegionKind k : {RegionKind::RPlate, RegionKind::Slab}) {
    auto& sides = f.Sides(k);
    sides.resize(f.GBW.size());
    for (size_t g = 0; g < f.GBW.size(); ++g) sides[g].resize(f.GBW[g].size());
  }
  f.LineName.resize(f.Line.size());
}

// --- nodes --------------------------------------------------------------------

int32_t AddNode(FszEditor& ed, GeoPoint p) {
  // s is pixels per metre. y is subtracted because screen rows grow downward while plan y grows
  // upward. Example: PlanScale 0.05 gives 50 px/m, so a point 2 m right of the plan origin lands
  // 100 px right of PlanOriginX.
  FszFloor& f = ed.Floor;
  const float s = ed.PlanScale * 1000.0f;
  FszXingRec x;
  x.X = p.x;
  x.Y = p.y;
  x.ScreenX = ed.PlanOriginX + RoundI32(static_cast<double>(p.x) * s);
  x.ScreenY = ed.PlanOriginY - RoundI32(static_cast<double>(p.y) * s);
  FszMemberRec n = NewFszNode();
  n.X = p.x;
  n.Y = p.y;
  n.PixX = x.ScreenX;
  n.PixY = x.ScreenY;
  // Xing and ColumnIron are first brought to the length of Column, so the records pushed next
  // share the new node's index.
  f.ColumnIron.resize(f.Column.size());
  f.Xing.resize(f.Column.size());
  f.Xing.push_back(x);
  f.Column.push_back(n);
  f.ColumnIron.push_back(FszIronRec{});
  // The new node's index, as ColumnCount reports it.
  return f.ColumnCount() - 1;
}

// --- splitting a segment ---------------------------------------------------------

// Splits segment seg of axis g at the nodes (in order from its first end):
// the segment ends at the first node, new pieces join the nodes and the
// last piece ends where the segment ended. The member runs on through the
// new nodes (continuous joints) with its name and attributes; openings
// stay on the members they were placed on.
void SplitSegment(FszFloor& f, int32_t g, int32_t seg, const std::vector<int32_t>& nodes) {
  // An empty node list leaves the floor unchanged.
  if (nodes.empty()) return;
  const int32_t k = static_cast<int32_t>(nodes.size());
  auto& line = f.Line[Z(g)];
  auto& gbw = f.GBW[Z(g)];
  // Sizes the side tables before IdentityMap and the side insertion below read them.
  SizeSideTables(f);
  MemberMap map = IdentityMap(f);
  // Members after seg move k places along the row. seg keeps its own place, so its openings and
  // region edges stay with the first piece.
  for (int32_t s = seg + 1; s < static_cast<int32_t>(gbw.size()); ++s) map[Z(g)][Z(s)].S = s + k;

  const FszLineRec ol = line[Z(seg)];
  const FszGbwRec om = gbw[Z(seg)];
  std::vector<FszLineRec> lp;
  std::vector<FszGbwRec> gp;
  // Builds k+1 pieces from copies of the split records. Example: nodes P and Q on A→B give A→P,
  // P→Q and Q→B. The first piece keeps A and the original start code; the last keeps B and the
  // original end code.
  for (int32_t i = 0; i <= k; ++i) {
    FszLineRec l = ol;
    FszGbwRec m = om;
    if (i > 0) {
      const int32_t a = nodes[Z(i - 1)];
      l.StartPoint = l.ArcStart = a;
      // The inner start is stored with kFszInnerShift subtracted, which is the continuous-joint
      // mark that Decode strips. The girder fields, the wall fields and their arc twins all get
      // it.
      m.StColumn = m.ArcStColumn = m.StColumnW = m.ArcStColumnW = a - kFszInnerShift;
      m.EndSt = "C";
      // Later pieces start unselected and with no openings counted; the first piece keeps the
      // original's values.
      m.Sel = m.SelW = 0;
      m.OpenCount = 0;
    }
    if (i < k) {
      const int32_t b = nodes[Z(i)];
      l.EndPoint = l.ArcEnd = b;
      m.EdColumn = m.ArcEdColumn = m.EdColumnW = m.ArcEdColumnW = b - kFszInnerShift;
      m.EndEd = "C";
    }
    lp.push_back(l);
    gp.push_back(m);
  }
  // The original record is replaced in place by its pieces, so the row keeps its order.
  line.erase(line.begin() + seg);
  line.insert(line.begin() + seg, lp.begin(), lp.end());
  gbw.erase(gbw.begin() + seg);
  gbw.insert(gbw.begin() + seg, gp.begin(), gp.end());
  for (RegionKind kind : {RegionKind::RPlate, RegionKind::Slab}) {
    auto& side = f.Sides(kind)[Z(g)];
    // Each new piece gets a copy of the original side record, inserted after it, so every piece
    // shares its region boundary data.
    const FszSideRec copy = side[Z(seg)];
    side.insert(side.begin() + seg + 1, Z(k), copy);
  }
  // Runs last, once the rows have their final shape.
  ApplyMemberMap(f, map);
}

// --- arcs -------------------------------------------------------------------------

// Apex of an arc from P1 counter-clockwise to P2 about C with radius R: the
// point of the chord's perpendicular bisector on the circle first reached
// from P1. False when the bisector misses the circle.
bool ArcApex(GeoPoint p1, GeoPoint p2, GeoPoint c, float r, GeoPoint& apex) {
  // m is the chord's midpoint, which the perpendicular bisector passes through.
  const GeoPoint m{F((static_cast<double>(p1.x) + p2.x) / 2), F((static_cast<double>(p1.y) + p2.y) / 2)};
  GeoPoint a1{}, a2{};
  bool ok = true;
  // A nearly horizontal chord (y values within 0.01) has a vertical bisector. It is taken through
  // the centre, so the candidates are the circle's top and bottom points.
  if (std::fabs(static_cast<double>(p1.y) - p2.y) < 0.01) {
    a1 = {c.x, F(static_cast<double>(c.y) + r)};
    a2 = {c.x, F(static_cast<double>(c.y) - r)};
  } else {
    // The bisector is y = kx + b, with k the negative reciprocal of the chord's slope.
    // Substituting it into (x − cx)² + (y − cy)² = r² gives qa·x² + qb·x + qc = 0.
    const double k = -(static_cast<double>(p1.x) - p2.x) / (static_cast<double>(p1.y) - p2.y);
    const double b = m.y - k * m.x;
    const double qa = k * k + 1, qb = 2 * (k * b - k * c.y - c.x),
                 qc = b * b - 2 * b * c.y + static_cast<double>(c.x) * c.x + static_cast<double>(c.y) * c.y -
                      static_cast<double>(r) * r;
    const double disc = qb * qb - 4 * qa * qc;
    // Both roots are taken only when the discriminant is positive, yet a zero discriminant still
    // reports success.
    if (disc > 0) {
      const double x1 = (-qb + std::sqrt(disc)) / (2 * qa), x2 = (-qb - std::sqrt(disc)) / (2 * qa);
      a1 = {F(x1), F(k * x1 + b)};
      a2 = {F(x2), F(k * x2 + b)};
    }
    ok = disc >= 0;
  }
  // Of the two candidates, the one ArcAngleTurns puts nearer p1 going counter-clockwise is the
  // apex; a tie keeps a1.
  const float t1 = ArcAngleTurns(p1.x, p1.y, c.x, c.y, a1.x, a1.y, r);
  const float t2 = ArcAngleTurns(p1.x, p1.y, c.x, c.y, a2.x, a2.y, r);
  apex = t2 < t1 ? a2 : a1;
  return ok;
}

// --- crossings of a new line ------------------------------------------------------

struct Crossing {
  // Node is filled in at once for an existing node and after AddNode for a new one. Axis and Seg
  // matter only when IsNew is set.
  int32_t Node = kFszNone;
  bool IsNew = false;
  GeoPoint At;
  int32_t Axis = 0, Seg = 0;  // the member a new node splits
  // The distance (straight) or turn (arc) from the new line's start, used to order the chain of
  // nodes.
  double Place = 0;
};

// The meeting points of the new line (straight a → b, or the arc) with a
// member.
int MeetMember(const FszEditor& ed, bool arc, const GeoSeg& ns, const GeoArc& na, const FszGbwRec& r,
               GeoPoint out[2]) {
  // The global IntersectMode is set before each test, since FszNewSegmentClear switches it to
  // kIntersectVerticalPair.
  bool f1 = false, f2 = false;
  GeoPoint p1, p2;
  const int32_t a = GbwFirst(r), b = GbwLast(r);
  IntersectMode = kIntersectNormal;
  // Four cases: straight or arc new line against a straight or an arc member. IntersectArcSegment
  // always takes the arc first.
  if (!r.IsArc()) {
    const GeoSeg ms = SegBetween(ed, a, b);
    if (arc)
      IntersectArcSegment(na, ms, f1, f2, p1, p2);
    else
      f1 = IntersectSegments(ns, ms, p1);
  } else {
    const GeoArc ma = ArcOf(ed, r.CentreX, r.CentreY, r.Radius, a, b);
    if (arc)
      IntersectArcs(na, ma, f1, f2, p1, p2);
    else
      IntersectArcSegment(ma, ns, f1, f2, p1, p2);
  }
  int n = 0;
  // A second point within 0.01 m of the first in both coordinates counts as the same point, so a
  // tangent touch yields a single crossing.
  if (f1) out[n++] = p1;
  if (f2 && (!f1 || std::fabs(static_cast<double>(p2.x) - p1.x) >= 0.01 ||
             std::fabs(static_cast<double>(p2.y) - p1.y) >= 0.01))
    out[n++] = p2;
  return n;
}

// Adds the new line from `from` to `to` (an arc when arc is set, running
// counter-clockwise about its centre) with a node at every crossing.
bool TrimByLine(FszEditor& ed, FszLineTool& t, bool arc, int32_t from, int32_t to, const FszGbwRec& shape) {
  FszFloor& f = ed.Floor;
  // ns serves a straight line and na an arc. For a straight line, shape's centre and radius carry
  // no meaning.
  const GeoSeg ns = SegBetween(ed, from, to);
  const GeoArc na = ArcOf(ed, shape.CentreX, shape.CentreY, shape.Radius, from, to);
  const GeoPoint start = NodePos(ed, from);
  const GeoPoint centre{shape.CentreX, shape.CentreY};

  std::vector<Crossing> hits;
  int32_t newCount = 0;
  for (int32_t g = 0; g < f.GroupCount(); ++g)
    for (int32_t s = 0; s < f.MemberNum(g); ++s) {
      const FszGbwRec& r = f.Gbw(g, s);
      if (r.Kind == kSegDeleted) continue;
      GeoPoint found[2];
      const int count = MeetMember(ed, arc, ns, na, r, found);
      for (int q = 0; q < count; ++q) {
        const GeoPoint h = found[q];
        // A meeting point within 0.1 m in both x and y of a member end is taken as that existing
        // node rather than as a new one.
        auto near = [&](int32_t p) {
          const GeoPoint e = NodePos(ed, p);
          return std::fabs(static_cast<double>(h.x) - e.x) < 0.1 && std::fabs(static_cast<double>(h.y) - e.y) < 0.1;
        };
        int32_t existing = kFszNone;
        if (near(GbwFirst(r))) existing = GbwFirst(r);
        // When both ends are near, the last end wins.
        if (near(GbwLast(r))) existing = GbwLast(r);
        Crossing c;
        if (existing != kFszNone) {
          // The new line's own ends are no crossings.
          if (existing == from || existing == to) continue;
          // An existing node reached through several members is listed once; new points are never
          // merged with each other.
          if (std::any_of(hits.begin(), hits.end(), [&](const Crossing& o) { return !o.IsNew && o.Node == existing; }))
            continue;
          c.Node = existing;
          c.At = NodePos(ed, existing);
        } else {
          c.IsNew = true;
          c.At = h;
          c.Axis = g;
          c.Seg = s;
          ++newCount;
        }
        hits.push_back(c);
      }
    }

  // Capacities, before anything changes.
  const bool restore = !arc && t.ReusedLine != kFszNone;
  // Every limit is checked before MarkRegionsForRebuild or AddNode runs, so a refusal here changes
  // nothing in the floor.
  if (static_cast<int32_t>(hits.size()) > kFszCrossingCapacity) return Refuse(kMsgFszTooManyCrossings);
  if (f.ColumnCount() + newCount > kFszNodeCapacity) return Refuse(kMsgFszTooManyNodes);
  std::vector<int32_t> perAxis(Z(f.GroupCount()), 0);
  for (const Crossing& c : hits)
    if (c.IsNew) ++perAxis[Z(c.Axis)];
  for (int32_t g = 0; g < f.GroupCount(); ++g)
    if (f.MemberNum(g) + perAxis[Z(g)] > kFszSegCapacity) return Refuse(kMsgFszTooManySegments);
  // A revived straight line puts its pieces into the reused axis, which must hold them on top of
  // its own splits. Any other line becomes a new axis and needs one more axis slot.
  if (restore) {
    const int32_t a = t.ReusedLine;
    // A reused axis index beyond the groups is refused without a message.
    if (a >= f.GroupCount()) return false;
    if (!hits.empty() && f.MemberNum(a) + perAxis[Z(a)] + static_cast<int32_t>(hits.size()) > kFszSegCapacity)
      return Refuse(kMsgFszTooManySegments);
  } else if (f.GroupCount() + 1 > kFszLineCapacity) {
    return Refuse(kMsgFszTooManyAxes);
  }

  // The floor changes only from this point on.
  MarkRegionsForRebuild(f);
  for (Crossing& c : hits)
    if (c.IsNew) c.Node = AddNode(ed, c.At);

  // Split the crossed axes. A new node splits a piece of the member it was
  // found on, the piece chosen by its distance (or turn) from that member's
  // first end.
  for (int32_t g = 0; g < f.GroupCount(); ++g) {
    // origin[i] names the original member that each current piece of axis g came from. This lets
    // several crossings on one member find its pieces after earlier splits.
    if (perAxis[Z(g)] == 0) continue;
    std::vector<int32_t> origin(Z(f.MemberNum(g)));
    for (size_t i = 0; i < origin.size(); ++i) origin[i] = static_cast<int32_t>(i);
    for (const Crossing& c : hits) {
      if (!c.IsNew || c.Axis != g) continue;
      // first … end is the run of pieces descended from c.Seg.
      const long first = std::find(origin.begin(), origin.end(), c.Seg) - origin.begin();
      long end = first;
      while (end < static_cast<long>(origin.size()) && origin[Z(static_cast<int32_t>(end))] == c.Seg) ++end;
      const FszGbwRec base = f.Gbw(g, static_cast<int32_t>(first));
      const GeoPoint s0 = NodePos(ed, GbwFirst(base));
      auto measure = [&](GeoPoint q) {
        return base.IsArc() ? static_cast<double>(ArcAngleTurns(s0.x, s0.y, base.CentreX, base.CentreY, q.x, q.y,
                                                                base.Radius))
                            : Dist(s0, q);
      };
      const double at = measure(c.At);
      // Example: a member crossed 2 m and 5 m from its start. The 2 m split gives pieces starting
      // at 0 and 2 m; for 5 m no later piece starts beyond it, so split stays at end − 1. In the
      // other order, the 2 m crossing finds the piece starting at 5 m and splits the one before
      // it.
      long split = end - 1;
      for (long p = first + 1; p < end; ++p)
        if (measure(NodePos(ed, GbwFirst(f.Gbw(g, static_cast<int32_t>(p))))) > at) {
          split = p - 1;
          break;
        }
      SplitSegment(f, g, static_cast<int32_t>(split), {c.Node});
      origin.insert(origin.begin() + split + 1, c.Seg);
      // Split arc pieces need their apex and rise recomputed for their new ends.
      if (f.Gbw(g, static_cast<int32_t>(split)).IsArc()) {
        FszRecalcLineArcs(ed, g, static_cast<int32_t>(split), static_cast<int32_t>(split + 1));
        FszRecalcMemberArcs(ed, g, static_cast<int32_t>(split), static_cast<int32_t>(split + 1));
      }
    }
  }

  // Order the crossings along the new line.
  for (Crossing& c : hits)
    c.Place = arc ? static_cast<double>(ArcAngleTurns(start.x, start.y, centre.x, centre.y, c.At.x, c.At.y,
                                                      shape.Radius))
                  : Dist(start, c.At);
  // stable_sort keeps crossings at equal places in the order they were found.
  std::stable_sort(hits.begin(), hits.end(), [](const Crossing& a, const Crossing& b) { return a.Place < b.Place; });
  // chain lists every node of the new line in order: from, the crossings, then to.
  std::vector<int32_t> chain{from};
  for (const Crossing& c : hits) chain.push_back(c.Node);
  chain.push_back(to);

  if (restore) {
    // With no crossings, the revived records already form the line and nothing more is added.
    if (hits.empty()) return true;
    const int32_t a = t.ReusedLine, v = t.ReusedSeg;
    // The chain is turned to run the same way as the reused segment when that segment ends where
    // the chain starts.
    if (f.Line[Z(a)][Z(v)].EndPoint == chain.front()) std::reverse(chain.begin(), chain.end());
    const int32_t k = static_cast<int32_t>(hits.size());
    SizeSideTables(f);
    MemberMap map = IdentityMap(f);
    // k records are inserted after v, and the members after v shift k places.
    for (int32_t s = v + 1; s < f.MemberNum(a); ++s) map[Z(a)][Z(s)].S = s + k;
    auto& line = f.Line[Z(a)];
    auto& gbw = f.GBW[Z(a)];
    line.insert(line.begin() + v + 1, Z(k), FszLineRec{});
    gbw.insert(gbw.begin() + v + 1, Z(k), NewFszGbw());
    for (RegionKind kind : {RegionKind::RPlate, RegionKind::Slab}) {
      auto& side = f.Sides(kind)[Z(a)];
      side.insert(side.begin() + v + 1, Z(k), FszSideRec{});
    }
    // The k+1 pieces overwrite v … v+k with fresh member records whose ends are all "A".
    for (int32_t i = 0; i <= k; ++i) {
      FszLineRec l;
      l.StartPoint = chain[Z(i)];
      l.EndPoint = chain[Z(i + 1)];
      line[Z(v + i)] = l;
      FszGbwRec m = NewFszGbwOn(l);
      m.EndSt = m.EndEd = "A";
      gbw[Z(v + i)] = m;
    }
    ApplyMemberMap(f, map);
    return true;
  }

  // The new axis takes the next group index.
  const int32_t axis = f.GroupCount();
  std::vector<FszLineRec> line;
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    FszLineRec l;
    l.StartPoint = chain[i];
    l.EndPoint = chain[i + 1];
    if (arc) {
      l.Kind = kSegArc;
      l.ArcStart = chain[i];
      l.ArcEnd = chain[i + 1];
      l.Radius = shape.Radius;
      l.CentreX = shape.CentreX;
      l.CentreY = shape.CentreY;
    }
    line.push_back(l);
  }
  // Openings still recorded for the new axis's index belong to no member.
  std::erase_if(f.FixAllList, [&](const FixAllRec& r) { return r.FixLine == axis; });
  f.Line.push_back(line);
  // LineName is first brought to the new axis's index, so the pushed name lines up with it.
  f.LineName.resize(Z(axis));
  f.LineName.push_back(GridName{});
  f.GBW.emplace_back();
  const int32_t n = static_cast<int32_t>(line.size());
  // Line arcs are recomputed only once the row is in Line, because the recalculation reads it from
  // the floor.
  if (arc) FszRecalcLineArcs(ed, axis, 0, n - 1);
  for (int32_t i = 0; i < n; ++i) {
    FszGbwRec m = NewFszGbwOn(f.Line[Z(axis)][Z(i)]);
    // Only the two outer ends of the new axis are "A"; the joints between its pieces are "C".
    m.EndSt = i == 0 ? "A" : "C";
    m.EndEd = i == n - 1 ? "A" : "C";
    f.GBW[Z(axis)].push_back(m);
  }
  // Gives the new axis its side records before the member arcs are recomputed.
  SizeSideTables(f);
  if (arc) FszRecalcMemberArcs(ed, axis, 0, n - 1);
  return true;
}

}  // namespace

// --- adding lines ------------------------------------------------------------------

bool FszNewSegmentClear(const FszEditor& ed, int32_t a, int32_t b) {
  // Fails when any other node lies on the straight segment a–b; each node is tested as a
  // zero-length segment in kIntersectVerticalPair mode. Nodes whose crossing record has a negative
  // State are passed over, as are nodes beyond the Xing table.
  const GeoSeg line = SegBetween(ed, a, b);
  for (int32_t k = 0; k < ed.Floor.ColumnCount(); ++k) {
    if (k == a || k == b) continue;
    if (k < ed.Floor.XingCount() && ed.Floor.Xing[Z(k)].State < 0) continue;
    const GeoPoint p = NodePos(ed, k);
    GeoPoint hit;
    IntersectMode = kIntersectVerticalPair;
    const bool on = IntersectSegments(line, GeoSeg{p.x, p.y, p.x, p.y}, hit);
    if (on) return false;
  }
  return true;
}

bool FszReviveLineSegments(FszEditor& ed, FszLineTool& t) {
  FszFloor& f = ed.Floor;
  // Clears the reuse result first, so callers see kFszNone unless a line is revived.
  t.ReusedLine = t.ReusedSeg = kFszNone;
  const int32_t p1 = t.PickStart, p2 = t.PickEnd;
  if (p1 == p2) return Refuse(kMsgFszSameNode);
  const GeoPoint a = NodePos(ed, p1), b = NodePos(ed, p2);
  // d is the direction of the picks in turns, from start to end, sign included.
  const float d = LineAngleTurns(a.x, a.y, b.x, b.y);
  for (int32_t L = 0; L < f.LineCount(); ++L) {
    const auto& segs = f.Line[Z(L)];
    const int32_t n = static_cast<int32_t>(segs.size());
    int32_t first = -1, other = kFszNone;
    // Finds the first segment of the line that starts at either pick. The other pick must then be
    // the end of some segment of the same line.
    for (int32_t s = 0; s < n && first < 0; ++s) {
      if (segs[Z(s)].StartPoint == p1) {
        first = s;
        other = p2;
      } else if (segs[Z(s)].StartPoint == p2) {
        first = s;
        other = p1;
      }
    }
    if (first < 0) continue;
    int32_t last = -1;
    // The end segment is searched from the row's start, not from first.
    for (int32_t s = 0; s < n && last < 0; ++s)
      if (segs[Z(s)].EndPoint == other) last = s;
    if (last < 0) continue;
    // The last straight or arc segment in first … last decides, unless one of them refuses.
    // Segments of neither kind leave the verdict unchanged.
    enum { kNone, kSkip, kRefuse } verdict = kNone;
    for (int32_t s = first; s <= last && verdict != kRefuse; ++s) {
      const FszLineRec& g = segs[Z(s)];
      if (g.Kind == kSegStraight) {
        const GeoPoint q1 = NodePos(ed, g.StartPoint), q2 = NodePos(ed, g.EndPoint);
        const float e = LineAngleTurns(q1.x, q1.y, q2.x, q2.y);
        // Directions keep their sign: a line mirror to this one is another line.
        verdict = std::fabs(static_cast<double>(d) - e) < 0.001 ? kRefuse : kSkip;
      } else if (g.Kind == kSegArc) {
        verdict = kSkip;
      }
    }
    if (verdict == kRefuse) return Refuse(kMsgFszOnExistingLine);
    if (verdict == kSkip) continue;
    // Only when no segment in the range is straight or arc (kSegDeleted ones, for instance) does
    // the range come back as straight segments, and the line is then recorded as reused.
    for (int32_t s = first; s <= last; ++s) {
      f.Line[Z(L)][Z(s)].Kind = kSegStraight;
      f.GBW[Z(L)][Z(s)].Kind = kSegStraight;
    }
    // first > last revives nothing and records no reuse, yet it still ends the search.
    if (first <= last) {
      t.ReusedLine = L;
      t.ReusedSeg = first;
    }
    return true;
  }
  // Finding no matching line is no refusal; the new line is simply added.
  return true;
}

bool FszAddStraightLine(FszEditor& ed, FszLineTool& t) {
  const int32_t n = ed.Floor.ColumnCount();
  // Both picks must be existing node indices.
  if (t.PickStart < 0 || t.PickEnd < 0 || t.PickStart >= n || t.PickEnd >= n) return false;
  // Picking the same node twice skips the clearance test; FszReviveLineSegments then refuses it.
  if (t.PickStart != t.PickEnd && !FszNewSegmentClear(ed, t.PickStart, t.PickEnd))
    return Refuse(kMsgFszPointOnNewLine);
  if (!FszReviveLineSegments(ed, t)) return false;
  // Regions are marked here, and TrimByLine marks them again once its checks pass.
  MarkRegionsForRebuild(ed.Floor);
  return TrimByLine(ed, t, false, t.PickStart, t.PickEnd, FszGbwRec{});
}

bool FszCalcArcCentre(FszEditor& ed, FszLineTool& t, double sagitta) {
  const int32_t n = ed.Floor.ColumnCount();
  if (t.PickStart < 0 || t.PickEnd < 0 || t.PickStart >= n || t.PickEnd >= n) return false;
  // The other side exchanges the picks; a refusal leaves them as they were.
  int32_t from = t.PickStart, to = t.PickEnd;
  if (t.ArcSide == -1) std::swap(from, to);
  const GeoPoint p1 = NodePos(ed, from), p2 = NodePos(ed, to);
  const double fs = sagitta;
  const double dx = static_cast<double>(p1.x) - p2.x, dy = static_cast<double>(p1.y) - p2.y;
  const double h = std::sqrt(dx * dx + dy * dy) / 2;
  // r = (h² + fs²)/(2fs). Example: an 8 m chord (h = 4) with a 2 m sagitta gives r = 2 + (16 −
  // 4)/4 = 5, so the centre lies 3 m from the chord's midpoint.
  const double r = fs + (h * h - fs * fs) / (2 * fs);
  // m is the chord's midpoint.
  const GeoPoint m{F(p2.x + dx / 2), F(p2.y + dy / 2)};
  const bool flipped = t.ArcSide == -1;
  GeoPoint c, a1, a2;
  double u1 = 0, u2 = 0;
  // For chords along an axis, the centre sits r − fs from the chord. It lies below a horizontal
  // chord, or left of a vertical one, unless flipped; r < fs moves it to the other side.
  const bool vertical = std::fabs(dx) < 0.001, horizontal = std::fabs(dy) < 0.001;
  if (horizontal) {
    c = {m.x, F(flipped ? p1.y + (r - fs) : p1.y - (r - fs))};
    // a1 and a2 are the points fs either side of the midpoint along the bisector; u1 and u2 are
    // their distances from the centre.
    a1 = {m.x, F(m.y + fs)};
    a2 = {m.x, F(m.y - fs)};
    u1 = std::fabs(static_cast<double>(c.y) - a1.y);
    u2 = std::fabs(static_cast<double>(c.y) - a2.y);
  } else if (vertical) {
    c = {F(flipped ? p1.x + (r - fs) : p1.x - (r - fs)), m.y};
    a1 = {F(m.x + fs), m.y};
    a2 = {F(m.x - fs), m.y};
    u1 = std::fabs(static_cast<double>(c.x) - a1.x);
    u2 = std::fabs(static_cast<double>(c.x) - a2.x);
  } else {
    // A half circle: the centre is the chord's middle, where the bisector
    // only touches the circle of radius r about P1; which side the arc
    // takes cannot be told from there, so no centre is offered.
    if (std::fabs(r - fs) < 0.001) return Refuse(kMsgFszConcentric);
    // General chord: the bisector y = kx + b is cut with the circle of radius r about p1. qc is
    // half the linear coefficient, so the roots are (−qc ± √disc)/qa.
    const double k = -dx / dy, b = m.y - k * m.x;
    const double qa = k * k + 1, qc = k * (b - p1.y) - p1.x,
                 qe = static_cast<double>(p1.x) * p1.x + (b - p1.y) * (b - p1.y) - r * r;
    const double disc = qc * qc - qa * qe;
    if (disc < 0) return Refuse(kMsgFszNoCentre);
    if (disc == 0) return Refuse(kMsgFszConcentric);
    // The side picks the root: + when unflipped, − when flipped.
    const double cx = flipped ? (-qc - std::sqrt(disc)) / qa : (std::sqrt(disc) - qc) / qa;
    c = {F(cx), F(k * cx + b)};
    // The two points of the bisector at distance r from the centre.
    const double ux = 1 / std::sqrt(qa), uy = k / std::sqrt(qa);
    // Both a1 and a2 lie on the circle. u is fs minus their distance from the midpoint, so it is 0
    // for the true apex.
    a1 = {F(c.x + r * ux), F(c.y + r * uy)};
    a2 = {F(c.x - r * ux), F(c.y - r * uy)};
    u1 = fs - Dist(a1, m);
    u2 = fs - Dist(a2, m);
  }
  GeoPoint apex;
  // In every branch this picks the candidate that lies both on the circle and fs from the chord:
  // when r > fs that candidate has the larger u, otherwise the smaller.
  if (r > fs && std::fabs(r - fs) > 0.001)
    apex = u1 > u2 ? a1 : a2;
  else
    apex = u1 <= u2 ? a1 : a2;
  if (std::fabs(r - fs) < 0.001 && flipped && t.HasArcPreview) {
    // A half circle turned over: the previous apex mirrored at the chord
    // (only chords along an axis come here).
    const FszGbwRec& prev = t.ArcPreview;
    if (horizontal)
      apex = {prev.ArcMidX, F(2.0 * p1.y - prev.ArcMidY)};
    else
      apex = {F(2.0 * p1.x - prev.ArcMidX), prev.ArcMidY};
  }
  // The ends in counter-clockwise order: the arc from s to e passes the apex.
  const float rr = F(r);
  // forward holds when the apex comes before p2 while turning counter-clockwise from p1. The Arc
  // fields then run from → to, otherwise to → from, so arcs are always stored counter-clockwise.
  const float ta2 = ArcAngleTurns(p1.x, p1.y, c.x, c.y, p2.x, p2.y, rr);
  const float ta3 = ArcAngleTurns(p1.x, p1.y, c.x, c.y, apex.x, apex.y, rr);
  const bool forward = ta3 < ta2;
  // The picks are written back, in their possibly swapped order, only on success.
  t.PickStart = from;
  t.PickEnd = to;
  FszGbwRec rec = NewFszGbw();
  rec.Kind = kSegArc;
  rec.StColumn = rec.StColumnW = t.PickStart;
  rec.EdColumn = rec.EdColumnW = t.PickEnd;
  // LineTag holds the entered sagitta. The stored ends are plain node indices with no joint mark.
  rec.LineTag = F(fs);
  rec.ArcMidX = apex.x;
  rec.ArcMidY = apex.y;
  rec.Radius = rr;
  rec.CentreX = c.x;
  rec.CentreY = c.y;
  rec.ArcStColumn = rec.ArcStColumnW = forward ? t.PickStart : t.PickEnd;
  rec.ArcEdColumn = rec.ArcEdColumnW = forward ? t.PickEnd : t.PickStart;
  // This preview is the shape FszAddArcLine later adds.
  t.ArcPreview = rec;
  t.HasArcPreview = true;
  return true;
}

bool FszAddArcLine(FszEditor& ed, FszLineTool& t) {
  // An arc needs a preview from FszCalcArcCentre. It never reuses an axis, so the reuse result is
  // cleared.
  if (!t.HasArcPreview) return Refuse(kMsgFszEnterRise);
  t.ReusedLine = t.ReusedSeg = kFszNone;
  MarkRegionsForRebuild(ed.Floor);
  const FszGbwRec shape = t.ArcPreview;
  // The arc runs counter-clockwise from ArcStColumn to ArcEdColumn. The preview survives a
  // refusal, so the same arc can be tried again.
  if (!TrimByLine(ed, t, true, shape.ArcStColumn, shape.ArcEdColumn, shape)) return false;
  t.HasArcPreview = false;
  return true;
}

void FszRecalcLineArcs(FszEditor& ed, int32_t axis, int32_t first, int32_t last) {
  if (axis < 0 || axis >= ed.Floor.LineCount()) return;
  auto& segs = ed.Floor.Line[Z(axis)];
  // The range is clamped to the row, and straight segments are left alone. Rise is the apex's
  // distance from the chord midpoint, which is the sagitta of the segment.
  for (int32_t i = std::max(first, 0); i <= last && i < static_cast<int32_t>(segs.size()); ++i) {
    FszLineRec& s = segs[Z(i)];
    if (!s.IsArc()) continue;
    const GeoPoint p1 = NodePos(ed, s.ArcStart), p2 = NodePos(ed, s.ArcEnd);
    GeoPoint apex;
    ArcApex(p1, p2, {s.CentreX, s.CentreY}, s.Radius, apex);
    const GeoPoint m{F((static_cast<double>(p1.x) + p2.x) / 2), F((static_cast<double>(p1.y) + p2.y) / 2)};
    s.Rise = F(Dist(apex, m));
    s.MidX = apex.x;
    s.MidY = apex.y;
  }
}

// Member ends are decoded because stored references may carry the continuous mark, and deleted
// members are skipped. A missing apex shows a message, but the fields are written all the same.
void FszRecalcMemberArcs(FszEditor& ed, int32_t axis, int32_t first, int32_t last) {
  if (axis < 0 || axis >= ed.Floor.GroupCount()) return;
  auto& row = ed.Floor.GBW[Z(axis)];
  for (int32_t i = std::max(first, 0); i <= last && i < static_cast<int32_t>(row.size()); ++i) {
    FszGbwRec& r = row[Z(i)];
    if (!r.IsArc() || r.Kind == kSegDeleted) continue;
    const GeoPoint p1 = NodePos(ed, Decode(r.ArcStColumn)), p2 = NodePos(ed, Decode(r.ArcEdColumn));
    GeoPoint apex;
    if (!ArcApex(p1, p2, {r.CentreX, r.CentreY}, r.Radius, apex)) ShowError(kMsgFszNoApex);
    const GeoPoint m{F((static_cast<double>(p1.x) + p2.x) / 2), F((static_cast<double>(p1.y) + p2.y) / 2)};
    r.LineTag = F(Dist(apex, m));
    r.ArcMidX = apex.x;
    r.ArcMidY = apex.y;
  }
}

// --- inserting nodes ------------------------------------------------------------------

bool FszInsertOnLine(FszEditor& ed, int32_t axis, int32_t seg, int32_t option, double d) {
  FszFloor& f = ed.Floor;
  // Both the member record and its line record must exist.
  if (!f.HasGbw(axis, seg) || Z(axis) >= f.Line.size() || Z(seg) >= f.Line[Z(axis)].size()) return false;
  const FszGbwRec r = f.Gbw(axis, seg);
  if (r.Kind == kSegDeleted) return Refuse(kMsgFszNoCrossing);
  // p1 and p2 are the member's ends, with arc ends in counter-clockwise order; every option
  // measures from them.
  const GeoPoint p1 = NodePos(ed, GbwFirst(r)), p2 = NodePos(ed, GbwLast(r));
  const double dx = static_cast<double>(p2.x) - p1.x, dy = static_cast<double>(p2.y) - p1.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  std::vector<GeoPoint> made;
  // A |d| of 0.1 or less makes no point and ends in the no-crossing refusal.
  if (std::fabs(d) > 0.1) {
    const bool arc = r.IsArc();
    const GeoPoint c{r.CentreX, r.CentreY};
    const double rad = r.Radius;
    // X and Y options: d is the offset along that axis from p1, and a negative d counts back from
    // p2.
    if (option == kFszOnLineY || option == kFszOnLineX) {
      const bool alongY = option == kFszOnLineY;
      const double span = alongY ? dy : dx;
      double v = d;
      // A zero span makes no point, except for the arc case that follows.
      bool ok = span != 0;
      // An arc whose ends share an x can still be cut along X; the sign then follows whether p2
      // lies below p1.
      if (arc && !alongY && dx == 0) {
        ok = true;
        if (p2.y < p1.y) v = -v;
      } else if (span > 0) {
        if (v < 0) v = span + v;
      } else if (span < 0) {
        v = -v;
        if (v > 0) v = -(std::fabs(span) - v);
      }
      if (ok) {
        // The cut is a 1000 m line across the member at the target coordinate.
        const GeoSeg cut = alongY ? GeoSeg{-500, F(p1.y + v), 500, F(p1.y + v)}
                                  : GeoSeg{F(p1.x + v), -500, F(p1.x + v), 500};
        if (!arc) {
          GeoPoint hit;
          IntersectMode = kIntersectNormal;
          if (IntersectSegments(GeoSeg{p1.x, p1.y, p2.x, p2.y}, cut, hit)) made.push_back(hit);
        } else {
          const GeoArc a = ArcOf(c, r.Radius, p1, p2);
          bool f1 = false, f2 = false;
          GeoPoint h1, h2;
          IntersectMode = kIntersectNormal;
          IntersectArcSegment(a, cut, f1, f2, h1, h2);
          // Of two arc hits, the one nearer p1 going counter-clockwise is taken; 100 turns stands
          // for a missing hit.
          const float t1 = f1 ? ArcAngleTurns(p1.x, p1.y, c.x, c.y, h1.x, h1.y, r.Radius) : 100.0f;
          const float t2 = f2 ? ArcAngleTurns(p1.x, p1.y, c.x, c.y, h2.x, h2.y, r.Radius) : 100.0f;
          if (f1 || f2) made.push_back(t2 < t1 ? h2 : h1);
        }
      }
    } else if (option == kFszOnLineLength) {
      // Length option, straight member: the point lies d from p1, or |d| back from p2 when d is
      // negative, and |d| must be less than the length. Example: length 10 and d −3 put it 7 m
      // from p1.
      if (!arc) {
        if (std::fabs(d) < len) {
          const double v = d < 0 ? len + d : d;
          made.push_back({F(p1.x + dx * v / len), F(p1.y + dy * v / len)});
        }
      } else if (std::fabs(d) > 0.009) {
        const GeoPoint base = d >= 0 ? p1 : p2;
        const double bx = static_cast<double>(base.x) - c.x, by = static_cast<double>(base.y) - c.y;
        const double e = std::sqrt(bx * bx + by * by);
        const double q = std::fabs(d);
        // The circle of radius q about the base meets the member's circle.
        if (e > 0 && q <= 2 * rad) {
          // Two circles meet here: along is the distance from the member's centre to their common
          // chord, toward the base, and hh is half that chord. Example: radius 5, base on the
          // circle (e = 5), q 6 give along = (25 + 25 − 36)/10 = 1.4 and hh = √(25 − 1.96) = 4.8.
          const double along = (e * e + rad * rad - q * q) / (2 * e);
          const double h2 = rad * rad - along * along;
          if (h2 >= 0) {
            const double hh = std::sqrt(h2), ux = -bx / e, uy = -by / e;
            // (mx, my) is the foot of the common chord; k1 and k2 lie hh to either side of it.
            const double mx = base.x + ux * (e - along), my = base.y + uy * (e - along);
            const GeoPoint k1{F(mx - uy * hh), F(my + ux * hh)}, k2{F(mx + uy * hh), F(my - ux * hh)};
            float t1 = ArcAngleTurns(base.x, base.y, c.x, c.y, k1.x, k1.y, r.Radius);
            float t2 = ArcAngleTurns(base.x, base.y, c.x, c.y, k2.x, k2.y, r.Radius);
            // For d ≥ 0 the point reached first counter-clockwise from p1 is kept. Negating the
            // turns for d < 0 keeps the point with the larger turn from p2 instead.
            if (d < 0) {
              t1 = -t1;
              t2 = -t2;
            }
            made.push_back(t2 < t1 ? k2 : k1);
          }
        }
      }
    } else if (option == kFszOnLineCount) {
      // Count option: Round(d) nodes spaced evenly, at most 49 on a straight member and 99 on an
      // arc. Example: 3 nodes on a straight member fall at 1/4, 2/4 and 3/4 of its length.
      const int64_t count = Round(d);
      const int64_t limit = arc ? 99 : 49;
      if (count >= 1 && count <= limit) {
        if (!arc) {
          for (int64_t i = 1; i <= count; ++i)
            made.push_back({F(p1.x + dx * static_cast<double>(i) / static_cast<double>(count + 1)),
                            F(p1.y + dy * static_cast<double>(i) / static_cast<double>(count + 1))});
        } else {
          // Angles in turns are brought into [0, 1), and the end is wrapped past the start so the
          // steps run counter-clockwise from p1 to p2. Offsets below 1 mm snap to zero.
          const double a1 = std::atan2(static_cast<double>(p1.y) - c.y, static_cast<double>(p1.x) - c.x) / (2 * kPi);
          double a2 = std::atan2(static_cast<double>(p2.y) - c.y, static_cast<double>(p2.x) - c.x) / (2 * kPi);
          const double s1 = a1 < 0 ? a1 + 1 : a1;
          double s2 = a2 < 0 ? a2 + 1 : a2;
          if (s2 < s1) s2 += 1;
          for (int64_t i = 1; i <= count; ++i) {
            const double a = s1 + static_cast<double>(i) * (s2 - s1) / static_cast<double>(count + 1);
            double ox = rad * std::cos(2 * kPi * a), oy = rad * std::sin(2 * kPi * a);
            if (std::fabs(ox) < 0.001) ox = 0;
            if (std::fabs(oy) < 0.001) oy = 0;
            made.push_back({F(c.x + ox), F(c.y + oy)});
          }
        }
      }
    }
  }
  // Whatever the reason, making no point is refused.
  if (made.empty()) return Refuse(kMsgFszNoCrossing);
  const int32_t k = static_cast<int32_t>(made.size());
  // Capacities are checked before any node is added.
  if (f.ColumnCount() + k > kFszNodeCapacity) return Refuse(kMsgFszTooManyNodes);
  if (f.MemberNum(axis) + k > kFszSegCapacity) return Refuse(kMsgFszTooManySegments);
  std::vector<int32_t> nodes;
  for (const GeoPoint& p : made) nodes.push_back(AddNode(ed, p));
  // made runs from p1 along the member, which is the order SplitSegment expects.
  SplitSegment(f, axis, seg, nodes);
  // On an arc axis every arc is recomputed, since the split pieces need new apexes.
  if (r.IsArc()) {
    FszRecalcLineArcs(ed, axis, 0, f.MemberNum(axis) - 1);
    FszRecalcMemberArcs(ed, axis, 0, f.MemberNum(axis) - 1);
  }
  return true;
}

bool FszInsertOffLine(FszEditor& ed, double dx, double dy) {
  FszFloor& f = ed.Floor;
  // The new node lies (dx, dy) from the picked node, the first one whose Mark is −2. An offset
  // under 0.1 in both directions is refused.
  if (std::fabs(dx) < 0.1 && std::fabs(dy) < 0.1) return Refuse(kMsgFszNoPointHere);
  int32_t picked = kFszNone;
  for (int32_t k = 0; k < f.ColumnCount() && picked == kFszNone; ++k)
    if (f.Column[Z(k)].Mark == -2) picked = k;
  // With no picked node the call ends without a message.
  if (picked == kFszNone) return false;
  const GeoPoint o = NodePos(ed, picked);
  const GeoPoint q{F(o.x + dx), F(o.y + dy)};
  // A target within 0.1 m of an existing node is refused.
  for (int32_t k = 0; k < f.ColumnCount(); ++k)
    if (Dist(NodePos(ed, k), q) < 0.1) return Refuse(kMsgFszNoPointHere);
  // The target may not lie on any member. A perpendicular through it is dropped onto each member,
  // and a foot within 0.1 m refuses the point.
  for (int32_t g = 0; g < f.GroupCount(); ++g)
    for (int32_t s = 0; s < f.MemberNum(g); ++s) {
      const FszGbwRec& r = f.Gbw(g, s);
      if (r.Kind == kSegDeleted) continue;
      const GeoPoint p1 = NodePos(ed, GbwFirst(r)), p2 = NodePos(ed, GbwLast(r));
      GeoSeg perp;
      // For a non-horizontal member the perpendicular is y = sl·x + cc, drawn from x = q.x + 10 to
      // x = −10. A horizontal member gets a vertical line reaching 10 m either side of the target.
      if (std::fabs(static_cast<double>(p2.y) - p1.y) >= 0.001) {
        const double sl = -(static_cast<double>(p2.x) - p1.x) / (static_cast<double>(p2.y) - p1.y);
        const double cc = q.y - sl * q.x;
        perp = {F(q.x + 10), F(q.y + 10 * sl), -10, F(cc - 10 * sl)};
      } else {
        perp = {q.x, F(q.y - 10.0), q.x, F(q.y + 10.0)};
      }
      if (!r.IsArc()) {
        GeoPoint hit;
        IntersectMode = kIntersectNormal;
        const bool met = IntersectSegments(perp, GeoSeg{p1.x, p1.y, p2.x, p2.y}, hit);
        if (met && Dist(hit, q) < 0.1) return Refuse(kMsgFszNoPointHere);
      } else {
        const GeoArc a = ArcOf(ed, r.CentreX, r.CentreY, r.Radius, GbwFirst(r), GbwLast(r));
        bool f1 = false, f2 = false;
        GeoPoint h1, h2;
        IntersectMode = kIntersectNormal;
        IntersectArcSegment(a, perp, f1, f2, h1, h2);
        // An arc refuses only when exactly one hit comes back and that hit lies at the target.
        if (f1 != f2 && Dist(f1 ? h1 : h2, q) < 0.1) return Refuse(kMsgFszNoPointHere);
      }
    }
  if (f.ColumnCount() + 1 > kFszNodeCapacity) return Refuse(kMsgFszTooManyNodes);
  // The new node stands alone; it joins no member.
  AddNode(ed, q);
  return true;
}

// --- deleting ---------------------------------------------------------------------

bool FszMarkNodeForDeletion(FszFloor& f, int32_t n) {
  FszMemberRec* node = f.Node(n);
  if (!node) return false;
  // Every refusal shows the message and clears the node's mark.
  auto refuse = [&] {
    ShowError(kMsgFszNotDeletable);
    node->Mark = 0;
    return false;
  };
  // Node 0 can never be deleted.
  if (n == 0) return refuse();
  int32_t count = 0, g0 = kFszNone, m0 = kFszNone;
  bool otherGroup = false;
  // Counts the live members that start or end at n, recording the first one's place and whether
  // any other lies on a different axis.
  for (int32_t g = 0; g < f.GroupCount(); ++g)
    for (int32_t s = 0; s < f.MemberNum(g); ++s) {
      const FszGbwRec& r = f.Gbw(g, s);
      if (r.Kind == kSegDeleted) continue;
      if (Decode(r.StColumn) != n && Decode(r.EdColumn) != n) continue;
      if (count == 0) {
        g0 = g;
        m0 = s;
      } else if (g != g0) {
        otherGroup = true;
      }
      ++count;
    }
  // A node that no member touches is simply marked.
  if (count == 0) {
    node->Mark = kFszNodeDeleteMark;
    return true;
  }
  // Otherwise the node must join exactly two members of one axis, taken as the first found and the
  // member after it.
  if (count != 2 || otherGroup || m0 + 1 >= f.MemberNum(g0)) return refuse();
  const FszGbwRec& a = f.Gbw(g0, m0);
  const FszGbwRec& b = f.Gbw(g0, m0 + 1);
  // Two arcs meeting here are deletable; FszDeleteMarkedNodes later joins them into one across the
  // node.
  if (a.Kind == kSegArc && b.Kind == kSegArc) {
    node->Mark = kFszNodeDeleteMark;
    return true;
  }
  if (a.Kind != kSegStraight || b.Kind != kSegStraight) return refuse();
  // dir uses the displaced node positions (X + DX, Y + DY). 9999 stands for a missing node or for
  // ends that coincide.
  auto dir = [&](const FszGbwRec& r) {
    const FszMemberRec* s = f.Node(Decode(r.StColumn));
    const FszMemberRec* e = f.Node(Decode(r.EdColumn));
    if (!s || !e) return 9999.0f;
    const float x1 = F(static_cast<double>(s->X) + s->DX), y1 = F(static_cast<double>(s->Y) + s->DY);
    const float x2 = F(static_cast<double>(e->X) + e->DX), y2 = F(static_cast<double>(e->Y) + e->DY);
    if (std::fabs(static_cast<double>(x1) - x2) < 0.001 && std::fabs(static_cast<double>(y1) - y2) < 0.001)
      return 9999.0f;
    return LineAngleTurns(x1, y1, x2, y2);
  };
  const float da = dir(a), db = dir(b);
  // Two members on one line have one direction, sign included.
  if (da == 9999.0f || db == 9999.0f || std::fabs(static_cast<double>(da) - db) < 0.001) {
    node->Mark = kFszNodeDeleteMark;
    return true;
  }
  // Straight members at an angle, or a straight member meeting an arc, keep the node.
  return refuse();
}

void FszDeleteMarkedNodes(FszEditor& ed) {
  FszFloor& f = ed.Floor;
  const int32_t n = f.ColumnCount();
  // to maps each old node index to its new one, with −1 for deleted nodes, and w counts the kept
  // nodes. Example: five nodes with node 2 marked give to = 0, 1, −1, 2, 3.
  std::vector<int32_t> to(Z(n), -1);
  int32_t w = 0;
  for (int32_t r = 0; r < n; ++r) {
    if (f.Column[Z(r)].Mark == kFszNodeDeleteMark) continue;
    to[Z(r)] = w++;
  }
  // With nothing marked there is nothing to do.
  if (w == n) return;
  // Line records hold plain indices. A deleted node becomes kGone, which the join below looks for.
  auto mapPlain = [&](int32_t& v) {
    if (v >= 0 && v < n) v = to[Z(v)] < 0 ? kGone : to[Z(v)];
  };
  // Member records keep their continuous mark across the renumbering.
  auto mapStored = [&](int32_t& v) {
    const int32_t node = Decode(v);
    if (node < 0 || node >= n) return;
    v = to[Z(node)] < 0 ? kGone : KeepMark(v, to[Z(node)]);
  };
  for (auto& row : f.Line)
    for (FszLineRec& s : row) {
      mapPlain(s.StartPoint);
      mapPlain(s.EndPoint);
      mapPlain(s.ArcStart);
      mapPlain(s.ArcEnd);
    }
  for (auto& row : f.GBW)
    for (FszGbwRec& m : row)
      for (int32_t* v : {&m.StColumn, &m.EdColumn, &m.ArcStColumn, &m.ArcEdColumn, &m.StColumnW, &m.EdColumnW,
                         &m.ArcStColumnW, &m.ArcEdColumnW})
        mapStored(*v);
  // The region corners follow their nodes; a deleted corner leaves the
  // outline (it lay inside a straight or circular edge).
  for (RegionKind k : {RegionKind::RPlate, RegionKind::Slab})
    for (FszSlabRec& reg : f.Regions(k)) {
      std::array<int32_t, kFszRegionSlots> corners;
      corners.fill(kFszNone);
      size_t q = 0;
      const int32_t count = reg.CornerCount();
      // Surviving corners are packed to the front and the rest set to kFszNone. Values not below n
      // are kept unchanged.
      for (int32_t i = 0; i < count; ++i) {
        const int32_t v = reg.SPoint[Z(i)];
        if (v < n && to[Z(v)] < 0) continue;
        corners[q++] = v < n ? to[Z(v)] : v;
      }
      reg.SPoint = corners;
    }
  // The per-node tables.
  auto compact = [&](auto& v) {
    // A table whose length differs from the node count is left as it is.
    if (v.size() != Z(n)) return;
    std::remove_reference_t<decltype(v)> out;
    out.reserve(Z(w));
    for (int32_t r = 0; r < n; ++r)
      if (to[Z(r)] >= 0) out.push_back(v[Z(r)]);
    v = std::move(out);
  };
  compact(f.Xing);
  compact(f.ColumnIron);
  compact(f.Column);
  // Every surviving node's mark is cleared, picks included.
  for (FszMemberRec& c : f.Column) c.Mark = 0;

  // Join the two members at each deleted node and drop the second.
  SizeSideTables(f);
  MemberMap map = IdentityMap(f);
  for (int32_t g = 0; g < f.GroupCount(); ++g) {
    auto& line = f.Line[Z(g)];
    auto& gbw = f.GBW[Z(g)];
    const int32_t count = static_cast<int32_t>(gbw.size());
    int32_t s = 0;
    // s counts consecutive members whose end node was deleted. The next member with a live end
    // hands that end to the first member of the run. Example: with A→X, X→B and X deleted, member
    // 0 ends at kGone, so member 1's end B and end code pass to member 0.
    for (int32_t j = 0; j < count; ++j) {
      FszGbwRec& m = gbw[Z(j)];
      if (m.EdColumn == kGone || m.ArcEdColumn == kGone) {
        ++s;
        continue;
      }
      if (s > 0) {
        FszLineRec& tl = line[Z(j - s)];
        FszGbwRec& tm = gbw[Z(j - s)];
        tl.EndPoint = line[Z(j)].EndPoint;
        tl.ArcEnd = line[Z(j)].ArcEnd;
        tm.EdColumn = m.EdColumn;
        tm.ArcEdColumn = m.ArcEdColumn;
        tm.EdColumnW = m.EdColumnW;
        tm.ArcEdColumnW = m.ArcEdColumnW;
        tm.EndEd = m.EndEd;
      }
      s = 0;
    }
    // Compaction: a member that lost an end node goes; its openings and
    // region edges pass to the member it was joined to.
    std::vector<FszLineRec> nl;
    std::vector<FszGbwRec> ng;
    std::vector<FszSideRec> ns1, ns2;
    int32_t lastKept = -1;
    // A dropped member maps to the last kept member of its row, so its openings and region edges
    // pass to that member. One dropped before any kept member maps to nothing.
    for (int32_t j = 0; j < count; ++j) {
      const FszGbwRec& m = gbw[Z(j)];
      const bool gone = m.StColumn == kGone || m.EdColumn == kGone || m.ArcStColumn == kGone ||
                        m.ArcEdColumn == kGone;
      if (gone) {
        map[Z(g)][Z(j)] = lastKept >= 0 ? Place{g, lastKept} : Place{};
        continue;
      }
      lastKept = static_cast<int32_t>(ng.size());
      map[Z(g)][Z(j)] = {g, lastKept};
      FszLineRec l = line[Z(j)];
      // Line states and member selections are cleared on every kept member.
      l.State = 0;
      FszGbwRec c = m;
      c.Sel = 0;
      nl.push_back(l);
      ng.push_back(c);
      ns1.push_back(f.RPlateSide[Z(g)][Z(j)]);
      ns2.push_back(f.SlabSide[Z(g)][Z(j)]);
    }
    line = std::move(nl);
    gbw = std::move(ng);
    f.RPlateSide[Z(g)] = std::move(ns1);
    f.SlabSide[Z(g)] = std::move(ns2);
    // Joined members have new ends, so the arcs on the row are recomputed.
    FszRecalcLineArcs(ed, g, 0, f.MemberNum(g) - 1);
    FszRecalcMemberArcs(ed, g, 0, f.MemberNum(g) - 1);
  }
  // The map is applied before compaction, because compaction's own map works on the compacted
  // rows.
  ApplyMemberMap(f, map);
  MarkRegionsForRebuild(f);
  // Axes left empty are removed last.
  FszCompactAxisGroups(f);
}

void FszDeleteMarkedLines(FszFloor& f) {
  SizeSideTables(f);
  MemberMap map = IdentityMap(f);
  for (int32_t g = 0; g < f.GroupCount(); ++g) {
    auto& gbw = f.GBW[Z(g)];
    const int32_t count = static_cast<int32_t>(gbw.size());
    // A marked member stays in its row as a kSegDeleted record with its names cleared, so the
    // members after it keep their indices. Its neighbours' touching ends become "A".
    for (int32_t s = 0; s < count; ++s) {
      FszGbwRec& m = gbw[Z(s)];
      if (m.Sel != kFszLineDeleteMark) continue;
      m.Sel = 0;
      m.Kind = kSegDeleted;
      f.Line[Z(g)][Z(s)].Kind = kSegDeleted;
      m.Name.clear();
      m.WallName.clear();
      map[Z(g)][Z(s)] = Place{};
      if (s > 0) gbw[Z(s - 1)].EndEd = "A";
      if (s + 1 < count) gbw[Z(s + 1)].EndSt = "A";
    }
    // An axis whose members are all deleted is emptied, and the compaction below removes it.
    if (std::all_of(gbw.begin(), gbw.end(), [](const FszGbwRec& m) { return m.Kind == kSegDeleted; })) {
      gbw.clear();
      f.Line[Z(g)].clear();
    }
  }
  // Openings of deleted members go; the other members keep their places.
  for (size_t g = 0; g < map.size(); ++g)
    for (size_t s = 0; s < map[g].size(); ++s)
      if (map[g][s].G >= 0 && f.GBW[g].empty()) map[g][s] = Place{};
  // The map still uses the axis indices from before FszCompactAxisGroups renumbers the axes, so it
  // must be applied first.
  ApplyMemberMap(f, map);
  FszCompactAxisGroups(f);
}

// Removes the continuous mark from a member's end when the member itself, or its neighbour on that
// side, is deleted. The test reads the arc field of arc members and the straight field otherwise,
// but both fields shift together, for girder and wall ends alike.
void FszFixEndsAfterLineDelete(FszFloor& f) {
  for (auto& row : f.GBW) {
    const size_t count = row.size();
    for (size_t s = 0; s < count; ++s) {
      FszGbwRec& m = row[s];
      const bool deleted = m.Kind == kSegDeleted;
      const bool prevGone = s > 0 && row[s - 1].Kind == kSegDeleted;
      const bool nextGone = s + 1 < count && row[s + 1].Kind == kSegDeleted;
      auto fix = [&](int32_t& straight, int32_t& arcField, bool gone) {
        const int32_t v = m.Kind == kSegArc ? arcField : straight;
        // A value below kJointLimit marks a continuous joint, and adding kFszInnerShift leaves the
        // plain node index.
        if (v < 0 && v < kJointLimit && gone) {
          straight += kFszInnerShift;
          arcField += kFszInnerShift;
        }
      };
      fix(m.StColumn, m.ArcStColumn, deleted || prevGone);
      fix(m.EdColumn, m.ArcEdColumn, deleted || nextGone);
      fix(m.StColumnW, m.ArcStColumnW, deleted || prevGone);
      fix(m.EdColumnW, m.ArcEdColumnW, deleted || nextGone);
    }
  }
}

bool FszHoverLineForDeletion(FszEditor& ed, FszLineHover& h, int32_t x, int32_t y) {
  FszFloor& f = ed.Floor;
  if (ed.PlanScale <= 0) return false;
  // s is pixels per metre; the pointer is converted to plan metres with y flipped.
  const double s = static_cast<double>(ed.PlanScale) * 1000.0;
  const float px = F((x - ed.PlanOriginX) / s), py = F((ed.PlanOriginY - y) / s);
  // The two diagonals of a square three pixels either side of the pointer.
  const float t = 0.003f / ed.PlanScale;
  // t is 3 pixels expressed in metres. Example: PlanScale 0.05 gives 50 px/m, so t = 0.06 m.
  const std::array<GeoSeg, 2> diagonals{GeoSeg{px - t, py - t, px + t, py + t},
                                        GeoSeg{px + t, py - t, px - t, py + t}};
  int32_t line = kFszNone, seg = kFszNone;
  // The last member whose line or arc crosses either diagonal wins.
  for (int32_t g = 0; g < f.GroupCount(); ++g)
    for (int32_t m = 0; m < f.MemberNum(g); ++m) {
      const FszGbwRec& r = f.Gbw(g, m);
      if (r.Kind == kSegDeleted) continue;
      // Members marked for something else (the highlight itself included)
      // are passed over; one marked for deletion may be hovered again.
      if (r.Sel < 0 && r.Sel != kFszLineDeleteMark) continue;
      const GeoArc arc = ArcOf(ed, r.CentreX, r.CentreY, r.Radius, GbwFirst(r), GbwLast(r));
      const GeoSeg chord = SegBetween(ed, GbwFirst(r), GbwLast(r));
      bool hit = false;
      for (const GeoSeg& d : diagonals) {
        GeoPoint p, q;
        bool f1 = false, f2 = false;
        // hit accumulates over both diagonals; once it is true, the second test is skipped.
        hit = hit || (r.IsArc() ? IntersectArcSegment(arc, d, f1, f2, p, q) : IntersectSegments(d, chord, p));
      }
      if (hit) {
        line = g;
        seg = m;
      }
    }
  if (line == kFszNone) return false;
  // The previous highlight is cleared, unless it has been marked for deletion in the meantime.
  if (f.HasGbw(h.Line, h.Seg) && f.Gbw(h.Line, h.Seg).Sel != kFszLineDeleteMark) f.Gbw(h.Line, h.Seg).Sel = 0;
  h = {line, seg};
  FszGbwRec& r = f.Gbw(line, seg);
  // A member already marked for deletion keeps that mark, and h still records it.
  if (r.Sel != kFszLineDeleteMark) r.Sel = kFszLineHoverMark;
  return true;
}

void FszMarkHoveredLine(FszFloor& f, const FszLineHover& h) {
  if (!f.HasGbw(h.Line, h.Seg)) return;
  FszGbwRec& r = f.Gbw(h.Line, h.Seg);
  // A click turns a highlight into a deletion mark and any other mark, a deletion mark included,
  // into 0. Clicking a marked member again therefore unmarks it.
  r.Sel = r.Sel == kFszLineHoverMark ? kFszLineDeleteMark : 0;
}

void FszCompactAxisGroups(FszFloor& f) {
  SizeSideTables(f);
  MemberMap map = IdentityMap(f);
  // w is the next free axis slot; empty axes are skipped and later ones move down. Example: with
  // axes 0, 1 and 2 and axis 1 empty, axis 2 moves to slot 1 and its members map to (1, s).
  int32_t w = 0;
  for (int32_t j = 0; j < f.GroupCount(); ++j) {
    if (f.MemberNum(j) == 0) continue;
    for (int32_t s = 0; s < f.MemberNum(j); ++s) map[Z(j)][Z(s)] = {w, s};
    if (w != j) {
      f.Line[Z(w)] = std::move(f.Line[Z(j)]);
      f.GBW[Z(w)] = std::move(f.GBW[Z(j)]);
      f.LineName[Z(w)] = f.LineName[Z(j)];
      f.RPlateSide[Z(w)] = std::move(f.RPlateSide[Z(j)]);
      f.SlabSide[Z(w)] = std::move(f.SlabSide[Z(j)]);
    }
    // SideSpare, member selections and line states are cleared on every kept axis, whether it
    // moved or not.
    for (auto* side : {&f.RPlateSide[Z(w)], &f.SlabSide[Z(w)]})
      for (FszSideRec& e : *side) e.SideSpare = 0;
    for (FszGbwRec& m : f.GBW[Z(w)]) m.Sel = 0;
    for (FszLineRec& l : f.Line[Z(w)]) l.State = 0;
    ++w;
  }
  // Every per-axis table is cut to the kept axis count.
  f.Line.resize(Z(w));
  f.GBW.resize(Z(w));
  f.LineName.resize(Z(w));
  f.RPlateSide.resize(Z(w));
  f.SlabSide.resize(Z(w));
  // Runs last, when the rows already sit in their new slots.
  ApplyMemberMap(f, map);
}

// --- span joints ----------------------------------------------------------------------

namespace {

// Toggles the joints of axis g whose node the predicate takes.
template <typename Takes>
bool ToggleJoints(FszFloor& f, int32_t g, bool wall, Takes takes) {
  // Walks each pair of adjacent live members. The joint is the end of the first member, read from
  // the wall or girder fields, arc or straight as the member is.
  if (g < 0 || g >= f.GroupCount()) return false;
  auto& row = f.GBW[Z(g)];
  auto pos = [&](int32_t node) {
    const FszMemberRec* c = f.Node(node);
    return c ? GeoPoint{F(static_cast<double>(c->X) + c->DX), F(static_cast<double>(c->Y) + c->DY)} : GeoPoint{};
  };
  const int32_t count = f.MemberNum(g);
  for (int32_t i = 0; i + 1 < count; ++i) {
    FszGbwRec& a = row[Z(i)];
    FszGbwRec& b = row[Z(i + 1)];
    if (a.Kind == kSegDeleted || b.Kind == kSegDeleted) continue;
    const bool arc = a.IsArc();
    int32_t& endField = wall ? (arc ? a.ArcEdColumnW : a.EdColumnW) : (arc ? a.ArcEdColumn : a.EdColumn);
    const int32_t j = Decode(endField);
    const int32_t s = Decode(wall ? (arc ? a.ArcStColumnW : a.StColumnW) : (arc ? a.ArcStColumn : a.StColumn));
    // Pairs whose joint node the predicate does not take are left alone.
    if (!f.Node(j) || !takes(j)) continue;
    // A taken joint must join members of one kind: arcs of one circle (radius and centre within
    // 0.001), or straight members whose directions agree within 0.01 turns. A refusal returns at
    // once, and pairs already toggled stay as they are.
    if (a.Kind != b.Kind) return Refuse(kMsgFszKindsDiffer);
    if (arc) {
      if (std::fabs(static_cast<double>(a.Radius) - b.Radius) >= 0.001 ||
          std::fabs(static_cast<double>(a.CentreX) - b.CentreX) >= 0.001 ||
          std::fabs(static_cast<double>(a.CentreY) - b.CentreY) >= 0.001)
        return Refuse(kMsgFszArcsDiffer);
    } else {
      const GeoPoint pj = pos(j), ps = pos(s);
      const GeoPoint pe = pos(Decode(b.EdColumn)), pb = pos(Decode(b.StColumn));
      // Both directions are taken from end to start, so collinear members in the row's order
      // agree.
      const float d1 = LineAngleTurns(pj.x, pj.y, ps.x, ps.y);
      const float d2 = LineAngleTurns(pe.x, pe.y, pb.x, pb.y);
      if (std::fabs(static_cast<double>(d1) - d2) >= 0.01) return Refuse(kMsgFszAngled);
    }
    // All four fields at the joint, straight and arc, shift together, so Decode reads the same
    // node through either.
    int32_t* fields[4];
    if (wall) {
      fields[0] = &a.EdColumnW;
      fields[1] = &a.ArcEdColumnW;
      fields[2] = &b.StColumnW;
      fields[3] = &b.ArcStColumnW;
    } else {
      fields[0] = &a.EdColumn;
      fields[1] = &a.ArcEdColumn;
      fields[2] = &b.StColumn;
      fields[3] = &b.ArcStColumn;
    }
    // A negative end, meaning a continuous joint, is made plain by adding kFszInnerShift; a plain
    // end gets the mark by subtracting it.
    if (endField < 0) {
      for (int32_t* v : fields) *v += kFszInnerShift;
    } else {
      for (int32_t* v : fields) *v -= kFszInnerShift;
      // Joining copies the first member's name and attributes onto the second, so the span reads
      // as one member; a wall join also drops the openings of the second member.
      if (wall) {
        b.WallName = a.WallName;
        b.HeightSt = a.HeightSt;
        b.HeightEd = a.HeightEd;
        b.EccModeW = a.EccModeW;
        b.EccValueW = a.EccValueW;
        std::erase_if(f.FixAllList, [&](const FixAllRec& r) { return r.FixLine == g && r.FixSeg == i + 1; });
      } else {
        b.Name = a.Name;
        b.TopSt = a.TopSt;
        b.TopEd = a.TopEd;
        b.EccMode = a.EccMode;
        b.EccValue = a.EccValue;
      }
    }
  }
  // Colours are redone over the whole axis once every pair has been handled.
  FszRecolourSpans(f, g, wall);
  return true;
}

}  // namespace

bool FszToggleSpanJoints(FszFloor& f, int32_t g, bool wall) {
  // Toggles every joint of the axis that lies at a picked node (Mark −2).
  return ToggleJoints(f, g, wall, [&](int32_t j) { return f.Node(j)->Mark == -2; });
}

bool FszMergeSpansAtNode(FszFloor& f, int32_t g, int32_t node, bool wall) {
  // Toggles only the joint at the given node.
  return ToggleJoints(f, g, wall, [&](int32_t j) { return j == node; });
}

void FszRecolourSpans(FszFloor& f, int32_t g, bool wall) {
  if (g < 0 || g >= f.GroupCount()) return;
  // Gives all members of one continuous span the same colour, −1 or 1, alternating from span to
  // span; the colour flips after each member whose end is plain. Example: a continuous end
  // followed by two plain ends gives −1, −1, 1.
  int32_t c = -1;
  for (FszGbwRec& m : f.GBW[Z(g)]) {
    if (m.Kind == kSegDeleted) continue;
    (wall ? m.SelW : m.Sel) = c;
    const int32_t end = wall ? (m.IsArc() ? m.ArcEdColumnW : m.EdColumnW) : (m.IsArc() ? m.ArcEdColumn : m.EdColumn);
    if (end >= 0) c = -c;
  }
}

// --- axis merge -------------------------------------------------------------------

bool FszPickAxisForMerge(FszFloor& f, FszMergeState& m, int32_t h) {
  // An axis without members cannot be picked. S and E are the decoded outer ends of the axis.
  if (h < 0 || h >= f.GroupCount() || f.MemberNum(h) == 0) return false;
  auto& row = f.GBW[Z(h)];
  const int32_t S = Decode(row.front().StColumn), E = Decode(row.back().EdColumn);
  auto mark = [&](int32_t v) {
    for (FszGbwRec& r : row) r.Sel = v;
  };
  // The first pick starts the chain with key 100. KeyUp and KeyDown hand out keys above and below
  // it for axes added at the last end and the first end.
  if (m.Picks.empty()) {
    mark(kFszMergeMark);
    m.FirstEnd = S;
    m.LastEnd = E;
    m.Picks.push_back({h, 1, 100});
    m.KeyUp = 101;
    m.KeyDown = 99;
    m.Kind = f.Line[Z(h)].front().Kind;
    m.ArcEnd = f.Line[Z(h)].front().ArcEnd;
    return true;
  }
  auto it = std::find_if(m.Picks.begin(), m.Picks.end(), [&](const FszMergeState::Entry& e) { return e.Axis == h; });
  // A new axis must share an end node with either end of the chain and be of the chain's kind; an
  // arc axis must also start where the last arc ended.
  if (it == m.Picks.end()) {
    // The later rule wins where several hold.
    int rule = 0;
    if (S == m.FirstEnd) rule = 1;
    if (E == m.FirstEnd) rule = 2;
    if (S == m.LastEnd) rule = 3;
    if (E == m.LastEnd) rule = 4;
    const FszLineRec& first = f.Line[Z(h)].front();
    if (rule == 0 || first.Kind != m.Kind || (first.Kind == kSegArc && first.ArcStart != m.ArcEnd))
      return Refuse(kMsgFszCannotJoin);
    FszMergeState::Entry e{h, 1, 0};
    // Rules 3 and 4 append at the last end, reversed when the axis's E touches it; rules 1 and 2
    // prepend at the first end, reversed when its S touches it. Example: after key 100, appending
    // gives 101 and prepending 99 then 98, so sorting puts 98, 99, 100, 101 in chain order.
    switch (rule) {
      case 4: e.Dir = -1; m.LastEnd = S; e.Key = m.KeyUp++; break;
      case 3: e.Dir = 1; m.LastEnd = E; e.Key = m.KeyUp++; break;
      case 2: e.Dir = 1; m.FirstEnd = S; e.Key = m.KeyDown--; break;
      default: e.Dir = -1; m.FirstEnd = E; e.Key = m.KeyDown--; break;
    }
    mark(kFszMergeMark);
    m.Picks.push_back(e);
    // ArcEnd follows the first segment of the newest pick.
    m.ArcEnd = first.ArcEnd;
    return true;
  }
  // Picking an axis already chosen removes it. This works only where one of its ends is an end of
  // the chain, and that chain end then moves to the axis's other end.
  int rule = 0;
  if (S == m.FirstEnd) rule = 1;
  if (E == m.FirstEnd) rule = 2;
  if (S == m.LastEnd) rule = 3;
  if (E == m.LastEnd) rule = 4;
  switch (rule) {
    case 1: m.FirstEnd = E; break;
    case 2: m.FirstEnd = S; break;
    case 3: m.LastEnd = E; break;
    case 4: m.LastEnd = S; break;
    default: return Refuse(kMsgFszCannotSeparate);
  }
  mark(0);
  m.Picks.erase(it);
  return true;
}

// Merge marks become −99, and every other mark becomes 0.
void FszResetMemberMarks(FszFloor& f) {
  for (auto& row : f.GBW)
    for (FszGbwRec& r : row) r.Sel = r.Sel == kFszMergeMark ? -99 : 0;
}

void FszMergePickedAxes(FszFloor& f, FszMergeState& m, const std::string& name) {
  if (m.Picks.empty()) return;
  // Regions are marked and the name is set before the capacity check, so a refusal leaves both in
  // place.
  MarkRegionsForRebuild(f);
  SizeSideTables(f);
  const int32_t target = m.Picks.front().Axis;
  // The target is the first pick's axis, and the name is cut to GridName::kCapacity bytes.
  f.LineName[Z(target)].Text = CutToBytes(name, GridName::kCapacity);
  std::vector<FszMergeState::Entry> order = m.Picks;
  // Sorting by key puts the picks in chain order.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.Key < b.Key; });
  int32_t total = 0;
  for (const auto& e : order) total += f.MemberNum(e.Axis);
  // The joined row may not exceed the segment capacity.
  if (total > kFszSegCapacity) {
    ShowError(kMsgFszTooManySegments);
    return;
  }
  MemberMap map = IdentityMap(f);
  std::vector<FszLineRec> nl;
  std::vector<FszGbwRec> ng;
  std::vector<FszSideRec> ns1, ns2;
  for (const auto& e : order) {
    const int32_t n = f.MemberNum(e.Axis);
    // A reversed axis is read from its last member. Each record exchanges its start and end nodes,
    // tops, end codes and heights, and eccentricity modes 1 and 2 swap while other modes stay.
    for (int32_t q = 0; q < n; ++q) {
      const int32_t s = e.Dir == 1 ? q : n - 1 - q;
      FszLineRec l = f.Line[Z(e.Axis)][Z(s)];
      FszGbwRec r = f.Gbw(e.Axis, s);
      if (e.Dir == -1) {
        std::swap(l.StartPoint, l.EndPoint);
        std::swap(r.StColumn, r.EdColumn);
        std::swap(r.StColumnW, r.EdColumnW);
        std::swap(r.TopSt, r.TopEd);
        std::swap(r.EndSt, r.EndEd);
        std::swap(r.HeightSt, r.HeightEd);
        auto flip = [](int32_t& mode) {
          if (mode == 1) mode = 2;
          else if (mode == 2) mode = 1;
        };
        flip(r.EccMode);
        flip(r.EccModeW);
      }
      l.State = 0;
      r.Sel = 0;
      // Each member maps to its place in the joined row on the target axis.
      map[Z(e.Axis)][Z(s)] = {target, static_cast<int32_t>(ng.size())};
      nl.push_back(l);
      ng.push_back(r);
      ns1.push_back(f.RPlateSide[Z(e.Axis)][Z(s)]);
      ns2.push_back(f.SlabSide[Z(e.Axis)][Z(s)]);
    }
  }
  // Every picked axis, the target included, is emptied before the joined row goes onto the target.
  // The compaction then removes the others.
  for (const auto& e : order) {
    f.Line[Z(e.Axis)].clear();
    f.GBW[Z(e.Axis)].clear();
    f.RPlateSide[Z(e.Axis)].clear();
    f.SlabSide[Z(e.Axis)].clear();
  }
  f.Line[Z(target)] = std::move(nl);
  f.GBW[Z(target)] = std::move(ng);
  f.RPlateSide[Z(target)] = std::move(ns1);
  f.SlabSide[Z(target)] = std::move(ns2);
  // The map uses the axis indices from before compaction, so it is applied before
  // FszCompactAxisGroups, with the pick state reset in between.
  ApplyMemberMap(f, map);
  m.Reset();
  FszCompactAxisGroups(f);
}

}  // namespace vorb
