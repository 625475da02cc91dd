/*
 * Routes the finishing panel's pointer events, drawings and file work: mouse moves and clicks are
 * switched on PlanFiniSubMode to handlers, most of which hand the current floor's slice of the
 * engine's state to free functions of vorb. Hover handlers record what is under the pointer in
 * c.State or w_ and return Done only on a change, which tells the caller to repaint. Click
 * handlers then act on what the last hover recorded. Room work is kept in w_, result rows in rw_
 * and block edits in blocks_; fixtures, their item sheet and formulas are read once and written
 * back only when their read flags are set.
 */
#include "finishing/FiniEngine.h"

#include <algorithm>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Numerics.h"
#include "common/OutlineKernel.h"
#include "common/UserIO.h"
#include "finishing/FiniCalcDriver.h"
#include "finishing/FiniOverlays.h"
#include "finishing/FiniPartGrids.h"
#include "finishing/FiniPointerTools.h"
#include "finishing/FiniRoomTrace.h"
#include "finishing/FiniFloorFiles.h"
#include "finishing/FiniGlueOverlay.h"
#include "finishing/FiniRoomRecreate.h"
#include "finishing/FiniScheduleCheck.h"
#include "finishing/FiniBasisSketch.h"
#include "finishing/FiniTakeoffSheets.h"
#include "plan/model/PlanFiles.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/rooms/SecondWallDelete.h"
#include "plan/rooms/SecondWallGlue.h"
#include "plan/section/PlanSectionGeometry.h"
#include "plan/view/PlanOverview.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Puts the room's name in place of the first %s of the already-named message.
std::string AlreadyNamed(const std::string& name) {
  std::string text = kRoomAlreadyNamed;
  text.replace(text.find("%s"), 2, name);
  return text;
}

// An outcome with only Run set; Room and the flags keep their defaults.
FiniClickOutcome Ran(FiniRun run) {
  FiniClickOutcome out;
  out.Run = run;
  return out;
}

// An index counts as picked only in [0, kPlanNoneLimit), so negatives and values at or above the
// limit are refused.
bool Picked(int32_t index) { return index >= 0 && index < kPlanNoneLimit; }

}  // namespace

bool FiniEngine::HoverRoom(FiniContext& c, float x, float y) {
  const PlanFloor& f = c.Model.Cur();
  // Every room of the current floor is a candidate, so the list holds 0 … count-1.
  std::vector<int32_t> all(ReadRoomList<CpxRoom>(f, kFiniRooms).size());
  for (size_t r = 0; r < all.size(); ++r) all[r] = static_cast<int32_t>(r);
  const int32_t found = RoomContainingPoint(f, w_, all, x, y);
  // Compared before storing, so further moves inside the same room return false and cause no
  // repaint.
  const bool changed = found != c.State.HoverIndex;
  c.State.HoverIndex = found;
  c.State.HoverHit = found != kPlanNone;
  return changed;
}

FiniRun FiniEngine::FiniMouseMove(FiniContext& c, float x, float y) {
  PlanModel& m = c.Model;
  switch (m.PlanFiniSubMode) {
    case 0:
      // In trace mode a new boundary trace starts only when the pointer has left the trace shown
      // and a start is found there; the result follows ShowRoomTrace's answer.
      if (!CursorOutsideShownTrace(w_, x, y) || !FindRoomTraceStart(m.Cur(), w_, x, y)) return FiniRun::NotRun;
      TraceRoomBoundary(m.Cur(), w_);
      return ShowRoomTrace(w_) ? FiniRun::Done : FiniRun::NotRun;
    case 5:
    case 6:
      return HoverRoom(c, x, y) ? FiniRun::Done : FiniRun::NotRun;
    case 8:
      // The result view reacts to the pointer only once there are result rows.
      if (c.Results.Results.empty()) return FiniRun::NotRun;
      return HoverRoom(c, x, y) ? FiniRun::Done : FiniRun::NotRun;
    // The pointer is rounded to whole millimetres before the lookup, e.g. 2.34567 m becomes 2.346
    // m.
    case 7: {
      // The erase view: the bulk room under the pointer (whole millimetres)
      // is taken; off every room the last one stays.
      const int32_t r = BulkRoomAt(m.Cur(), static_cast<float>(Round(static_cast<double>(x) * 1000)) / 1000,
                                   static_cast<float>(Round(static_cast<double>(y) * 1000)) / 1000);
      c.State.HoverHit = r != kPlanNone;
      // Off every room, or on the same room, HoverIndex keeps its value; only HoverHit shows that
      // nothing is under the pointer.
      if (r == kPlanNone || r == c.State.HoverIndex) return FiniRun::NotRun;
      c.State.HoverIndex = r;
      return FiniRun::Done;
    }
    case 1:
      return HoverRoomVertex(c, x, y);
    case 2:
      // The rubber line follows the pointer from the first corner.
      HoverRoomVertex(c, x, y);
      w_.RubberX2 = x, w_.RubberY2 = y;
      w_.RubberShown = true;
      // The vertex hover's answer is ignored: the rubber line has moved, so a repaint is always
      // due.
      return FiniRun::Done;
    case 3:
    case 4:
      return HoverOuterFaceInput(c, x, y);
    case 9:
      return HoverBlockRoomAtCursor(c, x, y);
    case 20:
      return HoverGroupRoomAtCursor(c, x, y);
    case 21:
      return HoverPickedRoomAtCursor(c, x, y);
    case 44:
      return HoverTracedWall(c, x, y);
    case 53:
      return HoverWallFaceAtCursor(c, x, y);
    case 56:
      return HoverGlueFace(c, x, y);
    case 91:
      // BlockTag 1 looks for edit points and 2 for pieces; any other tag does nothing.
      if (c.State.BlockTag == 1) return HoverEditPointAtCursor(c, x, y);
      if (c.State.BlockTag == 2) return HoverEditPieceAtCursor(c, x, y);
      return FiniRun::NotRun;
    default:
      return FiniRun::NotRun;
  }
}

