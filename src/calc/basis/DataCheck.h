// The data check of a project's input before a run (データ照合): member-list
// bars given with a pitch below 100 mm, and names placed on the framing
// plans that the member lists do not hold. The calculation menu shows the
// two lists in its grids; the run only asks whether every name matched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/basis/CalcRun.h"

namespace vorb {

// A member-list record with bars at a pitch below 100 mm.
struct PitchFinding {
  std::string FloorName;  // empty for the lists that are not per floor
  std::string Kind;       // "基礎", "柱", "基礎柱", "梁", "耐圧版", "スラブ", "壁"
  std::string Name;
  std::string Pitches;    // "@75@50": every offending slot in slot order
};

// A name of a framing plan missing from the member lists; kind and name
// padded with leading blanks to 10 bytes, as the grid shows them.
struct MissingName {
  std::string FloorName;
  std::string Kind;
  std::string Name;
};

struct DataCheckResult {
  std::vector<PitchFinding> Pitches;
  std::vector<MissingName> Missing;
  bool NamesMatched = true;
  // False when the loading stopped (a damaged file or extra-concrete data
  // outside its plan, already reported); nothing was checked then.
  bool Loaded = true;
};

// Loads the member lists, framing plans, fittings and extra data of the run
// afresh and checks them. listAll (the data-check window): every missing
// name, each once per floor and section. Otherwise (before a run) the check
// stops at the first missing name with NamesMatched false.
DataCheckResult CheckPlanAgainstLists(CalcRun& run, bool listAll);
// The same checks on the inputs run already holds.
DataCheckResult CheckLoadedInputs(const CalcRun& run, bool listAll);

// The lines the window shows on its name grid when nothing is missing.
inline const std::vector<std::string> kAllNamesMatchedLines{
    "", "  照合が終了しました．．．", " ", " 伏図に入力されている部位名称は", " すべてリスト部に入力されています"};

}  // namespace vorb
