// The exterior kinds of core lines (0 outer wall, 1 balcony or corridor,
// 2 parapet or roof; the Int32 at 68 of a core line): the core lines of the
// current underlay that do not serve the chosen kind are held aside and put
// back, and the outer-frame reference is built from the outer-wall rooms of
// an underlay: their closed outlines, numbered, each with its plan area.
#pragma once

#include <string>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

inline constexpr const char* kNoOuterFrameNotice =
    "現在使用中の壁紙ではまだ外壁フレーム（＝外部計算）が作成されていません。\r\n"
    "外壁フレームはパラペット（屋根フレーム）を作成する時の参照線として使用します。\r\n"
    "現壁紙で外壁フレームを作成するか、あるいは外壁フレーム作成済みの別壁紙を選択してください。";

// Puts the held core lines back behind the shown ones and empties the hold.
void RestoreHeldCoreLines(CfEditor& e);
// Keeps in the current core lines those of the kind chosen on the 外部 tab
// (page 1; item 0 or none: the outer wall, 1: the outer wall and balconies,
// 2: parapets alone; any other tab: the outer wall) in their order, and
// holds the others. Every line's work mark is cleared. Restore first: the
// hold is emptied here.
void SplitCoreLinesByExteriorKind(CfEditor& e, int page, int item);
// The split of the outer wall, on any tab.
inline void HoldNonOuterCoreLines(CfEditor& e) { SplitCoreLinesByExteriorKind(e, 0, 0); }

// Whether a room is an outer-wall frame room of the underlay: made on it,
// on the 外部 tab, of exterior kind 0.
bool IsOuterFrameRoomOf(const CfRoomRec& r, const std::string& underlay);
// Whether the underlay has one.
bool HasOuterFrameRoom(const TComplexFormulaData& d, const std::string& underlay);

// FrameSegsA := the outlines of the outer-wall frame rooms of the current
// underlay and of the given one (an empty name takes rooms without an
// underlay name), in room order: the room's lines with nearly collinear
// runs merged, every segment of frame n carrying index n, the first one the
// frame's plan area × 1000 as its value.
void BuildOuterFrameReference(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, const std::string& current,
                              const std::string& given);

}  // namespace vorb
