// Rooms in and out of the editor: a room's records taken from the project
// lists into the editor, the edited room committed back (replacing itself,
// or appended as a new room), rooms deleted with everything tied to them,
// and the room lists and tab captions of the window.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// Room p's records with their runs counted in their own lists. Runs read
// from a file are held to the lists they point into.
CfRoomRecords TakeRoomRecords(const TComplexFormulaData& d, size_t p);
// Rebuilds every project list from the rooms, in order: runs renumbered,
// fixtures given their room's position, cores over their rows; bz records
// of rooms that have one, then those past the last room as they were.
void PutRoomRecords(TComplexFormulaData& d, const std::vector<CfRoomRecords>& rooms);

// The rooms of a tab, in order, as positions: with an underlay name only
// those drawn on it.
std::vector<size_t> TabRooms(const TComplexFormulaData& d, int tab, const std::string& underlay);

// Loads the room of the grid row (with an underlay, counted among the
// rooms drawn on it; on the 建具周 tab the first of them) into the editor
// and links its schedule room. source 1 (a copy) skips rooms taken by the
// running copy and takes the one chosen. withRooms (部屋込): the room
// will be committed as a new one. Returns its position; -1 and an empty
// editor when the row designates no room.
int LoadGridRoomIntoWorkLists(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, int gridRow, int source,
                              const std::string& underlay, bool withRooms);
// Writes the edited room back: a loaded room in its place, leaving every
// other room's records as they were; a new one appended. storeGrid: the
// item grid is stored first (false and nothing changed when a cell is
// refused).
bool CommitRoomItems(TComplexFormulaData& d, CfEditor& e, bool storeGrid = true);
// The same for a save while the window stays open: the room stays open on
// its grid, and a new room, now last among the project's rooms, is marked so
// that its next commit replaces it there.
bool CommitRoomKeepingItOpen(TComplexFormulaData& d, CfEditor& e);
// Deletes every room whose edit mark is 1 or more, with its records.
void DeleteRoomRecords(TComplexFormulaData& d, CfEditor& e);
// Deletes the rooms of the checked lines of the tab's room list, the last
// first; returns the list's new lines ("1F>1x事務室").
std::vector<std::string> DeleteCheckedRooms(TComplexFormulaData& d, CfEditor& e, const std::vector<int>& checked,
                                            const std::string& underlay);

// "内部[3]", "外部[12]", …, "建具部[1]", "断熱他[0]".
std::array<std::string, 6> TabRoomCaptions(const TComplexFormulaData& d);
// The rooms of the tab (of the underlay, unless empty): floor name up to
// "/", "x" multiplier, name. RoomListRows lists none on the around-fittings
// tab, whose grid lists the locations of every underlay (RoomGridRows
// without an underlay).
std::vector<std::array<std::string, 3>> RoomGridRows(const TComplexFormulaData& d, int tab, const std::string& underlay);
std::vector<std::array<std::string, 3>> RoomListRows(const TComplexFormulaData& d, int tab, const std::string& underlay);
// The common finishes schedule's room names of a tab (共通仕上表データ).
std::vector<std::string> ScheduleRoomNames(const TComplexFormulaData& d, int tab);
// The floor entry's name up to its first "/".
std::string FloorShortName(int32_t floor);

// Empties the editor (no room, one empty grid row).
void ClearRoomEditor(CfEditor& e);
// The fitting selection marks of the around-fittings location.
void ClearFittingMarks(CfEditor& e);
void ClearSelectedFittings(CfEditor& e);

}  // namespace vorb
