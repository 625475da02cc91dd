// The small plane-geometry steps of the take-off: the inside test against
// the point buffer, segment bearings, the perpendicular through a point,
// where that line meets a circle (sampled degree by degree), triangle
// areas, the length of a straight or arc room line, the colour of a line
// kind and the end of a number in a text. Coordinates are metres as floats;
// angles run from +x towards +y.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "takeoff/geometry/CfGeoWork.h"

namespace vorb {

// The point buffer := the given points (it grows as needed).
void FillPointBuffer(CfGeoWork& w, const std::vector<GeoPoint>& points);
// Appends one point to the point buffer.
void AddBufferPoint(CfGeoWork& w, float x, float y);

// Whether (x, y) lies inside or on the polygon of the point buffer: within
// 0.005 of a vertex it is (while InsideTestMode is below 9000); otherwise
// each of 360 rays of the given length must cross an edge (above 9000 a
// crossing at the point itself does not count). crossMode steers the first
// edge test only. Clears InsideTestMode.
bool FindNearPoint(CfGeoWork& w, float x, float y, float rayLength, int32_t crossMode = 0);

// Bearing of the segment in degrees, 0 up to below 360; a segment with
// |dx| < 0.001 is 90 upwards, otherwise 270 (also for a point).
inline float LineBearingDeg(float x1, float y1, float x2, float y2) { return SegAngleDeg(x1, y1, x2, y2); }

// WorkLine := the line through P at right angles to the segment, as long
// on each side as the segment and lengthened by 100 at both ends; a nearly
// upright or level segment (within 0.01) is made exactly so first.
void OffsetSegment(CfGeoWork& w, float x1, float y1, float x2, float y2, float px, float py);

// The crossings of the segment with the circle, found on its 360 chords of
// one degree: up to two points into p1 and p2 with their found flags.
bool SampleLineCircleCrossings(float cx, float cy, float r, const GeoSeg& seg, bool& found1, bool& found2,
                               GeoPoint& p1, GeoPoint& p2);

// CircleHits := where the work line meets the circle (kCfNone when it does
// not); a radius below 0.001 gives the centre twice; hits closer than 0.005
// in x (or y) share the mean of that coordinate.
void IntersectLineCircle(CfGeoWork& w, float cx, float cy, float r);

// The area of the triangle A, B, C.
inline float TriangleArea(float ax, float ay, float bx, float by, float cx, float cy) {
  return TurnSine(ax, ay, bx, by, cx, cy);
}

// The length of a room line (or an outer line): the chord below a radius of
// 0.01, else the arc's length on its side.
float RoomEdgeLength(const CfLineRec& line);

// The colour of a line kind from the entries "name\colour" (an entry with a
// display text between loses it, in place, when it is visited); the text
// before a "=" in the name is used. The colour is a standard colour name
// ("clNavy") or a number; 0 for an unknown name or a colour text that is
// neither.
int32_t GetLineKindColor(std::vector<CfNamedEntryRec>& colors, const std::string& name);

// Scans the text after its first start characters (cp932 bytes): the
// position one past the last character (k + 1 when the k-th is the last),
// or in mode 0 the position of the first character that is neither a digit
// nor "." (the last character is never tested); 0 after 10000 characters.
int32_t FindNumberEnd(const std::string& text, int32_t mode, int32_t start);

// Distance between two points.
float Dist(float x1, float y1, float x2, float y2);
// Distance from (px, py) to the nearest point of the segment.
float SegmentDistance(const CfSegRec& s, float px, float py);

}  // namespace vorb
