/*
 * Finds where a straight or arc girder, wall or continuous footing span meets its supports and
 * crossing members on the plan, and measures the span. SpanGeometry builds the member's two face
 * lines. From beyond each end, it probes each face against the end's column or footing outline, or
 * against crossing members' outlines, keeping the hit nearest mid-face; this gives face points,
 * support widths and crossing names for its own floor and the floor above. SpanLengths must run
 * afterwards on the same SpanResult, turning those face points into plain, sloped, stepped and
 * clear lengths. p.Keep, when present, caches support sizes, outlines and points above for the
 * current and next floor.
 */
#include "calc/basis/SpanGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "calc/basis/CalcKit.h"

namespace vorb {

namespace {

// A coordinate at or above kNone marks an unset point or no hit.
constexpr float kNone = kNoPoint;
// Upper limit on candidate rows, and so on crossing members considered at one end.
constexpr int32_t kRows = 20;
// Point slots per outline; a rectangle fills slots 4-11 with copies of its last corner.
constexpr int32_t kSlots = 12;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Names starting with F or f are looked up as footings, and footing-named girders on floor 1.
bool StartsF(const std::string& s) { return !s.empty() && (s[0] == 'F' || s[0] == 'f'); }
// Any G or g anywhere in the name counts, for the ranking in FindCrossMembers.
bool HasG(const std::string& s) { return s.find_first_of("Gg") != std::string::npos; }

float Dist(const GeoPoint& a, const GeoPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Null when there are no plans or f is outside 1..kLstMaxFloorEntry.
const CalcPlanFloor* FloorOf(const SpanPlan& p, int32_t f) {
  if (!p.Plans || f < 1 || f > kLstMaxFloorEntry) return nullptr;
  return &(*p.Plans)[static_cast<size_t>(f)];
}

// n is decoded by DecodeNode before indexing; an out-of-range index gives null.
const FszMemberRec* PointRec(const SpanPlan& p, int32_t f, int32_t n) {
  const CalcPlanFloor* pf = FloorOf(p, f);
  n = DecodeNode(n);
  if (!pf || n < 0 || n >= static_cast<int32_t>(pf->Members.size())) return nullptr;
  return &pf->Members[static_cast<size_t>(n)];
}

// End points, name and eccentricity of a segment in the pass's fields.
struct SegView {
  // EccMode 3 makes EccOf return the value itself.
  int32_t Kind = 0, St = 0, Ed = 0;
  std::string Name;
  int32_t EccMode = 3;
  float EccValue = 0;
};
// Mode 2 reads the wall fields, and any other mode the girder fields. Arc pieces (Kind 2) take
// their arc end columns.
SegView ViewOf(const FszGbwRec& s, int32_t mode) {
  SegView v;
  v.Kind = s.Kind;
  if (mode == 2) {
    v.St = s.Kind == 2 ? s.ArcStColumnW : s.StColumnW;
    v.Ed = s.Kind == 2 ? s.ArcEdColumnW : s.EdColumnW;
    v.Name = s.WallName;
    v.EccMode = s.EccModeW;
    v.EccValue = s.EccValueW;
  } else {
    v.St = s.Kind == 2 ? s.ArcStColumn : s.StColumn;
    v.Ed = s.Kind == 2 ? s.ArcEdColumn : s.EdColumn;
    v.Name = s.Name;
    v.EccMode = s.EccMode;
    v.EccValue = s.EccValue;
  }
  return v;
}

// Centre-line offset from a face distance. With dist 0.3 and w 0.4, mode 1 gives 0.1, mode 2 gives
// -0.1, mode 3 gives 0.3, and other modes give 0.
float EccOf(int32_t mode, float dist, float w) {
  switch (mode) {
    case 1: return dist - w / 2;
    case 2: return w / 2 - dist;
    case 3: return dist;
    default: return 0;
  }
}

// Rotates q about c by a fraction of a full turn, counter-clockwise for positive turns: 0.25 takes
// (1,0) about the origin to (0,1).
GeoPoint Turn(const GeoPoint& c, const GeoPoint& q, float turns) {
  const double a = kTwoPi * turns;
  const double dx = q.x - c.x, dy = q.y - c.y;
  return {static_cast<float>(c.x + dx * std::cos(a) - dy * std::sin(a)),
          static_cast<float>(c.y + dx * std::sin(a) + dy * std::cos(a))};
}

using Outline = SpanOutline;
static_assert(SpanOutline::kPoints == static_cast<size_t>(kSlots));

// Notes the polygon edges that join two different points, for an outline
// met by many probes.
void NoteEdges(Outline& o) {
  o.EdgeCount = 0;
  for (size_t k = 0; k < Outline::kPoints; ++k) {
    const GeoPoint& a = o.Pts[k];
    const GeoPoint& b = o.Pts[(k + 1) % Outline::kPoints];
    if (a.x == b.x && a.y == b.y) continue;
    o.Edges[o.EdgeCount++] = static_cast<uint8_t>(k);
  }
  o.EdgesNoted = true;
}

// The twelve-point rectangle of a straight member between a and b, w wide,
// shifted across by ecc and lengthened by ext at each end.
Outline BandOutline(GeoPoint a, GeoPoint b, float w, float ecc, float ext) {
  // Example: a (0,0), b (4,0), w 0.4, ecc 0, ext 0.1 gives (-0.1,-0.2), (4.1,-0.2), (4.1,0.2),
  // (-0.1,0.2). Corners 0-1 lie on the right of a→b and 2-3 on the left.
  Outline o;
  const float len = Dist(a, b);
  float ux = 1, uy = 0;
  // When a equals b, the direction stays +x so the outline is still built.
  if (len > 0) {
    ux = (b.x - a.x) / len;
    uy = (b.y - a.y) / len;
  }
  const float nx = -uy, ny = ux;
  auto at = [&](const GeoPoint& q, float along, float across) {
    return GeoPoint{q.x + ux * along + nx * across, q.y + uy * along + ny * across};
  };
  o.Pts[0] = at(a, -ext, ecc - w / 2);
  o.Pts[1] = at(b, ext, ecc - w / 2);
  o.Pts[2] = at(b, ext, ecc + w / 2);
  o.Pts[3] = at(a, -ext, ecc + w / 2);
  for (int32_t k = 4; k < kSlots; ++k) o.Pts[static_cast<size_t>(k)] = o.Pts[3];
  o.Empty = false;
  return o;
}

// The probe along one face: a line for straight members, an arc about the
// member's centre for arcs.
struct Probe {
  bool IsArc = false;
  GeoSeg Seg;
  GeoArc Arc;
};

// Where the probe meets one outline edge or arc: up to two points.
template <class Other>
int MeetProbe(const Probe& probe, const Other& other, GeoPoint& p1, GeoPoint& p2) {
  // The global IntersectMode is set only around these calls and reset to 0 afterwards.
  bool f1 = false, f2 = false;
  IntersectMode = kIntersectWithEnds;
  if constexpr (std::is_same_v<Other, GeoSeg>) {
    if (probe.IsArc) {
      IntersectArcSegment(probe.Arc, other, f1, f2, p1, p2);
    } else {
      f1 = IntersectSegments(probe.Seg, other, p1);
    }
  } else {
    if (probe.IsArc) IntersectArcs(probe.Arc, other, f1, f2, p1, p2);
    else IntersectArcSegment(other, probe.Seg, f1, f2, p1, p2);
  }
  IntersectMode = 0;
  // A reported hit at or past kNone counts as no hit.
  if (f1 && p1.x >= kNone) f1 = false;
  if (f2 && p2.x >= kNone) f2 = false;
  // A lone second hit is moved into p1, so a count of n means p1..pn are valid.
  if (!f1 && f2) {
    p1 = p2;
    f1 = true;
    f2 = false;
  }
  return (f1 ? 1 : 0) + (f2 ? 1 : 0);
}

// Where the probe crosses one face of an arc member that crosses the end
// point: of the probe's crossings with the face's whole circle, the one
// nearest the end point. The face is not cut off at the radial line
// through the member's own end points: an arc member that ends at the point
// still covers the girder's width there, and a crossing elsewhere on the
// circle belongs to another place of the plan. False when the probe does
// not cross the circle.
bool ArcCrossPoint(const Probe& probe, const GeoArc& face, const GeoPoint& junction, GeoPoint& out) {
  GeoPoint p1, p2;
  const int n = MeetProbe(probe, face, p1, p2);
  if (n == 0) return false;
  out = n == 2 && Dist(p2, junction) < Dist(p1, junction) ? p2 : p1;
  return true;
}

// Hits of the probe with an outline, into one candidate row.
void IntersectOutline(const Outline& o, const Probe& probe, std::array<GeoPoint, kSlots>& row) {
  // An empty outline adds nothing; the row keeps its unset points.
  if (o.Empty) return;
  GeoPoint p1, p2;
  // Circular column: the full circle is probed, with start and end set to the same point, and up
  // to two hits go into slots 0 and 1.
  if (o.Kind == 2) {
    GeoArc c;
    c.cx = o.Pts[0].x;
    c.cy = o.Pts[0].y;
    c.r = o.R;
    c.sx = c.ex = o.Pts[0].x + o.R;
    c.sy = c.ey = o.Pts[0].y;
    const int n = MeetProbe(probe, c, p1, p2);
    if (n >= 1) row[0] = p1;
    if (n == 2) row[1] = p2;
    return;
  }
  // Capped rectangle: edges 0-1, 1-2 and 2-3 go to slots 0-2, and cap hits go to slots 3 and 4.
  if (o.Kind == 4) {
    for (size_t k = 0; k < 3; ++k)
      if (MeetProbe(probe, GeoSeg{o.Pts[k].x, o.Pts[k].y, o.Pts[k + 1].x, o.Pts[k + 1].y}, p1, p2) >= 1) row[k] = p1;
    const int n = MeetProbe(probe, o.Arcs[0], p1, p2);
    if (n >= 1) row[3] = p1;
    if (n == 2) row[4] = p2;
    return;
  }
  // Arc crossing member: the nearest crossing of each face circle goes to slots 0 and 1.
  if (o.Kind == 3) {
    for (size_t k = 0; k < 2; ++k)
      if (ArcCrossPoint(probe, o.Arcs[k], o.Junction, p1)) row[k] = p1;
    return;
  }
  // A cached outline tests only the edges noted by NoteEdges. Each edge's hit lands in the slot of
  // its first point.
  if (o.EdgesNoted) {
    for (size_t e = 0; e < o.EdgeCount; ++e) {
      const size_t k = o.Edges[e];
      const GeoPoint& a = o.Pts[k];
      const GeoPoint& b = o.Pts[(k + 1) % Outline::kPoints];
      if (MeetProbe(probe, GeoSeg{a.x, a.y, b.x, b.y}, p1, p2) >= 1) row[k] = p1;
    }
    return;
  }
  for (int32_t k = 0; k < kSlots; ++k) {
    const GeoPoint& a = o.Pts[static_cast<size_t>(k)];
    const GeoPoint& b = o.Pts[static_cast<size_t>((k + 1) % kSlots)];
    if (a.x == b.x && a.y == b.y) continue;  // repeated points close nothing
    if (MeetProbe(probe, GeoSeg{a.x, a.y, b.x, b.y}, p1, p2) >= 1) row[static_cast<size_t>(k)] = p1;
  }
}

// The support outline of a named column or footing at point n of the
// current floor, as it stands on floor f.
Outline BuildSupportOutline(const SpanPlan& p, const std::string& name, int32_t f, int32_t n) {
  // The outline stays empty when the point above cannot be found (9999) or the point record is
  // missing.
  Outline o;
  const SupportSize s = SupportSizes(p, name, f);
  int32_t idx = DecodeNode(n);
  bool own = f == p.Floor;
  if (!own) {
    idx = FindPointAbove(p, p.Floor, n, f);
    if (idx == 9999) return o;
  }
  const FszMemberRec* pt = PointRec(p, f, idx);
  if (!pt) return o;
  // On its own floor the point's DX, DY offsets are added; on another floor its plain X, Y is
  // used.
  GeoPoint c{own ? pt->X + pt->DX : pt->X, own ? pt->Y + pt->DY : pt->Y};
  // Eccentricity of the member on the point.
  float ex = s.B, ey = s.D;
  // The sizes the eccentricity is measured against: the capped shape adds the cap rise to D, and a
  // circle uses its diameter 2B both ways.
  if (!s.Footing) {
    if (s.Shape == 3) ey = s.D + s.C;
    if (s.Shape == 2) ex = ey = 2 * s.B;
  }
  // For rotations other than 0 and half a turn, x and y sizes swap.
  if (!(pt->Rotation == 0.0f || pt->Rotation == 0.5f)) std::swap(ex, ey);
  // Offset of the centre from the face distance d, with opposite sense on x and y. For example, e
  // 0.6 and d 0.2 give x offset 0.1 and y offset -0.1 for mode 1.
  auto off = [](int32_t kind, float d, float e, bool y) -> float {
    switch (kind) {
      case 1: return y ? d - e / 2 : e / 2 - d;
      case 2: return y ? e / 2 - d : d - e / 2;
      case 3: return d;
      default: return 0;
    }
  };
  GeoPoint shift{off(pt->EccModeX, pt->EccX, ex, false), off(pt->EccModeY, pt->EccY, ey, true)};
  // The shift follows the axis angle only; the member's own Rotation is applied to the outline
  // below.
  shift = Turn({0, 0}, shift, pt->AxisAngle);
  c.x += shift.x;
  c.y += shift.y;
  const float B = s.B, D = s.D, C = s.C;
  if (s.Footing) {
    const auto& k = s.Cuts;
    // Each corner takes three points. Without a notch (FootingShape 3) the middle point equals the
    // first, which leaves a straight cut across the corner.
    const bool notch = s.FootingShape == 3;
    const std::array<std::array<GeoPoint, 3>, 4> corners = {{
        {{{-B / 2, -D / 2 + k[1]}, {-B / 2 + k[0], -D / 2 + k[1]}, {-B / 2 + k[0], -D / 2}}},
        {{{B / 2 - k[2], -D / 2}, {B / 2 - k[2], -D / 2 + k[3]}, {B / 2, -D / 2 + k[3]}}},
        {{{B / 2, D / 2 - k[5]}, {B / 2 - k[4], D / 2 - k[5]}, {B / 2 - k[4], D / 2}}},
        {{{-B / 2 + k[6], D / 2}, {-B / 2 + k[6], D / 2 - k[7]}, {-B / 2, D / 2 - k[7]}}},
    }};
    for (size_t q = 0; q < 4; ++q) {
      o.Pts[3 * q] = corners[q][0];
      o.Pts[3 * q + 1] = notch ? corners[q][1] : corners[q][0];
      o.Pts[3 * q + 2] = corners[q][2];
    }
  } else if (s.Shape == 2) {
    // A circle is stored as centre and radius, already placed, and skips the turn and shift below.
    o.Kind = 2;
    o.Pts[0] = c;
    o.R = B;
    o.Empty = false;
    return o;
  } else if (s.Shape == 4 && C != 0) {
    // The side at +y is shortened to C from the left.
    o.Pts[0] = {-B / 2, -D / 2};
    o.Pts[1] = {B / 2, -D / 2};
    o.Pts[2] = {-B / 2 + C, D / 2};
    o.Pts[3] = {-B / 2, D / 2};
    for (size_t k = 4; k < kSlots; ++k) o.Pts[k] = o.Pts[3];
  } else if (s.Shape == 3 && C != 0) {
    // A rectangle B x D with a circular cap of rise C on its +y side, the
    // whole centred: corners top-left, bottom-left, bottom-right,
    // top-right, then the cap's centre and apex.
    const float yb = -(D + C) / 2, yt = yb + D, half = B / 2;
    // Cap radius from half-chord and rise: half 0.3 and C 0.1 give R = 0.1/0.2 = 0.5, with the
    // centre 0.4 below the top edge.
    const float R = (half * half + C * C) / (2 * C);
    o.Kind = 4;
    o.Pts[0] = {-half, yt};
    o.Pts[1] = {-half, yb};
    o.Pts[2] = {half, yb};
    o.Pts[3] = {half, yt};
    o.Pts[4] = {0, yt - (R - C)};
    o.Pts[5] = {0, yt + C};
    o.R = R;
  } else {
    o.Pts[0] = {-B / 2, -D / 2};
    o.Pts[1] = {B / 2, -D / 2};
    o.Pts[2] = {B / 2, D / 2};
    o.Pts[3] = {-B / 2, D / 2};
    for (size_t k = 4; k < kSlots; ++k) o.Pts[k] = o.Pts[3];
  }
  // Only the six shape points of a capped outline are turned; every slot is then shifted to the
  // centre.
  const size_t turned = o.Kind == 4 ? 6 : kSlots;
  for (size_t k = 0; k < turned; ++k) o.Pts[k] = Turn({0, 0}, o.Pts[k], pt->AxisAngle + pt->Rotation);
  for (auto& q : o.Pts) q = {q.x + c.x, q.y + c.y};
  if (o.Kind == 4) {
    // The cap runs from the top-right corner (point 3) to the top-left corner (point 0) about
    // point 4.
    GeoArc& cap = o.Arcs[0];
    cap.cx = o.Pts[4].x;
    cap.cy = o.Pts[4].y;
    cap.r = o.R;
    cap.sx = o.Pts[3].x;
    cap.sy = o.Pts[3].y;
    cap.ex = o.Pts[0].x;
    cap.ey = o.Pts[0].y;
  }
  o.Empty = false;
  return o;
}

// The support outline, kept for the floor and the floor above where the
// plan keeps lookups: every member ending at the point probes it four times.
Outline SupportOutline(const SpanPlan& p, const std::string& name, int32_t f, int32_t n) {
  // Caching applies only with p.Keep, on the current or next floor, and for a point index inside
  // the current floor's members. Any other case is built fresh.
  const CalcPlanFloor* own = FloorOf(p, p.Floor);
  const int32_t idx = DecodeNode(n);
  if (!p.Keep || !own || (f != p.Floor && f != p.Floor + 1) || idx < 0 ||
      idx >= static_cast<int32_t>(own->Members.size()))
    return BuildSupportOutline(p, name, f, n);
  // Slot 0 is the current floor and slot 1 the floor above; entries are indexed by point on the
  // current floor.
  auto& kept = p.Keep->Outlines[static_cast<size_t>(f - p.Floor)];
  if (kept.empty()) kept.resize(own->Members.size());
  SpanLookups::KeptOutline& k = kept[static_cast<size_t>(idx)];
  // A different name at the same point rebuilds the entry, and cached outlines get their edges
  // noted.
  if (!k.Set || k.Name != name) {
    k.Outline = BuildSupportOutline(p, name, f, n);
    NoteEdges(k.Outline);
    k.Name = name;
    k.Set = true;
  }
  return k.Outline;
}

float FloorDefaultLevel(const SpanPlan& p, int32_t f) {
  // GLSetting covers floors 1-21; any other floor, or a missing header, gives 0.
  if (!p.Header || f < 1 || f > 21) return 0;
  return p.Header->GLSetting[static_cast<size_t>(f)];
}

// A crossing member at an end point.
struct CrossRow {
  // Code 1 is a support; 2 and 3 are non-supports with and without the own member continuing
  // through the point. 99999 and 33333 mark demoted rows. Marker 55555 marks the kept support
  // among several, and 10000 marks a code-3 row.
  int32_t Code = 0, Run = 0, First = 0, Last = 0, Marker = 0, SegKind = 0;
  bool Carries = false;
  std::string Name;
  float Depth = 0;
};

float GirderDepthByName(const SpanPlan& p, const std::string& name) {
  const GirderLstRec* r = GirderRecordByName(p, name);
  return r ? r->DepthB : 0;
}

// The last wall with a matching name wins, and no match gives 0.
float WallThicknessByName(const SpanPlan& p, const std::string& name) {
  if (!p.Lists) return 0;
  float t = 0;
  for (const auto& w : p.Lists->Wall)
    if (w.Name == name) t = w.ThickTop;
  return t;
}

// The crossing members at a point, with how each relates to member m.
std::vector<CrossRow> FindCrossMembers(const SpanPlan& p, const SpanMember& m, int32_t node) {
  std::vector<CrossRow> rows;
  const CalcPlanFloor* pf = FloorOf(p, p.Floor);
  if (!pf) return rows;
  const auto& segs = pf->Lines;
  const auto& runs = pf->GirderRuns;
  const int32_t ownRun = GirderRunOf(runs, m.SegFirst);
  const int32_t n = static_cast<int32_t>(segs.size());
  const int32_t pt = DecodeNode(node);
  auto touches = [&](const SegView& v) { return DecodeNode(v.St) == pt || DecodeNode(v.Ed) == pt; };
  // Pieces of the own run that touch the point with a name.
  int32_t ownTouching = 0;
  const int32_t ownStart = GirderRunStart(runs, ownRun);
  const int32_t ownEnd = ownRun < static_cast<int32_t>(runs.size()) ? ownStart + runs[static_cast<size_t>(ownRun)] : ownStart;
  for (int32_t i = ownStart; i < ownEnd && i < n; ++i) {
    SegView v = ViewOf(segs[static_cast<size_t>(i)], m.Mode);
    if (v.Kind != -1 && !v.Name.empty() && touches(v)) ++ownTouching;
  }
  const float ownDepth = GirderDepthByName(p, m.Name);
  const bool ownG = HasG(m.Name);
  // Only pieces of other runs whose own ends include the point are considered, and at most kRows
  // members are recorded.
  for (int32_t i = 0; i < n && static_cast<int32_t>(rows.size()) < kRows; ++i) {
    const int32_t run = GirderRunOf(runs, i);
    if (run == ownRun) continue;
    SegView v = ViewOf(segs[static_cast<size_t>(i)], m.Mode);
    if (v.Kind == -1 || !touches(v)) continue;
    CrossRow r;
    r.Run = run;
    r.SegKind = v.Kind;
    const int32_t rs = GirderRunStart(runs, run);
    const int32_t re = rs + runs[static_cast<size_t>(run)] - 1;
    // A negative end column marks a piece that continues. Walking back and forward within the run
    // gives the member's first and last pieces, and its name is the first piece's.
    r.First = i;
    while (r.First > rs && ViewOf(segs[static_cast<size_t>(r.First)], m.Mode).St < 0) --r.First;
    r.Last = i;
    while (r.Last < re && ViewOf(segs[static_cast<size_t>(r.Last)], m.Mode).Ed < 0) ++r.Last;
    r.Name = ViewOf(segs[static_cast<size_t>(r.First)], m.Mode).Name;
    if (r.Name.empty()) continue;
    // Skip a second piece of a member already recorded.
    bool seen = false;
    for (const auto& q : rows)
      if (q.Run == r.Run && q.First == r.First) seen = true;
    if (seen) continue;
    r.Depth = GirderDepthByName(p, r.Name);
    int32_t rank = 9999;  // tie
    // Girder mode rank: if m's name has a G, a crossing name without one is never a support;
    // otherwise a crossing G name always is. Otherwise, deeper supports and shallower does not,
    // and equal depth is a tie. Other modes always tie.
    if (m.Mode == 1) {
      const bool g = HasG(r.Name);
      if (ownG) rank = !g ? 100 : r.Depth > ownDepth ? 0 : r.Depth < ownDepth ? 100 : 9999;
      else rank = g ? 0 : r.Depth > ownDepth ? 0 : r.Depth < ownDepth ? 100 : 9999;
    }
    bool support = rank == 0;
    // A tie is settled by run order: an earlier run supports.
    if (rank == 9999) support = run < ownRun;
    if (support) {
      r.Marker = 0;
      r.Carries = true;
      r.Code = 1;
    } else if (ownTouching >= 2) {
      r.Marker = 0;
      r.Code = 2;
    } else {
      r.Marker = 10000;
      r.Code = 3;
    }
    rows.push_back(r);
  }
  const bool anySupport = std::any_of(rows.begin(), rows.end(), [](const CrossRow& r) { return r.Code == 1; });
  // Once any support exists, every non-support row becomes 99999.
  if (anySupport) {
    for (auto& r : rows)
      if (r.Code != 1) r.Code = 99999;
    // With several supports in girder mode, one is kept: a later support replaces the current one
    // when it is deeper than the first support found, or lies in an earlier run. The others become
    // 33333.
    if (m.Mode == 1 && std::count_if(rows.begin(), rows.end(), [](const CrossRow& r) { return r.Code == 1; }) > 1) {
      size_t keep = 0;
      while (rows[keep].Code != 1) ++keep;
      const float firstDepth = rows[keep].Depth;
      for (size_t i = keep + 1; i < rows.size(); ++i)
        if (rows[i].Code == 1 && (rows[i].Depth > firstDepth || rows[i].Run < rows[keep].Run)) keep = i;
      for (size_t i = 0; i < rows.size(); ++i)
        if (i == keep) rows[i].Marker = 55555;
        else if (rows[i].Code == 1) rows[i].Code = 33333;
    }
  }
  return rows;
}

// Outline of a crossing member (code 1 or 3) met at the end point node.
Outline CrossMemberOutline(const SpanPlan& p, const SpanMember& m, const CrossRow& r, int32_t node) {
  Outline o;
  const CalcPlanFloor* pf = FloorOf(p, p.Floor);
  if (!pf) return o;
  const FszGbwRec& first = pf->Lines[static_cast<size_t>(r.First)];
  const FszGbwRec& last = pf->Lines[static_cast<size_t>(r.Last)];
  SegView vf = ViewOf(first, m.Mode), vl = ViewOf(last, m.Mode);
  // Width: wall thickness in wall mode, girder width in girder mode, or, for continuous footing
  // runs in girder mode, the width of the footing paired with the crossing girder.
  float e = m.Mode == 2 ? WallThicknessByName(p, r.Name) : 0;
  if (m.Mode == 1) {
    if (const GirderLstRec* g = GirderRecordByName(p, r.Name)) e = g->WidthB;
  }
  if (m.NunoRun && m.Mode == 1) e = NunoWidthByGirder(p, r.Name);
  const float ecc = EccOf(vf.EccMode, vf.EccValue, e);
  // For earthwork with a Yobori rule, the width grows by twice Yobori of the excavation depth h,
  // with h clamped at 0.
  if (m.EarthRun && m.Yobori) {
    float h = m.ExcavDepth;
    if (m.Mode == 1 && !m.NunoRun && r.SegKind == 2) {
      // An arc crossing girder: the girder's own excavation depth, deepened
      // by the crossing girder's depth.
      h = m.OwnExcavDepth + GirderDepthByName(p, r.Name);
    } else if (m.Mode == 1 && !m.NunoRun) {
      // The crossing girder's own excavation depth.
      const GirderLstRec* g = GirderRecordByName(p, r.Name);
      const FszMemberRec* a = PointRec(p, p.Floor, vf.St);
      const FszMemberRec* b = PointRec(p, p.Floor, vl.Ed);
      // Ground levels above 9000 or missing points fall back to the floor's default level.
      auto lvl = [&](const FszMemberRec* q) {
        return !q || q->GLLevel > 9000 ? FloorDefaultLevel(p, p.Floor) : q->GLLevel;
      };
      auto top = [&](float t) { return t > 9000 ? (g ? g->BeamTop : 0.0f) : t; };
      const float depth = g ? g->DepthB : 0;
      const float bottom = (top(first.TopSt) + top(last.TopEd)) / 2 - depth;
      // Average ground level minus the girder bottom, plus lean concrete and gravel. For example,
      // levels 0, tops -0.1, depth 0.8, lean 0.05 and gravel 0.1 give h = 1.05.
      h = (lvl(a) + lvl(b)) / 2 - bottom + (g ? g->LeanConcThick + g->GravelThick : 0);
    }
    e += 2 * m.Yobori(std::max(0.0f, h));
  }
  GeoPoint a, b;
  if (!PlanPointAt(p, p.Floor, vf.St, true, a) || !PlanPointAt(p, p.Floor, vl.Ed, true, b)) return o;
  if (r.SegKind == 2) {
    // Its faces are the circles about its centre, ± e/2 off its eccentric
    // centre line; where the probe crosses them is found at the junction.
    if (!PlanPointAt(p, p.Floor, node, true, o.Junction)) return o;
    // Face radii are R + ecc ∓ e/2; both circles are full, and the junction is the node point.
    const float R = std::fabs(first.Radius);
    o.Kind = 3;
    for (size_t k = 0; k < 2; ++k) {
      GeoArc& face = o.Arcs[k];
      face.cx = first.CentreX;
      face.cy = first.CentreY;
      face.r = R + ecc + (k == 0 ? -e / 2 : e / 2);
      face.sx = face.ex = face.cx + face.r;
      face.sy = face.ey = face.cy;
    }
    o.Empty = false;
    return o;
  }
  // Overrun past each end: 0.1, plus 10 for code 3 or half the width for a support or kept
  // support. A support of width 0.4 gets 0.3.
  const float ext = 0.1f + (r.Code == 3 ? 10.0f : (r.Marker == 55555 || r.Code == 1) ? e / 2 : 0.0f);
  return BandOutline(a, b, e, ecc, ext);
}

// The candidate rows of one probe, every point unset when made: the first
// row on the stack (a support needs no more), further rows only for a
// further crossing member.
class CandidateRows {
 public:
  using Row = std::array<GeoPoint, kSlots>;
  // Resets to n rows of unset points; asking for 1 or fewer keeps only the first row.
  void Reset(int32_t n) {
    first_.fill(GeoPoint{kNone, kNone});
    more_.assign(n > 1 ? static_cast<size_t>(n - 1) : 0, first_);
  }
  Row& operator[](size_t i) { return i == 0 ? first_ : more_[i - 1]; }

 private:
  Row first_;
  std::vector<Row> more_;
};

struct ProbeEnd {
  GeoPoint Face;
  float Width = 0;
  std::string CrossName, Bearer;
  int32_t CrossSeg = -1;
  bool CrossOutline = false;  // a crossing member's outline was probed
};

// One end of one face: the probe line, the candidates and the choice.
ProbeEnd ProbeOneEnd(const SpanPlan& p, const SpanMember& m, int32_t f, const Probe& probe, const GeoPoint& ref,
                     const GeoPoint& corner, int32_t node, const std::string& name, int32_t kindHere) {
  // With no usable hit, Face stays at the outline corner and Width stays 0.
  ProbeEnd out;
  out.Face = corner;
  // One candidate row for the support, or one for each crossing member
  // (never more than kRows); only the rows in use are filled and searched.
  CandidateRows cand;
  int32_t used = 1;
  auto clear = [&](int32_t n) { cand.Reset(n); };
  const bool upper = f != p.Floor;
  const FszMemberRec* pt = PointRec(p, p.Floor, node);
  // A support is probed when the mode is girder or the point stands at a level above 0.
  const bool columnStands = m.Mode == 1 || (pt && pt->Level > 0);
  std::vector<CrossRow> rows;
  bool lastCode3 = false;
  // A named support that counts is probed alone, in one row. A "DummyN" name on a continuous
  // footing run is passed over, so the crossing members are probed instead.
  if (!name.empty() && columnStands && (name != "DummyN" || !m.NunoRun)) {
    clear(used);
    IntersectOutline(SupportOutline(p, name, f, node), probe, cand[0]);
  } else if (!(upper && name.empty() && kindHere == 2)) {
    rows = FindCrossMembers(p, m, node);
    used = std::clamp(static_cast<int32_t>(rows.size()), 1, kRows);
    clear(used);
    for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(kRows); ++i) {
      if (rows[i].Code != 1 && rows[i].Code != 3) continue;
      IntersectOutline(CrossMemberOutline(p, m, rows[i], node), probe, cand[i]);
      out.CrossOutline = true;
      // Reflects the last probed row only.
      lastCode3 = rows[i].Code == 3;
    }
  } else {
    clear(used);
  }
  auto valid = [](const GeoPoint& q) { return q.x < kNone && q.y < kNone; };
  int32_t firstRow = -1;
  for (int32_t i = 0; i < used && firstRow < 0; ++i)
    for (const auto& q : cand[static_cast<size_t>(i)])
      if (valid(q)) {
        firstRow = i;
        break;
      }
  if (firstRow < 0) return out;
  // When the last probed crossing is a non-support, only the hit farthest from the face's middle
  // in the first row with hits is kept; the width then becomes 0.
  if (lastCode3) {
    auto& row = cand[static_cast<size_t>(firstRow)];
    int32_t far = -1;
    for (int32_t k = 0; k < kSlots; ++k)
      if (valid(row[static_cast<size_t>(k)]) &&
          (far < 0 || Dist(row[static_cast<size_t>(k)], ref) > Dist(row[static_cast<size_t>(far)], ref)))
        far = k;
    for (int32_t i = 0; i < used; ++i) {
      auto& r = cand[static_cast<size_t>(i)];
      for (int32_t k = 0; k < kSlots; ++k)
        if (&r != &row || k != far) r[static_cast<size_t>(k)] = GeoPoint{kNone, kNone};
    }
  }
  int32_t bestRow = -1, bestSlot = -1;
  float best = 0;
  // The face point is the hit nearest the face's middle over all rows, with earlier rows and slots
  // winning ties.
  for (int32_t i = 0; i < used; ++i)
    for (int32_t k = 0; k < kSlots; ++k) {
      const GeoPoint& q = cand[static_cast<size_t>(i)][static_cast<size_t>(k)];
      if (!valid(q)) continue;
      const float d = Dist(q, ref);
      if (bestRow < 0 || d < best) {
        best = d;
        bestRow = i;
        bestSlot = k;
      }
    }
  out.Face = cand[static_cast<size_t>(bestRow)][static_cast<size_t>(bestSlot)];
  const auto& row = cand[static_cast<size_t>(bestRow)];
  int32_t a = -1, b = -1;
  for (int32_t k = 0; k < kSlots; ++k)
    if (valid(row[static_cast<size_t>(k)])) {
      if (a < 0) a = k;
      b = k;
    }
  // Width spans the first to the last hit in the chosen row. A 0.6 column probed straight across
  // gives its two faces, 0.6 apart.
  out.Width = lastCode3 ? 0.0f : Dist(row[static_cast<size_t>(a)], row[static_cast<size_t>(b)]);
  // Row indices match the crossing rows only in the crossing case; a support probe leaves rows
  // empty and no names set.
  if (!rows.empty() && bestRow < static_cast<int32_t>(rows.size())) {
    const CrossRow& r = rows[static_cast<size_t>(bestRow)];
    out.CrossName = r.Name;
    out.CrossSeg = r.First;
    if (r.Code == 1) out.Bearer = r.Name;
  }
  return out;
}

// Width of the member's outline: the continuous footing's in its variant,
// none along a wall's centre line.
float OutlineWidth(const SpanMember& m) { return m.AxisRun ? 0.0f : (m.NunoRun ? m.NunoB : m.Width); }

// Ends of the member, its plan points.
bool MemberEnds(const SpanPlan& p, const SpanMember& m, GeoPoint& a, GeoPoint& b) {
  // Both points are looked up even when the first fails.
  const bool okA = PlanPointAt(p, p.Floor, m.Node1, true, a);
  const bool okB = PlanPointAt(p, p.Floor, m.Node2, true, b);
  return okA && okB;
}

const FszGbwRec* SegOf(const SpanPlan& p, int32_t i) {
  const CalcPlanFloor* pf = FloorOf(p, p.Floor);
  if (!pf || i < 0 || i >= static_cast<int32_t>(pf->Lines.size())) return nullptr;
  return &pf->Lines[static_cast<size_t>(i)];
}

float ArcLen(const GeoPoint& a, const GeoPoint& c, const GeoPoint& b, float r) {
  return ArcLength(a.x, a.y, c.x, c.y, b.x, b.y, r);
}

// Length of a stepped girder along one face: legs from the span's end-1
// face point through the start corners of the later pieces, each at its
// piece's start level, to the end-2 face point. An arc girder's corners lie
// on the face's circle at the pieces' start points, its legs run along
// that circle and a corner counts when it lies on the face between the two
// face points.
void SteppedFace(const SpanPlan& p, const SpanMember& m, const SpanResult& r, bool faceA, float& sum, float& sloped) {
  // Legs are 3-D: plan distance (along the face's circle for arcs) combined with the level change.
  // A leg counts as sloped when |dz|/length exceeds 0.3.
  sum = 0;
  sloped = 0;
  const GeoPoint start = faceA ? r.SpanFacePoints[0] : r.SpanFacePoints[1];
  const GeoPoint end = faceA ? r.SpanFacePoints[2] : r.SpanFacePoints[3];
  const GirderLstRec* g = GirderRecordByName(p, m.Name);
  auto top = [&](float t) { return t > 9000 ? (g ? g->BeamTop : 0.0f) : t; };
  const FszGbwRec* firstSeg = SegOf(p, m.SegFirst);
  const bool arc = firstSeg && firstSeg->Kind == 2;
  const GeoPoint centre = arc ? GeoPoint{firstSeg->CentreX, firstSeg->CentreY} : GeoPoint{};
  const float radius = faceA ? r.FaceRadiusA : r.FaceRadiusB;
  auto turnFromStart = [&](const GeoPoint& q) {
    return ArcAngleTurns(start.x, start.y, centre.x, centre.y, q.x, q.y, radius);
  };
  // A hundredth of a metre of the face's arc, in turns.
  const float arcSlack = radius > 0 ? 0.01f / (static_cast<float>(kTwoPi) * radius) : 0.0f;
  const float endTurn = arc ? turnFromStart(end) : 0.0f;
  GeoPoint prev = start;
  float prevTop = m.Top1;
  // A straight face's corners must lie in the face points' bounding box widened by 0.01.
  const float minX = std::min(start.x, end.x) - 0.01f, maxX = std::max(start.x, end.x) + 0.01f;
  const float minY = std::min(start.y, end.y) - 0.01f, maxY = std::max(start.y, end.y) + 0.01f;
  auto within = [&](const GeoPoint& q) {
    if (arc) return turnFromStart(q) <= endTurn + arcSlack;
    return q.x >= minX && q.x <= maxX && q.y >= minY && q.y <= maxY;
  };
  auto leg = [&](const GeoPoint& q, float lvl) {
    const float d = arc ? ArcLen(prev, centre, q, radius) : Dist(prev, q);
    const float dz = lvl - prevTop;
    const float l = std::sqrt(d * d + dz * dz);
    sum += l;
    if (l > 0 && std::fabs(dz) / l > 0.3f) sloped += l;
    prev = q;
    prevTop = lvl;
  };
  const float w = OutlineWidth(m);
  for (int32_t i = m.SegFirst; i <= m.SegLast; ++i) {
    const FszGbwRec* s = SegOf(p, i);
    if (!s) break;
    SegView v = ViewOf(*s, m.Mode);
    GeoPoint a, b;
    if (!PlanPointAt(p, p.Floor, v.St, true, a) || !PlanPointAt(p, p.Floor, v.Ed, true, b)) continue;
    // The piece's start corner on this face, at the piece's start level.
    GeoPoint corner;
    // An arc piece's corner is its start point moved radially onto the face circle; a straight
    // piece's corner is corner 0 or 3 of its own band.
    if (arc) {
      const float l = std::max(Dist(a, centre), 1e-6f);
      corner = {centre.x + (a.x - centre.x) * radius / l, centre.y + (a.y - centre.y) * radius / l};
    } else {
      const Outline o = BandOutline(a, b, w, EccOf(v.EccMode, v.EccValue, w), 0);
      corner = faceA ? o.Pts[0] : o.Pts[3];
    }
    // Corners within 0.001 of the start add no leg. For example, a leg of 3 plan with a drop of
    // 0.5 is 3.041 long and not sloped.
    if (Dist(corner, start) > 0.001f && within(corner)) leg(corner, top(s->TopSt));
  }
  // The last leg runs to the end face point at the member's end-2 level.
  leg(end, m.Top2);
}

}  // namespace

bool PlanPointAt(const SpanPlan& p, int32_t f, int32_t n, bool own, GeoPoint& out) {
  // own adds the point's DX, DY offsets to its X, Y.
  const FszMemberRec* q = PointRec(p, f, n);
  if (!q) return false;
  out = own ? GeoPoint{q->X + q->DX, q->Y + q->DY} : GeoPoint{q->X, q->Y};
  return true;
}

// Matches a point on floor g with the same raw X, Y within 0.01; 9999 when none is found.
int32_t FindPointAbove(const SpanPlan& p, int32_t f, int32_t n, int32_t g) {
  const FszMemberRec* q = PointRec(p, f, n);
  const CalcPlanFloor* pg = FloorOf(p, g);
  if (!q || !pg) return 9999;
  int32_t* kept = nullptr;
  // Cached only from the current floor to the floor above. -1 marks not looked up, and a 9999
  // result is cached too.
  if (p.Keep && f == p.Floor && g == f + 1) {
    std::vector<int32_t>& above = p.Keep->Above;
    if (above.empty()) above.assign(FloorOf(p, f)->Members.size(), -1);
    kept = &above[static_cast<size_t>(DecodeNode(n))];
    if (*kept >= 0) return *kept;
  }
  int32_t found = 9999;
  for (size_t i = 0; i < pg->Members.size(); ++i)
    if (std::fabs(pg->Members[i].X - q->X) < 0.01f && std::fabs(pg->Members[i].Y - q->Y) < 0.01f) {
      found = static_cast<int32_t>(i);
      break;
    }
  if (kept) *kept = found;
  return found;
}

namespace {

SupportSize FindSupportSizes(const SpanPlan& p, const std::string& name, int32_t f) {
  SupportSize s;
  if (!p.Lists) return s;
  // Footing names take the first matching footing; no match leaves zero sizes.
  if (StartsF(name)) {
    s.Footing = true;
    for (const auto& r : p.Lists->Footing)
      if (r.Name == name) {
        s.B = r.SizeX;
        s.D = r.SizeY;
        s.C = r.SizeZ;
        s.FootingShape = r.ShapeType;
        const auto& c = r.CutSize;
        // The last corner reuses the first corner's two cut sizes.
        s.Cuts = {c[0], c[1], c[2], c[3], c[4], c[5], c[0], c[1]};
        // Shape 5: when B is at least C, corner 2 is cut B-C wide across the whole depth.
        // Otherwise corner 1 is cut C-B and B widens to C.
        if (r.ShapeType == 5) {
          if (s.B >= s.C) {
            s.Cuts[4] = s.B - s.C;
            s.Cuts[5] = s.D;
          } else {
            s.Cuts[2] = s.C - s.B;
            s.B = s.C;
          }
        }
        break;
      }
    return s;
  }
  if (f < 1 || f > kLstMaxFloorEntry) return s;
  const int32_t basements = p.Header ? p.Header->BasementFloors : 0;
  // The base-column list is used for another floor at or below basements + 2; the last matching
  // record wins.
  const bool base = f != p.Floor && f <= basements + 2;
  auto take = [&](const auto& list) {
    for (const auto& r : list)
      if (r.Name == name) {
        s.Shape = r.ShapeType;
        s.B = r.SizeX;
        s.D = r.SizeY;
        s.C = r.SizeZ;
      }
  };
  if (base) take(p.Lists->BColumn[static_cast<size_t>(f)]);
  else take(p.Lists->Column[static_cast<size_t>(f)]);
  return s;
}

}  // namespace

SupportSize SupportSizes(const SpanPlan& p, const std::string& name, int32_t f) {
  // Cached by name for the current floor and the one above; other floors are looked up each time.
  if (!p.Keep || (f != p.Floor && f != p.Floor + 1)) return FindSupportSizes(p, name, f);
  auto& kept = p.Keep->Supports[static_cast<size_t>(f - p.Floor)];
  const auto it = kept.find(name);
  if (it != kept.end()) return it->second;
  return kept.emplace(name, FindSupportSizes(p, name, f)).first->second;
}

const GirderLstRec* GirderRecordByName(const SpanPlan& p, const std::string& name, int32_t* index) {
  if (!p.Lists || name.empty()) return nullptr;
  // Footing-named girders are listed on floor 1, and others on the current floor. The last match
  // wins, and index reports its position.
  const int32_t f = StartsF(name) ? 1 : p.Floor;
  if (f < 1 || f > kLstMaxFloorEntry) return nullptr;
  const auto& list = p.Lists->Girder[static_cast<size_t>(f)];
  const GirderLstRec* found = nullptr;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Name == name) {
      found = &list[i];
      if (index) *index = static_cast<int32_t>(i);
    }
  return found;
}

