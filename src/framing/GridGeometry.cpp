/*
 * Builds and edits a grid of points and lines made of straight or arc segments: a rectangular base
 * grid, single points placed off the lines or along one segment, and new straight lines or arcs
 * that are cut at every crossing with a live segment. Most edits check their input and the model's
 * capacities first, then report a refusal through ShowError and return false before anything
 * changes. A straight line goes through LineHitsPoint, then CheckLineAdd, which may pick a deleted
 * run in ExtendLine to revive, then InsertLine. An arc goes through ComputeArcPreview, which fills
 * ArcPreview, then InsertArcPreview. IntersectMode is shared state read by the intersectors, so it
 * is set before every intersection call.
 */
#include "framing/GridGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Numerics.h"
#include "common/UserIO.h"

namespace vorb {

namespace {

constexpr double kPi = std::numbers::pi;

// Narrows a double result to the float precision the model's coordinates use.
inline float F(double v) { return static_cast<float>(v); }

// Works in double so that differences of float coordinates lose no further precision.
double Dist(const GeoPoint& a, const GeoPoint& b) {
  double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Lets callers refuse with one statement: the message is shown and false is returned.
bool Refuse(const char* text) {
  ShowError(text);
  return false;
}

GridPoint NewPoint(const GridLineData& d, const GeoPoint& at) {
  GridPoint p;
  p.X = at.x;
  p.Y = at.y;
  // Screen position from point 0's and the scale; the next paint
  // recomputes it anyway.
  const float s = d.ViewScale * 1000.0f;
  // With no points yet, OriginX/OriginY and a model origin of (0,0) serve as the reference instead
  // of point 0.
  const GridPoint* p0 = d.Model.Points.empty() ? nullptr : &d.Model.Points[0];
  const int32_t x0 = p0 ? p0->ScreenX : d.OriginX, y0 = p0 ? p0->ScreenY : d.OriginY;
  const GeoPoint o = p0 ? d.Model.Pos(0) : GeoPoint{};
  // Example: ViewScale 0.05 gives s = 50, so a point 2 units right of point 0 lands 100 pixels
  // right of it; the subtraction on the next line maps larger Y to smaller ScreenY.
  p.ScreenX = x0 + RoundI32((static_cast<double>(at.x) - o.x) * s);
  p.ScreenY = y0 - RoundI32((static_cast<double>(at.y) - o.y) * s);
  return p;
}

// The ends of a segment in reading order: StartPoint/EndPoint for straight
// segments, ArcStart/ArcEnd for arcs.
int32_t FirstEnd(const GridSegment& s) { return s.IsArc() ? s.ArcStart : s.StartPoint; }
int32_t LastEnd(const GridSegment& s) { return s.IsArc() ? s.ArcEnd : s.EndPoint; }

// Meeting points of two grid pieces given as a straight segment or an arc.
int MeetPieces(const GridModel& m, const GridSegment& a, const GridSegment& b, GeoPoint out[2]) {
  bool f1 = false, f2 = false;
  GeoPoint p1, p2;
  // Each of the four pairings of straight and arc calls its own intersector, and IntersectMode is
  // reset to normal before each call.
  if (!a.IsArc() && !b.IsArc()) {
    IntersectMode = kIntersectNormal;
    f1 = IntersectSegments(m.SegOf(a), m.SegOf(b), p1);
  } else if (!a.IsArc()) {
    IntersectMode = kIntersectNormal;
    IntersectArcSegment(m.ArcOf(b), m.SegOf(a), f1, f2, p1, p2);
  } else if (!b.IsArc()) {
    IntersectMode = kIntersectNormal;
    IntersectArcSegment(m.ArcOf(a), m.SegOf(b), f1, f2, p1, p2);
  } else {
    IntersectMode = kIntersectNormal;
    IntersectArcs(m.ArcOf(a), m.ArcOf(b), f1, f2, p1, p2);
  }
  // Returns 0, 1 or 2 points; a second point is dropped only when it lies within 0.01 of the first
  // on both axes.
  int n = 0;
  if (f1) out[n++] = p1;
  if (f2 && (!f1 || std::fabs(static_cast<double>(p2.x) - p1.x) >= 0.01 ||
             std::fabs(static_cast<double>(p2.y) - p1.y) >= 0.01))
    out[n++] = p2;
  return n;
}

// Writes n new points after segment s of line L: s ends at the first, new
// pieces join them in order and the last ends where s ended.
void SplitSegmentAt(GridModel& m, int32_t line, int32_t s, const std::vector<int32_t>& pts) {
  std::vector<GridSegment>& segs = m.Lines[static_cast<size_t>(line)].Segments;
  // Copied because segs is rewritten below.
  const GridSegment orig = segs[static_cast<size_t>(s)];
  std::vector<int32_t> ends;
  // Example: a segment from point 3 to point 7 with pts {10, 11} gives ends 3, 10, 11, 7 and
  // pieces 3–10, 10–11, 11–7; an empty pts list leaves one piece with the original ends.
  ends.push_back(FirstEnd(orig));
  ends.insert(ends.end(), pts.begin(), pts.end());
  ends.push_back(LastEnd(orig));
  std::vector<GridSegment> pieces;
  for (size_t k = 0; k + 1 < ends.size(); ++k) {
    GridSegment g = orig;
    g.StartPoint = ends[k];
    g.EndPoint = ends[k + 1];
    // For arcs both end pairs are set to the reading-order ends, so every piece keeps the
    // original's kind and circle but shares StartPoint with ArcStart.
    if (orig.IsArc()) {
      g.ArcStart = ends[k];
      g.ArcEnd = ends[k + 1];
    }
    pieces.push_back(g);
  }
  segs.erase(segs.begin() + s);
  segs.insert(segs.begin() + s, pieces.begin(), pieces.end());
}

// Appends points and checks the capacity first.
bool RoomForPoints(const GridModel& m, size_t n) {
  // True when n more points still fit within kGridPointCapacity; nothing is added here.
  return m.Points.size() + n <= static_cast<size_t>(kGridPointCapacity);
}

}  // namespace

// Direction of the line in turns: 0.25 when dx is zero, which includes coincident points, 0 when
// dy is zero, otherwise atan(dy/dx)/2π, strictly between −0.25 and 0.25. Example: slope 1 gives
// 0.125.
float DirectionTurns(float x1, float y1, float x2, float y2) {
  const double dx = static_cast<double>(x2) - x1;
  if (dx == 0) return 0.25f;
  const double dy = static_cast<double>(y2) - y1;
  if (dy == 0) return 0.0f;
  return F(std::atan(dy / dx) / (2 * kPi));
}

// Turn fraction from p to t around centre c on a circle of radius r. h is half the chord, g the
// centre's distance from the chord, and atan(h/g)/π is the subtended angle as a fraction of a
// turn. Example: r = 5 and a chord of 8 give h = 4, g = 3, f ≈ 0.295. Coincident points give 0 and
// a diameter gives 0.5.
float TurnFraction(const GeoPoint& p, const GeoPoint& c, float r, const GeoPoint& t) {
  const float h = Round3(F(Dist(p, t) / 2));
  if (h == 0) return 0.0f;
  const float g = F(std::sqrt(std::fabs(static_cast<double>(r) * r - static_cast<double>(h) * h)));
  if (g == 0) return 0.5f;
  const float f = F(std::atan(static_cast<double>(h) / g) / kPi);
  // ArcTurnKind picks f for kind 1, 1 − f for kind 3, and half a turn for any other result.
  switch (ArcTurnKind(F(static_cast<double>(p.x) - c.x), F(static_cast<double>(p.y) - c.y),
                      F(static_cast<double>(t.x) - c.x), F(static_cast<double>(t.y) - c.y))) {
    case 1: return f;
    case 3: return F(1.0 - f);
    default: return 0.5f;
  }
}

// --- base grid --------------------------------------------------------------

bool BuildBaseGrid(GridModel& m, int32_t nX, int32_t nY, const std::vector<double>& xCells,
                   const std::vector<double>& yCells) {
  // Checks the point, line, span and segment counts before the model is touched.
  if (nX < 0 || nY < 0) return false;
  if (static_cast<int64_t>(nX) * nY > kGridPointCapacity) return Refuse(kMsgTooManyPoints);
  if (nX >= kGridSpanCapacity || nY >= kGridSpanCapacity || nX + nY > kGridLineCapacity)
    return Refuse(kMsgTooManyLines);
  if (nX - 1 > kGridSegmentCapacity || nY - 1 > kGridSegmentCapacity)
    return Refuse(kMsgTooManySegments);
  // Cell sizes missing from the vector count as zero.
  auto cell = [](const std::vector<double>& c, int32_t t) {
    return t < static_cast<int32_t>(c.size()) ? c[static_cast<size_t>(t)] : 0.0;
  };
  m.XLineCount = nX;
  m.YLineCount = nY;
  const int32_t nP = nX * nY;
  m.Points.resize(static_cast<size_t>(nP));
  m.BaseNodes.resize(static_cast<size_t>(nP));
  for (int32_t k = 0; k < nP; ++k) {
    // Points are stored row by row: with nX = 3, point 4 is column 1 of row 1. Its coordinates are
    // sums of the preceding cell sizes, so xCells {4, 5} put the columns at x = 0, 4 and 9.
    const int32_t i = k % nX, j = k / nX;
    double x = 0, y = 0;
    for (int32_t t = 0; t < i; ++t) x += cell(xCells, t);
    for (int32_t t = 0; t < j; ++t) y += cell(yCells, t);
    GridPoint& p = m.Points[static_cast<size_t>(k)];
    BaseNode& b = m.BaseNodes[static_cast<size_t>(k)];
    p.X = b.X = F(x);
    p.Y = b.Y = F(y);
  }
  // Spans are kept at 1000 times the cell size, in the same scale as the ×1000 used for screen
  // positions.
  for (int32_t t = 0; t + 1 < nX; ++t) m.XSpans[static_cast<size_t>(t)] = F(cell(xCells, t) * 1000);
  for (int32_t t = 0; t + 1 < nY; ++t) m.YSpans[static_cast<size_t>(t)] = F(cell(yCells, t) * 1000);
  m.Lines.resize(static_cast<size_t>(nX + nY));
  for (int32_t j = 0; j < nY; ++j) m.Lines[static_cast<size_t>(j)].Name.Text = "Y" + std::to_string(j + 1);
  for (int32_t i = 0; i < nX; ++i)
    m.Lines[static_cast<size_t>(nY + i)].Name.Text = "X" + std::to_string(i + 1);
  // When BaseLinesDone is set, the existing segments are kept and only the points, spans and names
  // are refreshed.
  if (!m.BaseLinesDone) {
    for (int32_t j = 0; j < nY; ++j) {
      auto& segs = m.Lines[static_cast<size_t>(j)].Segments;
      segs.resize(static_cast<size_t>(std::max(nX - 1, 0)));
      for (int32_t i = 0; i + 1 < nX; ++i) {
        // Y line j joins neighbouring points of row j.
        segs[static_cast<size_t>(i)].StartPoint = j * nX + i;
        segs[static_cast<size_t>(i)].EndPoint = j * nX + i + 1;
      }
    }
    for (int32_t i = 0; i < nX; ++i) {
      auto& segs = m.Lines[static_cast<size_t>(nY + i)].Segments;
      segs.resize(static_cast<size_t>(std::max(nY - 1, 0)));
      for (int32_t j = 0; j + 1 < nY; ++j) {
        segs[static_cast<size_t>(j)].StartPoint = i + j * nX;
        segs[static_cast<size_t>(j)].EndPoint = i + (j + 1) * nX;
      }
    }
  }
  return true;
}

void ApplyPointMove(GridModel& m, int32_t k, float dx, float dy) {
  // An index out of range is ignored. Only the point's DX/DY offsets are stored.
  if (k < 0 || k >= m.PointCount()) return;
  m.Points[static_cast<size_t>(k)].DX = dx;
  m.Points[static_cast<size_t>(k)].DY = dy;
}

// --- point off the lines ----------------------------------------------------

bool AddPointOffLine(GridLineData& d, double dx, double dy) {
  GridModel& m = d.Model;
  int32_t sel = kGridNone;
  // The first marked point is the base for the offset. With no marked point the call fails without
  // a message.
  for (int32_t k = 0; k < m.PointCount() && sel == kGridNone; ++k)
    if (m.Points[static_cast<size_t>(k)].State == kPointMarked) sel = k;
  if (sel == kGridNone) return false;
  // The new point is refused if the offset is below 0.1 on both axes, if it lies within 0.1 of an
  // existing point, or if its foot on any live segment lies within 0.1.
  if (std::fabs(dx) < 0.1 && std::fabs(dy) < 0.1) return Refuse(kMsgNoPointHere);
  const GeoPoint s = m.Pos(sel);
  const GeoPoint p{F(static_cast<double>(s.x) + dx), F(static_cast<double>(s.y) + dy)};
  for (int32_t k = 0; k < m.PointCount(); ++k)
    if (Dist(m.Pos(k), p) < 0.1) return Refuse(kMsgNoPointHere);
  for (const GridLine& l : m.Lines) {
    for (const GridSegment& g : l.Segments) {
      if (!g.Live()) continue;
      const GeoSeg seg = m.SegOf(g);
      GeoSeg perp;
      if (std::fabs(static_cast<double>(seg.y1) - seg.y2) < 0.001) {
        perp = {p.x, F(p.y - 10.0), p.x, F(p.y + 10.0)};
      } else {
        // Otherwise the slope k is the negative reciprocal of the segment's slope.
        const double k = -(static_cast<double>(seg.x2) - seg.x1) / (static_cast<double>(seg.y2) - seg.y1);
        perp = {F(p.x + 10.0), F(p.y + k * 10.0), -10.0f, F(p.y + k * (-10.0 - p.x))};
      }
      GeoPoint foot;
      bool found = false;
      if (g.IsArc()) {
        bool f1 = false, f2 = false;
        GeoPoint p1, p2;
        IntersectMode = kIntersectNormal;
        // Only a single crossing with an arc counts as a foot; when both crossings are found, none
        // is used.
        if (IntersectArcSegment(m.ArcOf(g), perp, f1, f2, p1, p2) && !(f1 && f2)) {
          found = true;
          foot = f1 ? p1 : p2;
        }
      } else {
        IntersectMode = kIntersectNormal;
        found = IntersectSegments(seg, perp, foot);
      }
      if (found && Dist(foot, p) < 0.1) return Refuse(kMsgNoPointHere);
    }
  }
  if (!RoomForPoints(m, 1)) return Refuse(kMsgTooManyPoints);
  m.Points.push_back(NewPoint(d, p));
  return true;
}

// --- points on a segment ------------------------------------------------------

bool AddPointsOnSegment(GridLineData& d, SegRef ref, int32_t kind, double v) {
  GridModel& m = d.Model;
  if (ref.None() || ref.Line < 0 || ref.Line >= m.LineCount() || ref.Segment < 0 ||
      ref.Segment >= m.Lines[static_cast<size_t>(ref.Line)].Count())
    return false;
  const GridSegment g = m.Lines[static_cast<size_t>(ref.Line)].Segments[static_cast<size_t>(ref.Segment)];
  if (!g.Live()) return false;
  // Every kind needs |v| above 0.1.
  if (std::fabs(v) <= 0.1) return Refuse(kMsgNoCrossing);
  std::vector<GeoPoint> made;

  // The test line of the X and Y direct kinds, measured from a towards b.
  auto directLine = [&](const GeoPoint& a, const GeoPoint& b, bool alongX, GeoSeg& line) {
    const double from = alongX ? (v >= 0 ? a.x : b.x) : (v >= 0 ? a.y : b.y);
    const double to = alongX ? (v >= 0 ? b.x : a.x) : (v >= 0 ? b.y : a.y);
    // Example along X with a.x = 2, b.x = 10: v = 3 puts the test line at x = 5, and v = −3
    // measures from b, giving x = 7. The test line reaches 500 units either side.
    const double at = from + (to >= from ? 1 : -1) * std::fabs(static_cast<double>(v));
    line = alongX ? GeoSeg{F(at), -500.0f, F(at), 500.0f} : GeoSeg{-500.0f, F(at), 500.0f, F(at)};
  };

  if (!g.IsArc()) {
    const GeoPoint s = m.Pos(g.StartPoint), e = m.Pos(g.EndPoint);
    const double ddx = static_cast<double>(e.x) - s.x, ddy = static_cast<double>(e.y) - s.y;
    const double len = std::sqrt(ddx * ddx + ddy * ddy);
    if (kind == kAddOnTrueLength) {
      if (std::fabs(v) >= len) return Refuse(kMsgNoCrossing);
      // A negative v measures back from the end: len 10 and v = −3 put the point 7 units from the
      // start.
      const double at = v < 0 ? v + len : v;
      made.push_back({F(s.x + ddx * at / len), F(s.y + ddy * at / len)});
    } else if (kind == kAddOnCount) {
      // v is rounded to a count from 1 to 49, and the points divide the segment evenly. Example: n
      // = 3 gives points at 1/4, 2/4 and 3/4.
      const int64_t n = Round(v);
      if (!(n > 0 && n < 50)) return Refuse(kMsgNoCrossing);
      for (int64_t k = 1; k <= n; ++k)
        made.push_back({F(s.x + ddx * k / (n + 1)), F(s.y + ddy * k / (n + 1))});
    } else {
      const bool alongX = kind == kAddOnXDirect;
      // A segment with no extent along the chosen axis cannot be crossed by the test line.
      if ((alongX ? ddx : ddy) == 0) return Refuse(kMsgNoCrossing);
      GeoSeg line;
      directLine(s, e, alongX, line);
      GeoPoint hit;
      IntersectMode = kIntersectNormal;
      if (!IntersectSegments(m.SegOf(g), line, hit)) return Refuse(kMsgNoCrossing);
      made.push_back(hit);
    }
  } else {
    const GeoPoint c{g.CentreX, g.CentreY};
    const float r = g.Radius;
    const GeoPoint p0 = m.Pos(g.ArcStart), p1 = m.Pos(g.ArcEnd);
    const GeoArc arc = m.ArcOf(g);
    if (kind == kAddOnTrueLength) {
      // The length is taken as a straight-line distance: the arc's full circle is intersected with
      // a circle of radius |v| about the arc's start, or about its end for negative v.
      const GeoPoint from = v >= 0 ? p0 : p1;
      GeoArc circle;
      circle.cx = c.x;
      circle.cy = c.y;
      circle.r = r;
      circle.sx = circle.ex = F(static_cast<double>(c.x) + r);
      circle.sy = circle.ey = c.y;
      GeoArc around;
      around.cx = from.x;
      around.cy = from.y;
      around.r = F(std::fabs(v));
      around.sx = around.ex = F(static_cast<double>(from.x) + std::fabs(v));
      around.sy = around.ey = from.y;
      bool f1 = false, f2 = false;
      GeoPoint q1, q2;
      // Unlike the other calls here, this one uses kIntersectWithEnds.
      IntersectMode = kIntersectWithEnds;
      IntersectArcs(circle, around, f1, f2, q1, q2);
      if (!f1 && !f2) return Refuse(kMsgNoCrossing);
      GeoPoint q = f1 ? q1 : q2;
      if (f1 && f2) {
        const float t1 = TurnFraction(from, c, r, q1), t2 = TurnFraction(from, c, r, q2);
        // Of two crossings, the one chosen depends on how their turns from the measuring end
        // compare and on the sign of v.
        q = (v >= 0) == (t1 <= t2) ? q1 : q2;
      }
      // The point must lie on this arc piece, not elsewhere on its circle.
      const float tq = TurnFraction(p0, c, r, q), tend = TurnFraction(p0, c, r, p1);
      // A tend of zero lets any positive turn pass.
      if (!(tq > 0 && (tend == 0 || tq < tend))) return Refuse(kMsgNoCrossing);
      made.push_back(q);
    } else if (kind == kAddOnCount) {
      // Angles are measured in turns from the circle's east point. When the end comes before the
      // start, a full turn is added so that a1 always follows a0.
      const GeoPoint east{F(static_cast<double>(c.x) + r), c.y};
      const double a0 = TurnFraction(east, c, r, p0);
      double a1 = TurnFraction(east, c, r, p1);
      if (a0 > a1) a1 += 1;
      const int64_t n = Round(v);
      // Arcs allow counts from 1 to 99.
      if (!(n > 0 && n < 100)) return Refuse(kMsgNoCrossing);
      for (int64_t k = 1; k <= n; ++k) {
        const double th = a0 + k * (a1 - a0) / (n + 1);
        double ox = r * std::cos(2 * kPi * th), oy = r * std::sin(2 * kPi * th);
        // Offsets below 0.001 are snapped to zero so that points on the axes come out exact.
        if (std::fabs(ox) < 0.001) ox = 0;
        if (std::fabs(oy) < 0.001) oy = 0;
        made.push_back({F(c.x + ox), F(c.y + oy)});
      }
    } else {
      const bool alongX = kind == kAddOnXDirect;
      if ((alongX ? p1.x - p0.x : p1.y - p0.y) == 0) return Refuse(kMsgNoCrossing);
      GeoSeg line;
      directLine(p0, p1, alongX, line);
      bool f1 = false, f2 = false;
      GeoPoint q1, q2;
      IntersectMode = kIntersectNormal;
      IntersectArcSegment(arc, line, f1, f2, q1, q2);
      if (!f1 && !f2) return Refuse(kMsgNoCrossing);
      // A missing crossing gets the turn 100, so the crossing that was found, or the one nearer
      // p0, is kept.
      const float t1 = f1 ? TurnFraction(p0, c, r, q1) : 100.0f;
      const float t2 = f2 ? TurnFraction(p0, c, r, q2) : 100.0f;
      made.push_back(t1 <= t2 ? q1 : q2);
    }
  }

  GridLine& line = m.Lines[static_cast<size_t>(ref.Line)];
  // Both capacities are checked before any point is added.
  if (!RoomForPoints(m, made.size())) return Refuse(kMsgTooManyPoints);
  if (line.Segments.size() + made.size() > static_cast<size_t>(kGridSegmentCapacity))
    return Refuse(kMsgTooManySegments);
  std::vector<int32_t> pts;
  for (const GeoPoint& q : made) {
    // The new point's index is the point count before it is pushed.
    pts.push_back(m.PointCount());
    m.Points.push_back(NewPoint(d, q));
  }
  SplitSegmentAt(m, ref.Line, ref.Segment, pts);
  // The pieces after the split take the circle of the split segment.
  for (size_t s = static_cast<size_t>(ref.Segment); s < line.Segments.size(); ++s) {
    line.Segments[s].Radius = g.Radius;
    line.Segments[s].CentreX = g.CentreX;
    line.Segments[s].CentreY = g.CentreY;
  }
  // Arc pieces have new ends, so the midpoints and rises of the whole line are recomputed.
  if (g.IsArc()) UpdateArcMidpoints(m, ref.Line, 0, line.Count() - 1);
  return true;
}

// --- straight lines -------------------------------------------------------------

bool LineHitsPoint(const GridModel& m, int32_t first, int32_t second) {
  // Returns true, after showing an error, when any other point with a non-negative Status lies on
  // the segment from first to second. Indices out of range give false.
  if (first < 0 || second < 0 || first >= m.PointCount() || second >= m.PointCount()) return false;
  const GeoPoint a = m.Pos(first), b = m.Pos(second);
  const GeoSeg line{a.x, a.y, b.x, b.y};
  for (int32_t k = 0; k < m.PointCount(); ++k) {
    if (k == first || k == second || m.Points[static_cast<size_t>(k)].Status < 0) continue;
    const GeoPoint p = m.Pos(k);
    GeoPoint hit;
    // Each point is tested as a zero-length segment under kIntersectVerticalPair.
    IntersectMode = kIntersectVerticalPair;
    if (IntersectSegments(line, GeoSeg{p.x, p.y, p.x, p.y}, hit)) {
      ShowError(kMsgPointOnNewLine);
      return true;
    }
  }
  return false;
}

bool CheckLineAdd(GridLineData& d, int32_t first, int32_t second) {
  GridModel& m = d.Model;
  // ExtendLine is cleared on every call, so a stale value never survives; it is set only when a
  // deleted run is to be revived.
  d.ExtendLine = {};
  if (first == kGridNone || second == kGridNone || first < 0 || second < 0 ||
      first >= m.PointCount() || second >= m.PointCount())
    return Refuse(kMsgLineAddInvalid);
  if (first == second) return Refuse(kMsgSamePoint);
  const GeoPoint a = m.Pos(first), b = m.Pos(second);
  bool liveRunSeen = false;
  for (int32_t L = 0; L < m.LineCount(); ++L) {
    auto& segs = m.Lines[static_cast<size_t>(L)].Segments;
    int32_t i1 = -1, other = kGridNone;
    // Looks for the first segment of line L that starts at either point; the other point must then
    // end some segment at or after it.
    for (int32_t s = 0; s < static_cast<int32_t>(segs.size()) && i1 < 0; ++s) {
      if (segs[static_cast<size_t>(s)].StartPoint == first) {
        i1 = s;
        other = second;
      } else if (segs[static_cast<size_t>(s)].StartPoint == second) {
        i1 = s;
        other = first;
      }
    }
    if (i1 < 0) continue;
    int32_t i2 = -1;
    for (int32_t s = 0; s < static_cast<int32_t>(segs.size()) && i2 < 0; ++s)
      if (segs[static_cast<size_t>(s)].EndPoint == other) i2 = s;
    if (i2 < i1) continue;
    const float a0 = LineAngleTurns(a.x, a.y, b.x, b.y);
    bool allDeleted = true;
    // Only the first live segment of the run is compared. A straight one whose direction magnitude
    // matches within 0.001 means the new line would lie on it.
    for (int32_t s = i1; s <= i2; ++s) {
      const GridSegment& g = segs[static_cast<size_t>(s)];
      if (!g.Live()) continue;
      allDeleted = false;
      if (!g.IsArc()) {
        const GeoSeg gs = m.SegOf(g);
        const float t = LineAngleTurns(gs.x1, gs.y1, gs.x2, gs.y2);
        if (std::fabs(std::fabs(static_cast<double>(a0)) - std::fabs(t)) < 0.001)
          return Refuse(kMsgOnExistingLine);
      }
      break;
    }
    if (!allDeleted) {
      liveRunSeen = true;
      continue;
    }
    // A run whose segments are all deleted is revived only when no live run was seen on an earlier
    // line: its segments are marked straight and ExtendLine records the line and first segment.
    if (!liveRunSeen) {
      for (int32_t s = i1; s <= i2; ++s) segs[static_cast<size_t>(s)].Kind = kSegStraight;
      d.ExtendLine = {L, i1};
      return true;
    }
  }
  return true;
}

bool AddStraightLine(GridLineData& d, int32_t first, int32_t second) {
  // The checks run in order: a point on the new line, then the line checks, and only then the
  // insertion.
  if (first != kGridNone && second != kGridNone && LineHitsPoint(d.Model, first, second))
    return false;
  if (!CheckLineAdd(d, first, second)) return false;
  return InsertStraightLine(d, first, second);
}

// --- arcs -------------------------------------------------------------------------

bool ComputeArcPreview(GridLineData& d, int32_t first, int32_t second, double rise) {
  const float h = F(rise);
  GridModel& m = d.Model;
  if (first < 0 || second < 0 || first >= m.PointCount() || second >= m.PointCount()) return false;
  if (std::fabs(rise) <= 0.1) return Refuse(kMsgNoCircle);
  int32_t ia = first, ib = second;
  // ArcSide −1 swaps the ends, which flips the side on which the arc bulges.
  if (d.ArcSide == -1) std::swap(ia, ib);
  const GeoPoint A = m.Pos(ia), B = m.Pos(ib);
  const float c = F(Dist(A, B) / 2);
  const GeoPoint M{F((static_cast<double>(A.x) + B.x) / 2), F((static_cast<double>(A.y) + B.y) / 2)};
  // The circle through both ends with rise h has r = (c² + h²)/(2h). Example: ends 8 apart give c
  // = 4; h = 2 gives r = 5, and the centre lies off = 3 from the chord's middle.
  const float r = F(h + (static_cast<double>(c) * c - static_cast<double>(h) * h) / (2.0 * h));
  const double off = static_cast<double>(r) - h;
  GeoPoint O;
  if (std::fabs(static_cast<double>(A.x) - B.x) < 0.001) {
    O = {F(d.ArcSide == -1 ? A.x + off : A.x - off), M.y};
  } else if (std::fabs(static_cast<double>(A.y) - B.y) < 0.001) {
    O = {M.x, F(d.ArcSide == -1 ? A.y + off : A.y - off)};
  } else {
    // The bisector y = M.y + k·(x − M.x) against the circle of radius r
    // about A.
    const double k = -(static_cast<double>(B.x) - A.x) / (static_cast<double>(B.y) - A.y);
    // Putting the bisector into the circle gives qa·x² + 2·qb·x + qc = 0, so the discriminant is
    // qb² − qa·qc.
    const double q = M.y - k * M.x - A.y;
    const double qa = 1 + k * k, qb = k * q - A.x, qc = static_cast<double>(A.x) * A.x + q * q -
                                                        static_cast<double>(r) * r;
    // A negative discriminant gives no centre, and a zero one is also refused.
    const float disc = F(qb * qb - qa * qc);
    if (disc < 0) return Refuse(kMsgNoCentre);
    if (disc == 0) return Refuse(kMsgConcentric);
    const double root = std::sqrt(static_cast<double>(disc));
    // ArcSide chooses which root, and so which side of the chord, holds the centre.
    const double x = d.ArcSide == -1 ? (-qb - root) / qa : (-qb + root) / qa;
    O = {F(x), F(M.y + k * (x - M.x))};
  }
  // The arc's midpoint: where the circle meets the bisector at distance h
  // from M.
  const double cx = static_cast<double>(B.x) - A.x, cy = static_cast<double>(B.y) - A.y;
  const double cl = std::sqrt(cx * cx + cy * cy);
  // u is the unit normal to the chord. A zero-length chord falls back to (0, 1).
  const double ux = cl > 0 ? -cy / cl : 0, uy = cl > 0 ? cx / cl : 1;
  const GeoPoint t1{F(O.x + r * ux), F(O.y + r * uy)}, t2{F(O.x - r * ux), F(O.y - r * uy)};
  GeoPoint T;
  if (std::fabs(off) <= 0.001) {
    // A half circle: the midpoint of side +1, reflected through the chord's
    // middle for side −1 (where the previous preview showed it).
    if (std::fabs(static_cast<double>(A.x) - B.x) < 0.001)
      T = {F(M.x + static_cast<double>(h)), M.y};
    else if (std::fabs(static_cast<double>(A.y) - B.y) < 0.001)
      T = {M.x, F(M.y + static_cast<double>(h))};
    else
      T = t1.x > t2.x || (t1.x == t2.x && t1.y > t2.y) ? t1 : t2;
    if (d.ArcSide == -1) T = {F(2.0 * M.x - T.x), F(2.0 * M.y - T.y)};
  } else {
    // Otherwise the candidate whose distance from M is closer to |h| is taken as the midpoint.
    T = std::fabs(Dist(t1, M) - std::fabs(h)) <= std::fabs(Dist(t2, M) - std::fabs(h)) ? t1 : t2;
  }
  const GeoPoint east{F(static_cast<double>(O.x) + r), O.y};
  const double ta = TurnFraction(east, O, r, A), tb = TurnFraction(east, O, r, B),
               tt = TurnFraction(east, O, r, T);
  // Turns measured from A and wrapped into [0, 1), so the midpoint and B can be compared.
  auto rel = [&](double t) { return t - ta < 0 ? t - ta + 1 : t - ta; };
  GridSegment p;
  p.Kind = kSegArc;
  p.StartPoint = ia;
  p.EndPoint = ib;
  p.Rise = h;
  p.MidX = T.x;
  p.MidY = T.y;
  p.Radius = r;
  p.CentreX = O.x;
  p.CentreY = O.y;
  // If the midpoint comes before B when going from A, the arc runs A → B; otherwise it runs B → A.
  if (rel(tt) < rel(tb)) {
    p.ArcStart = ia;
    p.ArcEnd = ib;
  } else {
    p.ArcStart = ib;
    p.ArcEnd = ia;
  }
  // The preview is only stored here; InsertArcPreview turns it into a line.
  d.ArcPreview = p;
  d.HasArcPreview = true;
  d.ArcReady = true;
  return true;
}

void UpdateArcMidpoints(GridModel& m, int32_t line, int32_t first, int32_t last) {
  auto& segs = m.Lines[static_cast<size_t>(line)].Segments;
  // The range is clipped to the line's segments, and straight segments are skipped.
  for (int32_t i = std::max(first, 0); i <= last && i < static_cast<int32_t>(segs.size()); ++i) {
    GridSegment& g = segs[static_cast<size_t>(i)];
    if (!g.IsArc()) continue;
    const GeoPoint a = m.Pos(g.ArcStart), b = m.Pos(g.ArcEnd);
    const GeoPoint c{g.CentreX, g.CentreY};
    const double r = g.Radius;
    const GeoPoint M{F((static_cast<double>(a.x) + b.x) / 2), F((static_cast<double>(a.y) + b.y) / 2)};
    GeoPoint t1, t2;
    // For a horizontal chord, the candidates lie on the circle straight above and below the centre
    // at M.x.
    if (std::fabs(static_cast<double>(a.y) - b.y) < 0.01) {
      const double w = std::sqrt(std::fabs(r * r - (static_cast<double>(M.x) - c.x) * (M.x - c.x)));
      t1 = {M.x, F(c.y + w)};
      t2 = {M.x, F(c.y - w)};
    } else {
      const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
      const double l = std::sqrt(dx * dx + dy * dy);
      t1 = {F(c.x - r * dy / l), F(c.y + r * dx / l)};
      t2 = {F(c.x + r * dy / l), F(c.y - r * dx / l)};
    }
    // The candidate with the smaller turn from the arc's start becomes the midpoint, and the rise
    // is its distance from the chord's middle.
    const GeoPoint T = TurnFraction(a, c, g.Radius, t1) <= TurnFraction(a, c, g.Radius, t2) ? t1 : t2;
    g.MidX = T.x;
    g.MidY = T.y;
    g.Rise = F(Dist(T, M));
  }
}

// --- insertion ------------------------------------------------------------------------

namespace {

// One crossing of the new line: either an existing end point it reaches, or a point still to be
// created on segment Segment of line Line. Place is the crossing's distance, or turn for an arc,
// from the new line's start.
struct Hit {
  GeoPoint At;
  int32_t Point = 0;
  bool IsNew = false;
  int32_t Line = 0, Segment = 0;  // the segment a new point splits
  double Place = 0;
};

// Collects the crossings with every live segment, checks all capacities, creates the new points,
// splits each crossed line, then either rebuilds the revived run in ExtendLine or appends a new
// line through the crossings in order.
bool InsertLine(GridLineData& d, const GridSegment& n) {
  GridModel& m = d.Model;
  const int32_t from = FirstEnd(n), to = LastEnd(n);
  std::vector<Hit> hits;
  // New points get indices in the order they are found. They are pushed in the same order below,
  // so the indices match.
  int32_t nextPoint = m.PointCount();
  for (int32_t L = 0; L < m.LineCount(); ++L) {
    const auto& segs = m.Lines[static_cast<size_t>(L)].Segments;
    for (int32_t s = 0; s < static_cast<int32_t>(segs.size()); ++s) {
      const GridSegment& g = segs[static_cast<size_t>(s)];
      if (!g.Live()) continue;
      GeoPoint found[2];
      const int count = MeetPieces(m, n, g, found);
      for (int k = 0; k < count; ++k) {
        const GeoPoint h = found[k];
        auto near = [&](int32_t p) {
          const GeoPoint q = m.Pos(p);
          return std::fabs(static_cast<double>(h.x) - q.x) < 0.1 &&
                 std::fabs(static_cast<double>(h.y) - q.y) < 0.1;
        };
        int32_t existing = kGridNone;
        // A crossing within 0.1 of a segment's end snaps to that existing point.
        if (near(LastEnd(g))) existing = LastEnd(g);
        else if (near(FirstEnd(g))) existing = FirstEnd(g);
        Hit hit;
        if (existing != kGridNone) {
          // The new line's own ends are no crossings.
          if (existing == from || existing == to) continue;
          // An existing point reached from several segments is listed once. Crossings at new
          // points are not merged with one another.
          if (std::any_of(hits.begin(), hits.end(),
                          [&](const Hit& o) { return !o.IsNew && o.Point == existing; }))
            continue;
          hit.At = m.Pos(existing);
          hit.Point = existing;
        } else {
          hit.At = h;
          hit.Point = nextPoint++;
          hit.IsNew = true;
          hit.Line = L;
          hit.Segment = s;
        }
        if (hits.size() >= static_cast<size_t>(kGridLineCapacity)) return Refuse(kMsgTooManyPoints);
        hits.push_back(hit);
      }
    }
  }

  // Capacities, before anything changes.
  const size_t newPoints = static_cast<size_t>(nextPoint - m.PointCount());
  // Everything up to the first push_back only checks, so any refusal leaves the model unchanged.
  if (!RoomForPoints(m, newPoints)) return Refuse(kMsgTooManyPoints);
  std::vector<size_t> perLine(m.Lines.size(), 0);
  for (const Hit& h : hits)
    if (h.IsNew) ++perLine[static_cast<size_t>(h.Line)];
  for (size_t L = 0; L < m.Lines.size(); ++L)
    if (m.Lines[L].Segments.size() + perLine[L] > static_cast<size_t>(kGridSegmentCapacity))
      return Refuse(kMsgTooManySegments);
  // Only straight lines extend a revived run.
  const bool extend = !d.ExtendLine.None() && !n.IsArc();
  if (extend) {
    // A revived run with no crossings needs no extra segments.
    if (!hits.empty() && m.Lines[static_cast<size_t>(d.ExtendLine.Line)].Segments.size() +
                                 perLine[static_cast<size_t>(d.ExtendLine.Line)] + hits.size() >
                             static_cast<size_t>(kGridSegmentCapacity))
      return Refuse(kMsgTooManySegments);
  } else {
    // A new line needs room for one more line and for hits + 1 segments.
    if (m.LineCount() + 1 > kGridLineCapacity) return Refuse(kMsgTooManyLines);
    if (hits.size() + 1 > static_cast<size_t>(kGridSegmentCapacity)) return Refuse(kMsgTooManySegments);
  }

  // New points.
  for (const Hit& h : hits)
    if (h.IsNew) m.Points.push_back(NewPoint(d, h.At));

  // Places along the new line.
  const GeoPoint start = m.Pos(from);
  // Places are computed after the new points exist, for use by the ordering further down.
  for (Hit& h : hits)
    h.Place = n.IsArc() ? TurnFraction(start, {n.CentreX, n.CentreY}, n.Radius, h.At)
                        : Dist(start, h.At);

  // Split the crossed lines. Each new point splits a piece of the segment it
  // was found on, chosen by its distance (or turn) from that segment's start.
  for (int32_t L = 0; L < m.LineCount(); ++L) {
    // Lines with no new point are left alone. Crossings at existing points never split anything.
    if (perLine[static_cast<size_t>(L)] == 0) continue;
    auto& segs = m.Lines[static_cast<size_t>(L)].Segments;
    // origin maps each current piece back to its original segment index, so that a hit's Segment
    // still finds its pieces after earlier splits on the same line.
    std::vector<int32_t> origin(segs.size());
    for (size_t i = 0; i < origin.size(); ++i) origin[i] = static_cast<int32_t>(i);
    for (const Hit& h : hits) {
      if (!h.IsNew || h.Line != L) continue;
      // The pieces of the original segment are contiguous, from firstPiece up to pieceEnd.
      const auto firstPiece = std::find(origin.begin(), origin.end(), h.Segment) - origin.begin();
      auto pieceEnd = firstPiece;
      while (pieceEnd < static_cast<long>(origin.size()) && origin[static_cast<size_t>(pieceEnd)] == h.Segment)
        ++pieceEnd;
      const GridSegment& base = segs[static_cast<size_t>(firstPiece)];
      const GeoPoint s0 = m.Pos(FirstEnd(base));
      const GeoPoint c{base.CentreX, base.CentreY};
      auto measure = [&](const GeoPoint& q) {
        return base.IsArc() ? static_cast<double>(TurnFraction(s0, c, base.Radius, q)) : Dist(s0, q);
      };
      const double at = measure(h.At);
      // The hit goes into the last piece whose start lies at or before it. Example: two hits on
      // segment 1 turn origin {0,1,2} into {0,1,1,2}, and the second hit searches pieces 1 and 2.
      long split = pieceEnd - 1;
      for (long t = firstPiece + 1; t < pieceEnd; ++t) {
        if (measure(m.Pos(FirstEnd(segs[static_cast<size_t>(t)]))) > at) {
          split = t - 1;
          break;
        }
      }
      SplitSegmentAt(m, L, static_cast<int32_t>(split), {h.Point});
      // The new piece came from the same original segment.
      origin.insert(origin.begin() + split + 1, h.Segment);
      if (segs[static_cast<size_t>(split)].IsArc())
        UpdateArcMidpoints(m, L, static_cast<int32_t>(split), static_cast<int32_t>(split + 1));
    }
  }

  // stable_sort keeps crossings with equal places in the order they were found.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.Place < b.Place; });
  std::vector<int32_t> chain{from};
  for (const Hit& h : hits) chain.push_back(h.Point);
  chain.push_back(to);

  // A revived run with no crossings was already made straight by CheckLineAdd.
  if (extend) {
    if (hits.empty()) return true;  // the revived run stays as it is
    auto& segs = m.Lines[static_cast<size_t>(d.ExtendLine.Line)].Segments;
    const size_t i = static_cast<size_t>(d.ExtendLine.Segment);
    // The chain is reversed when it must run the other way to follow the revived segment's
    // direction.
    if (segs[i].EndPoint == chain.front()) std::reverse(chain.begin(), chain.end());
    // Room is made for hits.size() extra segments, and the segments from i onwards are rewritten
    // as plain straight pieces along the chain.
    segs.insert(segs.begin() + static_cast<long>(i) + 1, hits.size(), GridSegment{});
    for (size_t k = 0; k + 1 < chain.size(); ++k) {
      GridSegment& g = segs[i + k];
      g = GridSegment{};
      g.StartPoint = chain[k];
      g.EndPoint = chain[k + 1];
    }
    return true;
  }
  // The new line's pieces copy the arc's circle when the new line is an arc.
  GridLine line;
  for (size_t k = 0; k + 1 < chain.size(); ++k) {
    GridSegment g;
    g.StartPoint = chain[k];
    g.EndPoint = chain[k + 1];
    if (n.IsArc()) {
      g.Kind = kSegArc;
      g.ArcStart = chain[k];
      g.ArcEnd = chain[k + 1];
      g.Radius = n.Radius;
      g.CentreX = n.CentreX;
      g.CentreY = n.CentreY;
    }
    line.Segments.push_back(g);
  }
  m.Lines.push_back(line);
  // The new line is last, so its index is LineCount() − 1.
  if (n.IsArc()) UpdateArcMidpoints(m, m.LineCount() - 1, 0, m.Lines.back().Count() - 1);
  return true;
}

}  // namespace

// Whether this extends a revived run or adds a line depends on ExtendLine as CheckLineAdd left it.
bool InsertStraightLine(GridLineData& d, int32_t first, int32_t second) {
  GridSegment n;
  n.StartPoint = first;
  n.EndPoint = second;
  return InsertLine(d, n);
}

bool InsertArcPreview(GridLineData& d) {
  if (!d.ArcReady || !d.HasArcPreview) return false;
  // Arcs never revive a deleted run, so ExtendLine is cleared.
  d.ExtendLine = {};
  const bool done = InsertLine(d, d.ArcPreview);
  if (done) {
    // The preview is cleared only on success, so a refused insertion can be tried again with the
    // same preview.
    d.ArcReady = false;
    d.HasArcPreview = false;
  }
  return done;
}

}  // namespace vorb
