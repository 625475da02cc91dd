/*
 * Reads a floor's node runs, point list and outline vertices to answer questions about one member,
 * given by its index in PlanObjects, and leaves most results in the model's work cells. Member
 * lookups go through ObjectAt and outline runs through RunOf, so an index or run outside its list
 * gives an empty result instead of a read past the end. LoadObjectToWorkBlock copies a member's
 * outline into ObjectWorkBlock, and CalcOutlineArea, ArcRegionMidPoint and TriangulateWorkBlock
 * then work on that block, so the block must be loaded or filled first. The flag helpers reset the
 * work flags of points, nodes and members.
 */
#include "plan/network/PlanNetwork.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "common/PlanHelpers.h"
#include "common/UserIO.h"
#include "shell/Global.h"

namespace vorb {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Position of a stored node point is its base plus its offset (X+DX, Y+DY); (kNoHit, kNoHit) when
// NodePoint gives an index outside the point list.
GeoPoint PointAt(const PlanFloor& fl, int32_t stored) {
  const int32_t i = NodePoint(stored);
  if (i < 0 || static_cast<size_t>(i) >= fl.Points.size()) return {kNoHit, kNoHit};
  const CpxPoint& p = fl.Points[static_cast<size_t>(i)];
  return {p.X + p.DX, p.Y + p.DY};
}

const CpxPlanObject* ObjectAt(const PlanModel& m, int32_t floor, int32_t object) {
  const auto& list = m.Floor(floor).PlanObjects;
  if (object < 0 || static_cast<size_t>(object) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(object)];
}

// The member's outline run, held to the vertex list.
std::pair<size_t, size_t> RunOf(const PlanFloor& fl, const CpxPlanObject& o) {
  const size_t n = fl.OutlineVertices.size();
  // Both ends are clamped to the list, and the end to no less than the start: OutlineFirst 5 and
  // OutlineEnd 3 with 8 vertices give the empty run [5, 5).
  const size_t first = static_cast<size_t>(std::clamp<int64_t>(o.OutlineFirst, 0, static_cast<int64_t>(n)));
  const size_t end = static_cast<size_t>(std::clamp<int64_t>(o.OutlineEnd, static_cast<int64_t>(first), static_cast<int64_t>(n)));
  return {first, end};
}

float Length(GeoPoint a, GeoPoint b) { return static_cast<float>(std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y)); }

// A side length as the area formula shows it.
float ShownLength(float v) {
  // The length is formatted with FormatUp2 and read back, so the area uses the rounded figure the
  // user sees; text that does not parse keeps the raw length.
  double d = 0;
  return TryTextToReal(FormatUp2(v), d) ? static_cast<float>(d) : v;
}

// True when all four vertices lie equally far (within 0.01) from the crossing of the diagonals and
// equally far from it vertically. Example: (0,0),(4,0),(4,2),(0,2) cross at (2,1); every distance
// is √5 and every vertical offset is 1, so it passes.
bool IsRectangle(const CpxWorkBlock& b) {
  GeoPoint o{0, 0};
  GeoPoint p;
  // Without a crossing of the diagonals the reference point stays (0, 0).
  if (IntersectSegments({b.X[0], b.Y[0], b.X[2], b.Y[2]}, {b.X[1], b.Y[1], b.X[3], b.Y[3]}, p)) o = p;
  std::array<float, 4> d{}, h{};
  for (size_t k = 0; k < 4; ++k) {
    d[k] = Length(o, {b.X[k], b.Y[k]});
    h[k] = static_cast<float>(std::sqrt(2.0) * std::fabs(o.y - b.Y[k]));
  }
  const auto near = [](float a, float c) { return std::fabs(a - c) < 0.01f; };
  return near(d[2], d[0]) && near(h[2], h[0]) && near(d[3], d[1]) && near(h[3], h[1]) && near(d[0], d[1]) &&
         near(h[0], h[1]);
}

