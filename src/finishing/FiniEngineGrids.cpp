// The finishing engine's part grids: the room's rows shown in them and
// stored back, and the editing calls of the result view, on the model of
// FiniPartGrids.
#include <algorithm>

#include "finishing/FiniEngine.h"
#include "finishing/FiniPartGrids.h"
#include "plan/rooms/PlanRooms.h"

namespace vorb {

namespace {

// Copies the rows whose Room() equals the given room, keeping their order; a room with no rows
// gives an empty vector.
std::vector<FiniResultRow> RowsOfRoom(const std::vector<FiniResultRow>& rows, int32_t room) {
  std::vector<FiniResultRow> out;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(out), [room](const FiniResultRow& r) { return r.Room() == room; });
  return out;
}

// Rows count as the same only when both lists have the same length and each pair in the same
// position has equal b, so the same rows in another order count as different; no other member is
// compared.
bool SameRows(const std::vector<FiniResultRow>& a, const std::vector<FiniResultRow>& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](const FiniResultRow& x, const FiniResultRow& y) { return x.b == y.b; });
}

// Maps a bool to the engine's result: true gives Done, false NotRun.
FiniRun Done(bool ran = true) { return ran ? FiniRun::Done : FiniRun::NotRun; }

}  // namespace

// Besides filling the grids, this records the room, floor and a copy of its result rows;
// SaveRoomGrids stores the grids back only while all three still match.
FiniRun FiniEngine::ShowRoomResult(FiniContext& c, int32_t room) {
  FillRoomGrids(c.State, c.Results.Results, room);
  c.State.Edit.Candidates.clear();
  c.State.Edit.Candidate = -1;
  c.State.Edit.Filtered = false;
  gridRoom_ = room;
  gridFloor_ = c.Model.CurFloor;
  gridRows_ = RowsOfRoom(c.Results.Results, room);
  return FiniRun::Done;
}

// StoreRefused is cleared first so that a refusal from an earlier save does not linger after a
// save that stops for another reason.
FiniRun FiniEngine::SaveRoomGrids(FiniContext& c, int32_t room) {
  c.State.Edit.StoreRefused = false;
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(c.Model.Cur(), kFiniRooms);
  if (room != gridRoom_ || c.Model.CurFloor != gridFloor_ || room < 0 || static_cast<size_t>(room) >= rooms.size())
    return FiniRun::NotRun;
  // Rows made anew since the grids were filled are not overwritten.
  if (!SameRows(RowsOfRoom(c.Results.Results, room), gridRows_)) return FiniRun::NotRun;
  std::vector<FiniResultRow> rows;
  if (!StoreRoomGrids(c.State, room, rooms[static_cast<size_t>(room)].Name, rows)) {
    c.State.Edit.StoreRefused = true;
    return FiniRun::NotRun;
  }
  // The two swaps lend the stored rows to ReplaceRoomFinals through RoomResults and then give
  // RoomResults its earlier content back, without copying either vector.
  std::swap(c.Results.RoomResults, rows);
  ReplaceRoomFinals(c.Results, room);
  std::swap(c.Results.RoomResults, rows);
  // The copy is taken again from the replaced results, so a second save of the same grids still
  // passes the SameRows check.
  gridRows_ = RowsOfRoom(c.Results.Results, room);
  return FiniRun::Done;
}

FiniRun FiniEngine::GotoNextEmptyRow(FiniContext& c) {
  vorb::GotoNextEmptyRow(c.State);
  return FiniRun::Done;
}

FiniRun FiniEngine::MoveGridCol(FiniContext& c, int32_t d) {
  vorb::MoveGridCol(c.State, d);
  return FiniRun::Done;
}

// Only this wrapper passes on whether the row move ran; most of the others here return Done
// whatever the call did.
FiniRun FiniEngine::MoveGridRow(FiniContext& c, int32_t d) { return Done(vorb::MoveGridRow(c.State, d)); }

FiniRun FiniEngine::PeekNeighbourCell(FiniContext& c, int32_t d) {
  StepSubGrid(c.State, d);
  return FiniRun::Done;
}

FiniRun FiniEngine::ShiftGridRows(FiniContext& c, int32_t d) {
  vorb::ShiftGridRows(c.State, d);
  return FiniRun::Done;
}

FiniRun FiniEngine::ApplyRowLayerRange(FiniContext& c) {
  UndoRowAdjustment(c.State);
  return FiniRun::Done;
}

FiniRun FiniEngine::AdjustBaseQuantity(FiniContext& c, const std::string& text) {
  return Done(CommitPartGridEntry(c.State, c.Results, text));
}

FiniRun FiniEngine::ShowMaterialLayers(FiniContext& c) { return Done(vorb::ShowMaterialLayers(c.State, c.Results)); }

std::vector<std::string> FiniEngine::FilterMasterByEdit(FiniContext& c, const std::string& text) {
  return vorb::FilterMasterByEdit(c.State, c.Results, text);
}

FiniRun FiniEngine::PutGridCellText(FiniContext& c, const std::string& text) {
  vorb::PutGridCellText(c.State, text);
  return FiniRun::Done;
}

FiniRun FiniEngine::RegisterRowAsMaster(FiniContext& c, const std::string& text) {
  vorb::RegisterRowAsMaster(c.State, c.Results, text);
  return FiniRun::Done;
}

// Each frame with the given code adds every row from First to Last inclusive: First 3 and Last 5
// give 3, 4, 5; First above Last adds nothing, and overlapping frames repeat rows.
std::vector<int32_t> FiniEngine::PaintMarkedGridRows(FiniContext& c, int32_t code) {
  std::vector<int32_t> rows;
  for (const FiniGridFrame& f : c.State.Edit.Continued)
    if (f.Code == code)
      for (int32_t r = f.First; r <= f.Last; ++r) rows.push_back(r);
  return rows;
}

std::vector<FiniGridFrame> FiniEngine::GridRowFrames(FiniContext& c, int32_t code) { return GridFrames(c.State, code); }

// Titles and Values pair up by position; the loop runs over Values, so Titles needs at least as
// many entries.
std::vector<std::array<std::string, 2>> FiniEngine::RoomSummary(FiniContext& c, int32_t room) {
  FiniRoomSummary s = RoomSummaryTexts(c.Results.Results, room);
  AddRoomWallLengths(c.Model.Cur(), room, s);
  std::vector<std::array<std::string, 2>> out;
  for (size_t r = 0; r < s.Values.size(); ++r) out.push_back({s.Titles[r], s.Values[r]});
  return out;
}

std::vector<std::array<std::string, 6>> FiniEngine::CompositeRows(FiniContext& c) {
  return CompositeGridRows(c.State, c.Results);
}

}  // namespace vorb
