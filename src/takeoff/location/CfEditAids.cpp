/*
 * Edits the current core-line set through points and frames. Line ends are collected into
 * CfGroupPoints, toggled by a frame, and moved together with the openings that lie on their lines.
 * Frames also toggle core-line marks, a grid line can be picked as the measuring reference, and
 * the elevation steps through the open room's walls. Every frame test goes through the shared
 * point buffer of CfGeoWork and overwrites it.
 */
#include "takeoff/location/CfEditAids.h"

#include <cmath>

#include "common/PlaneGeometry.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {

// Stored as the Link of the measuring reference point.
constexpr float kNoMark = 9999;
// Byte 12 of a grid line must be nonzero before the line can be picked; the Int32 at 68 of a core
// line holds its exterior kind.
constexpr size_t kGridComplete = 12, kExteriorKind = 68;

bool NearPoint(float x1, float y1, float x2, float y2) {
  return std::fabs(static_cast<double>(x1) - x2) <= 0.001 && std::fabs(static_cast<double>(y1) - y2) <= 0.001;
}

GeoSeg SegOfLine(const CfCoreLineRec& l) { return {l.X1(), l.Y1(), l.X2(), l.Y2()}; }

bool InsideFrame(CfGeoWork& w, const std::array<GeoPoint, 4>& frame, float x, float y) {
  // Each test first copies the four corners into the work's point buffer, so after the call the
  // buffer holds the frame.
  FillPointBuffer(w, std::vector<GeoPoint>(frame.begin(), frame.end()));
  return FindNearPoint(w, x, y, 300.0f, kIntersectWithEnds);
}

// Where the line through (px, py) at right angles to the segment meets the
// target line; false when it does not.
bool FootOn(CfGeoWork& w, const CfSegRec& seg, float px, float py, const GeoSeg& target, GeoPoint& at) {
  // OffsetSegment leaves its line in w.WorkLine, which is the line the intersection then reads.
  OffsetSegment(w, seg.X1(), seg.Y1(), seg.X2(), seg.Y2(), px, py);
  return IntersectSegments(w.WorkLine, target, at, kIntersectNormal);
}

}  // namespace

std::array<GeoPoint, 4> FrameCorners(GeoPoint a, GeoPoint b) {
  // Example: a (1, 2) and b (5, 6) give (1, 6), (5, 6), (5, 2), (1, 2).
  return {GeoPoint{a.x, b.y}, GeoPoint{b.x, b.y}, GeoPoint{b.x, a.y}, GeoPoint{a.x, a.y}};
}

void CollectGroupedLineEnds(CfEditor& e) {
  e.CfGroupPoints.clear();
  const auto add = [&e](float x, float y) {
    // A linear scan keeps the first of any ends that lie within 0.001 m of each other, so a shared
    // corner appears once. Each point's second end is 0, 0, and only X1, Y1 are used.
    for (const CfSegRec& p : e.CfGroupPoints)
      if (NearPoint(p.X1(), p.Y1(), x, y)) return;
    e.CfGroupPoints.push_back(SegOf(x, y, 0, 0));
  };
  for (const CfCoreLineRec& l : e.CfCurCoreLines) {
    add(l.X1(), l.Y1());
    add(l.X2(), l.Y2());
  }
}

int ToggleGroupMarksInFrame(CfEditor& e, CfGeoWork& w, const std::array<GeoPoint, 4>& frame) {
  int n = 0;
  for (CfSegRec& p : e.CfGroupPoints)
    if (InsideFrame(w, frame, p.X1(), p.Y1())) {
      // The group mark is kept in Link: 1 becomes 0, and any other value becomes 1.
      p.SetLink(p.Link() == 1 ? 0 : 1);
      ++n;
    }
  return n;
}

int MoveGroupedWalls(CfEditor& e, CfGeoWork& w, double dx, double dy) {
  struct Move {
    size_t line;
    bool start = false, end = false;
    std::vector<size_t> openings;
  };
  std::vector<Move> moves;
  // There is one Move per touched line, found or appended. The returned reference is used at once,
  // before a later call can grow the vector.
  const auto moveOf = [&moves](size_t line) -> Move& {
    for (Move& m : moves)
      if (m.line == line) return m;
    moves.push_back(Move{line, false, false, {}});
    return moves.back();
  };
  auto& lines = e.CfCurCoreLines;
  for (const CfSegRec& p : e.CfGroupPoints) {
    if (p.Link() != 1) continue;
    for (size_t i = 0; i < lines.size(); ++i) {
      // Both tests run, so a line with both ends on marked points moves as a whole. Each end is
      // compared with every marked point.
      if (NearPoint(lines[i].X1(), lines[i].Y1(), p.X1(), p.Y1())) moveOf(i).start = true;
      if (NearPoint(lines[i].X2(), lines[i].Y2(), p.X1(), p.Y1())) moveOf(i).end = true;
    }
  }
  // The openings lying on each line before it moves.
  auto& segs = e.CfCurOpeningSegs;
  // Openings are matched against the lines as they stand before any end moves. An opening counts
  // as lying on a line when the foot of its middle is within 0.005 m of that line.
  for (Move& m : moves) {
    const GeoSeg line = SegOfLine(lines[m.line]);
    for (size_t j = 0; j < segs.size(); ++j) {
      const CfSegRec& s = segs[j];
      const float mx = (s.X1() + s.X2()) / 2, my = (s.Y1() + s.Y2()) / 2;
      GeoPoint at;
      if (FootOn(w, s, mx, my, line, at) && Dist(at.x, at.y, mx, my) < 0.005f) m.openings.push_back(j);
    }
  }
  const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
  for (Move& m : moves) {
    CfCoreLineRec& l = lines[m.line];
    float x1 = l.X1(), y1 = l.Y1(), x2 = l.X2(), y2 = l.Y2();
    if (m.start) x1 += fx, y1 += fy;
    if (m.end) x2 += fx, y2 += fy;
    l.Set(x1, y1, x2, y2);
    // The moved line is lengthened by 100 at each end, so the feet of opening ends that reach past
    // its ends still land on it.
    const GeoSeg moved = ExtendedSegment(x1, y1, x2, y2, 100);
    for (const size_t j : m.openings) {
      CfSegRec& s = segs[j];
      const CfSegRec before = s;
      GeoPoint a{before.X1(), before.Y1()}, b{before.X2(), before.Y2()};
      GeoPoint at;
      // An end whose foot misses the moved line keeps its old place.
      if (FootOn(w, before, before.X1(), before.Y1(), moved, at)) a = at;
      if (FootOn(w, before, before.X2(), before.Y2(), moved, at)) b = at;
      s.Set(a.x, a.y, b.x, b.y);
    }
  }
  // The count covers lines touched, whether one end moved or both.
  return static_cast<int>(moves.size());
}

