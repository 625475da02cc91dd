// Sheet records of the print menu: a page record turned into the finished
// texts of one printed sheet, with a flag telling an empty sheet, which
// is not printed and takes no page number.
#pragma once

#include <array>
#include <string>

#include "reports/PrintPages.h"

namespace vorb {

// The formula detail sheet: the page's rows with the texts their class
// shows; empty unless some row has a result.
struct Level1Sheet {
  bool Empty = true;
  std::string Title;
  std::array<int32_t, Level1Page::kRows> RowClass{}, RuleClass{};
  std::array<std::string, Level1Page::kRows> Name1, Name2, Name3, Formula, FormulaValue, Result, Remark;
};
Level1Sheet MakeLevel1Sheet(const Level1Page& page);

// The quantity sheet of levels 2 and 3: Rows member or named rows and,
// after them, the totals row of the page's subject.
struct QuantitySheet {
  static constexpr int kMaxRows = 19;
  bool Empty = true;
  int Level = 2;
  int Rows = 18;  // rows before the totals row: 18 on level 2, 15 on level 3
  std::string Unit, Title, Subtitle;
  std::array<std::string, kMaxRows> No, Name, Places;
  std::array<std::string, 5> ConcNames, FormNames;
  // Groups 0-4 concrete kinds, 5 their sum, 6-10 formwork kinds, 11 their sum.
  std::array<std::array<std::string, kMaxRows>, 12> Figure, Percent;
  std::array<std::string, 11> RebarNames;
  std::array<std::array<std::string, kMaxRows>, 11> Rebar;
  std::array<std::string, kMaxRows> Weight, WeightPercent;
  std::array<std::string, 11> WeightByKind;
  std::array<std::string, 8> WeldNames;
  std::array<std::array<std::string, kMaxRows>, 8> Weld;
  std::array<std::string, kMaxRows> WeldSum, WeldPercent;
};
QuantitySheet MakeQuantitySheet(const QuantityPage& page);

// Helpers of the sheets: a fixed-point product rounded to ten-thousandths
// (halves to even), a share in per cent (0 when the whole is 0), and the
// number texts of the cells (empty for 0).
Fix FixProduct(Fix a, Fix b);
Fix FixPercent(Fix part, Fix whole);
std::string FixText(Fix v, double pattern);
// Weld counts: pattern whole when the figure is whole, else withFraction.
std::string WeldText(Fix v, double whole, double withFraction);

}  // namespace vorb

namespace vorb {

// The level-4 grand total sheet: a main table row per part or floor and
// the type total, the weight chain of the rebar kinds, the building data,
// the structural ratios and, in part order, the earthwork by part group.
struct GrandTotalSheet {
  static constexpr int kRows = 15;
  bool Empty = true;
  std::string Unit, Title;
  bool RowsAreFloors = false;
  std::array<std::string, kRows> RowNames;
  std::array<std::string, 9> RebarNames;
  std::array<std::string, 4> WeldNames;
  // Rows 0-14 of the page and 15 the type total.
  struct MainRow {
    std::string C, CShare, F, FShare, W, WShare, FPerC, WPerC;
    std::array<std::string, 9> Rebar;
    std::array<std::string, 4> Weld;
  };
  std::array<MainRow, kRows + 1> Main;
  std::string TotalC, TotalF, TotalT, TotalS;
  // Kinds 1-8, then その他 (kinds 9-20), then the Kg計 column.
  std::array<std::string, 8> UnitWeight, LossRate;
  std::array<std::string, 10> Net, WithLoss, Counted;
  std::array<std::string, 3> Building;
  std::array<std::string, 9> Ratios;
  // Per earthwork kind: the seven part groups, then 土工事別計.
  struct EarthColumn {
    std::array<std::string, 8> Figure, Share;
    std::string Ratio;
  };
  std::array<EarthColumn, 10> Earth;
};
GrandTotalSheet MakeGrandTotalSheet(const QuantityPage& page);

// a / b in ten-thousandths, halves to even; 0 when b is 0.
Fix FixQuotient(Fix a, Fix b);

}  // namespace vorb

