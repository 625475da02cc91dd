/*
 * Cuts a location's outline and the outer-wall frames stored for its underlay at their mutual
 * crossings. It then walks each frame's pieces that lie inside the location, bridging gaps along
 * the outline, to build one closed polygon per frame, and the polygons become the room's parapet
 * lines. CfGeoWork's lists serve as scratch: WorkTempEdges holds the outline, WorkPolygon the
 * crossings, and WorkCrossings first the frame lines and then the polygons' segments, whose ranges
 * go into CfEditor's CfLineTypes. A second routine maps a plan pixel to metres to find the stored
 * room whose seed point lies under the pointer.
 */
#include "takeoff/location/CfRoofOverlap.h"

#include <algorithm>
#include <cmath>

#include "common/PlaneGeometry.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {

float RoofGap(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

// Caps the crossings taken per segment and the number of frame runs built.
constexpr int kRoofWalkLimit = 10000;

bool RoofNear(float ax, float ay, float bx, float by) { return std::fabs(ax - bx) <= 0.001f && std::fabs(ay - by) <= 0.001f; }

// The segments cut at their crossings, in order: per segment k the
// crossings whose key names k, nearest to the segment's start first, each
// ending one piece and starting the next.
std::vector<CfSegRec> CutRoofSegsAtCrossings(const std::vector<CfSegRec>& segs, std::vector<CfSegRec>& crossings,
                                     int32_t (*keyOf)(const CfSegRec&)) {
  std::vector<CfSegRec> pieces;
  for (size_t k = 0; k < segs.size(); ++k) {
    const CfSegRec& s = segs[k];
    std::vector<GeoPoint> ordered;
    // Each pass takes the nearest unused crossing of segment k; a taken crossing gets link -1, so
    // the passes move outward from the segment's start.
    for (int n = 0; n < kRoofWalkLimit; ++n) {
      float best = kCfNone;
      size_t at = crossings.size();
      for (size_t c = 0; c < crossings.size(); ++c) {
        const CfSegRec& x = crossings[c];
        if (x.Link() != 0 || keyOf(x) != static_cast<int32_t>(k)) continue;
        const float dist = RoofGap(s.X1(), s.Y1(), x.X1(), x.Y1());
        if (dist < best) {
          best = dist;
          at = c;
        }
      }
      // Stops when no unused crossing of k was found on this pass.
      if (best > 9000 || at == crossings.size()) break;
      crossings[at].SetLink(-1);
      ordered.push_back({crossings[at].X1(), crossings[at].Y1()});
    }
    // Each crossing shortens the last piece to end there and starts a new piece from it to the
    // segment's end: crossings at p1 then p2 give start-p1, p1-p2 and p2-end. Pieces are copies of
    // s, so they keep its index and flag.
    pieces.push_back(s);
    for (const auto& p : ordered) {
      CfSegRec& last = pieces.back();
      last.Set(last.X1(), last.Y1(), p.x, p.y);
      CfSegRec next = s;
      next.Set(p.x, p.y, s.X2(), s.Y2());
      pieces.push_back(next);
    }
  }
  // Clears the taken marks so the same crossing list can be cut again under the other key in the
  // second call.
  for (auto& x : crossings) x.SetLink(0);
  return pieces;
}

bool RoofPieceInside(CfGeoWork& w, const CfSegRec& s) {
  // A piece is judged by its midpoint, tested against the point buffer, which must already be
  // filled from the outline.
  return FindNearPoint(w, (s.X1() + s.X2()) / 2, (s.Y1() + s.Y2()) / 2, 300, kIntersectWithEnds);
}

}  // namespace

