// Quantity formulas of item rows that name measures of the edited room:
// per room line (L3, WH2, or a list L[1+2+5]) and for the whole room (CH,
// HTA, VTA …). The checker puts the current values in place of the names
// and refuses, with its reason, what the evaluator must not see. Also the
// one checked evaluation of a formula and the in-place apply of the grid.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/Formula.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

inline constexpr const char* kFormulaCompareMsg =
    "VorbFNが自動作成し、不等号<>を含む式は変更できません。\r\nまた、不等号<>を計算式で使用することはできません。";
inline constexpr const char* kFormulaFormMsg = "計算式の書き方が間違っています。Checkをお願いします。";
inline constexpr const char* kFormulaPtMsg = "計算式に存在しない平面Pt#番号が記入されています。Checkをお願いします。";
inline constexpr const char* kFormulaCharMsg = "計算式に使用できない文字が含まれています。Checkをお願いします。";

// The room's own measures as the window shows them: the ceiling height
// and waist-wall height boxes, and the measure check boxes' captions
// ("周囲長=24.000"; the value is what follows the first "=").
struct CfRoomMeasureTexts {
  std::string ceilingHeight, waistHeight;
  std::string perimeter, waistTrim, planArea, wallArea, waistWallArea, upperWallArea;
};

// The expanded formula; nothing when refused (the reason has been shown).
std::optional<std::string> CheckFormulaText(const std::string& text, const std::vector<CfLineRec>& lines,
                                            const CfRoomMeasureTexts& room);

// Evaluates text; nothing, with a message naming the row, when the
// evaluator refuses it or gives no finite value.
std::optional<double> EvalFormulaChecked(TFormula& f, const std::string& text, const std::string& rowName);

// Stores the grid of the active part into the room's rows in place of
// that part's rows (appended when it had none); nothing happens when both
// texts equal the remembered one. False, the rows untouched, when a cell
// is refused.
bool ApplyFormulaEdit(CfEditor& e, const std::string& remembered = std::string(),
                      const std::string& formulaBox = "ComplexFormula", const std::string& nameBox = std::string());
// The sub-part of the nearest small-part heading above row r, or 10.
int SubPartAbove(const CfGrid& g, int r);

}  // namespace vorb
