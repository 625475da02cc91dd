/*
 * Cleans and cuts the core-line network of an underlay. NormalizeCoreLines drops degenerate and
 * repeated lines, joins same-name continuations, chains RC column outlines into their own groups
 * and gives the other lines collinear group ids. BuildFrameFromCoreLines calls it and then cuts
 * each line where a line of another group crosses it. TrimUnnamedCoreLines keeps only lines with
 * pick state 2 and drops openings that lie on the others, and MergeCollinearCoreLines joins
 * consecutive pieces of one group again. The group ids set while normalising decide both which
 * lines cut each other and which pieces may merge.
 */
#include "takeoff/geometry/CfCoreNetwork.h"

#include <cmath>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {

inline float F(double v) { return static_cast<float>(v); }

bool Near(float a, float b) { return std::fabs(static_cast<double>(a) - b) < 0.001; }
bool SamePt(float x1, float y1, float x2, float y2) { return Near(x1, x2) && Near(y1, y2); }

// Bearing with values within 2 of 360 taken as 0.
float Folded(const CfCoreLineRec& l) {
  const float b = LineBearingDeg(l.X1(), l.Y1(), l.X2(), l.Y2());
  // Folding makes a bearing of 359 compare as 0, so it counts as parallel to a bearing of 1
  // instead of 358 away from it.
  return b > 358 ? 0.0f : b;
}

// Lines count as parallel either way round: 90 and 91 (difference 1), or 90 and 271 (difference
// 181, within 2 of 180).
bool ParallelBearings(double u, double v) {
  const double d = std::fabs(u - v);
  return d < 2 || std::fabs(d - 180) < 2;
}

GeoSeg SegOfLine(const CfCoreLineRec& l) { return {l.X1(), l.Y1(), l.X2(), l.Y2()}; }

constexpr const char* kColumnMark = "*RC柱";

}  // namespace

