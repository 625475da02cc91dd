// The current underlay's lists of the take-off window: its grid lines, its
// core-line set with the core lines, the openings placed on them and its
// beams, copied from the project's lists of all underlays into the editor,
// the room calculation's copy of its beams, and the core lines that lie
// inside the column outlines of the set.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// The grid lines named after the underlay (name up to the first "\") into
// CfCurGridLines, in order; 通表示 is ticked when there is one.
void SelectUnderlayByName(const TComplexFormulaData& d, CfEditor& e, const std::string& name);
// The underlay's core-line set (its copy becomes CurCoreLineSet, marked
// current) and its core lines, the openings placed on its core lines (each
// opening of the project marked whether it belongs to the underlay) with
// their segments, and its beams with their outlines (runs renumbered, flags
// cleared) into the current lists; CurUnderlayName := name.
// The core lines the set of an underlay holds in the project lists (none
// when it has no set); set, when given, receives the set's position.
std::vector<CfCoreLineRec> StoredCoreLines(const TComplexFormulaData& d, const std::string& underlay,
                                           size_t* set = nullptr);
void LoadUnderlayCoreLines(TComplexFormulaData& d, CfEditor& e, const std::string& name);
// The underlay's beams with their outlines into the calculation beams.
void LoadUnderlayRooms(const TComplexFormulaData& d, CfEditor& e, const std::string& name);
// Marks −1 the core lines (other than the column outline lines, groups
// 10000 and above) whose middle lies inside a column outline; every other
// core line's mark becomes 0.
void CollectAxisCoreLines(CfEditor& e, CfGeoWork& w);

// The run (first, end) at off of a record, held to a list of n.
template <class R>
std::pair<size_t, size_t> HeldRun(const R& r, size_t off, size_t n) {
  const int64_t f = std::clamp<int64_t>(r.I32(off), 0, static_cast<int64_t>(n));
  const int64_t end = std::clamp<int64_t>(r.I32(off + 4), f, static_cast<int64_t>(n));
  return {static_cast<size_t>(f), static_cast<size_t>(end)};
}

// The name of a core-line set, of a placed opening and of a placed beam.
std::string CoreLineSetName(const CfCoreLineSetRec& s);
inline std::string OpeningUnderlay(const CfOpeningIndexRec& o) { return o.Owner(); }
std::string BeamUnderlay(const CfBeamIndexRec& b);

}  // namespace vorb