// The continuous footing list is parallel to the girder list by index. The paired footing's SizeX
// is the width, and 0 when any link is missing.
float NunoWidthByGirder(const SpanPlan& p, const std::string& girderName) {
  int32_t idx = -1;
  if (!GirderRecordByName(p, girderName, &idx) || idx < 0) return 0;
  const int32_t f = StartsF(girderName) ? 1 : p.Floor;
  const auto& nuno = p.Lists->Nuno[static_cast<size_t>(f)];
  if (idx >= static_cast<int32_t>(nuno.size())) return 0;
  const std::string& footing = nuno[static_cast<size_t>(idx)].Name;
  if (footing.empty()) return 0;
  for (const auto& r : p.Lists->Footing)
    if (r.Name == footing) return r.SizeX;
  return 0;
}

void SpanGeometry(const SpanPlan& p, const SpanMember& m, SpanResult& r) {
  // Every field of r is reset first, so nothing from an earlier span carries over.
  r = SpanResult{};
  const FszGbwRec* seg = SegOf(p, m.SegFirst);
  const float w = OutlineWidth(m);
  SegView v = seg ? ViewOf(*seg, m.Mode) : SegView{};
  r.MemberEcc = m.AxisRun ? 0.0f : EccOf(v.EccMode, v.EccValue, w);
  GeoPoint a, b;
  MemberEnds(p, m, a, b);
  const bool arc = seg && seg->Kind == 2;
  GeoPoint centre{};
  if (arc) {
    centre = {seg->CentreX, seg->CentreY};
    const float R = std::fabs(seg->Radius);
    // Face A is the inner radius side, R + ecc - w/2, and face B is the outer, R + ecc + w/2.
    r.FaceRadiusA = R + r.MemberEcc - w / 2;
    r.FaceRadiusB = R + r.MemberEcc + w / 2;
    auto onRadius = [&](const GeoPoint& q, float rr, float turnsOff) {
      const float l = std::max(Dist(q, centre), 1e-6f);
      GeoPoint s{centre.x + (q.x - centre.x) * rr / l, centre.y + (q.y - centre.y) * rr / l};
      return Turn(centre, s, turnsOff);
    };
    const float faceLen = ArcLen(onRadius(a, r.FaceRadiusA, 0), centre, onRadius(b, r.FaceRadiusA, 0), r.FaceRadiusA);
    const float turn = ArcAngleTurns(a.x, a.y, centre.x, centre.y, b.x, b.y, R);
    // Turns per 3 m of face A's arc: probes start that far back past end 1 and on past end 2.
    const float delta = faceLen > 0 ? 3 * turn / faceLen : 0;
    r.Outline[0] = onRadius(a, r.FaceRadiusA, 0);
    r.Outline[3] = onRadius(b, r.FaceRadiusA, 0);
    r.Outline[4] = onRadius(b, r.FaceRadiusB, 0);
    r.Outline[7] = onRadius(a, r.FaceRadiusB, 0);
    r.Probe[0] = onRadius(a, r.FaceRadiusA, -delta);
    r.Probe[3] = onRadius(b, r.FaceRadiusA, delta);
    r.Probe[4] = onRadius(b, r.FaceRadiusB, delta);
    r.Probe[7] = onRadius(a, r.FaceRadiusB, -delta);
  } else {
    // Straight probes start 10 beyond each end of the face.
    Outline o = BandOutline(a, b, w, r.MemberEcc, 0);
    Outline q = BandOutline(a, b, w, r.MemberEcc, 10);
    r.Outline[0] = o.Pts[0];
    r.Outline[3] = o.Pts[1];
    r.Outline[4] = o.Pts[2];
    r.Outline[7] = o.Pts[3];
    r.Probe[0] = q.Pts[0];
    r.Probe[3] = q.Pts[1];
    r.Probe[4] = q.Pts[2];
    r.Probe[7] = q.Pts[3];
  }
  // Slots 0 and 3 are face A at ends 1 and 2, and 7 and 4 are face B at ends 1 and 2. Slots 1, 2,
  // 5 and 6 are copies.
  for (size_t s : {1u, 2u, 5u, 6u}) r.Outline[s] = r.Outline[s == 1 ? 0 : s == 2 ? 3 : s == 5 ? 4 : 7];

  // Probes of both faces on floor f; the widths of each end per face.
  struct FaceProbe {
    ProbeEnd e1, e2;
  };
  auto probeFace = [&](int32_t f, size_t s1, size_t s2, const std::string& n1, const std::string& n2) {
    FaceProbe fp;
    // The middle of the face: of an arc, the middle of its arc, not of its
    // chord, which lies at or behind the centre for half a turn and more.
    GeoPoint ref{(r.Outline[s1].x + r.Outline[s2].x) / 2, (r.Outline[s1].y + r.Outline[s2].y) / 2};
    if (arc) {
      const float rr = s1 == 0 ? r.FaceRadiusA : r.FaceRadiusB;
      const float half = ArcAngleTurns(r.Outline[s1].x, r.Outline[s1].y, centre.x, centre.y, r.Outline[s2].x,
                                       r.Outline[s2].y, rr) / 2;
      ref = Turn(centre, r.Outline[s1], half);
    }
    Probe p1, p2;
    if (arc) {
      // Along the face's arc, counter-clockwise from end 1 to end 2.
      const float rr = s1 == 0 ? r.FaceRadiusA : r.FaceRadiusB;
      auto arcOf = [&](const GeoPoint& from, const GeoPoint& to) {
        GeoArc g;
        g.cx = centre.x;
        g.cy = centre.y;
        g.r = rr;
        g.sx = from.x;
        g.sy = from.y;
        g.ex = to.x;
        g.ey = to.y;
        return g;
      };
      p1.IsArc = p2.IsArc = true;
      p1.Arc = arcOf(r.Probe[s1], r.Outline[s2]);
      p2.Arc = arcOf(r.Outline[s1], r.Probe[s2]);
    } else {
      // Probe 1 runs from beyond end 1 through to end 2's corner, and probe 2 runs the other way,
      // so each can meet its end's support from outside.
      p1.Seg = {r.Probe[s1].x, r.Probe[s1].y, r.Outline[s2].x, r.Outline[s2].y};
      p2.Seg = {r.Probe[s2].x, r.Probe[s2].y, r.Outline[s1].x, r.Outline[s1].y};
    }
    fp.e1 = ProbeOneEnd(p, m, f, p1, ref, r.Outline[s1], m.Node1, n1, m.EndKind1);
    fp.e2 = ProbeOneEnd(p, m, f, p2, ref, r.Outline[s2], m.Node2, n2, m.EndKind2);
    return fp;
  };
  const FaceProbe A = probeFace(p.Floor, 0, 3, m.EndMember1, m.EndMember2);
  const FaceProbe B = probeFace(p.Floor, 7, 4, m.EndMember1, m.EndMember2);
  // The order is face A end 1, face B end 1, face A end 2, face B end 2.
  r.FacePoints = {A.e1.Face, B.e1.Face, A.e2.Face, B.e2.Face};
  r.SupportWidth1 = (A.e1.Width + B.e1.Width) / 2;
  r.SupportWidth2 = (A.e2.Width + B.e2.Width) / 2;
  auto crossOf = [](const ProbeEnd& x, const ProbeEnd& y, std::string& name, std::string& bearer, int32_t& seg) {
    // Face A's crossing is used when it has a name, otherwise face B's.
    const ProbeEnd& c = !x.CrossName.empty() ? x : y;
    name = c.CrossName;
    bearer = c.Bearer;
    seg = c.CrossSeg;
  };
  crossOf(A.e1, B.e1, r.CrossName1, r.BearerName1, r.CrossSeg1);
  crossOf(A.e2, B.e2, r.CrossName2, r.BearerName2, r.CrossSeg2);
  auto crossed = [](const FaceProbe& fp) { return fp.e1.CrossOutline || fp.e2.CrossOutline; };
  r.CrossOutlines = crossed(A) || crossed(B);
  r.UpperFacePoints = r.FacePoints;
  // Below the top floor, both faces are probed again on the floor above with the upper end
  // members. Footing-named ends take their width from there, and on the top floor those widths
  // become 0.
  if (p.Floor < p.FloorCount) {
    r.HasUpper = true;
    const FaceProbe UA = probeFace(p.Floor + 1, 0, 3, m.UpperEndMember1, m.UpperEndMember2);
    const FaceProbe UB = probeFace(p.Floor + 1, 7, 4, m.UpperEndMember1, m.UpperEndMember2);
    r.UpperFacePoints = {UA.e1.Face, UB.e1.Face, UA.e2.Face, UB.e2.Face};
    r.CrossOutlines = r.CrossOutlines || crossed(UA) || crossed(UB);
    if (StartsF(m.EndMember1)) r.SupportWidth1 = (UA.e1.Width + UB.e1.Width) / 2;
    if (StartsF(m.EndMember2)) r.SupportWidth2 = (UA.e2.Width + UB.e2.Width) / 2;
  } else {
    if (StartsF(m.EndMember1)) r.SupportWidth1 = 0;
    if (StartsF(m.EndMember2)) r.SupportWidth2 = 0;
  }
}

