// The foundation-beam joint reinforcement (地中梁の基礎接合部の補強) of one
// specification type: the three limits of the extra concrete height D and
// four bar groups (sketch 1: 縦Ａ; sketch 2: 縦Ａ, 縦Ｂ, 横Ｃ), each with its
// rebar kinds, length formula and count or pitch. The joint sub-form edits
// the program-wide table in place through these routines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/Formula.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"

namespace vorb {

inline constexpr const char* kHokyoCaption = "地中梁の基礎接合部の補強";
inline constexpr const char* kHokyoBadCharMessage = "使用できない文字が表記されています";
inline constexpr const char* kHokyoBadFormulaMessage = "式の表記が正しくありません";
inline constexpr const char* kHokyoDivideMessage = "ゼロによる除算はできません";

// Group g is 1..4; its default mode when it has no kinds: counted bars for
// groups 1 and 2, a pitch for groups 3 and 4.
uint8_t HokyoDefaultMode(int32_t group);

// The count cell's text: "@" and the pitch, or "本" and the count (with
// "." and the second count for two kinds); a group without kinds shows the
// sign alone and its mode goes back to the default.
std::string HokyoCountText(FgHokyoBarRec& bar, int32_t group);
// The kinds cell's text.
std::string HokyoKindText(const FgHokyoBarRec& bar, RebarNames names);
// The label of a count row by the group's mode: "　@" or "　本".
std::string HokyoCountLabel(const FgHokyoBarRec& bar);

// Limits: edit 11 (lower of sketch 1), 12 and 21 (the middle limit, both),
// 22 (upper of sketch 2). A number below 0 or above 99 becomes 0; a text
// that is not a number is refused (message) and nothing is stored. Returns
// the value stored.
enum class HokyoLimit { Lower, Middle, Upper };
std::optional<float> EnterHokyoLimit(ShiyoFgHokyoRec& rec, HokyoLimit which, const std::string& text);
std::string HokyoLimitText(float value);

// Kinds row: the pair named by the text and the number of kinds; returns
// the cell's text.
std::string EnterHokyoKinds(FgHokyoBarRec& bar, const std::string& text, RebarNames names);
// Length row: the formula when its characters and syntax are right and it
// evaluates, else empty (with its message).
std::string CheckHokyoFormula(const std::string& text, TFormula& formula);
std::string EnterHokyoFormula(FgHokyoBarRec& bar, const std::string& text, TFormula& formula);
// Count row: count or pitch by the group's mode; returns the cell's text.
std::string EnterHokyoCount(FgHokyoBarRec& bar, int32_t group, const std::string& text);
// Space on a count row: switches between counted bars and a pitch and
// returns the row's new label ("ピッチ" or "  本").
std::string ToggleHokyoMode(FgHokyoBarRec& bar);

// "標準値に設定" and "設定解除" for one type's record.
void SetHokyoStandard(ShiyoFgHokyoRec& rec, RebarNames names);
void ClearHokyo(ShiyoFgHokyoRec& rec, RebarNames names);

}  // namespace vorb
