// The sheets of the totals window built from the totals: the work-type
// sheet with prices and subtotals (view 1), the room sheets across and down
// (views 2 and 3), the type-detail sheet (view 4), the raw result rows
// (view 7) and the cost summary beside them.
#pragma once

#include <array>
#include <string>

#include "takeoff/totals/ShukeiData.h"

namespace vorb {

// True when the text holds a part word whose item of CheckListBox1 is ticked.
bool IsPrefixedPart(const ShukeiSettings& s, const std::string& text);
// The quantity text by the rounding position (1 to 4; anything else 3).
std::string QuantityText(const std::string& position, float value);
// A subtotal rounded by the 端数 setting (10 → hundreds, 100 → thousands …).
int64_t SubtotalRounded(double sum, int setting);
// A cell's number: empty gives 0; false for a text that is no number.
bool CellNumber(const std::string& text, double& value);

// Views 1 and 2: groups, builds the totals and fills the sheet; false
// (after its message) when nothing is there to show.
bool ShowKoujiSheet(TFiniShukeiData& d, int view);
// Amounts and subtotals of views 1 and 4.
void SetUnitPriceIfRegistered(TFiniShukeiData& d, int view);
// View 1: the amount of the row after its price changed, its heading's
// subtotal (not rounded) and the cost summary. False (after a message)
// when the price is no number.
bool RecalcRowAmount(TFiniShukeiData& d, int row);
// The cost summary of views 1 and 4 (the header of view 6).
void DisplayCostSumInEachConst(TFiniShukeiData& d, int view);

// Views 2 and 3.
bool ShowRoomSheetAcross(TFiniShukeiData& d);
void ShowRoomSheetVertical(TFiniShukeiData& d);
// View 4.
void ShowTypeSheet(TFiniShukeiData& d);
// View 7.
void ShowRawDataSheet(TFiniShukeiData& d);

// The headers of the work-type sheet by order.
const std::array<const char*, 13>& KoujiHeaders(int order);

}  // namespace vorb