int SelectCoreLinesInFrame(CfEditor& e, CfGeoWork& w, const std::array<GeoPoint, 4>& frame) {
  const bool byKind = e.Page1 == 1 && (e.ExteriorPlace == 1 || e.ExteriorPlace == 2);
  int n = 0;
  for (CfCoreLineRec& l : e.CfCurCoreLines) {
    // Lines whose names start with "non-" can never be selected.
    if (l.Name().rfind("non-", 0) == 0) continue;
    if (byKind && l.I32(kExteriorKind) != e.ExteriorPlace) continue;
    if (!InsideFrame(w, frame, l.X1(), l.Y1()) || !InsideFrame(w, frame, l.X2(), l.Y2())) continue;
    // Any nonzero mark is turned off, and only the marks turned on are counted.
    if (l.Trace() == 0) {
      l.SetTrace(1);
      ++n;
    } else {
      l.SetTrace(0);
    }
  }
  return n;
}

int PickMeasureReferenceLine(CfEditor& e, GeoPoint p) {
  auto& grid = e.CfCurGridLines;
  const bool measuring = e.MeasureRefLine >= 0 && e.MeasureRefLine < static_cast<int32_t>(e.CfCurCoreLines.size());
  int chosen = -1;
  GeoPoint ref;
  if (measuring) {
    const CfCoreLineRec& from = e.CfCurCoreLines[static_cast<size_t>(e.MeasureRefLine)];
    const GeoSeg measured = ExtendedSegment(from.X1(), from.Y1(), from.X2(), from.Y2(), 100);
    // The horizontal probe is tried against every grid line before the upright one is tried.
    // Within a probe, the first grid line in list order that both crosses it and meets the
    // lengthened measured line wins.
    const GeoSeg probes[2] = {{p.x - 0.1f, p.y, p.x + 0.1f, p.y}, {p.x, p.y - 0.1f, p.x, p.y + 0.1f}};
    for (const GeoSeg& probe : probes) {
      for (size_t k = 0; k < grid.size() && chosen < 0; ++k) {
        if (grid[k].b[kGridComplete] == 0) continue;
        GeoPoint hit;
        if (!IntersectSegments(probe, SegOfLine(grid[k]), hit, kIntersectNormal)) continue;
        if (IntersectSegments(SegOfLine(grid[k]), measured, ref, kIntersectNormal)) chosen = static_cast<int>(k);
      }
      if (chosen >= 0) break;
    }
  }
  if (chosen < 0) {
    // Any failure, including an invalid MeasureRefLine, clears every grid mark.
    for (CfCoreLineRec& g : grid) g.SetTrace(0);
    return -1;
  }
  // The mark is the position + 1, so position 0 still gives a nonzero mark. The marks of the other
  // grid lines are left as they are.
  grid[static_cast<size_t>(chosen)].SetTrace(chosen + 1);
  CfSegRec r = SegOf(ref.x, ref.y, 0, 0);
  r.SetValue(chosen);
  r.SetLink(static_cast<int32_t>(kNoMark));
  // The list is replaced by the one point, whose Value holds the grid position.
  e.CfMeasureRefPoints.assign(1, r);
  return chosen;
}

int StepElevationWall(CfEditor& e, bool forward) {
  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  const int n = static_cast<int>(lines.size());
  if (n == 0) return 0;
  int tag = e.LineListTag;
  if (forward && tag > n) tag = 1;
  if (tag < 1 || tag > n) {
    tag = 1;  // no wall chosen yet: the first
  } else {
    // The Int32 at 0 of a wall is its elevation mark; the old wall's mark is cleared before the
    // new one's is set.
    lines[static_cast<size_t>(tag - 1)].SetI32(0, 0);
    // Example with four walls: forward from 4 goes to 1, and backward from 1 goes to 4.
    tag = forward ? (tag == n ? 1 : tag + 1) : (tag == 1 ? n : tag - 1);
  }
  e.LineListTag = tag;
  lines[static_cast<size_t>(tag - 1)].SetI32(0, 1);
  // HighlightedEdge is 0-based and only forward steps update it.
  if (forward) e.HighlightedEdge = tag - 1;
  return tag;
}

}  // namespace vorb
