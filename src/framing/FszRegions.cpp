/*
 * Finds the closed faces of a floor's line network for one region kind and moves the user's data
 * from old regions onto them. RebuildRegions reads the stored corner coordinates and has one
 * RegionTrace walk from every live segment of every line in both directions. It then writes the
 * new corner file, locates the old corners again by position and copies their data onto fresh
 * faces with the same corners. A walk leaves each node by the edge with the smallest positive turn
 * from the way back, and closes a face when it reaches a node it has passed.
 */
#include "framing/FszRegions.h"

#include <algorithm>
#include <cmath>

#include "common/Files.h"
#include "common/Numerics.h"
#include "framing/FszCorners.h"
#include "framing/FszSpans.h"

namespace vorb {

namespace {

// Steps of one walk round a face.
constexpr int32_t kWalkSteps = 101;

struct Edge {
  int32_t line = kFszNone, seg = kFszNone;
  bool operator==(const Edge&) const = default;
};

GeoPoint SetBackPos(const FszFloor& f, int32_t node) {
  const FszMemberRec* n = f.Node(node);
  if (!n) return {};
  return {static_cast<float>(static_cast<double>(n->X) + n->DX),
          static_cast<float>(static_cast<double>(n->Y) + n->DY)};
}

struct PathEntry {
  int32_t node = kFszNone;
  Edge edge;
};

// One region search of one kind.
class RegionTrace {
 public:
  RegionTrace(const FszFloor& f, RegionKind kind) : f_(f), kind_(kind) {}

  std::vector<FszSlabRec> found;

  void TraceFrom(int32_t line, bool forward);

 private:
  const FszFloor& f_;
  RegionKind kind_;
  // The line being traced and its direction.
  int32_t tracedLine_ = kFszNone;
  bool forward_ = true;
  // The edge last taken, and whether it is an arc; an arc's bearing is then read at its middle
  // point.
  Edge prev_;
  bool arc_ = false;

