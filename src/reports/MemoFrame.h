// The page geometry that every printed page of the calculation memo
// shares, in device units of the printable page (integer division that
// truncates), and the page-number text of the page header.
#pragma once

#include <cstdint>
#include <string>

#include "reports/MemoSettings.h"

namespace vorb {

struct MemoPageFrame {
  int32_t W = 0, H = 0;  // usable width and height
  int32_t PrintUnit = 0;
  int32_t Left = 0, Top = 0;
  int32_t Cols = 1, Rows = 1;
  int32_t ColW = 0, RowH = 0;
  int32_t FooterY = 0;
  int32_t PageWidth = 0, PageHeight = 0;
  // x of column j, top of row i.
  int32_t X(int32_t j) const { return Left + j * ColW; }
  int32_t Y(int32_t i) const { return Top + i * RowH; }
};

// Landscape pages: W = width - 10, Left = PrintUnit / 120; portrait pages
// (the level-1 details): W = width - 100, Left = width - W + 50.
MemoPageFrame MakeMemoPageFrame(int32_t pageWidth, int32_t pageHeight, int32_t cols, int32_t rows,
                                bool portrait = false);

// "No " + the number of the next page padded with blanks to 10 characters
// (14 when it is longer), or "No " alone without numbering.
std::string MemoPageNumberText(const MemoSettings& s);

// Amount with thousands separators and the given decimals (10 significant
// digits): 12345.678 gives "12,345.68".
std::string MemoAmount(double value, int decimals);

}  // namespace vorb
