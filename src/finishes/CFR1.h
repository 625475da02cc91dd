// The common finishes schedule's data and the procedures that work on it:
// loading and saving every file of the schedule (older versions converted),
// master sets, the missing-finishes table and its CSV, favourite pages and
// the save reminder. The window TCFR owns one TCFRData and calls these.
#pragma once

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "finishes/FiniPartGrid.h"
#include "finishes/FiniRecords.h"

namespace vorb {

namespace fs = std::filesystem;

inline constexpr int kFirstPlaceTab = 2;
inline constexpr int kLastPlaceTab = 7;
inline constexpr int kMasterGroups = 6;
inline constexpr const char* kDefaultMasterSet = "新規マスタ";
inline constexpr const char* kMasterSetPrefix = "PFMD_";
inline constexpr const char* kLayerEndName = "↑";
inline constexpr const char* kDefaultFavName = "Google";
inline constexpr const char* kDefaultFavAddress = "https://www.google.co.jp/";
inline constexpr const char* kNoFavourite = "ネット非表示";

struct TCFRData {
  fs::path WorkFolder;   // the project's work folder
  fs::path ShareFolder;  // the program folder
  std::string ProjectName;

  std::vector<WorkTypeRec> WorkTypes;
  std::vector<UnitRec> Units;
  // Slots 1 to 9 by place tab index t; 2 to 7 hold data.
  std::array<std::vector<ScheduleRoomRec>, 10> ScheduleRooms;
  std::array<std::vector<ScheduleMaterialRec>, 10> ScheduleMaterials;
  std::vector<CfrWorkEntry> WallBzIds;
  std::vector<ScheduleMaterialRec> WallBzMaterials;
  // Slots 0 to 9 by master group; 1 to 6 are loaded and saved.
  std::array<std::vector<FiniMasterItem>, 10> SingleMasters;
  std::array<std::vector<FiniMasterLayer>, 10> CompositeMasters;
  std::vector<CfRoomRec> TakeoffRooms;
  std::vector<CfRoomCoreRec> RoomCores;
  std::vector<CfItemRec> RoomItems;
  std::vector<FiniFinalRec> FiniFinals;
  std::vector<CfNamedEntryRec> WallColors;
  std::vector<CfNamedEntryRec> FavNames;
  std::vector<CfNamedEntryRec> FavAddresses;
  std::vector<CfrWorkEntry> UnitPriceRows;  // the missing-finishes table

  // The room in the edit area: its rows of every part, as edited and as
  // loaded, and the states of the part grid and the master lists.
  std::vector<ScheduleMaterialRec> EditMaterials;
  std::vector<ScheduleMaterialRec> EditMaterialRows;
  CfrEditState Edit;

