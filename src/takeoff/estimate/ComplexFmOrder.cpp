/*
 * Keeps each page's Enter orders in a lock record as the text "A\B\Zones" and moves the grid
 * cursor by an order's digits. Loading and storing share LockIndexOfPage. The cursor, click and
 * header rules read one digit per column through DigitAt, which treats columns outside the text as
 * '0'.
 */
#include "takeoff/estimate/ComplexFmOrder.h"

#include <algorithm>

namespace vorb {

namespace {

std::string OrderText(std::string s) {
  // The text is cut, then padded, so an order always has kFmOrderColumns digits: "12" becomes "12"
  // followed by zeros.
  s.resize(std::min<size_t>(s.size(), kFmOrderColumns));
  // A short stored text visits nothing in its missing columns.
  s.resize(kFmOrderColumns, '0');
  return s;
}

char DigitAt(const std::string& order, int col) {
  return col >= 0 && static_cast<size_t>(col) < order.size() ? order[static_cast<size_t>(col)] : '0';
}

}  // namespace

size_t LockIndexOfPage(int page) { return static_cast<size_t>(std::clamp(page, 0, 2)); }

FmPageOrder LoadPageOrder(const TComplexFmData& d, int page) {
  FmPageOrder o;
  const size_t i = LockIndexOfPage(page);
  // A missing record, like an empty text below, gives the all-zero defaults.
  if (i >= d.FmLockRecs.size()) return o;
  const std::string& t = d.FmLockRecs[i].Text;
  if (t.empty()) return o;
  const size_t s1 = t.find('\\');
  o.A = OrderText(t.substr(0, s1));
  // A text without a backslash sets A only.
  if (s1 == std::string::npos) return o;
  const size_t s2 = t.find('\\', s1 + 1);
  o.B = OrderText(t.substr(s1 + 1, s2 == std::string::npos ? std::string::npos : s2 - s1 - 1));
  // Zones takes the rest, further backslashes included.
  if (s2 != std::string::npos) o.Zones = t.substr(s2 + 1);
  return o;
}

void StorePageOrderDefault(TComplexFmData& d, int page, const FmPageOrder& o) {
  const size_t i = LockIndexOfPage(page);
  while (d.FmLockRecs.size() <= i) d.FmLockRecs.emplace_back();
  d.FmLockRecs[i].Text = o.A + "\\" + o.B + "\\" + o.Zones;
}

FmCellCursor AdvanceCursorByOrder(const FmCellCursor& c, const std::string& order, int gridRows, bool& grow) {
  grow = false;
  const char own = DigitAt(order, c.Col);
  // A '1' column is left only from its lower line.
  if (own == '1' && c.Line == 0) return FmCellCursor{c.Col, c.Row, 1};
  // Columns to the right, wrapping to the next row; the fourteenth step is
  // the cursor's own column of the next row.
  for (int k = 1; k <= kFmOrderColumns; ++k) {
    const int col = (c.Col + k) % kFmOrderColumns;
    // With 14 columns, step 3 from column 12 lands on column 1 of the next row.
    const int row = c.Row + (c.Col + k) / kFmOrderColumns;
    const char digit = DigitAt(order, col);
    if (digit == '0') continue;
    // gridRows - 1 is the index of the empty last row.
    if (row >= gridRows - 1) grow = true;
    return FmCellCursor{col, row, digit == '3' ? 1 : 0};
  }
  return c;
}

int ClickLine(int page, int col, const std::string& order) {
  const char digit = DigitAt(order, col);
  if (digit == '3') return 1;
  if (digit == '1' || digit == '2') return 0;
  const bool upperCol = col == 1 || (page >= 2 ? (col == 2 || col == 3 || col == 12 || col == 10) : IsTwoLineColumn(col));
  return upperCol ? 0 : 1;
}

char HeaderDigit(int page, int col, bool ctrl, int third) {
  char digit = ctrl ? '0' : (third <= 0 ? '2' : third == 1 ? '1' : '3');
  // Column 1 is '2' even with ctrl, and the page rules below also override ctrl.
  if (col == 1) return '2';
  if (page == kFmFittingsPage) {
    if (col != 2 && col != 3 && col != 7) digit = '3';
  } else if (page == kFmRelatedPage) {
    if (col == 5) digit = '3';
  } else {
    if (col == 10) digit = '0';
    else if (col != 2 && col != 3 && col != 12) digit = '3';
  }
  return digit;
}

bool IsTwoLineColumn(int col) { return col == 2 || col == 3 || col == 7; }

}  // namespace vorb
