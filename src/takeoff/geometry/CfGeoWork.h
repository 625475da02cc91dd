// The work values of the take-off geometry: the point buffer of the inside
// test, the circle hits, the work line and the scratch lists of the
// triangulation, the frame offsetting and the area pieces. The take-off
// window owns one; each routine fills what it needs, calls and reads the
// result at once, so the routines are not reentrant on one instance.
#pragma once

#include <cstdint>
#include <vector>

#include "common/OutlineKernel.h"
#include "common/PlanHelpers.h"
#include "takeoff/data/CfRecords.h"

namespace vorb {

// A value of this size or more in a found point means none.
inline constexpr float kCfNone = 9999.0f;

struct CfGeoWork {
  // The closed polygon of the inside test; it grows with its fillers.
  WorkOutline PointBuffer;
  // Where the circle last met the work line (kCfNone where none).
  CircleHitPair CircleHits;
  // The work line: the last perpendicular or lengthened segment.
  GeoSeg WorkLine;
  // Mode of the next inside test (0 in ordinary use; cleared by each test).
  int32_t InsideTestMode = 0;
  // While set, OffsetFrameToWallFaces keeps the caller's edge attributes.
  bool KeepEdgeAttrs = false;

  std::vector<CfSegRec> WorkPolygon, WorkCrossings, WorkTriangles;
  std::vector<CfNamedEntryRec> WorkArcSegments;
  std::vector<CfSegRec> WorkFrameEdges, WorkOffsetEdges, WorkFaceEdges, WorkFaceCrossings, WorkTempEdges,
      WorkDroppedFrameEdges;
  std::vector<CfNamedEntryRec> WorkOffsetEdgeAttrs, WorkFrameEdgeAttrs;
  std::vector<CfNamedEntryRec> AreaPieces, KeptAreaPieces;
  std::vector<CfSegRec> AreaPieceSegs;

  // The location walk and the room wall lines: the frame as it came from
  // the walk, the attribute entries beside the dropped, rotated and cleaned
  // edges, and one entry per walked core line.
  std::vector<CfSegRec> WorkFrameEdgesCopy;
  std::vector<CfNamedEntryRec> WorkDroppedEdgeAttrs, WorkTempEdgeAttrs, WorkFrameRoomRuns, WorkFrameLineRefs;
};

// A work record of a point or an edge from (x1, y1) to (x2, y2).
inline CfSegRec SegOf(float x1, float y1, float x2, float y2) {
  CfSegRec r;
  r.Set(x1, y1, x2, y2);
  return r;
}
inline GeoSeg GeoOf(const CfSegRec& r) { return {r.X1(), r.Y1(), r.X2(), r.Y2()}; }
// An edge of a frame to offset (kind 1) with its wall-width code (mm × 2,
// the offset being half of it).
inline CfSegRec FrameEdgeOf(float x1, float y1, float x2, float y2, int32_t code) {
  CfSegRec s = SegOf(x1, y1, x2, y2);
  s.SetKind(1);
  s.SetValue(code);
  return s;
}

}  // namespace vorb
