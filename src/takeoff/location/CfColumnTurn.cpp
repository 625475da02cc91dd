/*
 * Turns picked columns so that they lie along the wall runs that cross them. PrepareColumnRotation
 * rebuilds the rotation lists from scratch: one entry per picked column group, that column's
 * outline edges, the wall runs joined from the current core lines, and a slice of ColumnTurnAngles
 * per column filled by FindDirections. Stashed entries and outlines give a column back its step
 * label and its turned outline. RotatePickedColumns moves each entry one step through TurnColumn,
 * which swaps the column's outline for a W×H rectangle laid along the chosen run and rewrites the
 * label's step suffix. CommitColumnRotation, RebuildColumnLines and TurnColumnsInFrame write
 * outlines back into CfColumnLines as free lines, or switch column picks.
 */
#include "takeoff/location/CfColumnTurn.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {

// Trace values of column lines; kColumnTurning is the third state these functions set and test.
constexpr int32_t kFree = 0, kPicked = 1;
// Step labels are cut to this many bytes.
constexpr size_t kLabelBytes = 35;
// At most this many wall crossings per column are kept, after sorting and before thinning.
constexpr size_t kMaxDirections = 100;
constexpr float kRayLength = 300;

// Bearing difference folded to 0 … 180.
float BearingGap(float a, float b) {
  // Example: a = 350, b = 10 gives d = 340, so the result is min(340, 20) = 20.
  const float d = std::fabs(a - b);
  return std::min(d, 360.0f - d);
}

float Bearing(const CfSegRec& s) { return LineBearingDeg(s.X1(), s.Y1(), s.X2(), s.Y2()); }

// The wall's bearing folded into [0, 180).
float FoldedAngle(float b) {
  // Bearings within 0.01 of 360 or 180 fold to 0; the rest fold by subtracting 180 once. For
  // example, 200 gives 20 and 90 stays 90.
  if (std::fabs(b - 360.0f) < 0.01f || std::fabs(b - 180.0f) < 0.01f) return 0;
  return b > 180.0f ? b - 180.0f : b;
}

// Returns the first entry whose group (I32(8)) is n. The pointer points into ColumnTurnEntries, so
// a push_back on that vector can make it dangle.
CfNamedEntryRec* EntryOf(CfEditor& e, int32_t n) {
  for (CfNamedEntryRec& t : e.ColumnTurnEntries)
    if (t.I32(8) == n) return &t;
  return nullptr;
}

// Positions of column n's outline edges, in storage order; TurnColumn relies on the first two of
// them.
std::vector<size_t> OutlineOf(const CfEditor& e, int32_t n) {
  std::vector<size_t> at;
  for (size_t i = 0; i < e.ColumnTurnOutlines.size(); ++i)
    if (e.ColumnTurnOutlines[i].Index() == n) at.push_back(i);
  return at;
}

// The stash lists are left alone, so a later preparation can still read them.
void ClearRotation(CfEditor& e) {
  e.ColumnTurnEntries.clear();
  e.ColumnTurnOutlines.clear();
  e.ColumnTurnWalls.clear();
  e.ColumnTurnAngles.clear();
}