FiniRun FiniEngine::HoverRoomVertex(FiniContext& c, float x, float y) {
  // Only a corner under the pointer is marked and can be picked.
  const int32_t v = NearestRoomVertex(c.Model.Cur(), x, y);
  // SplitMark holds the corner's index into the floor's room lines, or kPlanNone when none is
  // near; the next click reads it.
  c.State.HoverHit = v != kPlanNone;
  const bool changed = v != w_.SplitMark;
  w_.SplitMark = v;
  return changed ? FiniRun::Done : FiniRun::NotRun;
}

FiniClickOutcome FiniEngine::SplitClick(FiniContext& c, const FiniClick& click) {
  PlanModel& m = c.Model;
  const int32_t v = w_.SplitMark;
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(m.Cur(), kFiniRoomLines);
  // The marked corner must be picked and must index a room line, otherwise the click does nothing.
  if (!Picked(v) || static_cast<size_t>(v) >= lines.size()) return {};
  // Mode 1 takes the first corner and moves to mode 2; a click in mode 2 splits the room from that
  // corner to this one.
  if (m.PlanFiniSubMode == 1) {
    // The first corner: the line is drawn from it.
    w_.SplitFrom = v;
    w_.RubberX1 = w_.RubberX2 = lines[static_cast<size_t>(v)].X1;
    w_.RubberY1 = w_.RubberY2 = lines[static_cast<size_t>(v)].Y1;
    w_.RubberShown = false;
    m.PlanFiniSubMode = 2;
    return Ran(FiniRun::Done);
  }
  const int32_t room = SplitSingleRoom(m.Cur(), w_.SplitFrom, v);
  // A failed split leaves mode 2 and the first corner in place, so another second corner can be
  // tried.
  if (room == kPlanNone) return {};
  FiniClickOutcome out = Ran(FiniRun::Done);
  out.Room = room;
  w_.SplitFrom = w_.SplitMark = kPlanNone;
  w_.RubberShown = false;
  c.State.HoverHit = false;
  // After a split, SplitLine keeps the split tool on for the next line; otherwise the panel goes
  // back to tracing.
  m.PlanFiniSubMode = click.SplitLine ? 1 : 0;
  return out;
}

FiniClickOutcome FiniEngine::BlockEditClick(FiniContext& c) {
  FiniPanelState& st = c.State;
  std::vector<FiniWorkSeg>& edits = w_.RoomPieceEdits[c.Model.CurFloor];
  // HoverOwner indexes this floor's piece edits, as the edit-point and edit-piece hovers set it.
  const int32_t k = st.HoverOwner;
  if (!Picked(k) || static_cast<size_t>(k) >= edits.size()) return {};
  // Two clicks make an auxiliary line. Tag 1 picks its start on a piece and keeps that point in
  // AuxStartX/Y; tag 2 marks the end piece, adds the line from that start and returns to tag 1.
  if (st.BlockTag == 1) {
    // The piece's first point; its edit points are drawn next.
    w_.PieceEditPicked = true;
    edits[static_cast<size_t>(k)].Tag = 1;
    blocks_.AuxStartX = edits[static_cast<size_t>(k)].X1;
    blocks_.AuxStartY = edits[static_cast<size_t>(k)].Y1;
    st.BlockTag = 2;
  } else if (st.BlockTag == 2) {
    edits[static_cast<size_t>(k)].Mark = 1;
    AddAuxiliaryLine(c);
    st.BlockTag = 1;
    w_.PieceEditPicked = false;
  }
  // Cleared so that the next click needs a fresh hover.
  st.HoverOwner = kPlanNone;
  return Ran(FiniRun::Done);
}

