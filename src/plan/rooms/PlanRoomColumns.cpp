#include "plan/rooms/PlanRoomColumns.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/OutlineKernel.h"
#include "common/UserIO.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/rooms/PlanRoomBeams.h"
#include "plan/rooms/PlanRoomGroups.h"
#include "plan/rooms/PlanRoomWalls.h"

namespace vorb {

namespace {

using planops::Lengthened;
using planops::LoadWorkOutline;
using planops::NearPoint;

using Rect = std::vector<ColumnCorner>;

GeoSeg SegOf(const CpxRoomLine& l) { return {l.X1, l.Y1, l.X2, l.Y2}; }
GeoPoint StartOf(const CpxRoomLine& l) { return {l.X1, l.Y1}; }
GeoPoint EndOf(const CpxRoomLine& l) { return {l.X2, l.Y2}; }

GeoSeg EdgeOf(const Rect& r, size_t k) {
  const GeoPoint a = r[k].P, b = r[(k + 1) % r.size()].P;
  return {a.x, a.y, b.x, b.y};
}

bool Cross(const GeoSeg& a, const GeoSeg& b, GeoPoint& p) {
  IntersectMode = kIntersectNormal;
  return IntersectSegments(a, b, p);
}

// The point inside the outline through pts (its border counting as inside).
bool Inside(const std::vector<GeoPoint>& pts, const GeoPoint& p) {
  LoadWorkOutline(pts);
  IntersectMode = kIntersectWithEnds;
  const bool in = PointInOutline(p.x, p.y, 300);
  IntersectMode = kIntersectNormal;
  return in;
}

std::vector<GeoPoint> Starts(const std::vector<CpxRoomLine>& lines) {
  std::vector<GeoPoint> pts;
  for (const CpxRoomLine& l : lines) pts.push_back(StartOf(l));
  return pts;
}

std::vector<GeoPoint> Corners(const Rect& r) {
  std::vector<GeoPoint> pts;
  for (const ColumnCorner& c : r) pts.push_back(c.P);
  return pts;
}

void Move(Rect& r, float dx, float dy) {
  for (ColumnCorner& c : r) c.P.x += dx, c.P.y += dy;
}

float Dist(const GeoPoint& a, const GeoPoint& b) { return static_cast<float>(planops::Dist(a, b)); }

// Twice the signed area of the outline through the lines' starts; negative
// for a clockwise outline.
double SignedArea(const std::vector<CpxRoomLine>& lines) {
  double a = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CpxRoomLine& p = lines[i];
    const CpxRoomLine& q = lines[(i + 1) % lines.size()];
    a += static_cast<double>(p.X1) * q.Y1 - static_cast<double>(q.X1) * p.Y1;
  }
  return a;
}

// Flags -1 every line of the list that an edge of the rectangle crosses,
// and marks those edges; true when any was crossed.
bool FlagCrossedLines(Rect& r, std::vector<CpxRoomLine>& lines) {
  bool crossed = false;
  for (CpxRoomLine& l : lines) {
    l.Flag = 0;
    for (size_t k = 0; k < r.size(); ++k) {
      GeoPoint x;
      if (!Cross(EdgeOf(r, k), SegOf(l), x)) continue;
      l.Flag = -1;
      r[k].Crossing = -1;
      crossed = true;
    }
  }
  return crossed;
}

void ClearFlags(std::vector<CpxRoomLine>& lines) {
  for (CpxRoomLine& l : lines) l.Flag = 0;
}

size_t CountFlagged(const std::vector<CpxRoomLine>& lines) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const CpxRoomLine& l) {
    return l.Flag == -1;
  }));
}

// The room lines after a cut, each with the position of the line it came
// from (the column faces, flagged -1, with kFreshRoomLine).
struct CutLines {
  std::vector<CpxRoomLine> Lines;
  std::vector<size_t> Back;
  void Keep(const CpxRoomLine& l, size_t back) {
    Lines.push_back(l);
    Lines.back().Flag = 0;
    Back.push_back(back);
  }
  void Face(const GeoPoint& a, const GeoPoint& b) {
    CpxRoomLine f;
    f.Flag = -1;
    f.X1 = a.x, f.Y1 = a.y, f.X2 = b.x, f.Y2 = b.y;
    Lines.push_back(f);
    Back.push_back(kFreshRoomLine);
  }
};

