// The part grid of the finishes schedule: the material rows of the room in
// the edit area, shown one part (床, 巾木, 壁, 天井, 雑) at a time in
// sections opened by header rows, and written back into the room's rows.
// Also the checks over the edited rows (missing units and work types, the
// closing of layer runs, the overview board) and the edit states of the
// grid and the master lists. No Qt here: the window copies the cells.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "finishes/FiniRecords.h"

namespace vorb {

inline constexpr int kPartPages = 5;
inline constexpr int kSpareSectionRows = 5;
inline constexpr int kFittingsTabPage = 4;

// Part group g of part page p: 床 1, 巾木 4, 壁 3, 天井 2, 雑 5. Every walk
// over all parts follows the pages.
int PartGroupOfPage(int page);
int PageOfPartGroup(int group);

// One row of the part grid: column 0 unused, 1 name, 2 specification,
// 3 unit, 4 work type.
using EditRow = std::array<std::string, 5>;
using EditGrid = std::vector<EditRow>;

bool IsHeaderRow(const std::string& name);     // "【…"
bool IsLayerEnd(const std::string& name);      // exactly "↑"
bool IsSmallPartName(const std::string& name);  // "*…" or "＊…"

// Header texts of the sections of a page; the fittings tab has one each.
std::vector<std::string> SectionHeaders(int page, bool fittingsTab);
// Sub-part of a header text on a page, 0 when the text is none of them.
int SubPartOfHeader(int page, bool fittingsTab, const std::string& header);

// The grid of the rows of the page's part: every section is its header,
// its rows and five spare rows. Rows of sub-part 0 show at the top of
// section 1, rows of a sub-part past the page's sections in its last one,
// so that no row is lost.
EditGrid FillEditGrid(const std::vector<ScheduleMaterialRec>& rows, int page, bool fittingsTab);
// A material row as the grid writes it.
ScheduleMaterialRec GridMaterialRow(int code, const EditRow& cells);
// Writes the grid back as the rows of the page's part: they take the place
// of the part's old rows (appended when it had none), other parts keep
// their order. Empty rows are dropped; cells are cut to their fields.
void CommitEditGrid(const EditGrid& grid, int page, bool fittingsTab, std::vector<ScheduleMaterialRec>& rows);
// Inserts n empty rows at row (0 <= row <= size).
void InsertEditRows(EditGrid& grid, int row, int n);
// Deletes the row; the grid keeps at least one row.
void DeleteEditRow(EditGrid& grid, int row);
// The rows of a room's run [first, end) of the tab's list, the run held to
// the list.
std::vector<ScheduleMaterialRec> RoomMaterials(const std::vector<ScheduleMaterialRec>& tabRows, int first, int end);
// Drops the rows of part group g.
void ClearPartMaterials(std::vector<ScheduleMaterialRec>& rows, int group);
// The first row whose name cell is empty (the last row when none is).
int FirstEmptyRow(const EditGrid& grid);

// --- layers ------------------------------------------------------------------

// The layer run directly above row: up to the nearest row above that is
// empty, "↑" or a header.
std::vector<int> LayerRunAbove(const EditGrid& grid, int row);
// Scans up from row, then down from it to the last row, passing empty rows
// and rows that hold "*": true when an "↑" is met before another row (the
// layer there is closed already).
bool LayerEndAround(const EditGrid& grid, int row);

// --- checks -------------------------------------------------------------------

// Lines "「name」の[単位]と[工種]が未入力です。" for the rows of group g that
// lack a unit or a work type (headings, notes and "↑" left out).
std::vector<std::string> MissingEntryLines(const std::vector<ScheduleMaterialRec>& rows, int group);
// The whole question for those lines.
std::string MissingEntryQuestion(const std::vector<std::string>& lines);
// Closes every run of layer rows with an "↑" row copied from its last row.
void TerminateMaterialRuns(std::vector<ScheduleMaterialRec>& rows);
// The overview board: rows of 16 columns; part r owns 3r+1 (sub-part
// letter), 3r+2 (name) and 3r+3 (specification).
std::vector<std::array<std::string, 16>> OverviewBoard(const std::vector<ScheduleMaterialRec>& rows);

enum class RoomMark { Keep, NotTakenOff, Changed };
// How the take-off room list is coloured for the shown rows of a room
// (nullptr: no room; run: its rows in the tab's list).
RoomMark MarkRoomChanged(bool tabHasRooms, bool nameEmpty, const ScheduleRoomRec* room,
                         const std::vector<ScheduleMaterialRec>& shown,
                         const std::vector<ScheduleMaterialRec>& tabRows);

// --- edit states ----------------------------------------------------------------

enum class KeyMode { Typing = 0, Singles = 1, Composites = 2, WallKinds = 3 };
enum class PickGrid { None = -1, Singles = 0, Composites = 1 };

struct CfrEditState {
  // The room in the edit area: its row in the room list + 1, -1 none,
  // 9999 a new room.
  int RoomTag = -1;
  // The saved cursor of the part grid; restored once by the next key.
  int CursorCol = 1;
  int CursorRow = 1;
  bool RestoreOnce = false;
  KeyMode Mode = KeyMode::Typing;
  // The master highlight: grid rows first to last.
  PickGrid Pick = PickGrid::None;
  int PickFirst = -1;
  int PickLast = -1;
  // Armed master grids: the next take is immediate.
  bool SinglesArmed = false;
  bool CompositesArmed = false;
  // The last key closed a layer.
  bool LayerClosed = false;
  // The text a row deletion left in the current cell, written back when
  // the key is released.
  std::optional<std::string> SavedCellText;
  // The small-part list is stepped after a layer is closed.
  bool SmallPartListActive = false;
};

}  // namespace vorb
