// Rooms tied to the core-line set (芯線組) of the underlay they were drawn
// on: the edited room rebuilt from the latest core lines, the underlay of
// the edited room made current, and a set copied to another underlay with
// its grid lines, openings, beams and, when asked, its rooms.
#pragma once

#include <functional>
#include <string>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

inline constexpr const char* kNoCopySource = "ｺﾋﾟｰ元壁紙指定なし";
inline constexpr const char* kCopySourceUnknown = "ｺﾋﾟｰ元の壁紙が登録されていません。";
inline constexpr const char* kCopyTargetMissing = "ｺﾋﾟｰ先の壁紙を選択してください。";
inline constexpr const char* kCopyTargetHasSet = "ｺﾋﾟｰ先の壁紙には既に芯線組があります。";
// Asked when an image without a set is chosen while other underlays have theirs.
inline constexpr const char* kAskSetCopy =
    "他の壁紙で作成された通り芯、芯線組（開口・梁含む）および作成済部屋等をコピーしますか？\r\n"
    "はい(Y)でコピー作業に進みます。";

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

// ---- 再計算 and 全部屋再計算 ----

// The refusal of the recalculation on a tab that has none (建具周, and for
// every room also 断熱他); empty where it runs.
std::string RecalcRefusal(int tab, bool allRooms);
inline constexpr const char* kRecalcAllWhileOpen = "部屋・あるいは場所が選ばれていない時に全部屋の一括再計算が可能です。";
// The question of 全部屋再計算 on the tabs 0 to 3.
std::string RecalcAllQuestion(int tab, bool underlayShown);
// 再計算 of the open room, the room grid's row `row`: the active part's
// rows taken from the grid first (false, nothing done, when a cell is
// refused); a room made on an underlay is rebuilt from that underlay's
// latest core lines, a room typed without one is recalculated from its own
// lines. The room stays open.
bool RecalcOpenRoomFromCoreLines(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, int row);
// 全部屋再計算: every room of the room grid's rows 0 to rows - 2 (the last
// row is the empty one for a new room), counted as the grid counts them
// (among the rooms of `underlay` when one is shown), loaded, recalculated
// as 再計算 does and committed, row by row in order; `step` is told each
// row. Afterwards no room is open and, without an underlay shown, none is
// current.
void RecalcTabRooms(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, int rows, std::string underlay,
                    const std::function<void(int)>& step);
// Without an underlay shown, the underlay a recalculation loaded is let go
// again: the current lists emptied and no underlay current.
void LeaveRecalcUnderlay(CfEditor& e);

}  // namespace vorb
