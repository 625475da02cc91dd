// Insulation locations (断熱他): the insulation lines of the floor, the walls
// or the ceiling, laid along the frame and folded back over a band of the
// chosen width (or over the whole area), the faces of the inner walls that
// run into that band, the key entries of the floor and ceiling faces, and
// the room's beams split where the ceiling's fold-back line crosses them.
#pragma once

#include <string>
#include <vector>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfAreaFormula.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

inline constexpr const char* kNoWholeWallInsulation = "壁では【A or a】を利用した全壁指定の断熱材計算はできません。";

// Builds the insulation lines of the chosen part from the fold-back width,
// then the face keys, and recalculates the room. A width that is no number
// is named in a message and nothing changes.
void CalcInsulationFoldBack(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);
// The face keys of the floor and the ceiling on the 断熱他 tab (the frame
// edges emptied first); on the ceiling part the beams are split.
void CalcInsulationFaces(CfEditor& e, CfGeoWork& w);
// Rebuilds the room's beams from their unsplit copies, classed and cut at
// the ceiling's fold-back outline.
void SplitBeamsAtFoldBack(CfEditor& e, CfGeoWork& w);
// A piece of a beam outline: its edges (kind 1 a side, 0 a cut edge) and
// its class ("1", "2", "exc" or empty).
struct FoldBackPiece {
  std::vector<CfSegRec> edges;
  std::string cls;
};
// Cuts a piece that the fold-back line runs along into strips on either
// side of it, classed "exc" (inside the fold-back outline) or empty.
std::vector<FoldBackPiece> CutBeamPiecesAtFoldBack(const CfEditor& e, CfGeoWork& w, const FoldBackPiece& piece);
// Adds the faces of the inner walls that cross the fold-back outline (in
// WorkFaceEdges) as extra room lines between the room line and that
// outline; the faces of an earlier run are removed first.
void AddFoldBackWallFaces(CfEditor& e, CfGeoWork& w);

}  // namespace vorb
