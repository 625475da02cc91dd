// A closed frame of core-line edges moved to the wall faces: each edge by
// half its signed wall width (away from the inside for a positive width),
// the moved edges joined at their corners, faces that shrink to nothing
// bridged over, loops of a self-crossing outline cut away, and runs of
// nearly collinear edges merged.
#pragma once

#include "takeoff/geometry/CfGeoWork.h"

namespace vorb {

// The bearing of the segment in degrees with values within tol of 360
// taken as 0.
float FoldedBearing(const CfSegRec& r, double tol);

// WorkFrameEdges (kind 1 with a width in mm in value, −1 no offset) →
// WorkOffsetEdges (all, dropped ones with link −1), WorkFaceEdges and,
// unless KeepEdgeAttrs, WorkFrameEdgeAttrs (from WorkOffsetEdgeAttrs at the
// same positions). The point buffer receives the frame.
void OffsetFrameToWallFaces(CfGeoWork& w);

// WorkFrameEdges := WorkFaceEdges with every run of edges within 3 degrees
// of the run's first bearing merged into one, the outline closed.
void MergeCollinearFrameEdges(CfGeoWork& w);

// Cuts the loop after the first edge that crosses a later one; both
// WorkFaceEdges and WorkFrameEdges end as the cut outline.
void TrimFaceEdgeLoops(CfGeoWork& w);

// Closes every corner exactly, then cuts the loops where the outline
// crosses itself (WorkFaceCrossings lists them); both WorkFaceEdges and
// WorkFrameEdges end as the cut outline.
void CutFrameSelfCrossings(CfGeoWork& w);

}  // namespace vorb