// The new lines become the room's: faces of kind 1 with their own centre
// line and an empty body, the others with the centre line and body of the
// line they came from; bodies then cut back at the faces. The openings
// follow their lines, the beams' edges are linked to the new lines.
void CommitColumnCut(RoomWork& w, RoomModeState& st, const CutLines& cut) {
  std::vector<CpxRoomLine> centres;
  st.ScratchWalls.clear();
  for (size_t i = 0; i < cut.Lines.size(); ++i) {
    const CpxRoomLine& l = cut.Lines[i];
    const size_t b = cut.Back[i];
    if (l.Flag == -1) {
      centres.push_back(l);
      CpxRoomWall body;
      body.X = {l.X1, l.X1, l.X2, l.X2};
      body.Y = {l.Y1, l.Y1, l.Y2, l.Y2};
      st.ScratchWalls.push_back(body);
    } else {
      centres.push_back(b < w.CentreLines.size() ? w.CentreLines[b] : l);
      st.ScratchWalls.push_back(b < w.Walls.size() ? w.Walls[b] : CpxRoomWall{});
    }
  }
  FollowRoomLines(w.Openings, cut.Lines, cut.Back);
  w.Lines = cut.Lines;
  for (CpxRoomLine& l : w.Lines)
    if (l.Flag == -1) l.Kind = 1;
  for (CpxRoomLine& c : centres) c.Flag = 0;
  w.CentreLines = centres;
  TrimWallBodiesAtColumns(w, st);
  LinkBeamEdgesToLines(w);
  ClearRoomMarks(w);
}

// A crossing of rectangle edge Edge with room line Line at X, Along metres
// from the line's start.
struct EdgeCrossing {
  size_t Edge = 0, Line = 0;
  GeoPoint X;
  float Along = 0;
};

// A column set across one room line: its outside face pulled onto the
// reference line, the room line replaced by its part before the column,
// the column's inner faces and its part after the column.
bool CutAcrossLine(RoomWork& w, RoomModeState& st, Rect r, const std::vector<CpxRoomLine>& ref) {
  const Rect before = r;
  const std::vector<GeoPoint> refStarts = Starts(ref);
  bool snapped = false;
  for (size_t k = 0; k < r.size() && !snapped; ++k) {
    if (r[k].Crossing != -1 || Inside(refStarts, r[k].P)) continue;
    for (const CpxRoomLine& l : ref) {
      GeoPoint x;
      if (!Cross(EdgeOf(r, k), SegOf(l), x)) continue;
      Move(r, x.x - r[k].P.x, x.y - r[k].P.y);
      snapped = true;
      break;
    }
  }
  const std::vector<GeoPoint> roomStarts = Starts(w.Lines);
  std::vector<EdgeCrossing> cuts;
  for (size_t i = 0; i < w.Lines.size() && cuts.size() < 2; ++i) {
    for (size_t k = 0; k < before.size() && cuts.size() < 2; ++k) {
      GeoPoint x;
      if (before[k].Crossing != -1 || !Cross(EdgeOf(before, k), SegOf(w.Lines[i]), x)) continue;
      cuts.push_back({k, i, x, Dist(StartOf(w.Lines[i]), x)});
      if (!Inside(roomStarts, before[k].P)) {
        r[k].Moved = -1;
        r[k].P = x;
      }
    }
  }
  // Crossings on two different lines are measured from different starts
  // and give no cut; a column only touching the line from inside has no
  // corner outside to lead the outline back to.
  const bool anyMoved = std::any_of(r.begin(), r.end(), [](const ColumnCorner& c) { return c.Moved == -1; });
  if (cuts.size() < 2 || cuts[0].Line != cuts[1].Line || !anyMoved) return false;
  const EdgeCrossing p0 = cuts[0].Along < cuts[1].Along ? cuts[0] : cuts[1];
  const size_t cutLine = cuts[1].Line;
  CutLines out;
  for (size_t i = 0; i < w.Lines.size(); ++i) {
    if (i != cutLine) {
      out.Keep(w.Lines[i], i);
      continue;
    }
    CpxRoomLine head = w.Lines[i];
    head.X2 = p0.X.x, head.Y2 = p0.X.y;
    out.Keep(head, i);
    GeoPoint cur = p0.X;
    for (size_t step = 0, k = p0.Edge; step < r.size(); ++step, k = (k + r.size() - 1) % r.size()) {
      out.Face(cur, r[k].P);
      cur = r[k].P;
      if (r[k].Moved != -1) continue;
      CpxRoomLine rest = w.Lines[i];
      rest.X1 = cur.x, rest.Y1 = cur.y;
      out.Keep(rest, i);
      break;
    }
  }
  CommitColumnCut(w, st, out);
  return true;
}

