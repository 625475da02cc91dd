// The floor of a room as formula lines (sub-part 1011): the area of its
// outline, less the plan sections of the columns that stand in it or in its
// boundary where a section is larger than the joint threshold; and the
// routines the later sub-parts share with it (the outline ring without its
// straight-through points, the room's block edges, its column points
// grouped by member, a member's perimeter).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finishing/FiniWork.h"
#include "plan/model/PlanModel.h"
#include "plan/network/PlanRegions.h"

namespace vorb {

// Closes the ring of PerimeterSegments and drops the points where the ring
// runs straight on (within 0.001 degree); the ring's first point stays.
// The kept segments also go to CutSegments.
void MergeCollinearPerimeter(FiniWork& w);

// The ring of PerimeterSegments cut into triangles, three corners each, the
// first carrying the triangle's area in hundredths of a m² (as the plan's
// TriangulateOutline leaves them).
std::vector<RegionSeg> TriangulatePerimeter(const FiniWork& w);

// The room's outline area in m²: the sum of its triangles, each rounded to
// hundredths. Leaves the merged ring in PerimeterSegments.
float CalcRoomFloorArea(const PlanFloor& f, FiniWork& w, int32_t room);

// The room's block edges from the ring in PerimeterSegments, chained and
// merged by slope.
void ChainRoomEdges(FiniWork& w, int32_t room);
void MergeSameSlopeEdges(FiniWork& w, int32_t room);

// PerimeterSegments := the room's floor pieces whose room word is `key`
// (tag the key, the piece's mark, its block number as Obj, its segment and
// its edge kind rounded as Vtx).
void CollectRoomEdgesByKey(const PlanFloor& f, FiniWork& w, int32_t room, int32_t key);

// ScratchRows := one row per run of the room's column points of one member
// (first, end, the member as text).
void GroupRoomFacesByMember(const PlanFloor& f, FiniWork& w, int32_t room);

// The perimeter of member `member` (kind 0 rooms: its outline; kind 1: its
// runs of column points in ScratchRows) and the centre of its extent in
// millimetre texts.
float MeasureMemberOutline(const PlanFloor& f, const FiniWork& w, int32_t member, bool singleRoom, std::string& cx,
                           std::string& cy);

// Appends the floor lines of room `room` of CurFloor to w.FormulaLines and
// returns its net floor area; sections up to jointLimit m² are listed but
// not deducted.
float MakeFloorFormula(PlanModel& m, FiniWork& w, int32_t room, float jointLimit);

// The first line equal to `label` rewritten as its summary.
void RewriteSummary(std::vector<std::string>& lines, const std::string& label, const std::string& summary);

}  // namespace vorb
