// Plan shapes collected from the framing plan for the architectural plan
// editor: every footing, column, girder and wall of the floor is drawn once
// with collection switched on, and each outline becomes a plan shape with
// its area, label point and outline vertices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framing/FszEditor.h"

namespace vorb {

// Areas and label points are worked out for this many shapes of a floor.
inline constexpr size_t kShapeAreaLimit = 3000;

// Turns the outline left in the work values by the drawing into a plan
// shape (see the drawing for the arguments). Every shape starts from a
// clean template, so nothing of the previous shape carries over.
void RegisterPlanShape(FszEditor& ed, int32_t outlineForm, int32_t kind, int32_t source, int32_t runStart,
                       int32_t runEnd, float level1, float level2, const std::string& name, float radiusA,
                       float radiusB, float centreX, float centreY);

// Area and label point of the shape at position p (stored in it); returns
// the area.
float ShapeAreaAndLabel(FszEditor& ed, size_t p);

// Ear-clipping triangulation of a polygon into triangles of vertex
// positions (each three points).
std::vector<std::array<GeoPoint, 3>> TriangulatePolygon(const std::vector<GeoPoint>& polygon);
float TriangleArea(GeoPoint a, GeoPoint b, GeoPoint c);
bool TriangleCentroid(GeoPoint a, GeoPoint b, GeoPoint c, GeoPoint& out);
// A point on a vertex (within 0.005) or inside every one of 360 rays'
// reach counts as inside.
bool PointInShape(const std::vector<GeoPoint>& polygon, float rayLength, GeoPoint p);

// The outline vertex records of every shape (OutlineFirst and OutlineEnd
// of each shape are set; members on arc lines get their label point on
// the member's centre arc).
void BuildOutlineVertices(FszEditor& ed);
void ShapeOutlineVertices(FszEditor& ed, size_t p);

}  // namespace vorb