// A column over a corner of the room: the rectangle pulled onto the
// nearest outline corner inside it, the two lines there cut back to the
// column and joined by its inner faces.
bool CutAtCorner(RoomWork& w, RoomModeState& st, Rect r, const std::vector<CpxRoomLine>& ref) {
  float best = 9999;
  GeoPoint to, from;
  std::vector<GeoPoint> pts = Corners(r);
  for (const CpxRoomLine& l : ref) {
    if (!Inside(pts, StartOf(l))) continue;
    for (const ColumnCorner& c : r) {
      const float d = Dist(StartOf(l), c.P);
      if (d < best) best = d, to = StartOf(l), from = c.P;
    }
  }
  if (best < 9000) Move(r, to.x - from.x, to.y - from.y);
  pts = Corners(r);
  std::vector<CpxRoomLine> lines = w.Lines;
  ClearFlags(lines);
  size_t kept = lines.size(), keptEdge = 0;
  for (size_t k = 0; k < r.size(); ++k) {
    if (r[k].Crossing != -1) continue;
    for (size_t i = 0; i < lines.size(); ++i) {
      CpxRoomLine& l = lines[i];
      GeoPoint x;
      if (!Cross(EdgeOf(r, k), SegOf(l), x)) continue;
      if (Inside(pts, StartOf(l))) {
        l.X1 = x.x, l.Y1 = x.y;
        r[k].P = x;
      }
      if (Inside(pts, EndOf(l))) {
        l.X2 = x.x, l.Y2 = x.y;
        kept = i, keptEdge = k;
      }
    }
  }
  if (kept == lines.size()) return false;
  CutLines out;
  for (size_t i = 0; i < lines.size(); ++i) {
    out.Keep(lines[i], i);
    if (i != kept) continue;
    GeoPoint cur = EndOf(lines[i]);
    bool closed = false;
    for (size_t step = 0, k = keptEdge; step < r.size() && !closed; ++step, k = (k + r.size() - 1) % r.size()) {
      out.Face(cur, r[k].P);
      cur = r[k].P;
      closed = std::any_of(lines.begin(), lines.end(),
                           [&cur](const CpxRoomLine& l) { return NearPoint(StartOf(l), cur, 0.001f); });
    }
    // Once round the column without meeting the outline again: no cut.
    if (!closed) return false;
  }
  CommitColumnCut(w, st, out);
  return true;
}

// The foot of the perpendicular from p on the line through s.
GeoPoint Foot(const GeoSeg& s, const GeoPoint& p) {
  const double dx = static_cast<double>(s.x2) - s.x1, dy = static_cast<double>(s.y2) - s.y1;
  const double len2 = dx * dx + dy * dy;
  if (len2 < 1e-12) return {s.x1, s.y1};
  const double t = ((p.x - static_cast<double>(s.x1)) * dx + (p.y - static_cast<double>(s.y1)) * dy) / len2;
  return {static_cast<float>(s.x1 + t * dx), static_cast<float>(s.y1 + t * dy)};
}

// One pass over the lines (old[j] the room line each came from): every
// line and the next are joined where they meet; the first next line lying
// on its predecessor's line with the same wall kind is flagged -1 in the
// room lines (merged away), one with another kind is reached by its
// predecessor. True when a line was merged away.
bool JoinNeighbours(RoomWork& w, std::vector<CpxRoomLine>& lines, const std::vector<size_t>& old) {
  const size_t n = lines.size();
  if (n < 2) return false;
  auto name = [&w](size_t i) { return i < w.Walls.size() ? w.Walls[i].Name : std::string(); };
  for (size_t j = 0; j < n; ++j) {
    CpxRoomLine& p = lines[j];
    const size_t jq = (j + 1) % n;
    CpxRoomLine& q = lines[jq];
    const GeoSeg ps = SegOf(p), qs = SegOf(q);
    GeoPoint x;
    if (Cross(Lengthened(ps, 10), Lengthened(qs, 10), x)) {
      q.X1 = x.x, q.Y1 = x.y;
      p.X2 = x.x, p.Y2 = x.y;
      continue;
    }
    const GeoPoint mid{(q.X1 + q.X2) / 2, (q.Y1 + q.Y2) / 2};
    if (!NearPoint(Foot(ps, mid), Foot(qs, mid), 0.001f)) continue;
    if (name(old[j]) == name(old[jq])) {
      w.Lines[old[jq]].Flag = -1;
      return true;
    }
    // Walls of two kinds in one line stay two lines; the gap the column
    // left between them (q starting beyond p's end) is closed so that the
    // outline stays closed.
    const double dx = static_cast<double>(p.X2) - p.X1, dy = static_cast<double>(p.Y2) - p.Y1;
    const double t = ((q.X1 - static_cast<double>(p.X1)) * dx + (q.Y1 - static_cast<double>(p.Y1)) * dy) /
                     std::max(dx * dx + dy * dy, 1e-12);
    if (t > 1) p.X2 = q.X1, p.Y2 = q.Y1;
  }
  return false;
}

