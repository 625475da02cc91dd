// The structural summary tables of the memo's second print pattern,
// "集   計   表    < 躯 体 >　": the whole table (concrete, formwork, rebar
// and welds of a part or floor on one line) and the tables by kind
// (concrete and formwork, rebar and welds, welds only). Rows are the 15
// summary parts of the memo's totals (ctx.Totals, filled by
// MemoTotalResults) or, with Settings.TotalsByFloor, the floor entries in
// groups of 16 per page. Positions are device units of the landscape page.
#pragma once

#include "reports/draw/MemoPrint.h"

namespace vorb {

inline constexpr const char* kSummaryTitle = "集   計   表    < 躯 体 >　";

void PrintSummaryWhole(MemoPrintContext& ctx);
// Concrete and formwork: one combined page when neither list has more than
// five kinds, else separate tables for the ticked sheets.
void PrintSummaryConcrete(MemoPrintContext& ctx);
// Rebar (sheet 鉄筋) and weld (sheet 圧接) sections.
void PrintSummaryRebar(MemoPrintContext& ctx);
// Welds alone, printed when five or more weld kinds have counts.
void PrintSummaryWelds(MemoPrintContext& ctx);

}  // namespace vorb
