// What the calculation memo's print runs and CSV exports read besides the
// run totals: the print-run state the memo form sets (numbering, start
// page, page counter, level-4 rows by floor, girders apart, Ton display,
// date, the ticked sheets) and the names and figures of the run (project,
// floors, misc parts, kind names, unit weights, loss rates, weld labels,
// building areas). The memo form fills both; no routine reads a widget.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vorb {

// Items of the memo's sheet list.
enum MemoSheetItem : int32_t {
  kSheetGrandTotal = 0,  // 一括表
  kSheetConcrete = 1,
  kSheetFormwork = 2,
  kSheetEarthwork = 3,
  kSheetRebar = 4,
  kSheetWelds = 5,
};

struct MemoSettings {
  bool MemoPageNumbering = false;  // print page numbers
  int32_t MemoStartPage = 1;       // number of the run's first page
  int32_t MemoPageCount = 0;       // pages printed so far in the run
  bool TotalsByFloor = false;      // level-4 rows per floor instead of per part
  bool GirdersApart = true;        // large and small girders totalled apart
  bool TonDisplay = false;         // rebar weights in t
  bool RebarInKg = false;          // the run's rebar unit is kg (else m)
  bool PrintDate = false;          // every page prints DateText
  std::string DateText;            // "yyyy/mm/dd hh:nn:ss"
  std::array<bool, 6> Sheets{};    // MemoSheetItem entries ticked
};

// Names and figures of one run (UTF-8 texts).
struct MemoRun {
  std::filesystem::path WorkFolder;
  std::string ProjectName;
  int32_t FloorCount = 0;
  std::array<std::string, 101> FloorNames;  // floor entries 1..100
  std::array<std::string, 4> MiscNames;     // misc parts 1..3
  std::array<std::string, 100> ConcNames, FormNames;  // kinds 0..99
  std::array<std::string, 101> RebarNames;  // rebar kinds 0..100 (0 blank)
  std::array<std::string, 101> GradeNames;  // rebar kinds 1..100
  std::array<float, 101> UnitWeights{};     // kg/m, rebar kinds 1..100
  std::array<float, 101> LossRates{};       // percent, rebar kinds 1..100
  std::array<std::string, 58> GasLabels;    // weld labels 1..57
  std::array<std::string, 3> Areas;         // building, total floor, construction
  // Name prefixes of the misc parts' members that are walls.
  std::array<std::string, 2> MiscWallPrefixes;
};

}  // namespace vorb
