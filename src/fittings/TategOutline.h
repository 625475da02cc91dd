// The outlines of the sixteen fitting shapes: the polygon a fitting makes
// of its sizes a to e in the wall's elevation plane (x along the wall, y
// upwards, metres, centred on the opening), with its bounding box.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fittings/TategFiles.h"

namespace vorb {

inline constexpr int32_t kFittingShapes = 16;

struct FittingOutline {
  int32_t Count = 0;  // vertices; 0 for a code outside 1..16
  std::array<float, CpxFitting::kSlots> X{}, Y{};
  // Shape 14: the arc under the rectangle, from vertex 3 through vertex 4
  // back to vertex 0 (no arc when Radius is 0).
  float ArcX = 0, ArcY = 0, Radius = 0;
};

// The outline of shape code with the sizes a..e (metres). Shape 14 with a
// rise c of 0 is the plain rectangle a × b.
FittingOutline OutlineOfShape(int32_t shape, const std::array<float, 5>& size);

// The value of a size text; an empty text (or one that is no number) is 0.
float SizeValue(const std::string& text);

// Rewrites every fitting's shape code, short name, vertices and bounding
// box from its texts, in list order. A shape code outside 1..16 (or a text
// that is no number) leaves the vertices as they were; the box is taken
// from them all the same.
void PrepareTategRecords(std::vector<CpxFitting>& fittings);

}  // namespace vorb
