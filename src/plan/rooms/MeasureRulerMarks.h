// The measuring ruler that pops up beside a clicked point while members
// and secondary walls are placed by measure: where it opens, which of its
// two faces it shows (one scale of lengths, or a grid of x and y values),
// its marks in pop-up pixels with their values, which mark or grid point
// the cursor is on, and the point at the picked length along a line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/PlaneGeometry.h"
#include "plan/model/PlanEditCells.h"

namespace vorb {

inline constexpr const char* kRulerLengthHelp = "値は、①単位mmで②参照点からの逃値を入力＜例：3280＞です。";
inline constexpr const char* kRulerXYHelp =
    "値は、①単位mmで②X値入力③次に*を入力④最後にYの逃値を入力＜例：1200*2500＞です。";

// A mark: half (1) or full (0), axis (0 x, 1 y), its line in pixels and its
// value (mm).
struct RulerMark {
  int32_t Half = 0, Axis = 0;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int32_t Value = 0;
};
// A grid point of the x*y ruler: half unless both marks are even.
struct RulerGridPoint {
  int32_t Half = 0;
  int32_t XMark = 0, YMark = 0;  // indices into the marks
};

// Marks and value step of the step combo's item (-1 none).
struct RulerSteps {
  int32_t Marks = 20, Step = 0;
};
RulerSteps RulerStepsFor(int32_t unitItem);

// The length ruler of a w x h box about centre c (none: no marks).
std::vector<RulerMark> LengthRulerMarks(int32_t w, int32_t h, std::optional<int32_t> c, int32_t unitItem);

// The x*y ruler: x marks then y marks, and the grid points.
void XYRulerMarks(int32_t w, int32_t h, std::optional<int32_t> cx, std::optional<int32_t> cy, int32_t unitItem,
                  std::vector<RulerMark>& marks, std::vector<RulerGridPoint>& points);

// Where the pop-up opens for a click at (x, y) (plan pixels): the box and
// its header strip above it.
struct RulerPlacement {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  int32_t HeaderTop = 0, HeaderHeight = 0;
  bool StepButtons = false;
};
RulerPlacement PlaceRulerPopup(int32_t x, int32_t y, bool free, int32_t scrollX, int32_t scrollY, int32_t planW,
                               int32_t planH, bool provisionalWall);

// Which face: with 部材面 (faceMode 0) the grid in sub-mode 2 unless the
// reference-line flag or 任意開口 holds; with 交点外 the scale for X or Y,
// or in sub-mode 2 with the flag and without 任意開口. The centre box: 0
// Edit5, 8 Edit8, 9 Edit9.
struct RulerChoice {
  bool Grid = false;
  int32_t CentreBox = 5;
};
RulerChoice ChooseRuler(int32_t faceMode, int32_t subMode, bool refLineFlag, bool freeOpening, int32_t direction);

// The first mark within 8 pixels (less than 8) of the cursor's y; -1.
int32_t HitLengthMark(const std::vector<RulerMark>& marks, int32_t y);
// The first grid point (half points only when shown) whose x mark lies
// within 8 pixels of the cursor's x and y mark of its y; -1.
int32_t HitGridPoint(const std::vector<RulerMark>& marks, const std::vector<RulerGridPoint>& points, int32_t x,
                     int32_t y, bool halfShown);

// The point at r mm from `from` on the line, coordinates within 0.01 of
// from's snapped to them: the first of the two unless missing (onLine), or
// the one nearer `towards` (the second on a tie).
std::optional<GeoPoint> RulerPointOnLine(const GeoSeg& line, GeoPoint from, double rMm);
std::optional<GeoPoint> RulerPointTowards(const GeoSeg& base, double rMm);

// The point at the length in Edit5 along the reference line from the
// reference point: its coordinates rounded by the step into Edit8 and
// Edit9 (mm). False (nothing written) when the line is not that long.
bool ApplyRulerCoordinates(const GeoSeg& refLine, GeoPoint refPoint, MemberPanelInput& p);
// The point at the length in Edit7 from the base's start towards its
// direction point: its offsets from the start, rounded by the step, into
// Edit8 and Edit9.
bool UpdateRulerPoint(const GeoSeg& base, MemberPanelInput& p);

}  // namespace vorb
