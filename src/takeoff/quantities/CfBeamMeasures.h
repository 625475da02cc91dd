// The beams of the edited room that show below its ceiling: the areas of
// their exposed sides and bottoms (301), the beam joints taken off the
// wall areas they meet, and the outside corners of the beams (504).
#pragma once

#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

// Beam frame line bytes: 1 for a side of the beam (0 an end or cut edge);
// 1 for a side that lies on no room line.
inline bool IsBeamSide(const CfLineRec& l) { return l.b[24] != 0; }
inline bool IsFreeBeamSide(const CfLineRec& l) { return l.b[72] != 0; }
// The frame lines of a beam entry, held to the frame list.
std::vector<size_t> BeamFrameRun(const CfEditor& e, const CfNamedEntryRec& beam);
// Whether the line at right angles through the middle M of the edge meets
// the room line within tol of M.
bool EdgeMeetsLine(CfGeoWork& w, const CfLineRec& edge, const CfLineRec& line, float tol);

void CalcBeamSideBottomAreas(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);
void AddBeamOutsideCorners(CfEditor& e);

}  // namespace vorb
