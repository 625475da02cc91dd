/*
 * Builds a vertical section along a selected plan line in two stages. BuildSectionLineStations
 * walks the matching line pieces of each floor and stores stations, which are the positions along
 * the section where pieces start and end. BuildSectionParts then reads those stations, along with
 * ByName, LineName and OriginFloor, and turns the plan objects that are cut at the stations or run
 * along the line into 2-D outlines of (position along the section, height). The parts are refined
 * in ordered passes, with a snapshot after each pass. The geometry helpers share the globals
 * CpxWorkLine (where ExtendSegment writes its result) and IntersectMode.
 */
#include "plan/section/PlanSection.h"

#include <algorithm>
#include <cmath>

#include "plan/model/PlanSectionLookup.h"
#include "common/Cp932.h"
#include "shell/Global.h"

namespace vorb {

namespace {

constexpr float kTwoPi = 6.2831853f;

float Dist(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }
bool Near(float a, float b, float tol) { return std::fabs(a - b) < tol; }

// Storey top and bottom of floor entry e.
float FloorTop(int32_t e) {
  float s = 0;
  // Sums storey heights 1..e, capped at entry 300, so e = 0 gives 0. For example, heights 3.5 and
  // 3.0 give FloorTop(2) = 6.5 and FloorBase(2) = 3.5.
  for (int32_t k = 1; k <= e && k <= 300; ++k) s += G().BukkenHeader.StoreyHeight[static_cast<size_t>(k)];
  return s;
}
float FloorBase(int32_t e) { return FloorTop(e - 1); }

const CpxPoint* PointAt(const PlanFloor& f, int32_t stored) {
  // Stored point references go through NodePoint first. An index outside the floor's point list
  // gives nullptr, and the callers here check for it.
  const int32_t i = NodePoint(stored);
  return i >= 0 && static_cast<size_t>(i) < f.Points.size() ? &f.Points[static_cast<size_t>(i)] : nullptr;
}

// The counter-clockwise arc of a piece: from its start for a positive
// radius, from its end for a negative one.
GeoArc PieceArc(float sx, float sy, float ex, float ey, float cx, float cy, float r) {
  GeoArc a;
  // The radius sign only picks the direction; the arc itself stores |r|.
  a.cx = cx, a.cy = cy, a.r = std::fabs(r);
  if (r > 0)
    a.sx = sx, a.sy = sy, a.ex = ex, a.ey = ey;
  else
    a.sx = ex, a.sy = ey, a.ex = sx, a.ey = sy;
  return a;
}

// The length along a piece from its start (x1, y1) to (x2, y2).
float LengthAlong(float x1, float y1, float x2, float y2, float cx, float cy, float r) {
  // Radii within 0.001 of zero count as straight. A negative radius measures the arc from the
  // point back to the start, matching the direction PieceArc uses.
  if (std::fabs(r) <= 0.001f) return Dist(x1, y1, x2, y2);
  return r > 0 ? ArcLength(x1, y1, cx, cy, x2, y2, std::fabs(r)) : ArcLength(x2, y2, cx, cy, x1, y1, std::fabs(r));
}

// A line piece of a floor with its raw end points.
struct Piece {
  // node points into the floor's Nodes list, so a Piece is only usable while that list is
  // unchanged. x/y are the raw end points and dx/dy their stored displacements.
  const CpxNode* node;
  float x1, y1, x2, y2, dx1, dy1, dx2, dy2;
  bool Arc() const { return std::fabs(node->Radius) > 0.001f; }
};

bool PieceOf(const PlanFloor& f, const CpxNode& n, Piece& p) {
  // A node whose start or end point does not resolve yields no piece, so Chain and the run loop
  // leave it out.
  const CpxPoint* a = PointAt(f, n.StartPoint);
  const CpxPoint* b = PointAt(f, n.EndPoint);
  if (!a || !b) return false;
  p = {&n, a->X, a->Y, b->X, b->Y, a->DX, a->DY, b->DX, b->DY};
  return true;
}

// Whether (x, y) lies on the piece (its box for a straight piece, the arc
// for an arc piece).
bool OnPiece(const Piece& p, float x, float y) {
  if (!p.Arc()) {
    GeoPoint q;
    // IntersectMode is shared state read by the intersection routines, so it is set before each
    // test. The point is tested as a zero-length segment.
    IntersectMode = kIntersectSecondStart;
    return IntersectSegments(GeoSeg{p.x1, p.y1, p.x2, p.y2}, GeoSeg{x, y, x, y}, q);
  }
  bool f1 = false, f2 = false;
  GeoPoint q1, q2;
  IntersectMode = kIntersectSecondStart;
  return IntersectArcSegment(PieceArc(p.x1, p.y1, p.x2, p.y2, p.node->CentreX, p.node->CentreY, p.node->Radius),
                             GeoSeg{x, y, x, y}, f1, f2, q1, q2);
}

bool Matches(const PlanSection& sec, const CpxNode& n) {
  // Named lines match by name, so the same named line on other floors joins the section; unnamed
  // lines match only their own id.
  return sec.ByName ? n.LineName == sec.LineName : n.Line == sec.SelectedLineId;
}

// The floor's chain: its matching lines in list order.
std::vector<Piece> Chain(const PlanModel& m, const PlanSection& sec, int32_t floor) {
  std::vector<Piece> out;
  const PlanFloor& f = m.Floor(floor);
  for (const CpxNode& n : f.Nodes) {
    Piece p;
    if (Matches(sec, n) && PieceOf(f, n, p)) out.push_back(p);
  }
  return out;
}

// Walks a chain adding piece lengths until (x, y): true with the sum when
// found (a piece starting there, or lying through it).
bool WalkTo(const std::vector<Piece>& chain, float x, float y, float& sum) {
  // Start points are compared exactly. A piece beginning at the point adds none of its own length;
  // a piece passing through it adds only the part up to the point. For example, pieces of 4 and 6
  // along x from 0, walked to x = 7, give 4 + 3 = 7. On false, sum holds the whole chain length.
  sum = 0;
  for (const Piece& p : chain) {
    if (p.x1 == x && p.y1 == y) return true;
    if (OnPiece(p, x, y)) {
      sum += LengthAlong(p.x1, p.y1, x, y, p.node->CentreX, p.node->CentreY, p.node->Radius);
      return true;
    }
    sum += LengthAlong(p.x1, p.y1, p.x2, p.y2, p.node->CentreX, p.node->CentreY, p.node->Radius);
  }
  return false;
}

void PushByK(std::vector<SectionStation>& out, SectionStation s, float k) {
  // A displaced start gives two stations: an unnamed copy at Position − k (the raw point) and the
  // station itself renamed "setbk" at the displaced position. Both are pushed in position order: k
  // = 2 at 10 pushes the copy at 8 and then setbk at 10, while k = −2 pushes setbk at 10 and then
  // the copy at 12.
  if (std::fabs(k) <= 0.001f) {
    out.push_back(s);
    return;
  }
  SectionStation copy = s;
  copy.Position = s.Position - k;
  copy.Name.clear();
  s.Name = "setbk";
  if (k > 0) {
    out.push_back(copy);
    out.push_back(s);
  } else {
    out.push_back(s);
    out.push_back(copy);
  }
}

float StartK(float x1, float y1, float x2, float y2, float dx, float dy) {
  // An undisplaced point (both offsets within 0.001) skips the geometry and gives 0.
  return std::fabs(dx) > 0.001f || std::fabs(dy) > 0.001f ? DisplacementAlongPiece(x1, y1, x2, y2, dx, dy) : 0.0f;
}

}  // namespace

float DisplacementAlongPiece(float x1, float y1, float x2, float y2, float dx, float dy) {
  // The result of ExtendSegment lands in the shared CpxWorkLine and is copied at once, because the
  // next call overwrites it. The displaced point is dropped onto the piece's line along a
  // perpendicular. The result is the distance from the start to that foot, negative when the foot
  // is farther from the midpoint than the start is. For piece (0,0)-(10,0), offset (2,3) gives +2
  // and offset (−2,1) gives −2.
  ExtendSegment(x1, y1, x2, y2, 100);
  const GeoSeg along = CpxWorkLine;
  const float px = x1 + dx, py = y1 + dy;
  ExtendSegment(px, py, px - (y2 - y1), py + (x2 - x1), 100);
  const GeoSeg across = CpxWorkLine;
  GeoPoint q;
  // When no crossing is found, q falls back to (0,0).
  if (!IntersectSegments(along, across, q)) q = {0, 0};
  const float mag = Dist(x1, y1, q.x, q.y);
  if (mag <= 0.001f) return 0;
  const float mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  return Dist(q.x, q.y, mx, my) > Dist(x1, y1, mx, my) ? -mag : mag;
}

std::string LineNameById(const PlanModel& m, int32_t floor, int32_t id) {
  // Returns the name of the first node on the floor with that id; empty when the floor has no such
  // line.
  for (const CpxNode& n : m.Floor(floor).Nodes)
    if (n.Line == id) return n.LineName;
  return {};
}

void BuildSectionLineStations(const PlanModel& m, PlanSection& sec) {
  // Stations of every floor are reset; the list is sized FloorCount + 1 so that floors index it
  // from 1.
  sec.Floors.assign(static_cast<size_t>(m.FloorCount) + 1, SectionFloor{});
  sec.ByName = false;
  sec.LineName.clear();
  // The selected line is looked up on the current floor only. A named line is followed through all
  // floors by name; an unnamed or absent line keeps the section on the current floor.
  for (const CpxNode& n : m.Floor(m.CurFloor).Nodes)
    if (n.Line == sec.SelectedLineId) {
      sec.LineName = n.LineName;
      sec.ByName = !n.LineName.empty();
      break;
    }
  const int32_t lo = sec.ByName ? 1 : m.CurFloor, hi = sec.ByName ? m.FloorCount : m.CurFloor;

  // The origin is the start of the first piece of the lowest floor in range that has a matching
  // line. When no floor has one, OriginFloor stays 0 and no stations are built.
  sec.OriginX = sec.OriginY = kPlanNotSet;
  sec.OriginFloor = 0;
  for (int32_t f = lo; f <= hi; ++f) {
    const auto chain = Chain(m, sec, f);
    if (chain.empty()) continue;
    sec.OriginX = chain[0].x1, sec.OriginY = chain[0].y1, sec.OriginFloor = f;
    break;
  }
  if (sec.OriginFloor == 0) return;
  // A floor whose line passes through the origin moves the origin back to
  // its own start.
  for (int32_t f = lo; f <= hi; ++f) {
    if (f == sec.OriginFloor) continue;
    const auto chain = Chain(m, sec, f);
    float sum = 0;
    // The check on chain[0] keeps a floor that already starts at the origin from taking it over.
    // Floors are checked in order and each can move the origin again, so the last one that passes
    // wins.
    if (!chain.empty() && WalkTo(chain, sec.OriginX, sec.OriginY, sum) &&
        !(chain[0].x1 == sec.OriginX && chain[0].y1 == sec.OriginY)) {
      sec.OriginX = chain[0].x1, sec.OriginY = chain[0].y1, sec.OriginFloor = f;
    }
  }
  const auto originChain = Chain(m, sec, sec.OriginFloor);

  for (int32_t k = lo; k <= hi; ++k) {
    const PlanFloor& fl = m.Floor(k);
    // level is the storey top of floor k; it is stored on every station of the floor.
    const float level = FloorTop(k);
    const auto chain = Chain(m, sec, k);
    if (chain.empty()) continue;
    // t is the section position of this floor's first point. It is minus the walked length when
    // this floor's chain reaches the origin (it starts before it), the walked length when the
    // origin chain reaches this floor's start, and otherwise the whole origin chain's length. For
    // example, a floor starting 3 along its chain before the origin gets t = −3.
    float t = 0;
    if (k != sec.OriginFloor) {
      float sum = 0;
      if (WalkTo(chain, sec.OriginX, sec.OriginY, sum)) {
        t = -sum;
      } else if (!WalkTo(originChain, chain[0].x1, chain[0].y1, t)) {
        t = 0;
        for (const Piece& p : originChain)
          t += LengthAlong(p.x1, p.y1, p.x2, p.y2, p.node->CentreX, p.node->CentreY, p.node->Radius);
      }
    }
    // The run: the first matching line and those directly after it.
    std::vector<Piece> run;
    bool open = false;
    for (const CpxNode& n : fl.Nodes) {
      if (!Matches(sec, n)) {
        // Matching lines that come after a gap get no stations, although Chain counted them when t
        // was found.
        if (open) break;
        continue;
      }
      open = true;
      Piece p;
      if (PieceOf(fl, n, p)) run.push_back(p);
    }
    auto& out = sec.Floor(k).Stations;
    // L is the running position and (M, N) the displaced start of the previous piece.
    float L = 0, M = 0, N = 0;
    for (size_t i = 0; i < run.size(); ++i) {
      const Piece& p = run[i];
      // K is how far the start point's displacement moves it along the piece.
      const float K = StartK(p.x1, p.y1, p.x2, p.y2, p.dx1, p.dy1);
      if (i == 0) {
        L = t + K;
      } else {
        const Piece& q = run[i - 1];
        // The step from the previous displaced start to this raw start is measured along the
        // previous piece's curve; then this piece's K is added.
        L = L + LengthAlong(M, N, p.x1, p.y1, q.node->CentreX, q.node->CentreY, q.node->Radius) + K;
      }
      M = p.x1 + p.dx1, N = p.y1 + p.dy1;
      SectionStation s;
      s.Kind = 0;
      s.Position = L;
      s.Level = level;
      s.CentreX = p.node->CentreX, s.CentreY = p.node->CentreY, s.Radius = p.node->Radius;
      // Own is the station's own end (here the start) and Other the far end. The NodePoint indices
      // let PartsAtStations find crossing lines by point index.
      s.OwnPoint = NodePoint(p.node->StartPoint), s.OtherPoint = NodePoint(p.node->EndPoint);
      s.OwnX = p.x1, s.OwnY = p.y1, s.OtherX = p.x2, s.OtherY = p.y2;
      s.OwnDX = p.dx1, s.OwnDY = p.dy1, s.OtherDX = p.dx2, s.OtherDY = p.dy2;
      PushByK(out, s, K);
    }
    // The end station (Kind 1) closes the run at the last piece's end point. Its K comes from the
    // end point's displacement, measured along the piece in the same way as for a start.
    if (!run.empty()) {
      const Piece& p = run.back();
      const float K = StartK(p.x1, p.y1, p.x2, p.y2, p.dx2, p.dy2);
      SectionStation s;
      s.Kind = 1;
      // Its position adds the rest of the last piece, from that piece's displaced start to its raw
      // end.
      s.Position = L + LengthAlong(M, N, p.x2, p.y2, p.node->CentreX, p.node->CentreY, p.node->Radius) + K;
      s.Level = level;
      s.CentreX = p.node->CentreX, s.CentreY = p.node->CentreY, s.Radius = p.node->Radius;
      s.OwnPoint = NodePoint(p.node->EndPoint), s.OtherPoint = NodePoint(p.node->StartPoint);
      s.OwnX = p.x2, s.OwnY = p.y2, s.OtherX = p.x1, s.OtherY = p.y1;
      s.OwnDX = p.dx2, s.OwnDY = p.dy2, s.OtherDX = p.dx1, s.OtherDY = p.dy1;
      PushByK(out, s, K);
    }
    // Each station except the setbk ones is named after the first other line that starts or ends
    // within 0.01 of its own point, cut to 6 bytes. When there is no such line, the name stays
    // empty.
    for (SectionStation& s : out) {
      if (s.Name == "setbk") continue;
      s.Name.clear();
      for (const CpxNode& n : fl.Nodes) {
        if (n.Line == sec.SelectedLineId) continue;
        const CpxPoint* a = PointAt(fl, n.StartPoint);
        const CpxPoint* b = PointAt(fl, n.EndPoint);
        auto at = [&](const CpxPoint* q) { return q && Near(q->X, s.OwnX, 0.01f) && Near(q->Y, s.OwnY, 0.01f); };
        if (at(a) || at(b)) {
          s.Name = CutToBytes(n.LineName, 6);
          break;
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Section parts.

namespace {

CpxPlanObject BlankPart() {
  // Every new part starts from this blank, with Spare72 and Links zeroed; the caller sets the
  // rest.
  CpxPlanObject p;
  p.Spare72 = 0;
  p.Links = {0, 0, 0, 0};
  return p;
}

CpxOutlineVertex SectionVertex(float x, float y, int32_t corner = 0) {
  // corner goes into EdgeForm. FitWallAlong passes 0..3 for a wall's four corners; every other
  // part keeps 0.
  CpxOutlineVertex v;
  v.VertexFlag = 0;
  v.EdgeForm = corner;
  v.X = x, v.Y = y;
  return v;
}

// Appends a part with its vertices to a floor's live lists.
void AddPart(SectionFloor& f, CpxPlanObject part, const std::vector<GeoPoint>& pts) {
  // A part indexes its vertices by the range [OutlineFirst, OutlineEnd) in Vertices, so a part
  // must be appended together with its vertices.
  part.OutlineFirst = static_cast<int32_t>(f.Vertices.size());
  for (const GeoPoint& p : pts) f.Vertices.push_back(SectionVertex(p.x, p.y));
  part.OutlineEnd = static_cast<int32_t>(f.Vertices.size());
  part.Area = part.LabelX = part.LabelY = part.Spare72 = 0;
  part.Spare76 = 0;
  f.Parts.push_back(part);
}

bool Deleted(const CpxPlanObject& o) { return o.OutlineForm == -1; }
bool FootingName(const std::string& n) { return !n.empty() && (n[0] == 'F' || n[0] == 'f'); }
// Column leaves out the cut girders and walls, which are given OutlineForm 1.
bool Column(const CpxPlanObject& p) { return p.Kind == 1 && p.OutlineForm != 1; }

// The vertices of a part as stored in list.
std::vector<CpxOutlineVertex*> VerticesOf(std::vector<CpxOutlineVertex>& list, const CpxPlanObject& p) {
  // Indices outside the list are skipped, so the result can be shorter than the range. The
  // pointers are only valid until the list grows.
  std::vector<CpxOutlineVertex*> out;
  for (int32_t i = p.OutlineFirst; i < p.OutlineEnd; ++i)
    if (i >= 0 && static_cast<size_t>(i) < list.size()) out.push_back(&list[static_cast<size_t>(i)]);
  return out;
}

// One station being cut.
struct Cut {
  const SectionStation* st = nullptr;
  // last marks the floor's final station, whose length and arc are taken towards the first
  // station.
  bool last = false;
  bool arc = false;
  // displaced is true when the own point's K is not zero.
  bool displaced = false;
  GeoSeg work{};  // straight: the displaced piece lengthened
  GeoArc arcTested{};
  // arcEndLength is the arc length from the first station point (last station for a negative
  // radius) to the lengthened arc's end; Positions wraps positions beyond it.
  float arcEndLength = 0;
  float firstX = 0, firstY = 0, lastX = 0, lastY = 0;  // the floor's first and last station points
};

// Up to two crossings of an object's outline with the station.
std::vector<GeoPoint> Crossings(const PlanFloor& f, const CpxPlanObject& o, const Cut& c) {
  std::vector<GeoPoint> out;
  // Two crossings within 0.01 of each other in both x and y count as one; any third crossing is
  // ignored.
  auto add = [&](const GeoPoint& q) {
    if (out.size() >= 2) return;
    if (out.size() == 1 && !(std::fabs(q.x - out[0].x) > 0.01f || std::fabs(q.y - out[0].y) > 0.01f)) return;
    out.push_back(q);
  };
  const int32_t n = o.OutlineEnd - o.OutlineFirst;
  // An outline range reaching outside the floor's vertices gives no crossings.
  if (o.OutlineFirst < 0 || n < 1 || static_cast<size_t>(o.OutlineEnd) > f.OutlineVertices.size()) return out;
  const CpxOutlineVertex* v = &f.OutlineVertices[static_cast<size_t>(o.OutlineFirst)];
  if (o.OutlineForm == 12) {
    // A circular column: its first vertex's circle in two halves.
    const float cx = v[0].ArcCX, cy = v[0].ArcCY, r = std::fabs(v[0].ArcR);
    // (ox, oy) is the point diametrically opposite the first vertex, so the two halves together
    // cover the whole circle.
    const float ox = 2 * cx - v[0].X, oy = 2 * cy - v[0].Y;
    for (int half = 0; half < 2; ++half) {
      GeoArc a;
      a.cx = cx, a.cy = cy, a.r = r;
      if (half == 0)
        a.sx = v[0].X, a.sy = v[0].Y, a.ex = ox, a.ey = oy;
      else
        a.sx = ox, a.sy = oy, a.ex = v[0].X, a.ey = v[0].Y;
      bool f1 = false, f2 = false;
      GeoPoint p1, p2;
      if (c.arc)
        IntersectArcs(a, c.arcTested, f1, f2, p1, p2);
      else
        IntersectArcSegment(a, c.work, f1, f2, p1, p2);
      if (f1) add(p1);
      if (f2) add(p2);
    }
    return out;
  }
  // Polygon outlines close from the last vertex back to the first.
  for (int32_t i = 0; i < n; ++i) {
    const CpxOutlineVertex& a = v[i];
    const CpxOutlineVertex& b = v[(i + 1) % n];
    const GeoSeg e{a.X, a.Y, b.X, b.Y};
    if (c.arc) {
      bool f1 = false, f2 = false;
      GeoPoint p1, p2;
      IntersectArcSegment(c.arcTested, e, f1, f2, p1, p2);
      if (f1) add(p1);
      if (f2) add(p2);
    } else {
      GeoPoint p;
      if (IntersectSegments(e, c.work, p)) add(p);
    }
  }
  return out;
}

// Positions of two crossings along the section, U before S.
void Positions(const Cut& c, float P, const std::vector<GeoPoint>& x, float& U, float& S) {
  // Callers pass exactly two crossings.
  const SectionStation& st = *c.st;
  float pos[2];
  for (size_t i = 0; i < 2; ++i) {
    if (c.arc) {
      // Arc positions are arc lengths from the floor's first station point (the last one for a
      // negative radius) and are not offset by P. On a non-last station, a length past
      // arcEndLength is taken the other way round as a negative value: with r = 10, a length of 60
      // gives 60 − 62.83 = −2.83.
      const float fx = st.Radius > 0 ? c.firstX : c.lastX, fy = st.Radius > 0 ? c.firstY : c.lastY;
      float p = ArcLength(fx, fy, st.CentreX, st.CentreY, x[i].x, x[i].y, std::fabs(st.Radius));
      if (!c.last && p > c.arcEndLength) p = -(kTwoPi * std::fabs(st.Radius) - p);
      pos[i] = p;
      continue;
    }
    // Moved perpendicularly onto the raw piece's line.
    const float ux = st.OtherX - st.OwnX, uy = st.OtherY - st.OwnY;
    const float len2 = ux * ux + uy * uy;
    float qx = st.OwnX, qy = st.OwnY;
    if (len2 > 0) {
      const float t = ((x[i].x - st.OwnX) * ux + (x[i].y - st.OwnY) * uy) / len2;
      qx = st.OwnX + t * ux, qy = st.OwnY + t * uy;
    }
    float d = Dist(st.OwnX, st.OwnY, qx, qy);
    // Ahead along the line from the own point (from the other point to the
    // own point for the floor's last station).
    const float ax = c.last ? -ux : ux, ay = c.last ? -uy : uy;
    // A nearly vertical piece (|ux| < 0.01) decides "behind" by y; all other pieces decide it by
    // x.
    const bool behind = std::fabs(ux) < 0.01f ? (qy - st.OwnY) * ay < 0 : (qx - st.OwnX) * ax < 0;
    if (behind) d = -d;
    pos[i] = P + d;
  }
  if (c.arc) {
    // U is the crossing nearer the tested arc's start.
    const float d0 = Dist(c.arcTested.sx, c.arcTested.sy, x[0].x, x[0].y);
    const float d1 = Dist(c.arcTested.sx, c.arcTested.sy, x[1].x, x[1].y);
    U = d0 <= d1 ? pos[0] : pos[1];
    S = d0 <= d1 ? pos[1] : pos[0];
  } else {
    U = std::min(pos[0], pos[1]);
    S = std::max(pos[0], pos[1]);
  }
}

float StationLength(const SectionStation& st, bool last, const SectionStation& first) {
  // Straight stations measure own to other. Arc stations measure own to other, swapped for a
  // negative radius; for the last station the arc runs from its far point back to the first
  // station's own point (or from its own point to the first station's other point). The station
  // loops advance P by this length.
  if (std::fabs(st.Radius) <= 0.001f) return Dist(st.OwnX, st.OwnY, st.OtherX, st.OtherY);
  const float r = std::fabs(st.Radius);
  if (!last)
    return st.Radius > 0 ? ArcLength(st.OwnX, st.OwnY, st.CentreX, st.CentreY, st.OtherX, st.OtherY, r)
                         : ArcLength(st.OtherX, st.OtherY, st.CentreX, st.CentreY, st.OwnX, st.OwnY, r);
  return st.Radius > 0 ? ArcLength(st.OtherX, st.OtherY, st.CentreX, st.CentreY, first.OwnX, first.OwnY, r)
                       : ArcLength(st.OwnX, st.OwnY, st.CentreX, st.CentreY, first.OtherX, first.OtherY, r);
}

// Lengthens an arc at both ends by a third of what it lacks of a full
// turn, at most 10 m of arc.
void LengthenArc(GeoArc& a) {
  // Angles are in turns from the +x axis. a2 is lifted by a full turn when it lies before a1, so
  // the span is a2 − a1. For example, a quarter-turn arc gets ext = 0.25 turn at each end and
  // becomes three quarters; with r = 20 the cap 10/(2π·20) ≈ 0.08 turn applies instead.
  float a1 = ArcAngleTurns(a.cx + a.r, a.cy, a.cx, a.cy, a.sx, a.sy, a.r);
  float a2 = ArcAngleTurns(a.cx + a.r, a.cy, a.cx, a.cy, a.ex, a.ey, a.r);
  if (a1 > a2) a2 += 1;
  float ext = (1 - (a2 - a1)) / 3;
  if (a.r > 0) ext = std::min(ext, 10 / (kTwoPi * a.r));
  const float s = (a1 - ext) * kTwoPi, e = (a2 + ext) * kTwoPi;
  a.sx = a.cx + a.r * std::cos(s), a.sy = a.cy + a.r * std::sin(s);
  a.ex = a.cx + a.r * std::cos(e), a.ey = a.cy + a.r * std::sin(e);
}

Cut PrepareStation(const std::vector<SectionStation>& sts, size_t i) {
  Cut c;
  const SectionStation& st = sts[i];
  c.st = &st;
  c.last = i + 1 == sts.size();
  c.firstX = sts.front().OwnX, c.firstY = sts.front().OwnY;
  c.lastX = sts.back().OwnX, c.lastY = sts.back().OwnY;
  // K is the own point's displacement along the piece, negated for the last station.
  float K = StartK(st.OwnX, st.OwnY, st.OtherX, st.OtherY, st.OwnDX, st.OwnDY);
  if (c.last) K = -K;
  c.displaced = std::fabs(K) > 0.001f;
  c.arc = std::fabs(st.Radius) > 0.001f;
  if (!c.arc) {
    // The straight work line is the raw piece shifted by the own point's displacement, then
    // lengthened with ExtendSegment by 10.
    ExtendSegment(st.OwnX + st.OwnDX, st.OwnY + st.OwnDY, st.OtherX + st.OwnDX, st.OtherY + st.OwnDY, 10);
    c.work = CpxWorkLine;
    return c;
  }
  const SectionStation& first = sts.front();
  GeoArc a;
  a.cx = st.CentreX, a.cy = st.CentreY, a.r = std::fabs(st.Radius);
  // A non-last arc runs own→other in the positive sense and is lengthened. The last station's arc
  // runs back to the first station and is not lengthened.
  if (!c.last) {
    if (st.Radius > 0)
      a.sx = st.OwnX, a.sy = st.OwnY, a.ex = st.OtherX, a.ey = st.OtherY;
    else
      a.sx = st.OtherX, a.sy = st.OtherY, a.ex = st.OwnX, a.ey = st.OwnY;
    LengthenArc(a);
    c.arcEndLength = ArcLength(st.Radius > 0 ? c.firstX : c.lastX, st.Radius > 0 ? c.firstY : c.lastY, a.cx, a.cy,
                               a.ex, a.ey, a.r);
  } else if (st.Radius > 0) {
    a.sx = st.OtherX, a.sy = st.OtherY, a.ex = first.OwnX, a.ey = first.OwnY;
  } else {
    a.sx = st.OwnX, a.sy = st.OwnY, a.ex = first.OtherX, a.ey = first.OtherY;
  }
  c.arcTested = a;
  return c;
}

// The parts cut at the stations of floor i.
void PartsAtStations(PlanModel& m, PlanSection& sec, int32_t i, float refX, float refY) {
  const int32_t cur = m.CurFloor;
  // Stations come from floor i, or from the current floor when the section is not by name or floor
  // i has none. The cuts are still made in floor i's plan objects.
  int32_t src = i;
  if ((!sec.ByName && i != cur) || (sec.Floor(i).Stations.empty() && i != cur)) src = cur;
  const auto& sts = sec.Floor(src).Stations;
  if (sts.empty()) return;
  PlanFloor& fl = m.Floor(i);
  SectionFloor& out = sec.Floor(i);
  const float base = FloorBase(i), top = FloorTop(i);
  // P is the position of the first station: 0 when that station is the section's reference point,
  // otherwise its stored Position.
  float P = Near(sts[0].OwnX, refX, 0.001f) && Near(sts[0].OwnY, refY, 0.001f) ? 0 : sts[0].Position;
  for (size_t si = 0; si < sts.size(); ++si) {
    const SectionStation& st = sts[si];
    if (st.Name == "setbk") continue;
    const Cut c = PrepareStation(sts, si);
    // made records that the station got a part. The cases are tried in order: column or footing,
    // then crossing girder or wall, then a marker.
    bool made = false;
    // A column or footing standing at the station.
    for (const CpxPlanObject& o : fl.PlanObjects) {
      // Only the first kind-1 object at the station's point is tried; the break below leaves the
      // loop whether or not that object gave two crossings.
      if (Deleted(o) || o.Kind != 1) continue;
      const CpxPoint* a = PointAt(fl, o.Source);
      if (!a || !Near(a->X, st.OwnX, 0.01f) || !Near(a->Y, st.OwnY, 0.01f)) continue;
      const auto x = Crossings(fl, o, c);
      if (x.size() == 2) {
        float U = 0, S = 0;
        Positions(c, P, x, U, S);
        // bl and br are the widths at the base. On a displaced station of a named section they are
        // taken from the first and last vertex of the column part already built one floor below at
        // the same point.
        float bl = U, br = S;
        if (c.displaced && i > 1 && sec.ByName) {
          const PlanFloor& below = m.Floor(i - 1);
          SectionFloor& sb = sec.Floor(i - 1);
          for (const CpxPlanObject& q : sb.Parts) {
            if (q.Kind != 1) continue;
            const CpxPoint* qa = PointAt(below, q.Source);
            if (!qa || !Near(qa->X, st.OwnX, 0.01f) || !Near(qa->Y, st.OwnY, 0.01f)) continue;
            const auto qv = VerticesOf(sb.Vertices, q);
            if (!qv.empty()) bl = qv.front()->X, br = qv.back()->X;
            break;
          }
        }
        CpxPlanObject part = BlankPart();
        part.Kind = 1;
        part.Name = o.Name;
        part.Source = o.Source;
        part.RunFirst = o.RunFirst;
        part.Level1 = o.Level1, part.Level2 = o.Level2;
        const float L1 = o.Level1;
        if (FootingName(o.Name)) {
          part.Spare48 = kSectionFooting;
          // FindFootingColumnSection leaves the heights in m.FootingHeight1/2. When D2 is above
          // 0.01, two equal apex points are added; this makes the 6-vertex footing whose points 4
          // and 5 the pedestal pass later widens to the column above.
          FindFootingColumnSection(m, o.Name);
          const float D1 = m.FootingHeight1, D2 = m.FootingHeight2;
          std::vector<GeoPoint> pts{{U, top + L1 + D1}, {bl, top + L1}, {br, top + L1}, {S, top + L1 + D1}};
          if (D2 > 0.01f) {
            pts.push_back({(U + S) / 2, top + L1 + D1 + D2});
            pts.push_back({(U + S) / 2, top + L1 + D1 + D2});
          }
          AddPart(out, part, pts);
        } else {
          part.Spare48 = kSectionColumn;
          // A column spans base to base + Level1, with its top corners at U and S and its bottom
          // corners at bl and br.
          AddPart(out, part, {{U, base + L1}, {bl, base}, {br, base}, {S, base + L1}});
        }
        made = true;
      }
      break;
    }
    if (!made) {
      // Girders, then walls, of the line that crosses the section here.
      const CpxNode* crossing = nullptr;
      // The crossing line is the first other line that has an end at the station's point index.
      for (const CpxNode& n : fl.Nodes)
        if (n.Line != sec.SelectedLineId &&
            (NodePoint(n.StartPoint) == st.OwnPoint || NodePoint(n.EndPoint) == st.OwnPoint)) {
          crossing = &n;
          break;
        }
      // Girders are tried before walls; the first member with two crossings gives the part.
      for (int32_t kind : {2, 5}) {
        if (!crossing) break;
        for (const CpxPlanObject& o : fl.PlanObjects) {
          if (Deleted(o) || o.Kind != kind || o.Source != crossing->Line) continue;
          const auto x = Crossings(fl, o, c);
          if (x.size() != 2) continue;
          float U = 0, S = 0;
          Positions(c, P, x, U, S);
          // The cut part copies the member, then becomes kind 1 with OutlineForm 1 and a cut flag,
          // which the later passes use to find cut girders and walls. Both of its levels become
          // their mean.
          CpxPlanObject part = o;
          part.Flag = kind == 2 ? kSectionCutGirder : kSectionCutWall;
          part.OutlineForm = 1;
          part.Kind = 1;
          const float mean = (o.Level1 + o.Level2) / 2;
          part.Level1 = part.Level2 = mean;
          part.Spare48 = kSectionCut;
          if (kind == 2) {
            FindGirderSection(m, o.Name);
            // FindGirderSection leaves the depth in m.MemberDepth; the girder hangs D below top +
            // mean.
            const float D = m.MemberDepth;
            AddPart(out, part, {{U, top + mean}, {U, top + mean - D}, {S, top + mean - D}, {S, top + mean}});
          } else {
            // A mean level of 9000 or more reaches the storey top; otherwise the wall rises mean
            // above the base.
            const float h = mean >= 9000 ? top : base + mean;
            AddPart(out, part, {{U, h}, {U, base}, {S, base}, {S, h}});
          }
          made = true;
          break;
        }
      }
    }
    if (!made) {
      // When nothing is cut, a zero-width Dummy marker from −200 to 200 stands at the station's
      // stored Position (not at P), with the station's point as its Source.
      CpxPlanObject part = BlankPart();
      part.Kind = 1;
      part.Name = "Dummy";
      part.Source = st.OwnPoint;
      part.Spare48 = kSectionMarker;
      AddPart(out, part, {{st.Position, -200}, {st.Position, 200}, {st.Position, -200}, {st.Position, 200}});
    }
    // P advances even for stations without a cut. Setbk stations are skipped above and add no
    // length.
    P += StationLength(st, si + 1 == sts.size(), sts.front());
  }
}

// Where a member along the line starts and ends: the point indices of its
// first and last line.
bool MemberRunPoints(const PlanFloor& fl, const CpxPlanObject& o, int32_t& sp, int32_t& ep) {
  // RunFirst counts nodes from the first node of the member's line, and the run covers RunCount
  // nodes. For example, a line first at node 5 with RunFirst 1 and RunCount 3 covers nodes 6..8:
  // the start of node 6 and the end of node 8. A RunCount below 1 or a run past the list gives
  // false.
  for (size_t at = 0; at < fl.Nodes.size(); ++at) {
    if (fl.Nodes[at].Line != o.Source) continue;
    const int64_t a = static_cast<int64_t>(at) + o.RunFirst;
    const int64_t b = a + o.RunCount - 1;
    if (a < 0 || b < a || b >= static_cast<int64_t>(fl.Nodes.size())) return false;
    sp = NodePoint(fl.Nodes[static_cast<size_t>(a)].StartPoint);
    ep = NodePoint(fl.Nodes[static_cast<size_t>(b)].EndPoint);
    return true;
  }
  return false;
}

// The first four in-use outline vertices of a member.
bool Corners(const PlanFloor& fl, const CpxPlanObject& o, std::array<GeoPoint, 4>& c) {
  size_t n = 0;
  // Vertices with VertexFlag 0 are passed over. An index out of range before four vertices are
  // found gives false.
  for (int32_t i = o.OutlineFirst; i < o.OutlineEnd && n < 4; ++i) {
    if (i < 0 || static_cast<size_t>(i) >= fl.OutlineVertices.size()) return false;
    const CpxOutlineVertex& v = fl.OutlineVertices[static_cast<size_t>(i)];
    if (v.VertexFlag != 0) c[n++] = {v.X, v.Y};
  }
  return n == 4;
}

// Position along the section of the member end given by the corner edge
// (ca, cb) and its corner ca.
float EndPosition(float P0, float W, float X, float Y, float Z, const GeoPoint& ca, const GeoPoint& cb) {
  // Both lines are lengthened (by 20) before they are crossed; without a crossing the corner
  // itself is used. The sign is negative when the crossing lies behind (W, X), in x or in y,
  // against the direction towards (Y, Z).
  ExtendSegment(W, X, Y, Z, 20);
  const GeoSeg piece = CpxWorkLine;
  ExtendSegment(ca.x, ca.y, cb.x, cb.y, 20);
  const GeoSeg edge = CpxWorkLine;
  GeoPoint q;
  if (!IntersectSegments(piece, edge, q)) q = ca;
  const float s = (Y - W) * (q.x - W) < 0 || (Z - X) * (q.y - X) < 0 ? -1.0f : 1.0f;
  return P0 + s * Dist(W, X, q.x, q.y);
}

// Position along an arc section line of the member end given by the corner
// edge (ca, cb): the arc length, with the radius as stored, from the
// origin's first station point to where the floor's lengthened arc meets
// the edge (the second point when there are two; the corner ca when none).
float ArcEndPosition(const std::vector<SectionStation>& sts, float ox, float oy, const GeoPoint& ca,
                     const GeoPoint& cb) {
  const SectionStation& f0 = sts.front();
  const SectionStation& l = sts.back();
  GeoArc a;
  a.cx = f0.CentreX, a.cy = f0.CentreY, a.r = std::fabs(f0.Radius);
  if (f0.Radius > 0)
    a.sx = f0.OwnX, a.sy = f0.OwnY, a.ex = l.OwnX, a.ey = l.OwnY;
  else
    a.sx = l.OwnX, a.sy = l.OwnY, a.ex = f0.OwnX, a.ey = f0.OwnY;
  LengthenArc(a);
  bool f1 = false, f2 = false;
  GeoPoint p1, p2;
  IntersectArcSegment(a, GeoSeg{ca.x, ca.y, cb.x, cb.y}, f1, f2, p1, p2);
  const GeoPoint q = f2 ? p2 : (f1 ? p1 : ca);
  return ArcLength(ox, oy, a.cx, a.cy, q.x, q.y, f0.Radius);
}

// Moves vertex `moved` of a part to where the extended edge (a, b) meets the
// column edge (c, d), when that edge is not vertical.
void CutToColumnEdge(CpxOutlineVertex& moved, const CpxOutlineVertex& a, const CpxOutlineVertex& b,
                     const CpxOutlineVertex& c, const CpxOutlineVertex& d) {
  // A vertical column edge leaves the vertex where it is.
  if (c.X == d.X) return;
  ExtendSegment(a.X, a.Y, b.X, b.Y, 10);
  const GeoSeg e = CpxWorkLine;
  GeoPoint q;
  if (IntersectSegments(e, GeoSeg{c.X, c.Y, d.X, d.Y}, q)) moved.X = q.x, moved.Y = q.y;
}

// The column part of the floor standing at point index pt, and the edge of
// it facing the member: its right edge (start) or left edge (end).
const CpxPlanObject* ColumnAt(SectionFloor& f, int32_t pt) {
  for (const CpxPlanObject& p : f.Parts)
    if (p.Kind == 1 && p.Source == pt) return &p;
  return nullptr;
}
bool ColumnEdge(SectionFloor& f, const CpxPlanObject& col, bool startSide, CpxOutlineVertex& c, CpxOutlineVertex& d) {
  // The start side of a 4-vertex column is its vertices 2–3, and of a 6-vertex footing its apex
  // points 4–5; any other count gives false. The end side is vertices 0–1.
  const auto v = VerticesOf(f.Vertices, col);
  if (startSide) {
    if (v.size() == 4) return c = *v[2], d = *v[3], true;
    if (v.size() == 6) return c = *v[4], d = *v[5], true;
    return false;
  }
  if (v.size() < 2) return false;
  c = *v[0], d = *v[1];
  return true;
}

struct WallAlong {
  // part indexes the floor's Parts; start and end are the run's point indices, used to find the
  // columns at the wall's ends.
  size_t part;
  int32_t start, end;
};

// Girders (kind 2) or walls (kind 5) running along the section line.
void MembersAlongLine(PlanModel& m, PlanSection& sec, int32_t i, int32_t kind, float refX, float refY,
                      std::vector<WallAlong>& walls) {
  // Floors other than the current one take part only in a named section.
  if (!(sec.ByName || i == m.CurFloor)) return;
  int32_t src = i;
  if ((!sec.ByName && i != m.CurFloor) || (sec.Floor(i).Stations.empty() && i != m.CurFloor)) src = m.CurFloor;
  const auto& sts = sec.Floor(src).Stations;
  if (sts.empty()) return;
  PlanFloor& fl = m.Floor(i);
  SectionFloor& out = sec.Floor(i);
  const float base = FloorBase(i), top = FloorTop(i);
  const float P = Near(sts[0].OwnX, refX, 0.001f) && Near(sts[0].OwnY, refY, 0.001f) ? 0 : sts[0].Position;
  for (size_t oi = 0; oi < fl.PlanObjects.size(); ++oi) {
    const CpxPlanObject& o = fl.PlanObjects[oi];
    if (Deleted(o) || o.Kind != kind) continue;
    // In a named section the member's line is looked up on floor i; otherwise its line id must be
    // the selected one.
    if (sec.ByName ? LineNameById(m, i, o.Source) != sec.LineName : o.Source != sec.SelectedLineId) continue;
    int32_t sp = 0, ep = 0;
    std::array<GeoPoint, 4> c{};
    if (!MemberRunPoints(fl, o, sp, ep) || !Corners(fl, o, c)) continue;
    // The station where the member starts, and the position before it.
    float P0 = P;
    const SectionStation* at = nullptr;
    const SectionStation* lastPiece = nullptr;
    // P0 sums the lengths of the non-setbk stations before the one at the member's start point.
    // When no station is there, the last one is used and P0 holds the sum over all of them.
    for (size_t si = 0; si < sts.size(); ++si) {
      if (sts[si].Name == "setbk") continue;
      lastPiece = &sts[si];
      if (sts[si].OwnPoint == sp) {
        at = &sts[si];
        break;
      }
      P0 += StationLength(sts[si], si + 1 == sts.size(), sts.front());
    }
    if (!at) at = lastPiece;
    if (!at) continue;
    // Arc ends are used for members with OutlineForm 2 or −2 on a curved section. U comes from
    // corner edge 0–3 and S from corner edge 1–2.
    const bool arc = (o.OutlineForm == 2 || o.OutlineForm == -2) && std::fabs(sts.front().Radius) > 0.001f;
    const float U = arc ? ArcEndPosition(sts, refX, refY, c[0], c[3])
                        : EndPosition(P0, at->OwnX, at->OwnY, at->OtherX, at->OtherY, c[0], c[3]);
    const float S = arc ? ArcEndPosition(sts, refX, refY, c[1], c[2])
                        : EndPosition(P0, at->OwnX, at->OwnY, at->OtherX, at->OtherY, c[1], c[2]);
    CpxPlanObject part = o;
    // Flag and OutlineForm 0 keep these parts out of the cut-part passes.
    part.Flag = 0;
    part.OutlineForm = 0;
    const bool marked = o.Spare48 == kSectionMarked;
    if (kind == 2) {
      // A marked member keeps kSectionMarked, and its part index is stored in PickedSectionPart.
      part.Spare48 = marked ? kSectionMarked : (FootingName(o.Name) ? kSectionFooting : kSectionColumn);
      FindGirderSection(m, o.Name);
      const float D = m.MemberDepth;
      AddPart(out, part,
              {{U, top + o.Level1}, {U, top + o.Level1 - D}, {S, top + o.Level2 - D}, {S, top + o.Level2}});
      if (marked) sec.PickedSectionPart = static_cast<int32_t>(out.Parts.size() - 1);
      CpxPlanObject& g = out.Parts.back();
      auto gv = VerticesOf(out.Vertices, g);
      CpxOutlineVertex c1, c2;
      // The girder's bottom corners 1 and 2 are cut to the facing edges of the columns at its
      // start and end points. gv is taken after AddPart, so its pointers are valid here.
      if (const CpxPlanObject* col = ColumnAt(out, sp); col && ColumnEdge(out, *col, true, c1, c2))
        CutToColumnEdge(*gv[1], *gv[1], *gv[2], c1, c2);
      if (const CpxPlanObject* col = ColumnAt(out, ep); col && ColumnEdge(out, *col, false, c1, c2))
        CutToColumnEdge(*gv[2], *gv[1], *gv[2], c1, c2);
    } else {
      part.Spare48 = marked ? kSectionMarked : kSectionWall;
      const float h1 = o.Level1 >= 9000 ? top : base + o.Level1;
      const float h2 = o.Level2 >= 9000 ? top : base + o.Level2;
      // Wall outlines go into Holding, not Vertices. Until FitWallAlong copies them over, these
      // parts' outline range indexes Holding.
      part.OutlineFirst = static_cast<int32_t>(out.Holding.size());
      for (const GeoPoint& q : {GeoPoint{U, h1}, GeoPoint{U, base}, GeoPoint{S, base}, GeoPoint{S, h2}})
        out.Holding.push_back(SectionVertex(q.x, q.y));
      part.OutlineEnd = static_cast<int32_t>(out.Holding.size());
      part.Area = part.LabelX = part.LabelY = part.Spare72 = 0;
      part.Spare76 = 0;
      out.Parts.push_back(part);
      walls.push_back({out.Parts.size() - 1, sp, ep});
    }
  }
}

// The first girder along the line of a floor's snapshot whose outline meets
// the segment.
const CpxPlanObject* GirderMeeting(SectionFloor& f, const GeoSeg& s) {
  // Only kind-2 parts are tested (cut girders are kind 1), in snapshot order; each outline closes
  // back to its first vertex.
  for (const CpxPlanObject& p : f.PartSnapshot) {
    if (p.Kind != 2) continue;
    const auto v = VerticesOf(f.VertexSnapshot, p);
    for (size_t e = 0; e < v.size(); ++e) {
      const CpxOutlineVertex& a = *v[e];
      const CpxOutlineVertex& b = *v[(e + 1) % v.size()];
      GeoPoint q;
      if (IntersectSegments(GeoSeg{a.X, a.Y, b.X, b.Y}, s, q)) return &p;
    }
  }
  return nullptr;
}

// Moves v to where the extended edge (a, b) meets the side.
void MoveToEdge(CpxOutlineVertex& v, const GeoSeg& side, const CpxOutlineVertex& a, const CpxOutlineVertex& b) {
  ExtendSegment(a.X, a.Y, b.X, b.Y, 20);
  const GeoSeg e = CpxWorkLine;
  GeoPoint q;
  if (IntersectSegments(e, side, q)) v.X = q.x, v.Y = q.y;
}

// Pass 4 for one wall along the line; false when its guard fails.
bool FitWallAlong(PlanSection& sec, int32_t k, const WallAlong& w) {
  SectionFloor& f = sec.Floor(k);
  CpxPlanObject& part = f.Parts[w.part];
  // The guard needs four Holding vertices at the part's start; otherwise GuardText is set and the
  // wall is left unfitted.
  if (part.OutlineFirst < 0 || static_cast<size_t>(part.OutlineFirst) + 4 > f.Holding.size()) {
    sec.GuardText = "MyListtp";
    return false;
  }
  CpxOutlineVertex* v = &f.Holding[static_cast<size_t>(part.OutlineFirst)];
  // The test line is vertical, through the middle of corners 0 and 2, and is lengthened so it
  // reaches the girders above and below.
  const float mx = (v[0].X + v[2].X) / 2;
  ExtendSegment(mx, v[0].Y, mx, v[2].Y, 5);
  const GeoSeg vertical = CpxWorkLine;
  const CpxPlanObject* below = k > 1 ? GirderMeeting(sec.Floor(k - 1), vertical) : nullptr;
  const CpxPlanObject* above = GirderMeeting(f, vertical);
  // A wall hangs from the girder above when that girder has a footing name or the floor is floor
  // 1.
  const bool hanging = above && (FootingName(above->Name) || k == 1);
  // A girder outline's bottom edge is its second and second-to-last vertices; its top edge is its
  // first and last. A girder built as U-top, U-bottom, S-bottom, S-top therefore has bottom 1–2
  // and top 0–3.
  auto edgeOf = [&](SectionFloor& fl, const CpxPlanObject* g, bool bottom, CpxOutlineVertex& a, CpxOutlineVertex& b) {
    const auto gv = VerticesOf(fl.VertexSnapshot, *g);
    if (gv.size() < 3) return false;
    if (bottom)
      a = *gv[1], b = *gv[gv.size() - 2];
    else
      a = *gv[0], b = *gv[gv.size() - 1];
    return true;
  };
  // Sides: left from the top (0) to the bottom (1), right from the bottom (2) to the top (3).
  const int sides[2][2] = {{0, 1}, {3, 2}};
  for (const auto& sd : sides) {
    CpxOutlineVertex& topV = v[sd[0]];
    CpxOutlineVertex& botV = v[sd[1]];
    const CpxOutlineVertex& from = sd[0] == 0 ? topV : botV;
    CpxOutlineVertex to = sd[0] == 0 ? botV : topV;
    // A horizontal side is tilted by 1 so that ExtendSegment has a direction.
    if (std::fabs(from.Y - to.Y) < 0.001f) to.Y = from.Y - 1;
    ExtendSegment(from.X, from.Y, to.X, to.Y, 5);
    const GeoSeg side = CpxWorkLine;
    CpxOutlineVertex a, b;
    // The top corner moves to the underside of this floor's girder, and the bottom corner to the
    // top of the girder below.
    if (above && edgeOf(f, above, true, a, b)) MoveToEdge(topV, side, a, b);
    if (below && edgeOf(sec.Floor(k - 1), below, false, a, b)) MoveToEdge(botV, side, a, b);
  }
  // Levels below 1000 are heights: a hanging wall drops that far from its top corner, and a
  // standing wall rises that far from its bottom corner. Larger levels keep the girder fit.
  if (part.Level1 < 1000) {
    if (hanging)
      v[1].Y = v[0].Y - part.Level1;
    else
      v[0].Y = v[1].Y + part.Level1;
  }
  if (part.Level2 < 1000) {
    if (hanging)
      v[2].Y = v[3].Y - part.Level2;
    else
      v[3].Y = v[2].Y + part.Level2;
  }
  // The columns at the wall's ends.
  CpxOutlineVertex c1, c2;
  // These are copies of the corners taken before any column cut, so both cuts at one end extend
  // the same top and bottom edges.
  const CpxOutlineVertex top0 = v[0], bot1 = v[1], bot2 = v[2], top3 = v[3];
  if (const CpxPlanObject* col = ColumnAt(f, w.start); col && ColumnEdge(f, *col, true, c1, c2)) {
    CutToColumnEdge(v[0], top0, top3, c1, c2);
    CutToColumnEdge(v[1], bot1, bot2, c1, c2);
  }
  if (const CpxPlanObject* col = ColumnAt(f, w.end); col && ColumnEdge(f, *col, false, c1, c2)) {
    CutToColumnEdge(v[3], top0, top3, c1, c2);
    CutToColumnEdge(v[2], bot1, bot2, c1, c2);
  }
  // The four corners are appended to Vertices with their corner number in EdgeForm, and from here
  // on the part indexes Vertices.
  const int32_t first = static_cast<int32_t>(f.Vertices.size());
  for (int32_t n = 0; n < 4; ++n) f.Vertices.push_back(SectionVertex(v[n].X, v[n].Y, n));
  part.OutlineFirst = first;
  part.OutlineEnd = first + 4;
  return true;
}

}  // namespace

void SnapshotSectionParts(PlanSection& sec) {
  // The passes read neighbouring parts from these snapshots while writing Parts and Vertices. Each
  // pass therefore sees the previous pass's results, not its own partial edits.
  for (SectionFloor& f : sec.Floors) {
    f.PartSnapshot = f.Parts;
    f.VertexSnapshot = f.Vertices;
  }
}

// x is the middle of the part's bottom corners 1 and 2. A column of the floor below supports the
// part when one of its edges strictly spans x: a forward edge with from < x < to, or the closing
// edge with to < x < from. Returns that column's index in the lower floor's PartSnapshot, or −1
// for floor 1, out-of-range input or no such column.
int32_t FindSupportingPartBelow(PlanSection& sec, int32_t floor, int32_t part) {
  if (floor <= 1 || static_cast<size_t>(floor) >= sec.Floors.size()) return -1;
  SectionFloor& f = sec.Floor(floor);
  if (part < 0 || static_cast<size_t>(part) >= f.Parts.size()) return -1;
  const auto pv = VerticesOf(f.Vertices, f.Parts[static_cast<size_t>(part)]);
  if (pv.size() < 3) return -1;
  const float x = (pv[1]->X + pv[2]->X) / 2;
  SectionFloor& b = sec.Floor(floor - 1);
  for (size_t i = 0; i < b.PartSnapshot.size(); ++i) {
    if (!Column(b.PartSnapshot[i])) continue;
    const auto v = VerticesOf(b.VertexSnapshot, b.PartSnapshot[i]);
    for (size_t e = 0; e < v.size(); ++e) {
      const float from = v[e]->X, to = v[(e + 1) % v.size()]->X;
      const bool closing = e + 1 == v.size();
      if ((!closing && from < x && x < to) || (closing && to < x && x < from)) return static_cast<int32_t>(i);
    }
  }
  return -1;
}

void BuildSectionParts(PlanModel& m, PlanSection& sec, int32_t first, int32_t last) {
  // Floor entries are resized only when the count differs; all parts, Holding vertices and
  // snapshots are then cleared.
  if (sec.Floors.size() != static_cast<size_t>(m.FloorCount) + 1)
    sec.Floors.resize(static_cast<size_t>(m.FloorCount) + 1);
  for (SectionFloor& f : sec.Floors) {
    f.Parts.clear(), f.Vertices.clear(), f.Holding.clear();
    f.PartSnapshot.clear(), f.VertexSnapshot.clear();
  }
  sec.GuardText.clear();
  // A named section builds floors first..last; otherwise it builds the current floor and the one
  // above, both kept within 1..FloorCount.
  int32_t lo = sec.ByName ? first : m.CurFloor;
  int32_t hi = sec.ByName ? last : std::min(m.CurFloor + 1, m.FloorCount);
  lo = std::max(lo, 1), hi = std::min(hi, m.FloorCount);
  float refX = 0, refY = 0;
  // The reference point is the origin floor's first station; it stays (0,0) when that floor has
  // none.
  if (sec.OriginFloor >= 1 && sec.OriginFloor <= m.FloorCount && !sec.Floor(sec.OriginFloor).Stations.empty())
    refX = sec.Floor(sec.OriginFloor).Stations[0].OwnX, refY = sec.Floor(sec.OriginFloor).Stations[0].OwnY;

  std::vector<std::vector<WallAlong>> walls(static_cast<size_t>(m.FloorCount) + 1);
  for (int32_t i = lo; i <= hi; ++i) {
    PartsAtStations(m, sec, i, refX, refY);
    std::vector<WallAlong> none;
    MembersAlongLine(m, sec, i, 2, refX, refY, none);
    SnapshotSectionParts(sec);
    // The walls along the line are recorded per floor for the last pass.
    MembersAlongLine(m, sec, i, 5, refX, refY, walls[static_cast<size_t>(i)]);
  }
  SnapshotSectionParts(sec);

  // Footing pedestals take the width of the column standing on them.
  for (int32_t o = lo; o <= hi && o < m.FloorCount; ++o) {
    SectionFloor& f = sec.Floor(o);
    SectionFloor& up = sec.Floor(o + 1);
    const PlanFloor& upPlan = m.Floor(o + 1);
    for (CpxPlanObject& p : f.Parts) {
      // Only 6-vertex columns (footings with a pedestal) are widened. Their apex points 4 and 5
      // take x from vertices 2 and 0 of the first non-cut part of the floor above at the same
      // point; that part's Source is read as a direct index into that floor's Points.
      if (!Column(p) || p.OutlineEnd - p.OutlineFirst != 6) continue;
      const CpxPoint* a = PointAt(m.Floor(o), p.Source);
      if (!a) continue;
      for (const CpxPlanObject& q : up.PartSnapshot) {
        if (q.Flag == kSectionCutGirder || q.Flag == kSectionCutWall) continue;
        if (q.Source < 0 || static_cast<size_t>(q.Source) >= upPlan.Points.size()) continue;
        const CpxPoint& b = upPlan.Points[static_cast<size_t>(q.Source)];
        if (!Near(a->X, b.X, 0.01f) || !Near(a->Y, b.Y, 0.01f)) continue;
        const auto qv = VerticesOf(up.VertexSnapshot, q);
        auto pv = VerticesOf(f.Vertices, p);
        if (qv.size() >= 3) pv[4]->X = qv[2]->X, pv[5]->X = qv[0]->X;
        break;
      }
    }
  }
  SnapshotSectionParts(sec);

  // Columns stand on the columns below them.
  for (int32_t r = std::max(lo, 2); r <= hi; ++r) {
    SectionFloor& f = sec.Floor(r);
    for (size_t i = 0; i < f.Parts.size(); ++i) {
      if (!Column(f.Parts[i])) continue;
      const int32_t below = FindSupportingPartBelow(sec, r, static_cast<int32_t>(i));
      if (below < 0) continue;
      SectionFloor& b = sec.Floor(r - 1);
      // The column's bottom corners 1 and 2 move to the highest y of the supporting column's
      // vertices.
      float y = -1e30f;
      for (const auto* v : VerticesOf(b.VertexSnapshot, b.PartSnapshot[static_cast<size_t>(below)])) y = std::max(y, v->Y);
      auto pv = VerticesOf(f.Vertices, f.Parts[i]);
      if (pv.size() >= 3) pv[1]->Y = pv[2]->Y = y;
    }
  }
  SnapshotSectionParts(sec);

  // Cut walls stand on the cut girder below and reach the one above.
  auto cutGirder = [](SectionFloor& f, int32_t anchor) -> const CpxPlanObject* {
    // Girder and wall are matched by Source: the crossing line that each cut part copies from its
    // member.
    for (const CpxPlanObject& p : f.PartSnapshot)
      if (p.Flag == kSectionCutGirder && p.Kind == 1 && p.OutlineForm == 1 && p.Source == anchor) return &p;
    return nullptr;
  };
  for (int32_t j = lo; j <= hi; ++j) {
    SectionFloor& f = sec.Floor(j);
    for (CpxPlanObject& p : f.Parts) {
      if (!(p.Flag == kSectionCutWall && p.Kind == 1 && p.OutlineForm == 1)) continue;
      auto wv = VerticesOf(f.Vertices, p);
      if (wv.size() < 4) continue;
      // The wall's bottom corners 1–2 take the y of vertex 0 of the cut girder below (its top).
      // Its top corners 0 and 3 take the y of vertex 1 of this floor's cut girder (its underside).
      // Values of 9000 or more are ignored.
      if (j > 1)
        if (const CpxPlanObject* g = cutGirder(sec.Floor(j - 1), p.Source)) {
          const auto gv = VerticesOf(sec.Floor(j - 1).VertexSnapshot, *g);
          if (!gv.empty() && gv[0]->Y < 9000) wv[1]->Y = wv[2]->Y = gv[0]->Y;
        }
      if (const CpxPlanObject* g = cutGirder(f, p.Source)) {
        const auto gv = VerticesOf(f.VertexSnapshot, *g);
        if (gv.size() >= 2 && gv[1]->Y < 9000) wv[0]->Y = wv[3]->Y = gv[1]->Y;
      }
    }
  }
  SnapshotSectionParts(sec);

  // Walls along the line between their girders and columns.
  for (int32_t k = lo; k <= hi; ++k)
    for (const WallAlong& w : walls[static_cast<size_t>(k)])
      if (!FitWallAlong(sec, k, w)) return;
  SnapshotSectionParts(sec);
}

}  // namespace vorb
