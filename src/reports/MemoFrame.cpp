/*
 * Builds the page geometry shared by the memo's printed pages, and formats the page-number text
 * and thousands-grouped amounts.
 */
#include "reports/MemoFrame.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "shell/Global.h"

namespace vorb {

MemoPageFrame MakeMemoPageFrame(int32_t pageWidth, int32_t pageHeight, int32_t cols, int32_t rows, bool portrait) {
  MemoPageFrame f;
  f.PageWidth = pageWidth;
  f.PageHeight = pageHeight;
  f.W = pageWidth - (portrait ? 100 : 10);
  f.H = pageHeight - 100;
  // Example, landscape width 3000: W = 2990, PrintUnit = 2990 * 89 / 1000 = 266, Left = 266 / 120
  // = 2.
  f.PrintUnit = f.W * 89 / 1000;
  f.Left = portrait ? pageWidth - f.W + 50 : f.PrintUnit / 120;
  f.Top = f.H * 25 / 300;
  f.Cols = std::max(cols, 1);
  f.Rows = std::max(rows, 1);
  // Cols and Rows were clamped to at least 1 above, so these divisions never divide by zero.
  f.ColW = (f.W - f.Left) / f.Cols;
  f.RowH = (f.H - f.Top) / f.Rows;
  f.FooterY = pageHeight - 100 - f.RowH;
  return f;
}

std::string MemoPageNumberText(const MemoSettings& s) {
  if (!s.MemoPageNumbering) return "No ";
  std::string n = std::to_string(static_cast<int64_t>(s.MemoStartPage) + s.MemoPageCount);
  return "No " + PadLeftBlanks(n, n.size() > 10 ? 14 : 10);
}

std::string MemoAmount(double value, int decimals) {
  std::string digits = FormatFloatFixed(std::fabs(value), decimals);
  auto point = digits.find('.');
  std::string whole = digits.substr(0, point), rest = point == std::string::npos ? "" : digits.substr(point);
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    // A comma goes before each digit that has a multiple of three digits after it: "1234567" gets
    // commas before 2 and 5, giving "1,234,567".
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  // The sign is tested on the rounded text, so -0.001 with 2 decimals prints "0.00" rather than
  // "-0.00".
  bool negative = value < 0 && std::stod(digits) != 0;
  return (negative ? "-" : "") + grouped + rest;
}

}  // namespace vorb
