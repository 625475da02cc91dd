// The member list table (一覧表): the names of one member kind (of one
// floor entry for columns, girders and base columns) in a grid of 20 rows
// a column, the duplicate-name warning, copying a range of records to the
// end of a list (also onto another floor), erasing a range, and the print
// commands of the member schedule with their questions and what each
// prints.
//
// The table works on the list editor's lists (lists/LstFiles.h); the
// window (forms/MemberLst1) owns one TMemberLstData and calls these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lists/LstFiles.h"

namespace vorb {

// Names a grid column holds; record i stands in column i / 20 + 1,
// row i % 20 + 1 (columns and rows counted from 1, as the grid shows them).
constexpr int32_t kMemberGridRows = 20;

struct MemberCell {
  int32_t Col = 0;
  int32_t Row = 0;
  bool operator==(const MemberCell&) const = default;
};
MemberCell MemberCellOf(int32_t index);

// A rectangle of grid cells, bounds included; all 0 holds no cell.
struct MemberCellRange {
  int32_t Left = 0, Right = 0, Top = 0, Bottom = 0;
  bool operator==(const MemberCellRange&) const = default;
};
bool InMemberRange(int32_t index, const MemberCellRange& range);

// The window's state besides its controls.
struct TMemberLstData {
  MemberCellRange CopyRange;  // stored by "コピー元範囲指定"
  int32_t CopySourceFloor = 0;
  int32_t CopyTargetFloor = 0;
  bool HasDuplicateName = false;
  // Set by every print command, cleared when the window is shown.
  bool PrintStarted = false;
};

// Tab caption of a member kind 1..7 ("基礎", "柱", "梁", "耐圧版",
// "スラブ", "壁", "基礎柱"); empty for any other number.
std::string MemberKindCaption(int32_t kind);

// True when two names of the list are equal byte for byte (case and blanks
// count: "C1" and "c1", "C1" and "C1 " differ; two empty names are equal).
bool HasDuplicateNames(const std::vector<std::string>& names);

// --- floors ----------------------------------------------------------------

// Kinds shown per floor entry (columns, girders, base columns).
bool MemberKindHasFloors(int32_t kind);
// The floor entry the table shows for the kind: columns and base columns
// never the foundation, base columns at most basement + 2. An entry outside
// 1..floorCount starts again at 1.
int32_t MemberTableFloor(int32_t kind, int32_t floor, int32_t floorCount, int32_t basementFloors);
// The floor arrows: up wraps from the top entry to 1 (base columns stop at
// their top entry), down wraps from 1 (columns and base columns from 2) to
// the top entry (base columns: basement + 2).
int32_t MemberFloorUp(int32_t kind, int32_t floor, int32_t floorCount, int32_t basementFloors);
int32_t MemberFloorDown(int32_t kind, int32_t floor, int32_t floorCount, int32_t basementFloors);

// --- copy and erase ----------------------------------------------------------

// Appends a copy of every record of the source list whose cell lies in the
// range, in ascending order, to the end of the target list (the same list
// for kinds without floors), with its continuous-footing name or opening
// record. Returns the number of records appended.
int32_t CopyMemberRange(LstLists& lists, int32_t kind, const MemberCellRange& range, int32_t sourceFloor,
                        int32_t targetFloor);
// Removes the records of the list whose cells lie in the range (with their parallel entries), from the highest
// index down; returns how many.
int32_t EraseMemberRange(LstLists& lists, int32_t kind, int32_t floor, const MemberCellRange& range);

// --- print commands ------------------------------------------------------------

enum class MemberPrintCommand { N7, N8, N9, N11, N12, N13, N15, N16, N17, N18 };

// One kind and floor entry and the sheets to print for it, in the order
// basic, rebar, additions.
struct MemberSheetRequest {
  int32_t Kind = 0;
  int32_t Floor = 0;
  bool Basic = false;
  bool Rebar = false;
  bool Additions = false;
  bool operator==(const MemberSheetRequest&) const = default;
};

// Menu caption and object name of a command.
std::string MemberPrintCaption(MemberPrintCommand cmd);
std::string MemberPrintObjectName(MemberPrintCommand cmd);
// The confirmation text of a command on the shown kind and floor.
std::string MemberPrintQuestion(MemberPrintCommand cmd, int32_t kind, const std::string& floorName);
// What a command prints: every kind (N7 to N9) or the shown kind, on every
// floor entry of the kind (N7 to N13) or on the shown one (N15 to N18).
// Kinds without floors are printed once.
std::vector<MemberSheetRequest> MemberPrintPlan(MemberPrintCommand cmd, int32_t shownKind, int32_t curFloor,
                                                int32_t floorCount, int32_t basementFloors);

}  // namespace vorb
