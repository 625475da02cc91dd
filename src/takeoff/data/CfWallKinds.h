// Wall kinds (line types) of the take-off window and their colours: the
// project's saved colours, extended by the wall materials the finishes
// schedule names, each coloured by keywords in its name; and the
// schedule's common wall materials offered in 共通壁種.
#pragma once

#include <array>
#include <optional>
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

// ---- The take-off window's same-axis wall kinds and line kinds ----

// Takes the same-axis wall kinds ("*LGS" or "＊LGS+ALC") of the wall
// materials (code 302) of the second schedule room set into CfWallHeaders,
// two entries per new kind ("□" kind, "Н" kind); a pair of kinds is taken
// only when neither exists. True when every kind outside "腰" carries a
// work-type code after "_" (none, empty or "X" counts as missing).
bool ImportScheduleWallKinds(TComplexFormulaData& d);
// The wall-kind list and its work-type codes side by side ("X" none),
// entries holding "腰" left out.
struct WallKindLists {
  std::vector<std::string> kinds, codes;
};
WallKindLists ListWallKinds(const TComplexFormulaData& d);
// The distinct wall-kind names of all rooms' lines in room order (the name
// in each entry's text), dummy walls and RC walls and columns left out: the
// wall kinds the 軸関連 tab works with.
std::vector<CfNamedEntryRec> CollectAxisTabWallKinds(const TComplexFormulaData& d);
// Whether the wall-kind list holds more entries than the wall headers hold
// kinds with a work type ("_"): the same-axis work types are then to be
// assigned (同軸材工種割当).
bool WallKindsLackWorkTypes(const TComplexFormulaData& d, size_t listed);

// The colour of a line kind: the first entry whose name before "\" equals
// name; 0 (black) when none does.
int32_t GetWallColorByName(const std::vector<CfNamedEntryRec>& colors, const std::string& name);
// The line-kind list: "空線(No Name)", "LT0=Dmy", then the kinds of the
// colour list but the grid-line kind.
std::vector<std::string> LineTypeItems(const TComplexFormulaData& d);
// The wall-face offset of a line kind whose text holds a thickness between
// two "/": half of it in one-decimal form ("RC壁/150/" gives "75.0").
std::optional<std::string> LineKindOffsetText(const std::string& item);
inline constexpr const char* kLineKindTwiceMsg = "この壁種は既に登録済みです。２重登録はできません。";
// Registers the line kind common (up to its "/") + name, coloured by its
// keywords. A name already registered is refused with its message (false).
bool RegisterLineKind(TComplexFormulaData& d, const std::string& common, const std::string& name);
// Entry i of the colour list takes a new colour (its name kept).
void SetLineKindColor(TComplexFormulaData& d, size_t i, int32_t colour);

}  // namespace vorb
