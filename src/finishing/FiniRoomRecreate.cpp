/*
 * Rebuilds the current floor's rooms after its walls change. The old rooms, result rows, formulas,
 * dimension lines and exterior sections are first held in local copies, because the floor's lists
 * are emptied next. Each room not marked -1 is then traced again from its stored inner point. Only
 * when a room is actually made are its kind, name, heights, dimension lines, exterior sections,
 * rows and formulas carried over under its new index. Exterior sections gather in a new list that
 * replaces the old one at the end.
 */
#include "finishing/FiniRoomRecreate.h"

#include <algorithm>

#include "common/Cp932.h"
#include "finishing/FiniRoomTrace.h"
#include "finishing/FiniRoomView.h"

namespace vorb {

namespace {

// A room kept for its re-creation.
struct KeptRoom {
  // The room's index before the lists were cleared; result rows and stored formulas are matched on
  // it.
  int32_t Old = 0;
  CpxRoom Room;
};

// The records [first, end) of a list held whole, bounds held to the list.
std::vector<uint8_t> RunBytes(const WholeRecords& list, RoomRange r) {
  int32_t first = 0, end = 0;
  // Clip keeps both bounds within the record count, so a stale range gives a shorter or empty
  // slice rather than bytes past the list.
  FiniRoomView::Clip(r, list.Count(), first, end);
  return {list.Bytes.begin() + static_cast<std::ptrdiff_t>(first * list.Size),
          list.Bytes.begin() + static_cast<std::ptrdiff_t>(end * list.Size)};
}

// Appends bytes to a list; the run they make.
RoomRange Append(WholeRecords& list, const std::vector<uint8_t>& bytes) {
  RoomRange r;
  // The counts before and after the insert give the run: a list of 4 records given 2 more yields
  // First 4, End 6.
  r.First = static_cast<int32_t>(list.Count());
  list.Bytes.insert(list.Bytes.end(), bytes.begin(), bytes.end());
  r.End = static_cast<int32_t>(list.Count());
  return r;
}

}  // namespace

int32_t RecreateFloorRooms(FiniContext& c, FiniWork& w, const std::function<void(int32_t)>& afterCreate) {
  PlanModel& m = c.Model;
  PlanFloor& f = m.Cur();
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  std::vector<KeptRoom> kept;
  for (size_t r = 0; r < rooms.size(); ++r)
    if (rooms[r].Mark != -1) kept.push_back({static_cast<int32_t>(r), rooms[r]});

  // The kept data, then the lists the re-created rooms fill again.
  const WholeRecords dims = f.Fini[kFiniRoomDimLines];
  // When the editor holds a working copy of the exterior sections, that copy is the source, and it
  // is also replaced at the end.
  const bool workSections = !f.OutFacedSecWork.Bytes.empty();
  const WholeRecords sections = workSections ? f.OutFacedSecWork : f.Fini[kFiniOutFacedSec];
  const std::vector<FiniResultRow> rows = c.Results.Results;
  // The formulas are moved out so that the floor's stored list is refilled only with renumbered
  // entries of rooms that are made again.
  std::vector<FiniRoomFormula> formulas = std::move(w.Stored[m.CurFloor]);
  w.Stored[m.CurFloor].clear();
  for (size_t list : {kFiniRooms, kFiniRoomLines, kFiniRoomDimLines, kFiniRoomColumns, kFiniRoomBeams, kFiniRoomOpenings,
                      kFiniRoomPieces})
    f.Fini[list].Bytes.clear();
  // The emptied list's record size is set to the dimension-line record, which Append counts its
  // records by.
  f.Fini[kFiniRoomDimLines].Size = CpxRoomDimLine::kSize;
  WholeRecords newSections{sections.Size, {}};
  // Rows of no room of the floor (such as the fixtures' rows) stay.
  c.Results.Results.clear();
  // Rows of old room indexes are dropped here and added back below only for rooms that are made
  // again.
  for (const FiniResultRow& row : rows)
    if (row.Room() < 0 || static_cast<size_t>(row.Room()) >= rooms.size()) c.Results.Results.push_back(row);

  int32_t made = 0, done = 0;
  const int32_t count = static_cast<int32_t>(kept.size());
  for (const KeptRoom& k : kept) {
    if (c.State.RecreateProgress) c.State.RecreateProgress(done++, count);
    // Inner points are stored in thousandths: 12345 becomes 12.345.
    const float x = static_cast<float>(k.Room.InnerX) / 1000.0f, y = static_cast<float>(k.Room.InnerY) / 1000.0f;
    // A room whose point no longer starts a trace is skipped, and all its kept data drop with it.
    if (!FindRoomTraceStart(m.Cur(), w, x, y)) continue;
    TraceRoomBoundary(m.Cur(), w);
    // made both counts the rooms and numbers the default name, which the copied name below
    // overwrites.
    const int32_t n = CreateRoom(m, w, x, y, made);
    if (n == kPlanNone) continue;
    ++made;
    // Re-read because CreateRoom has written the new room into the floor's list.
    std::vector<CpxRoom> now = ReadRoomList<CpxRoom>(f, kFiniRooms);
    CpxRoom& r = now[static_cast<size_t>(n)];
    r.Kind = k.Room.Kind;
    r.Name = CutToBytes(k.Room.Name, 20);
    r.MasterIndex = k.Room.MasterIndex;
    r.SlFl = k.Room.SlFl;
    r.Ch = k.Room.Ch;
    WriteRoomList(f, kFiniRooms, now);
    if (afterCreate) afterCreate(n);

    // Re-read again, since afterCreate may have written the room list.
    now = ReadRoomList<CpxRoom>(f, kFiniRooms);
    CpxRoom& back = now[static_cast<size_t>(n)];
    back.DimLines = Append(f.Fini[kFiniRoomDimLines], RunBytes(dims, k.Room.DimLines));
    // The old room's exterior run is copied into the new section list, and the room points at the
    // copied run.
    const RoomRange ext = Append(newSections, RunBytes(sections, {k.Room.Exterior[0], k.Room.Exterior[1]}));
    back.Exterior[0] = ext.First;
    back.Exterior[1] = ext.End;
    bool hasRows = false;
    for (const FiniResultRow& row : rows)
      if (row.Room() == k.Old) {
        FiniResultRow moved = row;
        moved.SetRoom(n);
        c.Results.Results.push_back(moved);
        hasRows = true;
      }
    // A room that got rows back counts as calculated; otherwise its old flag stays.
    back.Calculated = hasRows ? 1 : k.Room.Calculated;
    WriteRoomList(f, kFiniRooms, now);
    for (FiniRoomFormula& fm : formulas)
      if (fm.Room == k.Old) {
        FiniRoomFormula moved = fm;
        moved.Room = n;
        w.Stored[m.CurFloor].push_back(std::move(moved));
      }
  }
  // The last report passes done equal to count.
  if (c.State.RecreateProgress) c.State.RecreateProgress(done, count);
  f.Fini[kFiniOutFacedSec] = newSections;
  if (workSections) f.OutFacedSecWork = newSections;
  return made;
}

}  // namespace vorb
