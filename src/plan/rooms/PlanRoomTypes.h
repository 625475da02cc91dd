// Room type groups of the finishing mode: rooms of a floor grouped under a
// type name, each group with a multiplier for every floor entry, so that
// one calculated floor stands for the identical floors. The groups of a
// floor live in "FiniGTypeAsnNew<floor>.vrb".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Record.h"
#include "plan/model/PlanModel.h"
#include "plan/model/PlanRoomsData.h"

namespace vorb {

// One type group (252 bytes). Code: "**" followed by one two-digit
// hexadecimal multiplier for each floor entry 2 … 100 ("00": the group does
// not count there).
struct FiniGTypeAsnRec {
  static constexpr size_t kSize = 252;
  std::array<uint8_t, kSize> Raw{};
  int32_t Word0 = 0, Word1 = 0;
  std::string Name;  // at most 40 bytes
  std::string Code;  // at most 200 bytes

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Word0);
    v.I32(4, r.Word1);
    v.Str(8, 40, r.Name);
    v.Str(49, 200, r.Code);
  }
};
VORB_CHECK_RECORD(FiniGTypeAsnRec);

// The older form of a group (152 bytes): the code is "0" followed by one
// decimal digit for each floor entry from 2 on.
struct FiniOldGTypeAsnRec {
  static constexpr size_t kSize = 152;
  std::array<uint8_t, kSize> Raw{};
  int32_t Word0 = 0, Word1 = 0;
  std::string Name;  // at most 40 bytes
  std::string Code;  // at most 100 bytes

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Word0);
    v.I32(4, r.Word1);
    v.Str(8, 40, r.Name);
    v.Str(49, 100, r.Code);
  }
};
VORB_CHECK_RECORD(FiniOldGTypeAsnRec);

inline constexpr int32_t kMaxTypeMultiplier = 250;
inline constexpr const char* kTypeMultiplierCapped =
    "階倍機能では、各階における個々の指定タイプ倍数は最大x250倍までです。ここではとりあえずx1倍に仮設定します。";

std::string GTypeAssignFileName(int32_t floor);
std::string OldGTypeAssignFileName(int32_t floor);
// An old code in the new form: "**" and each digit after the leading "0"
// as two hexadecimal digits. A code that does not begin with "0", and a
// character that is no digit, give "00" for each floor entry.
std::string ConvertOldTypeCode(const std::string& old);

// The multiplier code of a new group: "01" for the floor entry, "00" for
// every other.
std::string NewTypeCode(int32_t floor);
// The group's multiplier on floor entry n (0 where the code has none).
int32_t TypeMultiplier(const std::string& code, int32_t floor);
// ListBox8's line: name + " <*" + the sum of every multiplier + ">".
std::string TypeGroupLine(const FiniGTypeAsnRec& g);
// The type name of a ListBox8 line: the text before "<", trimmed.
std::string TypeNameOfLine(const std::string& line);

// 階倍実行: the code's first floorCount × 2 characters become "**" and the
// multipliers of floor entries 2 … floorCount, read from the grid's rows
// (row r stands for floor entry floorCount − r): an empty cell or one that
// is no whole number gives "00", up to 250 its hexadecimal form, above 250
// "01" (capped is then set). The
// characters after them stay.
std::string ApplyFloorMultipliers(const std::string& code, int32_t floorCount,
                                  const std::vector<std::string>& rows, bool& capped);

// Groups the picked rooms (pick rows: mark, room index) under the name
// (trimmed, at most 40 bytes) with the code of a new group for the floor.
// A picked room that already has a type name keeps it and is reported
// (the messages returned, in pick order); the group is made when any
// room took its name.
std::vector<std::string> GroupRoomsByType(std::vector<FiniGTypeAsnRec>& groups, std::vector<CpxRoom>& rooms,
                                          const std::vector<CpxListRow>& picks, const std::string& name,
                                          int32_t floor);
// The picked rooms marked −1 leave their group.
void UngroupMarkedRooms(std::vector<CpxRoom>& rooms, const std::vector<CpxListRow>& picks);
void RenameRoomTypeGroup(std::vector<FiniGTypeAsnRec>& groups, std::vector<CpxRoom>& rooms,
                         const std::string& from, const std::string& to);
// The group goes and its rooms are left without a type.
void DeleteRoomTypeGroup(std::vector<FiniGTypeAsnRec>& groups, std::vector<CpxRoom>& rooms,
                         const std::string& name);

// The groups of every floor entry 1 … floorCount (entry 0 empty); a floor
// without its file has none. A floor with only the older file gets its
// groups converted, every record kept; when any floor was converted the new
// files of every floor are written at once (converted is then set). A
// damaged file is named in a message and gives no groups.
std::vector<std::vector<FiniGTypeAsnRec>> LoadGTypeAssign(const std::filesystem::path& work, int32_t floorCount,
                                                         bool* converted = nullptr);
// Every floor's file is written, one without groups holding a count of 0.
void SaveGTypeAssign(const std::filesystem::path& work, const std::vector<std::vector<FiniGTypeAsnRec>>& groups);

}  // namespace vorb
