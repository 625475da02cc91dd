// The material masters of the finishes schedule as the master lists show
// them (single materials grouped by work type, composites as runs of layer
// rows closed by "↑"), their registration when a layer run is closed, their
// deletion, the part-common check of the room list and the lists of units
// and work types. No Qt here.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "finishes/FiniPartGrid.h"
#include "finishes/FiniRecords.h"

namespace vorb {

inline constexpr const char* kNoWorkTypeGroup = "No工種";
inline constexpr const char* kAllWorkTypes = "全工種";
inline constexpr int kUseCountLimit = 30000;
inline constexpr int kUseCountDrop = 10000;

// The filters above the master lists.
struct MasterFilter {
  bool tabOnly = false;  // only masters registered on this place tab
  int tab = 0;
  std::optional<std::string> workType;  // none: all work types
  std::string narrow;                   // name must contain it; "" none
  bool byFrequency = false;             // 頻
  bool showSmallParts = true;           // *小部位表示
};

// Sort key of a master: the frequency text of its use count (held to 0 to
// 9,999, higher counts first), "\", its index.
std::string MasterSortKey(int useCount, int index);

using MasterRow = std::array<std::string, 6>;  // index, count, name, spec, unit, work type

struct SingleMasterView {
  std::vector<std::string> groupRows;  // the work-type list: one row per group
  std::vector<MasterRow> rows;         // the single grid
};
SingleMasterView BuildSingleMasterView(const std::vector<FiniMasterItem>& masters,
                                       const std::vector<std::string>& workTypes, const MasterFilter& filter);

// The composite grid: column 0 "first\end" on every row of a composite,
// column 1 its use count on its first written row.
std::vector<MasterRow> BuildCompositeMasterView(const std::vector<FiniMasterLayer>& layers,
                                                const MasterFilter& filter);
// The first and end indices of a composite grid row's column 0.
std::optional<std::pair<int, int>> CompositeRange(const std::string& column0);

// Highlight steps: the new first and last rows, none when nothing changes.
std::pair<int, int> StepSingleRow(int first, int rows, bool down);
// Composite grid rows as column 1 texts: a composite starts at a non-empty
// one.
std::optional<std::pair<int, int>> StepCompositeRows(const std::vector<std::string>& column1, int first, int last,
                                                     bool down);
// The composite (first, last row) containing row.
std::pair<int, int> CompositeAround(const std::vector<std::string>& column1, int row);

// --- registration ------------------------------------------------------------

FiniMasterItem NewSingleMaster(int group, int tab, const EditRow& cells);
FiniMasterLayer NewMasterLayer(int group, int tab, int series, const EditRow& cells);
// Counts each run row as a use of an equal single master of group g,
// adding the ones that are new; past 30,000 the group's counts drop by
// 10,000.
void RegisterSingleMasters(std::vector<FiniMasterItem>& masters, int group, int tab, const std::vector<EditRow>& run);
// Stores the run as a composite unless an equal one is there; true when
// stored.
bool RegisterCompositeMaster(std::vector<FiniMasterLayer>& layers, int group, int tab,
                             const std::vector<EditRow>& run);
// The first composite grid row at which the run's rows stand in order
// (columns 2 to 5 joined), -1 none.
int FindCompositeRows(const std::vector<MasterRow>& grid, const std::vector<EditRow>& run);

// --- deletion -------------------------------------------------------------------

void DeleteSingleMasters(std::vector<FiniMasterItem>& masters, const std::set<int>& indices);
// Deletes the composites' rows from first to end index (end row included).
void DeleteCompositeMasters(std::vector<FiniMasterLayer>& layers, const std::set<std::pair<int, int>>& ranges);
std::string DeleteMasterQuestion(PickGrid grid);
std::string DeleteShownMastersQuestion(int page, bool composites);

// --- room list -------------------------------------------------------------------

// "■" (taken off) or "□" before the room's name.
std::string RoomGridText(const ScheduleRoomRec& room);
// Per room of the tab, five characters in page order: the page's number
// when the room holds every name and specification of the edited rows of
// that part, "・" when not, "0" when neither has rows of it.
std::vector<std::string> CommonMaterialCheck(const std::vector<ScheduleMaterialRec>& edited,
                                             const std::vector<ScheduleRoomRec>& rooms,
                                             const std::vector<ScheduleMaterialRec>& tabRows);

// --- units and work types --------------------------------------------------------

std::vector<std::string> ListNames(const std::vector<UnitRec>& list);
std::vector<std::string> ListNames(const std::vector<WorkTypeRec>& list);
// Appends the text (tag 0) or renames record tag - 1; an empty text
// changes nothing. Cut to the record's capacity.
void RegisterListName(std::vector<UnitRec>& list, int tag, const std::string& text);
void RegisterListName(std::vector<WorkTypeRec>& list, int tag, const std::string& text);
// Removes record tag - 1 (tag 0: nothing).
void DeleteListName(std::vector<UnitRec>& list, int tag);
void DeleteListName(std::vector<WorkTypeRec>& list, int tag);

}  // namespace vorb
