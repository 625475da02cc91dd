#include "finishing/FiniOuterParts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "common/OutlineKernel.h"
#include "common/PlanHelpers.h"
#include "finishing/FiniOuterQuantities.h"
#include "finishing/FiniRoomView.h"
#include "finishing/FiniWork.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/network/PlanLinks.h"
#include "plan/network/PlanRegions.h"

namespace vorb {

namespace {

using planops::LoadWorkOutline;
using planops::NearPoint;

constexpr int32_t kColumn = 1, kBeam = 2, kCeiling = 4, kWall = 5, kFloorPart = 6;
constexpr int32_t kFirstWallGroup = 9000, kFirstBeamGroup = 2500;

float AngleOf(const GeoPoint& a, const GeoPoint& b) { return SegAngleDeg(a.x, a.y, b.x, b.y); }

bool SameDirection(float a, float b, float tol) {
  const float d = std::fabs(a - b);
  return d < tol || std::fabs(d - 360) < tol;
}

bool Crossing(const GeoSeg& a, const GeoSeg& b, GeoPoint& p) {
  IntersectMode = kIntersectNormal;
  return IntersectSegments(a, b, p);
}

bool Inside(float x, float y) { return PointInOutline(x, y, 300.0f); }

double SignedArea(const std::vector<GeoPoint>& pts) {
  double a = 0;
  for (size_t k = 0; k < pts.size(); ++k) {
    const GeoPoint &p = pts[k], &q = pts[(k + 1) % pts.size()];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return a / 2;
}

std::vector<GeoPoint> CounterClockwise(std::vector<GeoPoint> pts) {
  if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  return pts;
}

// A beam of the room: its object and the object's reference-line key;
// General once it gave general parts.
constexpr int32_t kNoLine = INT32_MIN;
struct BeamKey {
  int32_t Object = 0, Line = kNoLine;
  bool General = false;
};

bool OnSegment(const GeoSeg& s, const GeoPoint& p) {
  const float dx = s.x2 - s.x1, dy = s.y2 - s.y1, len2 = dx * dx + dy * dy;
  if (len2 <= 0) return NearPoint(p, {s.x1, s.y1}, 0.001f);
  const float t = ((p.x - s.x1) * dx + (p.y - s.y1) * dy) / len2;
  if (t < -0.0001f || t > 1.0001f) return false;
  return std::hypot(s.x1 + t * dx - p.x, s.y1 + t * dy - p.y) < 0.001f;
}

// Each free segment starts a run; the segments after it (cyclically) join
// while the run goes on in its direction (0.1 degree). Zero-length
// segments are dropped first.
std::vector<GeoSeg> MergeRuns(const std::vector<GeoSeg>& in) {
  std::vector<GeoSeg> segs;
  for (const GeoSeg& s : in)
    if (std::hypot(s.x2 - s.x1, s.y2 - s.y1) >= 0.001f) segs.push_back(s);
  const size_t n = segs.size();
  std::vector<bool> taken(n, false);
  std::vector<GeoSeg> out;
  for (size_t i = 0; i < n; ++i) {
    if (taken[i]) continue;
    taken[i] = true;
    GeoSeg run = segs[i];
    const float dir = AngleOf({run.x1, run.y1}, {run.x2, run.y2});
    for (size_t j = (i + 1) % n, steps = 1; steps < n && !taken[j]; j = (j + 1) % n, ++steps) {
      if (!SameDirection(AngleOf({run.x2, run.y2}, {segs[j].x2, segs[j].y2}), dir, 0.1f)) break;
      taken[j] = true;
      run.x2 = segs[j].x2, run.y2 = segs[j].y2;
    }
    out.push_back(run);
  }
  return out;
}

// The closed loops of a chain of segments (a loop ends where a segment
// does not start at the previous one's end), each as its start points.
std::vector<std::vector<GeoPoint>> Loops(const std::vector<GeoSeg>& segs) {
  std::vector<std::vector<GeoPoint>> loops;
  for (size_t k = 0; k < segs.size(); ++k) {
    const GeoPoint start{segs[k].x1, segs[k].y1};
    if (loops.empty() || k == 0 || !NearPoint(start, {segs[k - 1].x2, segs[k - 1].y2}, 0.001f)) loops.emplace_back();
    loops.back().push_back(start);
  }
  loops.erase(std::remove_if(loops.begin(), loops.end(), [](const auto& l) { return l.size() < 3; }), loops.end());
  return loops;
}

// The closed pieces of the outline `pts` outside the polygon `cut`;
// `crossed` tells whether the two cross (a piece is cut off).
std::vector<std::vector<GeoPoint>> PiecesOutside(const std::vector<GeoPoint>& pts, const std::vector<GeoPoint>& cut,
                                                 bool& crossed) {
  RegionWork w;
  w.PerimeterSegments = ClosedChain(CounterClockwise(pts));
  w.CutSegments = ClosedChain(CounterClockwise(cut));
  SplitOutlineByLines(w);
  crossed = w.WallSegments.size() > pts.size();
  BuildRegionsFromPieces(w);
  std::vector<std::vector<GeoPoint>> pieces;
  for (const CpxListRow& row : w.RegionRows) {
    std::vector<GeoPoint> piece;
    for (int32_t k = RowFirst(row); k < RowEnd(row) && static_cast<size_t>(k) < w.CrossSegments.size(); ++k)
      piece.push_back({w.CrossSegments[static_cast<size_t>(k)].X1, w.CrossSegments[static_cast<size_t>(k)].Y1});
    if (piece.size() >= 3) pieces.push_back(piece);
  }
  return pieces;
}

// The closed chain of offset edges with its self-crossings inserted; where
// it crosses itself, the loop with more segments is kept.
std::vector<GeoPoint> CutBackToLargerLoop(const std::vector<GeoSeg>& edges) {
  const size_t m = edges.size();
  struct Cross {
    size_t Edge;
    float Dist;
    GeoPoint P;
  };
  std::vector<Cross> xs;
  for (size_t i = 0; i < m; ++i)
    for (size_t j = 0; j < m; ++j) {
      if (j == i || j == (i + 1) % m || i == (j + 1) % m) continue;
      GeoPoint p;
      if (!Crossing(edges[i], edges[j], p)) continue;
      const GeoPoint a{edges[i].x1, edges[i].y1}, b{edges[i].x2, edges[i].y2};
      // A crossing at an edge's own corner is no self-crossing.
      if (NearPoint(p, a, 0.001f) || NearPoint(p, b, 0.001f)) continue;
      xs.push_back({i, std::hypot(p.x - a.x, p.y - a.y), p});
    }
  std::sort(xs.begin(), xs.end(), [](const Cross& a, const Cross& b) {
    return a.Edge != b.Edge ? a.Edge < b.Edge : a.Dist < b.Dist;
  });
  std::vector<GeoPoint> chain;
  for (size_t i = 0, k = 0; i < m; ++i) {
    chain.push_back({edges[i].x1, edges[i].y1});
    for (; k < xs.size() && xs[k].Edge == i; ++k) chain.push_back(xs[k].P);
  }
  const size_t n = chain.size();
  size_t first = n, second = n;
  for (size_t i = 0; i < n && first == n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (NearPoint(chain[i], chain[j], 0.001f)) {
        first = i, second = j;
        break;
      }
  if (first == n) return chain;
  // A walk goes on from each segment's end at the last point there.
  auto walk = [&chain, n](size_t from) {
    std::vector<GeoPoint> loop{chain[from]};
    for (size_t at = from, steps = 0; steps < n; ++steps) {
      const GeoPoint end = chain[(at + 1) % n];
      if (NearPoint(end, chain[from], 0.001f)) return loop;
      size_t next = n - 1;
      while (!NearPoint(chain[next], end, 0.001f)) --next;
      loop.push_back(chain[next]);
      at = next;
    }
    return std::vector<GeoPoint>{};
  };
  const std::vector<GeoPoint> a = walk(first), b = walk(second);
  return a.size() > b.size() ? a : b;
}

// A piece of a room's exterior: state 0 general, 1 fold-back.
struct Piece {
  int32_t State = 0, Kind = 0, Object = 0;
  GeoSeg S;
};

struct RoomRun {
  PlanModel& M;
  const OuterPartConditions& C;
  const FiniRoomView& V;
  std::vector<CpxOuterFaceSec>& Parts;
  std::vector<CpxOuterFaceSec>& Whole;
  int32_t Group = kFirstBeamGroup;

  std::vector<GeoPoint> Outline() const {
    std::vector<GeoPoint> pts;
    for (int32_t k = 0; k < V.LineCount(); ++k) pts.push_back({V.Line(k).X1, V.Line(k).Y1});
    return pts;
  }
  GeoSeg LineSeg(int32_t k) const {
    const CpxRoomLine &a = V.Line(k), &b = V.NextLine(k);
    return {a.X1, a.Y1, b.X1, b.Y1};
  }
  std::string ObjectName(int32_t o) const {
    const auto& objs = M.Cur().PlanObjects;
    return o >= 0 && static_cast<size_t>(o) < objs.size() ? objs[static_cast<size_t>(o)].Name : std::string();
  }

  static CpxOuterFaceSec Part(int32_t state, int32_t kind, int32_t object, int32_t group, bool shown,
                              const GeoSeg& s) {
    CpxOuterFaceSec p;
    p.Fold = state;
    p.Kind = kind;
    p.Reference = object;
    p.Group = group;
    p.Shown = shown ? 1 : 0;
    p.X1 = s.x1, p.Y1 = s.y1, p.X2 = s.x2, p.Y2 = s.y2;
    return p;
  }

  // General pieces: the zone's faces (and those of earlier zones) lying
  // on the room's outline.
  void GeneralPieces(const std::vector<CpxRoomLine>& faces, int32_t end, std::vector<Piece>& pieces) {
    std::vector<Piece> segs;
    for (int32_t k = end - 1; k >= 0; --k) {
      const CpxRoomLine& f = faces[static_cast<size_t>(k)];
      segs.push_back({0, f.Kind, f.Back, {f.X2, f.Y2, f.X1, f.Y1}});
    }
    std::vector<GeoPoint> wide = OffsetPerimeterPolygon(Outline(), 0.01f);
    if (wide.size() < 3) wide = Outline();
    LoadWorkOutline(wide);
    std::vector<std::pair<bool, bool>> in;
    bool any = false;
    for (const Piece& s : segs) {
      in.push_back({Inside(s.S.x1, s.S.y1), Inside(s.S.x2, s.S.y2)});
      any = any || in.back().first || in.back().second;
    }
    const int32_t n = V.LineCount();
    if (!any) {
      // Faces that pass through the room: the stretch between two
      // crossings with its outline.
      for (const Piece& s : segs) {
        std::vector<std::pair<float, GeoPoint>> xs;
        for (int32_t k = 0; k < n; ++k) {
          GeoPoint p;
          if (Crossing(s.S, LineSeg(k), p)) xs.push_back({std::hypot(p.x - s.S.x1, p.y - s.S.y1), p});
        }
        std::sort(xs.begin(), xs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t j = 1; j < xs.size(); ++j) {
          Piece p = s;
          p.S = {xs[j - 1].second.x, xs[j - 1].second.y, xs[j].second.x, xs[j].second.y};
          pieces.push_back(p);
        }
      }
      return;
    }
    for (size_t i = 0; i < segs.size(); ++i) {
      Piece p = segs[i];
      const auto [a, b] = in[i];
      if (!a && !b) continue;
      if (!(a && b)) {
        // The outside end moves to the first crossing off the inside end.
        const GeoPoint keep = a ? GeoPoint{p.S.x1, p.S.y1} : GeoPoint{p.S.x2, p.S.y2};
        for (int32_t k = 0; k < n; ++k) {
          GeoPoint x;
          if (!Crossing(p.S, LineSeg(k), x) || NearPoint(x, keep, 0.001f)) continue;
          if (a)
            p.S.x2 = x.x, p.S.y2 = x.y;
          else
            p.S.x1 = x.x, p.S.y1 = x.y;
          break;
        }
      }
      pieces.push_back(p);
    }
  }

  // The room's outline cut by the inner boundary of the strip.
  RegionWork SplitRoomBy(const std::vector<GeoPoint>& inner) {
    RegionWork w;
    const std::vector<GeoPoint> pts = Outline();
    const bool flip = SignedArea(pts) < 0;
    const int32_t n = V.LineCount();
    for (int32_t i = 0; i < n; ++i) {
      const int32_t k = flip ? n - 1 - i : i;
      GeoSeg s = LineSeg(k);
      if (flip) std::swap(s.x1, s.x2), std::swap(s.y1, s.y2);
      RegionSeg r;
      r.Element = V.Line(k).Back;
      r.Flag = V.Line(k).Kind;
      r.Index = k;
      r.X1 = s.x1, r.Y1 = s.y1, r.X2 = s.x2, r.Y2 = s.y2;
      w.PerimeterSegments.push_back(r);
    }
    w.CutSegments = ClosedChain(CounterClockwise(inner));
    SplitOutlineByLines(w);
    return w;
  }

  // Wall pieces of the outline inside the strip, on walls that have no
  // general piece, merged into runs of one wall and direction.
  void WallFoldPieces(const std::vector<GeoPoint>& perimeter, std::vector<Piece>& pieces) {
    std::vector<GeoPoint> back(perimeter.rbegin(), perimeter.rend());
    const std::vector<GeoPoint> inner = OffsetPerimeterPolygon(back, C.Fold[0]);
    if (inner.size() < 3) return;
    RegionWork w = SplitRoomBy(inner);
    LoadWorkOutline(inner);
    std::vector<RegionSeg>& ws = w.WallSegments;
    std::vector<bool> free(ws.size(), false);
    for (size_t k = 0; k < ws.size(); ++k) {
      const RegionSeg& s = ws[k];
      if (s.Flag != kWall || Inside((s.X1 + s.X2) / 2, (s.Y1 + s.Y2) / 2)) continue;
      free[k] = std::none_of(pieces.begin(), pieces.end(), [&s](const Piece& p) { return p.Object == s.Element; });
    }
    for (size_t k = 0; k < ws.size(); ++k) {
      if (!free[k]) continue;
      free[k] = false;
      Piece run{1, kWall, ws[k].Element, {ws[k].X1, ws[k].Y1, ws[k].X2, ws[k].Y2}};
      const float dir = AngleOf({run.S.x1, run.S.y1}, {run.S.x2, run.S.y2});
      for (size_t j = (k + 1) % ws.size(), steps = 0; steps < ws.size() && free[j]; j = (j + 1) % ws.size(), ++steps) {
        if (ws[j].Element != run.Object ||
            !SameDirection(AngleOf({run.S.x2, run.S.y2}, {ws[j].X2, ws[j].Y2}), dir, 0.1f))
          break;
        free[j] = false;
        run.S.x2 = ws[j].X2, run.S.y2 = ws[j].Y2;
      }
      pieces.push_back(run);
    }
  }

  void WallColumnParts(const std::vector<CpxRoomLine>& faces, int32_t end, const std::vector<GeoPoint>& perimeter) {
    std::vector<Piece> pieces;
    GeneralPieces(faces, end, pieces);
    WallFoldPieces(perimeter, pieces);
    int32_t group = kFirstWallGroup;
    for (size_t k = 0; k < pieces.size(); ++k) {
      const Piece& p = pieces[k];
      const std::string name = ObjectName(p.Object);
      if (!name.empty() && name[0] == '-') continue;
      if (!name.empty() && name[0] == '*' && name.find("LGS外") == std::string::npos) continue;
      if (p.State == 1 && std::any_of(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(k),
                                      [&p](const Piece& q) { return q.Object == p.Object; }))
        continue;
      const bool shown = p.State == 1 ? C.FoldWalls : p.Kind == kWall ? C.WallFaces : p.Kind == kColumn && C.ColumnFaces;
      Parts.push_back(Part(p.State, p.Kind, p.Object, group++, shown, p.S));
    }
  }

  // A plan object's reference-line key (none for a position outside the
  // list).
  int32_t LineKeyOf(int32_t o) const {
    const auto& objs = M.Cur().PlanObjects;
    return o >= 0 && static_cast<size_t>(o) < objs.size() ? objs[static_cast<size_t>(o)].Source : kNoLine;
  }

  // The room's beams, one key each (the beam's object and its line key),
  // in the order of the room's beam pieces; beams hidden above the ceiling
  // are left out.
  std::vector<BeamKey> BeamKeys() const {
    std::vector<BeamKey> keys;
    for (int32_t k = V.B0; k < V.B1; ++k) {
      const RoomPartRec& p = V.Beams[static_cast<size_t>(k)];
      if (FiniRoomView::PieceDropped(p)) continue;
      const BeamKey key{p.Member, LineKeyOf(p.Member)};
      if (std::none_of(keys.begin(), keys.end(), [&key](const BeamKey& q) { return q.Object == key.Object && q.Line == key.Line; }))
        keys.push_back(key);
    }
    return keys;
  }

  // The first run of the key's pieces, merged into straight runs.
  std::vector<GeoSeg> BeamRun(const BeamKey& key) const {
    std::vector<GeoSeg> run;
    for (int32_t k = V.B0; k < V.B1; ++k) {
      const RoomPartRec& p = V.Beams[static_cast<size_t>(k)];
      if (FiniRoomView::PieceDropped(p)) continue;
      if (p.Member == key.Object && LineKeyOf(p.Member) == key.Line)
        run.push_back({p.X1, p.Y1, p.X2, p.Y2});
      else if (!run.empty())
        break;
    }
    return MergeRuns(run);
  }

  // General beam parts: a beam on the line of an exterior wall gives the
  // strip of its underside from the exterior face to its inner side (or
  // its whole outline when no single side lies on the faces).
  void GeneralBeamParts(std::vector<BeamKey>& keys, const std::vector<CpxRoomLine>& faces, const OutFacedZoneRec& zone) {
    std::vector<GeoSeg> zoneFaces;
    for (int32_t k = zone.First; k < zone.End; ++k) {
      const CpxRoomLine& f = faces[static_cast<size_t>(k)];
      zoneFaces.push_back({f.X1, f.Y1, f.X2, f.Y2});
    }
    auto onFaces = [&zoneFaces](float x, float y) {
      return std::any_of(zoneFaces.begin(), zoneFaces.end(), [x, y](const GeoSeg& f) { return OnSegment(f, {x, y}); });
    };
    for (BeamKey& key : keys) {
      const bool onWallLine = std::any_of(faces.begin(), faces.end(), [this, &key](const CpxRoomLine& f) {
        return f.Kind == kWall && LineKeyOf(f.Back) == key.Line;
      });
      if (!onWallLine) continue;
      const std::vector<GeoSeg> run = BeamRun(key);
      M.Edit.MemberEndA = M.Edit.MemberEndB = {9999, 9999};
      GetMemberEndPoints(M, key.Object);
      const GeoPoint a = M.Edit.MemberEndA, b = M.Edit.MemberEndB;
      const bool axisKnown = a.x < 9000 && b.x < 9000;
      const GeoSeg axis = ExtendedSegment(a.x, a.y, b.x, b.y, 10);
      std::vector<size_t> sides;
      for (size_t k = 0; k < run.size(); ++k) {
        const GeoSeg& s = run[k];
        GeoPoint x;
        if (axisKnown && Crossing(ExtendedSegment(s.x1, s.y1, s.x2, s.y2, 10), axis, x)) continue;
        if (onFaces(s.x1, s.y1) && onFaces(s.x2, s.y2)) sides.push_back(k);
      }
      std::vector<GeoSeg> outline = run;
      if (sides.size() == 1) {
        const GeoSeg& s = run[sides[0]];
        const GeoPoint ps{s.x1, s.y1}, pe{s.x2, s.y2};
        const GeoPoint qe = AcrossBeam(run, sides[0], pe), qs = AcrossBeam(run, sides[0], ps);
        outline = {{ps.x, ps.y, pe.x, pe.y}, {pe.x, pe.y, qe.x, qe.y}, {qe.x, qe.y, qs.x, qs.y}, {qs.x, qs.y, ps.x, ps.y}};
      }
      for (const GeoSeg& s : outline) Parts.push_back(Part(0, kBeam, key.Object, Group, C.BeamFaces, s));
      ++Group;
      key.General = !outline.empty();
    }
  }

  // Where the perpendicular to side `k` through p first meets another side
  // of the beam (p itself when none does).
  static GeoPoint AcrossBeam(const std::vector<GeoSeg>& run, size_t k, const GeoPoint& p) {
    const GeoSeg& s = run[k];
    const float len = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    if (len <= 0) return p;
    const float nx = -(s.y2 - s.y1) / len * 100, ny = (s.x2 - s.x1) / len * 100;
    const GeoSeg across{p.x - nx, p.y - ny, p.x + nx, p.y + ny};
    GeoPoint best = p;
    float nearest = 1e9f;
    for (size_t j = 0; j < run.size(); ++j) {
      GeoPoint x;
      if (j == k || !Crossing(ExtendedSegment(run[j].x1, run[j].y1, run[j].x2, run[j].y2, 10), across, x)) continue;
      const float d = std::hypot(x.x - p.x, x.y - p.y);
      if (d > 0.001f && d < nearest) nearest = d, best = x;
    }
    return best;
  }

  // Every beam's outline as whole-beam parts, one group a beam; the beams
  // that gave no general parts get the pieces of their outline within the
  // fold-back strip.
  void BeamParts(const std::vector<CpxRoomLine>& faces, const OutFacedZoneRec& zone,
                 const std::vector<GeoPoint>& perimeter) {
    std::vector<BeamKey> keys = BeamKeys();
    GeneralBeamParts(keys, faces, zone);
    for (const BeamKey& key : keys) {
      for (const GeoSeg& s : BeamRun(key)) Whole.push_back(Part(0, kBeam, key.Object, Group, C.WholeBeams, s));
      ++Group;
    }
    const std::vector<GeoPoint> inner = OffsetPerimeterPolygon(perimeter, C.Fold[1]);
    if (inner.size() < 3) return;
    for (const BeamKey& key : keys) {
      if (key.General) continue;
      for (const std::vector<GeoPoint>& loop : Loops(BeamRun(key)))
        FoldRegions(loop, inner, kBeam, key.Object, C.FoldBeams);
    }
  }

  // The closed pieces of the outline `pts` outside the strip's inner
  // boundary, one group each.
  void FoldRegions(const std::vector<GeoPoint>& pts, const std::vector<GeoPoint>& inner, int32_t kind, int32_t object,
                   bool shown) {
    bool crossed = false;
    for (const std::vector<GeoPoint>& piece : PiecesOutside(pts, inner, crossed)) {
      for (size_t k = 0; k < piece.size(); ++k) {
        const GeoPoint &a = piece[k], &b = piece[(k + 1) % piece.size()];
        Parts.push_back(Part(1, kind, object, Group, shown, {a.x, a.y, b.x, b.y}));
      }
      ++Group;
    }
  }

  // The room's ceiling areas: its outline less the underside of each beam
  // that crosses it, one area for each piece left.
  std::vector<std::vector<GeoPoint>> CeilingAreas() const {
    std::vector<std::vector<GeoPoint>> areas{Outline()};
    for (const BeamKey& key : BeamKeys()) {
      const std::vector<GeoSeg> run = BeamRun(key);
      if (run.size() <= 2) continue;
      for (const std::vector<GeoPoint>& loop : Loops(run)) {
        std::vector<std::vector<GeoPoint>> next;
        for (const std::vector<GeoPoint>& area : areas) {
          bool crossed = false;
          const std::vector<std::vector<GeoPoint>> pieces = PiecesOutside(area, loop, crossed);
          if (!crossed)
            next.push_back(area);
          else
            next.insert(next.end(), pieces.begin(), pieces.end());
        }
        areas = std::move(next);
      }
    }
    return areas;
  }

  void CeilingFloorParts(const std::vector<GeoPoint>& perimeter) {
    const std::vector<std::vector<GeoPoint>> areas = CeilingAreas();
    for (const std::vector<GeoPoint>& area : areas) {
      for (size_t k = 0; k < area.size(); ++k) {
        const GeoPoint &a = area[k], &b = area[(k + 1) % area.size()];
        Whole.push_back(Part(0, kCeiling, 0, Group, C.WholeCeilings, {a.x, a.y, b.x, b.y}));
      }
      ++Group;
    }
    const std::vector<GeoPoint> ceilingInner = OffsetPerimeterPolygon(perimeter, C.Fold[2]);
    if (ceilingInner.size() >= 3)
      for (const std::vector<GeoPoint>& area : areas) FoldRegions(area, ceilingInner, kCeiling, 0, C.FoldCeilings);
    const std::vector<GeoPoint> floorInner = OffsetPerimeterPolygon(perimeter, C.Fold[3]);
    if (floorInner.size() >= 3) FoldRegions(Outline(), floorInner, kFloorPart, 0, C.FoldFloors);
  }
};

}  // namespace

std::vector<GeoPoint> OffsetPerimeterPolygon(const std::vector<GeoPoint>& in, float width) {
  // 1. Thinning: points on a straight run (within 1 degree) and repeated
  // points are dropped.
  std::vector<GeoPoint> src;
  for (const GeoPoint& p : in)
    if (src.empty() || !NearPoint(src.back(), p, 0.001f)) src.push_back(p);
  while (src.size() > 1 && NearPoint(src.front(), src.back(), 0.001f)) src.pop_back();
  const size_t n = src.size();
  std::vector<GeoPoint> pts;
  for (size_t u = 0; u < n;) {
    pts.push_back(src[u]);
    const float dir = AngleOf(src[u], src[(u + 1) % n]);
    size_t f = u + 1;
    while (f < n && SameDirection(AngleOf(src[f], src[(f + 1) % n]), dir, 1.0f)) ++f;
    u = f;
  }
  if (pts.size() < 3) return {};
  // 2, 3. Each edge moved along its perpendicular, inward for a width
  // below 0, found by a probe 0.1 from its middle.
  LoadWorkOutline(pts);
  const size_t m = pts.size();
  std::vector<GeoSeg> lines(m);
  for (size_t w = 0; w < m; ++w) {
    const GeoPoint a = pts[w], b = pts[(w + 1) % m];
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    const GeoPoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const float nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
    GeoPoint probe{mid.x + nx * 0.1f, mid.y + ny * 0.1f};
    if (!Inside(probe.x, probe.y)) probe = {mid.x - nx * 0.1f, mid.y - ny * 0.1f};
    const float d = std::fabs(width);
    GeoPoint p1{mid.x + nx * d, mid.y + ny * d}, p2{mid.x - nx * d, mid.y - ny * d};
    for (GeoPoint* p : {&p1, &p2}) {
      if (std::fabs(p->x - probe.x) < 0.005f) p->x = probe.x;
      if (std::fabs(p->y - probe.y) < 0.005f) p->y = probe.y;
    }
    const double d1 = std::hypot(p1.x - probe.x, p1.y - probe.y), d2 = std::hypot(p2.x - probe.x, p2.y - probe.y);
    const GeoPoint o = (width < 0) == (d1 <= d2) ? p1 : p2;
    const float ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    lines[w] = {o.x - ux * 100, o.y - uy * 100, o.x + ux * 100, o.y + uy * 100};
  }
  // 4. Each moved edge runs from its crossing with its predecessor to its
  // crossing with its successor.
  std::vector<GeoSeg> edges(m);
  for (size_t w = 0; w < m; ++w) {
    GeoPoint a{lines[w].x1, lines[w].y1}, b{lines[w].x2, lines[w].y2}, x;
    if (Crossing(lines[(w + m - 1) % m], lines[w], x)) a = x;
    if (Crossing(lines[w], lines[(w + 1) % m], x)) b = x;
    edges[w] = {a.x, a.y, b.x, b.y};
  }
  return CutBackToLargerLoop(edges);
}

bool CreateZoneOuterParts(PlanModel& m, const OutFacedZoneRec& zone, const std::vector<GeoPoint>& perimeter,
                          const OuterPartConditions& c) {
  PlanFloor& f = m.Cur();
  const std::vector<CpxRoomLine>& faces = f.OuterFaceLines;
  if (zone.First < 0 || zone.First > zone.End || static_cast<size_t>(zone.End) > faces.size()) return false;
  std::vector<GeoPoint> outline;
  for (int32_t k = zone.First; k < zone.End; ++k)
    outline.push_back({faces[static_cast<size_t>(k)].X1, faces[static_cast<size_t>(k)].Y1});
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  const size_t lineCount = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines).size();
  std::vector<bool> in(rooms.size(), false);
  LoadWorkOutline(outline);
  for (size_t i = 0; i < rooms.size(); ++i) {
    const CpxRoom& r = rooms[i];
    // A room whose outline run lies outside the floor's lines is skipped.
    const bool sound = r.Lines.First >= 0 && r.Lines.End - r.Lines.First >= 3 && static_cast<size_t>(r.Lines.End) <= lineCount;
    in[i] = r.Kind == 0 && sound && outline.size() >= 3 && Inside(r.InnerX / 1000.0f, r.InnerY / 1000.0f);
  }
  std::vector<CpxOuterFaceSec> parts = FloorOuterParts(f, false), whole = FloorOuterParts(f, true);
  for (size_t i = 0; i < rooms.size(); ++i) {
    if (!in[i]) continue;
    CpxRoom& r = rooms[i];
    const FiniRoomView v(f, static_cast<int32_t>(i));
    RoomRun run{m, c, v, parts, whole};
    r.Exterior[0] = static_cast<int32_t>(parts.size());
    r.Exterior[2] = static_cast<int32_t>(whole.size());
    run.WallColumnParts(faces, zone.End, perimeter);
    run.BeamParts(faces, zone, perimeter);
    run.CeilingFloorParts(perimeter);
    r.Exterior[1] = static_cast<int32_t>(parts.size());
    r.Exterior[3] = static_cast<int32_t>(whole.size());
  }
  for (CpxOuterFaceSec& p : parts) p.State = 0;
  for (CpxOuterFaceSec& p : whole) p.State = 0;
  WriteFloorOuterParts(f, false, parts);
  WriteFloorOuterParts(f, true, whole);
  WriteRoomList(f, kFiniRooms, rooms);
  return true;
}

}  // namespace vorb
