// Manual gluing of a wall face (接着, 手動による壁仕口面の接着): the face
// of a wall that fails to meet its neighbour (the source) is carried onto
// the line of the face it must meet (the target, a wall's or a column's),
// the wall's two side edges stretched to it, and junction points inserted
// where the outlines now meet: on the target face, on the glued face and
// on the beams the stretched sides cross.
#pragma once

#include <cstdint>

#include "common/PlaneGeometry.h"
#include "plan/model/PlanModel.h"

namespace vorb {

inline constexpr const char* kGlueFaceUnreachable =
    "接着面あるいは被接着面の指定が間違っている可能性があります。再指定してください。";

// The two face picks: each the object, the start vertex of the edge picked
// (an index into the floor's outline vertices) and the straight run of
// collinear edges round that edge.
struct GluePicks {
  bool SourcePicked = false, TargetPicked = false;
  int32_t SourceObject = kPlanNone, SourceVertex = kPlanNone;
  int32_t TargetObject = kPlanNone, TargetVertex = kPlanNone;
  GeoSeg SourceFace{}, TargetFace{};
};

// The straight run of the object's outline round the edge from vertex v:
// its first and its last vertex (indexes into the floor's vertices) and
// the face between their points. Vertices at the same place (0.001) do not
// end a run; edges within 0.01 turn of the picked edge's direction (either
// way along it) continue it. False for an object or vertex out of range.
struct FaceRun {
  int32_t First = kPlanNone, Last = kPlanNone;
  GeoSeg Face{};
};
bool FindFaceRun(const PlanFloor& f, int32_t object, int32_t v, FaceRun& run);

// The face under the pointer: walls not named "-…" and, once the source is
// taken, columns; objects whose second word is -1 are never offered. The
// pointer's rising diagonal probe (half-length d) is tried on every
// candidate edge first, the falling one only when it crosses nothing.
struct WallFaceHit {
  int32_t Object = kPlanNone, Vertex = kPlanNone;
  FaceRun Run;
};
bool FindWallFaceAt(const PlanFloor& f, float x, float y, float d, bool columns, WallFaceHit& hit);

// The source face's ends carried onto the target line (the target face
// lengthened by 50 m) along the source face's perpendiculars; false when
// either misses it.
bool ProjectGlueFace(const GluePicks& p, GeoSeg& carried);

// The gluing run on the floor. Refused (false, nothing changed) unless
// both faces are picked on different members of the floor, the picked
// vertices lie on their members and both carried points were found.
bool GlueWalls(PlanFloor& f, const GluePicks& p);

}  // namespace vorb