void BuildOuterFrameSegments(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  const std::string underlay = e.UnderlayName;
  const auto& outLines = e.Room.lines[CfRoomRecords::kOutLines];
  // The location's outline.
  w.WorkTempEdges.clear();
  for (const auto& l : outLines) {
    CfSegRec s = SegOf(l.X1(), l.Y1(), l.X2(), l.Y2());
    s.SetFlag(1);
    w.WorkTempEdges.push_back(s);
  }
  // The lines of the outer-wall frames stored for this underlay.
  w.WorkCrossings.clear();
  int32_t frames = 0;
  for (const auto& r : d.CfRooms) {
    // Only rooms of this underlay with tab kind 1 and field 572 zero count as frames; each frame's
    // lines carry its running number as index.
    if (r.UnderlayName() != underlay || r.TabKind() != 1 || r.I32(572) != 0) continue;
    const int32_t first = std::max(r.I32(144), 0);
    // The room's line range is clamped to the stored lines, so a bad range yields fewer lines or
    // none.
    const int32_t end = std::min<int32_t>(r.I32(148), static_cast<int32_t>(d.CfRoomLines.size()));
    for (int32_t i = first; i < end; ++i) {
      const CfLineRec& l = d.CfRoomLines[static_cast<size_t>(i)];
      CfSegRec s = SegOf(l.X1(), l.Y1(), l.X2(), l.Y2());
      s.SetFlag(1);
      s.SetIndex(frames);
      w.WorkCrossings.push_back(s);
    }
    ++frames;
  }
  // Kept aside because WorkCrossings is cleared and reused for the polygons below.
  const std::vector<CfSegRec> frameSegs = w.WorkCrossings;
  // Where the outline crosses the frames.
  w.WorkPolygon.clear();
  for (size_t k = 0; k < w.WorkTempEdges.size(); ++k)
    for (size_t f = 0; f < frameSegs.size(); ++f) {
      GeoPoint p;
      if (!IntersectSegments(GeoOf(w.WorkTempEdges[k]), GeoOf(frameSegs[f]), p)) continue;
      // Each crossing records its outline edge as kind and its frame line as value, the two keys
      // used by the two cuts below.
      CfSegRec c = SegOf(p.x, p.y, 0, 0);
      c.SetKind(static_cast<int32_t>(k));
      c.SetFlag(1);
      c.SetValue(static_cast<int32_t>(f));
      w.WorkPolygon.push_back(c);
    }
  const std::vector<CfSegRec> outlinePieces =
      CutRoofSegsAtCrossings(w.WorkTempEdges, w.WorkPolygon, [](const CfSegRec& c) { return c.Kind(); });
  std::vector<CfSegRec> framePieces =
      CutRoofSegsAtCrossings(frameSegs, w.WorkPolygon, [](const CfSegRec& c) { return c.Value(); });
  // The run of pieces of each frame location.
  std::vector<std::pair<size_t, size_t>> runs;
  size_t at = 0;
  // Frame pieces stay in frame order, so each frame's pieces form one contiguous run of equal
  // index; a frame without lines gets an empty run.
  for (int32_t f = 0; f < frames && f < kRoofWalkLimit; ++f) {
    const size_t first = at;
    while (at < framePieces.size() && framePieces[at].Index() == f) ++at;
    runs.emplace_back(first, at);
  }
  // Pieces outside the location are marked.
  std::vector<GeoPoint> pts;
  for (const auto& l : outLines) pts.push_back({l.X1(), l.Y1()});
  FillPointBuffer(w, pts);
  for (auto& p : framePieces)
    if (!RoofPieceInside(w, p)) p.SetLink(-1);
  w.WorkCrossings.clear();
  e.CfLineTypes.clear();
  // The first inside piece of each run is marked with link 1 as that polygon's start.
  for (const auto& [first, end] : runs)
    for (size_t i = first; i < end; ++i)
      if (framePieces[i].Link() != -1 && RoofPieceInside(w, framePieces[i])) {
        framePieces[i].SetLink(1);
        break;
      }
  // One polygon per run: its inside frame pieces joined by the outline
  // between the crossings.
  for (const auto& [first, end] : runs) {
    size_t cur = first;
    while (cur < end && framePieces[cur].Link() != 1) ++cur;
    if (cur == end) continue;
    const size_t polyFirst = w.WorkCrossings.size();
    const float sx = framePieces[cur].X1(), sy = framePieces[cur].Y1();
    bool closed = false;
    // A walk takes at most as many frame steps as its run has pieces; a walk that does not return
    // to the start is dropped.
    for (size_t step = 0; step < end - first && !closed; ++step) {
      CfSegRec piece = framePieces[cur];
      piece.SetLink(0);
      w.WorkCrossings.push_back(piece);
      float ex = piece.X2(), ey = piece.Y2();
      if (RoofNear(ex, ey, sx, sy)) {
        closed = true;
        break;
      }
      // Continues with the next frame piece, wrapping to the run's first piece, as long as that
      // piece is not outside.
      const size_t next = cur + 1 < end ? cur + 1 : first;
      if (framePieces[next].Link() != -1) {
        cur = next;
        continue;
      }
      // Along the outline from where the frame leaves the location.
      size_t o = 0;
      while (o < outlinePieces.size() && !RoofNear(outlinePieces[o].X1(), outlinePieces[o].Y1(), ex, ey)) ++o;
      if (o == outlinePieces.size()) break;
      bool back = false;
      for (size_t n = 0; n < outlinePieces.size(); ++n) {
        w.WorkCrossings.push_back(outlinePieces[o]);
        ex = outlinePieces[o].X2();
        ey = outlinePieces[o].Y2();
        if (RoofNear(ex, ey, sx, sy)) {
          closed = true;
          break;
        }
        size_t q = first;
        while (q < end && !(framePieces[q].Link() != -1 && RoofNear(framePieces[q].X1(), framePieces[q].Y1(), ex, ey))) ++q;
        if (q < end) {
          cur = q;
          back = true;
          break;
        }
        o = o + 1 < outlinePieces.size() ? o + 1 : 0;
      }
      if (!back) break;
    }
    if (!closed) {
      // Rolls back the unclosed walk so that no partial polygon is kept.
      w.WorkCrossings.resize(polyFirst);
      continue;
    }
    CfNamedEntryRec entry;
    // The polygon's segment range in WorkCrossings: first at 0, one past the last at 4.
    entry.SetI32(0, static_cast<int32_t>(polyFirst));
    entry.SetI32(4, static_cast<int32_t>(w.WorkCrossings.size()));
    e.CfLineTypes.push_back(entry);
  }
  auto& para = e.Room.lines[CfRoomRecords::kOutParaLines];
  para.clear();
  // Polygons are numbered by their place among the closed ones, so a frame that yields none takes
  // no number; swapping the ends reverses each line.
  for (size_t p = 0; p < e.CfLineTypes.size(); ++p)
    for (int32_t i = e.CfLineTypes[p].I32(0); i < e.CfLineTypes[p].I32(4); ++i) {
      const CfSegRec& s = w.WorkCrossings[static_cast<size_t>(i)];
      CfLineRec l;
      l.SetI32(12, static_cast<int32_t>(p));
      l.SetEnds(s.X2(), s.Y2(), s.X1(), s.Y1());
      para.push_back(l);
    }
}

