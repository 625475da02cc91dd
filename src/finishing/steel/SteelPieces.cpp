/*
 * Turns each plate of a steel section, a centre line with a thickness, into a four-cornered piece,
 * and lays out the grid the section sketch is drawn on. BuildPlateRectangle pulls a one-sided
 * centre line in by half the thickness and finds two corners at each end with
 * OffsetPointsOnWorkLine, which scans a circle against the shared work line CpxWorkLine.
 * MakePlatePiece then numbers the corners and sets the orientation code. IntersectSegments reads
 * the shared IntersectMode, so that mode is set before every call.
 */
#include "finishing/steel/SteelPieces.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"

namespace vorb {

namespace {

// OnCircle takes step / 100 as the angle in radians, so steps 0 to 628 go round about one full
// turn in hundredths of a radian.
constexpr int kScanSteps = 628;

GeoPoint OnCircle(GeoPoint e, float r, double step) {
  return {static_cast<float>(e.x + r * std::cos(step / 100.0)), static_cast<float>(e.y + r * std::sin(step / 100.0))};
}

// Moves a coordinate pair that lies wholly on one side of the axis towards
// it by half the thickness.
void TowardAxis(float& a, float& b, float half) {
  if (a < 0 && b < 0) {
    a += half;
    b += half;
  } else if (a > 0 && b > 0) {
    a -= half;
    b -= half;
  }
}

bool Cross(GeoPoint a, GeoPoint b, GeoPoint c, GeoPoint d) {
  GeoPoint p{};
  IntersectMode = kIntersectNormal;
  return IntersectSegments({a.x, a.y, b.x, b.y}, {c.x, c.y, d.x, d.y}, p);
}

}  // namespace

std::array<GeoPoint, 2> OffsetPointsOnWorkLine(GeoPoint e, float r) {
  std::array<GeoPoint, 2> out{GeoPoint{9999, 9999}, GeoPoint{9999, 9999}};
  if (std::fabs(r) < 0.001f) return {e, e};
  const GeoSeg line = CpxWorkLine;
  std::vector<int> marks;  // where a run of hits begins and where it ends
  bool inRun = false;
  for (int j = 0; j <= kScanSteps; ++j) {
    const GeoPoint q = OnCircle(e, r, j);
    const float dx = q.x - e.x, dy = q.y - e.y;
    GeoPoint p{};
    IntersectMode = kIntersectNormal;
    // The segment runs through q square to the radius and reaches r to either side, so a hit means
    // the tangent at q crosses the work line; marks keep the first and last step of each run of
    // hits.
    const bool hit = IntersectSegments({q.x - dy, q.y + dx, q.x + dy, q.y - dx}, line, p);
    if (hit && !inRun) marks.push_back(j);
    if (!hit && inRun) marks.push_back(j - 1);
    inRun = hit;
  }
  auto at = [&](double v) { return OnCircle(e, r, v); };
  const auto s = [&](size_t i) { return static_cast<double>(marks[i]); };
  // The middle step of each run gives a point. Three or five marks mean a run was still open at
  // step 628 and wraps on to step 0: marks {0, 20, 600} give the step (600 + 20 + 628) / 2 = 624.
  // Any other count leaves the 9999 points.
  switch (marks.size()) {
    case 2: out[0] = at((s(0) + s(1)) / 2); break;
    case 3: out[0] = at((s(2) + s(1) + kScanSteps) / 2); break;
    case 4:
      out[0] = at((s(0) + s(1)) / 2);
      out[1] = at((s(2) + s(3)) / 2);
      break;
    case 5:
      out[0] = at((s(4) + s(1) + kScanSteps) / 2);
      out[1] = at((s(2) + s(3)) / 2);
      break;
    default: break;
  }
  // Corners closer than 0.005 in x or in y are given the same value there.
  if (std::fabs(out[0].x - out[1].x) < 0.005f) out[0].x = out[1].x = (out[0].x + out[1].x) / 2;
  if (std::fabs(out[0].y - out[1].y) < 0.005f) out[0].y = out[1].y = (out[0].y + out[1].y) / 2;
  return out;
}

std::array<GeoPoint, 4> BuildPlateRectangle(const SteelPlate& p, GeoPoint& movedEnd) {
  const float half = p.T / 2;
  GeoPoint s{p.X1, p.Y1}, f{p.X2, p.Y2};
  // The x pair and the y pair are each moved on their own, so a line that crosses an axis keeps
  // that coordinate.
  TowardAxis(s.x, f.x, half);
  TowardAxis(s.y, f.y, half);
  movedEnd = f;
  const float dx = f.x - s.x, dy = f.y - s.y;
  std::array<GeoPoint, 4> c{};
  for (size_t k = 0; k < 2; ++k) {
    const GeoPoint at = k == 0 ? s : f;
    // The perpendicular at this end, (−dy, dx) from it, goes to ExtendSegment before
    // OffsetPointsOnWorkLine gives the two corners at half the thickness from the end.
    ExtendSegment(at.x, at.y, at.x - dy, at.y + dx, 100.0f);
    const auto two = OffsetPointsOnWorkLine(at, half);
    c[2 * k] = two[0];
    c[2 * k + 1] = two[1];
  }
  // When the diagonals c0–c2 and c1–c3 do not cross, the corners zigzag; swapping the last two
  // makes them go round the rectangle.
  if (!Cross(c[0], c[2], c[1], c[3])) std::swap(c[2], c[3]);
  return c;
}

SteelShapeRec MakePlatePiece(const SteelPlate& p) {
  GeoPoint end{};
  const std::array<GeoPoint, 4> c = BuildPlateRectangle(p, end);
  const float d = std::fabs(LineAngleTurns(p.X1, p.Y1, end.x, end.y));
  SteelShapeRec r;
  // d is the size of the angle LineAngleTurns gives from the first end to the moved end: d = 0.1
  // gives 1, d = 0.2 gives 3 and d = 0.25 gives 2.
  r.Orient = d < 0.005f ? 0 : d <= 0.125f ? 1 : d < 0.24f ? 3 : 2;
  r.Thick = p.T;
  r.Grade = "SS400";
  // Corner k is the one nearest the k-th corner of a 200 × 200 square
  // round (100, 100), corners shifted by (100, 100).
  constexpr std::array<GeoPoint, 4> targets{GeoPoint{0, 0}, GeoPoint{200, 0}, GeoPoint{200, 200}, GeoPoint{0, 200}};
  for (size_t k = 0; k < 4; ++k) {
    double best = 9999;
    for (const GeoPoint& q : c) {
      // The shift puts every corner near (100, 100), so each target draws the corner lying towards
      // it: between (−0.1, −0.05) and (0.1, 0.05), the target (0, 0) takes the first.
      const double dist = std::hypot(q.x + 100.0 - targets[k].x, q.y + 100.0 - targets[k].y);
      if (dist < best) {
        best = dist;
        r.X[k] = q.x;
        r.Y[k] = q.y;
      }
    }
  }
  return r;
}

void RotatePieces90(std::vector<SteelShapeRec>& pieces) {
  for (SteelShapeRec& p : pieces)
    for (size_t k = 0; k < 4; ++k) {
      const float x = p.X[k];
      p.X[k] = -p.Y[k];
      p.Y[k] = x;
    }
}

// Metres times 1000 give millimetres, and times Scale give pixels; y is subtracted because pixel
// rows grow downwards.
int32_t SteelSketchGrid::PixelX(float x) const { return X0 + RoundI32(double(x) * Scale * 1000.0); }
int32_t SteelSketchGrid::PixelY(float y) const { return Y0 - RoundI32(double(y) * Scale * 1000.0); }

SteelSketchGrid MakeSteelSketchGrid(float extent, int32_t pitch, int32_t width) {
  SteelSketchGrid g;
  // A pitch of zero or less falls back to 100.
  g.Pitch = pitch > 0 ? pitch : 100;
  // n is 1.2 times the extent in millimetres, and an odd number of cells gets one pitch more.
  // Extent 0.45 m with pitch 100 gives n = 540 and 5 cells, so n becomes 640 and there are 6
  // cells; a 600-pixel box then has 100-pixel cells and a scale of 1.
  int32_t n = RoundI32(double(extent) * 1200.0);
  if ((n / g.Pitch) % 2 != 0) n += g.Pitch;
  g.Cells = std::max(2, n / g.Pitch);
  g.CellPx = RoundI32(double(width) / g.Cells);
  g.Scale = static_cast<float>(g.CellPx) / static_cast<float>(g.Pitch);
  g.X0 = g.Y0 = width / 2;
  return g;
}

}  // namespace vorb
