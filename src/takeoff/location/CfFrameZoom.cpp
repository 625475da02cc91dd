/*
 * Turns a closed ring of picked core lines, or the largest outer-wall frame, into a frame offset
 * by a distance, and adds the result as new core lines. BuildOffsetFrame chains the picked lines
 * into WorkFrameEdges and stores the offset faces in FrameSegsB for AddOffsetFrameAsCoreLines.
 * ZoomOuterFrame takes its frame from FrameSegsA, keeps only the closed part of the offset, and
 * splits the lines again by exterior kind. Before each offset, every edge carries the width code
 * as its Value.
 */
#include "takeoff/location/CfFrameZoom.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfFrameOffset.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/items/CfLineInput.h"
#include "takeoff/location/CfExteriorKinds.h"

namespace vorb {

namespace {

// New lines get byte 12 set to 1, and their exterior kind goes in the Int32 at 68.
constexpr size_t kCompleteFlag = 12, kExteriorKind = 68;
// The lower waist height and the two words and the byte after it, cleared
// on lines made from a frame.
constexpr size_t kAfterHeight = 76, kAfterHeightBytes = 13;

bool Near(float a, float b, double tol) { return std::fabs(static_cast<double>(a) - b) <= tol; }
bool NearPoint(float x1, float y1, float x2, float y2, double tol) { return Near(x1, x2, tol) && Near(y1, y2, tol); }

CfCoreLineRec FrameLine(const CfSegRec& edge, int32_t id, int32_t exteriorKind, int32_t heightMm, float heightM) {
  CfCoreLineRec c;
  c.SetGroup(id);
  c.b[kCompleteFlag] = 1;
  c.Set(edge.X1(), edge.Y1(), edge.X2(), edge.Y2());
  c.SetI32(kExteriorKind, exteriorKind);
  c.SetHeightMm(heightMm);
  c.SetStartHeight(heightM);
  c.SetEndHeight(heightM);
  std::fill_n(c.b.begin() + kAfterHeight, kAfterHeightBytes, uint8_t{0});
  return c;
}

// The first number free for new core lines: one above the highest line
// number below 1000 (member outlines count from 10000).
int32_t NextLineNumber(const std::vector<CfCoreLineRec>& lines) {
  int32_t top = -1;
  for (const CfCoreLineRec& l : lines)
    if (l.Group() < 1000) top = std::max(top, l.Group());
  // Example: groups 3, 7 and 10001 give 8; with no group below 1000 the result is 0.
  return top + 1;
}

}  // namespace

// Example: 0.15 gives 150 × 2 = 300, and −0.1 gives −200; the sign is kept.
int32_t ZoomWidthCode(double distance) { return RoundI32(distance * 1000) * 2; }

bool BuildOffsetFrame(CfEditor& e, CfGeoWork& w, double distance) {
  auto& lines = e.CfCurCoreLines;
  float minX = 9999, minY = 9999, maxX = -9999, maxY = -9999;
  int picked = 0;
  for (const CfCoreLineRec& l : lines) {
    if (l.Pick() != 1) continue;
    ++picked;
    minX = std::min({minX, l.X1(), l.X2()});
    maxX = std::max({maxX, l.X1(), l.X2()});
    minY = std::min({minY, l.Y1(), l.Y2()});
    maxY = std::max({maxY, l.Y1(), l.Y2()});
  }
  // Fewer than three picked lines cannot close a ring.
  if (picked < 3) return false;
  const int32_t group = NextLineNumber(lines);

  // The walk starts at the picked line that an upright probe through the
  // middle of the box meets lowest.
  const float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
  // The probe runs from 100 below the box centre to 100 above it. Distances are measured from its
  // lower end, so the line met lowest starts the walk.
  const GeoSeg probe{cx, cy - 100, cx, cy + 100};
  int start = -1;
  float lowest = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].Pick() != 1) continue;
    GeoPoint p;
    if (!IntersectSegments(probe, {lines[i].X1(), lines[i].Y1(), lines[i].X2(), lines[i].Y2()}, p)) continue;
    const float d = Dist(p.x, p.y, probe.x1, probe.y1);
    if (start < 0 || d < lowest) {
      start = static_cast<int>(i);
      lowest = d;
    }
  }
  w.WorkFrameEdges.clear();
  if (start < 0) return false;

  const int32_t width = ZoomWidthCode(distance);
  const auto edge = [width](float x1, float y1, float x2, float y2) {
    CfSegRec s = SegOf(x1, y1, x2, y2);
    s.SetKind(1);
    s.SetValue(width);
    return s;
  };
  CfCoreLineRec& first = lines[static_cast<size_t>(start)];
  first.SetTrace(-1);
  w.WorkFrameEdges.push_back(edge(first.X1(), first.Y1(), first.X2(), first.Y2()));
  const float fx = first.X1(), fy = first.Y1();
  float curX = first.X2(), curY = first.Y2();
  bool closed = false;
  // Each pass scans every unused picked line and follows any that shares the current end within
  // 0.01. Edges are stored in walk direction. The ring closes only when the end comes back within
  // 0.001 of the first start, and there are at most 1000 passes.
  for (int pass = 0; pass < 1000 && !closed; ++pass) {
    for (CfCoreLineRec& l : lines) {
      if (l.Pick() != 1 || l.Trace() == -1) continue;
      int way = 0;  // 1 forwards, 2 backwards
      if (NearPoint(l.X1(), l.Y1(), curX, curY, 0.01)) way = 1;
      // When both ends match, the second test wins and the line is walked backwards.
      if (NearPoint(l.X2(), l.Y2(), curX, curY, 0.01)) way = 2;
      if (way == 0) continue;
      l.SetTrace(-1);
      const float ox = way == 1 ? l.X2() : l.X1(), oy = way == 1 ? l.Y2() : l.Y1();
      w.WorkFrameEdges.push_back(edge(curX, curY, ox, oy));
      curX = ox;
      curY = oy;
      if (NearPoint(curX, curY, fx, fy, 0.001)) {
        closed = true;
        break;
      }
    }
  }
  // Every trace is reset, including any set before the walk. An open chain returns false and
  // leaves its partial edges in WorkFrameEdges.
  for (CfCoreLineRec& l : lines) l.SetTrace(0);
  if (!closed) return false;

  // The source frame is appended to FrameSegsA rather than replacing it. The offset faces carry
  // the next free group number.
  for (const CfSegRec& s : w.WorkFrameEdges) e.FrameSegsA.push_back(s);
  OffsetFrameToWallFaces(w);
  CutFrameSelfCrossings(w);
  for (CfSegRec s : w.WorkFaceEdges) {
    s.SetIndex(group);
    e.FrameSegsB.push_back(s);
  }
  return true;
}

