// Copying the framing data of one floor to others: every per-floor file
// of the source (nodes, axes, members, regions, openings and the per-member
// tables) is loaded and saved as the target's. The foundation floor names
// its members differently (footings "F…" where upper floors have columns
// "C…", foundation girders "FG…", ground slabs "DS…"), so the names are
// converted when the foundation floor takes part.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framing/FszEditor.h"

namespace vorb {

inline constexpr const char* kMsgFszCopySameFloor = "同一階での伏図データのコピーはできません！";
inline constexpr const char* kMsgFszCopyNoSource = "コピー元に伏図データがありません！";
inline constexpr const char* kMsgFszCopyOverwrite = "指定階で入力済みの階があります。 データをかぶせますか？";

// Foundation data made fit for an upper floor: footings become columns
// (F1 → C1, f1 → c1) with their heights reset, girders lose the leading
// "F" and their tops, ground slabs lose the leading "D" (treatment 0), and
// no pressure slab is kept. "DummyN" nodes lose their name.
void FszConvertFromFoundation(FszFloor& f);
// Upper-floor data made fit for the foundation floor: columns become
// footings, girders get "F" in front (cut to 6 bytes) and lose their tops,
// slabs get "D" in front (cut to 6 bytes, treatment 4).
void FszConvertToFoundation(FszFloor& f);

// One item of the floor list of the copy panel.
struct FszCopyFloorItem {
  int32_t Floor = 0;
  bool HasData = false;
  std::string Text;  // "  ○  " or "  ×  " and the floor name
};
// The floors top first, each loaded to see whether it holds framing data;
// the current floor is loaded again at the end.
std::vector<FszCopyFloorItem> FszCopyFloorList(FszEditor& ed);

// The notice a click on a source floor gives (copy from another floor):
// the current floor itself, or a floor without framing data; "" when none.
std::string FszCopySourceNotice(const FszEditor& ed, const FszCopyFloorItem& item);

// Copies floor src onto the current floor. False when nothing was copied.
bool FszCopyFromFloor(FszEditor& ed, int32_t src);
// Copies the current floor onto the targets; asks first when a target
// holds framing data (items give HasData). False when nothing was copied.
bool FszCopyToFloors(FszEditor& ed, const std::vector<FszCopyFloorItem>& targets);

}  // namespace vorb
