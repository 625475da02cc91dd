#include "finishing/FiniOuterParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/OutlineKernel.h"
#include "common/PlanHelpers.h"
#include "finishing/FiniOuterQuantities.h"
#include "finishing/FiniRoomView.h"
#include "finishing/FiniWork.h"
#include "plan/model/PlanOpsUtil.h"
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

  // The whole beam faces: the room's pieces of each beam.
  void BeamParts() {
    const int32_t b0 = V.B0, b1 = V.B1;
    std::vector<bool> taken(static_cast<size_t>(std::max(b1 - b0, 0)), false);
    for (int32_t k = b0; k < b1; ++k) {
      if (taken[static_cast<size_t>(k - b0)] || FiniRoomView::PieceDropped(V.Beams[static_cast<size_t>(k)])) continue;
      const int32_t object = V.Beams[static_cast<size_t>(k)].Member;
      for (int32_t j = k; j < b1; ++j) {
        const RoomPartRec& p = V.Beams[static_cast<size_t>(j)];
        if (taken[static_cast<size_t>(j - b0)] || p.Member != object || FiniRoomView::PieceDropped(p)) continue;
        taken[static_cast<size_t>(j - b0)] = true;
        Whole.push_back(Part(0, kBeam, object, Group, C.WholeBeams, {p.X1, p.Y1, p.X2, p.Y2}));
      }
      ++Group;
    }
  }

  // The closed pieces of the room outside the strip's inner boundary.
  void FoldAreas(const std::vector<GeoPoint>& perimeter, float width, int32_t kind, bool shown) {
    std::vector<GeoPoint> back(perimeter.rbegin(), perimeter.rend());
    const std::vector<GeoPoint> inner = OffsetPerimeterPolygon(back, width);
    if (inner.size() < 3) return;
    RegionWork w = SplitRoomBy(inner);
    BuildRegionsFromPieces(w);
    for (const CpxListRow& row : w.RegionRows) {
      for (int32_t k = RowFirst(row); k < RowEnd(row) && static_cast<size_t>(k) < w.CrossSegments.size(); ++k) {
        const RegionSeg& e = w.CrossSegments[static_cast<size_t>(k)];
        Parts.push_back(Part(1, kind, 0, Group, shown, {e.X1, e.Y1, e.X2, e.Y2}));
      }
      ++Group;
    }
  }

  void CeilingFloorParts(const std::vector<GeoPoint>& perimeter) {
    const int32_t n = V.LineCount();
    for (int32_t k = 0; k < n; ++k) Whole.push_back(Part(0, kCeiling, 0, Group, C.WholeCeilings, LineSeg(k)));
    ++Group;
    FoldAreas(perimeter, C.Fold[2], kCeiling, C.FoldCeilings);
    FoldAreas(perimeter, C.Fold[3], kFloorPart, C.FoldFloors);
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
  // 4. Each moved edge starts where it meets its predecessor.
  std::vector<GeoPoint> out;
  for (size_t w = 0; w < m; ++w) {
    GeoPoint p{lines[w].x1, lines[w].y1};
    GeoPoint x;
    if (Crossing(lines[(w + m - 1) % m], lines[w], x)) p = x;
    out.push_back(p);
  }
  return out;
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
    run.BeamParts();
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
