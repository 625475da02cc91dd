// Manual gluing on the plan: the face run under the pointer, the two face
// picks, their drawing and the gluing run.
#include "common/UserIO.h"
#include "finishing/FiniEngine.h"
#include "finishing/FiniGlueOverlay.h"

namespace vorb {

FiniRun FiniEngine::HoverWallFaceAtCursor(FiniContext& c, float x, float y) {
  if (glue_.TargetPicked) return FiniRun::NotRun;
  PlanModel& m = c.Model;
  const float d = m.View.PlanScale > 0 ? static_cast<float>(0.003 / m.View.PlanScale) : 0.003f;
  WallFaceHit hit;
  const bool found = FindWallFaceAt(m.Cur(), x, y, d, glue_.SourcePicked, hit);
  const bool changed =
      found != glueHover_ || (found && (hit.Object != c.State.HoverOwner || hit.Vertex != c.State.HoverIndex));
  glueHover_ = found;
  c.State.HoverHit = found;
  if (found) {
    c.State.HoverOwner = hit.Object;
    c.State.HoverIndex = hit.Vertex;
    glueHoverRun_ = hit.Run;
  } else {
    c.State.HoverOwner = c.State.HoverIndex = kPlanNone;
  }
  return changed ? FiniRun::Done : FiniRun::NotRun;
}

FiniRun FiniEngine::TakeGlueFace(FiniContext& c) {
  if (glue_.TargetPicked || !glueHover_) return FiniRun::NotRun;
  if (!glue_.SourcePicked) {
    glue_.SourceObject = c.State.HoverOwner;
    glue_.SourceVertex = c.State.HoverIndex;
    glue_.SourceFace = glueHoverRun_.Face;
    glue_.SourcePicked = true;
    return FiniRun::Done;
  }
  glue_.TargetObject = c.State.HoverOwner;
  glue_.TargetVertex = c.State.HoverIndex;
  glue_.TargetFace = glueHoverRun_.Face;
  glue_.TargetPicked = true;
  glueHover_ = false;
  GeoSeg carried;
  if (!ProjectGlueFace(glue_, carried)) ShowMessage(kGlueFaceUnreachable);
  return FiniRun::Done;
}

FiniRun FiniEngine::GlueWalls(PlanModel& m) {
  // Without both faces, or with a target line the source face cannot
  // reach, nothing moves: the user picks again.
  const bool glued = vorb::GlueWalls(m.Cur(), glue_);
  if (!glued) ShowMessage(kGlueFaceUnreachable);
  // The floor's member snapshot holds the glued members as they now stand.
  if (glued) {
    snapObjects_[m.CurFloor] = m.Cur().PlanObjects;
    snapVertices_[m.CurFloor] = m.Cur().OutlineVertices;
  }
  ResetGluePicks(m);
  return glued ? FiniRun::Done : FiniRun::NotRun;
}

FiniRun FiniEngine::ResetGluePicks(PlanModel&) {
  glue_ = GluePicks{};
  glueHover_ = false;
  return FiniRun::Done;
}

FiniRun FiniEngine::DrawGlueFaces(PlanModel& m, FszCanvas& canvas) {
  DrawManualGlueFaces(canvas, m, glue_, glueHover_ ? &glueHoverRun_.Face : nullptr);
  return FiniRun::Done;
}

}  // namespace vorb
