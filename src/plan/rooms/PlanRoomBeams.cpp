#include "plan/rooms/PlanRoomBeams.h"

#include <cmath>

#include "common/Numerics.h"
#include "common/OutlineKernel.h"
#include "common/PlanHelpers.h"
#include "common/UserIO.h"
#include "plan/network/PlanRegions.h"
#include "plan/rooms/PlanRoomGroups.h"
#include "plan/rooms/PlanRoomOpenings.h"
#include "plan/section/PlanSectionGeometry.h"

namespace vorb {

namespace {

constexpr int32_t kChainLimit = 10000;

bool NearPt(const GeoPoint& a, const GeoPoint& b, float tol) {
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

GeoPoint Start(const GeoSeg& s) { return {s.x1, s.y1}; }
GeoPoint End(const GeoSeg& s) { return {s.x2, s.y2}; }
GeoPoint Mid(const GeoSeg& s) { return {(s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2}; }

// The number between the first from and the first to after it.
bool NumberBetween(const std::string& s, char from, char to, size_t after, bool report, float& v) {
  const size_t a = s.find(from, after);
  const size_t b = a == std::string::npos ? std::string::npos : s.find(to, a + 1);
  const std::string text = a == std::string::npos ? std::string() : s.substr(a + 1, b == std::string::npos ? b : b - a - 1);
  if (report) return ReadRoomNumber(text, v);
  double d = 0;
  if (!TryTextToReal(text, d)) return false;
  v = static_cast<float>(d);
  return true;
}

void LoadWorkOutlineFromRoomLines(const std::vector<CpxRoomLine>& lines) {
  CpxWorkOutline.Resize(static_cast<int32_t>(lines.size()));
  for (size_t k = 0; k < lines.size(); ++k) CpxWorkOutline.X[k] = lines[k].X1, CpxWorkOutline.Y[k] = lines[k].Y1;
}

void LoadWorkOutline(const std::vector<GeoPoint>& pts) {
  CpxWorkOutline.Resize(static_cast<int32_t>(pts.size()));
  for (size_t k = 0; k < pts.size(); ++k) CpxWorkOutline.X[k] = pts[k].x, CpxWorkOutline.Y[k] = pts[k].y;
}

bool InsideWorkOutline(const GeoPoint& p) {
  IntersectMode = kIntersectWithEnds;
  return PointInOutline(p.x, p.y, 300);
}

// Of the two points at distance r from c across g: the one nearer ref
// (the second at equal distances) and the other; coordinates within snap
// of c's take them first.
void AcrossPoints(const GeoSeg& g, const GeoPoint& c, float r, const GeoPoint& ref, float snap, GeoPoint& nearer,
                  GeoPoint& other) {
  GeoPoint a, b;
  PerpendicularPoints(g, c, r, a, b);
  a = SnapTo(a, c, snap);
  b = SnapTo(b, c, snap);
  nearer = NearerTo(ref, a, b);
  other = Dist(a, ref) < Dist(b, ref) ? b : a;
}

std::vector<GeoPoint> ChainPoints(const std::vector<CpxRoomMember>& beams, const MemberRun& run) {
  std::vector<GeoPoint> pts;
  for (size_t k : run.Records) pts.push_back({beams[k].X, beams[k].Y});
  return pts;
}

// The pieces of one beam part: every point a copy of the template.
void AppendPart(std::vector<CpxRoomMember>& out, const CpxRoomMember& tmpl, const std::vector<GeoPoint>& pts,
                int32_t chain) {
  for (const GeoPoint& q : pts) {
    CpxRoomMember b = tmpl;
    b.State = 0;
    b.LineLink = 0;
    b.Chain = chain;
    b.X = q.x;
    b.Y = q.y;
    out.push_back(b);
  }
}

// A point where a face cuts a room line, away from the line's ends.
struct CutPoint {
  GeoPoint P;
  int32_t Line = 0;
  float Along = 0;
};

// The room lines split at the points where the faces cut them: every
// line, then a piece from each of its cut points on (nearest its start
// first), each ending where the next begins.
std::vector<GeoPoint> SplitRoomLineStarts(const std::vector<CpxRoomLine>& lines, const std::vector<GeoSeg>& faces) {
  std::vector<CutPoint> cuts;
  for (const GeoSeg& f : faces)
    for (size_t i = 0; i < lines.size(); ++i) {
      const GeoSeg l = SegOf(lines[i]);
      GeoPoint x;
      if (!IntersectSegments(f, l, x)) continue;
      if (NearPt(x, Start(l), 0.001f) || NearPt(x, End(l), 0.001f)) continue;
      cuts.push_back({x, static_cast<int32_t>(i), Dist(Start(l), x)});
    }
  std::vector<GeoPoint> starts;
  for (size_t i = 0; i < lines.size(); ++i) {
    starts.push_back({lines[i].X1, lines[i].Y1});
    std::vector<const CutPoint*> on;
    for (const CutPoint& c : cuts)
      if (c.Line == static_cast<int32_t>(i)) on.push_back(&c);
    // Nearest the start first; a later point wins only when strictly nearer.
    while (!on.empty()) {
      size_t best = 0;
      for (size_t k = 1; k < on.size(); ++k)
        if (on[k]->Along < on[best]->Along) best = k;
      starts.push_back(on[best]->P);
      on.erase(on.begin() + static_cast<std::ptrdiff_t>(best));
    }
  }
  return starts;
}

// The new beam's outline: face 0, the outline from face 0's end to face
// 1's start, face 1, the outline from face 1's end back to face 0's start.
std::vector<GeoPoint> NewBeamOutline(const std::vector<GeoPoint>& starts, const std::vector<GeoSeg>& faces) {
  std::vector<GeoPoint> pts;
  const size_t n = starts.size();
  auto walk = [&](const GeoPoint& from, const GeoPoint& to) {
    size_t j = n;
    for (size_t k = 0; k < n && j == n; ++k)
      if (NearPt(starts[k], from, 0.001f)) j = k;
    if (j == n) return;
    for (size_t step = 1; step <= n; ++step) {
      const GeoPoint& q = starts[(j + step) % n];
      if (NearPt(q, to, 0.001f)) break;
      pts.push_back(q);
    }
  };
  pts.push_back(Start(faces[0]));
  pts.push_back(End(faces[0]));
  walk(End(faces[0]), Start(faces[1]));
  pts.push_back(Start(faces[1]));
  pts.push_back(End(faces[1]));
  walk(End(faces[1]), Start(faces[0]));
  return pts;
}

// Where a part of the new beam and a part of a placed one overlap: the
// parts of the shallower one left outside the deeper one, and the deeper
// one's outline with the crossing points added.
struct OverlapCut {
  std::vector<std::vector<GeoPoint>> Left;
  std::vector<GeoPoint> Kept;
};

OverlapCut CutBeamOverlap(const std::vector<GeoPoint>& newPart, const std::vector<GeoPoint>& oldPart, bool newWins) {
  RegionWork rw;
  rw.PerimeterSegments = ClosedChain(newPart);
  rw.CutSegments = ClosedChain(oldPart);
  SplitOutlineByLines(rw);
  if (newWins) {
    // The old beam is walked outside the new one.
    std::swap(rw.WallSegments, rw.RegionSegments);
    for (RegionSeg& g : rw.WallSegments) g.Mark = 0;
    for (RegionSeg& g : rw.RegionSegments) g.Mark = 0;
  }
  BuildRegionsFromPieces(rw);
  OverlapCut out;
  for (const CpxListRow& row : rw.RegionRows) {
    std::vector<GeoPoint> part;
    for (int32_t k = RowFirst(row); k < RowEnd(row) && k < static_cast<int32_t>(rw.CrossSegments.size()); ++k) {
      const RegionSeg& e = rw.CrossSegments[static_cast<size_t>(k)];
      if (e.Mark == 0) part.push_back({e.X1, e.Y1});
    }
    if (part.size() >= 3) out.Left.push_back(std::move(part));
  }
  for (const RegionSeg& g : rw.RegionSegments)
    if (g.Mark == 0) out.Kept.push_back({g.X1, g.Y1});
  return out;
}

// A part of a beam with the piece its points copy.
struct BeamPart {
  CpxRoomMember Tmpl;
  std::vector<GeoPoint> Pts;
};

// The placed beams and the new one (template tmpl, outline pts) with their
// overlaps cut: the deeper keeps the overlap; every part left is a part of
// its own, the placed beams' parts first.
std::vector<BeamPart> CutOverlaps(const std::vector<CpxRoomMember>& beams, const CpxRoomMember& tmpl,
                                  const std::vector<GeoPoint>& pts) {
  std::vector<std::vector<GeoPoint>> newParts{pts};
  std::vector<BeamPart> parts;
  for (const MemberRun& run : MemberRuns(beams, kFirstBeamChain)) {
    const CpxRoomMember& t = beams[run.Records.front()];
    std::vector<GeoPoint> old = ChainPoints(beams, run);
    if (t.Depth < tmpl.Depth) {
      std::vector<std::vector<GeoPoint>> oldParts{old};
      for (std::vector<GeoPoint>& np : newParts) {
        std::vector<std::vector<GeoPoint>> left;
        for (const std::vector<GeoPoint>& op : oldParts) {
          OverlapCut c = CutBeamOverlap(np, op, true);
          for (auto& l : c.Left) left.push_back(std::move(l));
          if (!c.Kept.empty()) np = std::move(c.Kept);
        }
        oldParts = std::move(left);
      }
      for (auto& op : oldParts) parts.push_back({t, std::move(op)});
    } else {
      std::vector<std::vector<GeoPoint>> left;
      for (const std::vector<GeoPoint>& np : newParts) {
        OverlapCut c = CutBeamOverlap(np, old, false);
        for (auto& l : c.Left) left.push_back(std::move(l));
        if (!c.Kept.empty()) old = std::move(c.Kept);
      }
      newParts = std::move(left);
      parts.push_back({t, std::move(old)});
    }
  }
  for (auto& np : newParts) parts.push_back({tmpl, std::move(np)});
  return parts;
}

}  // namespace

bool ReadBeamItem(const std::string& item, BeamItem& b, bool report) {
  const size_t x = item.find('x');
  if (!NumberBetween(item, '[', 'x', 0, report, b.Width)) return false;
  if (x == std::string::npos) return report ? ReadRoomNumber(std::string(), b.Depth) : false;
  if (!NumberBetween(item, 'x', ']', x, report, b.Depth)) return false;
  b.Structure = item.find("St") != std::string::npos;
  return true;
}

void GetRoomLineEnds(const RoomWork& w, RoomModeState& st, int32_t i) {
  if (i < 0 || i >= static_cast<int32_t>(w.Lines.size())) return;
  st.BeamReference = SegOf(w.Lines[static_cast<size_t>(i)]);
}

std::vector<GeoSeg> ClipBeamFacesToRoom(const std::vector<CpxRoomLine>& lines, const std::vector<GeoSeg>& faces) {
  std::vector<GeoSeg> out;
  for (const GeoSeg& f : faces) {
    ExtendSegment(f.x1, f.y1, f.x2, f.y2, 100);
    const GeoSeg g = CpxWorkLine;
    bool haveS = false, haveE = false;
    GeoPoint s, e;
    for (const CpxRoomLine& l : lines) {
      GeoPoint x;
      if (!IntersectSegments(g, SegOf(l), x)) continue;
      if (!haveS || Dist(x, Start(g)) < Dist(s, Start(g))) s = x, haveS = true;
      if (!haveE || Dist(x, End(g)) < Dist(e, End(g))) e = x, haveE = true;
    }
    if (!haveS || !haveE) return {};
    out.push_back({s.x, s.y, e.x, e.y});
  }
  return out;
}

bool TrackBeam(const PlanModel& m, RoomModeState& st, int32_t x, int32_t y) {
  BeamItem item;
  if (st.ListIndex < 0 || !ReadBeamItem(st.ListItem, item, false)) return false;
  const float h = item.Width / 2000;
  const GeoPoint p = RoomPixelToMetres(st, x, y);
  const std::vector<CpxRoomLine>& lines = m.Floor(m.CurFloor).RoomEdit.Lines;
  LoadWorkOutlineFromRoomLines(lines);
  if (!InsideWorkOutline(p)) return false;
  const GeoSeg r = st.BeamReference;
  const GeoPoint rs = Start(r), re = End(r);
  GeoPoint foot;
  if (!FootOn(r, p, 100, foot)) return false;
  const float d = Dist(foot, p);
  // The parallel to the reference line through the pointer, A at its
  // start's side, B at its end's.
  GeoPoint a, b, other;
  AcrossPoints(r, rs, d, p, 0.01f, a, other);
  AcrossPoints(r, re, d, p, 0.01f, b, other);
  // The axis: 20 m along that parallel, centred on the pointer.
  ExtendSegment(a.x, a.y, b.x, b.y, 100);
  IntersectCircleWorkLine(p.x, p.y, 10);
  const GeoPoint q1 = SnapTo({CircleHits.x1, CircleHits.y1}, p, 0.05f);
  const GeoPoint q2 = SnapTo({CircleHits.x2, CircleHits.y2}, p, 0.05f);
  const GeoPoint a2 = NearerTo(rs, q1, q2), b2 = Dist(q1, rs) < Dist(q2, rs) ? q2 : q1;
  const GeoSeg axis{a2.x, a2.y, b2.x, b2.y};
  GeoPoint c0, c1, c2, c3;
  AcrossPoints(axis, a2, h, rs, 0.01f, c0, c3);
  AcrossPoints(axis, b2, h, re, 0.01f, c1, c2);
  std::vector<GeoSeg> faces = ClipBeamFacesToRoom(lines, {{c0.x, c0.y, c1.x, c1.y}, {c2.x, c2.y, c3.x, c3.y}});
  if (faces.empty()) return false;
  st.BeamFaces = faces;
  st.BeamFacesShown = 1;
  return true;
}

void SnapBeamToLine(const PlanModel& m, RoomModeState& st, int32_t kind) {
  const RoomWork& w = m.Floor(m.CurFloor).RoomEdit;
  const int32_t i = kind == 0 ? st.HoverAux : st.HoverIndex2;
  const std::vector<CpxRoomLine>& hovered = kind == 0 ? w.CentreLines : st.CandidateLines;
  BeamItem item;
  if (st.ListIndex < 0 || !ReadBeamItem(st.ListItem, item, false)) return;
  if (i < 0 || i >= static_cast<int32_t>(hovered.size()) || i >= static_cast<int32_t>(w.Lines.size())) return;
  const GeoSeg t = SegOf(hovered[static_cast<size_t>(i)]);
  const float off = kind == 0 && st.Basis == 0 ? item.Width / 2000 : item.Width / 1000;
  // The side: where the last preview lies, else the room's interior.
  const GeoPoint mid = Mid(t);
  MakePerpendicularLine(t.x1, t.y1, t.x2, t.y2, mid.x, mid.y);
  const GeoSeg perp = CpxWorkLine;
  bool haveSide = false;
  GeoPoint side;
  for (const GeoSeg& f : st.BeamFaces) {
    GeoPoint q;
    if (!IntersectSegments(perp, f, q)) continue;
    if (!haveSide || Dist(q, mid) > Dist(side, mid)) side = q, haveSide = true;
  }
  if (!haveSide) {
    GeoPoint roomSide = mid;
    FootOn(SegOf(w.Lines[static_cast<size_t>(i)]), mid, 100, roomSide);
    GeoPoint q1, q2;
    PerpendicularPoints(t, mid, Dist(roomSide, mid) + 0.01f, q1, q2);
    LoadWorkOutlineFromRoomLines(w.Lines);
    side = InsideWorkOutline(q1) ? q1 : q2;
  }
  GeoPoint e2, s2, other;
  AcrossPoints(t, End(t), off, side, 0.0f, e2, other);
  AcrossPoints(t, Start(t), off, side, 0.0f, s2, other);
  std::vector<GeoSeg> faces =
      ClipBeamFacesToRoom(w.Lines, {SegOf(w.Lines[static_cast<size_t>(i)]), {e2.x, e2.y, s2.x, s2.y}});
  if (!faces.empty()) st.BeamFaces = faces;
}

bool RoundBeamToCorner(std::vector<GeoSeg>& faces, const std::vector<CpxRoomLine>& lines, float distance) {
  bool found = false;
  float best = 0;
  GeoPoint from, to;
  for (const GeoSeg& f : faces)
    for (const CpxRoomLine& l : lines)
      for (const GeoPoint& end : {Start(f), End(f)}) {
        const GeoPoint corner{l.X1, l.Y1};
        const float d = Dist(end, corner);
        if (found && d >= best) continue;
        found = true;
        best = d, from = end, to = corner;
      }
  if (!found || !(distance > best)) return false;
  const float dx = to.x - from.x, dy = to.y - from.y;
  for (GeoSeg& f : faces) f.x1 += dx, f.y1 += dy, f.x2 += dx, f.y2 += dy;
  return true;
}

bool CheckDoubleBeam(const std::vector<CpxRoomMember>& beams, const std::vector<GeoSeg>& faces) {
  for (const MemberRun& run : MemberRuns(beams, kFirstBeamChain)) {
    const std::vector<GeoPoint> pts = ChainPoints(beams, run);
    bool inside = false;
    for (const GeoSeg& f : faces) {
      LoadWorkOutline(pts);
      if (InsideWorkOutline(Mid(f))) inside = true;
    }
    if (!inside) continue;
    // Crossing the beam's faces (its even edges) is a crossing beam.
    bool crosses = false;
    for (size_t k = 0; k < pts.size() && !crosses; k += 2) {
      const GeoPoint& q = pts[(k + 1) % pts.size()];
      const GeoSeg edge{pts[k].x, pts[k].y, q.x, q.y};
      for (const GeoSeg& f : faces) {
        GeoPoint x;
        if (IntersectSegments(f, edge, x)) crosses = true;
      }
    }
    if (!crosses) return false;
  }
  return true;
}

bool PlaceBeam(PlanModel& m, RoomModeState& st) {
  RoomWork& w = m.Cur().RoomEdit;
  float ch = 0, slFl = 0, round = 0;
  if (st.Ch.empty()) {
    ShowMessage(kBeamHeightsMessage);
    return false;
  }
  if (!ReadRoomNumber(st.Ch, ch)) return false;
  if (std::fabs(ch) < 0.01f) {
    ShowMessage(kBeamHeightsMessage);
    return false;
  }
  if (!st.SlFl.empty() && !ReadRoomNumber(st.SlFl, slFl)) return false;
  if (st.RoundToCorner && !ReadRoomNumber(st.ToolMm, round)) return false;
  BeamItem item;
  if (st.ListIndex < 0 || !ReadBeamItem(st.ListItem, item, true) || st.BeamFaces.size() != 2) return false;
  std::vector<GeoSeg> faces = st.BeamFaces;
  if (!CheckDoubleBeam(w.Beams, faces)) {
    ShowMessage(kDoubleBeamMessage);
    return false;
  }
  if (st.RoundToCorner) RoundBeamToCorner(faces, w.Lines, round / 1000);

  // The depth below the ceiling: a structure-based depth counts from the
  // slab above.
  float depth = item.Depth / 1000;
  if (item.Structure) depth -= StoreyHeightOf(m.CurFloor) - (slFl + ch);
  CpxRoomMember tmpl;
  tmpl.Protrusion = std::fabs(depth) < 0.001f || depth < 0 ? -1 : 1;
  tmpl.Third = -1;
  tmpl.LineLink = -1;
  tmpl.One = 1;
  tmpl.Depth = depth;

  const std::vector<GeoPoint> outline = NewBeamOutline(SplitRoomLineStarts(w.Lines, faces), faces);
  // Each part left keeps a chain of its own, numbered from 2500.
  std::vector<CpxRoomMember> pieces;
  int32_t chain = kFirstBeamChain;
  for (const BeamPart& part : CutOverlaps(w.Beams, tmpl, outline)) AppendPart(pieces, part.Tmpl, part.Pts, chain++);
  w.Beams = std::move(pieces);
  LinkBeamEdgesToLines(w);
  st.BeamChainNext = chain;
  return true;
}

void LinkBeamEdgesToLines(RoomWork& w) {
  for (const MemberRun& run : MemberRuns(w.Beams, kFirstBeamChain)) {
    const std::vector<GeoPoint> pts = ChainPoints(w.Beams, run);
    for (size_t k = 0; k < pts.size(); ++k) {
      const GeoPoint& a = pts[k];
      const GeoPoint& b = pts[(k + 1) % pts.size()];
      const GeoPoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
      MakePerpendicularLine(a.x, a.y, b.x, b.y, mid.x, mid.y);
      const GeoSeg perp = CpxWorkLine;
      int32_t link = -1;
      for (size_t i = 0; i < w.Lines.size() && link < 0; ++i) {
        GeoPoint x;
        if (IntersectSegments(perp, SegOf(w.Lines[i]), x) && NearPt(x, mid, 0.01f)) link = static_cast<int32_t>(i);
      }
      w.Beams[run.Records[k]].LineLink = link;
    }
  }
  for (CpxRoomMember& b : w.Beams) b.State = 0;
}

void RenumberBeamChains(std::vector<CpxRoomMember>& beams, int32_t& next) {
  // Each chain's run: pieces of other chains before it begins are passed
  // over, the first one after it has begun ends it.
  std::vector<CpxRoomMember> out;
  std::vector<bool> taken(beams.size(), false);
  size_t left = beams.size();
  int32_t chain = kFirstBeamChain;
  for (int32_t c = kFirstBeamChain; c < kFirstBeamChain + kChainLimit && left > 0; ++c) {
    bool begun = false;
    for (size_t k = 0; k < beams.size(); ++k) {
      if (taken[k] || (beams[k].Chain != c && !begun)) continue;
      if (beams[k].Chain != c) break;
      begun = taken[k] = true;
      --left;
      CpxRoomMember b = beams[k];
      b.State = 0;
      b.Third = -1;
      b.Chain = chain;
      out.push_back(b);
    }
    if (begun) ++chain;
  }
  beams = std::move(out);
  next = chain;
}

}  // namespace vorb
