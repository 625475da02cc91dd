/*
 * Reads and writes the per-floor exterior-face zone files and the shared exterior-face master, and
 * provides small helpers for zone names. Loaded zones sit in a vector indexed by floor number with
 * entry 0 unused, and saving walks the same indexes back from 1. When no master file is found, the
 * master loader builds seven default rows instead.
 */
#include "plan/rooms/PlanOuterFaces.h"

#include <algorithm>

#include "common/Files.h"
#include "common/UserIO.h"
#include "plan/model/PlanFileRead.h"
#include "plan/model/PlanFiles.h"

namespace vorb {

std::string OutFacedZoneFileName(int32_t floor) { return "ComplexOutFacedZone" + std::to_string(floor) + ".vrb"; }

// Any occurrence of the mark's character counts, not only the trailing mark.
bool ZoneComputed(const std::string& name) { return name.find("済") != std::string::npos; }

// Without "【", find gives npos and substr keeps the whole name.
std::string ZoneNameUnmarked(const std::string& name) { return name.substr(0, name.find("【")); }

std::string ZoneListText(const std::vector<std::string>& names) {
  std::string out = " ";
  for (const std::string& n : names) out += "[" + n + "] ";
  return out;
}

std::vector<std::vector<OutFacedZoneRec>> LoadOutFacedZones(const std::filesystem::path& work, int32_t floorCount) {
  // There are at least two entries even for floorCount 0 or less; floorCount 3 gives entries 0 to
  // 3, with 0 left empty.
  std::vector<std::vector<OutFacedZoneRec>> out(static_cast<size_t>(std::max(floorCount, 1)) + 1);
  for (int32_t f = 1; f <= floorCount; ++f)
    out[static_cast<size_t>(f)] = ReadPlanFileWhole<OutFacedZoneRec>(work, OutFacedZoneFileName(f));
  return out;
}

void SaveOutFacedZones(const std::filesystem::path& work, const std::vector<std::vector<OutFacedZoneRec>>& zones) {
  // Starting at 1 matches the load layout, so entry 0 is never written.
  for (size_t f = 1; f < zones.size(); ++f) {
    WriteCountedFile(ResolveNoCase(work, OutFacedZoneFileName(static_cast<int32_t>(f))), zones[f]);
  }
}

namespace {

constexpr size_t kName = 16, kSpec = 117, kUnit = 218, kWork = 239;
constexpr const char* kOuterDefaultUnit = "m2";

// Returns the first wanted name, in the order given, that the list contains. Otherwise it returns
// the list's first item, which is an empty string only for an empty list.
std::string FirstOf(const std::vector<std::string>& list, std::initializer_list<const char*> wanted) {
  for (const char* w : wanted)
    for (const std::string& s : list)
      if (s == w) return s;
  return list.empty() ? std::string() : list.front();
}

}  // namespace

OuterMasterRow ReadOuterMasterRow(const FiniMasterItem& r) {
  // A row without a unit (the unit list was missing when it was made)
  // counts in square metres.
  std::string unit = r.Str(kUnit, 20);
  if (unit.empty()) unit = kOuterDefaultUnit;
  return {r.Str(kName, 100), r.Str(kSpec, 100), unit, r.Str(kWork, 100)};
}

void SetOuterMasterRow(FiniMasterItem& r, const OuterMasterRow& v) {
  r.SetStr(kName, 100, v.Name);
  r.SetStr(kSpec, 100, v.Spec);
  r.SetStr(kUnit, 20, v.Unit);
  r.SetStr(kWork, 100, v.WorkType);
}

std::vector<FiniMasterItem> LoadFiniMasterOutFaced(const std::filesystem::path& share,
                                                   const std::vector<std::string>& workTypes,
                                                   const std::vector<std::string>& units) {
  if (auto file = FindNoCase(share, kOuterMasterFile)) {
    // One count and that many rows; the blocks after the first are not
    // read. A count the file cannot hold leaves the list empty.
    std::vector<FiniMasterItem> rows;
    ReadRawRecords(file, rows);
    return rows;
  }
  const std::string work = FirstOf(workTypes, {"内装", "内外装", "内"});
  // This ends up empty, and so falls back to "m2", only when units is empty or its first item is
  // empty.
  std::string unit = FirstOf(units, {"㎡", "m2", "M2", "ｍ2", "ｍ２"});
  if (unit.empty()) unit = kOuterDefaultUnit;
  std::vector<FiniMasterItem> rows(kOuterMasterRows);
  // Rows 3 and 5 get the second product name and row 4 gets the thinner specification; every other
  // row shares the first pair.
  for (size_t r = 0; r < rows.size(); ++r)
    SetOuterMasterRow(rows[r], {r == 3 || r == 5 ? "押出ポリスチレンフォーム打込" : "ウレタンフォーム吹付",
                                r == 4 ? "t=15" : "t=25", unit, work});
  return rows;
}

void SaveFiniMasterOutFaced(const std::filesystem::path& share, const std::vector<FiniMasterItem>& rows) {
  std::vector<uint8_t> block;
  AppendI32(block, static_cast<int32_t>(rows.size()));
  for (const FiniMasterItem& r : rows) block.insert(block.end(), r.b.begin(), r.b.end());
  std::vector<uint8_t> out;
  for (int k = 0; k < 7; ++k) out.insert(out.end(), block.begin(), block.end());
  WriteFileAtomic(ResolveNoCase(share, kOuterMasterFile), out);
}

}  // namespace vorb
