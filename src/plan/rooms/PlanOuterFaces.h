// Exterior-face zones of a floor: runs of the traced perimeter named
// "A-Zone", "B-Zone" …, kept in "ComplexOutFacedZone<floor>.vrb". A zone
// whose faces were computed carries "【済】" after its name until the
// faces are reset.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Record.h"
#include "finishes/FiniRecords.h"
#include "plan/model/PlanModel.h"

namespace vorb {

struct OutFacedZoneRec {
  static constexpr size_t kSize = 268;
  std::array<uint8_t, kSize> Raw{};
  int32_t First = 0, End = 0;  // face indexes, end exclusive
  int32_t Flag = 0;
  std::string Name;  // at most 255 bytes

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.First);
    v.I32(4, r.End);
    v.I32(8, r.Flag);
    v.Str(12, 255, r.Name);
  }
};
VORB_CHECK_RECORD(OutFacedZoneRec);

inline constexpr const char* kZoneDone = "【済】";

std::string OutFacedZoneFileName(int32_t floor);
bool ZoneComputed(const std::string& name);
// The name without its "【済】" mark (the text from "【" on).
std::string ZoneNameUnmarked(const std::string& name);
// The zones asked for in 自動計算's question: " [A-Zone] [C-Zone] ".
std::string ZoneListText(const std::vector<std::string>& names);

// The zones of every floor entry 1 … floorCount (entry 0 empty).
std::vector<std::vector<OutFacedZoneRec>> LoadOutFacedZones(const std::filesystem::path& work, int32_t floorCount);
// Writes each floor's zones; a floor without zones and without a file
// gets none.
void SaveOutFacedZones(const std::filesystem::path& work, const std::vector<std::vector<OutFacedZoneRec>>& zones);

// The exterior-face master: seven rows (一般 壁, 柱, 梁, 天井, 床, then 折返
// 壁, 梁) of name, specification, unit and work type, shared by every
// project in "FiniMasterOutFaced.vrb" of the program folder.
inline constexpr size_t kOuterMasterRows = 7;
inline constexpr const char* kOuterMasterFile = "FiniMasterOutFaced.vrb";
struct OuterMasterRow {
  std::string Name, Spec, Unit, WorkType;
};
OuterMasterRow ReadOuterMasterRow(const FiniMasterItem& r);
void SetOuterMasterRow(FiniMasterItem& r, const OuterMasterRow& v);  // cut to 100, 100, 20, 100 bytes
// The rows of the shared file; without it the seven default rows, with the
// work type and unit picked from the masters' lists ("m2" when the unit
// list has none). A row without a unit reads as "m2".
std::vector<FiniMasterItem> LoadFiniMasterOutFaced(const std::filesystem::path& share,
                                                   const std::vector<std::string>& workTypes,
                                                   const std::vector<std::string>& units);
// Writes the count and the rows seven times over. Throws FileError.
void SaveFiniMasterOutFaced(const std::filesystem::path& share, const std::vector<FiniMasterItem>& rows);

}  // namespace vorb
