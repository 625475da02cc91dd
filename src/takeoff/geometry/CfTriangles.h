// The plan area of a closed outline: the points of WorkPolygon cleaned of
// collinear points and cut into triangles by ear clipping (each triangle
// counted in hundredths of a square metre), and the circular segments that
// the arc lines of a room add to or take from the area of their chords.
#pragma once

#include <vector>

#include "takeoff/geometry/CfGeoWork.h"

namespace vorb {

// WorkPolygon := one record per point (start x, y), in order.
void FillWorkPolygon(CfGeoWork& w, const std::vector<GeoPoint>& points);

// Drops the points whose edge continues the bearing of the run's first
// edge (within 0.001 degree; no wrap: point 0 stays); each record's end
// becomes the next kept point.
void DropCollinearPolygonPoints(CfGeoWork& w);

// Ear clipping of WorkPolygon into WorkTriangles (three records per
// triangle: A with the inner point and the area × 100 rounded half to even,
// B with the area in square metres as its end x, C); the point buffer
// receives the polygon; cut points of WorkPolygon are marked dropped. A
// polygon of n points that clips through gives n triangles, the last two
// of zero area; 10000 rejected ears end it with what was found.
void TriangulatePolygon(CfGeoWork& w);

// The area of WorkPolygon (0 when empty) as the sum of its triangles, each
// rounded to 0.01 m².
float PolygonAreaByTriangles(CfGeoWork& w);

// The signed circular segments of the arc lines (radius 0.01 or more):
// side 0 adds the segment, side 1 takes it away. WorkArcSegments gets one
// entry per arc line (its index, the area as a float).
float ArcSegmentsArea(CfGeoWork& w, const std::vector<CfLineRec>& lines);

}  // namespace vorb