// The outline of one column: its lines from the one starting nearest to
// (-100, -100) round, straight continuations joined.
void AddOutline(CfEditor& e, int32_t n) {
  std::vector<size_t> lines;
  for (size_t i = 0; i < e.CfColumnLines.size(); ++i)
    if (e.CfColumnLines[i].Group() == n) lines.push_back(i);
  if (lines.empty()) return;
  // The walk starts at the line whose start is nearest to (-100, -100); with a strict <, the
  // earlier line wins a tie.
  size_t start = 0;
  float best = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    const CfCoreLineRec& l = e.CfColumnLines[lines[k]];
    const float d = Dist(l.X1(), l.Y1(), -100, -100);
    if (k == 0 || d < best) start = k, best = d;
  }
  std::vector<CfSegRec> edges;
  for (size_t k = 0; k < lines.size(); ++k) {
    CfCoreLineRec& l = e.CfColumnLines[lines[(start + k) % lines.size()]];
    // Marking the source lines as turning is what RebuildColumnLines and TurnColumnsInFrame later
    // look for.
    l.SetTrace(kColumnTurning);
    CfSegRec s = SegOf(l.X1(), l.Y1(), l.X2(), l.Y2());
    s.SetIndex(n);
    // An edge whose bearing matches the previous edge within 0.01° only moves that edge's end. For
    // example, (0,0)-(0.3,0) then (0.3,0)-(0.6,0) become one edge (0,0)-(0.6,0). Only neighbours
    // in walk order merge; the last edge is never merged into the first.
    if (!edges.empty() && BearingGap(Bearing(edges.back()), Bearing(s)) < 0.01f) {
      CfSegRec& kept = edges.back();
      kept.Set(kept.X1(), kept.Y1(), s.X2(), s.Y2());
      continue;
    }
    edges.push_back(s);
  }
  e.ColumnTurnOutlines.insert(e.ColumnTurnOutlines.end(), edges.begin(), edges.end());
}

// The directions every outline edge's crossings with the wall runs offer,
// per column ascending, repeats and right angles thinned out.
void FindDirections(CfEditor& e) {
  // Each entry gets a contiguous range [first, end) in ColumnTurnAngles. Each angle record holds
  // the group, the wall-run index and the folded bearing.
  for (CfNamedEntryRec& t : e.ColumnTurnEntries) {
    const int32_t n = t.I32(8);
    std::vector<CfNamedEntryRec> found;
    for (const CfSegRec& edge : e.ColumnTurnOutlines) {
      if (edge.Index() != n) continue;
      for (size_t j = 0; j < e.ColumnTurnWalls.size(); ++j) {
        GeoPoint p;
        if (!IntersectSegments(GeoOf(edge), GeoOf(e.ColumnTurnWalls[j]), p, kIntersectNormal)) continue;
        CfNamedEntryRec c;
        c.SetI32(0, n);
        c.SetI32(4, static_cast<int32_t>(j));
        c.SetF32(8, FoldedAngle(Bearing(e.ColumnTurnWalls[j])));
        found.push_back(c);
      }
    }
    // Sorting is stable, so crossings with equal angles keep their edge-then-run order.
    std::stable_sort(found.begin(), found.end(),
                     [](const CfNamedEntryRec& a, const CfNamedEntryRec& b) { return a.F32(8) < b.F32(8); });
    if (found.size() > kMaxDirections) found.resize(kMaxDirections);
    const auto first = static_cast<int32_t>(e.ColumnTurnAngles.size());
    for (const CfNamedEntryRec& c : found) {
      bool same = false;
      // A direction is dropped if it matches, or is 90° from, one already kept for this column.
      // For example, sorted angles 0, 30, 90, 120 keep only 0 and 30.
      for (size_t k = static_cast<size_t>(first); k < e.ColumnTurnAngles.size() && !same; ++k) {
        const float gap = std::fabs(e.ColumnTurnAngles[k].F32(8) - c.F32(8));
        same = gap < 0.01f || std::fabs(gap - 90.0f) < 0.01f;
      }
      if (!same) e.ColumnTurnAngles.push_back(c);
    }
    const auto end = static_cast<int32_t>(e.ColumnTurnAngles.size());
    // A column with no crossing gets -1 in both fields, and TurnColumn then skips it.
    t.SetI32(0, end > first ? first : -1);
    t.SetI32(4, end > first ? end : -1);
  }
}

// (x, y) snapped onto the coordinates of the wall run's ends within 0.01.
GeoPoint SnapToRun(GeoPoint p, const CfSegRec& run) {
  // X2 is tested after X1, so when both are in range, X2 wins.
  for (float v : {run.X1(), run.X2()})
    if (std::fabs(p.x - v) < 0.01f) p.x = v;
  for (float v : {run.Y1(), run.Y2()})
    if (std::fabs(p.y - v) < 0.01f) p.y = v;
  return p;
}

