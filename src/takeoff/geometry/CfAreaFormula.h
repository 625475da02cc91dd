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

// A piece of the plan area: its sides in order, its area and its formula.
struct AreaPiece {
  std::vector<GeoSeg> Sides;
  float Area = 0;
  std::string Text;
};

// The outline left after a cut, checked where it touches or crosses
// itself: an edge that another (lengthened by 0.01) meets away from its
// ends is split there, pieces lying back to back are dropped in pairs, and
// the rest is chained into closed loops. Loops of up to four edges go to
// kept as pieces (area 0, no text, measured later); the larger loops are
// returned to be cut further. An outline without such meetings comes back
// whole; one whose edges do not close into loops as well.
std::vector<std::vector<GeoSeg>> CheckCutOutline(const std::vector<GeoSeg>& outline, std::vector<AreaPiece>& kept);

// The pieces of an outline that the sweep could not cut: four-sided pieces
// with their formulas are cut off along the lines of its edges while one
// can be found (the chord inside the room, the piece with a pair of
// parallel sides), then the rest is triangulated, each triangle of 0.02 m²
// or more a three-sided piece without area or text; a remainder of two or
// three edges is one such piece.
std::vector<AreaPiece> CutAreaPiecesFallback(CfGeoWork& w, const std::vector<GeoSeg>& outline);

// Area and text of a four-sided piece by a pair of opposite sides (0, 2,
// then 1, 3) whose heights agree within tol; false when neither pair does.
bool QuadAreaText(CfGeoWork& w, const std::vector<GeoSeg>& sides, double tol, float& area, std::string& text);

// Area and text of a three-sided piece on its longest side; false when the
// apex has no foot on it.
bool TriangleAreaText(CfGeoWork& w, const std::vector<GeoSeg>& sides, float& area, std::string& text);

}  // namespace vorb
