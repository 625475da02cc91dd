// The small files of the take-off window: the memo grid ("MyMemo.csv"),
// the measuring unit ("MeasureUnit.txt"), the merged schedules
// ("ComplexformulaMergedFnList.txt"), the underlay folder
// ("DefaultWallPaperDirectory.txt") and the two lists every project shares
// in the program folder: the name filters of the fitting kinds
// ("FxEstimation.vrb") and the formula templates of the part tabs
// ("FxFormula.vrb").
#pragma once

#include <string>
#include <vector>

#include "takeoff/data/CfData.h"

namespace vorb {

// The memo file as cp932 bytes: one line per memo up to the last one that
// holds any text, each cell in double quotes (a quote inside doubled) and
// followed by a comma, CR LF after every line. Empty rows at the end are
// not written, so opening and closing adds none.
std::string MemoFileText(const std::vector<MemoRow>& rows);
// The memo grid of a file's text: one row per line (comma text: commas
// separate fields, and outside quotes blanks too; a quoted field loses its
// quotes and reads "" as "), empty rows at the end dropped, then the one
// empty row the grid keeps for the next memo.
std::vector<MemoRow> ParseMemoText(const std::string& cp932);
// One line as comma text.
std::vector<std::string> SplitCommaText(const std::string& line);
void LoadMemoFile(TComplexFormulaData& d);

// "MeasureUnit.txt": the selector's index; missing: 0. A first line that is
// no whole number is named in a message and the index is kept.
void LoadMeasureUnit(TComplexFormulaData& d);
std::string MeasureUnitText(const TComplexFormulaData& d);

// "ComplexformulaMergedFnList.txt": its first line, at most 180 bytes.
void LoadMergedFnList(TComplexFormulaData& d);
std::string MergedFnListText(const TComplexFormulaData& d);

std::string WallPaperFolderText(const TComplexFormulaData& d);

// The two shared lists, each with its defaults when it comes out empty.
void LoadFxFiles(TComplexFormulaData& d);

}  // namespace vorb
