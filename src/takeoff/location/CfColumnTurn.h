// Rotation of placed columns onto the wall core lines that cross them.
// Columns are placed square to the axes; in the column mode's 回転 the user
// frames columns (they turn red and become turning columns, drawn by their
// outline) and each press of 指定柱回転 turns every turning column to the
// next direction of a wall core line crossing it, with first its H and then
// its W along that line. Framing a turning column again fixes it; leaving
// 回転 fixes them all. Works on the column working copy (CfColumnLines) and
// the rotation lists of the editor.
#pragma once

#include <cstdint>

#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"
#include "takeoff/location/CfMembers.h"

namespace vorb {

// Pick states of a column line while it turns.
inline constexpr int32_t kColumnTurning = -1;

// The wall core lines (not dropped, no exterior kind, no column number)
// joined where one continues the last within 0.01 m with a bearing within
// 1 degree of the run's first line.
std::vector<CfSegRec> JoinWallRuns(const std::vector<CfCoreLineRec>& coreLines);

// The turning set made afresh from the picked columns (pick state 1): their
// entries, outlines (the column's lines become turning), the joined wall
// runs and the directions each column's outline offers; the stash gives a
// column turned before its step and outline back. True when a column turns.
bool PrepareColumnRotation(CfEditor& e);
// One step for every turning column (a column without direction, or whose
// diagonal misses the wall run, stays as it is).
void RotatePickedColumns(CfEditor& e);
// Copies of the entries and outlines kept for the next preparation.
void StashColumnRotation(CfEditor& e);
// Fixes column n in its current shape; the others are prepared again.
void CommitColumnRotation(CfEditor& e, int32_t n);
// Fixes every turning column (its lines become the outline, each with the
// attributes of the column's first line) and empties the rotation lists.
void RebuildColumnLines(CfEditor& e);
// A finished frame in 回転: the framed columns switch their pick, or, when
// a framed column turns already, those turning columns are fixed.
void TurnColumnsInFrame(CfEditor& e, CfGeoWork& w, const PlanFrame& frame);

// The parts of a step label: W and H (mm) of the member, the direction k
// and the side s. False when the label has not that form.
bool ParseTurnLabel(const std::string& label, int32_t& width, int32_t& height, int32_t& k, int32_t& s);

}  // namespace vorb
