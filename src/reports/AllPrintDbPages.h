// The printout of the merged print tables: the project list and the merged
// level-4 totals read into two page records, and the finished texts of the
// four sheets made from them (the project list, the grand total by part,
// concrete, formwork and earthwork by kind, rebar and welds by kind). A
// sheet whose figures are all zero is empty: it is not printed and takes no
// page number.
#pragma once

#include <array>
#include <string>

#include "reports/AllPrint.h"
#include "reports/PrintPages.h"
#include "reports/PrintTables.h"

namespace vorb {

inline constexpr int kMergedParts = 15;

// The listed projects as printed, packed: rows without a name are skipped.
struct AllPrintNamePage {
  std::string Title = "選択物件一覧表";
  std::array<std::string, kAllPrintRows> No, Names, Locations;
};
AllPrintNamePage MakeAllPrintNamePage(const AllPrintList& list);

// The merged totals as printed; slot s holds part s + 1 (基礎 … misc part
// 3). Quantities in ten-thousandths.
struct AllPrintDataPage {
  bool Empty = true;  // no level row read
  std::string Unit;   // "1": rebar quantities in kilograms
  std::string Title = "総集計表";
  std::array<Fix, 3> Areas{};  // building, total floor, construction
  std::array<std::string, 5> ConcNames, FormNames;
  std::array<std::array<Fix, kMergedParts>, 5> Conc{}, Form{};
  std::array<std::array<Fix, kMergedParts>, 10> Earth{};
  std::array<std::string, 20> RebarNames;
  std::array<std::array<Fix, kMergedParts>, 20> Rebar{};
  std::array<int, 20> RebarFlags{};
  std::array<Fix, kMergedParts> RebarKg{};
  std::array<Fix, 20> NetKg{}, LossKg{};  // per kind, summed over the projects
  std::array<std::string, kPrintWelds> WeldNames;
  std::array<std::array<Fix, kMergedParts>, kPrintWelds> Welds{};
  std::array<int, kPrintWelds> WeldFlags{};
};
// From the merged tables: the name row and the level-4 rows over all
// floors of parts 1-15, in part order (a part without a row stays zero).
AllPrintDataPage MakeAllPrintDataPage(const PrintTableData& merged);

// Captions of the 15 part rows; misc: the misc part names at [1..3].
std::array<std::string, kMergedParts> MergedPartCaptions(const std::array<std::string, 4>& misc);

struct ProjectListBlock {
  bool Flag = false;
  std::string Title;
  std::array<std::string, kAllPrintRows> No, Names, Locations;
};
ProjectListBlock FillProjectListBlock(const AllPrintNamePage& page);

// Rows 0-14 are the parts, row 15 the total.
inline constexpr size_t kMergedRows = kMergedParts + 1;

struct MergedGrandTotalSheet {
  bool Empty = true;
  std::string Unit, Title;
  std::array<std::string, kMergedParts> RowNames;
  std::array<std::string, 8> RebarNames;
  std::array<std::string, 3> WeldNames;  // kinds 4, 5, 6
  struct Row {
    std::string C, CShare, F, FShare, Kg, KgShare, FPerC, KgPerC;
    std::array<std::string, 9> Rebar;  // kinds 1-8, その他
    std::array<std::string, 4> Weld;   // kinds 4-6, その他
  };
  std::array<Row, kMergedRows> Main;
  std::array<std::string, 4> Totals;  // concrete, formwork, counted t, welds
  // Kinds 1-8, その他, Kg計.
  std::array<std::string, 10> Net, WithLoss, Counted;
  std::array<std::string, 3> Areas;
  std::array<std::string, 6> Ratios;
  // Per earthwork kind: seven part groups and the kind's total.
  struct EarthColumn {
    std::array<std::string, 8> Figure, Share;
  };
  std::array<EarthColumn, 10> Earth;
};
MergedGrandTotalSheet MakeMergedGrandTotalSheet(const AllPrintDataPage& page, const std::array<std::string, 4>& misc);

struct MergedEarthworkSheet {
  bool Empty = true;
  std::string Unit, Title;
  std::array<std::string, kMergedParts> RowNames;
  std::array<std::string, 5> ConcNames, FormNames;
  // Groups 0-4 concrete kinds, 5 their sum, 6-10 formwork kinds, 11 their
  // sum; then the ten earthwork kinds.
  std::array<std::array<std::string, kMergedRows>, 12> Figure, Share;
  std::array<std::array<std::string, kMergedRows>, 10> Earth, EarthShare;
};
MergedEarthworkSheet MakeMergedEarthworkSheet(const AllPrintDataPage& page, const std::array<std::string, 4>& misc);

// Two sheets: rebar positions 1-10 with weld positions 1-20, then rebar
// positions 11-20 with weld positions 21-40; a position is the next kind
// switched on, in kind order.
struct MergedRebarSheet {
  std::array<bool, 2> Empty{true, true};
  std::string Unit, Title;
  std::array<std::string, kMergedParts> RowNames;
  struct Half {
    std::array<std::string, 10> RebarNames, Net, WithLoss, Counted;
    std::array<std::array<std::string, kMergedRows>, 10> Rebar;
    std::array<std::string, 20> WeldNames;
    std::array<std::array<std::string, kMergedRows>, 20> Welds;
  };
  std::array<Half, 2> Sheets;
  // Shown on both sheets.
  std::array<std::string, kMergedRows> Kg, KgShare, WeldSum, WeldShare;
  std::string NetSum, WithLossSum, CountedSum;
};
MergedRebarSheet MakeMergedRebarSheet(const AllPrintDataPage& page, const std::array<std::string, 4>& misc);

}  // namespace vorb
