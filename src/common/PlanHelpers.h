// Small plane-geometry helpers of the architectural side: a perpendicular
// work line, where a circle meets the work line, directions of segments in
// degrees or turns, the direction text of the member-face boxes, typed polar
// offsets, a point at a typed distance along a chord, the area of a triangle
// from its apex and the centre of an arc given by chord and rise.
//
// Like the rest of the kernel these leave their results in shared work
// cells (CpxWorkLine, CircleHits, CircleSampleHits) that the caller reads
// right after the call; they run on the GUI thread only.
#pragma once

#include <optional>
#include <string>

#include "common/PlaneGeometry.h"

namespace vorb {

// A coordinate of this value (or of 9000 and above) marks a missing point.
inline constexpr float kNoHit = 9999.0f;

// Up to two points (x1, y1) and (x2, y2); kNoHit where a point is missing.
struct CircleHitPair {
  float x1 = kNoHit, y1 = kNoHit, x2 = kNoHit, y2 = kNoHit;
};

// Where the circle last met the work line (IntersectCircleWorkLine).
extern CircleHitPair CircleHits;
// The points found by the last SampleCircleCrossings.
extern CircleHitPair CircleSampleHits;

// CpxWorkLine := the line through (px, py) at right angles to the direction
// (x1, y1) → (x2, y2), lengthened by 100 m at both ends.
void MakePerpendicularLine(float x1, float y1, float x2, float y2, float px, float py);

// CircleHits := up to two points where the circle meets CpxWorkLine. A
// radius below 0.001 gives the centre twice; hits closer than 0.005 in x (or
// y) share the mean of that coordinate.
void IntersectCircleWorkLine(float cx, float cy, float r);

// The crossings of the circle (centre, |radius| of arc) with the line,
// found by testing 629 tangent segments around the circle (one per
// hundredth of a radian); runs of crossing samples give a point at their
// middle, a run through angle 0 one point. More than five run boundaries
// give the first two runs. Points into CircleSampleHits; true when found.
bool SampleCircleCrossings(const GeoArc& circle, const GeoSeg& line, bool& found1, bool& found2);

// Direction of the segment in degrees, 0 to below 360; a vertical segment
// (|dx| < 0.001) is 90 upwards, else 270 (also for a point).
float SegAngleDeg(float x1, float y1, float x2, float y2);

// Drops one of the two CircleHits points by the side rule (code 0 or 1).
void DropCandidateBySide(int code, float ref, float angle1, float angle2);

// The direction of the segment in degrees with two decimals, the integer
// part empty below 1 (".00", "315.00").
std::string FormatBearingText(float x1, float y1, float x2, float y2);

// dx, dy in metres of a typed angle (degrees) and length (millimetres).
void PolarToOffset(double angleDeg, double lengthMm, float& dx, float& dy);

// The end of the chord nearer the point (the first end when the second is
// not strictly nearer).
GeoPoint NearerChordEnd(const GeoSeg& chord, float x, float y);

// The point at distance d (mm) from ref along the chord: the first hit of
// the circle about ref with the chord, else the second (kNoHit when the
// chord does not reach that far). Within 0.05 of ref's x or y it takes
// ref's value.
GeoPoint PointAtDistanceOnSegment(const GeoSeg& chord, const GeoPoint& ref, float distanceMm);

// Direction of the line in turns, −0.25 to 0.25 (a line and its reverse
// alike): the kernel's LineAngleTurns.
inline float SegSlopeTurns(float x1, float y1, float x2, float y2) {
  return LineAngleTurns(x1, y1, x2, y2);
}

// The area of the triangle a-b-c, from the sides ab and ac and the turn
// between them as seen from the apex a.
float TurnSine(float ax, float ay, float bx, float by, float cx, float cy);

// The centre and radius of the arc of the given rise over the chord P1-P2.
// No centre (after the message "同心円です" or "中心点を求められません")
// when the rise is 0 or the centre cannot be found; the caller then keeps a
// straight edge.
struct ArcCentre {
  float cx = 0, cy = 0, r = 0;
};
std::optional<ArcCentre> ArcCentreFromRise(float rise, float x1, float y1, float x2, float y2);

}  // namespace vorb