namespace vorb {

// The level-4 rebar and weld sheet by kind, in two halves: bar columns
// 1-10 with weld columns 1-20, then bar columns 11-20 with weld columns
// 21-40. Only flagged kinds take columns, packed in kind order.
struct RebarKindSheet {
  std::array<bool, 2> Empty{true, true};
  std::string Unit, Title;
  std::array<std::string, 15> RowNames;
  std::array<std::string, 20> BarNames;
  // Per bar column: rows 0-14, 15 Q, 16 unit weight, 17 N, 18 loss rate,
  // 19 L, 20 M.
  std::array<std::array<std::string, 21>, 20> Bars;
  // Rows 0-14 W(r), 15 N, 16 N, 17 sum of L, 18 T; shares of rows 0-15.
  std::array<std::string, 19> Weight;
  std::array<std::string, 16> WeightShare;
  std::array<std::string, 60> WeldNames;
  std::array<std::array<std::string, 16>, 60> Welds;  // rows 0-14, 15 the total
  std::array<std::string, 16> WeldSum, WeldShare;
};
RebarKindSheet MakeRebarKindSheet(const QuantityPage& page);

}  // namespace vorb

namespace vorb {

// The その他 breakdown of levels 2 and 3: rebar kinds 11-20 and weld kinds
// 8-57 that the flags mark as in use, in kind order. The first sheet has
// the rebar table and the first 33 weld kinds; further flagged weld kinds
// go on further sheets of 33 columns each.
struct OtherSheet {
  static constexpr int kMaxRows = 19;
  static constexpr int kWeldColumns = 33;
  bool Empty = true;
  int Level = 2;
  int Rows = 18;
  std::string Unit, Title, Subtitle;
  std::array<std::string, kMaxRows> No, Name, Places;
  std::array<std::string, 10> RebarNames;
  std::array<std::array<std::string, kMaxRows>, 10> Rebar;
  std::array<std::string, kMaxRows> Weight, WeightPercent;
  std::array<std::string, 10> WeightByKind;
  std::array<std::string, kWeldColumns> WeldNames;
  std::array<std::array<std::string, kMaxRows>, kWeldColumns> Weld;
  std::array<std::string, kMaxRows> WeldSum, WeldPercent;
};
std::vector<OtherSheet> MakeOtherSheets(const QuantityPage& page);

}  // namespace vorb

namespace vorb {

// The earthwork sheet of levels 2 and 3: the ten earthwork quantities per
// row with each one's share of its kind's total.
struct EarthworkSheet {
  static constexpr int kMaxRows = 19;
  bool Empty = true;
  int Level = 2;
  int Rows = 18;
  std::string Title, Subtitle;
  std::array<std::string, kMaxRows> No, Name, Places;
  std::array<std::array<std::string, kMaxRows>, 10> Figure, Percent;
};
EarthworkSheet MakeEarthworkSheet(const QuantityPage& page);

// The ten earthwork kinds as the sheets caption them.
extern const std::array<const char*, 10> kEarthCaptions;

}  // namespace vorb

namespace vorb {

// The level-4 earthwork sheet: concrete and formwork by type and the ten
// earthwork kinds per row, with shares of the grand totals, the type
// totals and the earthwork per building area.
struct TotalsEarthworkSheet {
  bool Empty = true;
  std::string Title;
  std::array<std::string, 15> RowNames;
  std::array<std::string, 12> GroupNames;  // concrete 1-5, 部材別計, formwork 1-5, 部材別計
  // Per group or kind: rows 0-14 and 15 the type total.
  std::array<std::array<std::string, 16>, 12> Group, GroupShare;
  std::array<std::array<std::string, 16>, 10> Earth, EarthShare;
  std::array<std::string, 10> EarthRatio;
};
TotalsEarthworkSheet MakeTotalsEarthworkSheet(const QuantityPage& page);

}  // namespace vorb
