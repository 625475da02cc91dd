// The section sketch of the steel and material list: a millimetre grid
// round the section's centre, the member's concrete outline and its steel
// plates; and the small reference pictures of the eight section types.
#pragma once

#include <QSize>
#include <vector>

#include "finishing/steel/SteelPieces.h"
#include "plan/model/SteelRecords.h"

class QPainter;

namespace vorb {

// Paints the sketch into a square box of the grid's width: the grid in
// silver with a small red circle at the origin, the outline W/B × H/D of
// the member (when given) in blue, the plates (when given) in dark red.
void PaintSteelSketch(QPainter& p, int32_t width, const SteelSketchGrid& grid, const SteelMemberRec* member,
                      const std::vector<SteelShapeRec>* plates);

// The reference picture of section type 1 … 8 with its size letters.
void PaintSteelTypePicture(QPainter& p, int32_t type, QSize size);

}  // namespace vorb