void NormalizeCoreLines(CfGeoWork& w, std::vector<CfCoreLineRec>& lines) {
  const size_t n = lines.size();
  std::vector<bool> dropped(n, false);
  for (size_t i = 0; i < n; ++i) {
    const auto& a = lines[i];
    if (Dist(a.X1(), a.Y1(), a.X2(), a.Y2()) < 0.001f) dropped[i] = true;
    // Every later line that repeats line i, either way round, is dropped, and the earlier copy
    // stays.
    for (size_t j = i + 1; j < n; ++j) {
      const auto& b = lines[j];
      const bool same = SamePt(a.X1(), a.Y1(), b.X1(), b.Y1()) && SamePt(a.X2(), a.Y2(), b.X2(), b.Y2());
      const bool swapped = SamePt(a.X1(), a.Y1(), b.X2(), b.Y2()) && SamePt(a.X2(), a.Y2(), b.X1(), b.Y1());
      if (same || swapped) dropped[j] = true;
    }
  }
  std::vector<CfCoreLineRec> work;
  for (size_t i = 0; i < n; ++i)
    if (!dropped[i]) work.push_back(lines[i]);

  // Same-name continuations from a line's end.
  std::vector<bool> joined(work.size(), false);
  for (size_t i = 0; i < work.size(); ++i) {
    if (joined[i]) continue;
    // a is a reference, so its end moves as lines join and later lines are matched against the
    // lengthened end; same-name pieces listed in order therefore join in one pass, while u keeps
    // the bearing from before any join.
    auto& a = work[i];
    const std::string name = a.Name();
    const float u = Folded(a);
    for (size_t j = i + 1; j < work.size(); ++j) {
      const auto& b = work[j];
      if (b.Name() != name) continue;
      GeoPoint far;
      // Only lines touching a's end count here; a line touching a's start is handled on its own
      // turn.
      if (SamePt(b.X1(), b.Y1(), a.X2(), a.Y2()))
        far = {b.X2(), b.Y2()};
      else if (SamePt(b.X2(), b.Y2(), a.X2(), a.Y2()))
        far = {b.X1(), b.Y1()};
      else
        continue;
      if (!ParallelBearings(u, Folded(b))) continue;
      joined[j] = true;
      a.Set(a.X1(), a.Y1(), far.x, far.y);
    }
  }

  std::vector<CfCoreLineRec> columns, grouped;
  std::vector<int32_t> columnSource;
  for (size_t k = 0; k < work.size(); ++k) {
    if (joined[k]) continue;
    CfCoreLineRec c = work[k];
    c.SetTrace(0);
    if (c.Name().find(kColumnMark) != std::string::npos) {
      // This group is the work position only until the chain walk below replaces it.
      c.SetGroup(static_cast<int32_t>(k));
      columns.push_back(c);
    } else {
      grouped.push_back(c);
    }
  }

  // Collinear groups: the id is the list position of the group's seed.
  std::vector<bool> consumed(grouped.size(), false);
  for (size_t i = 0; i < grouped.size(); ++i) {
    const float u = Folded(grouped[i]);
    // Line b joins seed i's group when the perpendicular through b's midpoint meets the lengthened
    // seed (ExtendedSegment, 500) within 0.1 of that midpoint, and the two bearings are parallel.
    const GeoSeg far = ExtendedSegment(grouped[i].X1(), grouped[i].Y1(), grouped[i].X2(), grouped[i].Y2(), 500.0f);
    // j starts at i so the seed takes its own group id; lines consumed by an earlier seed are
    // never regrouped.
    for (size_t j = i; j < grouped.size(); ++j) {
      if (consumed[j]) continue;
      auto& b = grouped[j];
      const bool parallel = ParallelBearings(u, Folded(b));
      const float mx = F((static_cast<double>(b.X1()) + b.X2()) / 2), my = F((static_cast<double>(b.Y1()) + b.Y2()) / 2);
      OffsetSegment(w, b.X1(), b.Y1(), b.X2(), b.Y2(), mx, my);
      GeoPoint x;
      if (!IntersectSegments(far, w.WorkLine, x, 0) || Dist(x.x, x.y, mx, my) >= 0.1f) continue;
      if (j == i || parallel) {
        consumed[j] = true;
        b.SetGroup(static_cast<int32_t>(i));
      }
    }
  }

  lines.clear();
  // Column chains, each line oriented along the walk.
  std::vector<bool> taken(columns.size(), false);
  // The first finished chain gets kCfFirstColumnChain, and each later chain one more.
  int32_t chain = kCfFirstColumnChain - 1;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (taken[i]) continue;
    taken[i] = true;
    std::vector<std::pair<size_t, bool>> steps{{i, false}};  // line, walked backwards
    const GeoPoint s{columns[i].X1(), columns[i].Y1()};
    GeoPoint e{columns[i].X2(), columns[i].Y2()};
    bool finished = false;
    // A walk ends at a dead end (an open chain) or when it returns to its first start (a closed
    // outline); a walk not finished within 10000 steps is left out of the list.
    for (int guard = 0; guard < 10000; ++guard) {
      size_t found = columns.size();
      bool backwards = false;
      for (size_t j = 0; j < columns.size() && found == columns.size(); ++j) {
        if (taken[j]) continue;
        const bool atStart = SamePt(columns[j].X1(), columns[j].Y1(), e.x, e.y);
        const bool atEnd = SamePt(columns[j].X2(), columns[j].Y2(), e.x, e.y);
        // A line met at its end is walked backwards and is reversed when it is written out.
        if (atStart || atEnd) found = j, backwards = atEnd;
      }
      if (found == columns.size()) {
        finished = true;
        break;
      }
      taken[found] = true;
      steps.push_back({found, backwards});
      e = backwards ? GeoPoint{columns[found].X1(), columns[found].Y1()} : GeoPoint{columns[found].X2(), columns[found].Y2()};
      if (SamePt(e.x, e.y, s.x, s.y)) {
        finished = true;
        break;
      }
    }
    if (!finished) continue;
    ++chain;
    for (const auto& [k, backwards] : steps) {
      CfCoreLineRec c = columns[k];
      c.SetTrace(0);
      c.SetGroup(chain);
      if (backwards) c.Set(c.X2(), c.Y2(), c.X1(), c.Y1());
      lines.push_back(c);
    }
  }
  // The non-column lines follow all the chains, in work order, with the group ids set above.
  for (auto& g : grouped) {
    g.SetTrace(0);
    lines.push_back(g);
  }
}

