// The member lists in memory, their files in the work folder, and the rules
// that keep them consistent: counts, empty names, name prefixes, lookup by
// name, copying one member into another and the floor a kind is edited on.
//
// The list editor (LstMenu1) owns an LstEditorState and calls these; the
// member schedule loads the lists through LoadLstFiles too.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "lists/LstRecords.h"

namespace vorb {

namespace fs = std::filesystem;

// File names in the work folder.
inline constexpr const char* kSecNumLstFile = "SecNumLstNew.vrb";
inline constexpr const char* kFootingLstFile = "FootingLstNew.vrb";
inline constexpr const char* kColumnLstFile = "ColumnLstNew.vrb";
inline constexpr const char* kBColumnLstFile = "BColumnLstNew.vrb";
inline constexpr const char* kGirderLstFile = "GirderLstNew.vrb";
inline constexpr const char* kNunoLstFile = "NunoLst.vrb";
inline constexpr const char* kRPlateLstFile = "RPlateLstNew.vrb";
inline constexpr const char* kRPlateVoidLstFile = "RPlateVoidLstNew.vrb";
inline constexpr const char* kSlabLstFile = "SlabLstNew.vrb";
inline constexpr const char* kSlabVoidLstFile = "SlabVoidLstNew.vrb";
inline constexpr const char* kWallLstFile = "WallLstNew.vrb";

// Result of FindLstByName when no record has the name.
constexpr int32_t kLstNotFound = 10000;
// Result of FindLstByName when the name breaks the kind's prefix rule.
constexpr int32_t kLstNameRefused = -1;

template <class R>
using LstFloorLists = std::array<std::vector<R>, kLstMaxFloorEntry + 1>;

// Every list of every kind, with the count block they were read with.
// Per-floor kinds are indexed by floor entry: columns and base columns use
// entries 2..100, girders (and their NunoLst entries) 1..100.
struct LstLists {
  SecNumLstHeader LstHeader;
  std::vector<FootingLstRec> Footing;
  LstFloorLists<ColumnLstRec> Column;
  LstFloorLists<GirderLstRec> Girder;
  LstFloorLists<NunoLstEntry> Nuno;  // parallel to Girder
  std::vector<RPlateLstRec> RPlate;
  std::vector<VoidLstRec> RPlateVoid;  // parallel to RPlate
  std::vector<SlabLstRec> Slab;
  std::vector<VoidLstRec> SlabVoid;  // parallel to Slab
  std::vector<WallLstRec> Wall;
  LstFloorLists<BColumnLstRec> BColumn;
};

// The edit copy of the current record of every kind.
struct LstEditCopies {
  FootingLstRec Footing;
  ColumnLstRec Column;
  GirderLstRec Girder;
  NunoLstEntry Nuno = NewNunoLstEntry();
  RPlateLstRec RPlate;
  VoidLstRec RPlateVoid = NewVoidLstRec();
  SlabLstRec Slab;
  VoidLstRec SlabVoid = NewVoidLstRec();
  WallLstRec Wall;
  BColumnLstRec BColumn;
};

// The engine part of the list editor's state.
struct LstEditorState {
  int32_t LstKind = kLstFooting;  // 1..7
  int32_t LstIndex = 0;           // current record; the count on a new record
  int32_t LstCopyFloor = 0;       // floor entry of the copy source
  LstLists Lists;
  LstEditCopies Edit;
};

// What the save needs of the project's floors.
struct LstFloors {
  int32_t FloorCount = 1;
  int32_t BasementFloors = 0;
  // FloorNameTable, indexed by floor entry (entry 0 unused).
  std::span<const std::string> FloorNames;
};

// True for a per-floor kind (column, girder, base column).
constexpr bool IsPerFloorKind(int32_t kind) {
  return kind == kLstColumn || kind == kLstGirder || kind == kLstBColumn;
}

// --- files -------------------------------------------------------------

// Reads "SecNumLstNew.vrb" into LstHeader (all counts 0 when it is
// missing) and the files of one kind into its lists, which are emptied
// first; the other kinds are left alone. Missing files give empty lists
// (a missing "NunoLst.vrb" gives "なし" entries). A file shorter than its
// counts keeps the whole records it holds and is reported as damaged;
// missing parallel entries become new ones. Returns false when a damaged
// file was reported.
bool LoadLstFiles(LstLists& lists, int32_t kind, const fs::path& workFolder, int32_t floorCount);

// Writes the files of one kind and then the whole count block, each file
// anew and atomically. Every slot is normalised first (a count whose kind
// is 0 becomes 0, in the list too); an empty name is reported and saved.
// The base-column file follows the column counts: written for base
// columns, each floor holds as many records as the count block has
// columns; written for columns while a base-column file exists, that file
// is read by the counts it was written with and rewritten, aligned, by the
// new ones. Returns false when a file could not be written (the message is
// shown).
bool SaveLstFiles(LstLists& lists, int32_t kind, const fs::path& workFolder, const LstFloors& floors);

// --- base columns ------------------------------------------------------
//
// The base-column file holds one base column per column record of every
// floor entry 2..FloorCount, split by the column counts as every reader
// takes it. Only the base-column floors (2..basement + 2) hold base columns
// of their own; the records of the floors above keep what they held.

// A new base column made from a column.
BColumnLstRec ColumnToBColumn(const ColumnLstRec& c);

// Brings the base-column lists of floor entries 2..floorCount in step with
// the column lists: on the base-column floors each column takes the first
// base column of its name or a new one made from it, in column order (base
// columns without a column are dropped); every floor above keeps its
// records, as many as it has columns (empty records added, surplus ones
// dropped from the end).
void AlignBColumnLists(LstFloorLists<BColumnLstRec>& bcols, const LstFloorLists<ColumnLstRec>& cols,
                       int32_t floorCount, int32_t basementFloors);

// The empty-name message for the record at 1-based position n.
std::string EmptyLstNameMessage(int32_t kind, int32_t n, const std::string& floorName);

// --- counts, floors, names ---------------------------------------------

// Records of the kind (of curFloor for per-floor kinds); 1 for any number
// that is not a kind.
int32_t LstCount(const LstLists& lists, int32_t kind, int32_t curFloor);

// Brings curFloor into the range the editor's kind allows and sets
// LstCopyFloor to it. The copy-floor box shows item floorCount - curFloor.
void FixLstFloor(LstEditorState& st, int32_t& curFloor, int32_t floorCount, int32_t basementFloors);

// The prefix rule of the kind's names; an empty text when the name is
// allowed, else the message to show.
std::string LstNamePrefixMessage(int32_t kind, const std::string& name);

// Index of the record of the current kind named name on floor, or
// kLstNotFound; kLstNameRefused (after the message) when the name breaks
// the prefix rule. "=" and "-" stand for the record before LstIndex.
int32_t FindLstByName(const LstEditorState& st, const std::string& name, int32_t floor, int32_t curFloor);

// Copies another record of the current kind into the edit copy, keeping
// its name, and registers it at LstIndex on curFloor. False when nothing
// was copied (no such record, or a copy between a normal and a void slab,
// which is reported).
bool CopyLstRecord(LstEditorState& st, int32_t sourceIndex, int32_t sourceFloor, int32_t curFloor);

// Zero edit copy of the current kind ("なし" NunoLst entry, "S/4" end zones).
void ClearLstRecord(LstEditorState& st);

// --- records between the lists and the edit copies -----------------------

// The record at LstIndex (and its parallel entry) into the edit copy; past
// the end the edit copy is cleared.
void LoadLstRecord(LstEditorState& st, int32_t curFloor);
// The edit copy (and its parallel entry) into the list at position: added
// at the end when position is the count (or beyond), else replacing.
void StoreLstRecord(LstEditorState& st, int32_t position, int32_t floor);
// Removes the record at LstIndex and its parallel entry; clears the edit copy.
void DeleteLstRecord(LstEditorState& st, int32_t curFloor);

// Name of record n of the current kind (on curFloor); empty past the end.
std::string GetLstName(const LstEditorState& st, int32_t n, int32_t curFloor);
// Names of all records of the current kind's list, in order.
std::vector<std::string> LstNames(const LstEditorState& st, int32_t curFloor);
// Name proposed on the new-record position: the last name up to its first
// digit or ".", else the kind's prefix (girders: "FG" on floor entry 1).
std::string ProposeLstName(const LstEditorState& st, int32_t curFloor);

// Name of the edit copy of the kind.
const std::string& EditName(const LstEditCopies& e, int32_t kind);

}  // namespace vorb