// The two points at distance r from p along the unit direction (ux, uy):
// the one nearer to a first (the second when equally near).
std::pair<GeoPoint, GeoPoint> PointsAlong(GeoPoint p, double ux, double uy, double r, GeoPoint a, const CfSegRec& run) {
  // one lies at +r along the direction and two at −r; run is used only for snapping.
  const GeoPoint one = SnapToRun({static_cast<float>(p.x + ux * r), static_cast<float>(p.y + uy * r)}, run);
  const GeoPoint two = SnapToRun({static_cast<float>(p.x - ux * r), static_cast<float>(p.y - uy * r)}, run);
  if (Dist(one.x, one.y, a.x, a.y) < Dist(two.x, two.y, a.x, a.y)) return {one, two};
  return {two, one};
}

void TurnColumn(CfEditor& e, CfNamedEntryRec& t) {
  int32_t width = 0, height = 0, k = 0, side = 0;
  // The label supplies W and H in mm, the direction offset k and the side; a column without
  // directions (I32(0) = -1) stays unchanged.
  if (t.I32(0) < 0 || !ParseTurnLabel(t.Text(), width, height, k, side)) return;
  // k counts from the column's first direction and must stay inside its range and inside the angle
  // list.
  const int32_t at = t.I32(0) + k;
  if (at >= t.I32(4) || at >= static_cast<int32_t>(e.ColumnTurnAngles.size())) return;
  const std::vector<size_t> outline = OutlineOf(e, t.I32(8));
  if (outline.size() < 2) return;
  const CfSegRec& run = e.ColumnTurnWalls[static_cast<size_t>(e.ColumnTurnAngles[static_cast<size_t>(at)].I32(4))];
  // a is the start of the first outline edge and c is the end of the second, so a–c spans the
  // first corner's diagonal. The rectangle is centred where that diagonal meets the run,
  // lengthened by 100.
  const GeoPoint a{e.ColumnTurnOutlines[outline[0]].X1(), e.ColumnTurnOutlines[outline[0]].Y1()};
  const GeoPoint c{e.ColumnTurnOutlines[outline[1]].X2(), e.ColumnTurnOutlines[outline[1]].Y2()};
  const GeoSeg wide = ExtendedSegment(run.X1(), run.Y1(), run.X2(), run.Y2(), 100);
  GeoPoint p;
  if (!IntersectSegments({a.x, a.y, c.x, c.y}, wide, p, kIntersectNormal)) return;
  // A zero-length run has no direction, so nothing turns.
  const double len = std::hypot(static_cast<double>(run.X2()) - run.X1(), static_cast<double>(run.Y2()) - run.Y1());
  if (len <= 0) return;
  const double ux = (static_cast<double>(run.X2()) - run.X1()) / len,
               uy = (static_cast<double>(run.Y2()) - run.Y1()) / len;
  // mm to half-lengths in metres: W = 600 gives hw = 0.3.
  const double hw = width / 2000.0, hh = height / 2000.0;
  // On side 0, H lies along the run and W across it; side 1 swaps them.
  const auto [pa, pb] = PointsAlong(p, ux, uy, side == 0 ? hh : hw, a, run);
  const double across = side == 0 ? hw : hh;
  // (-uy, ux) is the run's direction turned by 90°. The corners from pa and from pb are each
  // ordered with the one nearer a first.
  auto [c0, c3] = PointsAlong(pa, -uy, ux, across, a, run);
  auto [c1, c2] = PointsAlong(pb, -uy, ux, across, a, run);
  GeoPoint x;
  // If c0–c1 crosses c2–c3, the order c0, c1, c2, c3 would trace a crossed shape, so swapping c1
  // and c2 puts the corners in order round the rectangle.
  if (IntersectSegments({c0.x, c0.y, c1.x, c1.y}, {c2.x, c2.y, c3.x, c3.y}, x, kIntersectNormal)) std::swap(c1, c2);
  const GeoPoint corners[4] = {c0, c1, c2, c3};
  std::vector<CfSegRec> edges;
  for (int i = 0; i < 4; ++i) {
    CfSegRec s = SegOf(corners[i].x, corners[i].y, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
    s.SetIndex(t.I32(8));
    edges.push_back(s);
  }
  // The column's edges give way to the four sides, where its first edge was.
  auto& all = e.ColumnTurnOutlines;
  // Every edge before outline[0] belongs to another column, so this position stays valid after the
  // erase.
  const auto place = static_cast<std::ptrdiff_t>(outline[0]);
  const int32_t n = t.I32(8);
  std::erase_if(all, [n](const CfSegRec& s) { return s.Index() == n; });
  all.insert(all.begin() + place, edges.begin(), edges.end());
  // The next step.
  const std::string label = t.Text();
  // The label keeps everything up to its last ']'; only the k_s suffix changes.
  const std::string head = label.substr(0, label.rfind(']') + 1);
  std::string next;
  // Steps go k_0 then k_1 then (k+1)_0, and wrap to 0_0 after the last direction's side 1. With
  // three directions: 0_0, 0_1, 1_0, 1_1, 2_0, 2_1, 0_0.
  if (side == 0) next = std::to_string(k) + "_1";
  else if (at == t.I32(4) - 1) next = "0_0";
  else next = std::to_string(k + 1) + "_0";
  t.SetText(head + next);
}

}  // namespace

