#include "plan/rooms/PlanRoomWalls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/OutlineKernel.h"
#include "common/PlanHelpers.h"
#include "common/UserIO.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/rooms/PlanRoomOffsets.h"

namespace vorb {

namespace {

using planops::Lengthened;
using planops::LoadWorkOutline;

GeoSeg SegOf(const CpxRoomLine& l) { return {l.X1, l.Y1, l.X2, l.Y2}; }

// A candidate line starting at p; its end is set by CloseCandidate.
CpxRoomLine CandidateFrom(const GeoPoint& p) {
  CpxRoomLine l;
  l.X1 = p.x;
  l.Y1 = p.y;
  return l;
}

// Each line ends where the next one starts, the last at the first.
void CloseCandidate(std::vector<CpxRoomLine>& lines) {
  for (size_t k = 0; k < lines.size(); ++k) {
    const CpxRoomLine& n = lines[(k + 1) % lines.size()];
    lines[k].X2 = n.X1;
    lines[k].Y2 = n.Y1;
  }
}

GeoSeg FarFace(const CpxRoomWall& b) { return {b.X[1], b.Y[1], b.X[2], b.Y[2]}; }

bool Meet(const GeoSeg& a, const GeoSeg& b, GeoPoint& p) {
  IntersectMode = kIntersectNormal;
  return IntersectSegments(a, b, p);
}

// The two points at distance r from p on the perpendicular to s through p.
std::pair<GeoPoint, GeoPoint> Across(const GeoSeg& s, const GeoPoint& p, float r) {
  MakePerpendicularLine(s.x1, s.y1, s.x2, s.y2, p.x, p.y);
  IntersectCircleWorkLine(p.x, p.y, r);
  return {{CircleHits.x1, CircleHits.y1}, {CircleHits.x2, CircleHits.y2}};
}

float Dist(const GeoPoint& a, const GeoPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A body of every field zero on the segment: corners 0, 1 at its start,
// 2, 3 at its end.
CpxRoomWall ZeroBody(const CpxOutlineSeg& s) {
  CpxRoomWall b;
  b.X = {s.X1, s.X1, s.X2, s.X2};
  b.Y = {s.Y1, s.Y1, s.Y2, s.Y2};
  return b;
}

// Structure-based walls: the centre lines stay, every room line with a
// wall is re-derived half its thickness inside the centre line, and the
// three lists (room lines, centre lines, bodies) are rebuilt in step, a
// joining segment getting a plain line, a centre line and a zero body.
void LayCentredWalls(RoomWork& w, RoomModeState& st) {
  const size_t n = std::min({w.CentreLines.size(), w.Walls.size(), st.ScratchLines.size()});
  std::vector<CpxRoomLine> shifted;
  for (size_t i = 0; i < n; ++i) {
    CpxRoomLine c = w.CentreLines[i];
    c.Flag = 0;
    if (w.Walls[i].Thickness > 0.001f) {
      c.Flag = 1;
      c.Offset = -w.Walls[i].Thickness / 2;
    }
    shifted.push_back(c);
  }
  const std::vector<CpxOutlineSeg> segs = ShiftMarkedRoomLines(shifted, 9999);
  std::vector<CpxRoomLine> lines, centres;
  st.ScratchWalls.clear();
  size_t joins = 0;
  for (size_t pos = 0; pos < segs.size(); ++pos) {
    const CpxOutlineSeg& s = segs[pos];
    CpxRoomLine l;
    l.X1 = s.X1, l.Y1 = s.Y1, l.X2 = s.X2, l.Y2 = s.Y2;
    if (s.Kind == 1) {
      l.New = 1;
      centres.push_back(l);
      st.ScratchWalls.push_back(ZeroBody(s));
      ++joins;
    } else {
      const size_t k = pos - joins;
      const CpxRoomLine& o = st.ScratchLines[k];
      l.Back = o.Back;
      l.ByteFlag = o.ByteFlag;
      l.Aux = o.Aux;
      // Every selected line becomes a wall line, whatever the wall type, as
      // in the design-based placement: registration makes the wall lines
      // and the wall-face pieces of a room from its wall lines only, so a
      // room walled with RC walls on the structure would lose them.
      l.Kind = o.Flag == 1 ? 5 : o.Kind;
      l.After = o.After;
      l.New = o.New;
      l.Attr = o.Attr;
      l.Offset = o.Offset;
      l.OuterFace = o.OuterFace;
      // The selected lines take the new kind name, as design-based ones do.
      l.WallName = w.Lines[k].WallName;
      centres.push_back(w.CentreLines[k]);
      st.ScratchWalls.push_back(w.Walls[k]);
    }
    lines.push_back(l);
  }
  w.Lines = lines;
  // The lines were rebuilt: the highlight no longer names one of them.
  st.HoverHit = 0;
  st.HoverOwner = kPlanNone;
  w.LinesBackup = centres;
  ForgetShapeBackup(w);
  w.CentreLines = centres;
  RebuildWallBodies(w, st);
  TrimWallBodiesAtColumns(w, st);
}

}  // namespace

WallKindItem ReadWallKindItem(const std::string& item, bool firstItem) {
  WallKindItem k;
  const size_t open = item.find('[');
  k.Name = item.substr(0, open);
  k.WallType = firstItem ? 9999 : (!item.empty() && item[0] == '*' ? 1 : 0);
  if (open != std::string::npos) {
    const size_t star = item.find('*', open);
    const std::string t = item.substr(open + 1, star == std::string::npos ? std::string::npos : star - open - 1);
    k.Thickness = static_cast<float>(std::atof(t.c_str())) / 1000;
  }
  return k;
}

void CollectAutoRoomLines(const PlanModel& m, RoomModeState& st) {
  const RoomWork& w = m.Floor(m.CurFloor).RoomEdit;
  std::vector<GeoSeg> src;
  if (st.Basis == 0) {
    for (const CpxRoomWall& b : w.Walls)
      if (!b.Name.empty()) src.push_back(Lengthened(FarFace(b), 10));
  } else {
    for (const CpxRoomLine& l : w.Lines)
      if (l.Kind != 1) src.push_back(Lengthened(SegOf(l), 10));
  }
  st.CandidateLines.clear();
  for (size_t k = 0; k < src.size(); ++k) {
    GeoPoint p;
    if (Meet(src[k], src[(k + src.size() - 1) % src.size()], p)) st.CandidateLines.push_back(CandidateFrom(p));
  }
  CloseCandidate(st.CandidateLines);
}

void BuildRoomLinesFromOutline(const PlanModel& m, RoomModeState& st) {
  const RoomWork& w = m.Floor(m.CurFloor).RoomEdit;
  st.CandidateLines.clear();
  const size_t n = w.Walls.size();
  for (size_t k = 0; k < n; ++k) {
    GeoPoint p;
    if (Meet(Lengthened(FarFace(w.Walls[k]), 10), Lengthened(FarFace(w.Walls[(k + 1) % n]), 10), p))
      st.CandidateLines.push_back(CandidateFrom(p));
  }
  CloseCandidate(st.CandidateLines);
  // Line k started at the corner after body k: turn the list one place so
  // that line i lies along body i.
  st.ScratchLines.clear();
  if (!st.CandidateLines.empty()) {
    st.ScratchLines.push_back(st.CandidateLines.back());
    st.ScratchLines.insert(st.ScratchLines.end(), st.CandidateLines.begin(), st.CandidateLines.end() - 1);
  }
  st.CandidateLines = st.ScratchLines;
  for (CpxRoomLine& l : st.CandidateLines) l.OuterFace = 0;
}

void BuildOutwardWallBodies(RoomWork& w) {
  std::vector<GeoPoint> pts;
  for (const CpxRoomLine& l : w.Lines) pts.push_back({l.X1, l.Y1});
  for (size_t i = 0; i < w.Lines.size() && i < w.Walls.size(); ++i) {
    CpxRoomLine& l = w.Lines[i];
    if (l.Flag != 1) continue;
    l.Flag = 0;
    CpxRoomWall& b = w.Walls[i];
    const float t = b.Thickness;
    const GeoSeg s = SegOf(l);
    b.X[0] = l.X1, b.Y[0] = l.Y1, b.X[3] = l.X2, b.Y[3] = l.Y2;
    const GeoPoint mid{(l.X1 + l.X2) / 2, (l.Y1 + l.Y2) / 2};
    const auto [a, bb] = Across(s, mid, t);
    LoadWorkOutline(pts);
    IntersectMode = kIntersectWithEnds;
    const GeoPoint r = PointInOutline(a.x, a.y, 300) ? a : bb;
    IntersectMode = kIntersectNormal;
    const auto [s1, s2] = Across(s, {l.X1, l.Y1}, t);
    const GeoPoint c1 = Dist(s1, r) >= Dist(s2, r) ? s1 : s2;
    const auto [e1, e2] = Across(s, {l.X2, l.Y2}, t);
    const GeoPoint c2 = Dist(e1, r) > Dist(e2, r) ? e1 : e2;
    b.X[1] = c1.x, b.Y[1] = c1.y, b.X[2] = c2.x, b.Y[2] = c2.y;
  }
}

void RebuildWallBodies(const RoomWork& w, RoomModeState& st) {
  for (size_t i = 0; i < w.CentreLines.size() && i < w.Lines.size() && i < st.ScratchWalls.size(); ++i) {
    const CpxRoomLine& c = w.CentreLines[i];
    const CpxRoomLine& l = w.Lines[i];
    CpxRoomWall& b = st.ScratchWalls[i];
    const float h = b.Thickness / 2;
    const GeoSeg s = Lengthened(SegOf(c), 10);
    const auto [p1, p2] = Across(s, {c.X1, c.Y1}, h);
    const bool firstNearer = Dist(p1, {l.X1, l.Y1}) < Dist(p2, {l.X1, l.Y1});
    const GeoPoint c0 = firstNearer ? p1 : p2, c1 = firstNearer ? p2 : p1;
    const auto [q1, q2] = Across(s, {c.X2, c.Y2}, h);
    const bool firstNearerEnd = Dist(q1, {l.X2, l.Y2}) <= Dist(q2, {l.X2, l.Y2});
    const GeoPoint c3 = firstNearerEnd ? q1 : q2, c2 = firstNearerEnd ? q2 : q1;
    b.X = {c0.x, c1.x, c2.x, c3.x};
    b.Y = {c0.y, c1.y, c2.y, c3.y};
  }
}

void TrimWallBodiesAtColumns(RoomWork& w, RoomModeState& st) {
  const size_t n = w.Lines.size();
  for (size_t i = 0; i < n && i < st.ScratchWalls.size(); ++i) {
    if (w.Lines[i].Kind == 1) continue;
    CpxRoomWall& b = st.ScratchWalls[i];
    const GeoSeg farEdge = Lengthened({b.X[1], b.Y[1], b.X[2], b.Y[2]}, 10);
    const GeoSeg nearEdge = Lengthened({b.X[3], b.Y[3], b.X[0], b.Y[0]}, 10);
    GeoPoint p;
    const CpxRoomLine& prev = w.Lines[(i + n - 1) % n];
    if (prev.Kind == 1) {
      const GeoSeg k = Lengthened(SegOf(prev), 10);
      if (Meet(farEdge, k, p)) b.X[1] = p.x, b.Y[1] = p.y;
      if (Meet(nearEdge, k, p)) b.X[0] = p.x, b.Y[0] = p.y;
    }
    const CpxRoomLine& next = w.Lines[(i + 1) % n];
    if (next.Kind == 1) {
      const GeoSeg k = Lengthened(SegOf(next), 10);
      if (Meet(farEdge, k, p)) b.X[2] = p.x, b.Y[2] = p.y;
      if (Meet(nearEdge, k, p)) b.X[3] = p.x, b.Y[3] = p.y;
    }
  }
  w.Walls = st.ScratchWalls;
}

void SetWallKindOnLines(PlanModel& m, RoomModeState& st, int32_t button, int32_t itemIndex,
                        const std::string& item) {
  RoomWork& w = m.Cur().RoomEdit;
  auto clearMarks = [&w] {
    for (CpxRoomLine& l : w.Lines) l.Flag = 0;
  };
  if (itemIndex < 0) {
    ShowMessage(kNoWallKindMessage);
    clearMarks();
    return;
  }
  bool hasColumnFace = false;
  for (const CpxRoomLine& l : w.Lines) hasColumnFace = hasColumnFace || (l.Flag == 1 && l.Kind == 1);
  if (hasColumnFace && UI().Ask(MsgKind::Confirmation, kColumnFaceInSelectionQuestion, Buttons::YesNo,
                                Answer::Yes, false) == Answer::Yes) {
    clearMarks();
    return;
  }
  st.ScratchLines = w.Lines;
  const WallKindItem k = ReadWallKindItem(item, itemIndex == 0);
  w.Walls.resize(w.Lines.size());
  for (size_t i = 0; i < w.Lines.size(); ++i) {
    CpxRoomLine& l = w.Lines[i];
    if (l.Flag != 1) continue;
    l.Kind = 5;
    l.WallName = k.Name;
    if (st.Basis == 1) l.Aux = k.WallType;
    CpxRoomWall& b = w.Walls[i];
    b.Head = b.State = 0;
    b.Fill = button == 0 ? 1 : 0;
    b.Name = k.Name;
    b.WallType = k.WallType;
    b.Thickness = k.Thickness;
  }
  if (st.Basis == 1)
    BuildOutwardWallBodies(w);
  else
    LayCentredWalls(w, st);
  clearMarks();
}

}  // namespace vorb