void BuildFrameFromCoreLines(CfGeoWork& w, std::vector<CfCoreLineRec>& lines, bool normalise) {
  if (normalise) NormalizeCoreLines(w, lines);
  std::vector<CfCoreLineRec> pieces;
  std::vector<GeoPoint> crossings;
  for (const auto& a : lines) {
    CfCoreLineRec base = a;
    base.SetTrace(0);
    base.SetPick(0);
    crossings.clear();
    // A non-line is neither cut nor allowed to cut, and lines of the same group never cut each
    // other.
    if (!IsNonLine(a.Name()))
      for (const auto& b : lines) {
        if (IsNonLine(b.Name()) || b.Group() == a.Group()) continue;
        GeoPoint x;
        if (!IntersectSegments(SegOfLine(a), SegOfLine(b), x, 0)) continue;
        // A crossing within 0.001 of a's own ends is not a cut, but one at the other line's end
        // is, so a line ending on a's middle cuts a there.
        if (Dist(x.x, x.y, a.X1(), a.Y1()) > 0.001f && Dist(x.x, x.y, a.X2(), a.Y2()) > 0.001f) crossings.push_back(x);
      }
    // Pieces from the start, the crossings in order of their distance from
    // it (the earlier one first on a tie).
    std::vector<bool> used(crossings.size(), false);
    GeoPoint p{a.X1(), a.Y1()};
    // Each round takes the nearest unused crossing: a line from (0,0) to (10,0) crossed at x=7 and
    // x=3 gives (0,0)-(3,0), (3,0)-(7,0) and (7,0)-(10,0).
    for (size_t round = 0; round < crossings.size(); ++round) {
      size_t best = crossings.size();
      float bestDist = kCfNone;
      for (size_t c = 0; c < crossings.size(); ++c) {
        const float d = Dist(crossings[c].x, crossings[c].y, a.X1(), a.Y1());
        if (!used[c] && d < bestDist) best = c, bestDist = d;
      }
      // Only crossings nearer than kCfNone to the start are ever chosen; the last piece then runs
      // from the last cut to the line's end.
      if (best == crossings.size()) break;
      used[best] = true;
      CfCoreLineRec piece = base;
      piece.Set(p.x, p.y, crossings[best].x, crossings[best].y);
      pieces.push_back(piece);
      p = crossings[best];
    }
    base.Set(p.x, p.y, a.X2(), a.Y2());
    pieces.push_back(base);
  }
  // Every later piece end within 0.001 of an earlier piece's end is moved exactly onto it, so
  // pieces that met only loosely now share one point.
  for (size_t k = 0; k < pieces.size(); ++k) {
    const GeoPoint q{pieces[k].X2(), pieces[k].Y2()};
    for (size_t m = k + 1; m < pieces.size(); ++m) {
      auto& r = pieces[m];
      if (Dist(r.X1(), r.Y1(), q.x, q.y) < 0.001f) r.Set(q.x, q.y, r.X2(), r.Y2());
      if (Dist(r.X2(), r.Y2(), q.x, q.y) < 0.001f) r.Set(r.X1(), r.Y1(), q.x, q.y);
    }
  }
  lines.clear();
  for (const auto& r : pieces)
    if (!SamePt(r.X1(), r.Y1(), r.X2(), r.Y2())) lines.push_back(r);
}

