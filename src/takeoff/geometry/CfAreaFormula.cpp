#include "takeoff/geometry/CfAreaFormula.h"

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

struct Piece {
  Outline Sides;
  float Area = 0;
  std::string Text;
};

// Area and text of a piece: "sqr" for four or more sides, "tri" for three.
void MeasurePiece(CfGeoWork& w, Piece& pc) {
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
bool SplitPieceFromLeft(CfGeoWork& w, Outline sides, std::vector<Piece>& kept) {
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

// Rectangles first: false when a piece cannot be cut into four-sided ones.
bool SweepAreaPieces(CfGeoWork& w, const Outline& lines, std::vector<Piece>& kept) {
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
  // The level edge ending farthest right starts; plans left of or below
  // the origin take part too.
  size_t s = 0;
  float right = std::numeric_limits<float>::lowest();
  for (size_t i = 0; i < o.size(); ++i) {
    float b = Bearing(o[i]);
    if (b > 358) b = 0;
    if (b < 2 && o[i].x2 > right) right = o[i].x2, s = i;
  }
  for (int guard = 0; guard < 10000; ++guard) {
    if (o.size() < 4) {
      if (!o.empty()) kept.push_back({o, 0, {}});
      return true;
    }
    Outline piece, rest;
    if (!CutOnce(w, o, s, 0.01f, piece, rest)) return false;
    if (piece.size() == 4)
      kept.push_back({piece, 0, {}});
    else if (!SplitPieceFromLeft(w, piece, kept))
      return false;
    o = rest;
    s = o.empty() ? 0 : o.size() - 1;
  }
  return true;
}

// When the sweep fails: the outline triangulated, every triangle of at
// least 0.02 m² a three-sided piece measured afterwards.
void CutAreaPiecesFallback(CfGeoWork& w, const Outline& lines, std::vector<Piece>& pieces) {
  std::vector<GeoPoint> points;
  for (const auto& g : MergedOutline(w, lines)) points.push_back({g.x1, g.y1});
  FillWorkPolygon(w, points);
  PolygonAreaByTriangles(w);
  const auto& t = w.WorkTriangles;
  for (size_t k = 0; k + 2 < t.size(); k += 3) {
    if (std::abs(t[k].Value()) < 2) continue;
    const GeoPoint a{t[k].X1(), t[k].Y1()}, b{t[k + 1].X1(), t[k + 1].Y1()}, c{t[k + 2].X1(), t[k + 2].Y1()};
    pieces.push_back({{{a.x, a.y, b.x, b.y}, {b.x, b.y, c.x, c.y}, {c.x, c.y, a.x, a.y}}, 0, {}});
  }
}

}  // namespace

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
  std::vector<Piece> pieces;
  bool swept = SweepAreaPieces(w, outline, pieces);
  if (swept) {
    std::vector<Piece> measured;
    for (auto& pc : pieces) {
      MeasurePiece(w, pc);
      // A four-sided piece without a pair of parallel sides would lose its
      // area: it counts as its two triangles instead.
      if (pc.Text.empty() && pc.Sides.size() == 4) {
        for (auto& half : SplitQuad(pc.Sides)) {
          Piece t{half, 0, {}};
          MeasurePiece(w, t);
          measured.push_back(t);
        }
        continue;
      }
      measured.push_back(pc);
    }
    pieces = std::move(measured);
    for (auto& pc : pieces)
      if (pc.Area < 0.1f) pc.Area = 0;
    std::erase_if(pieces, [](const Piece& pc) { return pc.Area <= 0.001f; });
  } else {
    pieces.clear();
    CutAreaPiecesFallback(w, outline, pieces);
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