  const FszLineRec& Seg(Edge e) const { return f_.Line[static_cast<size_t>(e.line)][static_cast<size_t>(e.seg)]; }
  // NoBoundary 1 keeps a segment out of every walk; indices beyond the side table count as not
  // excluded.
  bool Excluded(int32_t line, int32_t seg) const {
    const auto& sides = f_.Sides(kind_);
    if (line >= static_cast<int32_t>(sides.size())) return false;
    const auto& row = sides[static_cast<size_t>(line)];
    return seg < static_cast<int32_t>(row.size()) && row[static_cast<size_t>(seg)].NoBoundary == 1;
  }
  // Start and end node of a segment as the walk sees it (the traced line
  // backwards has them exchanged).
  std::pair<int32_t, int32_t> Ends(int32_t line, int32_t seg) const {
    const FszLineRec& s = f_.Line[static_cast<size_t>(line)][static_cast<size_t>(seg)];
    const int32_t a = FszNodeIndex(s.StartPoint), b = FszNodeIndex(s.EndPoint);
    if (line == tracedLine_ && !forward_) return {b, a};
    return {a, b};
  }
  GeoPoint Pos(int32_t node) const { return RegionNodePos(f_, kind_, node); }
  int32_t NextEdge(int32_t b, float h);
  void Close(const std::vector<PathEntry>& path, size_t i);
  bool IsInnerFace(const FszSlabRec& r) const;
};

// A face walked counter-clockwise turns through (n − 2) / 2 turns at its
// corners; the outer boundary, walked clockwise, through (n + 2) / 2.
bool RegionTrace::IsInnerFace(const FszSlabRec& r) const {
  // A record with every slot filled counts as zero corners and fails the test, since |0 − (−1)| is
  // not under 1.
  int32_t n = 0;
  while (n < kFszRegionSlots && r.SPoint[static_cast<size_t>(n)] != kFszNone) ++n;
  if (n == kFszRegionSlots) n = 0;
  double sum = 0;
  for (int32_t i = 0; i < n; ++i) {
    const GeoPoint p = Pos(r.SPoint[static_cast<size_t>(i)]);
    const GeoPoint next = Pos(r.SPoint[static_cast<size_t>((i + 1) % n)]);
    const GeoPoint prev = Pos(r.SPoint[static_cast<size_t>((i + n - 1) % n)]);
    const float aNext = DirectionTurns(p, next), aPrev = DirectionTurns(p, prev);
    // Angle in turns from the next corner's direction round to the previous one's, wrapped into
    // [0, 1). Example: a square gives 0.25 a corner, sum 1 = (4 − 2) / 2; walked the other way it
    // gives 0.75 each, sum 3.
    float angle = aPrev - aNext;
    if (angle < 0) angle = 1 - std::fabs(aNext - aPrev);
    sum += angle;
  }
  return std::fabs(sum - (n - 2) / 2.0) < 1;
}

// h is the direction from b back along the walk. Among live, non-excluded segments at b other than
// prev_, picks the bearing with the smallest positive turn from h, keeping the first one on a tie.
// Example: h = 0.5 with bearings 0.25 and 0.75 gives turns 0.25 and 0.75, so 0.25 wins.
int32_t RegionTrace::NextEdge(int32_t b, float h) {
  float best = 9999.0f;
  int32_t result = kFszNone;
  const GeoPoint bp = Pos(b);
  for (int32_t l = 0; l < f_.LineCount(); ++l) {
    const int32_t n = static_cast<int32_t>(f_.Line[static_cast<size_t>(l)].size());
    const bool reverse = l == tracedLine_ && !forward_;
    for (int32_t k = 0; k < n; ++k) {
      const int32_t s = reverse ? n - 1 - k : k;
      const Edge e{l, s};
      const FszLineRec& seg = Seg(e);
      if (seg.Kind == kSegDeleted || Excluded(l, s) || e == prev_) continue;
      const auto [st, en] = Ends(l, s);
      int32_t c;
      if (st == b)
        c = en;
      else if (en == b)
        c = st;
      else
        continue;
      // Slab walks never step onto a node with fewer than two segment ends.
      if (kind_ == RegionKind::Slab && IsDeadEndNode(f_, c)) continue;
      const GeoPoint p = seg.IsArc() ? GeoPoint{seg.MidX, seg.MidY} : Pos(c);
      const float dir = DirectionTurns(bp, p);
      float turn = h - dir;
      if (turn < 0) turn = 1 - std::fabs(h - dir);
      if (turn > 0 && turn < best) {
        best = turn;
        result = c;
        // prev_ and arc_ follow the best candidate, so afterwards they describe the chosen edge;
        // with no candidate they stay on the incoming one.
        prev_ = e;
        arc_ = seg.IsArc();
      }
    }
  }
  return result;
}

void RegionTrace::TraceFrom(int32_t line, bool forward) {
  tracedLine_ = line;
  forward_ = forward;
  const int32_t n = static_cast<int32_t>(f_.Line[static_cast<size_t>(line)].size());
  for (int32_t k = 0; k < n; ++k) {
    const int32_t s = forward ? k : n - 1 - k;
    if (Seg({line, s}).Kind == kSegDeleted || Excluded(line, s)) continue;
    auto [a, b] = Ends(line, s);
    std::vector<PathEntry> path{{a, {line, s}}};
    prev_ = {line, s};
    arc_ = Seg(prev_).IsArc();
    for (int32_t step = 0; step < kWalkSteps; ++step) {
      const GeoPoint r = arc_ ? GeoPoint{Seg(prev_).MidX, Seg(prev_).MidY} : Pos(a);
      const float h = DirectionTurns(Pos(b), r);
      const int32_t next = NextEdge(b, h);
      if (next == kFszNone) break;
      const size_t c = path.size();
      size_t hit = c;
      // Returning to the node just before b closes a face only over an arc, so an arc and another
      // edge between two nodes can form one; returning to any earlier node always closes.
      for (size_t i = 0; i < c; ++i)
        if (path[i].node == next && (c - i >= 2 || arc_)) {
          hit = i;
          break;
        }
      path.push_back({b, prev_});
      if (hit == c) {
        a = b;
        b = next;
        continue;
      }
      Close(path, hit);
      break;
    }
  }
}

// The face of path entries i … end: straight-through corners dropped, the
// outer boundary and faces found before left out.
void RegionTrace::Close(const std::vector<PathEntry>& path, size_t i) {
  const std::vector<PathEntry> face(path.begin() + static_cast<std::ptrdiff_t>(i), path.end());
  const size_t k = face.size();
  std::vector<bool> kept(k, true);
  bool allSame = k >= 2;
  for (const PathEntry& e : face) allSame &= e.node == face[0].node;
  if (!allSame) {
    for (size_t p = 0; p < k; ++p) {
      // Nearest kept corners before and after p; kept changes in place, so each drop affects the
      // later tests.
      size_t prev = p, next = p;
      for (int32_t step = 0; step < kWalkSteps; ++step) {
        prev = (prev + k - 1) % k;
        if (kept[prev]) break;
      }
      for (int32_t step = 0; step < kWalkSteps; ++step) {
        next = (next + 1) % k;
        if (kept[next]) break;
      }
      // in leaves the previous kept corner and out enters the next one, spanning any dropped
      // corners between them.
      const Edge in = face[prev].edge, out = face[(next + k - 1) % k].edge;
      const FszLineRec& si = Seg(in);
      const FszLineRec& so = Seg(out);
      bool drop = false;
      if (!si.IsArc() && !so.IsArc()) {
        const GeoPoint pp = SetBackPos(f_, face[p].node), pv = SetBackPos(f_, face[prev].node),
                       pn = SetBackPos(f_, face[next].node);
        const float a1 = LineAngleTurns(pp.x, pp.y, pv.x, pv.y);
        const float a2 = LineAngleTurns(pp.x, pp.y, pn.x, pn.y);
        // Straight edges drop p when LineAngleTurns, on set-back positions for both kinds, agrees
        // within 0.001 for the lines to both neighbours, unless the neighbours are one node.
        drop = std::fabs(static_cast<double>(a1) - a2) < 0.001 && face[prev].node != face[next].node;
      } else if (si.IsArc() && so.IsArc()) {
        // Arcs drop p when radius and centre match exactly; a straight edge meeting an arc keeps
        // its corner.
        drop = si.Radius == so.Radius && si.CentreX == so.CentreX && si.CentreY == so.CentreY;
      }
      if (drop) kept[p] = false;
    }
  }
  FszSlabRec r = NewFszRegion();
  r.SPoint.fill(0);
  size_t corners = 0, firstKept = k;
  for (size_t p = 0; p < k; ++p) {
    if (!kept[p]) continue;
    if (firstKept == k) firstKept = p;
    if (corners < static_cast<size_t>(kFszRegionSlots)) r.SPoint[corners] = face[p].node;
    ++corners;
  }
  if (corners < static_cast<size_t>(kFszRegionSlots)) r.SPoint[corners] = kFszNone;
  if (firstKept == k) firstKept = 0;
  // Edges start at the first kept corner and include those around dropped corners: k entries give
  // k edges.
  for (size_t q = 0; q < k && q < static_cast<size_t>(kFszRegionSlots); ++q) {
    const Edge e = face[(firstKept + q) % k].edge;
    r.SLine[q] = e.line;
    r.SSeg[q] = e.seg;
  }
  // A line index past any line ends a shorter outline.
  if (k < static_cast<size_t>(kFszRegionSlots)) r.SLine[k] = kFszNone;
  // Each face is met from every one of its edges in both directions, so repeats are caught before
  // the winding test.
  if (FindSameRegion(found, static_cast<int32_t>(found.size()), r.SPoint)) return;
  if (!IsInnerFace(r)) return;
  if (found.size() < static_cast<size_t>(kFszRegionCapacity)) found.push_back(r);
}

// The corner list as the comparison sees it: indices up to the first
// 9999, at most 20.
std::vector<int32_t> CornerList(const std::array<int32_t, kFszRegionSlots>& c) {
  std::vector<int32_t> out;
  for (int32_t v : c) {
    if (v == kFszNone) break;
    out.push_back(v);
  }
  return out;
}

}  // namespace

RegionKind RegionKindOfGroup(int32_t group) { return group == kGroupRPlate ? RegionKind::RPlate : RegionKind::Slab; }

GeoPoint RegionNodePos(const FszFloor& f, RegionKind kind, int32_t node) {
  if (kind == RegionKind::Slab) return SetBackPos(f, node);
  const FszMemberRec* n = f.Node(node);
  if (!n) return {};
  return {n->X, n->Y};
}

// Counts every segment, deleted ones included, and stops at two; a segment with both ends on the
// node counts twice.
bool IsDeadEndNode(const FszFloor& f, int32_t node) {
  int32_t ends = 0;
  for (const auto& line : f.Line)
    for (const FszLineRec& s : line) {
      if (FszNodeIndex(s.StartPoint) == node) ++ends;
      if (FszNodeIndex(s.EndPoint) == node) ++ends;
      if (ends >= 2) return false;
    }
  return true;
}

int32_t DefaultBelow(const FszEditor& ed, RegionKind kind) {
  if (kind == RegionKind::RPlate) return 4;
  return ed.CurFloor == 1 ? 1 : 0;
}

bool FindSameRegion(const std::vector<FszSlabRec>& regions, int32_t count,
                    const std::array<int32_t, kFszRegionSlots>& corners, int32_t* last) {
  const std::vector<int32_t> cand = CornerList(corners);
  bool any = false;
  const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(regions.size()));
  for (int32_t r = 0; r < n; ++r) {
    const std::vector<int32_t> list = CornerList(regions[static_cast<size_t>(r)].SPoint);
    bool same = list == cand;
    // Rotates the stored list to start at the candidate's first corner, then reverses all but that
    // corner. Example: stored [3, 5, 7, 9] against candidate [7, 5, 3, 9]: the rotation [7, 9, 3,
    // 5] differs, but its reversed tail matches. Only that corner's first occurrence is tried.
    if (!same && !cand.empty()) {
      auto at = std::find(list.begin(), list.end(), cand[0]);
      if (at != list.end()) {
        std::vector<int32_t> rot(at, list.end());
        rot.insert(rot.end(), list.begin(), at);
        same = rot == cand;
        if (!same) {
          std::reverse(rot.begin() + 1, rot.end());
          same = rot == cand;
        }
      }
    }
    // Scanning continues after a match, so *last ends on the highest matching index.
    if (same) {
      any = true;
      if (last) *last = r;
    }
  }
  return any;
}

