// The result rows of the take-off ("FiniFinal1.vrb"): one 880-byte row per
// item row of every saved room that carries a quantity, rebuilt from the
// rooms and item rows at every save. The finishes schedule, the totals and
// the result merge read the file.
#pragma once

#include <cstddef>
#include <vector>

#include "takeoff/data/CfData.h"

namespace vorb {

inline constexpr const char* kFiniFinalFile = "FiniFinal1.vrb";
// Rooms of tab kind 10 and above are working rooms of the window: they are
// not saved, so no room core or result row names them either.
inline constexpr int32_t kFirstUnsavedTab = 10;

// The positions in CfRooms of the rooms a save writes, in order; a saved
// room's index in the files is its place in this list.
std::vector<size_t> SavedRoomPositions(const TComplexFormulaData& d);

// Wall re-coding of the item rows of the saved rooms: a wall row naming
// "RC柱" and the rows after it up to the first "↑" become 302; any other
// wall row of 302 or 312 becomes 304. The "RC柱" test comes first, so a
// block once coded 302 keeps 302 at every later save.
void RecodeWallItems(TComplexFormulaData& d);
// The underlay multiplier of an underlay name: that of the first underlay
// of exactly that name, 1 when there is none.
int32_t UnderlayMultiplier(const TComplexFormulaData& d, const std::string& underlayName);
// One result row of an item row of the room at saved index roomIndex.
FiniFinalRec ResultRowOf(const CfRoomRec& room, int32_t roomIndex, const CfItemRec& item, int32_t underlayMul);
// Re-codes the wall rows, then rebuilds CfFiniFinals: rows with a name
// and a quantity of 0.01 or more in magnitude, and every "↑" row.
void BuildResultRows(TComplexFormulaData& d);

}  // namespace vorb
