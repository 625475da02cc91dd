// Helpers over a floor's network: the end points of a member's node run,
// clearing the work flags, pulling nearly equal outline coordinates
// together, a member's centre; and the outline work block of a member with
// its triangulation, area, the label point of a region between two arcs and
// the point members standing inside a member.
//
// The member a helper works on is passed by its index in the floor's
// PlanObjects. Results that the kernel leaves in work cells (WorkSeg,
// ObjectWorkBlock, TriangleList, CpxWorkOutline, PickListA) are read by the
// caller right after the call.
#pragma once

#include <cstdint>

#include "plan/model/PlanModel.h"

namespace vorb {

// Index value of TriangulateWorkBlock and CalcOutlineArea that takes
// ObjectWorkBlock as it stands (the finishing calculation's floor formula).
inline constexpr int32_t kWorkBlockAsIs = 7777;

// WorkSeg := the start of the member's first node and the end of its last.
// False (WorkSeg untouched) when no node carries the member's line or the
// run lies outside the node list.
bool GetObjectAxisEnds(PlanModel& m, int32_t floor, int32_t object);
// The first and last point of the run of consecutive nodes of CurFloor
// whose line is the member's key, and WorkSeg from them; end stays 9999
// (WorkSeg untouched) when no node has that line.
void GetNodeRunEnds(PlanModel& m, int32_t object, int32_t& start, int32_t& end);
// The first and last point index of the member's node run; 9999 for a
// point member or when the run is not found.
void GetObjectRunPoints(const PlanModel& m, int32_t floor, int32_t object, int32_t& first, int32_t& last);

void ClearPointFlags(PlanModel& m);     // CurFloor
void ClearAllPointFlags(PlanModel& m);  // every floor
void ClearNodeFlags(PlanModel& m);      // CurFloor
void ClearAllObjectFlags(PlanModel& m); // every floor

// Outline coordinates of the member that differ by less than 0.01 take the
// value of the earlier vertex.
void SnapObjectVertices(PlanModel& m, int32_t floor, int32_t object);
// The member's centre := the middle of its outline's bounding box ((0, 0)
// without vertices).
void CalcObjectCentre(PlanModel& m, int32_t floor, int32_t object);

// ObjectWorkBlock := member object of CurFloor with its outline; false (the
// block untouched) for an index outside the list, or an outline run outside
// the vertex list or longer than the block holds.
bool LoadObjectToWorkBlock(PlanModel& m, int32_t object);

// Triangulates a block: source 0 member index of CurFloor (loaded into
// ObjectWorkBlock), 1 RoomSectionBlocks[index], 2 DetailBlocks[index],
// 3 ObjectWorkBlock; index kWorkBlockAsIs always takes ObjectWorkBlock.
// Triangles in TriangleList; the number returned (0 for nothing to cut).
int32_t TriangulateWorkBlock(PlanModel& m, int32_t index, int32_t source);

// Area (m²) of the outline in ObjectWorkBlock, the middles of its arc
// edges first added to the block's vertices. An axis-parallel rectangle is
// the product of its side lengths as written with two decimals rounded up.
float CalcOutlineArea(PlanModel& m, int32_t index);

// The centre of ObjectWorkBlock := the middle of the region between its
// first two arc edges; false (nothing changed) with fewer than two arcs.
bool ArcRegionMidPoint(PlanModel& m);

// PickListA := rows indexing the point members (kind 1, from the first while the kind is
// 1) of floor having a vertex strictly inside member object of CurFloor.
void CollectObjectsInside(PlanModel& m, int32_t floor, int32_t object);

}  // namespace vorb
