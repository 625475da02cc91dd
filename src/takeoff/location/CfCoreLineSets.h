// Rooms tied to the core-line set (芯線組) of the underlay they were drawn
// on: the edited room rebuilt from the latest core lines, the underlay of
// the edited room made current, and a set copied to another underlay with
// its grid lines, openings, beams and, when asked, its rooms.
#pragma once

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

inline constexpr const char* kNoCopySource = "ｺﾋﾟｰ元壁紙指定なし";
inline constexpr const char* kCopySourceUnknown = "ｺﾋﾟｰ元の壁紙が登録されていません。";
inline constexpr const char* kCopyTargetMissing = "ｺﾋﾟｰ先の壁紙を選択してください。";
inline constexpr const char* kCopyTargetHasSet = "ｺﾋﾟｰ先の壁紙には既に芯線組があります。";

// Shows the room's header and, unless the room's core forbids it, rebuilds
// the room from the core lines (on 軸関連 its same-axis walls); commit 1
// then commits it.
void RecalcRoomWithCoreLines(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, int commit);
// Makes the edited room's underlay current when the chooser lists it with
// a core-line set, the current underlay's lines written back first.
void SwitchToRoomUnderlay(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);
// Copies the set of the source underlay (the copy's source caption) to the
// chosen underlay; refused with a message, changing nothing, without a
// source, for a source with no underlay record, without a destination or
// for a destination that already owns a set, and when a height box holds
// no number. True when copied.
bool CopyCoreLineSetToUnderlay(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w);

}  // namespace vorb
