// The per-floor steel member files "SteelFloorList<n>.vrb" of the work
// folder, which the plan editor and the steel and material list both read
// and write:
//
//   Int32 member count M, M member entries of 136 bytes,
//   Int32 plate count P, P plates of 64 bytes.
//
// A member's plates are the run FirstPiece … EndPiece − 1 of its floor's
// plates. A file whose counts or runs do not fit is refused whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plan/model/PlanModel.h"
#include "plan/model/SteelRecords.h"

namespace vorb {

namespace fs = std::filesystem;

// The most plates one member may own.
inline constexpr int32_t kSteelMaxPlates = 30;

struct SteelFloorList {
  std::vector<SteelMemberRec> Members;
  std::vector<SteelShapeRec> Shapes;
};

// "SteelFloorList" + floor entry + ".vrb".
std::string SteelFloorListName(int32_t floor);

// The file image of a floor's lists, and its reading: throws FileError
// (naming file) when the counts pass the end of the bytes or a member's run
// lies outside the plates or holds more than kSteelMaxPlates.
std::vector<uint8_t> EncodeSteelFloorList(const std::vector<SteelMemberRec>& members,
                                          const std::vector<SteelShapeRec>& shapes);
SteelFloorList DecodeSteelFloorList(const fs::path& file, std::span<const uint8_t> bytes);

// The floor's file of the folder; nothing when it is missing. Throws
// FileError for a damaged file.
std::optional<SteelFloorList> ReadSteelFloorList(const fs::path& folder, int32_t floor);
// Writes the floor's file anew (under a temporary name first); throws
// FileError.
void WriteSteelFloorList(const fs::path& folder, int32_t floor, const std::vector<SteelMemberRec>& members,
                         const std::vector<SteelShapeRec>& shapes);

// The plan editor's opening: every floor's file merged into the member
// entries just rebuilt from the member lists, the plates read and copied,
// then the section outlines built. A file column replaces the rebuilt
// column of its name (kind 1 on floors 2 and up); an entry that only
// repeats a rebuilt entry (kinds 2 to 5, or any kind on floor entry 1,
// without size text or plates, of a rebuilt entry's kind and name) is
// dropped; every other entry is appended. A damaged file is named in a
// message, its floor keeps the rebuilt entries and is not written back.
void LoadSteelFloorLists(PlanModel& m);
// Writes every floor's file: the entries not rebuilt at this opening (wall
// types, steel entries) and all plates.
void SaveSteelFloorLists(PlanModel& m);

}  // namespace vorb
