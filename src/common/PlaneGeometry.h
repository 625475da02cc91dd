// Plane geometry of plans: where segments and arcs meet, the counter-
// clockwise angle of a point on a circle, and the lengthening of a segment.
//
// Every plan tool of the program uses these routines inside its loops, so
// their tolerances, snapping order and float rounding are program-wide
// behaviour. Coordinates are metres held as 32-bit floats; every value a
// routine stores (slopes, intercepts, candidates, results) is rounded to a
// float before it is compared or returned.
//
// The routines are steered by the program-wide IntersectMode: a caller sets
// it right before one call of IntersectSegments, IntersectArcSegment or
// IntersectArcs, and the routine clears it to 0 before returning.
#pragma once

#include <cstdint>

namespace vorb {

struct GeoPoint {
  float x = 0, y = 0;
};

// A segment from (x1, y1) to (x2, y2).
struct GeoSeg {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A circle or arc running counter-clockwise from the start point to the end
// point about the centre; start equal to end means the full circle. The
// three spare words are not read here (callers fill them with 0).
struct GeoArc {
  float cx = 0, cy = 0;
  float spare1 = 0, spare2 = 0, spare3 = 0;
  float r = 0;
  float sx = 0, sy = 0, ex = 0, ey = 0;
};

// Values of IntersectMode.
inline constexpr int32_t kIntersectNormal = 0;
// Two vertical segments meet when the second one's start lies on the first.
inline constexpr int32_t kIntersectVerticalPair = 5555;
// Touching ends count as meetings; arc end points are included.
inline constexpr int32_t kIntersectWithEnds = 7777;
// The candidate is the second segment's start point.
inline constexpr int32_t kIntersectSecondStart = 8888;
// Room face review, grid and core intersection points, framing-plan clicks
// (both act as kIntersectWithEnds).
inline constexpr int32_t kIntersectReview = 9999;
inline constexpr int32_t kIntersectClick = 77777;

// Program-wide mode of the intersection routines (0 when idle).
extern int32_t IntersectMode;
// Program-wide mode of the point-in-outline test: above 8999 a point on a
// vertex does not count as inside. The test clears it after each call.
extern int32_t OutlineHitMode;
// The shared work line: ExtendSegment writes its result here and some tools
// hand a line to the next step through it.
extern GeoSeg CpxWorkLine;

// The value marking a candidate point that does not exist.
inline constexpr float kNoPoint = 99999.0f;

// v rounded to 3 decimals (ties to even) as a float; 0 when the rounding
// overflows.
float Round3(float v);
// x and y equal as floats.
bool SamePoint(const GeoPoint& p, const GeoPoint& q);
float MinSingle(float a, float b);
float MaxSingle(float a, float b);
// The meeting point of y = m1·x + b1 and y = m2·x + b2; false (P untouched)
// when the slopes are equal.
bool SlopeLinesMeet(GeoPoint& p, float m1, float m2, float b1, float b2);
// The turn of the arc between two points A and B of a circle of radius r:
// kind 1 the minor arc, 2 half a turn, 3 the major arc, other kinds 0.
float ChordTurns(const GeoPoint& a, const GeoPoint& b, float r, int kind);
// Which way round from S to P counter-clockwise about the centre, given
// (a, b) = S − C and (c, e) = P − C: 1 the minor arc, 2 half a turn, 3 the
// major arc.
int ArcTurnKind(float a, float b, float c, float e);

// True when the segments meet; P is the meeting point (snapped onto the ends'
// coordinates within 0.001, also written on most false results).
bool IntersectSegments(const GeoSeg& a, const GeoSeg& b, GeoPoint& p);
// The same test under a mode given for this one call; IntersectMode is
// neither read nor changed. Tools that keep their mode beside their own
// work values call this one.
bool IntersectSegments(const GeoSeg& a, const GeoSeg& b, GeoPoint& p, int32_t mode);

// Up to two meeting points of an arc with a segment. found1/found2 tell
// which of p1/p2 were written; the result is found1 or found2.
bool IntersectArcSegment(const GeoArc& arc, const GeoSeg& s, bool& found1, bool& found2,
                         GeoPoint& p1, GeoPoint& p2);

// Up to two meeting points of two arcs.
bool IntersectArcs(const GeoArc& a, const GeoArc& b, bool& found1, bool& found2, GeoPoint& p1,
                   GeoPoint& p2);

// The counter-clockwise angle from the start point S to the point P about
// the centre C of a circle of radius r, as a fraction of a full turn (0 … 1).
float ArcAngleTurns(float sx, float sy, float cx, float cy, float px, float py, float r);

// Lengthens the segment by d at both ends (shortens it for negative d) and
// writes the result to CpxWorkLine.
void ExtendSegment(float x1, float y1, float x2, float y2, float d);
// The lengthened segment itself, as ExtendSegment would write it;
// CpxWorkLine is left alone.
GeoSeg ExtendedSegment(float x1, float y1, float x2, float y2, float d);

// The direction of the line from (x1, y1) to (x2, y2) in turns, within half
// a turn (−0.25 … 0.25), so a line and its reverse have the same direction.
float LineAngleTurns(float x1, float y1, float x2, float y2);

// The length of the arc from point 1 counter-clockwise to point 2 about the
// centre (cx, cy) with radius r.
float ArcLength(float x1, float y1, float cx, float cy, float x2, float y2, float r);

}  // namespace vorb