// The block's vertices with the middle of every arc edge inserted after
// its start; the original vertices when the block cannot hold them all.
void AddArcMiddles(CpxWorkBlock& b) {
  // The new vertex list is collected first and written back only at the end, so the block is left
  // as it was when the result would not fit.
  std::vector<GeoPoint> pts;
  const int32_t n = b.Count;
  for (int32_t i = 0; i < n; ++i) {
    pts.push_back({b.X[i], b.Y[i]});
    // The last slot carries no arc data, and a radius within 0.001 of zero is a straight edge.
    if (i >= kWorkBlockVertices - 1 || std::fabs(b.ArcR[i]) <= 0.001f) continue;
    const int32_t j = (i + 1) % n;
    GeoPoint s{b.X[i], b.Y[i]}, e{b.X[j], b.Y[j]};
    const float mx = (s.x + e.x) / 2, my = (s.y + e.y) / 2;
    ExtendSegment(mx, my, b.ArcCX[i], b.ArcCY[i], 50.0f);
    // A negative radius swaps the arc's start and end before the intersection.
    if (b.ArcR[i] < 0) std::swap(s, e);
    GeoArc arc;
    arc.cx = b.ArcCX[i];
    arc.cy = b.ArcCY[i];
    arc.r = std::fabs(b.ArcR[i]);
    arc.sx = s.x;
    arc.sy = s.y;
    arc.ex = e.x;
    arc.ey = e.y;
    bool f1 = false, f2 = false;
    GeoPoint p1, p2;
    // The inserted middle is the arc's crossing with CpxWorkLine, the second hit when one is
    // reported; nothing is added when they do not meet.
    if (IntersectArcSegment(arc, CpxWorkLine, f1, f2, p1, p2)) pts.push_back(f2 ? p2 : p1);
  }
  // An unchanged count means no arc edge was found; more than kWorkBlockVertices points cannot be
  // stored.
  if (static_cast<int32_t>(pts.size()) == n || pts.size() > static_cast<size_t>(kWorkBlockVertices)) return;
  b.Count = static_cast<int32_t>(pts.size());
  for (size_t k = 0; k < pts.size(); ++k) {
    b.X[k] = pts[k].x;
    b.Y[k] = pts[k].y;
  }
}

}  // namespace

bool GetObjectAxisEnds(PlanModel& m, int32_t floor, int32_t object) {
  const CpxPlanObject* o = ObjectAt(m, floor, object);
  if (!o) return false;
  const PlanFloor& fl = m.Floor(floor);
  const auto& nodes = fl.Nodes;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].Line != o->Source) continue;
    // The run starts RunFirst nodes after the first node carrying the member's line and spans
    // RunCount nodes: a match at 5 with RunFirst 2 and RunCount 3 gives nodes 7 to 9. A run
    // outside the list fails without searching further.
    const int64_t a = static_cast<int64_t>(i) + o->RunFirst, z = a + o->RunCount - 1;
    if (a < 0 || z < a || z >= static_cast<int64_t>(nodes.size())) return false;
    const GeoPoint p = PointAt(fl, nodes[static_cast<size_t>(a)].StartPoint);
    const GeoPoint q = PointAt(fl, nodes[static_cast<size_t>(z)].EndPoint);
    m.WorkSeg = {p.x, p.y, q.x, q.y};
    return true;
  }
  return false;
}

void GetNodeRunEnds(PlanModel& m, int32_t object, int32_t& start, int32_t& end) {
  // end is set first so that callers can test it for a missing run; start is written only once a
  // node is found.
  end = kPlanNone;
  const CpxPlanObject* o = ObjectAt(m, m.CurFloor, object);
  if (!o) return;
  const PlanFloor& fl = m.Cur();
  const auto& nodes = fl.Nodes;
  size_t i = 0;
  while (i < nodes.size() && nodes[i].Line != o->Source) ++i;
  if (i == nodes.size()) return;
  // Only the first block of consecutive nodes with the line is taken; later nodes with the same
  // line are not joined to it.
  start = NodePoint(nodes[i].StartPoint);
  while (i + 1 < nodes.size() && nodes[i + 1].Line == o->Source) ++i;
  end = NodePoint(nodes[i].EndPoint);
  const GeoPoint p = PointAt(fl, start), q = PointAt(fl, end);
  m.WorkSeg = {p.x, p.y, q.x, q.y};
}

void GetObjectRunPoints(const PlanModel& m, int32_t floor, int32_t object, int32_t& first, int32_t& last) {
  first = last = kPlanNone;
  const CpxPlanObject* o = ObjectAt(m, floor, object);
  // A point member (kind 1) has no node run.
  if (!o || o->Kind == 1) return;
  const auto& nodes = m.Floor(floor).Nodes;
  for (size_t i = 0; i < nodes.size(); ++i) {
    // The run starts at the node whose Segment equals RunFirst, not at an offset from the first
    // matching node.
    if (nodes[i].Line != o->Source || nodes[i].Segment != o->RunFirst) continue;
    const int64_t z = static_cast<int64_t>(i) + o->RunCount - 1;
    if (z < static_cast<int64_t>(i) || z >= static_cast<int64_t>(nodes.size())) return;
    first = NodePoint(nodes[i].StartPoint);
    last = NodePoint(nodes[static_cast<size_t>(z)].EndPoint);
    return;
  }
}

void ClearPointFlags(PlanModel& m) {
  for (CpxPoint& p : m.Cur().Points) p.Flag = 0;
}

void ClearAllPointFlags(PlanModel& m) {
  for (int32_t f = 1; f <= m.FloorCount; ++f)
    for (CpxPoint& p : m.Floor(f).Points) p.Flag = 0;
}