bool TrimUnnamedCoreLines(CfGeoWork& w, std::vector<CfCoreLineRec>& lines, std::vector<CfOpeningIndexRec>& openings,
                          std::vector<CfSegRec>& openingSegs, const std::string& reachMm) {
  double reach = 0;
  if (!TryTextToReal(reachMm, reach)) {
    ShowError(NotRealMessage(reachMm));
    return false;
  }
  // The reach is typed in mm, so "30" gives 0.03 and a reach of 0 gives 0.05.
  double t = reach / 1000;
  if (std::fabs(t) < 0.001) t = 0.05;
  // Openings are paired with their outlines by position, and entries beyond the shorter list are
  // dropped along with the rest.
  const size_t count = std::min(openings.size(), openingSegs.size());
  std::vector<CfOpeningIndexRec> keptOpenings;
  std::vector<CfSegRec> keptSegs;
  for (size_t k = 0; k < count; ++k) {
    const auto& s = openingSegs[k];
    const float mx = F((static_cast<double>(s.X1()) + s.X2()) / 2), my = F((static_cast<double>(s.Y1()) + s.Y2()) / 2);
    // An opening goes when the perpendicular through its outline's middle meets an unkept line
    // within the reach of that middle.
    OffsetSegment(w, s.X1(), s.Y1(), s.X2(), s.Y2(), mx, my);
    bool drop = false;
    for (const auto& c : lines) {
      if (c.Pick() == 2) continue;
      GeoPoint x;
      if (IntersectSegments(w.WorkLine, SegOfLine(c), x, 0) && Dist(x.x, x.y, mx, my) < t) drop = true;
    }
    if (drop) continue;
    keptOpenings.push_back(openings[k]);
    keptSegs.push_back(s);
  }
  openings = std::move(keptOpenings);
  openingSegs = std::move(keptSegs);
  // Lines outside pick state 2 are removed only after the openings have been tested against them.
  std::erase_if(lines, [](const CfCoreLineRec& c) { return c.Pick() != 2; });
  return true;
}

void MergeCollinearCoreLines(std::vector<CfCoreLineRec>& lines) {
  const size_t n = lines.size();
  // 0 free, −1 kept, −2 merged away.
  std::vector<int> mark(n, 0);
  int32_t group = -1;
  const auto bearing = [&](size_t k) { return LineBearingDeg(lines[k].X1(), lines[k].Y1(), lines[k].X2(), lines[k].Y2()); };
  // Each run starts at its first free line and ends at the first line of another group, so a
  // group's lines must stand together in the list.
  for (size_t i = 0; i < n; ++i) {
    if (mark[i] != 0 || lines[i].Group() == group) continue;
    mark[i] = -1;
    group = lines[i].Group();
    double a = bearing(i);
    std::string name = lines[i].Name();
    for (size_t j = i + 1; j < n && lines[j].Group() == group; ++j) {
      mark[j] = -1;
      const double b = bearing(j);
      const std::string jn = lines[j].Name();
      // A name change inside the run starts a new name, with no merge at that joint.
      if (jn != name) {
        name = jn;
      } else if (std::fabs(a - b) <= 1) {
        bool junction = false;
        // A named line of another group that starts or ends at j's start makes a junction; lines
        // with empty names do not count.
        for (size_t k = 0; k < n && !junction; ++k) {
          const auto& o = lines[k];
          if (o.Group() == group || o.Name().empty()) continue;
          junction = SamePt(o.X1(), o.Y1(), lines[j].X1(), lines[j].Y1()) ||
                     SamePt(o.X2(), o.Y2(), lines[j].X1(), lines[j].Y1());
        }
        if (!junction) {
          mark[j] = -2;
          // The back search finds the nearest kept piece before j, which may already hold earlier
          // merged pieces: (0,0)-(3,0) and (3,0)-(5,0) with no junction at (3,0) become one piece
          // (0,0)-(5,0).
          for (size_t k = j; k-- > i;)
            if (mark[k] == -1) {
              lines[k].Set(lines[k].X1(), lines[k].Y1(), lines[j].X2(), lines[j].Y2());
              break;
            }
        }
      }
      a = b;
    }
  }
  std::vector<CfCoreLineRec> kept;
  for (size_t k = 0; k < n; ++k)
    if (mark[k] == -1) {
      kept.push_back(lines[k]);
      kept.back().SetTrace(0);
    }
  lines = std::move(kept);
}

}  // namespace vorb
