/*
 * Grows a closed outline by a distance. Each segment is first given, where one can be found, a
 * point inside the outline on its inner side. It is then shifted along its perpendicular by |d| to
 * the side away from that point, and the new corners are taken from where the shifted lines cross.
 * The inside test reads CpxWorkOutline, so the segment starts are loaded there before any
 * reference point is sought. The shifting goes through the shared CpxWorkLine and CircleHits
 * cells, each read right after the call that fills it.
 */
#include "common/OutlineOffset.h"

#include <cmath>

#include "common/OutlineKernel.h"
#include "common/PlanHelpers.h"
#include "common/UserIO.h"

namespace vorb {

namespace {

// Coordinate equality within 0.001, used for segment ends that meet.
bool Near(float a, float b) { return std::fabs(a - b) < 0.001f; }

double Dist2(float ax, float ay, float bx, float by) {
  const double dx = static_cast<double>(ax) - bx, dy = static_cast<double>(ay) - by;
  return dx * dx + dy * dy;
}

GeoSeg SegOf(const OutlineSegRec& s) { return {s.X1, s.Y1, s.X2, s.Y2}; }

// True when the probe from p to q crosses a segment other than skip.
bool ProbeCrosses(const std::vector<OutlineSegRec>& segs, size_t skip, float px, float py, float qx, float qy) {
  for (size_t k = 0; k < segs.size(); ++k) {
    if (k == skip) continue;
    GeoPoint x;
    if (IntersectSegments({px, py, qx, qy}, SegOf(segs[k]), x)) return true;
  }
  return false;
}

// For each segment S still without a reference, tries every other segment T. The triangle of S's
// two ends and T's end is the candidate, and its centroid becomes S's reference when it lies
// inside the outline. The first loop rules T out by setting its Mark when an end of S coincides
// with T's end, or when the probe from that end to T's end crosses a segment other than S.
void FindReferencePoints(std::vector<OutlineSegRec>& segs) {
  const size_t n = segs.size();
  for (size_t s = 0; s < n; ++s) {
    OutlineSegRec& S = segs[s];
    for (size_t t = 0; t < n; ++t) {
      if (t == s) continue;
      OutlineSegRec& T = segs[t];
      for (int e = 0; e < 2; ++e) {
        const float px = e == 0 ? S.X1 : S.X2, py = e == 0 ? S.Y1 : S.Y2;
        if ((Near(px, T.X2) && Near(py, T.Y2)) || ProbeCrosses(segs, s, px, py, T.X2, T.Y2)) {
          T.Mark = 1;
          break;
        }
      }
    }
    for (size_t t = 0; t < n; ++t) {
      if (t == s) continue;
      OutlineSegRec& T = segs[t];
      // Mark is read and cleared in one step, so all marks are back to 0 before the next S.
      const bool skip = T.Mark == 1 || S.RefState == 1;
      T.Mark = 0;
      if (skip) continue;
      const float cx = T.X2, cy = T.Y2;
      GeoPoint g;
      // The two lines are medians of the triangle S1, S2, (cx, cy), so g is its centroid: for S
      // (0,0)-(4,0) and T ending at (2,3) they meet at (2,1).
      if (!IntersectSegments({S.X1, S.Y1, (S.X2 + cx) / 2, (S.Y2 + cy) / 2},
                             {S.X2, S.Y2, (S.X1 + cx) / 2, (S.Y1 + cy) / 2}, g))
        continue;
      // The first centroid found inside is kept, since once RefState is 1 every later T is
      // skipped.
      if (PointInOutline(g.x, g.y, 300)) {
        S.RefState = 1;
        S.RefX = g.x;
        S.RefY = g.y;
      }
    }
  }
}

}  // namespace

void OffsetClosedOutline(std::vector<OutlineSegRec>& segs, float d, std::vector<GeoSeg>* movedLines,
                         std::vector<GeoPoint>* crossings) {
  const size_t n = segs.size();
  if (n == 0) return;
  // Loaded before FindReferencePoints, whose inside tests read this outline; Resize grows the
  // arrays for more than 1000 segments.
  CpxWorkOutline.Resize(static_cast<int32_t>(n));
  for (size_t k = 0; k < static_cast<size_t>(CpxWorkOutline.Count); ++k) {
    CpxWorkOutline.X[k] = segs[k].X1;
    CpxWorkOutline.Y[k] = segs[k].Y1;
  }
  FindReferencePoints(segs);

  // A segment without a reference point borrows its neighbour's.
  for (size_t s = 0; s < n; ++s) {
    OutlineSegRec& S = segs[s];
    if (S.RefState == 1) continue;
    const OutlineSegRec& prev = segs[(s + n - 1) % n];
    const OutlineSegRec& next = segs[(s + 1) % n];
    // Borrowing runs in ring order, so a segment can take a point that the previous segment itself
    // borrowed earlier in this loop.
    if (prev.RefState == 1) {
      S.RefState = 1;
      S.RefX = prev.RefX;
      S.RefY = prev.RefY;
    } else if (next.RefState == 1) {
      S.RefState = 1;
      S.RefX = next.RefX;
      S.RefY = next.RefY;
    } else {
      // Shown for each segment left without a reference; that segment keeps RefState 0.
      ShowMessage(kOffsetImpossibleMessage);
    }
  }

  const float r = std::fabs(d);
  std::vector<GeoSeg> moved;
  for (const OutlineSegRec& S : segs) {
    if (S.RefState != 1) {
      // A placeholder keeps moved index-aligned with segs.
      moved.push_back({9999, 9999, 9999, 9999});
      continue;
    }
    const float mx = (S.X1 + S.X2) / 2, my = (S.Y1 + S.Y2) / 2;
    // CpxWorkLine becomes the perpendicular through the midpoint; the circle of radius r about the
    // midpoint meets it at one candidate on each side.
    MakePerpendicularLine(S.X1, S.Y1, S.X2, S.Y2, mx, my);
    IntersectCircleWorkLine(mx, my, r);
    GeoPoint q{CircleHits.x1, CircleHits.y1};
    // The candidate farther from the reference point is the outward one, and on a tie the first
    // stays. Example: segment (0,0)-(4,0), reference (2,1), r 0.5: (2,−0.5) is taken over (2,0.5).
    if (Dist2(CircleHits.x2, CircleHits.y2, S.RefX, S.RefY) > Dist2(q.x, q.y, S.RefX, S.RefY))
      q = {CircleHits.x2, CircleHits.y2};
    const float dx = q.x - mx, dy = q.y - my;
    // Lengthened by 10 at each end so that moved lines of neighbouring segments overlap and cross.
    ExtendSegment(S.X1 + dx, S.Y1 + dy, S.X2 + dx, S.Y2 + dy, 10.0f);
    GeoSeg m = CpxWorkLine;
    // Snaps lines that are nearly vertical or horizontal to exact ones; the crossing test treats a
    // line as vertical only within 0.0001.
    if (std::fabs(m.x1 - m.x2) < 0.001f) m.x1 = m.x2 = (m.x1 + m.x2) / 2;
    if (std::fabs(m.y1 - m.y2) < 0.001f) m.y1 = m.y2 = (m.y1 + m.y2) / 2;
    moved.push_back(m);
  }

  std::vector<GeoPoint> points;
  // Every ordered pair is tried, so one crossing may be listed more than once.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) {
      GeoPoint x;
      if (IntersectSegments(moved[i], moved[j], x)) points.push_back(x);
    }

  // Corners: the nearest crossing to each old start; none keeps the start.
  for (OutlineSegRec& S : segs) {
    // best < 0 stands for no candidate yet; with no crossings the start keeps its point.
    double best = -1;
    GeoPoint c{S.X1, S.Y1};
    for (const GeoPoint& p : points) {
      const double dd = Dist2(p.x, p.y, S.X1, S.Y1);
      if (best < 0 || dd < best) {
        best = dd;
        c = p;
      }
    }
    S.X1 = c.x;
    S.Y1 = c.y;
  }
  // Ends are set only after every start has moved, since each end copies the next segment's new
  // start.
  for (size_t s = 0; s < n; ++s) {
    segs[s].X2 = segs[(s + 1) % n].X1;
    segs[s].Y2 = segs[(s + 1) % n].Y1;
  }
  if (movedLines) *movedLines = std::move(moved);
  if (crossings) *crossings = std::move(points);
}

}  // namespace vorb