// The expected form is text[W*H]k_s, with '*' after the first '[', the last ']' after '*' and the
// last '_' after that ']'. For example, "X[600*400]2_1" gives 600, 400, 2, 1. k must be
// non-negative and s must be 0 or 1.
bool ParseTurnLabel(const std::string& label, int32_t& width, int32_t& height, int32_t& k, int32_t& s) {
  const size_t open = label.find('[');
  const size_t star = open == std::string::npos ? std::string::npos : label.find('*', open);
  const size_t close = label.rfind(']');
  const size_t under = label.rfind('_');
  if (star == std::string::npos || close == std::string::npos || close < star || under == std::string::npos ||
      under < close)
    return false;
  return TryTextToInt(label.substr(open + 1, star - open - 1), width) &&
         TryTextToInt(label.substr(star + 1, close - star - 1), height) &&
         TryTextToInt(label.substr(close + 1, under - close - 1), k) && TryTextToInt(label.substr(under + 1), s) &&
         k >= 0 && (s == 0 || s == 1);
}

// Only lines that are not turning, whose I32(68) is 0 and whose group is below kFirstColumnNumber
// count as walls.
std::vector<CfSegRec> JoinWallRuns(const std::vector<CfCoreLineRec>& coreLines) {
  std::vector<CfSegRec> segs;
  for (const CfCoreLineRec& l : coreLines)
    if (l.Trace() != kColumnTurning && l.I32(68) == 0 && l.Group() < kFirstColumnNumber)
      segs.push_back(SegOf(l.X1(), l.Y1(), l.X2(), l.Y2()));
  std::vector<bool> used(segs.size(), false);
  std::vector<CfSegRec> runs;
  for (size_t i = 0; i < segs.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    CfSegRec run = segs[i];
    const float bearing = Bearing(segs[i]);
    // A run grows only with later, unused segments that start within 0.01 of its current end. The
    // first such segment that bends more than 1° from the run's first segment ends the run.
    for (size_t j = i + 1; j < segs.size(); ++j) {
      if (used[j] || std::fabs(segs[j].X1() - run.X2()) > 0.01f || std::fabs(segs[j].Y1() - run.Y2()) > 0.01f)
        continue;
      if (BearingGap(Bearing(segs[j]), bearing) > 1.0f) break;
      used[j] = true;
      run.Set(run.X1(), run.Y1(), segs[j].X2(), segs[j].Y2());
    }
    runs.push_back(run);
  }
  return runs;
}