void AddOffsetFrameAsCoreLines(CfEditor& e) {
  // Numbers count up from the first face's index. Start and end heights are the new height in
  // metres, so 2400 mm gives 2.4.
  int32_t id = e.FrameSegsB.empty() ? 0 : e.FrameSegsB.front().Index();
  const int32_t h = NewCoreLineHeightMm(e);
  for (const CfSegRec& s : e.FrameSegsB) e.CfCurCoreLines.push_back(FrameLine(s, id++, 0, h, h / 1000.0f));
}

void AddFrameEdgesAsCoreLines(CfEditor& e, CfGeoWork& w) {
  // On the 外部 tab the chosen kind is used, with a negative choice raised to 0; on other tabs the
  // kind is 0. Numbers start at 0, and start and end heights are 0.
  const int32_t kind = e.Page1 == 1 ? std::max(0, e.ExteriorPlace) : 0;
  const int32_t h = NewCoreLineHeightMm(e);
  int32_t id = 0;
  for (const CfSegRec& s : w.WorkFrameEdges) e.CfCurCoreLines.push_back(FrameLine(s, id++, kind, h, 0.0f));
  w.WorkFrameEdges.clear();
  e.FrameSegsB.clear();
}

int ZoomOuterFrame(CfEditor& e, CfGeoWork& w, double distance) {
  // The largest frame: its area × 1000 sits on its first edge.
  int32_t frame = 0, largest = 0;
  bool any = false;
  // Value is compared on every edge, and on a tie the earlier frame is kept. With FrameSegsA
  // empty, no edges are taken.
  for (const CfSegRec& s : e.FrameSegsA)
    if (!any || s.Value() > largest) {
      any = true;
      largest = s.Value();
      frame = s.Index();
    }
  w.WorkFrameEdges.clear();
  const int32_t width = ZoomWidthCode(distance);
  for (const CfSegRec& s : e.FrameSegsA) {
    if (s.Index() != frame) continue;
    CfSegRec r = s;
    // A zero width gets kind −1 instead of 1.
    r.SetKind(width != 0 ? 1 : -1);
    r.SetValue(width);
    w.WorkFrameEdges.push_back(r);
  }
  OffsetFrameToWallFaces(w);
  CutFrameSelfCrossings(w);

  // Only face edges joined to others at both ends become lines.
  auto& faces = w.WorkFaceEdges;
  const auto joined = [&faces](size_t i, float x, float y) {
    for (size_t j = 0; j < faces.size(); ++j)
      if (j != i && (NearPoint(faces[j].X1(), faces[j].Y1(), x, y, 0.001) ||
                     NearPoint(faces[j].X2(), faces[j].Y2(), x, y, 0.001)))
        return true;
    return false;
  };
  std::vector<bool> keep(faces.size());
  // A face edge with an end that touches no other face edge is dropped and marked Link −1.
  for (size_t i = 0; i < faces.size(); ++i)
    keep[i] = joined(i, faces[i].X1(), faces[i].Y1()) && joined(i, faces[i].X2(), faces[i].Y2());
  w.WorkFrameEdges.clear();
  e.FrameSegsB.clear();
  for (size_t i = 0; i < faces.size(); ++i) {
    if (!keep[i]) {
      faces[i].SetLink(-1);
      continue;
    }
    w.WorkFrameEdges.push_back(faces[i]);
    e.FrameSegsB.push_back(faces[i]);
  }
  const int added = static_cast<int>(w.WorkFrameEdges.size());
  // Held lines come back first so the new lines join the full set. The split then holds again
  // whatever the current tab and choice leave out, which can include the new lines.
  RestoreHeldCoreLines(e);
  AddFrameEdgesAsCoreLines(e, w);
  SplitCoreLinesByExteriorKind(e, e.Page1, e.ExteriorPlace);
  // The count is of the face edges kept, which equals the number of lines added.
  return added;
}

std::string ZoomFrameQuestion(double distance) {
  std::string text = FormatFix3D(distance);
  // A leading minus means inward: it selects the shrink wording and is removed, so −0.150 is shown
  // as 0.150.
  const bool inward = !text.empty() && text[0] == '-';
  if (inward) text.erase(0, 1);
  return "指定された元線(青色表示)から" + std::string(inward ? "内側に【" : "外側に【") + text +
         (inward ? "m】縮小" : "m】拡大") + "した線が赤色の線で表示されています。\r\n"
         "この線分を新たな芯線に転化しますか？\r\nはい(Y)で赤線を芯線に転化します。";
}

}  // namespace vorb
