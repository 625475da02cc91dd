/*
 * Reads and writes each floor's out-faced zone records, one counted file per floor in the work
 * folder, and handles zone names: whether a name holds 済, the name cut before its 【, and a list
 * text of bracketed names. Loading and saving both index floors from 1, so slot 0 of the floor
 * vector is left empty.
 */
#include "plan/PlanOuterFaces.h"

#include "common/Files.h"
#include "plan/PlanFiles.h"

namespace vorb {

std::string OutFacedZoneFileName(int32_t floor) { return "ComplexOutFacedZone" + std::to_string(floor) + ".vrb"; }

bool ZoneComputed(const std::string& name) { return name.find("済") != std::string::npos; }

// A name without 【 is kept whole, because find returns npos and substr then takes everything.
std::string ZoneNameUnmarked(const std::string& name) { return name.substr(0, name.find("【")); }

std::string ZoneListText(const std::vector<std::string>& names) {
  std::string out = " ";
  for (const std::string& n : names) out += "[" + n + "] ";
  return out;
}

std::vector<std::vector<OutFacedZoneRec>> LoadOutFacedZones(const std::filesystem::path& work, int32_t floorCount) {
  // Slot 0 stays empty so floors index directly; with a floorCount of 0 the vector still has two
  // empty slots.
  std::vector<std::vector<OutFacedZoneRec>> out(static_cast<size_t>(std::max(floorCount, 1)) + 1);
  for (int32_t f = 1; f <= floorCount; ++f)
    out[static_cast<size_t>(f)] = ReadPlanFile<OutFacedZoneRec>(work, OutFacedZoneFileName(f));
  return out;
}

void SaveOutFacedZones(const std::filesystem::path& work, const std::vector<std::vector<OutFacedZoneRec>>& zones) {
  for (size_t f = 1; f < zones.size(); ++f) {
    const std::string name = OutFacedZoneFileName(static_cast<int32_t>(f));
    // An empty floor is written only when its file already exists. An emptied floor then
    // overwrites its old records, and no new empty files are made.
    if (zones[f].empty() && !ExistsNoCase(work, name)) continue;
    WriteCountedFile(ResolveNoCase(work, name), zones[f]);
  }
}

}  // namespace vorb