  std::string MasterSetName = kDefaultMasterSet;
  bool DirectRegister = true;  // 部屋直接登録{Enter]
  // Files found damaged while loading: named once and never rewritten, so
  // that saving an empty list cannot erase what another window wrote.
  std::set<fs::path> Unreadable;
};

// --- loading and saving ------------------------------------------------------

// Reads every file into d (master sets included), then builds the
// missing-finishes table. Damaged files are reported once each.
void LoadScheduleData(TCFRData& d);
// Writes every file as one change: all are written under temporary names
// first and put in place only when every one could be written, so that a
// tab's rooms never stand without their materials. On a failure the file
// is named in an error message, false is returned and the files are as
// they were. Files found damaged while loading are not written.
bool SaveScheduleData(TCFRData& d);

// The steps on their own.
void LoadWorkTypesAndUnits(TCFRData& d);
void LoadTakeoffRooms(TCFRData& d);
void LoadRoomCoresAndFinals(TCFRData& d);
void LoadScheduleLists(TCFRData& d);
void LoadScheduleCondition(TCFRData& d);
void LoadFavouritePages(TCFRData& d);

// "CFRCondition.txt": the first line "DR_0\" ticks direct registration.
bool ConditionTicksDirect(const std::string& line);

// --- master sets ---------------------------------------------------------------

// Folders of set name: under the project folder (the work folder's parent)
// and under the program folder.
fs::path ProjectSetFolder(const TCFRData& d, const std::string& name);
fs::path ProgramSetFolder(const TCFRData& d, const std::string& name);
bool IsDefaultMasterSet(const std::string& name);
// False for a name that would not stay one folder: "/", "\", ".." or a
// control character.
bool IsUsableSetName(const std::string& name);
// The set named in "ComplexPFMD.txt"; the default set when there is none or
// its line is not a usable name.
std::string ReadMasterSetName(const fs::path& workFolder);
// Names of the program folder's set folders, without the prefix, by name.
std::vector<std::string> MasterSetFolderNames(const fs::path& shareFolder);
// The set box: the default set first, then the set folders; the current
// name is selected, inserted at the top when it is not listed.
std::vector<std::string> MasterSetItems(const fs::path& shareFolder, const std::string& current,
                                        int& selected);
// True when the program folder has no set folder of that name (any case).
bool IsMasterSetNameFree(const fs::path& shareFolder, const std::string& name);
// Makes name the current set and loads its masters (the project's copy,
// else the program folder's; each kind decided on its own).
void LoadMasterSet(TCFRData& d, const std::string& name);
// The current set's masters from the program folder's set folder alone;
// a missing file leaves that kind empty.
void LoadProgramMasterSet(TCFRData& d);
// Writes "ComplexPFMD.txt" and the masters to both set folders as one
// change; nothing for the default set. Throws FileError.
void SaveMasterSet(TCFRData& d);
bool HasSingleMasters(const TCFRData& d);

enum class SetNameCheck { Ok, Reserved, Empty, Unusable, Taken };
SetNameCheck CheckNewSetName(const fs::path& shareFolder, const std::string& name);
std::string ReservedSetNameMessage();
std::string EmptySetNameQuestion();
std::string UnusableSetNameMessage();
std::string TakenSetNameMessage(const std::string& name);
std::string SwitchFromDefaultQuestion();
std::string NewMasterGroupOffer();

// --- missing finishes ------------------------------------------------------------

// Small-part headers ("*…") followed directly by an end row ("↑…"):
// part code at 0, room index at 4, "room\header" at 12.
std::vector<CfrWorkEntry> BuildMissingFinishes(const std::vector<CfRoomCoreRec>& cores,
                                               const std::vector<CfItemRec>& items);
// The table as grid rows: the caption row, then one row per entry.
std::vector<std::vector<std::string>> MissingFinishGrid(const std::vector<CfrWorkEntry>& entries);
// One CSV line (no line break): cells with a blank, a control character, a
// quote or a comma quoted, inner quotes doubled.
std::string CsvLine(const std::vector<std::string>& cells);
// A project name as part of a file name in the work folder: "/", "\", the
// other characters a Windows file name cannot hold (":", "*", "?", '"',
// "<", ">", "|") and control characters become "_", and "." or ".." alone
// turn into "_"s.
std::string SafeFileNamePart(const std::string& name);
// project name + "_単価表.CSV"; characters that would leave the folder
// become "_".
std::string MissingFinishCsvName(const std::string& projectName);
// Writes rows as cp932 CSV, CR LF after every line. Throws FileError.
void SaveGridRowsAsCsv(const std::vector<std::vector<std::string>>& rows, const fs::path& file);

// --- favourites -----------------------------------------------------------------

// The favourite pages are two parallel lists, names and addresses, shared
// with the finishes totals; these work on the lists themselves.
// The favourites box: "ネット非表示", then the page names.
std::vector<std::string> FavouriteItems(const std::vector<CfNamedEntryRec>& names);
// The text of box item (1 and up) in a list; empty when there is none.
std::string FavouriteText(const std::vector<CfNamedEntryRec>& list, int item);
// Registers name and address; with either empty shows the matching message
// and returns false.
bool RegisterFavourite(std::vector<CfNamedEntryRec>& names, std::vector<CfNamedEntryRec>& addresses,
                       const std::string& name, const std::string& address);
// Removes the favourite of box item (1 and up).
void RemoveFavourite(std::vector<CfNamedEntryRec>& names, std::vector<CfNamedEntryRec>& addresses, int item);

// The same on the schedule's lists.
std::vector<std::string> FavouriteItems(const TCFRData& d);
std::string FavouriteName(const TCFRData& d, int item);
std::string FavouriteAddress(const TCFRData& d, int item);
bool RegisterFavourite(TCFRData& d, const std::string& name, const std::string& address);
void RemoveFavourite(TCFRData& d, int item);
std::string RemoveFavouriteQuestion(const std::string& shown);
// Manual files of the program folder: names holding "PDF" in any case and
// no "_", folders left out; by name.
std::vector<std::string> ManualFileNames(const fs::path& shareFolder);

// --- save reminder ---------------------------------------------------------------

enum class ReminderColour { Unchanged, Green, Blue, Red };
// The caption colour of the save button after tick number minutes.
ReminderColour SaveReminderColour(int minutes);
std::string SaveReminderHint(int minutes);

}  // namespace vorb