bool PrepareColumnRotation(CfEditor& e) {
  ClearRotation(e);
  for (const CfCoreLineRec& l : e.CfColumnLines) {
    // Only kPicked lines start an entry, one per group. Callers turn turning lines back to kPicked
    // before calling, because AddOutline marks them turning.
    if (l.Trace() != kPicked || EntryOf(e, l.Group())) continue;
    CfNamedEntryRec t;
    t.SetI32(0, -1);
    t.SetI32(4, -1);
    t.SetI32(8, l.Group());
    t.SetText(CutToBytes(l.Name() + "0_0", kLabelBytes));
    e.ColumnTurnEntries.push_back(t);
  }
  // A stashed entry for the same group gives back its label, and with it the step reached.
  for (CfNamedEntryRec& t : e.ColumnTurnEntries)
    for (const CfNamedEntryRec& kept : e.ColumnTurnStashEntries)
      if (kept.I32(8) == t.I32(8)) t.SetText(kept.Text());
  for (const CfNamedEntryRec& t : e.ColumnTurnEntries) AddOutline(e, t.I32(8));
  e.ColumnTurnWalls = JoinWallRuns(e.CfCurCoreLines);
  // Directions come from the fresh outlines, which are built before the stashed turned outlines
  // replace them below.
  FindDirections(e);
  // A column turned before keeps its turned outline.
  for (const CfNamedEntryRec& t : e.ColumnTurnEntries) {
    const int32_t n = t.I32(8);
    std::vector<const CfSegRec*> kept;
    for (const CfSegRec& s : e.ColumnTurnStashOutlines)
      if (s.Index() == n) kept.push_back(&s);
    if (kept.empty()) continue;
    std::erase_if(e.ColumnTurnOutlines, [n](const CfSegRec& s) { return s.Index() == n; });
    for (const CfSegRec* s : kept) e.ColumnTurnOutlines.push_back(*s);
  }
  // True when at least one column has an entry.
  return !e.ColumnTurnEntries.empty();
}

void RotatePickedColumns(CfEditor& e) {
  for (CfNamedEntryRec& t : e.ColumnTurnEntries) TurnColumn(e, t);
}

void StashColumnRotation(CfEditor& e) {
  // Stash lists are appended to, not cleared; callers clear them first when a fresh stash is
  // needed.
  for (CfNamedEntryRec t : e.ColumnTurnEntries) {
    t.SetI32(0, 9999);
    t.SetI32(4, -1);
    e.ColumnTurnStashEntries.push_back(t);
  }
  e.ColumnTurnStashOutlines.insert(e.ColumnTurnStashOutlines.end(), e.ColumnTurnOutlines.begin(),
                                   e.ColumnTurnOutlines.end());
}

namespace {

// The lines of column n: one copy of its first line per outline edge, free.
void AppendOutlineLines(const CfEditor& e, const CfCoreLineRec& first, std::vector<CfCoreLineRec>& out) {
  // Every copy keeps the first line's attributes, takes one outline edge's coordinates and becomes
  // free.
  for (const CfSegRec& s : e.ColumnTurnOutlines) {
    if (s.Index() != first.Group()) continue;
    CfCoreLineRec l = first;
    l.SetTrace(kFree);
    l.Set(s.X1(), s.Y1(), s.X2(), s.Y2());
    out.push_back(l);
  }
}

}  // namespace

