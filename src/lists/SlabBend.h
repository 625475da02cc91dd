// End-zone formulas of pressure slabs and slabs, the detection of bend bars
// from the top and bottom bars of the rebar grid, and the step of the list
// editor to the floor above.
#pragma once

#include <cstdint>
#include <string>

#include "common/Formula.h"
#include "lists/LstFiles.h"

namespace vorb {

inline constexpr const char* kZoneBadCharTail = " は使用できません。初期値に戻します。";
inline constexpr const char* kZoneEndNotPositiveMessage = "端部の計算がゼロかマイナス値になる可能性があります。";
inline constexpr const char* kZoneMiddleNotPositiveMessage = "中央部の長さがゼロかマイナス値になる可能性があります。";
inline constexpr const char* kDefaultZoneText = "S/4";
inline constexpr const char* kNoColumnsForBColumnMessage =
    "柱の入力がありません。柱の入力が終了後、基礎柱入力ができます。";

// Value of an end-zone formula for the nominal panel S = 8, L = 10 (metres);
// a formula the evaluator refuses gives 0, a division by zero is reported
// and gives 0.
float EvalZoneFormula(TFormula& f, const std::string& text);

// Leaving an end-zone box: the text upper-cased, or "S/4" after the
// message when it holds a character other than digits, "()*+-./", S and L;
// a value that leaves no end zone or no middle strip (S and L taken as 8)
// is reported and kept. Returns the text for the box and the record.
std::string CheckEndZoneText(TFormula& f, const std::string& text);

// The bend bars of one side (1 short, 2 long) of the pressure slab or slab
// edit copy: 0 none, 1 bend bars, 2 reverse bend bars.
int32_t DetectBendBars(TFormula& f, const LstEditCopies& e, int32_t kind, int32_t side);

// Clears the bend and reverse-bend marks of the side and sets the one
// DetectBendBars finds; other kinds are left alone (result 0).
int32_t UpdateBendChecks(TFormula& f, LstEditCopies& e, int32_t kind, int32_t side);

// 上階へ: registers the record shown (a new one is dropped), moves curFloor
// to the floor above with the wrap of the kind, sets LstIndex to the new
// record position (base columns: the last one of the floor, after a message
// when there is none) and loads that record into the edit copy. Returns the
// item of the floor selectors (floorCount - new floor).
int32_t StepFloorUp(LstEditorState& st, int32_t& curFloor, int32_t floorCount, int32_t basementFloors);

}  // namespace vorb
