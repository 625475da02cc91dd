// New core lines parallel to a closed frame of core lines (作成 of the zoom
// tool): the picked lines walked into a closed frame and offset by a typed
// distance (negative shrinks it inward), the offset frame turned into core
// lines after the estimator's answer, and on the 外部 tab the largest frame
// of the outer-frame reference offset and added at once as core lines of
// the chosen exterior kind.
#pragma once

#include <string>

#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// The width code the frame kernel offsets an edge by half of: the distance
// in metres as whole millimetres, doubled.
int32_t ZoomWidthCode(double distance);

// The picked core lines (pick word 1) walked into a closed frame, from the
// line the upright probe through the middle of their box meets lowest, each
// next line joined within 0.01 m at either end; the walk is in
// w.WorkFrameEdges (kind 1, value the width code). A closed walk goes to
// FrameSegsA and its offset to FrameSegsB, each edge's index the number of
// the first new line (one above the highest line number below 1000). False
// when fewer than three lines are picked or the walk does not close
// (FrameSegsA and FrameSegsB are then left as they were: empty them first).
bool BuildOffsetFrame(CfEditor& e, CfGeoWork& w, double distance);

// One core line per edge of FrameSegsB, numbered on from its first index,
// complete, unnamed, of the outer-wall kind, at the height of the current
// floor less the slab.
void AddOffsetFrameAsCoreLines(CfEditor& e);

// One core line per edge of w.WorkFrameEdges, numbered by position, of the
// exterior kind chosen on the 外部 tab (else 0), at the height of the
// current floor less the slab with both metre heights 0; then
// w.WorkFrameEdges and FrameSegsB are emptied.
void AddFrameEdgesAsCoreLines(CfEditor& e, CfGeoWork& w);

// The 外部 tab's zoom: the largest frame of the outer-frame reference
// (FrameSegsA, the first on a tie) offset by the distance, the face edges
// that meet others at both ends kept in FrameSegsB and added as core lines
// with the held lines back in place; then the lines are split by the
// chosen exterior kind again. Returns the number of lines added.
int ZoomOuterFrame(CfEditor& e, CfGeoWork& w, double distance);

// The question before the offset frame becomes core lines.
std::string ZoomFrameQuestion(double distance);

}  // namespace vorb