// Midpoint of corner 0 and a point about halfway round, all with set-back. Example: four corners
// give the middle of diagonal 0–2; three give h = 2, a point halfway from corner 0 to the middle
// of side 1–2.
GeoPoint RegionLabelPoint(const FszFloor& f, const FszSlabRec& r) {
  int32_t j = 0;
  while (j < kFszRegionSlots && r.SPoint[static_cast<size_t>(j)] != kFszNone) ++j;
  if (j == 0) return {};
  const int32_t h = RoundI32(j / 2.0);
  auto corner = [&](int32_t k) {
    if (k < 0 || k >= kFszRegionSlots) return kFszNone;
    return r.SPoint[static_cast<size_t>(k)];
  };
  const GeoPoint p0 = SetBackPos(f, corner(0));
  GeoPoint m;
  if (j % 2 == 1) {
    const int32_t ch = corner(h);
    int32_t cl = corner(h - 1);
    if (cl == kFszNone) cl = ch;
    const GeoPoint a = SetBackPos(f, ch), b = SetBackPos(f, cl);
    m = {(a.x + b.x) / 2, (a.y + b.y) / 2};
  } else {
    m = SetBackPos(f, corner(h));
  }
  return {(p0.x + m.x) / 2, (p0.y + m.y) / 2};
}