void CommitColumnRotation(CfEditor& e, int32_t n) {
  std::vector<CfCoreLineRec> lines;
  bool done = false;
  // The column's first line is replaced by its outline and its other lines are dropped. Other
  // columns' turning lines go back to kPicked so that the preparation below picks them up again.
  for (CfCoreLineRec l : e.CfColumnLines) {
    if (l.Group() != n) {
      if (l.Trace() == kColumnTurning) l.SetTrace(kPicked);
      lines.push_back(l);
    } else if (!done) {
      const size_t before = lines.size();
      AppendOutlineLines(e, l, lines);
      done = lines.size() > before;
      if (!done) {  // no outline: the column keeps its lines
        for (CfCoreLineRec m : e.CfColumnLines)
          if (m.Group() == n) m.SetTrace(kFree), lines.push_back(m);
        done = true;
      }
    }
  }
  // The order matters. Column n's lines are now free, so it gets no entry in the new preparation,
  // while the others get back their labels and outlines through the fresh stash.
  e.CfColumnLines = std::move(lines);
  BuildColumnIndex(e);
  e.ColumnTurnStashEntries.clear();
  e.ColumnTurnStashOutlines.clear();
  StashColumnRotation(e);
  PrepareColumnRotation(e);
}

// Every turning column is written back in place of its first turning line.
void RebuildColumnLines(CfEditor& e) {
  std::vector<CfCoreLineRec> lines;
  int32_t last = -1;
  for (const CfCoreLineRec& l : e.CfColumnLines) {
    if (l.Trace() != kColumnTurning) {
      lines.push_back(l);
      continue;
    }
    // Later turning lines of the group just handled are skipped.
    if (l.Group() == last) continue;
    last = l.Group();
    const size_t before = lines.size();
    AppendOutlineLines(e, l, lines);
    if (lines.size() == before)  // no outline: the column keeps its lines
      for (CfCoreLineRec m : e.CfColumnLines)
        if (m.Group() == last) m.SetTrace(kFree), lines.push_back(m);
  }
  e.CfColumnLines = std::move(lines);
  BuildColumnIndex(e);
  ClearRotation(e);
  e.ColumnTurnStashEntries.clear();
  e.ColumnTurnStashOutlines.clear();
}

void TurnColumnsInFrame(CfEditor& e, CfGeoWork& w, const PlanFrame& frame) {
  // The point buffer is refilled with the frame for every test; a column counts as framed when
  // both ends of one of its lines pass.
  const auto inside = [&](float x, float y) {
    FillPointBuffer(w, std::vector<GeoPoint>(frame.begin(), frame.end()));
    return FindNearPoint(w, x, y, kRayLength, kIntersectWithEnds);
  };
  std::vector<int32_t> framed;
  for (const CfCoreLineRec& l : e.CfColumnLines)
    if (std::find(framed.begin(), framed.end(), l.Group()) == framed.end() && inside(l.X1(), l.Y1()) &&
        inside(l.X2(), l.Y2()))
      framed.push_back(l.Group());
  std::vector<int32_t> turning;
  for (int32_t n : framed)
    for (CfCoreLineRec& l : e.CfColumnLines) {
      if (l.Group() != n) continue;
      if (l.Trace() == kColumnTurning) {
        if (std::find(turning.begin(), turning.end(), n) == turning.end()) turning.push_back(n);
      } else {
        // Non-turning lines of a framed column switch between kPicked and kFree (any other trace
        // becomes kPicked).
        l.SetTrace(l.Trace() == kPicked ? kFree : kPicked);
      }
    }
  // With no framed column turning, every turning line goes back to kPicked. The current lists are
  // stashed once, and the turning set is prepared again with the new picks.
  if (turning.empty()) {
    e.ColumnTurnStashEntries.clear();
    e.ColumnTurnStashOutlines.clear();
    bool stashed = false;
    for (CfCoreLineRec& l : e.CfColumnLines)
      if (l.Trace() == kColumnTurning) {
        l.SetTrace(kPicked);
        if (!stashed) StashColumnRotation(e);
        stashed = true;
      }
    PrepareColumnRotation(e);
    return;
  }
  // Framed columns that are already turning are fixed one by one, and each commit prepares the
  // rest again.
  for (int32_t n : turning) CommitColumnRotation(e, n);
}

}  // namespace vorb
