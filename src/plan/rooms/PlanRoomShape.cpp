#include "plan/rooms/PlanRoomShape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/PlanHelpers.h"
#include "common/UserIO.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/rooms/PlanRoomOffsets.h"
#include "plan/rooms/PlanRoomWalls.h"

namespace vorb {

namespace {

using planops::Lengthened;

constexpr float kNear = 0.001f;
constexpr float kNoTarget = 9999.0f;

GeoSeg SegOf(const CpxRoomLine& l) { return {l.X1, l.Y1, l.X2, l.Y2}; }

bool Same(const GeoPoint& p, float x, float y) { return std::fabs(p.x - x) <= kNear && std::fabs(p.y - y) <= kNear; }

bool Meet(const GeoSeg& a, const GeoSeg& b, GeoPoint& p) {
  IntersectMode = kIntersectNormal;
  return IntersectSegments(a, b, p);
}

// The lines, centre lines and bodies as they are, the selection kept.
void KeepShapeCopies(RoomWork& w) {
  w.LinesBackup = w.Lines;
  w.CentreLinesBackup = w.CentreLines;
  w.WallsBackup = w.Walls;
  w.BackupLineAt.clear();
}

// A body of every field zero along the segment.
CpxRoomWall ZeroBody(float x1, float y1, float x2, float y2) {
  CpxRoomWall b;
  b.X = {x1, x1, x2, x2};
  b.Y = {y1, y1, y2, y2};
  return b;
}

// A point of the alignment: where a selected segment's end lies and where
// it goes.
struct MovingPoint {
  GeoPoint At;
  GeoPoint Target{kNoTarget, kNoTarget};
};

MovingPoint* FindPoint(std::vector<MovingPoint>& pts, float x, float y) {
  for (MovingPoint& p : pts)
    if (Same(p.At, x, y)) return &p;
  return nullptr;
}

// A wall whose room line lies on its centre line was laid design-based:
// its body grows outward from the line, never half into the room as the
// centred rebuild in st.ScratchWalls would have it.
void KeepDesignBodiesOutward(RoomWork& w, RoomModeState& st) {
  const size_t n = std::min({w.Lines.size(), w.CentreLines.size(), st.ScratchWalls.size()});
  std::vector<int32_t> flags;
  bool any = false;
  for (CpxRoomLine& l : w.Lines) flags.push_back(l.Flag);
  for (size_t i = 0; i < w.Lines.size(); ++i) {
    CpxRoomLine& l = w.Lines[i];
    bool design = false;
    if (i < n) {
      const CpxRoomLine& c = w.CentreLines[i];
      design = st.ScratchWalls[i].Thickness > kNear && Same({c.X1, c.Y1}, l.X1, l.Y1) && Same({c.X2, c.Y2}, l.X2, l.Y2);
    }
    l.Flag = design ? 1 : 0;
    any = any || design;
  }
  if (!any) {
    for (size_t i = 0; i < flags.size(); ++i) w.Lines[i].Flag = flags[i];
    return;
  }
  w.Walls = st.ScratchWalls;
  BuildOutwardWallBodies(w);
  st.ScratchWalls = w.Walls;
  for (size_t i = 0; i < flags.size(); ++i) w.Lines[i].Flag = flags[i];
}

}  // namespace

void SaveRoomShapeBackup(RoomWork& w) {
  for (CpxRoomLine& l : w.Lines) l.OuterFace = 0;
  KeepShapeCopies(w);
}

void OffsetRoomOutline(RoomWork& w, float d) {
  const std::vector<CpxOutlineSeg> segs = ShiftMarkedRoomLines(w.Lines, d);
  const std::vector<CpxRoomLine>& old = w.LinesBackup;
  std::vector<CpxRoomLine> lines, centres;
  std::vector<CpxRoomWall> walls;
  std::vector<int32_t> at;
  size_t joins = 0;
  for (size_t pos = 0; pos < segs.size(); ++pos) {
    const CpxOutlineSeg& s = segs[pos];
    CpxRoomLine l;
    if (s.Kind == 1) {
      l.Aux = kPlanNone;
      l.New = 1;
    } else if (pos - joins < old.size()) {
      l = old[pos - joins];
    }
    l.X1 = s.X1, l.Y1 = s.Y1, l.X2 = s.X2, l.Y2 = s.Y2;
    lines.push_back(l);
    if (s.Kind == 1) {
      // A join follows an old line: its centre line starts and ends at the
      // old corner, and the rejoin step carries the moved end along.
      const size_t prev = pos - joins - 1;
      CpxRoomLine c = l;
      if (prev < w.CentreLines.size()) {
        c.X1 = c.X2 = w.CentreLines[prev].X2;
        c.Y1 = c.Y2 = w.CentreLines[prev].Y2;
      }
      centres.push_back(c);
      walls.push_back(ZeroBody(s.X1, s.Y1, s.X2, s.Y2));
      ++joins;
      continue;
    }
    const size_t k = pos - joins;
    centres.push_back(k < w.CentreLines.size() ? w.CentreLines[k] : l);
    walls.push_back(k < w.Walls.size() ? w.Walls[k] : ZeroBody(s.X1, s.Y1, s.X2, s.Y2));
    at.push_back(static_cast<int32_t>(pos));
  }
  w.Lines = std::move(lines);
  w.CentreLines = std::move(centres);
  w.Walls = std::move(walls);
  w.BackupLineAt = std::move(at);
}

std::string MoveSegmentToAlignment(RoomWork& w, const GeoSeg& align) {
  KeepShapeCopies(w);
  const bool noLine = std::fabs(align.x1 - align.x2) <= kNear && std::fabs(align.y1 - align.y2) <= kNear;
  const bool noSegment = std::none_of(w.Lines.begin(), w.Lines.end(), [](const CpxRoomLine& l) { return l.Flag == 1; });
  if (noLine && noSegment) return kAlignNothingMessage;
  if (noLine) return kAlignNoLineMessage;
  if (noSegment) return kAlignNoSegmentMessage;

  // Roles: -1 none, 0 attached at its start, 1 attached at its end, 2 a
  // selected segment. Kept beside the lines, whose fields stay untouched.
  const size_t n = w.Lines.size();
  std::vector<int32_t> role(n, -1);
  std::vector<MovingPoint> pts;
  for (size_t i = 0; i < n; ++i) {
    const CpxRoomLine& l = w.Lines[i];
    if (l.Flag != 1) continue;
    role[i] = 2;
    if (!FindPoint(pts, l.X1, l.Y1)) pts.push_back({{l.X1, l.Y1}});
    if (!FindPoint(pts, l.X2, l.Y2)) pts.push_back({{l.X2, l.Y2}});
  }
  for (size_t i = 0; i < n; ++i) {
    CpxRoomLine& l = w.Lines[i];
    if (role[i] == 2) continue;
    for (const MovingPoint& p : pts) {
      const bool atStart = Same(p.At, l.X1, l.Y1);
      if (atStart || Same(p.At, l.X2, l.Y2)) {
        l.Flag = 1;
        role[i] = atStart ? 0 : 1;
        break;
      }
    }
  }
  for (size_t i = 0; i < n; ++i) {
    const CpxRoomLine& l = w.Lines[i];
    GeoPoint x;
    if (l.Flag != 1 || !Meet(Lengthened(SegOf(l), 100), align, x)) continue;
    if (role[i] != 1)
      if (MovingPoint* p = FindPoint(pts, l.X1, l.Y1)) p->Target = x;
    if (role[i] != 0)
      if (MovingPoint* p = FindPoint(pts, l.X2, l.Y2)) p->Target = x;
  }
  for (MovingPoint& p : pts) {
    if (p.Target.x != kNoTarget) continue;
    MakePerpendicularLine(align.x1, align.y1, align.x2, align.y2, p.At.x, p.At.y);
    GeoPoint x;
    if (Meet(CpxWorkLine, align, x)) p.Target = x;
  }
  // A point whose perpendicular misses the alignment line stays in place.
  for (CpxRoomLine& l : w.Lines) {
    l.Flag = 0;
    const MovingPoint* s = FindPoint(pts, l.X1, l.Y1);
    const MovingPoint* e = FindPoint(pts, l.X2, l.Y2);
    if (s && s->Target.x != kNoTarget) l.X1 = s->Target.x, l.Y1 = s->Target.y;
    if (e && e->Target.x != kNoTarget) l.X2 = e->Target.x, l.Y2 = e->Target.y;
  }
  return {};
}

void RejoinMovedRoomLines(RoomWork& w, RoomModeState& st) {
  const size_t nb = w.LinesBackup.size();
  const bool mapped = w.BackupLineAt.size() == nb;
  for (size_t i = 0; i < nb; ++i) {
    const CpxRoomLine& b = w.LinesBackup[i];
    if (b.Flag != 1) continue;
    const size_t j = mapped ? static_cast<size_t>(w.BackupLineAt[i]) : i;
    if (j >= w.Lines.size()) continue;
    CpxRoomLine& l = w.Lines[j];
    l.Flag = 0;
    const float d1x = l.X1 - b.X1, d1y = l.Y1 - b.Y1, d2x = l.X2 - b.X2, d2y = l.Y2 - b.Y2;
    const size_t n = w.CentreLines.size();
    if (j < n) {
      CpxRoomLine& prev = w.CentreLines[(j + n - 1) % n];
      prev.X2 += d1x, prev.Y2 += d1y;
      CpxRoomLine& c = w.CentreLines[j];
      c.X1 += d1x, c.Y1 += d1y, c.X2 += d2x, c.Y2 += d2y;
      CpxRoomLine& next = w.CentreLines[(j + 1) % n];
      next.X1 += d2x, next.Y1 += d2y;
    }
    if (j < w.Walls.size()) {
      CpxRoomWall& body = w.Walls[j];
      for (size_t k = 0; k < 4; ++k) body.X[k] += d1x, body.Y[k] += d1y;
    }
  }
  st.ScratchWalls = w.Walls;
  RebuildWallBodies(w, st);
  KeepDesignBodiesOutward(w, st);
  TrimWallBodiesAtColumns(w, st);
}

bool SetAlignLine(const RoomWork& w, RoomModeState& st) {
  if (st.HoverOwner < 0 || st.HoverOwner >= static_cast<int32_t>(w.Lines.size())) return false;
  st.AlignLine = Lengthened(SegOf(w.Lines[static_cast<size_t>(st.HoverOwner)]), 100);
  return true;
}

void ChooseRoomShapeOp(RoomModeState& st, int32_t item) {
  st.ShapeOp = item;
  if (item != kShapeAlign) return;
  st.CandidateMarkShown = 0;
  st.HoverIndex2 = st.HoverOwner = kPlanNone;
  st.AlignLine = {};
}

void RunRoomShapeOp(PlanModel& m, RoomModeState& st) {
  RoomWork& w = m.Cur().RoomEdit;
  // Only a closed outline is reshaped; one being drawn is left alone.
  if (w.EditRoom.empty()) return;
  if (st.ShapeOp == kShapeOffset) {
    SaveRoomShapeBackup(w);
    OffsetRoomOutline(w, static_cast<float>(std::atof(st.ShapeDistance.c_str())) / 1000);
  } else if (st.ShapeOp == kShapeAlign) {
    const std::string refusal = MoveSegmentToAlignment(w, st.AlignLine);
    if (!refusal.empty()) ShowMessage(refusal);
  }
  RejoinMovedRoomLines(w, st);
  // The lines were rebuilt: the highlight no longer names one of them.
  st.HoverHit = 0;
  st.CandidateMarkShown = 0;
  st.HoverIndex2 = st.HoverOwner = kPlanNone;
  st.AlignLine = {};
}

bool UndoRoomShape(RoomWork& w) {
  // The backup may still hold the room registered before this one.
  if (w.LinesBackup.empty() || w.EditRoom.empty()) return false;
  RestoreRoomLinesBackup(w);
  return true;
}

}  // namespace vorb