FiniClickOutcome FiniEngine::TraceClick(FiniContext& c, const FiniClick& click) {
  FiniClickOutcome out;
  PlanModel& m = c.Model;
  // For a trace that already forms a room without naming on click, its name is shown in a message
  // and the outcome carries only the room. With naming on click, it is reported as Existing.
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
  // Naming on click with no list item chosen stops before any room is made.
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
  // The list row whose name field equals the chosen text, with or without one trailing space,
  // gives SL-FL and C.H.; with no match both stay 0.
  for (const FiniListRoomRec& row : c.Results.ListRooms)
    if (row.Str(8, 103) + " " == click.NameText || row.Str(8, 103) == click.NameText) {
      slFl = row.F32(112);
      ch = row.F32(116);
      break;
    }
  // E.g. a storey height of 3000, SL-FL 50 and SlabLevel 0 give C.H. 2950.
  if (ch > 9000) ch = StoreyHeightOf(m.CurFloor) - slFl + r.SlabLevel;
  r.MasterIndex = click.NameItem;
  r.Name = CutToBytes(click.NameText, 20);
  r.SlFl = slFl;
  r.Ch = ch;
  // The room is written before the beam clearance check and the face segments run, and the beam
  // list is read only after them, so their writes to it are kept when the room's piece marks are
  // cleared.
  WriteRoomList(m.Cur(), kFiniRooms, rooms);
  CheckRoomBeamClearance(c, room);
  BuildRoomFaceSegments(c, room);
  std::vector<RoomPartRec> beams = ReadRoomList<RoomPartRec>(m.Cur(), kFiniRoomBeams);
  // The room's beam range is clamped to the list: a negative First starts at 0, and an End past
  // the list stops at its size.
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
      // A right click moves the room's label to the click, stored in whole millimetres (3.2104 m
      // gives 3210); a left click only reports the room.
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
        // Toggles the erase mark: 0 becomes -1, and any other value becomes 0.
        rooms[static_cast<size_t>(r)].Mark = rooms[static_cast<size_t>(r)].Mark == 0 ? -1 : 0;
        WriteRoomList(m.Cur(), kFiniRooms, rooms);
        out.Run = FiniRun::Done;
      }
      return out;
    }
    case 1:
    case 2:
      return SplitClick(c, click);
    case 3:
    case 4: {
      ClickOuterFaceInput(c, click);
      // A right click in 面計算・編集 names the room under it, whose own
      // quantities the exterior results may show.
      int32_t room = kPlanNone;
      // The room is looked up only for a right click at OuterStep 1; HoverRoom is called for what
      // it leaves in HoverHit and HoverIndex, which are then cleared.
      if (click.Button == 2 && c.State.OuterStep == 1) {
        HoverRoom(c, click.X, click.Y);
        if (c.State.HoverHit) room = c.State.HoverIndex;
      }
      // Nothing stays picked after a click on the exterior faces.
      c.State.HoverHit = false;
      c.State.HoverIndex = c.State.HoverOwner = kPlanNone;
      FiniClickOutcome out = Ran(FiniRun::Done);
      out.Room = room;
      return out;
    }
    case 9:
      // The room under the pointer is the one divided next.
      if (!Picked(c.State.HoverIndex)) return {};
      m.PlanFiniSubMode = 91;
      c.State.BlockTag = 1;
      w_.PieceEditPicked = false;
      return Ran(FiniRun::Done);
    case 20:
      return Ran(TogglePickedRoom(c));
    case 21:
      return Picked(c.State.HoverIndex) ? Ran(ToggleGroupMember(c)) : FiniClickOutcome{};
    case 44:
      return Picked(c.State.HoverOwner) ? Ran(ToggleTracedObject(c, c.State.HoverOwner)) : FiniClickOutcome{};
    case 53:
      return Ran(TakeGlueFace(c));
    case 55: {
      // The erase panel: the member under the pointer, or every wall in
      // the rectangle drawn, marked or unmarked.
      PlanFloor& f = m.Cur();
      // A dragged rectangle toggles the objects of kind 5 inside it. A plain click toggles the
      // hovered plan object's Flag between 0 and -1, HoverIndex being an object index here.
      if (click.DragRect) {
        ToggleObjectsInDragRect(f, 5, click.DragX1, click.DragY1, click.DragX2, click.DragY2);
        return Ran(FiniRun::Done);
      }
      const int32_t k = c.State.HoverIndex;
      if (!Picked(k) || static_cast<size_t>(k) >= f.PlanObjects.size()) return {};
      CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(k)];
      o.Flag = o.Flag == 0 ? -1 : 0;
      return Ran(FiniRun::Done);
    }
    case 56:
      PickGlueFace(c);
      return Ran(FiniRun::Done);
    case 91:
      return BlockEditClick(c);
    case 8: {
      FiniClickOutcome out;
      const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
      const int32_t r = c.State.HoverIndex;
      // Only a room that is already calculated shows its results; any other click, including one
      // off every room, shows the message instead.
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
      // The hovered room is picked out among the names only in the naming and label modes 5 and 6.
      DrawRoomNames(canvas, c.Model, sub == 5 || sub == 6 ? c.State.HoverIndex : kPlanNone);
      break;
    }
    case FiniOverlay::AreaTriangles:
      TriangulateRoomOutline(canvas, c.Model, arg);
      break;
    case FiniOverlay::TracePoints:
      DrawTracePoints(canvas, c.Model, w_);
      break;
    case FiniOverlay::RoomSplitLine:
      DrawRoomSplitLine(canvas, c.Model, w_);
      break;
    case FiniOverlay::BlockEdit:
      DrawRoomBlockEdit(canvas, c.Model, w_.RoomPieceEdits[c.Model.CurFloor], c.State.BlockTag, c.State.HoverOwner);
      break;
    case FiniOverlay::OuterTrace:
      PaintOuterTrace(c, canvas);
      break;
  }
  return FiniRun::Done;
}

FiniRun FiniEngine::DrawRoomEditState(FiniContext& c, FszCanvas& canvas, int32_t code) {
  const int32_t f = c.Model.CurFloor;
  vorb::DrawRoomEditState(canvas, c.Model, w_.RoomPieceEdits[f], w_.RoomBlockEdges[f], blocks_.Labels, c.State.BlockTag,
                          code);
  return FiniRun::Done;
}

