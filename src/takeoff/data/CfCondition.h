// The auto-calculation settings of the take-off window, kept per project
// in the work folder's "FiniACCondition.txt" as one line of fourteen
// segments, each ending with "/"; the reader goes by position.
#pragma once

#include <string>

#include "takeoff/data/CfData.h"

namespace vorb {

// The settings line (without a line break).
std::string ConditionLine(const CfCondition& c);
// The settings of a line: segments past the end of the line take their
// missing-segment values; then 3 (CrossBeams) is ticked and the group
// lines set to 1 (壁線優先) whatever the line said.
CfCondition ParseConditionLine(const std::string& line);
// Reads the work folder's file, writing the defaults first when there is
// none, and fills the curtain and blind words.
void LoadACCondition(TComplexFormulaData& d);
// The file's text: the line and a line break.
std::string ConditionFileText(const TComplexFormulaData& d);
// 計算条件設定終了: writes the file at once. Throws FileError.
void SaveACCondition(const TComplexFormulaData& d);

}  // namespace vorb