void SpanLengths(const SpanPlan& p, const SpanMember& m, SpanResult& r) {
  // An end with a named member whose end kind is not 2 is measured to the floor above's face
  // points.
  r.SpanFacePoints = r.FacePoints;
  if (r.HasUpper) {
    if (m.EndKind1 != 2 && !m.EndMember1.empty()) {
      r.SpanFacePoints[0] = r.UpperFacePoints[0];
      r.SpanFacePoints[1] = r.UpperFacePoints[1];
    }
    if (m.EndKind2 != 2 && !m.EndMember2.empty()) {
      r.SpanFacePoints[2] = r.UpperFacePoints[2];
      r.SpanFacePoints[3] = r.UpperFacePoints[3];
    }
  }
  const FszGbwRec* seg = SegOf(p, m.SegFirst);
  const bool arc = seg && seg->Kind == 2;
  auto planLength = [&](const std::array<GeoPoint, 4>& f) -> float {
    if (arc) {
      const GeoPoint c{seg->CentreX, seg->CentreY};
      return (ArcLen(f[0], c, f[2], r.FaceRadiusA) + ArcLen(f[1], c, f[3], r.FaceRadiusB)) / 2;
    }
    return (Dist(f[2], f[0]) + Dist(f[3], f[1])) / 2;
  };
  const float mlen = planLength(r.SpanFacePoints);
  const float rise = m.Top2 - m.Top1;
  // Example: plan length 4 and rise 0.3 give sqrt(1.005625) ≈ 1.0028, so SpanL ≈ 4.011. A zero
  // plan length gives factor and length 0.
  r.SlopeFactor = mlen != 0 ? std::sqrt((rise / mlen) * (rise / mlen) + 1) : 0.0f;
  r.SpanL = mlen * r.SlopeFactor;
  // Steeper than 3/10; a slope of exactly 3/10 drawn on the plan does not
  // count, whatever the last bit of its measured length.
  r.SlopedL = mlen > 0 && std::fabs(rise) / mlen > 0.3f + 1e-6f ? r.SpanL : 0.0f;
  // A girder of several pieces whose end levels differ, or whose pieces' tops differ from Top1, is
  // measured leg by leg on both faces and averaged.
  if (m.Mode == 1 && m.SegLast > m.SegFirst) {
    const GirderLstRec* g = GirderRecordByName(p, m.Name);
    auto top = [&](float t) { return t > 9000 ? (g ? g->BeamTop : 0.0f) : t; };
    bool stepped = m.Top1 != m.Top2;
    for (int32_t i = m.SegFirst; i <= m.SegLast && !stepped; ++i)
      if (const FszGbwRec* s = SegOf(p, i))
        stepped = top(s->TopSt) != top(s->TopEd) || top(s->TopSt) != m.Top1;
    if (stepped) {
      float sa = 0, la = 0, sb = 0, lb = 0;
      SteppedFace(p, m, r, true, sa, la);
      SteppedFace(p, m, r, false, sb, lb);
      r.SpanL = (sa + sb) / 2;
      r.SlopedL = (la + lb) / 2;
    }
  }
  // The clear length uses the own-floor face points with the same slope factor.
  r.SpanClear = planLength(r.FacePoints) * r.SlopeFactor;
  if (r.HasUpper) {
    // The average plan shift between own-floor and upper face points at each end.
    r.UpperStep1 = (Dist(r.FacePoints[0], r.UpperFacePoints[0]) + Dist(r.FacePoints[1], r.UpperFacePoints[1])) / 2;
    r.UpperStep2 = (Dist(r.FacePoints[2], r.UpperFacePoints[2]) + Dist(r.FacePoints[3], r.UpperFacePoints[3])) / 2;
  }
}

// Compares each listed field; ExcavDepth, OwnExcavDepth, EarthRun and Yobori are left out.
bool SameSpanApartFromEarthwork(const SpanMember& a, const SpanMember& b) {
  return a.Mode == b.Mode && a.SegFirst == b.SegFirst && a.SegLast == b.SegLast && a.Node1 == b.Node1 &&
         a.Node2 == b.Node2 && a.Width == b.Width && a.NunoB == b.NunoB && a.Name == b.Name &&
         a.EndMember1 == b.EndMember1 && a.EndMember2 == b.EndMember2 && a.UpperEndMember1 == b.UpperEndMember1 &&
         a.UpperEndMember2 == b.UpperEndMember2 && a.EndKind1 == b.EndKind1 && a.EndKind2 == b.EndKind2 &&
         a.Top1 == b.Top1 && a.Top2 == b.Top2 && a.NunoRun == b.NunoRun && a.AxisRun == b.AxisRun;
}

// a × b / c, e.g. 2, 3, 4 gives 1.5; a zero c gives 0.
float RatioShare(float a, float b, float c) { return c == 0 ? 0.0f : a * b / c; }

}  // namespace vorb