FiniRun FiniEngine::DrawWallSegments(FiniContext& c, FszCanvas& canvas) {
  vorb::DrawWallSegments(canvas, c.Model, blocks_.Aux, c.State.BlockTag);
  return FiniRun::Done;
}

FiniCalcOutcome FiniEngine::CalcFiniQuantities(FiniContext& c) {
  // A run with corrections first keeps the rows that carry one.
  if (c.State.KeepAdjustments)
    KeepAdjustmentRows(c.Results, rw_);
  else
    FreeAdjustmentRowCopies(rw_);
  // Whichever way the corrections were handled above, the rejected list starts empty, so
  // afterwards it holds only this run's rejections.
  rw_.Rejected.clear();
  FiniCalcSteps steps;
  // The driver collects each room's results back through this engine, so they reach rw_ along with
  // w_.
  steps.CollectResults = [this](FiniContext& ctx, int32_t room) { return CollectRoomFormulaResults(ctx, room); };
  FiniCalcOutcome out = vorb::CalcFiniQuantities(c, w_, steps);
  out.Rejected = RejectedAdjustmentRows(rw_);
  // CarryOverFailed is set whenever any kept correction could not be put back.
  out.CarryOverFailed = !out.Rejected.empty();
  return out;
}

void FiniEngine::LoadRoomFormulaLines(FiniContext& c, int32_t room) { vorb::LoadRoomFormulaLines(c, w_, room); }

std::vector<std::array<std::string, 3>> FiniEngine::ShowPartLegend(FiniContext&, int32_t group) {
  return PartLegendRows(w_, group);
}

FiniRun FiniEngine::SnapshotFloorMembers(FiniContext& c, int32_t floor) {
  // Floors count from 1 and must lie within FloorCount and within the Floors list.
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
    // Each object's outline range is clamped to the vertex list, and only vertices with a nonzero
    // VertexFlag are copied. The copy's range then points into the snapshot list: an object with 2
    // flagged vertices, added when the snapshot holds 6, gets 6…8.
    for (int32_t i = std::clamp(o.OutlineFirst, 0, n); i < std::clamp(o.OutlineEnd, 0, n); ++i)
      if (f.OutlineVertices[static_cast<size_t>(i)].VertexFlag != 0) vertices.push_back(f.OutlineVertices[static_cast<size_t>(i)]);
    copy.OutlineEnd = static_cast<int32_t>(vertices.size());
    objects.push_back(copy);
  }
  return FiniRun::Done;
}

FiniRun FiniEngine::DiscardRoomEditPoints(FiniContext& c) {
  w_.RoomBlockEdges[c.Model.CurFloor].clear();
  return FiniRun::Done;
}

// --- room blocks ------------------------------------------------------

FiniRun FiniEngine::BuildRoomFaceSegments(FiniContext& c, int32_t room) {
  vorb::BuildRoomFaceSegments(c.Model.Cur(), w_, room);
  return FiniRun::Done;
}

FiniRun FiniEngine::HoverBlockRoomAtCursor(FiniContext& c, float x, float y) {
  const int32_t room = BlockRoomAt(c.Model.Cur(), x, y);
  c.State.HoverHit = room != kPlanNone;
  // A newly hovered room loads its piece edits into this floor's slot; staying on the same room
  // does not reload them, so edits in progress are kept.
  if (room == kPlanNone || room == c.State.HoverIndex) return FiniRun::NotRun;
  c.State.HoverIndex = room;
  LoadRoomPieceEdits(c.Model.Cur(), room, w_.RoomPieceEdits[c.Model.CurFloor]);
  return FiniRun::Done;
}

FiniRun FiniEngine::HoverEditPointAtCursor(FiniContext& c, float x, float y) {
  // While a piece is picked no edit point is hovered, so HoverOwner becomes kPlanNone.
  const int32_t k = w_.PieceEditPicked ? kPlanNone : EditPointAt(w_.RoomPieceEdits[c.Model.CurFloor], x, y);
  c.State.HoverHit = k != kPlanNone;
  const bool changed = k != c.State.HoverOwner;
  c.State.HoverOwner = k;
  return changed ? FiniRun::Done : FiniRun::NotRun;
}

FiniRun FiniEngine::HoverEditPieceAtCursor(FiniContext& c, float x, float y) {
  // The pick distance is 0.003 / PlanScale, e.g. 0.03 at 0.1; a scale not above 0 counts as 1.
  const double scale = c.Model.View.PlanScale > 0 ? c.Model.View.PlanScale : 1.0;
  const float d = static_cast<float>(0.003 / scale);
  const int32_t k = EditPieceAt(w_.RoomPieceEdits[c.Model.CurFloor], x, y, d, blocks_.AuxStartX, blocks_.AuxStartY);
  c.State.HoverHit = k != kPlanNone;
  const bool changed = k != c.State.HoverOwner;
  c.State.HoverOwner = k;
  return changed ? FiniRun::Done : FiniRun::NotRun;
}

FiniRun FiniEngine::AddAuxiliaryLine(FiniContext& c) {
  return vorb::AddAuxiliaryLine(w_.RoomPieceEdits[c.Model.CurFloor], blocks_.Aux) ? FiniRun::Done : FiniRun::NotRun;
}

