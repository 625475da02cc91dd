// The pointer rules of the take-off plan that work without the window: when
// the moving corner of a selection frame follows the pointer, which of the
// directions X and Y a line takes from the pointer's travel, the oblique
// frame along a dragged line, and the end points of the measuring stick
// and of a measured pick for an item row.
#pragma once

#include <array>
#include <string>

#include "common/PlaneGeometry.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Line angles of the angle box (X Y A R).
inline constexpr int kAngleX = 0, kAngleY = 1, kAngleFree = 2, kAngleRight = 3;

// The moving corner follows once the pointer is more than 20 pixels from
// the first corner in x or in y.
bool FrameEndFollows(int startX, int startY, int x, int y);

// X when the travel in x is at least the travel in y, else Y.
int AutoLineAngle(double dx, double dy);

// The band 0.2 m wide along the line a → b, 0.1 m longer at both ends, as
// four corners running round it.
std::array<GeoPoint, 4> ObliqueFrame(GeoPoint a, GeoPoint b);

// The pointer p brought onto the horizontal (angle X) or vertical (Y) line
// through s; other angles leave it.
GeoPoint AlongAngle(GeoPoint s, GeoPoint p, int angle);

// The measuring stick from s towards the pointer p: p brought onto the
// angle's line, its distance rounded by the rounding choice, and the end
// put at exactly that distance from s in p's direction. length gets the
// rounded distance.
GeoPoint MeasureStickEnd(GeoPoint s, GeoPoint p, int angle, const std::string& rounding, double& length);

// The pointer of a measured pick: on the angle's line through s, then on
// the start's x or y where it is within 0.01 m of it.
GeoPoint AreaPickEnd(GeoPoint s, GeoPoint p, int angle);

// The end of the segment s → e put at the fixed length g from s (the point
// at that distance nearer e), then on s's x or y where within 0.1 m.
GeoPoint FixedLengthEnd(GeoPoint s, GeoPoint e, double g);

// The fixed length written between "[" and "]" in an item row's name:
// 1 with g set, 0 without a "[", -1 when the text there is not a number.
int FixedLengthOfName(const std::string& name, double& g);

// The edge of the open room under the pointer p (metres): the two diagonals
// of the square of half side d around p are tried in turn against the
// room's lines (arcs on their circle), then its in-part lines; the first
// hit wins. On the tabs 内部 and 外部 lines of a kind above 1 are passed
// over, on 軸関連 those of another kind than 2. Returns the line's index,
// an in-part line's index × 1000, or 9999 when none is hit; seg gets the
// hit line's ends.
int32_t FindRoomEdgeAt(const CfEditor& e, GeoPoint p, double d, std::array<float, 4>& seg);

// Another in-part line of the same group (group key / 1000) that crosses
// the perpendicular through the middle of in-part line index (100 m either
// way); the first in order, else index itself.
int32_t FindCrossingLineOfGroup(const std::vector<CfLineRec>& inPart, int32_t index);

}  // namespace vorb
