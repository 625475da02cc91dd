/*
 * Converts room-view pixels to metres and re-points openings at the nearest room line after the
 * lines change.
 */
#include "plan/rooms/RoomModeState.h"

#include <algorithm>

namespace vorb {

GeoPoint RoomPixelToMetres(const RoomModeState& st, int32_t x, int32_t y) {
  // Scale is pixels per millimetre, so k is pixels per metre; y is negated because pixel rows grow
  // downward. For example, Scale 0.05, OriginX 100 and x 150 give 1 m.
  const float k = st.Scale * 1000;
  return {(static_cast<float>(x) - st.OriginX) / k, (st.OriginY - static_cast<float>(y)) / k};
}

namespace {

// Squared distance from p to the segment of line l.
double SegmentDist2(const CpxRoomLine& l, double px, double py) {
  const double dx = static_cast<double>(l.X2) - l.X1, dy = static_cast<double>(l.Y2) - l.Y1;
  const double len2 = dx * dx + dy * dy;
  // A near-zero-length line measures from its first end; otherwise t is clamped so the nearest
  // point stays on the segment.
  const double t = len2 < 1e-12 ? 0 : std::clamp(((px - l.X1) * dx + (py - l.Y1) * dy) / len2, 0.0, 1.0);
  const double ex = l.X1 + t * dx - px, ey = l.Y1 + t * dy - py;
  return ex * ex + ey * ey;
}

}  // namespace

void FollowRoomLines(std::vector<CpxRoomOpening>& openings, const std::vector<CpxRoomLine>& lines,
                     const std::vector<size_t>& from) {
  if (lines.empty()) return;
  for (CpxRoomOpening& o : openings) {
    if (o.Line < 0) continue;
    const double mx = (static_cast<double>(o.X[2]) + o.X[3]) / 2, my = (static_cast<double>(o.Y[2]) + o.Y[3]) / 2;
    const size_t old = static_cast<size_t>(o.Line);
    // If the old line survives as pieces, only those pieces compete; otherwise all lines do. On
    // equal distance the earlier line is kept.
    const bool kept = std::find(from.begin(), from.end(), old) != from.end();
    size_t best = lines.size();
    double bestDist = 0;
    for (size_t j = 0; j < lines.size(); ++j) {
      if (kept && (j >= from.size() || from[j] != old)) continue;
      const double d = SegmentDist2(lines[j], mx, my);
      if (best == lines.size() || d < bestDist) best = j, bestDist = d;
    }
    o.Line = static_cast<int32_t>(best);
  }
}

}  // namespace vorb