// A click with the rectangle tracked: a free column when it crosses no
// line, else the outline led round it.
bool PlaceTrackedColumn(RoomWork& w, RoomModeState& st) {
  const size_t onLines = CountFlagged(w.Lines), crossed = CountFlagged(st.CandidateLines) + onLines;
  if (crossed == 0) {
    // A room opened again keeps its columns, and the count starts at 1500
    // again: a new column takes a chain number none of them has.
    for (const CpxRoomMember& c : w.Columns) st.ColumnChainNext = std::max(st.ColumnChainNext, c.Chain + 1);
    for (const ColumnCorner& c : st.ColumnRect) {
      CpxRoomMember r;
      r.Third = 1;
      r.LineLink = -1;
      r.Chain = st.ColumnChainNext;
      r.One = 1;
      r.X = c.P.x, r.Y = c.P.y;
      r.Depth = 9999.0f;
      w.Columns.push_back(r);
    }
    ++st.ColumnChainNext;
    return true;
  }
  if (crossed > 2) return false;
  const std::vector<CpxRoomLine> ref = onLines > 0 ? w.Lines : st.CandidateLines;
  Rect r = st.ColumnRect;
  // In a clockwise outline the room lies right of each line: the corners
  // taken the other way round make the walks mirror those of a counter-
  // clockwise one.
  if (SignedArea(w.Lines) < 0) std::reverse(r.begin() + 1, r.end());
  for (ColumnCorner& c : r) c.Moved = c.Crossing = 0;
  std::vector<CpxRoomLine> flagged;
  for (const CpxRoomLine& l : ref)
    if (l.Flag == -1) flagged.push_back(l);
  FlagCrossedLines(r, flagged);
  return crossed == 1 ? CutAcrossLine(w, st, r, ref) : CutAtCorner(w, st, r, ref);
}

}  // namespace

bool ReadColumnSize(const std::string& item, float& w, float& d) {
  const size_t open = item.find('[');
  if (open == std::string::npos) return false;
  const size_t x = item.find('x', open);
  if (x == std::string::npos) return false;
  const size_t close = item.find(']', x);
  const std::string a = item.substr(open + 1, x - open - 1);
  const std::string b = item.substr(x + 1, close == std::string::npos ? std::string::npos : close - x - 1);
  char* end = nullptr;
  w = std::strtof(a.c_str(), &end);
  if (a.empty() || *end != 0) return false;
  d = std::strtof(b.c_str(), &end);
  return !b.empty() && *end == 0;
}

void TrackColumnAt(PlanModel& m, RoomModeState& st, const GeoPoint& p) {
  float wmm = 0, dmm = 0;
  if (st.ListIndex <= 0 || !ReadColumnSize(st.ListItem, wmm, dmm)) return;
  const float hw = wmm / 1000 / 2, hd = dmm / 1000 / 2;
  st.ColumnRect = {{{p.x - hw, p.y - hd}}, {{p.x + hw, p.y - hd}}, {{p.x + hw, p.y + hd}}, {{p.x - hw, p.y + hd}}};
  st.HitMarkShown = 0;
  std::vector<CpxRoomLine>& lines = m.Cur().RoomEdit.Lines;
  ClearFlags(st.CandidateLines);
  ClearFlags(lines);
  if (FlagCrossedLines(st.ColumnRect, st.CandidateLines)) {
    st.HitMarkShown = 1;
    ClearFlags(lines);
  } else if (FlagCrossedLines(st.ColumnRect, lines)) {
    st.HitMarkShown = 1;
  }
  st.ColumnRectShown = true;
}

void TrackColumn(PlanModel& m, RoomModeState& st, int32_t x, int32_t y) {
  if (st.Scale == 0) return;
  TrackColumnAt(m, st, RoomPixelToMetres(st, x, y));
}

