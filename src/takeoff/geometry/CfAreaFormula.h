// The plan area (平面積) of the edited room with its formula text: either
// cut into rectangles, trapezoids and triangles with one text per piece
// ("矩形計算優先"), or triangulated with the circular segments of its arc
// lines added ("三斜（ﾍﾛﾝ）優先").
//
// Piece texts put the label point first, then the formula, numbers with
// three decimals: "x_y\(hxb)/2", "x_y\sidexheight",
// "x_y\((b+a)/2)xheight".
#pragma once

#include <string>
#include <vector>

#include "takeoff/geometry/CfGeoWork.h"

namespace vorb {

inline constexpr int kAreaRectanglesFirst = 0;
inline constexpr int kAreaTrianglesFirst = 1;
// The page of the take-off window whose fold-back lines leave the outline.
inline constexpr int kInsulationPage = 5;

// The outline points of the room lines: every line not dropped (+16 = −1),
// without a fold-back width, and on the insulation page without its
// fold-back flag, each giving its start and end (arcs their chords).
std::vector<GeoSeg> RoomOutline(const std::vector<CfLineRec>& lines, int page);

// The room's plan area in m². Rectangles first: AreaPieces (first and end
// side in AreaPieceSegs, area as a float, text) and AreaPieceSegs rebuilt,
// arcs counted by their chords. Triangles first: WorkPolygon, WorkTriangles
// and WorkArcSegments rebuilt, arcs counted with their segments.
float BuildRoomAreaFormula(CfGeoWork& w, const std::vector<CfLineRec>& lines, int method, int page);

// The area of the outer (soffit) outline of a room: its lines not dropped
// and without a fold-back width, triangulated, plus the segments of the
// room's own arc lines.
float OuterOutlineArea(CfGeoWork& w, const std::vector<CfLineRec>& outLines, const std::vector<CfLineRec>& roomLines);

// Area and text of a four-sided piece by a pair of opposite sides (0, 2,
// then 1, 3) whose heights agree within tol; false when neither pair does.
bool QuadAreaText(CfGeoWork& w, const std::vector<GeoSeg>& sides, double tol, float& area, std::string& text);

// Area and text of a three-sided piece on its longest side; false when the
// apex has no foot on it.
bool TriangleAreaText(CfGeoWork& w, const std::vector<GeoSeg>& sides, float& area, std::string& text);

}  // namespace vorb
