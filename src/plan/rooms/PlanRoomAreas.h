// Areas of room outlines by ear clipping: the polygon of PerimeterSegments
// (a vertex per record, its start point) is cut into triangles, three
// records per triangle in triangle order: the first holds corner P0, the
// centroid in (X2, Y2) ((9999, 9999) for a degenerate triangle) and the
// area in hundredths of a square metre in Index; the second corner P1 and
// the area in square metres in X2; the third corner P2. Every record has
// Flag 1 and Code the triangle's number. An outline of n vertices gives n
// triangles, the last two empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan/network/PlanRegions.h"

namespace vorb {

// Triangles into WallSegments (the plan's triangles).
void TriangulateOutline(RegionWork& w);
// Triangles into CrossSegments (the area view).
void TriangulateOutlineForAreaView(RegionWork& w);

// PerimeterSegments := a vertex per room line (its start point).
void LoadPerimeterFromLines(RegionWork& w, const std::vector<CpxRoomLine>& lines);

// One labelled triangle of the area view.
struct AreaLabel {
  GeoPoint At;       // the centroid (9999, 9999 none)
  std::string Text;  // "#" + number + "=" + area + "m2"
};
// The labels of the triangles in `tris` and their total (the rounded
// areas added).
std::vector<AreaLabel> AreaLabels(const std::vector<RegionSeg>& tris, float& total);
// "面積合計=" + total + "m2".
std::string AreaTotalText(float total);

}  // namespace vorb
