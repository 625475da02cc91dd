// The outline work block of the architectural side, its ear-cutting
// triangulation and the ray-casting inside test.
//
// Outlines of plan objects, rooms, faces and thickening pieces are filled
// and measured through one work block: the head words of a plan object and
// up to 1000 outline vertices with the arc data of each edge. The
// triangulation leaves its triangles in TriangleList and the last polygon
// it tried in CpxWorkOutline, the outline that PointInOutline tests; callers
// read them right after the call (GUI thread only).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/PlaneGeometry.h"

namespace vorb {

inline constexpr int32_t kWorkBlockVertices = 1000;

struct CpxWorkBlock {
  int32_t Flag = 0;
  int32_t DisplayCode = 0;  // −1 hidden: no triangles
  int32_t Kind = 0;
  std::string Name;                  // at most 12 bytes
  std::array<uint8_t, 24> Head28{};  // the object's bytes 28 to 51
  int32_t Count = 0;                 // vertices, at most kWorkBlockVertices
  int32_t First = 0, End = 0;        // the source object's outline run
  std::array<float, kWorkBlockVertices> X{}, Y{};
  // Arc of the edge from vertex i to i + 1: centre and signed radius
  // (below 0.001 in magnitude a straight edge; positive counter-clockwise
  // from vertex i, negative counter-clockwise from vertex i + 1).
  std::array<float, kWorkBlockVertices - 1> ArcCX{}, ArcCY{}, ArcR{};
  std::array<int32_t, kWorkBlockVertices> Word32{}, Link{};  // vertex bytes 32 and 36
  std::array<uint8_t, 4> Tail60{};  // the object's bytes 60 to 63
  float CentreX = 0, CentreY = 0;   // its bytes 64 and 68
  std::array<uint8_t, 8> Tail72{};  // its bytes 72 to 79
};

// The plain outline that PointInOutline tests. It starts with room for
// kWorkBlockVertices vertices and grows: writers call Resize with the
// number of vertices they load, so no outline is cut short.
struct WorkOutline {
  int32_t Count = 0;
  std::vector<float> X = std::vector<float>(kWorkBlockVertices), Y = std::vector<float>(kWorkBlockVertices);
  void Resize(int32_t n) {
    Count = n;
    if (static_cast<size_t>(n) > X.size()) X.resize(static_cast<size_t>(n)), Y.resize(static_cast<size_t>(n));
  }
};
extern WorkOutline CpxWorkOutline;

// Corner k of triangle t at TriangleList[3t + k].
extern std::vector<GeoPoint> TriangleList;

// Ear cutting of the block's polygon (a copy; the block is not changed):
// n − 2 triangles into TriangleList, the number returned; 0 for a hidden
// block or fewer than three vertices. A round that finds no ear still cuts
// the last vertex tried, so the routine always ends.
int32_t TriangulateBlock(const CpxWorkBlock& block);

// True when (px, py) lies inside CpxWorkOutline: a point within 0.005 of a
// vertex is inside (unless OutlineHitMode is 9000 or more), otherwise every
// one of 360 rays of length rayLength must cross the outline; with
// OutlineHitMode above 9000 a crossing at the point itself does not count,
// so a point on the outline is outside. Clears OutlineHitMode.
bool PointInOutline(float px, float py, float rayLength);
// The same test of a given outline under a given hit mode; firstCrossMode
// steers only the first segment test (as a mode set before the call would)
// and neither mode is kept anywhere.
bool PointInOutline(const WorkOutline& o, float px, float py, float rayLength, int32_t hitMode,
                    int32_t firstCrossMode);

}  // namespace vorb
