// The calculation memo without its widgets: loading one part and floor of
// a run's result files, the texts of the two display grids, the memo's own
// totalling pass in the order of its summary tables, the lines of the
// conditions page and the checks the print run makes before it prints.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/CalcMenuData.h"
#include "calc/basis/CalcRecords.h"
#include "calc/basis/LossRates.h"
#include "calc/basis/RunTotals.h"
#include "common/Files.h"

namespace vorb {

inline constexpr const char* kMemoNoDataMessage = "データがありません";
inline constexpr const char* kMemoNotCalculatedPrint = "計算がまだ済んでいません。印刷を中止します。";
inline constexpr const char* kMemoNotCalculatedWork = "計算がまだ済んでいません。作業を中断します。";

// What the display loads for one part (1-11) and floor entry.
struct CalcMemoLists {
  std::vector<Level1Line> Level1List;
  std::array<std::vector<Level2Rec>, 4> Level2Lists;
  BukkenMainBlock Bukken;
};

// Appends the part's level-1 lines and level-2 records (girders: FG, FB, G,
// B into lists 1-4; slabs: S, Do into lists 1-2) and reads the names
// block. A missing level file adds nothing; a missing or short names block
// or a damaged level file is a FileError naming the file.
void LoadMemoLevelFiles(const fs::path& workFolder, int32_t part, int32_t floor, CalcMemoLists& d);

using MemoRow = std::vector<std::string>;

// The level-1 grid: the caption row, then a row for every member header
// line and for every value line whose result is neither empty nor "0.00".
// Each row has 7 cells.
std::vector<MemoRow> MemoLevel1Rows(const std::vector<Level1Line>& lines);

// The level-2 grid: caption row, one row per record of lists 1-4 and the
// 合計 row; every row has Columns cells.
struct MemoLevel2Grid {
  std::vector<MemoRow> Rows;
  int32_t Columns = 0;
};
MemoLevel2Grid MemoLevel2Rows(const std::array<std::vector<Level2Rec>, 4>& lists, const BukkenMainBlock& names);

// --- the memo's totals ------------------------------------------------------------
// The summary parts of the memo's tables: 0 基礎, 1 基礎柱, 2 耐圧版,
// 3 地中大梁, 4 地中小梁, 5 柱, 6 大梁, 7 小梁, 8 床, 9 壁, 10 階段,
// 11-13 misc parts, 14 土間スラブ. The tables use the RunTotals layout
// with the part index in this order.
inline constexpr int32_t kMemoSummaryParts = 15;
std::string MemoSummaryPrefix(int32_t s);

// Reads the level-2 file of summary part s and floor into list (emptied
// first) and sets the [s][floor] cells of the four part-floor-kind tables
// to the sums of its records; a missing file gives zeros.
void AddLevel2KindFloor(const TotalsInput& in, int32_t s, int32_t floor, RunTotals& t,
                        std::vector<Level2Rec>& list);
// Rebuilds the concrete, formwork, rebar and weld tables of t from every
// floor entry and summary part; rates are the loss rates used (zero unless
// in.LossRateOn and the rate file exists). Earthwork tables are left alone.
void MemoTotalResults(const TotalsInput& in, RunTotals& t, LossRateArray& rates);

// --- print run --------------------------------------------------------------------

// What the conditions page shows: the last run's two condition blocks and
// the present settings of the items the blocks do not hold.
struct MemoConditionInputs {
  CalcConditionBlock C1;
  CalcCondition2Block C2;
  bool GirderBeamSeparate = true;
  std::string YoboriValue = "0.5";
  bool Column1mUp = false, GirderJointSpecial = false;
  int32_t GasJointPattern = 0;
  // Slab rule 1, slab rule 2, wall rule 1, wall rule 2.
  std::array<std::string, 4> RulePrefix;
  std::array<int32_t, 4> RuleTarget{};
  std::array<std::string, 4> ZatsuNames;  // misc parts 1-3 at [1..3]
};
std::array<std::string, 21> MemoConditionLines(const MemoConditionInputs& in);

// The start page of the page-number box: a whole number, blanks around it
// allowed; nullopt for anything else.
std::optional<int32_t> ParseMemoStartPage(const std::string& text);

// The floors and parts a print or export covers.
struct MemoRange {
  int32_t PartChoice = 0;  // 0 all parts
  int32_t FirstFloor = 1, LastFloor = 0;
  std::vector<int32_t> Parts() const;
};
// all: 全部; else the panel's part item and floor items (item j is floor
// entry floorCount - j).
MemoRange MemoRangeOf(bool all, int32_t partItem, int32_t fromItem, int32_t toItem, int32_t floorCount);

// The block files the print run and the exports read before they start.
struct MemoRunFiles {
  CalcConditionBlock C1;
  CalcCondition2Block C2;
  bool GirderBeamSeparate = true;
  std::string YoboriValue = "0.5";
  std::optional<BukkenMainBlock> Bukken;
  // The run's two wall-name prefixes of the misc parts (print run only).
  std::array<std::string, 2> WallPrefixes;
};
// The girder flag and the extra-excavation width, each from its file when
// present; then the condition blocks. Returns the message to show when a
// condition block is missing (empty when both are there): print is the
// print run, which names the same message for both files; the print run
// also reads the misc-routing options, whose absence means no prefixes.
std::string ReadMemoRunFiles(const fs::path& workFolder, bool print, MemoRunFiles& f);

}  // namespace vorb
