// The exterior parts of the rooms along an exterior-faced zone: the faces
// of walls and columns that bound a room on the exterior side (一般), the
// fold-back strips on walls, ceilings and floors within a width of the
// zone's perimeter (折返), and the whole ceilings and beams (全面). Parts
// are appended to the floor's two part lists; each room holds its runs in
// its exterior words (0, 1: general and fold-back parts; 2, 3: whole
// parts).
//
// The zone's face lines are the floor's OuterFaceLines: Back the plan
// object of the face, Aux its outline vertex, Kind 5 a wall or 1 a column,
// start and end points.
#pragma once

#include <cstdint>
#include <vector>

#include "common/PlaneGeometry.h"
#include "plan/FinishingEngine.h"
#include "plan/model/PlanModel.h"
#include "plan/rooms/PlanOuterFaces.h"

namespace vorb {

// The closed polygon through `pts` moved edge by edge by `width` metres:
// below 0 toward its inside, 0 or above away from it. Points on a straight
// run are thinned first; fewer than three points left give no polygon.
// Where the moved edges cross each other (a width larger than a narrow
// part of the polygon), the polygon is cut back to its larger loop.
std::vector<GeoPoint> OffsetPerimeterPolygon(const std::vector<GeoPoint>& pts, float width);

// The parts of every bulk room of the current floor whose label point lies
// inside the zone; `perimeter` is the zone's perimeter line (its points in
// order). False, and nothing made, when the zone's face run lies outside
// the floor's face lines.
bool CreateZoneOuterParts(PlanModel& m, const OutFacedZoneRec& zone, const std::vector<GeoPoint>& perimeter,
                          const OuterPartConditions& c);

}  // namespace vorb