void TrackRoomUnderPointer(const TComplexFormulaData& d, CfEditor& e, const CfPlanFrame& plan, int x, int y) {
  // Returns before HoverRoomIndex is reset, so without an underlay the last hover stays.
  if (plan.Scale <= 0) return;
  const float s = plan.Scale * plan.WholeRatio;
  e.HoverRoomIndex = -1;
  // Converts pixels to metres at s pixels per millimetre, flipping y because screen y grows
  // downward. With Scale 0.05, ratio 1 and x 500 pixels right of the origin, px = 500 / 50 = 10.
  const float px = static_cast<float>(x - plan.OriginX) / (s * 1000);
  const float py = static_cast<float>(plan.OriginY - y) / (s * 1000);
  // Row counts only rooms of this underlay and tab, giving the hovered room's place among them.
  int row = 0;
  for (size_t i = 0; i < d.CfRooms.size(); ++i) {
    const CfRoomRec& r = d.CfRooms[i];
    if (r.UnderlayName() != e.UnderlayName || r.TabKind() != e.Page1) continue;
    if (std::fabs(r.F32(588) - px) < 0.3f && std::fabs(r.F32(592) - py) < 0.3f) {
      e.HoverRoomIndex = static_cast<int>(i);
      e.RoomGridRow = row;
      return;
    }
    ++row;
  }
}

}  // namespace vorb
