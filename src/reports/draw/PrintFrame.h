// The page frame of the print menu's sheets and the primitives they are
// drawn with: a logical page of 18,600 × 13,800 units mapped onto the
// printable area less the binding offset along the short edge, lines and
// boxes in logical units, and text cells whose font is fitted to the cell
// (the size ends one step below the largest that fits, and carries over
// from cell to cell).
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <string>

#include "common/draw/PageCanvas.h"

namespace vorb {

inline constexpr int kLogicalWidth = 18600;
inline constexpr int kLogicalHeight = 13800;

// Integer part of n × (f + 1): where grid line f of a unit n lies.
int64_t PrtScale(int n, double f);

// The header text: with a time "yyyy/mm/dd hh:nn:ss", two blanks, then
// "Page;" and the number right-aligned in three characters.
QString PrtHeaderText(int pageNumber, const QDateTime* when);

struct PrtOptions {
  bool Dated = true;     // 実行日付印刷
  QDateTime When;        // the run's date and time
  int BindingOffset = 200;
  int Mode = 1;          // non-zero when printing
};

class PrtPage {
 public:
  // Maps the logical page onto the canvas: portrait sheets keep the
  // binding offset at the top, landscape sheets at the left; w and h are
  // the printable page less 10 units each.
  PrtPage(PageCanvas& canvas, bool portrait, const PrtOptions& options, int thickWidth = 30);

  int Thin() const { return thin_; }
  int Thick() const { return thick_; }

  void Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int width, PenStyle style = PenStyle::Solid);
  // The four sides: left, right, top, bottom.
  void Box(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int width, PenStyle style = PenStyle::Solid);
  // A cell: fill 1 paints it grey; the text is fitted into the cell less
  // 50 units left and right and 100 of height, and aligned by the code
  // (11-33: horizontal left/centre/right, vertical top/middle/bottom; any
  // other code top-left with line breaks kept).
  void CellText(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int align, int fill, const QString& text);
  void CellText(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int align, int fill, const std::string& text) {
    CellText(x1, y1, x2, y2, align, fill, QString::fromStdString(text));
  }

  // The font size the next cell starts from.
  int FontSize() const { return size_; }
  void SetFontSize(int size) { size_ = size; }
  // Whether the text fits the allowed logical width and height at a size.
  bool Fits(const QString& text, int size, int64_t width, int64_t height) const;
  // The fitting rule: the size one below the largest that fits, from the
  // current size; an empty text keeps it.
  int FitSize(const QString& text, int64_t width, int64_t height) const;

  // The header band: the page text in (x1..x2) × (y1..y2), code 31.
  void Header(int64_t x1, int64_t x2, int64_t y1, int64_t y2, int pageNumber);
  const PrtOptions& Options() const { return options_; }

 private:
  // Fits for a text whose width on the reference font is advance.
  bool FitsAdvance(double advance, int size, int64_t width, int64_t height) const;
  int X(int64_t x) const;
  int Y(int64_t y) const;
  PageCanvas& canvas_;
  PrtOptions options_;
  int ox_, oy_, vw_, vh_;
  int thin_, thick_;
  int size_ = 10;
};

}  // namespace vorb
