// The merged total sheets of several projects, titled
// "部位別総集計表＜統合＞": the grand total by part, concrete, formwork and
// earthwork by kind, and rebar and welds by kind. All pages are landscape
// pages of one document.
#pragma once

#include <array>
#include <string>

#include "reports/AllPrint.h"
#include "reports/draw/MemoPrint.h"

namespace vorb {

// The names of misc parts 1-3 at [1..3].
using MiscPartNames = std::array<std::string, 4>;

// Part table, rebar summary, grouped earthwork and building data: one page.
void DrawAllPrintGrandTotal(MemoPageTarget& target, const AllPrintTotals& t, const MiscPartNames& misc);
// Concrete and formwork by kind (five kinds a page) and earthwork by part.
void DrawAllPrintConcForm(MemoPageTarget& target, const AllPrintTotals& t, const MiscPartNames& misc);
// Rebar by kind (ten kinds a page) and welds by kind (ten a page); no page
// when no rebar kind has a total. t's weld grand total is recomputed from
// the weld kinds.
void DrawAllPrintRebarKinds(MemoPageTarget& target, AllPrintTotals& t, const MiscPartNames& misc);
// The three in that order.
void DrawAllPrintSheets(MemoPageTarget& target, AllPrintTotals& t, const MiscPartNames& misc);

}  // namespace vorb
