// The plates of a steel section as the steel and material list makes them:
// a plate is given by its centre line and thickness and becomes a
// rectangular piece (four corners counter-clockwise from the lower left,
// an orientation code from the line's direction, grade "SS400"). Also the
// quarter turn of a member's pieces and the grid of the section sketch.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/PlaneGeometry.h"
#include "plan/model/SteelRecords.h"

namespace vorb {

// A plate: the centre line (metres, section coordinates) and thickness.
struct SteelPlate {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, T = 0;
};

// The two points of the shared work line (CpxWorkLine) at distance r from
// e, found by scanning the circle round e; 9999 where there is none.
std::array<GeoPoint, 2> OffsetPointsOnWorkLine(GeoPoint e, float r);

// The four corners of the plate's rectangle, going round it. A centre line
// wholly on one side of an axis is first moved towards it by half the
// thickness (a plate given by its outer face lies inside the outline);
// moved is the line's moved end.
std::array<GeoPoint, 4> BuildPlateRectangle(const SteelPlate& p, GeoPoint& movedEnd);

// The piece of a plate: corners renumbered from the lower left, the
// orientation code 0 (horizontal), 1 (shallow), 3 (steep) or 2 (vertical).
SteelShapeRec MakePlatePiece(const SteelPlate& p);

// Every corner (x, y) becomes (−y, x): a quarter turn counter-clockwise.
void RotatePieces90(std::vector<SteelShapeRec>& pieces);

// The sketch's grid for an extent (metres), a pitch (mm) and a box width
// (pixels): an even number of cells across, their size in pixels, the
// scale in pixels per millimetre and the origin pixel (the box's middle).
struct SteelSketchGrid {
  int32_t Cells = 0, CellPx = 0, X0 = 0, Y0 = 0, Pitch = 100;
  float Scale = 0;
  int32_t PixelX(float x) const;
  int32_t PixelY(float y) const;
};
SteelSketchGrid MakeSteelSketchGrid(float extent, int32_t pitch, int32_t width);

}  // namespace vorb
