/*
 * Offsets a closed outline. Each moved segment becomes a parallel line and every other one is
 * lengthened; neighbouring lines are then intersected for the new ends, and any gap left between
 * them gets a join segment. The geometry helpers pass their results through the globals
 * CpxWorkLine and CircleHits, so each result is copied before the next helper call overwrites it.
 * The backup functions copy the room lines, together with the centre lines and wall bodies when
 * those were saved beside them.
 */
#include "plan/rooms/PlanRoomOffsets.h"

#include <cmath>

#include "common/PlanHelpers.h"
#include "plan/model/PlanOpsUtil.h"

namespace vorb {

namespace {

using planops::Lengthened;
using planops::LoadWorkOutline;

// Unmoved lines are lengthened by this much so that a shifted neighbour can still meet them.
constexpr float kLong = 100;

bool Meet(const GeoSeg& a, const GeoSeg& b, GeoPoint& p) {
  IntersectMode = kIntersectNormal;
  return IntersectSegments(a, b, p);
}

// The line parallel to s at the distance on the side its sign chooses.
GeoSeg ShiftedLine(const CpxOutlineSeg& s, float dist) {
  const GeoPoint mid{(s.X1 + s.X2) / 2, (s.Y1 + s.Y2) / 2};
  MakePerpendicularLine(s.X1, s.Y1, s.X2, s.Y2, mid.x, mid.y);
  const GeoSeg perp = CpxWorkLine;
  // The circle of radius |dist| round the midpoint cuts the perpendicular in two points.
  // DropCandidateBySide removes the one on the unwanted side, and the line through the other,
  // square to the perpendicular, is the shifted line.
  IntersectCircleWorkLine(mid.x, mid.y, std::fabs(dist));
  const float a1 = SegAngleDeg(s.X1, s.Y1, CircleHits.x1, CircleHits.y1);
  const float a2 = SegAngleDeg(s.X1, s.Y1, CircleHits.x2, CircleHits.y2);
  DropCandidateBySide(dist > 0 ? 0 : 1, SegAngleDeg(s.X1, s.Y1, s.X2, s.Y2), a1, a2);
  const GeoPoint c = CircleHits.x1 != kNoHit ? GeoPoint{CircleHits.x1, CircleHits.y1}
                                              : GeoPoint{CircleHits.x2, CircleHits.y2};
  MakePerpendicularLine(perp.x1, perp.y1, perp.x2, perp.y2, c.x, c.y);
  return CpxWorkLine;
}

// The foot on e of the perpendicular through p (to the input segment s);
// x 9999 when it cannot be found.
GeoPoint Foot(const GeoSeg& e, const CpxOutlineSeg& s, float px, float py) {
  MakePerpendicularLine(s.X1, s.Y1, s.X2, s.Y2, px, py);
  GeoPoint q;
  if (Meet(e, CpxWorkLine, q)) return q;
  return {9999, py};
}

bool Joined(const GeoPoint& a, const GeoPoint& b) {
  return std::fabs(a.x - b.x) < 0.001f && std::fabs(a.y - b.y) < 0.001f;
}

}  // namespace

void OffsetOutlineSegments(std::vector<CpxOutlineSeg>& segs, float d, bool ownOffsets) {
  const size_t n = segs.size();
  if (n == 0) return;
  std::vector<GeoSeg> ext(n);
  for (size_t i = 0; i < n; ++i) {
    const CpxOutlineSeg& s = segs[i];
    ext[i] = s.Kind == 1 ? ShiftedLine(s, ownOffsets ? s.Offset : d) : Lengthened({s.X1, s.Y1, s.X2, s.Y2}, kLong);
  }
  std::vector<GeoPoint> starts(n), ends(n);
  for (size_t i = 0; i < n; ++i) {
    const CpxOutlineSeg& s = segs[i];
    // Neighbours wrap round: segment 0 meets segment n − 1. Without a meeting point, the end falls
    // back to the foot of the perpendicular from the input end.
    if (!Meet(ext[i], ext[(i + n - 1) % n], starts[i])) starts[i] = Foot(ext[i], s, s.X1, s.Y1);
    if (!Meet(ext[i], ext[(i + 1) % n], ends[i])) ends[i] = Foot(ext[i], s, s.X2, s.Y2);
  }
  segs.clear();
  for (size_t i = 0; i < n; ++i) {
    CpxOutlineSeg t;
    t.X1 = starts[i].x, t.Y1 = starts[i].y, t.X2 = ends[i].x, t.Y2 = ends[i].y;
    segs.push_back(t);
    const GeoPoint next = starts[(i + 1) % n];
    // Ends 0.001 or more apart get a join, so the output may hold up to 2n segments.
    if (!Joined(ends[i], next)) {
      CpxOutlineSeg j;
      j.Kind = 1;
      j.X1 = ends[i].x, j.Y1 = ends[i].y, j.X2 = next.x, j.Y2 = next.y;
      segs.push_back(j);
    }
  }
}

std::vector<CpxOutlineSeg> ShiftMarkedRoomLines(const std::vector<CpxRoomLine>& lines, float d) {
  std::vector<CpxOutlineSeg> segs;
  std::vector<GeoPoint> pts;
  for (const CpxRoomLine& l : lines) {
    CpxOutlineSeg s;
    s.Kind = l.Flag;
    s.X1 = l.X1, s.Y1 = l.Y1, s.X2 = l.X2, s.Y2 = l.Y2;
    s.Offset = l.Offset;
    segs.push_back(s);
    pts.push_back({l.X1, l.Y1});
  }
  LoadWorkOutline(pts);
  OffsetOutlineSegments(segs, d, d > 9000);
  return segs;
}

void SaveRoomLinesBackup(RoomWork& w) {
  for (CpxRoomLine& l : w.Lines) l.OuterFace = 0;
  w.LinesBackup = w.Lines;
  ForgetShapeBackup(w);
}

void RestoreRoomLinesBackup(RoomWork& w) {
  w.Lines = w.LinesBackup;
  const size_t n = w.LinesBackup.size();
  // Centre lines and bodies come back only when both backups hold one entry per line.
  if (w.CentreLinesBackup.size() == n && w.WallsBackup.size() == n) {
    w.CentreLines = w.CentreLinesBackup;
    w.Walls = w.WallsBackup;
  }
  w.BackupLineAt.clear();
}

void ForgetShapeBackup(RoomWork& w) {
  w.CentreLinesBackup.clear();
  w.WallsBackup.clear();
  w.BackupLineAt.clear();
}

}  // namespace vorb
