#include "takeoff/location/CfInsulationTrace.h"

#include <string>
#include <vector>

#include "takeoff/location/CfLocation.h"

namespace vorb {

namespace {

constexpr const char* kTake = "take-";
constexpr const char* kNon = "non-";
// Column lines are traced as walls without thickness in the first pass.
constexpr const char* kColumnAsWall = "*RC壁/0/\\";

void Prefix(CfCoreLineRec& c, const std::string& head) { c.SetName(head + c.Name()); }

}  // namespace

void InsulationRoomClick(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, GeoPoint click, GeoPoint moved) {
  auto& lines = e.CfCurCoreLines;
  // The marks below lengthen names past their 32 bytes; the names are kept
  // whole here and put back after the traces.
  std::vector<std::string> names;
  names.reserve(lines.size());
  for (const CfCoreLineRec& c : lines) names.push_back(c.Name());

  for (CfCoreLineRec& c : lines)
    if (CfHas(c.Name(), "柱")) Prefix(c, kColumnAsWall);
  StripTakeNonPrefixes(e);

  e.InsulationPass = 1;
  BuildLocationFromCoreLines(d, e, w, click.x, click.y);
  // The traced lines are taken; a traced column line takes its whole group.
  std::vector<int32_t> columnGroups;
  std::vector<size_t> columnLines;
  for (const CfNamedEntryRec& ref : w.WorkFrameLineRefs) {
    const int32_t i = ref.I32(4);
    if (i < 0 || static_cast<size_t>(i) >= lines.size()) continue;
    CfCoreLineRec& c = lines[static_cast<size_t>(i)];
    Prefix(c, kTake);
    if (CfHas(c.Name(), "RC柱")) {
      columnLines.push_back(static_cast<size_t>(i));
      columnGroups.push_back(c.Group());
    }
  }
  for (const int32_t g : columnGroups)
    for (CfCoreLineRec& c : lines)
      if (c.Group() == g && !CfHas(c.Name(), kTake)) Prefix(c, kTake);
  for (const size_t i : columnLines) lines[i].SetName(lines[i].Name().substr(5));
  for (CfCoreLineRec& c : lines) {
    if (!CfHas(c.Name(), kTake))
      Prefix(c, kNon);
    else
      c.SetName(c.Name().substr(5));
  }

  e.InsulationPass = 2;
  BuildLocationFromCoreLines(d, e, w, moved.x, moved.y);
  e.Room.room.SetI32(kRoomInsulationFrameKind, e.ExteriorClosed);

  for (size_t i = 0; i < lines.size() && i < names.size(); ++i) lines[i].SetName(names[i]);
  e.InsulationPass = 0;
}

}  // namespace vorb
