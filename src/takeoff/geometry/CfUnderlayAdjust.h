// The pixel arithmetic of an underlay image's calibration and adjustment:
// its scale from a reference line of known length, the guides and the angle
// of a tilt correction, the stretch that lands two picked points on two
// target points, and the turn of the image's pixels about a pivot. Pixels
// are whole paint-box or image pixels (y downwards); scales are pixels per
// millimetre of the image's own pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "takeoff/geometry/CfGeoWork.h"

namespace vorb {

struct CfPixelPoint {
  int32_t x = 0, y = 0;
};

// The length in whole pixels of a line: the root of the squared whole-pixel
// differences, rounded (halves to even).
int32_t ReferenceLinePixels(CfPixelPoint from, CfPixelPoint to);

// Pixels per millimetre of a line of `pixels` whose real length is `metres`.
// In the whole-image view the line lies on the picture shrunk to
// `shownWidth`, so the scale is taken back to the image's own pixels by
// bitmapWidth / shownWidth. Nothing for a length or a line of 0 (or below)
// or a shown width of 0 in the whole-image view.
std::optional<float> ScaleFromLine(int32_t pixels, double metres, bool wholeImage, int bitmapWidth, int shownWidth);

// The stretch of a picture that takes point a onto A and b onto B, each
// axis on its own: the factors, the new picture size and its place.
struct CfStretch {
  float Rx = 1, Ry = 1;
  int32_t Width = 0, Height = 0;
  int32_t Left = 0, Top = 0;
};
// Nothing when a and b share their x or their y (no factor exists).
std::optional<CfStretch> StretchOfPoints(CfPixelPoint a, CfPixelPoint A, CfPixelPoint b, CfPixelPoint B,
                                         int bitmapWidth, int bitmapHeight, int left, int top);

// The guides of a tilt correction on a box of the given size: the red
// reference line, the red guide through its end (upright for a line drawn
// straight to the right, else level), and once a blue point is set (step
// above 0) the blue target line through it, the other way round. From step 2
// the blue point slides to where the line through the reference end at
// right angles to the reference line meets the blue line.
struct CfTiltGuide {
  CfPixelPoint RefFrom, RefTo;
  CfPixelPoint RedFrom, RedTo;
  bool Blue = false;
  CfPixelPoint BlueFrom, BlueTo;
  CfPixelPoint BluePoint;  // the blue point after any slide
};
CfTiltGuide TiltGuideOf(CfGeoWork& w, CfPixelPoint anchor, CfPixelPoint end, CfPixelPoint blue, int step,
                        int boxWidth, int boxHeight);

// The turn (radians) that takes the line pivot → p2 onto the line pivot → p1:
// the difference of their bearings.
double TiltAngleOf(CfPixelPoint pivot, CfPixelPoint p1, CfPixelPoint p2);

// An image as rows of 32-bit pixels (0xAARRGGBB), row after row.
struct CfPixels {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Px;
  uint32_t At(int x, int y) const { return Px[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)]; }
};
inline constexpr uint32_t kCfWhitePixel = 0xFFFFFFFFu;

// The image turned by `angle` radians about the pivot, of the same size: a
// source pixel (x, y) goes to (c(x − x0) − s(y − y0) + x0, s(x − x0) +
// c(y − y0) + y0). Each target pixel takes the source pixel that lands on
// it (the mapping is run backwards, so slanted edges keep no gaps); target
// pixels no source pixel reaches are white. rowDone, when given, hears the
// number of target rows finished after each row.
CfPixels TurnPixels(const CfPixels& src, CfPixelPoint pivot, double angle,
                    const std::function<void(int)>& rowDone = {});

}  // namespace vorb