void ClearNodeFlags(PlanModel& m) {
  for (CpxNode& n : m.Cur().Nodes) n.Flag = 0;
}

void ClearAllObjectFlags(PlanModel& m) {
  for (int32_t f = 1; f <= m.FloorCount; ++f)
    for (CpxPlanObject& o : m.Floor(f).PlanObjects) o.Flag = 0;
}

void SnapObjectVertices(PlanModel& m, int32_t floor, int32_t object) {
  const CpxPlanObject* o = ObjectAt(m, floor, object);
  if (!o) return;
  PlanFloor& fl = m.Floor(floor);
  const auto [first, end] = RunOf(fl, *o);
  // Each vertex in turn pulls every coordinate of the run within 0.01 of its own onto its value, X
  // and Y separately.
  for (size_t i = first; i < end; ++i) {
    const float x = fl.OutlineVertices[i].X, y = fl.OutlineVertices[i].Y;
    for (size_t j = first; j < end; ++j) {
      CpxOutlineVertex& v = fl.OutlineVertices[j];
      if (std::fabs(v.X - x) < 0.01f) v.X = x;
      if (std::fabs(v.Y - y) < 0.01f) v.Y = y;
    }
  }
}

void CalcObjectCentre(PlanModel& m, int32_t floor, int32_t object) {
  PlanFloor& fl = m.Floor(floor);
  if (object < 0 || static_cast<size_t>(object) >= fl.PlanObjects.size()) return;
  CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(object)];
  const auto [first, end] = RunOf(fl, o);
  if (first == end) {
    o.LabelX = o.LabelY = 0;
    return;
  }
  // The box starts from ±9999, so coordinates are expected to lie inside that range.
  float x0 = 9999, y0 = 9999, x1 = -9999, y1 = -9999;
  for (size_t i = first; i < end; ++i) {
    const CpxOutlineVertex& v = fl.OutlineVertices[i];
    x0 = std::min(x0, v.X);
    y0 = std::min(y0, v.Y);
    x1 = std::max(x1, v.X);
    y1 = std::max(y1, v.Y);
  }
  o.LabelX = (x0 + x1) / 2;
  o.LabelY = (y0 + y1) / 2;
}

bool LoadObjectToWorkBlock(PlanModel& m, int32_t object) {
  const CpxPlanObject* o = ObjectAt(m, m.CurFloor, object);
  if (!o) return false;
  const PlanFloor& fl = m.Cur();
  // Checked before anything is written, so a false return leaves CurObject and the block as they
  // were.
  if (o->OutlineFirst < 0 || o->OutlineEnd < o->OutlineFirst ||
      static_cast<size_t>(o->OutlineEnd) > fl.OutlineVertices.size() ||
      o->OutlineEnd - o->OutlineFirst > kWorkBlockVertices)
    return false;
  m.CurObject = object;
  CpxWorkBlock& b = m.ObjectWorkBlock;
  // The encoded record supplies the raw bytes at offsets 28, 60 and 72, which the block keeps
  // unparsed.
  const std::vector<uint8_t> image = EncodeRecord(*o);
  b.Flag = o->Flag;
  b.DisplayCode = o->OutlineForm;
  b.Kind = o->Kind;
  b.Name = CutToBytes(o->Name, 12);
  std::copy_n(image.begin() + 28, b.Head28.size(), b.Head28.begin());
  b.Count = o->OutlineEnd - o->OutlineFirst;
  b.First = o->OutlineFirst;
  b.End = o->OutlineEnd;
  for (int32_t i = 0; i < b.Count; ++i) {
    const CpxOutlineVertex& v = fl.OutlineVertices[static_cast<size_t>(o->OutlineFirst + i)];
    b.X[i] = v.X;
    b.Y[i] = v.Y;
    // The last slot has no arc fields, so its arc data is not copied.
    if (i < kWorkBlockVertices - 1) {
      b.ArcCX[i] = v.ArcCX;
      b.ArcCY[i] = v.ArcCY;
      b.ArcR[i] = v.ArcR;
    }
    b.Word32[i] = v.Kind;
    b.Link[i] = v.Spare;
  }
  std::copy_n(image.begin() + 60, 4, b.Tail60.begin());
  b.CentreX = o->LabelX;
  b.CentreY = o->LabelY;
  std::copy_n(image.begin() + 72, 8, b.Tail72.begin());
  return true;
}

int32_t TriangulateWorkBlock(PlanModel& m, int32_t index, int32_t source) {
  // Cleared first, so a 0 return always leaves an empty triangle list.
  TriangleList.clear();
  // Source 3 or the kWorkBlockAsIs index cuts the block without loading it.
  if (index == kWorkBlockAsIs || source == 3) return TriangulateBlock(m.ObjectWorkBlock);
  const auto at = static_cast<size_t>(index);
  switch (source) {
    case 0: return LoadObjectToWorkBlock(m, index) ? TriangulateBlock(m.ObjectWorkBlock) : 0;
    case 1: return index >= 0 && at < m.RoomSectionBlocks.size() ? TriangulateBlock(m.RoomSectionBlocks[at]) : 0;
    case 2: return index >= 0 && at < m.DetailBlocks.size() ? TriangulateBlock(m.DetailBlocks[at]) : 0;
    default: return 0;
  }
}

