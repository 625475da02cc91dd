// Roofs over the outer-wall frames: the part of a roof or parapet location
// that lies over an outer-wall frame of the underlay, and the stored room
// under the pointer on the plan.
#pragma once

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Rebuilds the outer-frame work lists and the room's parapet lines: one
// closed polygon per outer-wall frame of the underlay where it overlaps the
// location's outer lines, numbered in the order of the stored rooms and
// stored against its walking direction.
void BuildOuterFrameSegments(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);

// Where the plan shows the underlay: its scale in pixels per millimetre
// (0 = no underlay), the whole-image ratio (1 unless 全図 is ticked) and
// the pixel of the origin.
struct CfPlanFrame {
  float Scale = 0;
  float WholeRatio = 1;
  int OriginX = 0, OriginY = 0;
};

// Follows the pointer at pixel (x, y) of the plan: the stored room of the
// shown underlay and the active tab whose seed point lies within 0.3 m in x
// and in y becomes HoverRoomIndex (else -1), and the room grid's row moves
// to it. Nothing happens without an underlay.
void TrackRoomUnderPointer(const TComplexFormulaData& d, CfEditor& e, const CfPlanFrame& plan, int x, int y);

}  // namespace vorb
