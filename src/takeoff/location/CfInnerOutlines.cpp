/*
 * Finds free-standing wall loops among the editor's current core lines and turns each into room
 * lines along the wall faces. AddInnerWallOutlines stars core lines lying on the room's walls. It
 * then repeatedly picks an unpassed, unstarred core line whose ends lie inside the room's own
 * lines and calls TraceInnerWallOutline. That call walks joined core lines back to the start,
 * merges straight runs, offsets the loop to the wall faces and appends the face lines with the
 * loop's area. The core lines' Trace field is shared across these calls as the passed mark, and
 * the room lines' field 0 keeps new outline lines (-1) apart from the room's own (0) until the
 * final reset.
 */
#include "takeoff/location/CfInnerOutlines.h"

#include <cmath>

#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "takeoff/geometry/CfFrameOffset.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/CfTriangles.h"
#include "takeoff/location/CfRoomOpenings.h"

namespace vorb {

namespace {

float InnerGap(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

// Caps the number of loops traced; each trace marks at least its start line passed, so the search
// also ends once no unpassed line is left.
constexpr int kInnerSearchLimit = 1000;
// Caps the steps of one walk; each step adds one core line.
constexpr int kInnerWalkLimit = 10000;

// Wall thickness read from the core-line name; 0 when there is no thickness text or it is not a
// whole number.
int32_t InnerThickness(const std::string& name) {
  int32_t t = 0;
  return TryTextToInt(WallThicknessText(name).value_or(""), t) ? t : 0;
}

float InnerBearing(const CfSegRec& s) { return LineBearingDeg(s.X1(), s.Y1(), s.X2(), s.Y2()); }

bool InnerClose(float ax, float ay, float bx, float by) { return std::fabs(ax - bx) < 0.01f && std::fabs(ay - by) < 0.01f; }

// Kind 1 marks an edge with a thickness and -1 one without; the value is the thickness and the
// index the core line's position. With forwards false the line is reversed so it starts where the
// walk stands.
CfSegRec InnerLoopEdge(const CfCoreLineRec& c, bool forwards, int32_t index) {
  CfSegRec s = forwards ? SegOf(c.X1(), c.Y1(), c.X2(), c.Y2()) : SegOf(c.X2(), c.Y2(), c.X1(), c.Y1());
  const int32_t t = InnerThickness(c.Name());
  s.SetKind(t != 0 ? 1 : -1);
  s.SetValue(t);
  s.SetIndex(index);
  return s;
}

// Field 4 carries the core-line index that the face lines later read the name back through.
CfNamedEntryRec InnerLoopAttr(const CfCoreLineRec& c, int32_t index) {
  CfNamedEntryRec a;
  a.SetI32(4, index);
  a.SetText(c.Name());
  return a;
}

// The loop rotated to start after its first turn of more than 10 degrees
// (at edge 0 when it has none), its straight runs of one core-line name
// merged, into WorkFrameEdges and WorkOffsetEdgeAttrs.
void RotateAndMergeInnerLoop(CfGeoWork& w) {
  const size_t n = w.WorkFrameEdges.size();
  size_t start = 0;
  // The merge below never runs from the last edge back to edge 0, so starting just after a turn
  // keeps a straight run from being split at the wrap. For example, bearings 0,0,90,90,180,270
  // give start 2 and the order 90,90,180,270,0,0, which merges into four edges.
  for (size_t i = 0; i + 1 < n; ++i)
    if (std::fabs(InnerBearing(w.WorkFrameEdges[i]) - InnerBearing(w.WorkFrameEdges[i + 1])) > 10) {
      start = i + 1;
      break;
    }
  std::vector<CfSegRec> edges;
  std::vector<CfNamedEntryRec> attrs;
  for (size_t k = 0, i = start; k < n; ++k, i = (i + 1) % n) {
    edges.push_back(w.WorkFrameEdges[i]);
    attrs.push_back(w.WorkFrameEdgeAttrs[i]);
  }
  for (size_t i = 0; i < n; ++i) {
    // An edge already linked into an earlier run is not a run start.
    if (edges[i].Flag() != 0 || edges[i].Link() != 0) continue;
    edges[i].SetFlag(1);
    const float b = InnerBearing(edges[i]);
    for (size_t j = i + 1; j < n; ++j) {
      float dd = std::fabs(InnerBearing(edges[j]) - b);
      // Bearings on either side of north, such as 359.5 and 0, count as parallel.
      if (std::fabs(dd - 360) < 1) dd = 0;
      // A run ends at the first edge that turns by a degree or more or comes from a differently
      // named core line.
      if (dd >= 1 || attrs[j].Text() != attrs[i].Text()) break;
      edges[j].SetLink(-1);
    }
  }
  w.WorkFrameEdges.clear();
  w.WorkOffsetEdgeAttrs.clear();
  for (size_t i = 0; i < n; ++i) {
    if (edges[i].Link() != 0) continue;
    CfSegRec s = edges[i];
    // The run's first edge is stretched to the end point of its last linked edge.
    for (size_t j = i + 1; j < n && edges[j].Link() != 0; ++j) s.Set(s.X1(), s.Y1(), edges[j].X2(), edges[j].Y2());
    s.SetFlag(0);
    w.WorkFrameEdges.push_back(s);
    CfNamedEntryRec a = attrs[i];
    a.SetI32(0, static_cast<int32_t>(w.WorkOffsetEdgeAttrs.size()));
    w.WorkOffsetEdgeAttrs.push_back(a);
  }
}

std::vector<GeoPoint> InnerStartPoints(const std::vector<CfLineRec>& lines, size_t first, size_t end) {
  std::vector<GeoPoint> pts;
  for (size_t i = first; i < end; ++i) pts.push_back({lines[i].X1(), lines[i].Y1()});
  return pts;
}

bool InnerEndsInside(CfGeoWork& w, float x1, float y1, float x2, float y2) {
  return FindNearPoint(w, x1, y1, 300) && FindNearPoint(w, x2, y2, 300);
}

}  // namespace

bool TraceInnerWallOutline(TComplexFormulaData&, CfEditor& e, CfGeoWork& w, int32_t startIndex) {
  auto& cores = e.CfCurCoreLines;
  // An index outside the current core lines traces nothing.
  if (startIndex < 0 || static_cast<size_t>(startIndex) >= cores.size()) return false;
  w.WorkFrameEdges.clear();
  w.WorkFrameEdgeAttrs.clear();
  w.WorkFaceEdges.clear();
  CfCoreLineRec& c = cores[static_cast<size_t>(startIndex)];
  // -2 marks a core line as passed; AddInnerWallOutlines starts loops only from lines still at 0.
  c.SetTrace(-2);
  w.WorkFrameEdges.push_back(InnerLoopEdge(c, true, startIndex));
  w.WorkFrameEdgeAttrs.push_back(InnerLoopAttr(c, startIndex));
  const float sx = c.X1(), sy = c.Y1();
  for (int step = 0; step < kInnerWalkLimit; ++step) {
    const CfSegRec cur = w.WorkFrameEdges.back();
    // The loop is closed once the last edge ends within 0.01 of the start line's first point.
    if (InnerClose(cur.X2(), cur.Y2(), sx, sy)) break;
    w.WorkCrossings.clear();
    for (size_t k = 0; k < cores.size(); ++k) {
      CfCoreLineRec& K = cores[k];
      if (K.Trace() == -2) continue;
      bool found = false, forwards = true;
      if (InnerClose(K.X1(), K.Y1(), cur.X2(), cur.Y2())) found = true;
      if (InnerClose(K.X2(), K.Y2(), cur.X2(), cur.Y2())) found = true, forwards = false;
      if (!found) continue;
      // Every line meeting this joint is marked passed, including those not chosen below, so no
      // branch here is walked again until the marks are reset.
      K.SetTrace(-2);
      w.WorkCrossings.push_back(InnerLoopEdge(K, forwards, static_cast<int32_t>(k)));
    }
    // At a dead end, false is returned before any face line is added, but the marks set so far
    // stay.
    if (w.WorkCrossings.empty()) return false;
    size_t pick = 0;
    if (w.WorkCrossings.size() > 1) {
      float b = InnerBearing(cur);
      if (std::fabs(b - 360) < 0.1f) b = 0;
      float best = -1;
      for (size_t k = 0; k < w.WorkCrossings.size(); ++k) {
        // Each candidate's turn is its bearing minus the current one, wrapped into (0, 360], and
        // the largest turn wins. For example, from bearing 90, candidates at 0 and 180 give 270
        // and 90, so the line at 0 is followed.
        float dd = InnerBearing(w.WorkCrossings[k]) - b;
        if (dd <= 0) dd += 360;
        if (dd > best) {
          best = dd;
          pick = k;
        }
      }
    }
    const CfSegRec next = w.WorkCrossings[pick];
    w.WorkFrameEdges.push_back(next);
    w.WorkFrameEdgeAttrs.push_back(InnerLoopAttr(cores[static_cast<size_t>(next.Index())], next.Index()));
  }
  RotateAndMergeInnerLoop(w);
  // Fills WorkFaceEdges from the merged edges.
  OffsetFrameToWallFaces(w);

  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  w.WorkPolygon.clear();
  const size_t first = lines.size();
  const float height = e.Room.room.F32(132);
  for (size_t k = 0; k < w.WorkFaceEdges.size(); ++k) {
    const CfSegRec& f = w.WorkFaceEdges[k];
    // Face edge k takes its name through the core-line index in WorkFrameEdgeAttrs[k]; with no
    // such attribute, or an index off the list, the name is empty.
    const int32_t ci = k < w.WorkFrameEdgeAttrs.size() ? w.WorkFrameEdgeAttrs[k].I32(4) : -1;
    const std::string name = ci >= 0 && static_cast<size_t>(ci) < cores.size() ? cores[static_cast<size_t>(ci)].Name() : "";
    CfLineRec l;
    // -1 keeps the new line out of the point buffer that AddInnerWallOutlines builds from lines at
    // 0.
    l.SetI32(0, -1);
    l.SetI32(12, e.Page1);
    l.SetEnds(f.X1(), f.Y1(), f.X2(), f.Y2());
    l.SetF32(104, height);
    l.SetF32(60, e.Room.room.F32(136));
    l.SetStr(73, 20, name);
    // Lines of a core line whose name contains Dmy get 0 here; all others get 1.
    l.b[24] = CfHas(name, "Dmy") ? 0 : 1;
    l.SetF32(64, RoomEdgeLength(l) * height);
    lines.push_back(l);
    w.WorkPolygon.push_back(SegOf(f.X1(), f.Y1(), 0, 0));
  }
  const std::vector<CfLineRec> added(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end());
  const float area = PolygonAreaByTriangles(w) + ArcSegmentsArea(w, added);
  // The first line holds the area and the rest its negative; AddInnerWallOutlines finds where each
  // outline starts by the positive value.
  for (size_t i = first; i < lines.size(); ++i) lines[i].SetF32(56, i == first ? area : -area);
  return true;
}

void AddInnerWallOutlines(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  auto& cores = e.CfCurCoreLines;
  // Core lines along the room's walls are never the start of an inner loop.
  for (const auto& l : lines) {
    const GeoSeg wall{l.X1(), l.Y1(), l.X2(), l.Y2()};
    for (auto& c : cores) {
      // If the perpendicular through the core line's midpoint meets the wall within 0.01 of that
      // midpoint, the midpoint lies on the wall, and the line is starred.
      const float mx = (c.X1() + c.X2()) / 2, my = (c.Y1() + c.Y2()) / 2;
      OffsetSegment(w, c.X1(), c.Y1(), c.X2(), c.Y2(), mx, my);
      GeoPoint p;
      if (IntersectSegments(w.WorkLine, wall, p) && InnerGap(p.x, p.y, mx, my) < 0.01f) c.SetStr(88, 1, "*");
    }
  }
  for (int n = 0; n < kInnerSearchLimit; ++n) {
    std::vector<GeoPoint> pts;
    for (const auto& l : lines)
      if (l.I32(0) == 0) pts.push_back({l.X1(), l.Y1()});
    FillPointBuffer(w, pts);
    size_t k = 0;
    for (; k < cores.size(); ++k) {
      const CfCoreLineRec& c = cores[k];
      if (c.Trace() == 0 && c.Str(88, 1).empty() && InnerEndsInside(w, c.X1(), c.Y1(), c.X2(), c.Y2())) break;
    }
    // No unpassed, unstarred core line with both ends inside is left.
    if (k == cores.size()) break;
    // A chain that does not close has its lines marked as passed; the
    // search goes on with the next loop.
    TraceInnerWallOutline(d, e, w, static_cast<int32_t>(k));
  }
  // The inner outlines, each from its line with a positive area.
  std::vector<std::pair<size_t, size_t>> groups;
  // Each line with a positive field 56 opens a group that runs up to the next such line or to the
  // end of the list.
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].F32(56) > 0) {
      if (!groups.empty()) groups.back().second = i;
      groups.emplace_back(i, lines.size());
    }
  std::vector<bool> exclude(groups.size(), false);
  for (size_t g = 0; g < groups.size(); ++g) {
    if (exclude[g]) continue;
    FillPointBuffer(w, InnerStartPoints(lines, groups[g].first, groups[g].second));
    for (size_t o = 0; o < groups.size(); ++o) {
      if (o == g) continue;
      const CfLineRec& l = lines[groups[o].first];
      // A group whose first line has both ends inside group g's outline is dropped, so nested
      // outlines are removed.
      if (InnerEndsInside(w, l.X1(), l.Y1(), l.X2(), l.Y2())) exclude[o] = true;
    }
  }
  for (auto& l : lines) l.SetI32(0, 0);
  bool any = false;
  for (size_t g = 0; g < groups.size(); ++g)
    if (exclude[g]) {
      any = true;
      for (size_t i = groups[g].first; i < groups[g].second; ++i) lines[i].SetI32(0, -1);
    }
  if (any) {
    std::vector<CfLineRec> kept;
    for (const auto& l : lines)
      if (l.I32(0) != -1) kept.push_back(l);
    lines = std::move(kept);
  }
  // The passed marks are cleared for the next run; the stars in field 88 stay.
  for (auto& c : cores) c.SetTrace(0);
}

}  // namespace vorb