float CalcOutlineArea(PlanModel& m, int32_t index) {
  CpxWorkBlock& b = m.ObjectWorkBlock;
  // The arc middles are added in place and stay in the block after the call.
  AddArcMiddles(b);
  if (b.Count <= 2) return 0.0f;
  if (b.Count == 4 && IsRectangle(b))
    return ShownLength(Length({b.X[0], b.Y[0]}, {b.X[1], b.Y[1]})) *
           ShownLength(Length({b.X[1], b.Y[1]}, {b.X[2], b.Y[2]}));
  // For any index other than kWorkBlockAsIs, source 0 reloads member index into the block, which
  // replaces the arc middles just added before the cut.
  const int32_t n = TriangulateWorkBlock(m, index, 0);
  double area = 0;
  for (int32_t t = 0; t < n; ++t) {
    const GeoPoint* c = &TriangleList[static_cast<size_t>(3 * t)];
    // TriangleList holds three corners per triangle, and the area is the sum of TurnSine over
    // them.
    area += TurnSine(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y);
  }
  return static_cast<float>(area);
}

bool ArcRegionMidPoint(PlanModel& m) {
  CpxWorkBlock& b = m.ObjectWorkBlock;
  std::vector<int32_t> arcs;
  // Only the first two arc edges count, and the last slot, which has no arc fields, is never one
  // of them.
  for (int32_t i = 0; i < b.Count && i < kWorkBlockVertices - 1 && arcs.size() < 2; ++i)
    if (std::fabs(b.ArcR[i]) > 0.001f) arcs.push_back(i);
  if (arcs.size() < 2) return false;
  const int32_t i = arcs[0], j = (i + 1) % b.Count;
  GeoPoint s{b.X[i], b.Y[i]}, e{b.X[j], b.Y[j]};
  if (b.ArcR[i] < 0) std::swap(s, e);
  const float r1 = std::fabs(b.ArcR[i]);
  const float cx = b.ArcCX[i], cy = b.ArcCY[i];
  // t0 is the angle of the first arc's start measured from the point r1 to the right of its
  // centre, and sweep is the arc's span, both in turns; the label sits at half the sweep.
  const float t0 = ArcAngleTurns(cx + r1, cy, cx, cy, s.x, s.y, r1);
  const float sweep = ArcAngleTurns(s.x, s.y, cx, cy, e.x, e.y, r1);
  // The label lies on the mean of the two radii about the first arc's centre: radii 4 and 6 place
  // it 5 from that centre.
  const double r = (r1 + std::fabs(b.ArcR[arcs[1]])) / 2;
  const double a = 2 * kPi * (t0 + sweep / 2);
  b.CentreX = static_cast<float>(cx + r * std::cos(a));
  b.CentreY = static_cast<float>(cy + r * std::sin(a));
  return true;
}

void CollectObjectsInside(PlanModel& m, int32_t floor, int32_t object) {
  m.PickListA.clear();
  const CpxPlanObject* o = ObjectAt(m, m.CurFloor, object);
  if (!o) return;
  const PlanFloor& cur = m.Cur();
  const auto [first, end] = RunOf(cur, *o);
  // The member's outline becomes the polygon that PointInOutline tests against.
  CpxWorkOutline.Resize(static_cast<int32_t>(end - first));
  for (int32_t k = 0; k < CpxWorkOutline.Count; ++k) {
    CpxWorkOutline.X[k] = cur.OutlineVertices[first + static_cast<size_t>(k)].X;
    CpxWorkOutline.Y[k] = cur.OutlineVertices[first + static_cast<size_t>(k)].Y;
  }
  const PlanFloor& fl = m.Floor(floor);
  // Point members are expected at the front of PlanObjects, because the scan stops at the first
  // member of another kind.
  for (size_t i = 0; i < fl.PlanObjects.size() && fl.PlanObjects[i].Kind == 1; ++i) {
    const auto [a, z] = RunOf(fl, fl.PlanObjects[i]);
    for (size_t v = a; v < z; ++v) {
      OutlineHitMode = 9999;
      if (PointInOutline(fl.OutlineVertices[v].X, fl.OutlineVertices[v].Y, 300.0f)) {
        // One row per member, added at its first vertex found inside; the row's second field is
        // the member's index.
        m.PickListA.push_back({0, static_cast<int32_t>(i)});
        break;
      }
    }
  }
}

}  // namespace vorb
