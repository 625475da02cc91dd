// The elevation of one wall of the edited room (PaintBox2): the wall face
// between the floor and its height in the colour of its line kind, the
// levels around it (slab, ceiling, floor raise), its waist and the openings
// on it as triangles, silver when too small to be deducted.
#pragma once

#include "takeoff/draw/CfPlanDraw.h"

namespace vorb {

// The wall's scale and origin: a 1 m margin on each side, centred.
void FitElevationToWall(CfPlanView& v, QSize box, float length, float height);

// Nothing unless the room has lines, 立面 is ticked and a wall is chosen
// (the wall list's tag, 1-based). Sets the caption "#n[name:h]".
void PaintRoomElevation(CfCanvas& c, CfPlanScene& s);

// The current opening's triangles (WorkTriangles) and outline
// (WorkPolygon) on the elevation, with its name label by its kind.
void PaintElevationOpening(CfCanvas& c, CfPlanScene& s, size_t opening, const QColor& fill, const QColor& line,
                           int clear);

// The width and height of an opening from its name ("…[W*H]"); false when
// either number is missing.
bool OpeningSizeOfName(const std::string& name, double& w, double& h);

}  // namespace vorb
