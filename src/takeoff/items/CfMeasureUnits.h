// Units of measure of the item rows and the facility lines of the open
// room: which kind of pick on the plan a unit asks for (a counted point, a
// length, an area, a volume), and the facility line picked into a
// miscellaneous material's formula taken back out of it.
#pragma once

#include <optional>
#include <string>

#include "takeoff/items/CfEditor.h"

namespace vorb {

enum MeasureKind { kMeasureCount = 0, kMeasureLength = 1, kMeasureArea = 2, kMeasureVolume = 3, kMeasureUnknown = 9999 };

inline constexpr const char* kUnknownUnitMsg = "計測単位が判別できません。一般的な計測単位をご利用ください。";
inline constexpr const char* kFacilityTermMissingMsg =
    "指定された材料は雑登録されていません。\r\n対象雑材は手動削除されている可能性があります。";

// The kind of a unit text; an unknown one is named in a notice.
int RecognizeMeasureUnit(const std::string& unit);

// The formula without its first "+"-separated term equal to term (whole
// terms only: "1" is no term of "2.10"); nothing when there is none.
std::optional<std::string> RemoveFormulaTerm(const std::string& formula, const std::string& term);

// The first facility line marked by the pointer, taken out of the formula
// of its material row (the first item row whose name holds the line's
// material text): the row (-1 when no row names it) and the formula left.
// Nothing when no line is marked; nothing, after the notice, when the
// line's term is not in the formula.
struct FacilityTermRemoval {
  int row = -1;
  std::string formula;
};
std::optional<FacilityTermRemoval> TakeMarkedFacilityTerm(const CfEditor& e, bool& marked);

// The material row takes the formula and the quantity, the rows of its
// layer under it (up to the closing "↑") the quantity.
void SetLayerQuantity(CfEditor& e, int row, const std::string& formula, float quantity);

// The marked facility lines leave the open room; the others keep their order.
void DropMarkedFacilityLines(CfEditor& e);

}  // namespace vorb
