/*
 * Moves a room's records between the project's flat lists and a self-contained CfRoomRecords. A
 * room refers to its lines, beams and items by runs, which are pairs of int32 first and end
 * indices at fixed record offsets. TakeRoomRecords copies those slices out and renumbers each run
 * into the room's own lists, and PutRoomRecords rebuilds every project list from a vector of such
 * records. Loading, committing and deleting all take rooms out and put them back this way, so each
 * room's runs stay contiguous and in room order. Field 0 of a room record is its edit mark: p + 1
 * for the room loaded at position p, and 1 or more for a room to delete.
 */
#include "takeoff/items/CfRoomEdit.h"

#include <algorithm>
#include <cmath>

#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfAreaFormula.h"
#include "takeoff/items/CfItemGrid.h"

namespace vorb {

namespace {

// Offsets of the room's run of each line kind, in CfRoomRecords order.
constexpr size_t kLineRunOff[CfRoomRecords::kLineKinds] = {144, 564, 580, 152, 168, 516, 524, 532};
// Beam run of the room record. Each beam's own run of frames sits at offset 0 of the beam (see
// CopyRoom). The line runs in kLineRunOff follow the same layout, with the end index at off + 4.
constexpr size_t kBeamRunOff = 160;
// Fixtures have no run in the room. They belong to a room by this position field, which CopyRoom
// matches against pos.
constexpr size_t kFixtureRoomOff = 52;

// The order must match kLineRunOff, ProjectSource and CfRoomRecords::lines, since all are indexed
// by the same kind k.
std::array<std::vector<CfLineRec>*, CfRoomRecords::kLineKinds> LineLists(TComplexFormulaData& d) {
  return {&d.CfRoomLines,         &d.CfRoomOutLines,     &d.CfRoomOutParaLines, &d.CfRoomInPartLines,
          &d.CfRoomFacilityLines, &d.CfRoomHMFloorLines, &d.CfRoomHMWallLines,  &d.CfRoomHMCeilingLines};
}

// A run (first, end) of rec at off, held to a list of n records.
template <class R>
std::pair<size_t, size_t> RunOf(const R& rec, size_t off, size_t n) {
  // Both ends are clamped, so out-of-range runs from a file shrink rather than index past the
  // list. For example, first 5, end 3 and n 10 give (5, 5), an empty run. A negative first gives
  // 0.
  const int32_t first = rec.I32(off), end = rec.I32(off + 4);
  const size_t f = static_cast<size_t>(std::clamp<int64_t>(first, 0, static_cast<int64_t>(n)));
  const size_t e = static_cast<size_t>(std::clamp<int64_t>(end, static_cast<int64_t>(f), static_cast<int64_t>(n)));
  return {f, e};
}

// Copies the run of owner at off from src to the end of dst and gives the
// owner the new run.
template <class O, class R>
void MoveRun(O& owner, size_t off, const std::vector<R>& src, std::vector<R>& dst) {
  auto [f, e] = RunOf(owner, off, src.size());
  // The new first is dst's size before the insert and the new end its size after, so the run
  // counts into dst.
  owner.SetI32(off, static_cast<int32_t>(dst.size()));
  dst.insert(dst.end(), src.begin() + static_cast<std::ptrdiff_t>(f), src.begin() + static_cast<std::ptrdiff_t>(e));
  owner.SetI32(off + 4, static_cast<int32_t>(dst.size()));
}

// The lists a room is read from: the project's, or one room's own.
struct Source {
  std::array<const std::vector<CfLineRec>*, CfRoomRecords::kLineKinds> lines;
  const std::vector<CfTopLineRec>* tops;
  const std::vector<CfNamedEntryRec>* beams;
  const std::vector<CfLineRec>* frames;
  const std::vector<CfFixtureRec>* fixtures;
  const std::vector<CfOpeningIndexRec>* openings;
  const std::vector<CfSegRec>* segs;
  const std::vector<CfItemRec>* items;
};

// The lists a room is copied into.
struct Target {
  std::array<std::vector<CfLineRec>, CfRoomRecords::kLineKinds>& lines;
  std::vector<CfTopLineRec>& tops;
  std::vector<CfNamedEntryRec>& beams;
  std::vector<CfLineRec>& frames;
  std::vector<CfFixtureRec>& fixtures;
  std::vector<CfOpeningIndexRec>& openings;
  std::vector<CfSegRec>& segs;
  std::vector<CfItemRec>& items;
};

// room and core (copies) get their runs in t; fixtures of position pos.
void CopyRoom(const Source& s, int32_t pos, const Target& t, CfRoomRec& room, CfRoomCoreRec& core) {
  for (int k = 0; k < CfRoomRecords::kLineKinds; ++k) {
    auto& dst = t.lines[static_cast<size_t>(k)];
    const size_t before = dst.size();
    // Only lines of kind kLines have top lines. Each copied line's run at offset 140 is renumbered
    // into t.tops, so the order of the two copies matters.
    MoveRun(room, kLineRunOff[k], *s.lines[static_cast<size_t>(k)], dst);
    if (k == CfRoomRecords::kLines)
      for (size_t i = before; i < dst.size(); ++i) MoveRun(dst[i], 140, *s.tops, t.tops);
  }
  const size_t beamsBefore = t.beams.size();
  MoveRun(room, kBeamRunOff, *s.beams, t.beams);
  for (size_t i = beamsBefore; i < t.beams.size(); ++i) MoveRun(t.beams[i], 0, *s.frames, t.frames);
  // Fixtures are taken by position, not by run. The opening index list runs parallel to the
  // fixtures by index. A fixture with no opening record at its index gets a default one, and no
  // segments are moved for it.
  for (size_t i = 0; i < s.fixtures->size(); ++i) {
    if ((*s.fixtures)[i].I32(kFixtureRoomOff) != pos) continue;
    t.fixtures.push_back((*s.fixtures)[i]);
    CfOpeningIndexRec o = i < s.openings->size() ? (*s.openings)[i] : CfOpeningIndexRec{};
    if (i < s.openings->size()) MoveRun(o, 0, *s.segs, t.segs);
    t.openings.push_back(o);
  }
  // The item run lives in the core at 120 (end at 124), not in the room record.
  MoveRun(core, 120, *s.items, t.items);
}

Source ProjectSource(const TComplexFormulaData& d) {
  return {{&d.CfRoomLines, &d.CfRoomOutLines, &d.CfRoomOutParaLines, &d.CfRoomInPartLines, &d.CfRoomFacilityLines,
           &d.CfRoomHMFloorLines, &d.CfRoomHMWallLines, &d.CfRoomHMCeilingLines},
          &d.CfRoomTopLines, &d.CfRoomBeams, &d.CfRoomBeamFrames, &d.CfRoomFixtures, &d.CfRoomOpeningIndex,
          &d.CfRoomOpeningSegs, &d.CfRoomItems};
}

Source RecordsSource(const CfRoomRecords& r) {
  // Value-initialised, so every pointer starts null before being set below.
  Source s{};
  for (int k = 0; k < CfRoomRecords::kLineKinds; ++k) s.lines[static_cast<size_t>(k)] = &r.lines[static_cast<size_t>(k)];
  s.tops = &r.tops;
  s.beams = &r.beams;
  s.frames = &r.frames;
  s.fixtures = &r.fixtures;
  s.openings = &r.openings;
  s.segs = &r.segs;
  s.items = &r.items;
  return s;
}

void MarkAllRooms(TComplexFormulaData& d, int32_t mark) {
  for (CfRoomRec& r : d.CfRooms) r.SetI32(0, mark);
}

}  // namespace

CfRoomRecords TakeRoomRecords(const TComplexFormulaData& d, size_t p) {
  CfRoomRecords out;
  out.room = d.CfRooms[p];
  // A room without a core row gets a default core.
  out.core = p < d.CfRoomCores.size() ? d.CfRoomCores[p] : CfRoomCoreRec{};
  const Target t{out.lines, out.tops, out.beams, out.frames, out.fixtures, out.openings, out.segs, out.items};
  CopyRoom(ProjectSource(d), static_cast<int32_t>(p), t, out.room, out.core);
  // bz stays empty when the project has no bz record at p.
  if (p < d.CfBzRooms.size()) out.bz = d.CfBzRooms[p];
  return out;
}

void PutRoomRecords(TComplexFormulaData& d, const std::vector<CfRoomRecords>& rooms) {
  // bz records past the last room belong to no room. They are set aside here and appended after
  // the rebuilt ones.
  std::vector<CfBzRoomRec> tail;
  if (d.CfBzRooms.size() > d.CfRooms.size())
    tail.assign(d.CfBzRooms.begin() + static_cast<std::ptrdiff_t>(d.CfRooms.size()), d.CfBzRooms.end());
  auto lists = LineLists(d);
  // Every list is emptied, including the estimate opening lists, which this function does not
  // refill.
  for (auto* l : lists) l->clear();
  d.CfRooms.clear();
  d.CfRoomTopLines.clear();
  d.CfRoomBeams.clear();
  d.CfRoomBeamFrames.clear();
  d.CfRoomFixtures.clear();
  d.CfRoomOpeningIndex.clear();
  d.CfRoomOpeningSegs.clear();
  d.CfRoomCores.clear();
  d.CfRoomItems.clear();
  d.CfBzRooms.clear();
  d.CfEstimateOpeningIndex.clear();
  d.CfEstimateOpeningSegs.clear();
  // Line lists are built in a local array because Target needs one array of vectors, while the
  // project holds separate members. They are moved in at the end.
  std::array<std::vector<CfLineRec>, CfRoomRecords::kLineKinds> lines;
  for (const CfRoomRecords& r : rooms) {
    const int32_t pos = static_cast<int32_t>(d.CfRooms.size());
    // A room's own fixtures all belong to it.
    CfRoomRecords own = r;
    for (CfFixtureRec& f : own.fixtures) f.SetI32(kFixtureRoomOff, 0);
    CfRoomRec room = own.room;
    CfRoomCoreRec core = own.core;
    const size_t fixBefore = d.CfRoomFixtures.size();
    const Target t{lines, d.CfRoomTopLines, d.CfRoomBeams, d.CfRoomBeamFrames, d.CfRoomFixtures, d.CfRoomOpeningIndex,
                   d.CfRoomOpeningSegs, d.CfRoomItems};
    CopyRoom(RecordsSource(own), 0, t, room, core);
    for (size_t i = fixBefore; i < d.CfRoomFixtures.size(); ++i) d.CfRoomFixtures[i].SetI32(kFixtureRoomOff, pos);
    d.CfRooms.push_back(room);
    d.CfRoomCores.push_back(core);
    if (r.bz) d.CfBzRooms.push_back(*r.bz);
  }
  for (int k = 0; k < CfRoomRecords::kLineKinds; ++k) *lists[static_cast<size_t>(k)] = std::move(lines[static_cast<size_t>(k)]);
  d.CfBzRooms.insert(d.CfBzRooms.end(), tail.begin(), tail.end());
}

std::vector<size_t> TabRooms(const TComplexFormulaData& d, int tab, const std::string& underlay) {
  // An empty underlay matches every room of the tab.
  std::vector<size_t> out;
  for (size_t i = 0; i < d.CfRooms.size(); ++i)
    if (d.CfRooms[i].TabKind() == tab && (underlay.empty() || d.CfRooms[i].UnderlayName() == underlay)) out.push_back(i);
  return out;
}

void ClearFittingMarks(CfEditor& e) {
  for (CfOpeningIndexRec& f : e.FittingList) {
    const std::string name = f.TypeName();
    // A name containing "*" is written back (offset 280, up to 127) without its first character.
    if (CfHas(name, "*")) f.SetStr(280, 127, name.substr(1));
  }
}

void ClearSelectedFittings(CfEditor& e) {
  ClearFittingMarks(e);
  e.SelFittingIndex.clear();
  e.SelFittingSegs.clear();
}

void ClearRoomEditor(CfEditor& e) {
  e.RoomEditState = 0;
  e.Room = CfRoomRecords{};
  e.ItemsAtLoad.clear();
  e.ScheduleWallSmallParts.clear();
  e.Grid.rows.assign(1, CfGrid::Cells{});
  e.Grid.Tag = 0;
  e.Overview.rows.assign(1, CfGrid::Cells{});
  e.OverviewCounter = 0;
  e.RedMarkedLines.clear();
  e.YellowMarkedLines.clear();
}

int LoadGridRoomIntoWorkLists(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, int gridRow, int source,
                              const std::string& underlay, bool withRooms) {
  ClearRoomEditor(e);
  std::vector<size_t> rooms = TabRooms(d, e.Page1, underlay);
  // With source 1, rooms whose field 556 is −1 are dropped from the candidates. The chosen room is
  // then given −1 as well, so the next load skips it.
  if (source == 1)
    rooms.erase(std::remove_if(rooms.begin(), rooms.end(), [&](size_t i) { return d.CfRooms[i].I32(556) == -1; }),
                rooms.end());
  size_t n = static_cast<size_t>(gridRow);
  // On the around-fittings tab with an underlay, the first of its rooms is taken whatever the row,
  // though a negative row still fails.
  if (e.Page1 == kAroundFittingsPage && !underlay.empty()) n = 0;
  // On −1 the editor stays as ClearRoomEditor left it.
  if (gridRow < 0 || n >= rooms.size()) return -1;
  const size_t p = rooms[n];
  if (source == 1) d.CfRooms[p].SetI32(556, -1);
  // The mark is written into the project record before taking it, so e.Room carries p + 1 and
  // CommitRoomItems replaces position p. withRooms zeroes the copy's mark so the commit appends
  // instead.
  d.CfRooms[p].SetI32(0, static_cast<int32_t>(p) + 1);

  e.Room = TakeRoomRecords(d, p);
  CfRoomRec& room = e.Room.room;
  if (withRooms) room.SetI32(0, 0);
  for (int k = 0; k <= CfRoomRecords::kFacilityLines; ++k)
    for (CfLineRec& l : e.Room.lines[static_cast<size_t>(k)]) l.SetI32(0, 0);
  for (CfFixtureRec& f : e.Room.fixtures) f.SetI32(0, 0);
  e.Room.core.SetStr(16, 100, room.Name());
  e.ItemsAtLoad = e.Room.items;
  e.Room.bz.reset();

  const int tab = room.TabKind();
  if (tab != 2 && tab != kAroundFittingsPage) {
    const int32_t link = room.ScheduleRef();
    // link packs schedule list k and row j as k × 1000 + j: 2005 means list 2, row 5. Negative
    // links are passed over.
    const size_t k = static_cast<size_t>(link / 1000), j = static_cast<size_t>(link % 1000);
    if (link >= 0 && k < d.Schedule.ScheduleRooms.size() && j < d.Schedule.ScheduleRooms[k].size()) {
      const ScheduleRoomRec& s = d.Schedule.ScheduleRooms[k][j];
      const int32_t floor = room.I32(8);
      // A schedule value at 116 of 9000 or more makes room field 132 the storey height of the
      // room's floor, less schedule 112, less room 12. A floor outside 0..300 counts as height 0.
      // Otherwise 116 is copied only when 132 is still near zero, so a value set earlier is kept.
      if (s.F32(116) >= 9000.0f) {
        const float storey = floor >= 0 && floor <= 300 ? G().BukkenHeader.StoreyHeight[static_cast<size_t>(floor)] : 0.0f;
        room.SetF32(132, storey - s.F32(112) - room.F32(12));
      } else if (std::fabs(room.F32(132)) < 0.01f) {
        room.SetF32(132, s.F32(116));
      }
      CopyBytes(s, 128, room, 136, 4);
      // The first bz record with the same schedule list and name is linked.
      for (const CfBzRoomRec& bz : d.CfBzRooms)
        if (bz.I32(8) == static_cast<int32_t>(k) && bz.Str(28, 20) == s.Name()) {
          e.Room.bz = bz;
          break;
        }
      const auto& mats = d.Schedule.ScheduleMaterials[k];
      // Material rows are clamped the same way as RunOf.
      const size_t f = static_cast<size_t>(std::clamp<int64_t>(s.FirstRow(), 0, static_cast<int64_t>(mats.size())));
      const size_t end = static_cast<size_t>(std::clamp<int64_t>(s.EndRow(), static_cast<int64_t>(f), static_cast<int64_t>(mats.size())));
      for (size_t m = f; m < end; ++m) {
        const int32_t code = mats[m].Code();
        // Only codes 300–399 except 303, with a heading mark in the name, are kept. Each entry
        // holds the list, the row, the code as float and the name.
        if (code / 100 == 3 && code != 303 && HasHeadingMark(mats[m].Name())) {
          CfNamedEntryRec entry;
          entry.SetI32(0, static_cast<int32_t>(k));
          entry.SetI32(4, static_cast<int32_t>(m));
          entry.SetF32(8, static_cast<float>(code));
          entry.SetText(mats[m].Name());
          e.ScheduleWallSmallParts.push_back(entry);
        }
      }
    }
  }
  BuildRoomAreaFormula(w, e.Room.lines[CfRoomRecords::kLines], d.Condition.AreaMethod, e.Page1);
  return static_cast<int>(p);
}

bool CommitRoomItems(TComplexFormulaData& d, CfEditor& e, bool storeGrid) {
  // A refused cell returns before anything is copied, so the project is untouched.
  if (storeGrid && !StoreItemGrid(e)) return false;
  CfRoomRecords edited = e.Room;
  if (e.Page1 == kAroundFittingsPage) ClearSelectedFittings(e);
  if (edited.room.I32(16) == 0) edited.room.SetI32(16, 1);
  // Edits may have changed list lengths, so every run is rewritten to cover its own list whole
  // from 0.
  edited.core.SetI32(120, 0);
  edited.core.SetI32(124, static_cast<int32_t>(edited.items.size()));
  for (int k = 0; k < CfRoomRecords::kLineKinds; ++k) {
    edited.room.SetI32(kLineRunOff[k], 0);
    edited.room.SetI32(kLineRunOff[k] + 4, static_cast<int32_t>(edited.lines[static_cast<size_t>(k)].size()));
  }
  edited.room.SetI32(kBeamRunOff, 0);
  edited.room.SetI32(kBeamRunOff + 4, static_cast<int32_t>(edited.beams.size()));
  for (CfFixtureRec& f : edited.fixtures) f.SetI32(kFixtureRoomOff, 0);

  const int32_t mark = edited.room.I32(0);
  std::vector<CfRoomRecords> rooms;
  // Every room is taken out, the loaded one included. Its old records are then replaced by the
  // edited copy.
  for (size_t i = 0; i < d.CfRooms.size(); ++i) rooms.push_back(TakeRoomRecords(d, i));
  edited.room.SetI32(0, 0);
  if (mark >= 1 && static_cast<size_t>(mark) <= rooms.size()) {
    // A replaced room keeps the bz of its project record, not the one linked at load. An appended
    // room keeps its linked bz or gets a default, so it always adds a bz record.
    edited.bz = rooms[static_cast<size_t>(mark - 1)].bz;
    rooms[static_cast<size_t>(mark - 1)] = edited;
  } else {
    if (!edited.bz) edited.bz = CfBzRoomRec{};
    rooms.push_back(edited);
  }
  // All marks are cleared before writing back, so no room is left marked after a commit.
  for (CfRoomRecords& r : rooms) r.room.SetI32(0, 0);
  PutRoomRecords(d, rooms);
  e.RoomEditState = 0;
  e.Grid.rows.assign(1, CfGrid::Cells{});
  return true;
}

bool CommitRoomKeepingItOpen(TComplexFormulaData& d, CfEditor& e) {
  const int32_t state = e.RoomEditState;
  const CfGrid grid = e.Grid;
  if (!CommitRoomItems(d, e)) return false;
  // e.Room still holds its pre-commit mark. A mark below 1 means the room was appended, so it is
  // now last, at position size.
  if (e.Room.room.I32(0) < 1) e.Room.room.SetI32(0, static_cast<int32_t>(d.CfRooms.size()));
  const int32_t mark = e.Room.room.I32(0);
  if (mark >= 1 && static_cast<size_t>(mark) <= d.CfRooms.size()) d.CfRooms[static_cast<size_t>(mark - 1)].SetI32(0, mark);
  // CommitRoomItems reset the state and grid, so the saved ones are restored to keep the room
  // open.
  e.RoomEditState = state;
  e.Grid = grid;
  return true;
}

void DeleteRoomRecords(TComplexFormulaData& d, CfEditor& e) {
  // Rooms with a mark below 1 are kept, and every marked room goes in one rebuild.
  std::vector<CfRoomRecords> kept;
  for (size_t i = 0; i < d.CfRooms.size(); ++i)
    if (d.CfRooms[i].I32(0) < 1) kept.push_back(TakeRoomRecords(d, i));
  PutRoomRecords(d, kept);
  e.Room.items.clear();
  e.Room.openings.clear();
  e.RoomEditState = 0;
}

std::vector<std::string> DeleteCheckedRooms(TComplexFormulaData& d, CfEditor& e, const std::vector<int>& checked,
                                            const std::string& underlay) {
  MarkAllRooms(d, 0);
  const std::vector<size_t> tabRooms = TabRooms(d, e.Page1, underlay);
  std::vector<size_t> doomed;
  for (int i : checked)
    if (i >= 0 && static_cast<size_t>(i) < tabRooms.size()) doomed.push_back(tabRooms[static_cast<size_t>(i)]);
  // Descending, deduplicated positions: deleting from the back leaves earlier positions valid. A
  // repeated position would otherwise delete the room that moved into it.
  std::sort(doomed.begin(), doomed.end(), std::greater<>());
  doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
  {
    // The progress object lives only for this block's loop.
    auto progress = UI().BeginProgress(false);
    progress->SetMaximum(static_cast<int64_t>(doomed.size()));
    int64_t done = 0;
    for (size_t p : doomed) {
      progress->SetProgress(done++);
      // Marks were cleared at the start, so each round deletes only this room.
      d.CfRooms[p].SetI32(0, 1);
      DeleteRoomRecords(d, e);
    }
  }
  std::vector<std::string> lines;
  for (size_t p : TabRooms(d, e.Page1, underlay)) {
    const CfRoomRec& r = d.CfRooms[p];
    lines.push_back(FloorShortName(r.I32(8)) + ">" + std::to_string(r.Multiplier()) + "x" + r.Name());
  }
  return lines;
}

std::vector<std::string> ScheduleRoomNames(const TComplexFormulaData& d, int tab) {
  std::vector<std::string> names;
  // Tab t reads schedule list t + 2. A negative tab or a missing list gives no names.
  const size_t list = static_cast<size_t>(tab + 2);
  if (tab < 0 || list >= d.Schedule.ScheduleRooms.size()) return names;
  for (const ScheduleRoomRec& r : d.Schedule.ScheduleRooms[list]) names.push_back(r.Name());
  return names;
}

std::string FloorShortName(int32_t floor) {
  const auto& names = G().FloorNameTable;
  if (floor < 0 || static_cast<size_t>(floor) >= names.size()) return std::string();
  const std::string& n = names[static_cast<size_t>(floor)];
  // A name without "/" is returned whole.
  return n.substr(0, n.find('/'));
}

std::array<std::string, 6> TabRoomCaptions(const TComplexFormulaData& d) {
  static const char* kHeads[6] = {"内部[", "外部[", "軸関連[", "外構[", "建具部[", "断熱他["};
  std::array<std::string, 6> out;
  // The counts ignore the underlay and cover every room of each tab.
  for (int t = 0; t < 6; ++t) out[static_cast<size_t>(t)] = kHeads[t] + std::to_string(TabRooms(d, t, "").size()) + "]";
  return out;
}

std::vector<std::array<std::string, 3>> RoomGridRows(const TComplexFormulaData& d, int tab, const std::string& underlay) {
  std::vector<std::array<std::string, 3>> rows;
  for (size_t p : TabRooms(d, tab, underlay)) {
    const CfRoomRec& r = d.CfRooms[p];
    rows.push_back({FloorShortName(r.I32(8)), "x" + std::to_string(r.Multiplier()), r.Name()});
  }
  return rows;
}

std::vector<std::array<std::string, 3>> RoomListRows(const TComplexFormulaData& d, int tab, const std::string& underlay) {
  // The around-fittings tab lists no rooms here.
  if (tab == kAroundFittingsPage) return {};
  return RoomGridRows(d, tab, underlay);
}

}  // namespace vorb