void RebuildRegions(FszEditor& ed, RegionKind kind) {
  FszFloor& f = ed.Floor;
  // The flag is cleared first; the region lists are replaced only at the end, after the corner
  // file is written.
  f.Rebuild(kind) = false;
  std::vector<FszSlabRec> old = f.Regions(kind);
  std::vector<FszCornerRow> oldX = f.LocX(kind), oldY = f.LocY(kind);
  const std::string fileName =
      kind == RegionKind::Slab ? FszSlabLocFileName(ed.CurFloor) : FszRPlateLocFileName(ed.CurFloor);
  const fs::path& work = ed.Project.WorkFolder;
  if (auto file = FindNoCase(work, fileName)) {
    if (auto bytes = ReadFileBytes(*file)) {
      DecodeCornerFile(*file, *bytes, oldX, oldY);
      FszSlabRec none = NewFszRegion();
      none.SPoint.fill(kFszNone);
      // The file's row count sets the old region count, truncating or padding with all-kFszNone
      // corners that match no fresh face.
      old.resize(oldX.size(), none);
    }
  }
  if (oldX.size() != old.size()) {
    // No stored coordinates: the corners stand where their nodes stand.
    oldX.assign(old.size(), {});
    oldY.assign(old.size(), {});
    // The position search below then gives each corner the first node standing at its spot.
    for (size_t r = 0; r < old.size(); ++r)
      for (int32_t k = 0; k < old[r].CornerCount(); ++k) {
        const GeoPoint p = RegionNodePos(f, kind, old[r].SPoint[static_cast<size_t>(k)]);
        oldX[r][static_cast<size_t>(k)] = p.x;
        oldY[r][static_cast<size_t>(k)] = p.y;
      }
  }

  RegionTrace trace(f, kind);
  for (int32_t l = 0; l < f.LineCount(); ++l) {
    trace.TraceFrom(l, true);
    trace.TraceFrom(l, false);
  }
  std::vector<FszSlabRec> fresh = std::move(trace.found);
  std::vector<FszCornerRow> x(fresh.size()), y(fresh.size());
  for (size_t r = 0; r < fresh.size(); ++r)
    for (int32_t k = 0; k < kFszRegionSlots && fresh[r].SPoint[static_cast<size_t>(k)] != kFszNone; ++k) {
      const GeoPoint p = RegionNodePos(f, kind, fresh[r].SPoint[static_cast<size_t>(k)]);
      x[r][static_cast<size_t>(k)] = p.x;
      y[r][static_cast<size_t>(k)] = p.y;
    }
  // Written before the old regions are matched; it holds the fresh faces' coordinates for the next
  // rebuild.
  WriteFileAtomic(ResolveNoCase(work, fileName), EncodeCornerFile(x, y));

  // The old corners found again by where they stood.
  for (size_t r = 0; r < old.size(); ++r)
    for (int32_t k = 0; k < kFszRegionSlots; ++k) {
      int32_t& c = old[r].SPoint[static_cast<size_t>(k)];
      if (c >= kFszNone) continue;
      // The first node within 0.001 wins; if none matches, the old index stays.
      for (int32_t node = 0; node < f.ColumnCount(); ++node) {
        const GeoPoint p = RegionNodePos(f, kind, node);
        if (std::fabs(static_cast<double>(p.x) - oldX[r][static_cast<size_t>(k)]) < 0.001 &&
            std::fabs(static_cast<double>(p.y) - oldY[r][static_cast<size_t>(k)]) < 0.001) {
          c = node;
          break;
        }
      }
    }
  // Data moves only to a face with the same corners; when two old regions share a face the later
  // one wins, and unmatched old regions are lost.
  for (const FszSlabRec& o : old) {
    int32_t at = -1;
    if (!FindSameRegion(fresh, static_cast<int32_t>(fresh.size()), o.SPoint, &at)) continue;
    FszSlabRec& n = fresh[static_cast<size_t>(at)];
    n.Name = o.Name;
    n.Level = o.Level;
    n.OpenCount = o.OpenCount;
    n.OpenPos = o.OpenPos;
    n.OpenName = o.OpenName;
    n.OpenNum = o.OpenNum;
    n.StepCount = o.StepCount;
    n.StepPos = o.StepPos;
    n.StepName = o.StepName;
    n.StepValue = o.StepValue;
    n.Below = o.Below;
  }
  for (FszSlabRec& n : fresh) {
    const GeoPoint label = RegionLabelPoint(f, n);
    n.LabelX = label.x;
    n.LabelY = label.y;
    if (n.Name.empty()) n.Below = DefaultBelow(ed, kind);
  }
  f.Regions(kind) = std::move(fresh);
  f.LocX(kind) = std::move(x);
  f.LocY(kind) = std::move(y);
}

