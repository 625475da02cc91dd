// The beams inside the edited room: the beam entries and frame lines of the
// room from the current underlay's calculation beams, with the line marks
// the beam measures read.
#pragma once

#include <vector>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Rebuilds the edited room's beam entries and beam frames: beams inside the
// room kept whole, beams across its walls cut there, beams outside dropped;
// room lines under a beam hanging below the ceiling are lowered, room lines
// under a beam note its depth, and on the insulation tab beams along a wall
// are marked. The point buffer holds the room's frame on entry. A beam
// depth that is no number is named in a message and nothing changes.
void CollectRoomBeams(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);

// Whether any side (kind 0) of the beam part's edges lies on a room line.
bool BeamPartTouchesWall(CfGeoWork& w, const std::vector<CfSegRec>& partEdges, const std::vector<CfLineRec>& roomLines);
// Whether the beam frame line lies on no room line.
bool BeamFrameLineIsFree(CfGeoWork& w, const CfLineRec& beamLine, const std::vector<CfLineRec>& roomLines);
// Whether the beam frame line lies on none of the fold-back ceiling lines.
bool BeamFrameLineOffFoldBack(CfGeoWork& w, const CfLineRec& beamLine, const std::vector<CfLineRec>& ceilingLines);

}  // namespace vorb
