#include "takeoff/geometry/CfAreaFormula.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "shell/Global.h"
#include "takeoff/geometry/CfFrameOffset.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/CfTriangles.h"

namespace vorb {

namespace {

inline float F(double v) { return static_cast<float>(v); }

using Outline = std::vector<GeoSeg>;

float Len(const GeoSeg& s) { return Dist(s.x1, s.y1, s.x2, s.y2); }
float Bearing(const GeoSeg& s) { return LineBearingDeg(s.x1, s.y1, s.x2, s.y2); }
GeoPoint Mid(const GeoSeg& s) {
  return {F((static_cast<double>(s.x1) + s.x2) / 2), F((static_cast<double>(s.y1) + s.y2) / 2)};
}
std::string Label(const GeoPoint& p) { return FormatFix3(p.x) + "_" + FormatFix3(p.y) + "\\"; }

// Bearing difference folded into 0 … 180.
double Turn(const GeoSeg& a, const GeoSeg& b) {
  double d = std::fabs(static_cast<double>(Bearing(a)) - Bearing(b));
  if (d > 180) d = 360 - d;
  return d;
}

// Drops sides shorter than 0.001 and joins neighbours that continue each
// other or turn back on themselves (within 3 degrees), so that edges lying
// on a cut line leave no spike behind. The outline stays closed.
void CleanOutline(Outline& o) {
  for (size_t guard = 0; guard < 10000; ++guard) {
    bool changed = false;
    for (size_t i = 0; i < o.size() && !changed; ++i)
      if (Len(o[i]) < 0.001f) {
        if (o.size() > 1) {
          auto& next = o[(i + 1) % o.size()];
          next.x1 = o[i].x1, next.y1 = o[i].y1;
        }
        o.erase(o.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    for (size_t i = 0; i + 1 < o.size() + 1 && !changed && o.size() >= 2; ++i) {
      const size_t j = (i + 1) % o.size();
      if (i == j) break;
      const double t = Turn(o[i], o[j]);
      if (t < 3 || t > 177) {
        o[i] = {o[i].x1, o[i].y1, o[j].x2, o[j].y2};
        o.erase(o.begin() + static_cast<std::ptrdiff_t>(j));
        changed = true;
      }
    }
    if (!changed) return;
  }
}

// One cut of the outline o at its start edge s: the perpendicular to s
// through its start meets the first following edge (lengthened by
// `lengthen`) at the cut point X; the piece runs from s to that edge and
// back to s's start; the rest runs from the back point B on the cut line
// (where it meets the first edge before s) to X and on around to B.
bool CutOnce(CfGeoWork& w, const Outline& o, size_t s, float lengthen, Outline& piece, Outline& rest) {
  const size_t n = o.size();
  const GeoPoint p{o[s].x1, o[s].y1};
  OffsetSegment(w, o[s].x1, o[s].y1, o[s].x2, o[s].y2, p.x, p.y);
  const GeoSeg cut = w.WorkLine;
  size_t k = s;
  GeoPoint x;
  for (size_t t = 1; t < n; ++t) {
    const size_t e = (s + t) % n;
    const GeoSeg ext = ExtendedSegment(o[e].x1, o[e].y1, o[e].x2, o[e].y2, lengthen);
    if (IntersectSegments(cut, ext, x, 0)) {
      k = e;
      break;
    }
  }
  if (k == s) return false;
  piece.clear();
  for (size_t e = s; e != k; e = (e + 1) % n) piece.push_back(o[e]);
  piece.push_back({o[k].x1, o[k].y1, x.x, x.y});
  if (Dist(x.x, x.y, p.x, p.y) > 0.1f) piece.push_back({x.x, x.y, p.x, p.y});
  std::erase_if(piece, [](const GeoSeg& g) { return Len(g) < 0.001f; });

  rest.clear();
  GeoPoint b;
  size_t j = (s + n - 1) % n;
  bool back = false;
  for (; j != k; j = (j + n - 1) % n) {
    const GeoSeg ext = ExtendedSegment(o[j].x1, o[j].y1, o[j].x2, o[j].y2, 0.1f);
    if (IntersectSegments(cut, ext, b, 0)) {
      back = true;
      break;
    }
  }
  if (!back) return true;
  rest.push_back({b.x, b.y, x.x, x.y});
  rest.push_back({x.x, x.y, o[k].x2, o[k].y2});
  for (size_t e = (k + 1) % n; e != j; e = (e + 1) % n) rest.push_back(o[e]);
  rest.push_back({o[j].x1, o[j].y1, b.x, b.y});
  CleanOutline(rest);
  return true;
}

// The area the outline encloses, gaps between its lines closed straight.
double EnclosedArea(const Outline& o) {
  double s = 0;
  for (size_t i = 0; i < o.size(); ++i) {
    const GeoSeg& g = o[i];
    const GeoSeg& next = o[(i + 1) % o.size()];
    s += static_cast<double>(g.x1) * g.y2 - static_cast<double>(g.x2) * g.y1;
    s += static_cast<double>(g.x2) * next.y1 - static_cast<double>(next.x1) * g.y2;
  }
  return std::fabs(s) / 2;
}

// Area and text of a piece: "sqr" for four or more sides, "tri" for three.
void MeasurePiece(CfGeoWork& w, AreaPiece& pc) {
  pc.Area = 0;
  pc.Text.clear();
  if (pc.Sides.size() >= 4)
    QuadAreaText(w, pc.Sides, 0.005, pc.Area, pc.Text);
  else if (pc.Sides.size() == 3)
    TriangleAreaText(w, pc.Sides, pc.Area, pc.Text);
}

// The two triangles of a four-sided piece, cut along the diagonal that
// lies inside it (the one through its reflex corner when it has one).
std::vector<Outline> SplitQuad(const Outline& q) {
  const auto cross = [](const GeoPoint& a, const GeoPoint& b, const GeoPoint& c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
  };
  GeoPoint v[4];
  for (size_t i = 0; i < 4; ++i) v[i] = {q[i].x1, q[i].y1};
  // Diagonal 0-2 is inside when both of its triangles turn the same way.
  const bool first = cross(v[0], v[1], v[2]) * cross(v[0], v[2], v[3]) > 0;
  const size_t a = first ? 0 : 1;
  const GeoPoint p = v[a], r = v[a + 1], s = v[a + 2], t = v[(a + 3) % 4];
  return {{{p.x, p.y, r.x, r.y}, {r.x, r.y, s.x, s.y}, {s.x, s.y, p.x, p.y}},
          {{p.x, p.y, s.x, s.y}, {s.x, s.y, t.x, t.y}, {t.x, t.y, p.x, p.y}}};
}

// Cuts a piece of another side count into four-sided pieces from its left;
// false at the first cut that gives another count.
bool SplitPieceFromLeft(CfGeoWork& w, Outline sides, std::vector<AreaPiece>& kept) {
  CleanOutline(sides);
  if (sides.size() < 4) {
    if (sides.size() == 3) kept.push_back({sides, 0, {}});
    return true;
  }
  size_t s = 0;
  float best = kCfNone;
  for (size_t i = 0; i < sides.size(); ++i) {
    const float b = Bearing(sides[i]);
    if (b > 100 && b < 200 && sides[i].x2 < best) best = sides[i].x2, s = i;
  }
  for (int guard = 0; guard < 10000 && sides.size() >= 4; ++guard) {
    Outline piece, rest;
    if (!CutOnce(w, sides, s, 0.03f, piece, rest)) return false;
    if (piece.size() != 4) return false;
    kept.push_back({piece, 0, {}});
    sides = rest;
    s = sides.empty() ? 0 : sides.size() - 1;
  }
  // A remainder of three sides is a piece as the sweep keeps its own.
  if (sides.size() == 3) kept.push_back({sides, 0, {}});
  return true;
}

// The outline merged into runs within 3 degrees (through the work lists).
Outline MergedOutline(CfGeoWork& w, const Outline& o) {
  w.WorkFaceEdges.clear();
  for (const auto& g : o) w.WorkFaceEdges.push_back(SegOf(g.x1, g.y1, g.x2, g.y2));
  MergeCollinearFrameEdges(w);
  Outline out;
  for (const auto& r : w.WorkFrameEdges) out.push_back(GeoOf(r));
  return out;
}

// The level edge (within 2 degrees of 0) that ends farthest right, else
// the first edge; plans left of or below the origin take part too.
size_t LevelStartEdge(const Outline& o) {
  size_t s = 0;
  float right = std::numeric_limits<float>::lowest();
  for (size_t i = 0; i < o.size(); ++i) {
    float b = Bearing(o[i]);
    if (b > 358) b = 0;
    if (b < 2 && o[i].x2 > right) right = o[i].x2, s = i;
  }
  return s;
}

bool SameSeg(const GeoSeg& a, const GeoSeg& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// Rectangles first: false when a piece cannot be cut into four-sided ones.
bool SweepAreaPieces(CfGeoWork& w, const Outline& lines, std::vector<AreaPiece>& kept) {
  Outline edges;
  for (const auto& g : lines)
    if (Len(g) >= 0.01f) edges.push_back(g);
  Outline bridged;
  for (size_t i = 0; i < edges.size(); ++i) {
    bridged.push_back(edges[i]);
    const auto& next = edges[(i + 1) % edges.size()];
    if (std::fabs(static_cast<double>(next.x1) - edges[i].x2) >= 0.01 ||
        std::fabs(static_cast<double>(next.y1) - edges[i].y2) >= 0.01)
      bridged.push_back({edges[i].x2, edges[i].y2, next.x1, next.y1});
  }
  Outline o = MergedOutline(w, bridged);
  CleanOutline(o);
  // Loops that the check splits off wait here with their start edges.
  std::vector<std::pair<Outline, size_t>> waiting{{o, LevelStartEdge(o)}};
  int guard = 0;
  while (!waiting.empty()) {
    auto [cur, s] = std::move(waiting.back());
    waiting.pop_back();
    for (; guard < 10000; ++guard) {
      if (cur.size() < 4) {
        if (!cur.empty()) kept.push_back({cur, 0, {}});
        break;
      }
      Outline piece, rest;
      if (!CutOnce(w, cur, s, 0.01f, piece, rest)) return false;
      if (piece.size() == 4)
        kept.push_back({piece, 0, {}});
      else if (!SplitPieceFromLeft(w, piece, kept))
        return false;
      if (rest.empty()) break;
      // The loop that holds the last edge is cut on from it; any other
      // loop starts afresh.
      const GeoSeg last = rest.back();
      cur.clear();
      for (auto& loop : CheckCutOutline(rest, kept)) {
        const auto at = std::find_if(loop.begin(), loop.end(), [&](const GeoSeg& g) { return SameSeg(g, last); });
        if (cur.empty() && at != loop.end()) {
          std::rotate(loop.begin(), at + 1, loop.end());
          cur = std::move(loop);
          s = cur.size() - 1;
        } else {
          const size_t start = LevelStartEdge(loop);
          waiting.emplace_back(std::move(loop), start);
        }
      }
      if (cur.empty()) break;
    }
    if (guard >= 10000) break;
  }
  return true;
}

bool Near(const GeoPoint& a, float x, float y) { return Dist(a.x, a.y, x, y) <= 0.01f; }

// Each triangle of the outline of at least 0.02 m² (two hundredths as
// stored) becomes a three-sided piece, measured afterwards.
void TrianglePieces(CfGeoWork& w, const Outline& o, std::vector<AreaPiece>& pieces) {
  std::vector<GeoPoint> points;
  for (const auto& g : o) points.push_back({g.x1, g.y1});
  FillWorkPolygon(w, points);
  PolygonAreaByTriangles(w);
  const auto& t = w.WorkTriangles;
  for (size_t k = 0; k + 2 < t.size(); k += 3) {
    if (std::abs(t[k].Value()) < 2) continue;
    const GeoPoint a{t[k].X1(), t[k].Y1()}, b{t[k + 1].X1(), t[k + 1].Y1()}, c{t[k + 2].X1(), t[k + 2].Y1()};
    pieces.push_back({{{a.x, a.y, b.x, b.y}, {b.x, b.y, c.x, c.y}, {c.x, c.y, a.x, a.y}}, 0, {}});
  }
}

// Whether the chord from a to b meets an edge of the outline away from its
// own ends: then the crossing found is not the nearest and the chord leaves
// the room.
bool ChordMeetsOutline(const Outline& o, const GeoPoint& a, const GeoPoint& b) {
  const GeoSeg chord{a.x, a.y, b.x, b.y};
  for (const auto& g : o) {
    GeoPoint c;
    if (IntersectSegments(chord, g, c, 0) && !Near(a, c.x, c.y) && !Near(b, c.x, c.y)) return true;
  }
  return false;
}

void DropShortSides(Outline& o) {
  std::erase_if(o, [](const GeoSeg& g) { return Len(g) <= 0.01f; });
}

// Looks for a four-sided piece with a formula along the line of one edge
// E: the line lengthened meets a later edge P at X, the chord from E's
// nearer end to X runs inside the outline, and one of the two regions the
// chord makes is a quadrilateral with a pair of parallel sides. The piece
// is taken and the other region becomes the remaining outline.
bool TakeQuadPiece(CfGeoWork& w, Outline& rest, std::vector<AreaPiece>& pieces) {
  const size_t n = rest.size();
  for (size_t e = 0; e + 1 < n; ++e) {
    const GeoSeg E = rest[e];
    const GeoSeg line = ExtendedSegment(E.x1, E.y1, E.x2, E.y2, 100.0f);
    const float len = Len(E);
    bool done = false;
    for (size_t step = 2; step + 1 < n && !done; ++step) {
      const size_t p = (e + step) % n;
      const GeoSeg P = rest[p];
      GeoPoint x;
      if (!IntersectSegments(line, P, x, 0)) continue;
      const float ds = Dist(x.x, x.y, E.x1, E.y1), dt = Dist(x.x, x.y, E.x2, E.y2);
      // A crossing at an end of E, or on E itself where the outline
      // crosses itself, makes no chord.
      if (ds <= 0.01f || dt <= 0.01f || (ds < len && dt < len)) continue;
      const bool nearT = dt < ds;
      const GeoPoint end = nearT ? GeoPoint{E.x2, E.y2} : GeoPoint{E.x1, E.y1};
      const GeoPoint probe{F((static_cast<double>(x.x) + end.x) / 2), F((static_cast<double>(x.y) + end.y) / 2)};
      if (!FindNearPoint(w, probe.x, probe.y, 300, 7777)) break;
      if (ChordMeetsOutline(rest, end, x)) continue;
      // Backward: S to X along E's line, on along P, round to E. Forward:
      // X to T, round from E to P, P ending at X.
      Outline back{{E.x1, E.y1, x.x, x.y}, {x.x, x.y, P.x2, P.y2}};
      for (size_t k = (p + 1) % n; k != e; k = (k + 1) % n) back.push_back(rest[k]);
      Outline fwd{{x.x, x.y, E.x2, E.y2}};
      for (size_t k = (e + 1) % n; k != p; k = (k + 1) % n) fwd.push_back(rest[k]);
      fwd.push_back({P.x1, P.y1, x.x, x.y});
      DropShortSides(back);
      DropShortSides(fwd);
      Outline* regions[2] = {nearT ? &back : &fwd, nearT ? &fwd : &back};
      for (int r = 0; r < 2 && !done; ++r) {
        const Outline quad = MergedOutline(w, *regions[r]);
        if (quad.size() != 4) continue;
        float area = 0;
        std::string text;
        if (!QuadAreaText(w, quad, 0.01, area, text)) {
          done = true;
          break;
        }
        pieces.push_back({quad, area, text});
        Outline other = *regions[1 - r];
        // After a first region taken the rest goes on after E's chord.
        if (r == 0 && !other.empty()) std::rotate(other.begin(), other.begin() + 1, other.end());
        rest = MergedOutline(w, other);
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::vector<AreaPiece> CutAreaPiecesFallback(CfGeoWork& w, const std::vector<GeoSeg>& outline) {
  std::vector<AreaPiece> pieces;
  Outline rest = MergedOutline(w, outline);
  // Every inside test is against the whole outline, also once pieces are gone.
  std::vector<GeoPoint> points;
  for (const auto& g : rest) points.push_back({g.x1, g.y1});
  FillPointBuffer(w, points);
  for (int pass = 0; pass < 10000; ++pass) {
    if (rest.size() >= 5) {
      if (TakeQuadPiece(w, rest, pieces)) continue;
      TrianglePieces(w, rest, pieces);
      return pieces;
    }
    if (rest.size() == 4) {
      const Outline quad = MergedOutline(w, rest);
      float area = 0;
      std::string text;
      if (quad.size() == 4 && QuadAreaText(w, quad, 0.01, area, text))
        pieces.push_back({quad, area, text});
      else
        TrianglePieces(w, rest, pieces);
      return pieces;
    }
    if (rest.size() >= 2) pieces.push_back({rest, 0, {}});
    return pieces;
  }
  return pieces;
}

std::vector<std::vector<GeoSeg>> CheckCutOutline(const std::vector<GeoSeg>& outline, std::vector<AreaPiece>& kept) {
  const size_t n = outline.size();
  // Where an edge, lengthened by 0.01, meets another away from its ends.
  std::vector<std::vector<GeoPoint>> crossings(n);
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    const GeoSeg& a = outline[i];
    const GeoSeg ext = ExtendedSegment(a.x1, a.y1, a.x2, a.y2, 0.01f);
    for (size_t j = 0; j < n; ++j) {
      const GeoSeg& b = outline[j];
      GeoPoint x;
      if (i == j || !IntersectSegments(ext, b, x, 0)) continue;
      if (Dist(x.x, x.y, b.x1, b.y1) <= 0.01f || Dist(x.x, x.y, b.x2, b.y2) <= 0.01f) continue;
      crossings[j].push_back(x);
      any = true;
    }
  }
  if (!any) return {outline};
  Outline edges;
  for (size_t j = 0; j < n; ++j) {
    const GeoSeg& b = outline[j];
    auto& xs = crossings[j];
    std::sort(xs.begin(), xs.end(), [&](const GeoPoint& p, const GeoPoint& q) {
      return Dist(b.x1, b.y1, p.x, p.y) < Dist(b.x1, b.y1, q.x, q.y);
    });
    GeoPoint from{b.x1, b.y1};
    for (const auto& x : xs) {
      if (Near(from, x.x, x.y)) continue;
      edges.push_back({from.x, from.y, x.x, x.y});
      from = x;
    }
    edges.push_back({from.x, from.y, b.x2, b.y2});
  }
  // Pieces that lie back to back cancel each other.
  const size_t m = edges.size();
  std::vector<bool> used(m, false);
  for (size_t i = 0; i < m; ++i) {
    if (used[i]) continue;
    const GeoSeg& g = edges[i];
    const GeoPoint mid = Mid(g);
    const double dx = static_cast<double>(g.x2) - g.x1, dy = static_cast<double>(g.y2) - g.y1;
    const GeoSeg across{F(mid.x - dy), F(mid.y + dx), F(mid.x + dy), F(mid.y - dx)};
    for (size_t j = i + 1; j < m; ++j) {
      GeoPoint x;
      if (used[j] || !IntersectSegments(across, edges[j], x, 0) || !Near(mid, x.x, x.y)) continue;
      used[i] = used[j] = true;
    }
  }
  // The rest chained into closed loops, each from the first edge not yet
  // used, taking the later edges in order that go on from its end.
  std::vector<Outline> loops;
  for (size_t a = 0; a < m; ++a) {
    if (used[a]) continue;
    used[a] = true;
    Outline loop{edges[a]};
    const GeoPoint start{edges[a].x1, edges[a].y1};
    bool closed = Near(start, edges[a].x2, edges[a].y2);
    for (bool grew = true; !closed && grew;) {
      grew = false;
      for (size_t b = a + 1; b < m && !closed; ++b) {
        if (used[b] || !Near({loop.back().x2, loop.back().y2}, edges[b].x1, edges[b].y1)) continue;
        used[b] = true;
        loop.push_back(edges[b]);
        grew = true;
        closed = Near(start, edges[b].x2, edges[b].y2);
      }
    }
    // An outline that does not fall into closed loops is left as it was.
    if (!closed) return {outline};
    loops.push_back(std::move(loop));
  }
  std::vector<Outline> larger;
  for (auto& loop : loops) {
    if (loop.size() <= 4)
      kept.push_back({loop, 0, {}});
    else
      larger.push_back(std::move(loop));
  }
  return larger;
}


std::vector<GeoSeg> RoomOutline(const std::vector<CfLineRec>& lines, int page) {
  Outline out;
  for (const auto& l : lines) {
    if (l.DropMark() == -1 || l.FoldBackWidth() >= 0.001f) continue;
    if (page == kInsulationPage && l.FoldBackFlag() != 0) continue;
    out.push_back({l.X1(), l.Y1(), l.X2(), l.Y2()});
  }
  return out;
}

bool TriangleAreaText(CfGeoWork& w, const std::vector<GeoSeg>& sides, float& area, std::string& text) {
  if (sides.size() != 3) return false;
  size_t base = 0;
  for (size_t i = 1; i < 3; ++i)
    if (Len(sides[i]) > Len(sides[base])) base = i;
  const GeoSeg& b = sides[base];
  const GeoSeg& after = sides[(base + 1) % 3];
  const GeoPoint apex{after.x2, after.y2};
  OffsetSegment(w, b.x1, b.y1, b.x2, b.y2, apex.x, apex.y);
  GeoPoint foot;
  if (!IntersectSegments(w.WorkLine, b, foot, 0)) return false;
  const float h = Dist(apex.x, apex.y, foot.x, foot.y), len = Len(b);
  area = F(static_cast<double>(len) * h / 2);
  const GeoPoint label{F((static_cast<double>(apex.x) + foot.x) / 2), F((static_cast<double>(apex.y) + foot.y) / 2)};
  text = Label(label) + "(" + FormatFix3(h) + "x" + FormatFix3(len) + ")/2";
  return true;
}

bool QuadAreaText(CfGeoWork& w, const std::vector<GeoSeg>& sides, double tol, float& area, std::string& text) {
  if (sides.size() < 4) return false;
  for (size_t first : {size_t{0}, size_t{1}}) {
    const GeoSeg& s1 = sides[first];
    const GeoSeg& s2 = sides[first + 2];
    const float a = Len(s2), b = Len(s1);
    const GeoSeg far = ExtendedSegment(s2.x1, s2.y1, s2.x2, s2.y2, 100.0f);
    GeoPoint h1, h2;
    OffsetSegment(w, s1.x1, s1.y1, s1.x2, s1.y2, s1.x1, s1.y1);
    const bool got1 = IntersectSegments(w.WorkLine, far, h1, 0);
    OffsetSegment(w, s1.x1, s1.y1, s1.x2, s1.y2, s1.x2, s1.y2);
    const bool got2 = IntersectSegments(w.WorkLine, far, h2, 0);
    if (!got1 || !got2) continue;
    const float hs = Dist(s1.x1, s1.y1, h1.x, h1.y), he = Dist(s1.x2, s1.y2, h2.x, h2.y);
    if (std::fabs(static_cast<double>(hs) - he) >= tol) continue;
    // Equal heights on opposite sides of the first side: the other side's
    // line crosses it, and the two are no parallel pair.
    const double dx = static_cast<double>(s1.x2) - s1.x1, dy = static_cast<double>(s1.y2) - s1.y1;
    const double side1 = dx * (static_cast<double>(h1.y) - s1.y1) - dy * (static_cast<double>(h1.x) - s1.x1);
    const double side2 = dx * (static_cast<double>(h2.y) - s1.y2) - dy * (static_cast<double>(h2.x) - s1.x2);
    if (side1 * side2 < 0) continue;
    const float side = F((static_cast<double>(a) + b) / 2);
    area = F(static_cast<double>(side) * hs);
    if (std::fabs(static_cast<double>(side) - a) < 0.01)
      text = FormatFix3(side) + "x" + FormatFix3(hs);
    else
      text = "((" + FormatFix3(b) + "+" + FormatFix3(a) + ")/2)x" + FormatFix3(hs);
    return true;
  }
  return false;
}

float BuildRoomAreaFormula(CfGeoWork& w, const std::vector<CfLineRec>& lines, int method, int page) {
  const Outline outline = RoomOutline(lines, page);
  if (method == kAreaTrianglesFirst) {
    std::vector<GeoPoint> points;
    for (const auto& g : outline) points.push_back({g.x1, g.y1});
    FillWorkPolygon(w, points);
    const float polygon = PolygonAreaByTriangles(w);
    return F(static_cast<double>(polygon) + ArcSegmentsArea(w, lines));
  }
  std::vector<AreaPiece> pieces;
  bool swept = SweepAreaPieces(w, outline, pieces);
  if (swept) {
    std::vector<AreaPiece> measured;
    for (auto& pc : pieces) {
      MeasurePiece(w, pc);
      // A four-sided piece without a pair of parallel sides would lose its
      // area: it counts as its two triangles instead.
      if (pc.Text.empty() && pc.Sides.size() == 4) {
        for (auto& half : SplitQuad(pc.Sides)) {
          AreaPiece t{half, 0, {}};
          MeasurePiece(w, t);
          measured.push_back(t);
        }
        continue;
      }
      measured.push_back(pc);
    }
    pieces = std::move(measured);
    // Pieces that do not fill the room exactly (a cut along a wall of a
    // notch takes the notch for a piece) are no breakdown of it.
    double cut = 0;
    for (const auto& pc : pieces) cut += pc.Area;
    swept = std::fabs(cut - EnclosedArea(outline)) <= 0.01;
  }
  if (swept) {
    for (auto& pc : pieces)
      if (pc.Area < 0.1f) pc.Area = 0;
    std::erase_if(pieces, [](const AreaPiece& pc) { return pc.Area <= 0.001f; });
  } else {
    pieces = CutAreaPiecesFallback(w, outline);
  }
  float total = 0;
  for (auto& pc : pieces) {
    if (pc.Sides.size() == 3) {
      // The triangle's text is written anew from its longest side.
      if (!TriangleAreaText(w, pc.Sides, pc.Area, pc.Text)) continue;
    } else if (pc.Sides.size() == 4) {
      const GeoSeg l1{Mid(pc.Sides[0]).x, Mid(pc.Sides[0]).y, Mid(pc.Sides[2]).x, Mid(pc.Sides[2]).y};
      const GeoSeg l2{Mid(pc.Sides[1]).x, Mid(pc.Sides[1]).y, Mid(pc.Sides[3]).x, Mid(pc.Sides[3]).y};
      GeoPoint label;
      if (IntersectSegments(l1, l2, label, 0)) pc.Text = Label(label) + pc.Text;
    }
    total = F(static_cast<double>(total) + pc.Area);
  }
  w.AreaPieces.clear();
  w.AreaPieceSegs.clear();
  for (const auto& pc : pieces) {
    if (!(pc.Area > 0.001f)) continue;
    CfNamedEntryRec e;
    e.SetI32(0, static_cast<int32_t>(w.AreaPieceSegs.size()));
    for (const auto& g : pc.Sides) w.AreaPieceSegs.push_back(SegOf(g.x1, g.y1, g.x2, g.y2));
    e.SetI32(4, static_cast<int32_t>(w.AreaPieceSegs.size()));
    e.SetF32(8, pc.Area);
    e.SetText(pc.Text);
    w.AreaPieces.push_back(e);
  }
  return total;
}

float OuterOutlineArea(CfGeoWork& w, const std::vector<CfLineRec>& outLines, const std::vector<CfLineRec>& roomLines) {
  std::vector<GeoPoint> points;
  for (const auto& l : outLines)
    if (l.DropMark() != -1 && l.FoldBackWidth() < 0.001f) points.push_back({l.X1(), l.Y1()});
  FillWorkPolygon(w, points);
  const float polygon = PolygonAreaByTriangles(w);
  return F(static_cast<double>(polygon) + ArcSegmentsArea(w, roomLines));
}

}  // namespace vorb
