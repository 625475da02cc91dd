// The cell cursor of the fittings estimate's detail grid and the editing
// orders that Enter follows: one digit per grid column 0 to 13, "0" not
// visited, "1" both lines (upper, then lower), "2" upper line only, "3"
// lower line only.
#pragma once

#include <string>

#include "takeoff/estimate/ComplexFmData.h"

namespace vorb {

inline constexpr int kFmNoCell = 9999;

struct FmCellCursor {
  int Col = kFmNoCell, Row = kFmNoCell, Line = 0;  // line 0 upper, 1 lower
  bool Exists() const { return Row < 9000; }
  bool operator==(const FmCellCursor&) const = default;
};

struct FmPageOrder {
  std::string A = std::string(kFmOrderColumns, '0');
  std::string B = std::string(kFmOrderColumns, '0');
  std::string Zones;  // the texts of the three zone boxes
};

// The lock record of a page: 0 fittings, 1 related, 2 every user page.
size_t LockIndexOfPage(int page);
// The orders of the shown page from its lock record (14 zeros for an empty text).
FmPageOrder LoadPageOrder(const TComplexFmData& d, int page);
void StorePageOrderDefault(TComplexFmData& d, int page, const FmPageOrder& o);

// The cell after Enter. Sets grow when the cursor moves onto the empty
// last grid row (gridRows counts it). An order of zeros leaves it.
FmCellCursor AdvanceCursorByOrder(const FmCellCursor& c, const std::string& order, int gridRows, bool& grow);

// The line a click on column col starts on.
int ClickLine(int page, int col, const std::string& order);

// The digit a header click gives column col: ctrl "0", else by the third
// of the cell (0 left "2", 1 middle "1", 2 right "3"), then forced by the
// column's kind on that page.
char HeaderDigit(int page, int col, bool ctrl, int third);

// Two-line columns of the editor on every page.
bool IsTwoLineColumn(int col);

}  // namespace vorb