bool FiniEngine::HasWallSegments(FiniContext&) { return !blocks_.Aux.empty(); }

FiniRun FiniEngine::CheckRoomFaceEdit(FiniContext& c, int32_t room) {
  vorb::CheckRoomFaceEdit(w_, room, w_.RoomPieceEdits[c.Model.CurFloor], blocks_.Aux, blocks_.Blocks);
  // The edges and labels that the check leaves in w_ are copied to this floor's slot and to
  // blocks_, where the edit-state drawing reads them.
  w_.RoomBlockEdges[c.Model.CurFloor] = w_.BlockEdges;
  blocks_.Labels = w_.PickRows;
  return FiniRun::Done;
}

FiniRun FiniEngine::CommitRoomFaceEdit(FiniContext& c, int32_t room) {
  vorb::CommitRoomFaceEdit(c.Model.Cur(), room, blocks_.Blocks);
  // After committing, the block edit and this floor's piece edits and edges are all dropped, so
  // the next edit starts from nothing.
  blocks_ = FiniBlockEdit{};
  w_.RoomPieceEdits[c.Model.CurFloor].clear();
  w_.RoomBlockEdges[c.Model.CurFloor].clear();
  return FiniRun::Done;
}

FiniRun FiniEngine::ClearAuxiliaryLines(FiniContext&) {
  blocks_ = FiniBlockEdit{};
  return FiniRun::Done;
}

FiniRun FiniEngine::HideFormulaReadyRooms(FiniContext& c) {
  vorb::HideFormulaReadyRooms(c.Model.Cur(), w_);
  return FiniRun::Done;
}

void FiniEngine::ClearRoomPieceEdits(FiniContext& c) { w_.RoomPieceEdits[c.Model.CurFloor].clear(); }
void FiniEngine::ClearMemberSnapshot(FiniContext& c) { snapObjects_[c.Model.CurFloor].clear(); }
void FiniEngine::ClearOutlineSnapshot(FiniContext& c) { snapVertices_[c.Model.CurFloor].clear(); }

FiniRun FiniEngine::ResetFiniScratch(FiniContext&) {
  w_.ResetFiniScratch();
  return FiniRun::Done;
}

FiniRun FiniEngine::ClearFiniScratchList(FiniContext&) {
  w_.ClearFiniScratchList();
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
  // Fixture files are written only when they were read or built in this session, so a save that
  // never opened them leaves them as they are.
  if (fixturesRead_) {
    WriteFixtureFiles(c.Model.WorkFolder, c.Model.FloorCount, fixtures_);
    WriteFixFormulas(ProgramFolderPath(), formulas_);
  }
  // The fixture item lines of the floor left or closed, and the masters.
  if (fixSheetRead_) {
    WriteFixtureFinals(c.Model.WorkFolder, c.Model.CurFloor, fixSheet_.Finals);
    WriteFixtureMasters(ProgramFolderPath(), fixSheet_.Masters);
  }
  // Floors below 2 have no room formula, wall or exterior files written here; the fixture files
  // above are still saved.
  if (c.Model.CurFloor < 2) return FiniRun::NotRun;
  SaveRoomFormulaFiles(c, w_);
  SaveFinalWalls(c.Model, c.State.OpeningAreaLimit);
  SaveFiniFormOut(c.Model, outerRooms_[c.Model.CurFloor]);
  return FiniRun::Done;
}

FiniRun FiniEngine::LoadFloorFiles(FiniContext& c) {
  // Fixtures and formulas are read once for all floors; later loads keep what is in memory.
  if (!fixturesRead_) {
    fixtures_ = ReadFixtureFiles(c.Model.WorkFolder, c.Model);
    formulas_ = ReadFixFormulas(ProgramFolderPath());
    fixturesRead_ = true;
  }
  // The masters once; the item lines of every floor shown.
  if (!fixSheetRead_) fixSheet_.Masters = ReadFixtureMasters(ProgramFolderPath());
  // The current floor's item lines replace those of the floor shown before, and pending edits and
  // the hover are dropped.
  fixSheet_.Finals = ReadFixtureFinals(c.Model.WorkFolder, c.Model.CurFloor);
  fixSheet_.Pending.clear();
  fixHover_ = FixtureHover{};
  fixSheetRead_ = true;
  if (c.Model.CurFloor < 2) return FiniRun::NotRun;
  LoadRoomFormulaFiles(c, w_);
  LoadFiniFormOut(c.Model, outerRooms_[c.Model.CurFloor]);
  return FiniRun::Done;
}