// Sets a kind's flag when any of its regions is named; it never clears one.
void MarkRegionsForRebuild(FszFloor& f) {
  for (RegionKind k : {RegionKind::RPlate, RegionKind::Slab})
    for (const FszSlabRec& r : f.Regions(k))
      if (!r.Name.empty()) {
        f.Rebuild(k) = true;
        break;
      }
}

// Sides are indexed by group and member, the pair Excluded reads as line and segment; every Sel is
// reset to 0, whether it has a record or not.
void StoreBoundaryExclusions(FszEditor& ed) {
  FszFloor& f = ed.Floor;
  auto& sides = f.Sides(RegionKindOfGroup(ed.InpGroup));
  for (int32_t g = 0; g < f.GroupCount(); ++g)
    for (int32_t s = 0; s < f.MemberNum(g); ++s) {
      FszGbwRec& r = f.Gbw(g, s);
      if (static_cast<size_t>(g) < sides.size() && static_cast<size_t>(s) < sides[static_cast<size_t>(g)].size())
        sides[static_cast<size_t>(g)][static_cast<size_t>(s)].NoBoundary = r.Sel == -100 ? 1 : 0;
      r.Sel = 0;
    }
}

// Marks only records set to 1; the Sel of other members stays as it is.
void ShowBoundaryExclusions(FszEditor& ed) {
  FszFloor& f = ed.Floor;
  const auto& sides = f.Sides(RegionKindOfGroup(ed.InpGroup));
  for (size_t g = 0; g < sides.size() && g < f.GBW.size(); ++g)
    for (size_t s = 0; s < sides[g].size() && s < f.GBW[g].size(); ++s)
      if (sides[g][s].NoBoundary == 1) f.GBW[g][s].Sel = -100;
}

}  // namespace vorb
