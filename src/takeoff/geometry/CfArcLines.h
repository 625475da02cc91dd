// Arc room lines: the centre and apex of an arc over a room line's chord
// from a typed radius or bulge (the side of the bend decided by an inside
// test against the room outline in the point buffer), and the pixel box and
// end points with which a canvas draws an arc line.
#pragma once

#include <cstdint>

#include "takeoff/geometry/CfGeoWork.h"

namespace vorb {

// Type 1 bends the line into the room (a value typed with a minus sign),
// type 2 out of it.
struct ArcCentreResult {
  GeoPoint Centre, Apex;
  float Radius = 0;
};

// The arc of radius R over the chord A-B: the centre on the far side of the
// chord from the bend, the apex on the near side. A radius below half the
// chord has no arc: nothing is returned and the line stays straight.
bool ArcCentreFromRadius(CfGeoWork& w, float x1, float y1, float x2, float y2, float radius, float sideDistance,
                         int type, ArcCentreResult& out);

// The arc whose apex lies |bulge| from the chord's midpoint on the side of
// the bend: radius h² / |2·bulge| (h = distance from A to the apex), the
// centre on the chord's side of the apex. A bulge of 0 has no arc.
bool ArcCentreFromBulge(CfGeoWork& w, float x1, float y1, float x2, float y2, float bulge, float sideDistance,
                        int type, ArcCentreResult& out);

// Stores an arc in a room line: centre, |radius|, side 0, apex in mm.
void StoreArc(CfLineRec& line, const ArcCentreResult& arc);

// A point in metres to pixels: (round(ox + x·s·1000), round(oy − y·s·1000)).
struct PlanTransform {
  double Scale = 0;  // pixels per millimetre
  double OriginX = 0, OriginY = 0;
};

// The canvas arc of a line: start and end pixels (counter-clockwise from
// start to end whatever the side) and the box of its circle. False (nothing
// written) when the scale is 0.
struct ArcScreenBox {
  int32_t StartX = 0, StartY = 0, EndX = 0, EndY = 0, Left = 0, Top = 0, Right = 0, Bottom = 0;
};
bool ArcScreenBoxOfLine(const CfLineRec& line, const PlanTransform& t, ArcScreenBox& out);

}  // namespace vorb