std::vector<FiniSheetPage> FiniEngine::TakeoffSheets(FiniContext& c, const FiniPrintChoice& p, int32_t width,
                                                     int32_t height) {
  std::vector<TakeoffFloor> floors;
  const PlanModel& m = c.Model;
  // Target 2 prints floors 2 … FloorCount; any other target prints only the current floor.
  const int32_t firstFloor = p.Target == 2 ? 2 : m.CurFloor, lastFloor = p.Target == 2 ? m.FloorCount : m.CurFloor;
  for (int32_t f = firstFloor; f <= lastFloor; ++f) {
    TakeoffFloor tf;
    tf.Floor = f;
    // The current floor uses the rooms and rows in memory; other floors are read from their files.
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
  // Each floor gets its plan, the fittings and, for each room, its stored formula lines, which are
  // empty where none are stored.
  for (TakeoffFloor& tf : floors) {
    tf.Plan = &m.Floor(tf.Floor);
    tf.Fittings = &m.PlanFittings;
    for (size_t r = 0; r < tf.Rooms.size(); ++r)
      tf.FormulaLines.push_back(StoredFormulaLines(tf.Floor, static_cast<int32_t>(r)));
  }
  return TakeoffPages(floors, p, c.State.RoomCursor, width, height);
}

std::vector<std::string> FiniEngine::StoredFormulaLines(int32_t floor, int32_t room) const {
  // The first stored formula of the room on that floor; with no floor entry or no room entry there
  // are no lines.
  const auto it = w_.Stored.find(floor);
  if (it != w_.Stored.end())
    for (const FiniRoomFormula& s : it->second)
      if (s.Room == room) return s.Lines;
  return {};
}

FinishingEngine::BasisSketchBoxes FiniEngine::DrawRoomBasisSketchBoxes(FiniContext& c, int32_t room, int32_t w13,
                                                                       int32_t h13, int32_t w14, int32_t h14) {
  BasisSketchBoxes out;
  const PlanFloor& f = c.Model.Cur();
  const SketchFit a = FitRoomToSketchBox(f, room, w13, h13), b = FitRoomToOverviewBox(f, room, w14, h14);
  // Nothing is drawn only when neither box could fit the room.
  if (a.Scale <= 0 && b.Scale <= 0) return out;
  DrawBasisViews(f, room, StoredFormulaLines(c.Model.CurFloor, room), c.State.GridCode,
                 {a.Scale, a.OriginX, a.OriginY}, {b.Scale, b.OriginX, b.OriginY}, kSketchStyle, out.Sketch,
                 out.Overview);
  return out;
}

// --- fixtures ---

bool FiniEngine::HasFixtures(const PlanModel& m) {
  // find, not operator[], so that a query does not add an empty floor to fixtures_.
  const auto at = fixtures_.find(m.CurFloor);
  return at != fixtures_.end() && !at->second.Fixtures.empty();
}

FiniRun FiniEngine::BuildFixtureRecords(PlanModel& m, int32_t opening) {
  // Building a record sets the read flag, so the new fixtures are written on the next save.
  BuildFixtureRecord(m, fixtures_[m.CurFloor], opening);
  fixturesRead_ = true;
  return FiniRun::Done;
}

FiniRun FiniEngine::RebuildFixtureIndex(PlanModel& m) {
  ClassifyFixtures(m, fixtures_[m.CurFloor]);
  return FiniRun::Done;
}

FiniRun FiniEngine::ClearFixtures(PlanModel& m, int32_t floor) {
  // 9999 clears every floor 1 … FloorCount; any other number clears only that floor.
  if (floor == 9999)
    for (int32_t f = 1; f <= m.FloorCount; ++f) fixtures_[f] = FixtureFloor{};
  else
    fixtures_[floor] = FixtureFloor{};
  return FiniRun::Done;
}

FiniRun FiniEngine::RefreshFixturePanel(PlanModel& m, const FixtureDisplay& d, std::vector<std::string>& fittings) {
  ApplyFixtureFilters(m, fixtures_[m.CurFloor], d);
  fittings = SecondaryWallNames(m);
  return FiniRun::Done;
}

FiniRun FiniEngine::FilterFixtures(PlanModel& m, const std::string& text) {
  FilterFixturesByNames(m, fixtures_[m.CurFloor], text);
  return FiniRun::Done;
}

FiniRun FiniEngine::ResetFixtureStates(PlanModel& m) {
  for (FixtureRec& r : fixtures_[m.CurFloor].Fixtures) r.State = 0;
  return FiniRun::Done;
}

std::vector<std::string> FiniEngine::FixtureNames(const PlanModel& m) { return SecondaryWallNames(m); }

FiniRun FiniEngine::DropOpeningFixtures(PlanModel& m, int32_t opening) {
  std::vector<int32_t> rows = DropOpeningFixture(fixtures_[m.CurFloor], opening);
  // Each item line that lost a fixture is worked out again, once.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // The opening is still listed until the caller removes it: the lines are
  // worked out over the openings that stay, then it is put back.
  PlanFloor& fl = m.Cur();
  // With no rows, or an opening outside FixAll, the list is left untouched.
  if (rows.empty() || opening < 0 || static_cast<size_t>(opening) >= fl.FixAll.size()) return FiniRun::Done;
  const FixAllRec dropped = fl.FixAll[static_cast<size_t>(opening)];
  // The opening is taken out while the rows are reworked and then put back at the same index, so
  // indexes into FixAll are unchanged afterwards.
  fl.FixAll.erase(fl.FixAll.begin() + opening);
  for (int32_t r : rows) ReworkFixtureRow(m, fixtures_[m.CurFloor], fixSheet_, r - 1);
  fl.FixAll.insert(fl.FixAll.begin() + opening, dropped);
  return FiniRun::Done;
}

std::vector<std::string> FiniEngine::FixtureFormulas(const PlanModel&) {
  std::vector<std::string> out;
  for (const FixFormulaRec& r : formulas_) out.push_back(r.Formula);
  return out;
}

FiniRun FiniEngine::RegisterFixtureFormula(PlanModel&, const std::string& formula) {
  if (formula.empty()) return FiniRun::NotRun;
  return RegisterFormula(formulas_, formula) ? FiniRun::Done : FiniRun::NotRun;
}

FiniRun FiniEngine::DeleteFixtureFormula(PlanModel&, const std::string& formula) {
  // Only the first formula with exactly this text is removed, and only after the user answers Yes.
  const auto at = std::find_if(formulas_.begin(), formulas_.end(),
                               [&](const FixFormulaRec& r) { return r.Formula == formula; });
  if (at == formulas_.end()) return FiniRun::NotRun;
  if (UI().Ask(MsgKind::Confirmation, kFormulaDeleteQuestion, Buttons::YesNo, Answer::Yes, false) != Answer::Yes)
    return FiniRun::NotRun;
  formulas_.erase(at);
  return FiniRun::Done;
}

// --- secondary walls: index tags, rooms re-created, the glue list ---

FiniRun FiniEngine::TagPlanObjectIndexes(PlanModel& m) {
  vorb::TagPlanObjectIndexes(m.Cur());
  return FiniRun::Done;
}

FiniRun FiniEngine::RelinkOpeningsToObjects(PlanModel& m) {
  vorb::RelinkOpeningsToObjects(m.Cur());
  return FiniRun::Done;
}

FiniRun FiniEngine::RecreateFloorRooms(FiniContext& c) {
  // Measured before rebuilding: a floor that had no rooms returns NotRun even though the rebuild
  // ran.
  const bool hadRooms = c.Model.Cur().Fini[kFiniRooms].Count() > 0;
  // Each re-created room gets the same beam clearance check and face segments as a newly traced
  // and named room.
  vorb::RecreateFloorRooms(c, w_, [this, &c](int32_t room) {
    CheckRoomBeamClearance(c, room);
    BuildRoomFaceSegments(c, room);
  });
  // Room indexes may have changed, so the hover and the pick rows are dropped.
  c.State.HoverIndex = kPlanNone;
  w_.PickRows.clear();
  return hadRooms ? FiniRun::Done : FiniRun::NotRun;
}

FiniRun FiniEngine::FillMarkedMembers(PlanModel& m, FszCanvas& canvas) {
  vorb::FillMarkedMembers(canvas, m);
  return FiniRun::Done;
}

FiniRun FiniEngine::DrawMemberHighlight(PlanModel& m, FszCanvas& canvas, int32_t object) {
  vorb::DrawMemberHighlight(canvas, m, object);
  return FiniRun::Done;
}

FiniRun FiniEngine::DrawMarkedRoomNames(PlanModel& m, FszCanvas& canvas, const std::vector<int32_t>& rooms) {
  vorb::DrawMarkedRoomNames(canvas, m, rooms);
  return FiniRun::Done;
}

FiniRun FiniEngine::HoverGlueFace(FiniContext& c, float x, float y) {
  const PlanModel& m = c.Model;
  // The pick distance is 0.003 / PlanScale, or 0.01 when the scale is not above 0.
  const float h = m.View.PlanScale > 0 ? static_cast<float>(0.003 / m.View.PlanScale) : 0.01f;
  int32_t entry = kPlanNone, part = kPlanNone;
  const bool hit = FindGlueFace(m, {x, y}, h, entry, part);
  // Changed when a face is found or lost, or when a different entry or part is found; on a miss
  // the last entry and part stay in the state.
  const bool changed = hit != c.State.HoverHit || (hit && (entry != c.State.HoverIndex || part != c.State.HoverOwner));
  c.State.HoverHit = hit;
  if (hit) {
    c.State.HoverIndex = entry;
    c.State.HoverOwner = part;
  }
  return changed ? FiniRun::Done : FiniRun::NotRun;
}

FiniRun FiniEngine::PickGlueFace(FiniContext& c) {
  // Needs a current hit, with both the entry and the part picked.
  if (!c.State.HoverHit || !Picked(c.State.HoverIndex) || !Picked(c.State.HoverOwner)) return FiniRun::NotRun;
  return ToggleGlueEnd(c.Model, static_cast<size_t>(c.State.HoverIndex), static_cast<size_t>(c.State.HoverOwner))
             ? FiniRun::Done
             : FiniRun::NotRun;
}

FiniRun FiniEngine::DrawGlueEntries(FiniContext& c, FszCanvas& canvas) {
  vorb::DrawGlueEntries(canvas, c.Model);
  return FiniRun::Done;
}

FiniRun FiniEngine::DrawGlueEntryFaces(FiniContext& c, FszCanvas& canvas) {
  if (!Picked(c.State.HoverIndex)) return FiniRun::NotRun;
  // Without a hit, the entry's faces are drawn with no part picked out (-1).
  vorb::DrawGlueEntryFaces(canvas, c.Model, c.State.HoverIndex, c.State.HoverHit ? c.State.HoverOwner : -1);
  return FiniRun::Done;
}

}  // namespace vorb

