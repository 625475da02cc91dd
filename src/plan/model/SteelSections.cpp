#include "plan/model/SteelSections.h"

#include <algorithm>
#include <cmath>

#include "common/PlaneGeometry.h"

namespace vorb {

namespace {

constexpr int32_t kTaken = 9999, kEndMark = 9999, kPlaced = 1;
constexpr int kMaxSteps = 10000;

// A crossing of a plate side with a later plate's lengthened long side:
// Side the earlier plate's side (kEndMark for an end crossing), State 0
// fresh, kTaken once a corner was pulled onto it, kPlaced once on a
// polygon; for an end crossing the later plate's corner.
struct Crossing {
  int32_t Side = 0, State = 0;
  float X = 0, Y = 0;
};

struct PiecePolygon {
  size_t Plate = 0, First = 0, End = 0;
};

bool Near(float ax, float ay, float bx, float by, float d) { return std::fabs(ax - bx) < d && std::fabs(ay - by) < d; }

double Distance(float ax, float ay, float bx, float by) { return std::hypot(double(ax) - bx, double(ay) - by); }

// The long sides of a plate: 1 and 3 when side 0 is an end (as long as the
// plate is thick), else 0 and 2.
std::array<int, 2> LongSides(const SteelShapeRec& p) {
  const double side0 = Distance(p.X[0], p.Y[0], p.X[1], p.Y[1]);
  if (std::fabs(side0 - p.Thick) < 0.001) return {1, 3};
  return {0, 2};
}

bool Horizontal(int32_t orient) { return orient == 0 || orient == 1; }

// The crossing nearest to (x, y) among those the filter accepts (the first
// of equally near ones); -1 none.
template <class F>
int Nearest(const std::vector<Crossing>& cs, float x, float y, F accept) {
  int best = -1;
  double bestD = 9000;
  for (size_t i = 0; i < cs.size(); ++i) {
    if (!accept(cs[i])) continue;
    const double d = Distance(x, y, cs[i].X, cs[i].Y);
    if (d < bestD) {
      bestD = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// The smallest and largest x and y over every corner of the plates.
struct PlateExtent {
  float X0 = 9999, Y0 = 9999, X1 = -9999, Y1 = -9999;
  explicit PlateExtent(const std::vector<SteelShapeRec>& plates) {
    for (const SteelShapeRec& p : plates)
      for (size_t k = 0; k < 4; ++k) {
        X0 = std::min(X0, p.X[k]);
        X1 = std::max(X1, p.X[k]);
        Y0 = std::min(Y0, p.Y[k]);
        Y1 = std::max(Y1, p.Y[k]);
      }
  }
};

void TraceBox(const std::vector<SteelShapeRec>& plates, std::vector<SteelSectionVertex>& out) {
  const PlateExtent e(plates);
  auto mm = [](float v) { return static_cast<float>(std::nearbyint(double(v) * 1000.0) / 1000.0); };
  const float x0 = mm(e.X0), y0 = mm(e.Y0), x1 = mm(e.X1), y1 = mm(e.Y1);
  out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// The junctions of plate g with every later plate of the other direction:
// the later plates' corners pulled onto g's faces, and g's polygon with
// its contact points.
void PlatePolygon(std::vector<SteelShapeRec>& ps, size_t g, std::vector<SteelSectionVertex>& scratch) {
  std::vector<Crossing> cs;
  SteelShapeRec& G = ps[g];
  for (int r : LongSides(G)) {
    const int r1 = (r + 1) % 4;
    const GeoSeg s{G.X[r], G.Y[r], G.X[r1], G.Y[r1]};
    for (size_t k = g + 1; k < ps.size(); ++k) {
      SteelShapeRec& K = ps[k];
      if (K.Orient == G.Orient) continue;
      const float half = K.Thick / 2;
      for (int d : LongSides(K)) {
        const int d1 = (d + 1) % 4;
        ExtendSegment(K.X[d], K.Y[d], K.X[d1], K.Y[d1], 10.0f);
        const GeoSeg l = CpxWorkLine;
        GeoPoint p{};
        IntersectMode = kIntersectNormal;
        if (!IntersectSegments(s, l, p)) continue;
        const bool atStart = Near(K.X[d], K.Y[d], p.x, p.y, half);
        const bool atEnd = Near(K.X[d1], K.Y[d1], p.x, p.y, half);
        if (atStart) cs.push_back({kEndMark, d, p.x, p.y});
        if (atEnd) cs.push_back({kEndMark, d1, p.x, p.y});
        if (!atStart && !atEnd) cs.push_back({r, 0, p.x, p.y});
      }
      for (size_t i = 0; i < cs.size(); ++i) {
        if (cs[i].Side != kEndMark) continue;
        const auto c = static_cast<size_t>(cs[i].State);
        const int n = Nearest(cs, K.X[c], K.Y[c], [](const Crossing& x) { return x.Side < 9000 && x.State < 9000; });
        if (n < 0) continue;
        cs[static_cast<size_t>(n)].State = kTaken;
        K.X[c] = cs[static_cast<size_t>(n)].X;
        K.Y[c] = cs[static_cast<size_t>(n)].Y;
      }
    }
  }
  for (int r = 0; r < 4; ++r) {
    scratch.push_back({G.X[r], G.Y[r]});
    for (int step = 0; step < kMaxSteps; ++step) {
      const int n = Nearest(cs, G.X[r], G.Y[r], [r](const Crossing& x) { return x.Side == r && x.State > 9000; });
      if (n < 0) break;
      cs[static_cast<size_t>(n)].State = kPlaced;
      scratch.push_back({cs[static_cast<size_t>(n)].X, cs[static_cast<size_t>(n)].Y});
    }
  }
}

// The walk round the union of the plates' polygons.
void WalkPolygons(const std::vector<PiecePolygon>& pieces, const std::vector<SteelSectionVertex>& scratch,
                  std::vector<SteelSectionVertex>& out) {
  const size_t w = out.size();
  size_t cur = 0, v = pieces[0].First;
  const SteelSectionVertex start = scratch[v];
  auto next = [&](size_t piece, size_t at) {
    return at + 1 < pieces[piece].End ? at + 1 : pieces[piece].First;
  };
  for (int step = 0; step < kMaxSteps; ++step) {
    const SteelSectionVertex here = scratch[v];
    size_t foundPiece = pieces.size(), foundAt = 0;
    for (size_t p = 0; p < pieces.size() && foundPiece == pieces.size(); ++p) {
      if (p == cur) continue;
      for (size_t i = pieces[p].First; i < pieces[p].End; ++i)
        if (Near(here.X, here.Y, scratch[i].X, scratch[i].Y, 0.001f)) {
          foundPiece = p;
          foundAt = i;
          break;
        }
    }
    if (out.size() > w && Near(here.X, here.Y, start.X, start.Y, 0.001f)) break;
    out.push_back(here);
    if (foundPiece < pieces.size()) {
      cur = foundPiece;
      v = next(cur, foundAt);
    } else {
      v = next(cur, v);
    }
  }
}

}  // namespace

std::string TraceSteelSectionOutline(const SteelMemberRec& member, const std::vector<SteelShapeRec>& plates,
                                     std::vector<SteelSectionVertex>& out) {
  std::string hv;
  if (member.Kind < 1 || member.Kind > 5 || plates.empty()) return hv;
  const char type = member.SizeText.size() > 4 ? member.SizeText[4] : '\0';
  if (type == '5') {
    TraceBox(plates, out);
    return hv;
  }
  if (type == '6') return hv;
  std::vector<SteelShapeRec> ps = plates;  // corners move while tracing
  std::vector<SteelSectionVertex> scratch;
  std::vector<PiecePolygon> pieces;
  for (size_t g = 0; g < ps.size(); ++g) {
    PiecePolygon piece{g, scratch.size(), 0};
    hv += Horizontal(ps[g].Orient) ? 'H' : 'V';
    PlatePolygon(ps, g, scratch);
    piece.End = scratch.size();
    pieces.push_back(piece);
  }
  WalkPolygons(pieces, scratch, out);
  return hv;
}

void BuildSteelSections(PlanModel& m) {
  for (int32_t f = 1; f <= m.FloorCount; ++f) {
    m.Floor(f).SteelSections.clear();
    m.Floor(f).SteelSectionVertices.clear();
  }
  for (int32_t f = 2; f <= m.FloorCount; ++f) {
    PlanFloor& fl = m.Floor(f);
    for (const SteelMemberRec& r : fl.MemberTypes) {
      if (r.SizeText.empty() || r.Kind < 1 || r.Kind > 5) continue;
      const auto first = static_cast<size_t>(std::max(0, r.FirstPiece));
      const auto end = std::min(fl.SteelShapes.size(), static_cast<size_t>(std::max(0, r.EndPiece)));
      if (first >= end) continue;  // no plates, no section
      const std::vector<SteelShapeRec> plates(fl.SteelShapes.begin() + static_cast<long>(first),
                                              fl.SteelShapes.begin() + static_cast<long>(end));
      SteelSectionRec s;
      s.Kind = r.Kind;
      s.Name = r.Name;
      s.SizeText = r.SizeText;
      s.FirstVertex = static_cast<int32_t>(fl.SteelSectionVertices.size());
      s.HV = TraceSteelSectionOutline(r, plates, fl.SteelSectionVertices).substr(0, 19);
      s.EndVertex = static_cast<int32_t>(fl.SteelSectionVertices.size());
      const PlateExtent e(plates);
      s.Width = e.X1 - e.X0;
      s.Height = e.Y1 - e.Y0;
      fl.SteelSections.push_back(std::move(s));
    }
  }
}

}  // namespace vorb
