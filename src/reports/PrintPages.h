// Page records of the print menu's run: the builders walk the rows of a
// level in index order over the range the run sets, take the rows whose
// grid cell is selected, stop where the page is full or its part or floor
// changes, mark the cells they reach, and gather the rows with the names
// of "Name.DB" and the totals of the page's subject.
//
// Quantities are fixed-point: 64-bit integers counting ten-thousandths.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "reports/PrintTables.h"

namespace vorb {

using Fix = int64_t;
Fix ToFix(double v);

// The floor × part grid of the print menu as the builders see it: cell
// (column, row) holds "" (not selected), "印刷" or a progress mark.
class PrintGridCells {
 public:
  virtual ~PrintGridCells() = default;
  virtual std::string Cell(int col, int row) const = 0;
  virtual void SetCell(int col, int row, const std::string& text) = 0;
};

inline constexpr const char* kPrintMark = "印刷";
// "レベルN\r印刷中" for levels 1-4.
std::string ProgressMark(int level);

// Grid column tested for a level-1 part code, and the columns it marks.
int Level1TestColumn(int32_t code);
std::vector<int> Level1MarkColumns(int32_t code);
// The grid columns level 1 marks together with a column: 地中大梁, 地中小梁,
// 大梁 and 小梁 share one sheet, and so do 床 and 土間; any other column
// stands alone.
std::vector<int> Level1LinkedColumns(int column);

bool Level1CellSelected(const PrintGridCells& g, int32_t part, int32_t floor);
bool GridCellSelected(const PrintGridCells& g, int32_t part, int32_t floor);
// mode 0 "印刷", 1 the level-1 progress mark.
void MarkLevel1Cell(PrintGridCells& g, int32_t part, int32_t floor, int mode);
// level 0 "印刷", 2-4 the level's mark, other values empty; 99999 addresses
// column 0 or row 0.
void MarkGridCell(PrintGridCells& g, int32_t part, int32_t floor, int level);

struct Level1Page {
  static constexpr int kRows = 60;
  bool End = true;
  std::string Title;
  std::array<int32_t, kRows> RowClass{}, RuleClass{};
  std::array<std::string, kRows> Name1, Name2, Name3, Formula, FormulaValue, Result, Remark;
};

// One page of levels 2 to 4 (18 member rows on level 2, 15 rows above).
struct QuantityPage {
  static constexpr int kMaxRows = 18;
  bool End = true;
  int Level = 2;
  std::string Unit, Title, Subtitle;
  bool RowsAreFloors = false;  // level 4: floor totals
  std::array<Fix, 3> Areas{};
  std::array<Fix, kMaxRows> No{}, Places{};
  std::array<std::string, kMaxRows> RowName;  // member name (level 2) or row name
  std::array<std::string, 5> ConcNames, FormNames;
  std::array<std::array<Fix, kMaxRows>, 5> Conc{}, Form{};
  std::array<std::array<Fix, kMaxRows>, 10> Earth{};
  std::array<std::string, 20> RebarNames;
  std::array<std::array<Fix, kMaxRows>, 20> Rebar{};
  std::array<int32_t, 20> RebarFlags{};
  std::array<Fix, 20> UnitWeights{}, LossRates{};
  std::array<std::string, 60> WeldNames;
  std::array<std::array<Fix, kMaxRows>, 60> Welds{};
  std::array<int32_t, 60> WeldFlags{};
  Fix TotalPlaces = 0;
  std::array<Fix, 5> TotalConc{}, TotalForm{};
  std::array<Fix, 10> TotalEarth{};
  std::array<Fix, 20> TotalRebar{}, TotalRebarKg{};
  std::array<Fix, 60> TotalWelds{};
};

// Order of a run (出力順序): 階別 or 部材別.
enum class PrintOrder { ByFloor, ByPart };

// The rows of one level in the index and key range of the run, and the
// position of the builder among them.
class PrintLevelCursor {
 public:
  PrintLevelCursor(const PrintTableData& data, int level, PrintOrder order);
  int Level() const { return level_; }
  // True when the level's rows follow Index1 (floor first).
  bool ByIndex1() const { return index1_; }
  size_t Size() const { return level_ == 1 ? l1_.size() : l2_.size(); }

 private:
  friend bool BuildLevel1Page(PrintLevelCursor&, PrintGridCells&, const std::string&, Level1Page&);
  friend bool BuildQuantityPage(PrintLevelCursor&, PrintGridCells&, const std::string&, const std::array<std::string, 4>&,
                                QuantityPage&);
  const PrintTableData& data_;
  int level_;
  bool index1_;
  std::vector<const PrintLevel1Row*> l1_;
  std::vector<const PrintLevel2Row*> l2_;
  size_t pos_ = 0;
};

// Builds the next page; false (and the page's End set) when no row is left.
bool BuildLevel1Page(PrintLevelCursor& cur, PrintGridCells& grid, const std::string& projectName, Level1Page& page);
// Levels 2-4. PrintTableError on a flag that is not a digit or a row that
// has no place on the page (naming its ﾚｺｰﾄﾞ序数).
bool BuildQuantityPage(PrintLevelCursor& cur, PrintGridCells& grid, const std::string& projectName,
                       const std::array<std::string, 4>& miscNames, QuantityPage& page);

}  // namespace vorb