namespace vorb {

// --- fixture item lines ---

FiniRun FiniEngine::CommitFixtureGridCell(PlanModel&, int32_t row, int32_t col, const std::string& text) {
  CommitFixtureCell(fixSheet_, row, col, text);
  return FiniRun::Done;
}

std::vector<std::vector<std::string>> FiniEngine::CommitFixtureGridMaster(FiniContext& c, int32_t row) {
  std::vector<std::vector<std::string>> lines;
  if (row < 0) return lines;
  // Name, specification, unit and work kind into the item line's own cells.
  for (const std::array<std::string, 4>& t : TakeMasterPick(c.State, c.Results)) {
    // Each picked master fills one row, counting down from `row`: the name goes to cell 0, the
    // specification to 1, the work kind to 3 and the unit to 4, and the row's cells are returned
    // for display.
    const int32_t r = row + static_cast<int32_t>(lines.size());
    CommitFixtureCell(fixSheet_, r, 0, t[0]);
    CommitFixtureCell(fixSheet_, r, 1, t[1]);
    CommitFixtureCell(fixSheet_, r, 4, t[2]);
    CommitFixtureCell(fixSheet_, r, 3, t[3]);
    const FixtureCells& cells = RowCells(fixSheet_, r);
    lines.emplace_back(cells.begin(), cells.end());
  }
  return lines;
}

FiniRun FiniEngine::EvalFixtureFormula(PlanModel& m, int32_t row, const std::string& formula) {
  float sum = 0;
  // A formula that cannot be evaluated leaves the row's cells as they were.
  if (!vorb::EvalFixtureFormula(m, fixtures_[m.CurFloor], formula, sum)) return FiniRun::NotRun;
  FixtureCells& cells = RowCells(fixSheet_, row);
  cells[kFormulaCell] = formula;
  cells[kQtyCell] = FormatUp2(sum);
  return FiniRun::Done;
}

FiniRun FiniEngine::LinkRowToSelectedFixtures(PlanModel& m, int32_t row) {
  vorb::LinkRowToSelectedFixtures(fixtures_[m.CurFloor], row);
  return FiniRun::Done;
}

FiniRun FiniEngine::AddFixtureFinalRecord(PlanModel&, int32_t row) {
  vorb::AddFixtureFinalRecord(fixSheet_, row);
  fixSheetRead_ = true;
  return FiniRun::Done;
}

FiniRun FiniEngine::UnlinkRowFromFixtures(PlanModel& m, int32_t row) {
  vorb::UnlinkRowFromFixtures(fixSheet_, fixtures_[m.CurFloor], row);
  return FiniRun::Done;
}

FiniRun FiniEngine::SaveRowAsFixtureMaster(PlanModel&, int32_t row) {
  return vorb::SaveRowAsFixtureMaster(fixSheet_, row) ? FiniRun::Done : FiniRun::NotRun;
}

FiniRun FiniEngine::DeleteFixtureMasterRow(PlanModel&, int32_t row) {
  DeleteFixtureMaster(fixSheet_, row);
  return FiniRun::Done;
}

FiniRun FiniEngine::PickFixtureMasterRow(PlanModel& m, int32_t masterRow, int32_t row) {
  // Copy, evaluate, link, record: each step needs the one before, and the first failure stops the
  // chain with the copied master left in the row.
  if (!CopyFixtureMaster(fixSheet_, masterRow, row)) return FiniRun::NotRun;
  if (EvalFixtureFormula(m, row, RowCells(fixSheet_, row)[kFormulaCell]) != FiniRun::Done) return FiniRun::NotRun;
  LinkRowToSelectedFixtures(m, row);
  return AddFixtureFinalRecord(m, row);
}

std::vector<std::vector<std::string>> FiniEngine::FixtureEditRows(const PlanModel&) {
  return FixtureGridRows(fixSheet_);
}

std::vector<std::vector<std::string>> FiniEngine::FixtureMasterRows(const PlanModel&) {
  return FixtureMasterGridRows(fixSheet_);
}

FiniRun FiniEngine::FixtureMouseMove(PlanModel& m, float x, float y) {
  return FindFixtureUnderPointer(m, fixtures_[m.CurFloor], fixHover_, x, y) ? FiniRun::Done : FiniRun::NotRun;
}

FiniRun FiniEngine::ToggleFixtureSelection(PlanModel& m) {
  return vorb::ToggleFixtureSelection(fixtures_[m.CurFloor], fixHover_) ? FiniRun::Done : FiniRun::NotRun;
}

FiniRun FiniEngine::PaintFixtures(PlanModel& m, FszCanvas& canvas, const FixtureDisplay& d, int32_t row,
                                  bool rowHasQuantity) {
  vorb::PaintFixtures(canvas, m, fixtures_[m.CurFloor], fixHover_, d, row, rowHasQuantity);
  return FiniRun::Done;
}

std::vector<std::string> FiniEngine::SecondaryWallTypes(FiniContext& c) {
  std::vector<std::string> types;
  for (const FiniListBzRec& l : c.Results.ListMaterials) {
    const std::string name = l.Str(120, 100);
    // Only materials whose I32 at 116 is 304 and whose name starts with '*' count; the type is the
    // name without the '*', listed once each in the order first met.
    if (l.I32(116) != 304 || name.empty() || name[0] != '*') continue;
    const std::string type = name.substr(1);
    if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
  }
  return types;
}

}  // namespace vorb
