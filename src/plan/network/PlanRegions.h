// Cutting a closed outline (the perimeter) with a second closed chain of
// segments (the cut lines) and turning the pieces into closed regions.
//
// The routines read their input from and leave their results in the lists
// of one RegionWork: a caller fills PerimeterSegments and CutSegments,
// calls SplitOutlineByLines, then one of the region builders, and reads the
// results before the next call. The cut polygon is the polygon through the
// starts of the cut pieces in order; points are tested against it with
// PointInOutline (ray length 300 m), where a point on a vertex or an edge
// counts as inside.
#pragma once

#include <cstdint>
#include <vector>

#include "plan/model/PlanModel.h"
#include "plan/model/PlanRoomsData.h"

namespace vorb {

// A segment, point or crossing of the region work lists.
// Perimeter segments carry the caller's element, index, code and flag (a
// room line's kind) into every piece cut from them. Crossings hold the perimeter segment's
// position in Index, the cut segment's in Code, the point in (X1, Y1) and
// the distances from the two segments' starts in X2 (perimeter) and Y2
// (cut). Chain points of a region walk hold the point in (X1, Y1) and the
// index of the perimeter piece last walked.
struct RegionSeg {
  int32_t Element = 0;
  int32_t Mark = 0;  // 0 free, -1 taken or excluded
  int32_t Flag = 0;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int32_t Index = 0;
  int32_t Code = 0;
};

struct RegionWork {
  // Inputs.
  std::vector<RegionSeg> PerimeterSegments, CutSegments;
  // SplitOutlineByLines: the perimeter pieces and the cut pieces, each
  // chained (a piece ends where the next starts, the last at the first).
  std::vector<RegionSeg> WallSegments, RegionSegments;
  // Scratch: the crossings and the crossings in order; the chain points of
  // the last region walk.
  std::vector<RegionSeg> MeasureSegments, TraceSegments;
  // Region rows (Code the first edge, Index the end) and their edges.
  std::vector<CpxListRow> RegionRows;
  std::vector<RegionSeg> CrossSegments;
  // Band rows and their edges.
  std::vector<CpxListRow> AutoRoomRows;
  std::vector<RegionSeg> InputSegments;
  // Every region edge as a room line: Back the perimeter index of the
  // edge, Aux the region's number.
  std::vector<CpxRoomLine> ScratchLines;
};

// A region or band row's edges [first, end) in its edge list.
inline int32_t RowFirst(const CpxListRow& r) { return r.Code; }
inline int32_t RowEnd(const CpxListRow& r) { return r.Index; }

// Cuts the perimeter and the cut segments at their crossings: the
// perimeter pieces into WallSegments, the cut pieces into RegionSegments.
// A crossing on a perimeter vertex (or a cut vertex) makes no extra piece.
void SplitOutlineByLines(RegionWork& w);

// One region of the perimeter pieces lying outside the cut polygon (by the
// midpoint of each piece): RegionRows gets one row, CrossSegments its edges.
void CollectOutsidePieces(RegionWork& w);

// Closed regions inside the perimeter and outside the cut polygon: walks
// the perimeter pieces forwards and the cut pieces backwards, switching at
// every shared point. Rows into RegionRows, edges into CrossSegments, and
// every edge as a room line into ScratchLines.
void BuildRegionsFromPieces(RegionWork& w);

// Closed bands between the perimeter and the cut polygon: perimeter pieces
// with both ends inside or on the cut polygon are left out, the rest are
// walked forwards and joined back through the cut pieces. Rows into
// AutoRoomRows, edges into InputSegments.
void BuildBandRegions(RegionWork& w);

// Each piece ends where the next starts, the last where the first starts.
void Chain(std::vector<RegionSeg>& pieces);

// The closed chain of segments through the points (the last closing to the
// first); each segment's index is its position.
std::vector<RegionSeg> ClosedChain(const std::vector<GeoPoint>& pts);

}  // namespace vorb
