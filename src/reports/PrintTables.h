// The three print tables of the work folder as the print menu reads them:
// "Name.DB" (one record of names, weights, flags and floor names),
// "ﾚﾍﾞﾙ1.DB" (the formula detail lines) and "ﾚﾍﾞﾙ2.DB" (the member lines,
// the part-and-floor totals and the totals over all floors or parts).
//
// This unit holds the rows in memory, the statement texts that create the
// tables, and the gathering of a finished calculation run into rows; the
// database files themselves are reached on the Qt side
// (reports/forms/PrintMenuTables).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorb {

struct RunTotals;

inline constexpr const char* kPrintNameTable = "Name.DB";
inline constexpr const char* kPrintLevel1Table = "ﾚﾍﾞﾙ1.DB";
inline constexpr const char* kPrintLevel2Table = "ﾚﾍﾞﾙ2.DB";
// Floor or part code standing for all floors or all parts.
inline constexpr int32_t kAllCode = 99999;
inline constexpr int kPrintParts = 15;  // grid columns 1-15
// The fixed parts of grid columns 1-12; columns 13-15 are the
// miscellaneous parts the user names.
inline constexpr std::array<const char*, 12> kPrintPartNames = {"基礎", "基礎柱", "耐圧版", "地中大梁", "地中小梁", "柱",
                                                                "大梁", "小梁",   "床",     "土間",     "壁",   "階段"};
inline constexpr int kPrintWelds = 57;

// A database failure or a row the reports cannot place; the text is the
// message the user reads.
struct PrintTableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct PrintNameRow {
  std::string Unit;  // 単位区分: "1" = rebar in kilograms
  std::array<std::string, 5> ConcNames, FormNames;
  std::array<double, 3> Areas{};  // 建築面積, 延床面積, 施工面積
  std::array<std::string, 20> RebarNames;
  std::array<double, 20> UnitWeights{}, LossRates{};
  std::array<std::string, kPrintWelds> WeldNames;
  std::string RebarFlags, WeldFlags;  // one digit per kind
  std::array<std::string, 100> FloorNames;
  int32_t FloorCount = 0;
};

struct PrintLevel1Row {
  int32_t Key = 0;
  int32_t Part = 0;  // level-1 part code 1-11
  std::string PartName;
  int32_t Floor = 0;
  std::string FloorName;
  int32_t Order = 0;      // 明細区分1
  int32_t LineClass = 0;  // 明細区分2
  std::string Name1, Name2, Name3, Formula, FormulaValue, Result, Remark;
};

struct PrintLevel2Row {
  int32_t Key = 0;
  int32_t Level = 0;  // 2, 3 or 4
  int32_t Part = 0;   // 1-15 or kAllCode
  std::string PartName;
  int32_t Floor = 0;  // floor entry or kAllCode
  std::string FloorName;
  int32_t No = 0;
  std::string Name;
  int32_t Places = 0;
  std::array<double, 5> Conc{}, Form{};
  std::array<double, 10> Earth{};
  std::array<double, 20> Rebar{}, RebarKg{};
  double RebarKgSum = 0;
  std::array<double, kPrintWelds> Welds{};
};

struct PrintTableData {
  bool HasName = false;  // "Name.DB" holds its record with key 1
  PrintNameRow Name;
  std::vector<PrintLevel1Row> Level1;
  std::vector<PrintLevel2Row> Level2;
};

// The statement lines that create each table, in order.
std::vector<std::string> NameTableLines();
std::vector<std::string> Level1TableLines();
std::vector<std::string> Level2TableLines();

// A table's field names in creation order (the words before the types).
std::vector<std::string> FieldNamesOf(const std::vector<std::string>& createLines);

// Index name and its fields, separated by ";".
struct PrintIndex {
  const char* Name;
  const char* Fields;
};
std::vector<PrintIndex> Level1Indexes();
std::vector<PrintIndex> Level2Indexes();

// Level-1 part code of a calculation part (1 基礎 … 11 misc 3).
int32_t Level1CodeOfCalcPart(int32_t calcPart);

// What a finished run leaves for the print tables: the names of
// "BukkenMain.vrb", the detail lines of every part and floor (lines whose
// result is "" or "0.00" left out, headings kept), the level-2 records as
// member lines and the totals as level-3 and level-4 rows. miscNames are
// the three miscellaneous part names (element 0 unused).
PrintTableData GatherRunPrintData(const std::filesystem::path& workFolder, const RunTotals& totals,
                                  const std::array<std::string, 4>& miscNames);

}  // namespace vorb
