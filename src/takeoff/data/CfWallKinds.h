// Wall kinds (line types) of the take-off window and their colours: the
// project's saved colours, extended by the wall materials the finishes
// schedule names, each coloured by keywords in its name; and the
// schedule's common wall materials offered in 共通壁種.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "takeoff/data/CfData.h"

namespace vorb {

// The colour text of a wall material: the last keyword of the table its
// name holds decides; "clOlive" when it holds none.
std::string KeywordColourText(const std::string& name);

// The seven labelled values of a schedule room's parameter text ("a:" …
// "g:"), 0 when empty.
std::array<float, 7> ParseColonValue(const std::string& text);

// Rebuilds the common wall materials from the schedule's wall-kind files
// (read with the schedule): in index entries of group kind 3, rows whose
// name begins with "*", holds "/" and no "腰", each name once.
void LoadCommonWallKinds(TComplexFormulaData& d);
// The items of 共通壁種 (ComboBox10).
std::vector<std::string> CommonWallItems(const TComplexFormulaData& d);

// The line types derived from the schedule, in order, starting with the
// grid-line entry.
std::vector<CfNamedEntryRec> ScheduleWallKinds(const TComplexFormulaData& d);
// A saved colour text reduced to its first and last part around "\".
std::string FirstAndLastPart(const std::string& text);
// Common wall kinds, then "ComplexformulaWallColor.vrb" with the derived
// line types whose names it lacks added at the end.
void LoadWallKinds(TComplexFormulaData& d);

}  // namespace vorb
