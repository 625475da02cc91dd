// The finishing data the plan editor keeps per opening: the chosen finish
// master set, the schedule rows of the current floor, the masters (work
// types, units, single materials and composite layers by part group) and
// the floor's result rows with their file "FiniFinal<floor>.vrb".
//
// Floor entry 1 has no rooms; its "FiniFinal1.vrb" is the take-off
// window's file of 880-byte rows, so the editor neither reads nor writes
// it and the entry's results stay empty.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "finishes/FiniRecords.h"
#include "plan/model/PlanModel.h"

namespace vorb {

// A finishing result row (824 bytes).
struct FiniResultRow : RawRec<824> {
  static constexpr size_t kLabel = 8, kRoomName = 49, kRoom = 152, kPart = 156;
  std::string Label() const { return Str(kLabel, 40); }
  // The label cut to 40 bytes, the bytes after it cleared.
  void SetLabel(const std::string& utf8);
  int32_t Room() const { return I32(kRoom); }
  void SetRoom(int32_t v) { SetI32(kRoom, v); }
  int32_t Part() const { return I32(kPart); }
};

// Rows of the schedule files "FiniListRoom<floor>.vrb" (392 bytes) and
// "FiniListBz<floor>.vrb" (656 bytes), kept whole.
using FiniListRoomRec = RawRec<392>;
using FiniListBzRec = RawRec<656>;

struct FinishResults {
  std::string MasterSetName;
  // The set name was refused: the masters stay empty.
  bool MasterSetRefused = false;
  std::vector<FiniListRoomRec> ListRooms;
  std::vector<FiniListBzRec> ListMaterials;
  std::vector<std::string> KoujiNames, UnitNames;
  // By part group 0 … 9; groups 1 … 6 come from the master files.
  std::array<std::vector<FiniMasterItem>, 10> MasterItems;
  std::array<std::vector<FiniMasterLayer>, 10> MasterLayers;
  std::vector<FiniResultRow> Results;      // the current floor's rows
  std::vector<FiniResultRow> RoomResults;  // the rows of the room just calculated
};

inline constexpr const char* kNewMasterSet = "新規マスタ";

std::string FiniFinalFileName(int32_t floor);

// The first line of the work folder's "ComplexPFMD.txt", else "新規マスタ".
// A name that would leave the masters' folder ("/", "\", "..") or is not
// cp932 text is refused: the result is the message naming the file (empty
// when the name is taken) and MasterSetRefused is set.
std::string ReadFiniMasterSetName(FinishResults& r, const std::filesystem::path& work);
// The schedule rows of the floor; a file whose length is not its count of
// rows of that size (the schedule's own files of the same names) is not read.
void ReadFiniLists(FinishResults& r, const std::filesystem::path& work, int32_t floor);
// The work types and units of the shared folder, and the master set's
// single and composite masters (six sections each, into groups 1 … 6).
void ReadFiniMasters(FinishResults& r, const std::filesystem::path& share);
void ReadFiniFinal(FinishResults& r, const std::filesystem::path& work, int32_t floor);
// Labels every row of a room of the floor with the room's type-group name,
// then writes the rows.
void WriteFiniFinal(FinishResults& r, const std::filesystem::path& work, int32_t floor,
                    const WholeRecords& rooms);
// The rows of the room are replaced by copies of RoomResults (label empty),
// appended after the other rooms' rows.
void ReplaceRoomFinals(FinishResults& r, int32_t room);

// The type-group name of each room record ("FiniFormRI", 224 bytes).
std::vector<std::string> RoomTypeGroups(const WholeRecords& rooms);

}  // namespace vorb
