// The current underlay's core-line data stored back into the project's lists
// of all underlays (before another underlay is loaded and before every save),
// the deletion of the shown underlay's data or of every underlay's, the
// counters of the core-line data and the exclusion of picked core lines.
#pragma once

#include <array>
#include <string>

#include "takeoff/data/CfData.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

inline constexpr const char* kKeepImageForRooms = "この壁紙をベースに部屋が作成されているため部屋確認用に壁紙は残します。";
inline constexpr const char* kKeepSharedLinesToo =
    "また、この壁紙で作成された芯線組データは他壁紙データと共有しているため芯線組データも残します。";
inline constexpr const char* kDropUnsharedLines =
    "しかし、この壁紙で作成された芯線組データは他壁紙と共有していないため削除します。";
inline constexpr const char* kKeepSharedLines =
    "この壁紙で作成された芯線組データは他壁紙とデータ共有しているため芯線組データは残します。";
inline constexpr const char* kDropImageNoRooms = "しかし、この壁紙をベースに部屋が作成されていないため壁紙は削除します。";

// The core-line set an underlay record uses: its main's for an older
// sub-underlay ("…Sb-…\\main"), otherwise its set name (its own name when
// that is empty).
std::string SetOfUnderlay(const CfUnderlayRec& u);
// The name the current grid lines belong to: the core-line set's name they
// were loaded under; without one, the current underlay's set name (an older
// sub-underlay "…Sb-…\main" gives its main's name).
std::string CurrentGridOwner(const TComplexFormulaData& d, const CfEditor& e);
// The current grid lines replace the stored ones of their owner (stored
// after the others); nothing happens while there are none.
void SplitUnderlayGridLines(TComplexFormulaData& d, const CfEditor& e);
// The current core-line set with its lines first, then the other sets; the
// current openings first, then the others; the other beams, then the
// current placed beams; every set and opening stored as not in use. Then
// the current lists are emptied. Without a current set only the emptying.
void SwapUnderlayCoreData(TComplexFormulaData& d, CfEditor& e);
// Empties the current grid lines, set, core lines and openings.
void FreeCurrentCoreData(CfEditor& e);
// 表示芯線ﾃﾞｰﾀ抹消 (the question is the caller's): deletes the shown
// underlay's image record unless rooms were made on it, and its core-line
// data unless other underlays share them, saying which it keeps.
void DeleteUnderlayCoreData(TComplexFormulaData& d, CfEditor& e);
// 全壁紙・芯線組抹消 (the question is the caller's): keeps only the
// underlays named after a core-line set with rooms; every grid line, set,
// core line, opening on core lines and sub-underlay goes.
void DeleteAllUnderlayData(TComplexFormulaData& d, CfEditor& e);
// The three counter texts (CLData, GBData, FXData); zeros unless counting.
std::array<std::string, 3> CoreLineCounts(const TComplexFormulaData& d, const CfEditor& e, bool counting);
// Picked current core lines switch their exclusion; on 断熱他 an excluded
// line's name carries "Excl" in front.
void ToggleCoreLineExclusion(CfEditor& e);

}  // namespace vorb
