/*
 * Names core lines by kind and resets their marks. NameUnnamedCoreLines fills empty names and
 * NamePickedCoreLines renames lines whose pick is 1; both then zero every line's trace and pick.
 * TogglePicksOfKind flips the pick of every line with that name and leaves traces alone.
 */
#include "takeoff/location/CfCoreLineNames.h"

namespace vorb {

namespace {

void ClearMarks(std::vector<CfCoreLineRec>& lines) {
  for (CfCoreLineRec& l : lines) {
    l.SetTrace(0);
    l.SetPick(0);
  }
}

}  // namespace

void NameUnnamedCoreLines(std::vector<CfCoreLineRec>& lines, const std::string& kind) {
  if (!kind.empty())
    for (CfCoreLineRec& l : lines)
      if (l.Name().empty()) l.SetName(kind);
  ClearMarks(lines);
}

void NamePickedCoreLines(std::vector<CfCoreLineRec>& lines, const std::string& kind) {
  for (CfCoreLineRec& l : lines)
    if (l.Pick() == 1) l.SetName(kind);
  ClearMarks(lines);
}

bool TogglePicksOfKind(std::vector<CfCoreLineRec>& lines, const std::string& kind) {
  bool toggled = false;
  for (CfCoreLineRec& l : lines)
    if (l.Name() == kind) {
      l.SetPick(l.Pick() == 1 ? 0 : 1);
      toggled = true;
    }
  return toggled;
}

}  // namespace vorb
