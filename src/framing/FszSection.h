// The vertical section of one axis of the framing plan: the axis unrolled
// as an elevation, with the floor's base level and storey height, the
// columns at its nodes, the girders with their top levels and depths, the
// walls with their openings, the names of the axes that cross it and the
// lengths of its segments. A check display only: the model is computed
// from the floor and painted; nothing is edited in it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/PlaneGeometry.h"
#include "framing/FszEditor.h"

namespace vorb {

// One element of the section: its corners as (distance along the axis,
// level) in metres.
struct FszSectionBox {
  std::vector<GeoPoint> Corners;
  std::string Name;
  // Girders and walls: the span continues from the member before (no
  // dividing line is drawn); columns: the node is a continuous joint.
  bool Continued = false;
  // Openings: the size text cut from the name, and the band height.
  std::string SizeText;
  float Band = 0;
};

struct FszSection {
  int32_t Axis = kFszNone;
  float Storey = 0;               // the floor's storey height
  std::vector<float> SegLen;      // per segment
  std::vector<float> NodeAt;      // distance of node k along the axis
  std::vector<std::string> NodeCaption;  // the crossing axis's name, or " "
  float Length = 0, Top = 0;      // extent: total length and highest level
  std::vector<FszSectionBox> Walls, Openings, Girders, Columns;
};

// The span holding member m of axis g: girders (wall false) or walls, as
// start × 1000 + end (a deleted member is a span by itself).
int32_t FszSectionSpan(const FszFloor& f, bool wall, int32_t g, int32_t m);
// The depth of a girder of the floor's list (names beginning with F in
// the foundation floor's list); 0.6 when not found.
float FszSectionGirderDepth(const FszEditor& ed, const std::string& name);
// The size (width, height, metres) of an opening name over a wall of
// length lw and height hw: "W*H" forms or a fitting of the register.
GeoPoint FszSectionOpeningSize(const FszEditor& ed, const std::string& name, float lw, float hw);

FszSection FszBuildSection(const FszEditor& ed, int32_t axis);

// The mapping of the section onto a box of w by h pixels: the unrolled
// axis centred, 20 pixels clear on every side.
struct FszSectionView {
  float Scale = 1;  // pixels per metre
  int32_t OriginX = 0, OriginY = 0;
  int32_t X(float d) const;
  int32_t Y(float z) const;
};
FszSectionView FszFitSection(const FszSection& s, int32_t w, int32_t h);

}  // namespace vorb