bool PlaceColumn(PlanModel& m, RoomModeState& st) {
  st.HitMarkShown = 0;
  if (st.ListIndex <= 0 || st.ColumnRect.size() != 4) return false;
  const bool placed = PlaceTrackedColumn(m.Cur().RoomEdit, st);
  // The crossings were those of the rectangle just placed.
  ClearFlags(st.CandidateLines);
  ClearFlags(m.Cur().RoomEdit.Lines);
  return placed;
}

void SetColumnFaceLines(PlanModel& m, RoomModeState& st) {
  RoomWork& w = m.Cur().RoomEdit;
  if (st.ListIndex < 0) {
    ShowMessage(kNoColumnKindMessage);
    ClearRoomMarks(w);
    return;
  }
  const bool wall = std::any_of(w.Lines.begin(), w.Lines.end(),
                                [](const CpxRoomLine& l) { return l.Flag == 1 && l.Kind == 5; });
  if (wall && UI().Ask(MsgKind::Confirmation, kWallInFaceSelectionQuestion, Buttons::YesNo, Answer::Yes, false) ==
                  Answer::Yes) {
    ClearRoomMarks(w);
    return;
  }
  for (size_t i = 0; i < w.Lines.size(); ++i) {
    CpxRoomLine& l = w.Lines[i];
    if (l.Flag != 1) continue;
    l.Kind = 1;
    l.Aux = 0;
    if (i >= w.Walls.size()) continue;
    CpxRoomWall& b = w.Walls[i];
    b.Head = b.State = 0;
    b.Fill = 0;
    b.Name.clear();
    b.WallType = -1;
    b.Thickness = 0;
  }
  ClearRoomMarks(w);
}

void MarkColumnChain(PlanModel& m, RoomModeState& st) {
  std::vector<CpxRoomLine>& lines = m.Cur().RoomEdit.Lines;
  const size_t n = lines.size();
  if (st.HoverOwner < 0 || static_cast<size_t>(st.HoverOwner) >= n) return;
  const size_t h = static_cast<size_t>(st.HoverOwner);
  const int32_t flag = lines[h].Flag;
  const int32_t mark = flag == 0 ? -1 : 0;
  for (const size_t step : {n - 1, size_t{1}}) {
    size_t i = h;
    for (size_t k = 0; k < n && lines[i].Kind == 1; ++k, i = (i + step) % n) {
      lines[i].Flag = mark;
      st.HighlightRows.push_back(static_cast<int32_t>(i));
    }
  }
}

bool DeleteMarkedColumns(PlanModel& m, RoomModeState& st) {
  RoomWork& w = m.Cur().RoomEdit;
  const bool marked = std::any_of(w.Lines.begin(), w.Lines.end(),
                                  [](const CpxRoomLine& l) { return l.Kind == 1 && l.Flag == -1; });
  if (!marked ||
      UI().Ask(MsgKind::Confirmation, kDeleteColumnsQuestion, Buttons::YesNo, Answer::Yes, false) == Answer::No) {
    ClearRoomMarks(w);
    return false;
  }
  std::vector<CpxRoomLine> centres, lines;
  std::vector<size_t> old;
  for (int pass = 0; pass < 10000; ++pass) {
    centres.clear(), lines.clear(), old.clear();
    for (size_t i = 0; i < w.Lines.size(); ++i) {
      if (w.Lines[i].Flag == -1) continue;
      centres.push_back(i < w.CentreLines.size() ? w.CentreLines[i] : w.Lines[i]);
      lines.push_back(w.Lines[i]);
      old.push_back(i);
    }
    if (!JoinNeighbours(w, centres, old) && !JoinNeighbours(w, lines, old)) break;
  }
  st.ScratchWalls.clear();
  for (size_t i : old) st.ScratchWalls.push_back(i < w.Walls.size() ? w.Walls[i] : CpxRoomWall{});
  FollowRoomLines(w.Openings, lines, old);
  w.Lines = lines;
  w.CentreLines = centres;
  RebuildWallBodies(w, st);
  TrimWallBodiesAtColumns(w, st);
  LinkBeamEdgesToLines(w);
  ClearRoomMarks(w);
  return true;
}

void ClearRoomMarks(RoomWork& w) {
  ClearFlags(w.Lines);
  for (CpxRoomOpening& o : w.Openings) o.Mark = 0;
}

}  // namespace vorb
