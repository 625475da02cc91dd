/*
 * Adds skirting and waist-trim runs to the edited room's measure list. Room lines use skirting
 * codes from 401 and outer lines codes from 405, offset by the line's kind. Waist trim uses 420.
 * AddLineRuns makes the runs, CloseRun closes them, and AddOpeningLists attaches openings found on
 * those lines.
 */
#include "takeoff/quantities/CfSkirtMeasures.h"

#include <algorithm>
#include <cmath>

namespace vorb {

// The Dmy test comes first, so a dummy name gets 0 and no skirting even if it also names RC.
int SkirtKind(const CfLineRec& l) {
  const std::string name = l.KindName();
  if (CfHas(name, "Dmy")) return 0;
  if (CfHas(name, "RC柱")) return 2;
  return CfHas(name, "RC壁") ? 1 : 3;
}

namespace {

// Skirting runs of one line list from the base code (401 or 405), with the
// openings that reach the floor on its lines.
void AddSkirting(CfEditor& e, const std::vector<CfLineRec>& lines, int32_t base, bool closeWholePart) {
  auto& list = e.CfLineTypes;
  auto codeOf = [&](size_t i) -> int32_t {
    const int k = SkirtKind(lines[i]);
    // For example, an RC column on an outer line maps to 405 + 2 - 1 = 406.
    return k == 0 ? 0 : base + k - 1;
  };
  const auto made = AddLineRuns(list, lines, codeOf, kLineSkirting);
  for (auto& m : list) {
    const int32_t code = MeasureCode(m);
    // Room skirting closes every 4xx measure in the list. Outer skirting closes only the codes
    // this call made.
    const bool close = closeWholePart ? code / 100 == 4
                                      : std::find(made.begin(), made.end(), code) != made.end();
    if (close) CloseRun(m);
  }
  AddOpeningLists(list, e, [&](size_t k) -> int32_t {
    const int i = OpeningLine(e.Room.openings[k]);
    // Openings with a non-zero fixture placement, or on a line outside the list, get code 0.
    if (FixturePlacement(e, k) != 0 || i < 0 || static_cast<size_t>(i) >= lines.size()) return 0;
    return codeOf(static_cast<size_t>(i));
  });
}

bool HasWaist(const CfLineRec& l) { return std::fabs(l.F32(kLineWaistHeight)) > 0.01f && !IsDummyLine(l); }

}  // namespace

void AddRoomSkirting(CfEditor& e) { AddSkirting(e, e.Room.lines[CfRoomRecords::kLines], 401, true); }

void AddOuterSkirting(CfEditor& e) { AddSkirting(e, e.Room.lines[CfRoomRecords::kOutLines], 405, false); }

void AddWaistTrim(CfEditor& e) {
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  auto& list = e.CfLineTypes;
  const auto made =
      AddLineRuns(list, lines, [&](size_t i) -> int32_t { return HasWaist(lines[i]) ? 420 : 0; }, kLineWaistTrim);
  if (made.empty()) return;
  // The 420 run that FindMeasure returns is closed.
  CloseRun(list[static_cast<size_t>(FindMeasure(list, 420))]);
  AddOpeningLists(list, e, [&](size_t k) -> int32_t {
    const int i = OpeningLine(e.Room.openings[k]);
    if (i < 0 || static_cast<size_t>(i) >= lines.size() || !HasWaist(lines[static_cast<size_t>(i)])) return 0;
    // An opening counts for waist trim only when OpeningChordsAt reports a chord at the line's
    // waist height.
    return OpeningChordsAt(e, k, lines[static_cast<size_t>(i)].F32(kLineWaistHeight)) > 0 ? 420 : 0;
  });
}

}  // namespace vorb
