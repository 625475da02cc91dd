#include "finishing/FiniEngine.h"

#include <algorithm>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/OutlineKernel.h"
#include "common/UserIO.h"
#include "finishing/FiniCalcDriver.h"
#include "finishing/FiniOverlays.h"
#include "finishing/FiniRoomTrace.h"
#include "finishing/FiniFloorFiles.h"
#include "finishing/FiniScheduleCheck.h"
#include "finishing/FiniTakeoffSheets.h"
#include "plan/model/PlanFiles.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/section/PlanSectionGeometry.h"

namespace vorb {

namespace {

std::string AlreadyNamed(const std::string& name) {
  std::string text = kRoomAlreadyNamed;
  text.replace(text.find("%s"), 2, name);
  return text;
}

}  // namespace

bool FiniEngine::HoverRoom(FiniContext& c, float x, float y) {
  const PlanFloor& f = c.Model.Cur();
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  int32_t found = kPlanNone;
  for (size_t r = 0; r < rooms.size() && found == kPlanNone; ++r) {
    LoadRoomOutlineAsTrace(f, w_, static_cast<int32_t>(r));
    if (w_.TraceSegments.size() < 3) continue;
    CpxWorkOutline.Resize(static_cast<int32_t>(w_.TraceSegments.size()));
    for (size_t k = 0; k < w_.TraceSegments.size(); ++k)
      CpxWorkOutline.X[k] = w_.TraceSegments[k].X1, CpxWorkOutline.Y[k] = w_.TraceSegments[k].Y1;
    OutlineHitMode = 0;
    if (PointInOutline(x, y, 300.0f)) found = static_cast<int32_t>(r);
  }
  w_.TraceSegments.clear();
  const bool changed = found != c.State.HoverIndex;
  c.State.HoverIndex = found;
  c.State.HoverHit = found != kPlanNone;
  return changed;
}

FiniRun FiniEngine::FiniMouseMove(FiniContext& c, float x, float y) {
  PlanModel& m = c.Model;
  switch (m.PlanFiniSubMode) {
    case 0:
      if (!CursorOutsideShownTrace(w_, x, y) || !FindRoomTraceStart(m.Cur(), w_, x, y)) return FiniRun::NotRun;
      TraceRoomBoundary(m.Cur(), w_);
      return ShowRoomTrace(w_) ? FiniRun::Done : FiniRun::NotRun;
    case 5:
    case 6:
      return HoverRoom(c, x, y) ? FiniRun::Done : FiniRun::NotRun;
    case 8:
      if (c.Results.Results.empty()) return FiniRun::NotRun;
      return HoverRoom(c, x, y) ? FiniRun::Done : FiniRun::NotRun;
    default:
      return FiniRun::NotRun;
  }
}

FiniClickOutcome FiniEngine::TraceClick(FiniContext& c, const FiniClick& click) {
  FiniClickOutcome out;
  PlanModel& m = c.Model;
  const int32_t existing = FindTracedRoom(m.Cur(), w_);
  if (existing != kPlanNone) {
    out.Room = existing;
    if (!click.NameOnClick) {
      const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
      ShowMessage(AlreadyNamed(rooms[static_cast<size_t>(existing)].Name));
      return out;
    }
    out.Existing = true;
    out.Run = FiniRun::Done;
    return out;
  }
  if (click.NameOnClick && click.NameItem < 0) {
    out.NameMissing = true;
    return out;
  }
  const int32_t room = CreateRoom(m, w_, click.X, click.Y, click.Listed);
  if (room == kPlanNone) return out;
  out.Room = room;
  out.Created = true;
  out.Run = FiniRun::Done;
  if (!click.NameOnClick) return out;
  // The chosen name with its SL-FL and C.H. from the floor's room list; a
  // listed C.H. above 9000 reaches the slab above.
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
  CpxRoom& r = rooms[static_cast<size_t>(room)];
  float slFl = 0, ch = 0;
  for (const FiniListRoomRec& row : c.Results.ListRooms)
    if (row.Str(8, 103) + " " == click.NameText || row.Str(8, 103) == click.NameText) {
      slFl = row.F32(112);
      ch = row.F32(116);
      break;
    }
  if (ch > 9000) ch = StoreyHeightOf(m.CurFloor) - slFl + r.SlabLevel;
  r.MasterIndex = click.NameItem;
  r.Name = CutToBytes(click.NameText, 20);
  r.SlFl = slFl;
  r.Ch = ch;
  WriteRoomList(m.Cur(), kFiniRooms, rooms);
  CheckRoomBeamClearance(c, room);
  BuildRoomFaceSegments(c, room);
  std::vector<RoomPartRec> beams = ReadRoomList<RoomPartRec>(m.Cur(), kFiniRoomBeams);
  for (int32_t k = std::max(r.Beams.First, 0); k < r.Beams.End && static_cast<size_t>(k) < beams.size(); ++k)
    beams[static_cast<size_t>(k)].Mark = 0;
  WriteRoomList(m.Cur(), kFiniRoomBeams, beams);
  return out;
}

FiniClickOutcome FiniEngine::FiniMouseUp(FiniContext& c, const FiniClick& click) {
  PlanModel& m = c.Model;
  switch (m.PlanFiniSubMode) {
    case 0:
      return TraceClick(c, click);
    case 5:
    case 6: {
      // The room under the pointer: named next (left), or its label moved
      // to the click (right).
      FiniClickOutcome out;
      std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
      const int32_t r = c.State.HoverIndex;
      if (r < 0 || static_cast<size_t>(r) >= rooms.size()) return out;
      out.Room = r;
      out.Run = FiniRun::Done;
      if (click.Button == 2) {
        rooms[static_cast<size_t>(r)].InnerX = static_cast<int32_t>(Round(click.X * 1000.0));
        rooms[static_cast<size_t>(r)].InnerY = static_cast<int32_t>(Round(click.Y * 1000.0));
        WriteRoomList(m.Cur(), kFiniRooms, rooms);
      }
      return out;
    }
    case 7: {
      FiniClickOutcome out;
      std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
      const int32_t r = c.State.HoverIndex;
      if (r >= 0 && static_cast<size_t>(r) < rooms.size()) {
        rooms[static_cast<size_t>(r)].Mark = rooms[static_cast<size_t>(r)].Mark == 0 ? -1 : 0;
        WriteRoomList(m.Cur(), kFiniRooms, rooms);
        out.Run = FiniRun::Done;
      }
      return out;
    }
    case 8: {
      FiniClickOutcome out;
      const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
      const int32_t r = c.State.HoverIndex;
      if (r >= 0 && r < kPlanNoneLimit && static_cast<size_t>(r) < rooms.size() &&
          rooms[static_cast<size_t>(r)].Calculated) {
        ShowRoomResult(c, r);
        out.Room = r;
        out.Run = FiniRun::Done;
      } else {
        ShowMessage(kResultsAfterCalc);
      }
      return out;
    }
    default:
      return {};
  }
}

FiniRun FiniEngine::PaintFiniOverlay(FiniContext& c, FszCanvas& canvas, FiniOverlay overlay, int32_t arg) {
  switch (overlay) {
    case FiniOverlay::RoomTrace:
      DrawRoomTrace(canvas, c.Model, w_);
      break;
    case FiniOverlay::RoomNames: {
      const int32_t sub = c.Model.PlanFiniSubMode;
      DrawRoomNames(canvas, c.Model, sub == 5 || sub == 6 ? c.State.HoverIndex : kPlanNone);
      break;
    }
    case FiniOverlay::AreaTriangles:
      TriangulateRoomOutline(canvas, c.Model, arg);
      break;
    case FiniOverlay::TracePoints:
      DrawTracePoints(canvas, c.Model, w_);
      break;
  }
  return FiniRun::Done;
}

FiniCalcOutcome FiniEngine::CalcFiniQuantities(FiniContext& c) {
  // A run with corrections first keeps the rows that carry one.
  if (c.State.KeepAdjustments)
    KeepAdjustmentRows(c.Results, rw_);
  else
    FreeAdjustmentRowCopies(rw_);
  rw_.Rejected.clear();
  FiniCalcSteps steps;
  steps.CollectResults = [this](FiniContext& ctx, int32_t room) { return CollectRoomFormulaResults(ctx, room); };
  FiniCalcOutcome out = vorb::CalcFiniQuantities(c, w_, steps);
  out.Rejected = RejectedAdjustmentRows(rw_);
  out.CarryOverFailed = !out.Rejected.empty();
  return out;
}

void FiniEngine::LoadRoomFormulaLines(FiniContext& c, int32_t room) { vorb::LoadRoomFormulaLines(c, w_, room); }

std::vector<std::array<std::string, 3>> FiniEngine::ShowPartLegend(FiniContext&, int32_t group) {
  return PartLegendRows(w_, group);
}

FiniRun FiniEngine::SnapshotFloorMembers(FiniContext& c, int32_t floor) {
  if (floor < 1 || floor > c.Model.FloorCount || static_cast<size_t>(floor) >= c.Model.Floors.size())
    return FiniRun::NotRun;
  const PlanFloor& f = c.Model.Floor(floor);
  auto& objects = snapObjects_[floor];
  auto& vertices = snapVertices_[floor];
  objects.clear();
  vertices.clear();
  const int32_t n = static_cast<int32_t>(f.OutlineVertices.size());
  for (const CpxPlanObject& o : f.PlanObjects) {
    CpxPlanObject copy = o;
    copy.OutlineFirst = static_cast<int32_t>(vertices.size());
    for (int32_t i = std::clamp(o.OutlineFirst, 0, n); i < std::clamp(o.OutlineEnd, 0, n); ++i)
      if (f.OutlineVertices[static_cast<size_t>(i)].VertexFlag != 0) vertices.push_back(f.OutlineVertices[static_cast<size_t>(i)]);
    copy.OutlineEnd = static_cast<int32_t>(vertices.size());
    objects.push_back(copy);
  }
  return FiniRun::Done;
}

bool FiniEngine::CollectRoomFormulaResults(FiniContext& c, int32_t room) {
  return vorb::CollectRoomFormulaResults(c, w_, rw_, room);
}

FiniScheduleCheck FiniEngine::CheckFiniSchedule(FiniContext& c, int32_t room) {
  return vorb::CheckFiniSchedule(c, rw_, room);
}

FiniRun FiniEngine::ResetRoomResultRows(FiniContext& c, int32_t choice) {
  vorb::ResetRoomResultRows(c.Results, rw_, choice);
  return FiniRun::Done;
}

FiniRun FiniEngine::SaveFloorFiles(FiniContext& c) {
  if (c.Model.CurFloor < 2) return FiniRun::NotRun;
  SaveRoomFormulaFiles(c, w_);
  SaveFinalWalls(c.Model, c.State.OpeningAreaLimit);
  return FiniRun::Done;
}

FiniRun FiniEngine::LoadFloorFiles(FiniContext& c) {
  if (c.Model.CurFloor < 2) return FiniRun::NotRun;
  LoadRoomFormulaFiles(c, w_);
  return FiniRun::Done;
}

std::vector<FiniSheetPage> FiniEngine::TakeoffSheets(FiniContext& c, const FiniPrintChoice& p, int32_t width,
                                                     int32_t height) {
  std::vector<TakeoffFloor> floors;
  const PlanModel& m = c.Model;
  const int32_t firstFloor = p.Target == 2 ? 2 : m.CurFloor, lastFloor = p.Target == 2 ? m.FloorCount : m.CurFloor;
  for (int32_t f = firstFloor; f <= lastFloor; ++f) {
    TakeoffFloor tf;
    tf.Floor = f;
    if (f == m.CurFloor) {
      tf.Rooms = ReadRoomList<CpxRoom>(m.Floor(f), kFiniRooms);
      tf.Rows = c.Results.Results;
    } else {
      // Another floor's rooms and rows as its files hold them.
      tf.Rooms = ReadPlanFileWhole<CpxRoom>(m.WorkFolder, FiniFileName(kFiniRooms, f));
      FinishResults other;
      ReadFiniFinal(other, m.WorkFolder, f);
      tf.Rows = std::move(other.Results);
    }
    floors.push_back(std::move(tf));
  }
  return TakeoffPages(floors, p, c.State.RoomCursor, width, height);
}

}  // namespace vorb
