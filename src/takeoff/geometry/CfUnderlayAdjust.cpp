/*
 * Pixel arithmetic for fitting an underlay image. It covers a scale from a reference line of known
 * length, a per-axis stretch that lands two points on two targets, the guides and turn angle of a
 * tilt correction, and the turned pixel image. None of these functions keeps state of its own.
 * Only TiltGuideOf uses the shared CfGeoWork, through the WorkLine that OffsetSegment writes, and
 * computed positions are rounded to whole pixels.
 */
#include "takeoff/geometry/CfUnderlayAdjust.h"

#include <cmath>
#include <cstdlib>

#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {

constexpr double kPi = 3.14159265358979323846;

int32_t Px(double v) { return RoundI32(v); }

// The bearing of a line in degrees, a value within 0.01 of a full turn
// counted as 0.
double GuideBearing(CfPixelPoint from, CfPixelPoint to) {
  double b = LineBearingDeg(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(to.x),
                            static_cast<float>(to.y));
  // Bearings just under 360 become 0, so a line drawn straight to the right counts as rightwards
  // in TiltGuideOf.
  if (std::fabs(b - 360.0) < 0.01) b = 0;
  return b;
}

}  // namespace

int32_t ReferenceLinePixels(CfPixelPoint from, CfPixelPoint to) {
  // Taking the differences in double keeps the squares of large pixel offsets from overflowing
  // int32.
  const double dx = static_cast<double>(to.x) - from.x, dy = static_cast<double>(to.y) - from.y;
  return Px(std::sqrt(dx * dx + dy * dy));
}

std::optional<float> ScaleFromLine(int32_t pixels, double metres, bool wholeImage, int bitmapWidth, int shownWidth) {
  const float length = static_cast<float>(metres * 1000.0);
  // The negated test also rejects a NaN length.
  if (pixels <= 0 || !(length > 0)) return std::nullopt;
  // For example, 500 pixels for 2 m gives 0.25 pixels per millimetre; in the whole-image view,
  // with a 4000-pixel bitmap shown 1000 wide, this becomes 1.0.
  float scale = static_cast<float>(pixels) / length;
  if (wholeImage) {
    if (shownWidth <= 0) return std::nullopt;
    scale = static_cast<float>(static_cast<double>(scale) * bitmapWidth / shownWidth);
  }
  return scale;
}

std::optional<CfStretch> StretchOfPoints(CfPixelPoint a, CfPixelPoint A, CfPixelPoint b, CfPixelPoint B,
                                         int bitmapWidth, int bitmapHeight, int left, int top) {
  // An equal x or y in either pair would mean a division by zero or a zero factor.
  if (a.x == b.x || a.y == b.y || A.x == B.x || A.y == B.y) return std::nullopt;
  CfStretch s;
  s.Rx = static_cast<float>(std::abs(static_cast<double>(B.x) - A.x) / std::abs(static_cast<double>(b.x) - a.x));
  s.Ry = static_cast<float>(std::abs(static_cast<double>(B.y) - A.y) / std::abs(static_cast<double>(b.y) - a.y));
  s.Width = Px(static_cast<double>(bitmapWidth) * s.Rx);
  s.Height = Px(static_cast<double>(bitmapHeight) * s.Ry);
  // Left is chosen so that a, scaled by Rx, lands on A: with a.x = 10, A.x = 20 and Rx = 2 it is
  // left + 20 − 20.
  s.Left = left + A.x - Px(static_cast<double>(s.Rx) * a.x);
  s.Top = top + A.y - Px(static_cast<double>(s.Ry) * a.y);
  return s;
}

CfTiltGuide TiltGuideOf(CfGeoWork& w, CfPixelPoint anchor, CfPixelPoint end, CfPixelPoint blue, int step,
                        int boxWidth, int boxHeight) {
  CfTiltGuide g;
  g.RefFrom = anchor;
  g.RefTo = end;
  const double b = GuideBearing(anchor, end);
  // Only a bearing within 0.001 of 0 counts as rightwards, so the red guide is upright only then
  // and level for every other direction.
  const bool rightwards = std::fabs(b) <= 0.001;
  if (rightwards) {
    g.RedFrom = {end.x, 0};
    g.RedTo = {end.x, boxHeight};
  } else {
    g.RedFrom = {0, end.y};
    g.RedTo = {boxWidth, end.y};
  }
  g.BluePoint = blue;
  // Until a blue point is chosen, only the red lines are filled in.
  if (step <= 0) return g;
  g.Blue = true;
  if (std::fabs(b) < 0.001) {
    g.BlueFrom = {0, blue.y};
    g.BlueTo = {boxWidth, blue.y};
  } else {
    g.BlueFrom = {blue.x, 0};
    g.BlueTo = {blue.x, boxHeight};
  }
  if (step >= 2) {
    // WorkLine becomes the perpendicular to the reference line through its end. If it misses the
    // blue line, the blue point stays where it was picked.
    OffsetSegment(w, static_cast<float>(anchor.x), static_cast<float>(anchor.y), static_cast<float>(end.x),
                  static_cast<float>(end.y), static_cast<float>(end.x), static_cast<float>(end.y));
    const GeoSeg blueLine{static_cast<float>(g.BlueFrom.x), static_cast<float>(g.BlueFrom.y),
                          static_cast<float>(g.BlueTo.x), static_cast<float>(g.BlueTo.y)};
    GeoPoint p;
    if (IntersectSegments(w.WorkLine, blueLine, p)) g.BluePoint = {Px(p.x), Px(p.y)};
  }
  return g;
}

double TiltAngleOf(CfPixelPoint pivot, CfPixelPoint p1, CfPixelPoint p2) {
  const auto bearing = [&pivot](CfPixelPoint p) {
    return static_cast<double>(LineBearingDeg(static_cast<float>(pivot.x), static_cast<float>(pivot.y),
                                              static_cast<float>(p.x), static_cast<float>(p.y)));
  };
  // The difference is not wrapped, so it lies between −2π and 2π: bearings of 350 and 10 give 340°
  // ≈ 5.93 rad, the same turn as −20°.
  return (bearing(p1) - bearing(p2)) * kPi / 180.0;
}

CfPixels TurnPixels(const CfPixels& src, CfPixelPoint pivot, double angle, const std::function<void(int)>& rowDone) {
  CfPixels out;
  out.Width = src.Width > 0 ? src.Width : 0;
  out.Height = src.Height > 0 ? src.Height : 0;
  out.Px.assign(static_cast<size_t>(out.Width) * static_cast<size_t>(out.Height), kCfWhitePixel);
  // A source buffer too short for its stated size gives an all-white image instead of being read.
  if (src.Px.size() < out.Px.size()) return out;
  const double s = std::sin(angle), c = std::cos(angle);
  const double x0 = pivot.x, y0 = pivot.y;
  size_t k = 0;
  for (int v = 0; v < out.Height; ++v) {
    for (int u = 0; u < out.Width; ++u, ++k) {
      // The source pixel the forward turn brings onto (u, v).
      const int64_t x = Round(c * (u - x0) + s * (v - y0) + x0);
      const int64_t y = Round(-s * (u - x0) + c * (v - y0) + y0);
      if (x >= 0 && y >= 0 && x < src.Width && y < src.Height) out.Px[k] = src.At(static_cast<int>(x), static_cast<int>(y));
    }
    // rowDone receives the count of rows finished, which is 1 after the first row.
    if (rowDone) rowDone(v + 1);
  }
  return out;
}

}  // namespace vorb
