// The steel and material list (鉄骨+付帯材料リスト): per floor entry the
// structural members by kind with their concrete sizes, each given a steel
// section as plates. The lists are built once from the member lists (while
// no floor file holds a steel entry) and then kept in the per-floor files
// "SteelFloorList<n>.vrb", which the plan editor shares.
//
// Kinds: 1 柱, 2 間柱, 3 大梁, 4 小梁, 5 片持梁 (a width and a depth), 6 床,
// 7 壁 (a thickness). The plan editor's own entries (wall types, room
// column and beam sizes), kept in the same files, are never listed and are
// written back unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "finishing/steel/SteelPieces.h"
#include "finishing/steel/SteelSizeEntry.h"
#include "plan/model/SteelFloorFiles.h"

namespace vorb {

namespace fs = std::filesystem;

inline constexpr int32_t kSteelKinds = 7;
// The rows of the member grid: the most members of one kind on one floor.
inline constexpr int32_t kSteelGridRows = 199;
// A size left empty.
inline constexpr float kSteelNoSize = -9999.0f;

// The caption of kind 1 … 7.
const char* SteelKindName(int32_t kind);
// Kinds 1 to 5 have a width and a depth, 6 and 7 a thickness only.
constexpr bool SteelKindHasDepth(int32_t kind) { return kind >= 1 && kind <= 5; }
// The kind a girder takes from its name (upper case): 5 片持梁 for "FCG",
// "FCB", "CG", "CB", 3 大梁 for "FG", "G", else 4 小梁.
int32_t GirderSteelKind(const std::string& name);

// The list's data: every floor's members and plates, the floor and kind
// shown, and the editor: the member loaded (or being made) with its plates.
struct SteelListData {
  fs::path WorkFolder;
  int32_t FloorCount = 1;
  std::vector<SteelFloorList> Floors;  // entries 0 … FloorCount
  std::set<int32_t> Refused;           // floors whose file was damaged
  int32_t CurFloor = 2;
  int32_t Kind = 1;
  // The editor.
  SteelMemberRec Edit;
  std::vector<SteelShapeRec> Work;
  bool Loaded = false, HasPieces = false, NewMode = false;
  float Extent = 1.0f;  // the sketch's extent, metres

  SteelFloorList& Cur() { return Floors.at(static_cast<size_t>(CurFloor)); }
  SteelFloorList& Floor(int32_t f) { return Floors.at(static_cast<size_t>(f)); }
};

// Prepares empty lists for the project.
void InitSteelLists(SteelListData& d, const fs::path& workFolder, int32_t floorCount);

// Whether any floor file of the folder holds a steel entry (an entry that
// is not the plan editor's own); a damaged file counts as holding one.
bool AnySteelEntry(const fs::path& workFolder, int32_t floorCount);
// The build from the member lists when no floor file holds a steel entry:
// columns of floor entries 2 up as 柱, girders of every floor by their
// names; the plan editor's own entries already in the files are kept. Writes every floor.
// Returns the messages to show.
std::vector<std::string> BuildInitialSteelLists(SteelListData& d);
// Every floor's file read (a missing one leaves the floor empty; a
// damaged one is named in a message, left empty and never written back),
// and every floor written.
std::vector<std::string> LoadSteelFloorFiles(SteelListData& d);
std::vector<std::string> SaveSteelFloorFiles(SteelListData& d);

// A row of the member grid: name, "Rb." mark, "Stl." mark.
using SteelGridRow = std::array<std::string, 3>;
// The current floor's members of the chosen kind, at most kSteelGridRows.
std::vector<SteelGridRow> SteelMemberRows(SteelListData& d);

// Empties the editor and clears the marks of the current floor.
void ResetSteelEditor(SteelListData& d);
// Loads the first member of the chosen kind named name into the editor;
// false when there is none.
bool LoadEditMember(SteelListData& d, const std::string& name);

// The entry row: name, W/B and H/D in millimetres as typed.
using SteelEntryRow = std::array<std::string, 3>;
// The entry row of the member in the editor (empty cells for sizes not
// given).
SteelEntryRow EditEntryRow(const SteelListData& d);
// Takes the entry row as a new member in the editor; the error message
// when a size is not a number (the editor is then left empty).
std::string TakeEntryRow(SteelListData& d, const SteelEntryRow& row);

// Applies a typed size to the member in the editor: its plates added,
// the concrete sizes made from the clearance (mm) when not given, the row
// and the member updated; sizePrefixReady chooses "rdy_" over "odr_".
// The messages to show; none applied when nothing is loaded or the plates
// would pass the limit.
struct SteelApply {
  bool Applied = false;
  std::vector<std::string> Messages;
  bool ClearBox = false;  // the size box is emptied
};
SteelApply ApplySteelSize(SteelListData& d, const std::string& typed, float clearanceMm, bool sizePrefixReady,
                          SteelEntryRow& row);

// Stores the editor's member (and its plates) into the current floor: the
// loaded member replaced, or in new-member mode a new one appended. False
// when nothing is loaded.
bool RegisterEditMember(SteelListData& d, const std::string& typed, bool sizePrefixReady);
// The loaded member's plates removed and its size text emptied.
void ResetMemberSteel(SteelListData& d);

// Removes a member of a floor with its plates; the later members' runs
// move down.
void DeleteMemberWithPieces(SteelListData& d, int32_t floor, size_t index);
// The current floor's members of the chosen kind with the given names
// deleted with their plates.
void DeleteSelectedMembers(SteelListData& d, const std::vector<std::string>& names);
// The members of the chosen kind with the given names copied, with their
// plates, to the given floors (the current one passed over). When a target
// floor holds one of the same kind and name, ask is called once: false
// copies nothing; true replaces them. A floor whose members of the kind
// would pass kSteelGridRows takes none: those floors are returned.
std::vector<int32_t> PasteMembersToFloors(SteelListData& d, const std::vector<std::string>& names,
                                          const std::vector<int32_t>& floors, const std::function<bool()>& ask);

}  // namespace vorb
