// The engine's side of the outer perimeter (外周線設定): the pointer's
// trace and picks on the plan, the adjust walls, the zones and what the
// plan shows while they are set.
#include "finishing/FiniEngine.h"
#include "finishing/FiniGlueOverlay.h"
#include "finishing/FiniOuterTrace.h"
#include "finishing/FiniRoomTrace.h"

namespace vorb {

namespace {

// Three pixels in plan metres.
float PointerTolerance(const PlanModel& m) {
  return m.View.PlanScale > 0 ? static_cast<float>(0.003 / m.View.PlanScale) : 0.0f;
}

bool Picked(int32_t index) { return index >= 0 && index < kPlanNoneLimit; }

// The pick follows the pointer; Done when it changed.
FiniRun Follow(FiniPanelState& st, int32_t object, int32_t item) {
  const bool hit = object != kPlanNone;
  if (hit == st.HoverHit && object == st.HoverOwner && item == st.HoverIndex) return FiniRun::NotRun;
  st.HoverHit = hit;
  st.HoverOwner = object;
  st.HoverIndex = item;
  return FiniRun::Done;
}

}  // namespace

FiniRun FiniEngine::HoverOuterFaceInput(FiniContext& c, float x, float y) {
  FiniPanelState& st = c.State;
  const PlanFloor& f = c.Model.Cur();
  if (st.OuterStep != 0) return FiniRun::NotRun;
  const float tol = PointerTolerance(c.Model);
  if (st.OuterTraceItem == 1) return Follow(st, HoverPlanWall(f, x, y, tol), kPlanNone);
  if (st.OuterTraceItem != 0) return FiniRun::NotRun;
  int32_t object = kPlanNone, vertex = kPlanNone;
  if (!HoverTraceEdge(f, x, y, tol, object, vertex)) return Follow(st, kPlanNone, kPlanNone);
  if (Follow(st, object, vertex) == FiniRun::NotRun) return FiniRun::NotRun;
  // The boundary round the members from the edge under the pointer.
  w_.HitObject = object;
  w_.HitItem = vertex;
  TraceRoomBoundary(f, w_);
  w_.CutSegments = w_.TraceSegments;
  return FiniRun::Done;
}

FiniRun FiniEngine::ClickOuterFaceInput(FiniContext& c, const FiniClick&) {
  FiniPanelState& st = c.State;
  PlanModel& m = c.Model;
  if (st.OuterStep != 0 || (st.OuterTraceItem != 0 && st.OuterTraceItem != 1) || !Picked(st.HoverOwner))
    return FiniRun::NotRun;
  PlanFloor& f = m.Cur();
  if (st.OuterTraceItem == 1) {
    // A wall that disturbs the trace is left out of it, or taken back.
    if (static_cast<size_t>(st.HoverOwner) >= f.PlanObjects.size()) return FiniRun::NotRun;
    CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(st.HoverOwner)];
    o.Flag = o.Flag == -1 ? 0 : -1;
    return FiniRun::Done;
  }
  if (!w_.TraceClosed || w_.TraceSegments.size() < 3) return FiniRun::NotRun;
  CollectTracedObjects(f, w_);
  m.PlanFiniSubMode = 44;
  return FiniRun::Done;
}

FiniRun FiniEngine::HoverTracedWall(FiniContext& c, float x, float y) {
  FiniPanelState& st = c.State;
  const int32_t copy = vorb::HoverTracedWall(c.Model.Cur(), x, y, PointerTolerance(c.Model));
  if (copy == kPlanNone) {
    // The copy left keeps the pick: a click still toggles it.
    if (!st.HoverHit) return FiniRun::NotRun;
    st.HoverHit = false;
    return FiniRun::Done;
  }
  if (st.HoverHit && copy == st.HoverOwner) return FiniRun::NotRun;
  st.HoverHit = true;
  st.HoverOwner = copy;
  return FiniRun::Done;
}

FiniRun FiniEngine::ToggleTracedObject(FiniContext& c, int32_t object) {
  if (!Picked(object) || static_cast<size_t>(object) >= c.Model.Cur().FiniMembers.size()) return FiniRun::NotRun;
  ToggleTracedCopy(c.Model.Cur(), object);
  return FiniRun::Done;
}

FiniRun FiniEngine::SetAdjustWalls(PlanModel& m) {
  vorb::SetAdjustWalls(m.Cur(), w_);
  return FiniRun::Done;
}

FiniRun FiniEngine::CreateOuterFaceZone(PlanModel& m, std::vector<OutFacedZoneRec>& zones) {
  PlanFloor& f = m.Cur();
  // Without a start, an inner vertex or a clean chain nothing is made.
  const bool made = vorb::CreateOuterFace(f, w_) && CreateOutFacedZone(f, w_, zones);
  w_.TraceSegments.clear();
  w_.CutSegments.clear();
  w_.HitObject = kPlanNone;
  return made ? FiniRun::Done : FiniRun::NotRun;
}

FiniRun FiniEngine::BuildOuterFaceOffsetLine(PlanModel& m, int32_t first, int32_t end) {
  BuildOuterFacePerimeterLine(m.Cur(), first, end);
  return FiniRun::Done;
}

void FiniEngine::PaintOuterTrace(FiniContext& c, FszCanvas& canvas) {
  const PlanModel& m = c.Model;
  const FiniPanelState& st = c.State;
  if (m.PlanFiniSubMode == 44) {
    DrawFiniMemberOutlines(canvas, m, st.HoverHit ? st.HoverOwner : kPlanNone);
  } else if (st.OuterStep == 0 && st.OuterTraceItem == 0) {
    DrawHoverEdge(canvas, m, w_, st.HoverHit ? st.HoverOwner : kPlanNone, st.HoverIndex);
  } else if (st.OuterStep == 0 && st.OuterTraceItem == 1 && st.HoverHit && Picked(st.HoverOwner) &&
             static_cast<size_t>(st.HoverOwner) < m.Floor(m.CurFloor).PlanObjects.size() &&
             m.Floor(m.CurFloor).PlanObjects[static_cast<size_t>(st.HoverOwner)].Flag == 0) {
    // 対象外壁: the wall under the pointer, unless marked already.
    vorb::DrawMemberHighlight(canvas, m, st.HoverOwner);
  }
  if (st.OuterStep == 0 && st.OuterAutoTag == 0) DrawOuterFaceOverlay(canvas, m);
}

}  // namespace vorb
