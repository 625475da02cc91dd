// The engine's rooms traced along member faces, the unfolded elevation of a
// room in the section view and the two member probes.
#include "finishing/FiniEngine.h"
#include "common/Numerics.h"
#include "finishing/FiniMemberProbes.h"
#include "framing/FszMembers.h"
#include "plan/section/PlanSectionGeometry.h"

namespace vorb {

namespace {

// The filters of the pick: columns and girders only.
constexpr std::array<int32_t, 5> kFacePickFilters{1, 2, 9, 9, 9};
constexpr uint32_t kElevationEdge = 0x808080;

}  // namespace

// Picks the column or girder near (x, y) into faceTrace_, which the elevation below reuses, and
// builds that member's faces; only when this yields a room does the room cursor move to it.
FinishingEngine::FaceTraceOutcome FiniEngine::TraceRoomAlongFaces(FiniContext& c, float x, float y) {
  PickMemberNear(c.Model.Cur(), kFacePickFilters, x, y, faceTrace_);
  const FaceTraceResult r = BuildMemberFaces(c.Model, faceTrace_);
  FaceTraceOutcome out;
  if (r.Room == kPlanNone) return out;
  out.Run = FiniRun::Done;
  out.Room = r.Room;
  out.Created = r.Created;
  c.State.RoomCursor = r.Room;
  return out;
}

FiniRun FiniEngine::ShowAllRoomsInputStatus(FiniContext& c, int32_t room, int32_t width, int32_t height) {
  // Kept in elevation_ so that DrawRoomElevation can paint it on later repaints; no blocks means
  // nothing to draw.
  elevation_ = vorb::ShowAllRoomsInputStatus(c.Model.Cur(), room, StoreyHeightOf(c.Model.CurFloor), width, height,
                                             faceTrace_);
  return elevation_.Blocks.empty() ? FiniRun::NotRun : FiniRun::Done;
}

FiniRun FiniEngine::DrawRoomElevation(FiniContext&, FszCanvas& canvas) {
  const RoomElevation& e = elevation_;
  if (e.Blocks.empty()) return FiniRun::NotRun;
  // Model units to device pixels: with Scale 0.05, k is 50, so a point at x = 2.0 lands 100 pixels
  // right of OriginX.
  const double k = static_cast<double>(e.Scale) * 1000;
  for (const ElevationBlock& b : e.Blocks) {
    std::vector<DevPoint> corners;
    for (const GeoPoint& p : b.Points)
      corners.push_back({e.OriginX + static_cast<int32_t>(Round(p.x * k)), e.OriginY - static_cast<int32_t>(Round(p.y * k))});
    canvas.SetPen(kElevationEdge);
    canvas.SetBrush(b.Colour, true);
    canvas.Polygon(corners);
  }
  return FiniRun::Done;
}

FiniRun FiniEngine::FreeSectionWorkBlocks(FiniContext&) {
  // After this, DrawRoomElevation returns NotRun until the elevation is built again.
  elevation_ = {};
  return FiniRun::Done;
}

FiniRun FiniEngine::FindRoomsAtMemberPoint(PlanModel& m) {
  const PlanFloor& f = m.Cur();
  if (f.PlanObjects.empty()) return FiniRun::NotRun;
  // Only the last placed member is probed: with 5 objects that is index 4. Its rooms land in
  // memberRooms_.
  vorb::FindRoomsAtMemberPoint(f, static_cast<int32_t>(f.PlanObjects.size()) - 1, memberRooms_);
  return FiniRun::Done;
}

FiniRun FiniEngine::ProbeMemberFaceOffset(PlanModel& m, PlanSection& sec, int32_t member) {
  return vorb::ProbeMemberFaceOffset(m, sec, member) ? FiniRun::Done : FiniRun::NotRun;
}

}  // namespace vorb
