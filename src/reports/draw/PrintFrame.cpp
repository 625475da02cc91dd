/*
 * Draws the print menu's sheets on a page canvas through logical coordinates and fitted text
 * cells. Texts are measured once on a reference font of 1000 pixels, and those widths are scaled
 * to a point size and the device resolution, so a fit test never needs a font of that size.
 * PrtPage keeps the font size between CellText calls, and each cell starts fitting from the size
 * the previous cell left. The order in which cells are drawn therefore affects the sizes chosen.
 */
#include "reports/draw/PrintFrame.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>

#include "shell/TextUtils.h"

namespace vorb {

// For example, n 1033 with f 2 gives 3099, and n 215 with f 0.5 gives 322.
int64_t PrtScale(int n, double f) { return static_cast<int64_t>(std::trunc(n * (f + 1))); }

QString PrtHeaderText(int pageNumber, const QDateTime* when) {
  // Page 7 becomes "Page;" followed by 7 right-justified in three characters; with a time, the
  // formatted date and two blanks come first.
  const QString page = QStringLiteral("Page;") + QString::fromStdString(RightJustify(std::to_string(pageNumber), 3));
  if (!when) return page;
  return when->toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")) + QStringLiteral("  ") + page;
}

namespace {

const QColor kGrey(0xCF, 0xCF, 0xCF);
const QString kFontName = QStringLiteral("ＭＳ ゴシック");

// The reference font the texts are measured on: large, so that scaling
// its measures keeps their precision.
const QFontMetricsF& Reference() {
  // Built once on first use, then shared by every measurement.
  static const QFont ref = [] {
    QFont f(PrintFontFamily(kFontName, true));
    f.setPixelSize(1000);
    f.setFixedPitch(true);
    f.setStyleHint(QFont::TypeWriter);
    return f;
  }();
  static const QFontMetricsF fm(ref);
  return fm;
}

// Device units per reference unit at a point size and device resolution.
double Scale(int points, int resolution) { return points * resolution / 72.0 / 1000.0; }

// The width of a text on the reference font: scaled by Scale to any size.
double Advance(const QString& text) { return Reference().horizontalAdvance(text); }

// The height of a line in device units at a point size and resolution.
double LineHeight(int points, int resolution) { return Reference().height() * Scale(points, resolution); }

// The part a line break leaves last is the one measured.
QString MeasuredPart(const QString& text) {
  const int cr = text.lastIndexOf(QLatin1Char('\r'));
  // A text with no '\r' is measured whole.
  return cr < 0 ? text : text.mid(cr + 1);
}

}  // namespace

PrtPage::PrtPage(PageCanvas& canvas, bool portrait, const PrtOptions& options, int thickWidth)
    : canvas_(canvas), options_(options) {
  // Ten units are kept off the printable page on each axis. For example, a portrait page of 5000 ×
  // 7000 with an offset of 200 gives vw 4990 and vh 6790.
  const int w = canvas.PageWidth() - 10, h = canvas.PageHeight() - 10;
  const int b = options.BindingOffset;
  if (portrait) {
    ox_ = 0;
    oy_ = b;
    vw_ = w;
    vh_ = h - b;
  } else {
    ox_ = b;
    oy_ = 0;
    vw_ = w - b;
    vh_ = h;
  }
  thin_ = options.Mode != 0 ? 10 : 1;
  thick_ = options.Mode != 0 ? thickWidth : 50;
}

// The product is formed in 64 bits before the division; for example, x 9300 on a vw of 4990 maps
// to 2495 plus ox.
int PrtPage::X(int64_t x) const { return ox_ + static_cast<int>(x * vw_ / kLogicalWidth); }
int PrtPage::Y(int64_t y) const { return oy_ + static_cast<int>(y * vh_ / kLogicalHeight); }

void PrtPage::Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int width, PenStyle style) {
  // The pen width scales like x: a width of 30 on a vw of 4990 gives 8 device units.
  canvas_.SetPen(static_cast<int>(static_cast<int64_t>(width) * vw_ / kLogicalWidth), style);
  canvas_.Line(X(x1), Y(y1), X(x2), Y(y2));
}

void PrtPage::Box(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int width, PenStyle style) {
  Line(x1, y1, x1, y2, width, style);
  Line(x2, y1, x2, y2, width, style);
  Line(x1, y1, x2, y1, width, style);
  Line(x1, y2, x2, y2, width, style);
}

// A fit needs both the scaled width and one line height to lie within the allowed logical width
// and height, converted to device units.
bool PrtPage::FitsAdvance(double advance, int size, int64_t width, int64_t height) const {
  if (size <= 0) return false;
  return advance * Scale(size, canvas_.Resolution()) <= static_cast<double>(width) * vw_ / kLogicalWidth &&
         LineHeight(size, canvas_.Resolution()) <= static_cast<double>(height) * vh_ / kLogicalHeight;
}

bool PrtPage::Fits(const QString& text, int size, int64_t width, int64_t height) const {
  return FitsAdvance(Advance(MeasuredPart(text)), size, width, height);
}

int PrtPage::FitSize(const QString& text, int64_t width, int64_t height) const {
  const QString part = MeasuredPart(text);
  // A text that ends in '\r' measures as empty and likewise keeps the size.
  if (part.isEmpty()) return size_;
  // Measured once: the sizes tried scale the same width.
  const double advance = Advance(part);
  int size = size_;
  // For example, starting from 10 with sizes up to 12 fitting, the result is 11. With only 7
  // fitting it is 6, and with no size fitting it falls to -1.
  if (FitsAdvance(advance, size, width, height)) {
    while (FitsAdvance(advance, size + 1, width, height)) ++size;
    return size - 1;
  }
  while (size > 0 && !FitsAdvance(advance, size, width, height)) --size;
  return size - 1;
}

void PrtPage::CellText(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int align, int fill, const QString& text) {
  // Fitted before the empty-text test, so an empty text leaves the size unchanged for the next
  // cell.
  size_ = FitSize(text, (x2 - 50) - (x1 + 50), y2 - y1 - 100);
  if (fill == 1) canvas_.Fill(X(x1), Y(y1), X(x2), Y(y2), kGrey);
  if (text.isEmpty()) return;
  // A fitted size below 1 is drawn at size 1.
  canvas_.SetFont(PrintFont{kFontName, static_cast<double>(std::max(size_, 1)), false, true});
  const int left = X(x1 + 50), right = X(x2 - 50), top = Y(y1), bottom = Y(y2);
  // For example, code 22 gives h 2 and v 2, and code 32 gives h 3 and v 2.
  const int h = align / 10, v = align % 10;
  const bool coded = h >= 1 && h <= 3 && v >= 1 && v <= 3;
  // A coded alignment joins the lines by removing '\r'; any other code draws each '\r'-separated
  // line downward from the top-left.
  const QStringList lines = coded ? QStringList{QString(text).replace(QLatin1Char('\r'), QString())}
                                  : text.split(QLatin1Char('\r'));
  const double lineHeight = LineHeight(std::max(size_, 1), canvas_.Resolution());
  int y = top;
  // Vertical placement uses one line height; for example, a cell 400 device units tall with
  // 100-unit lines puts the text at top + 150.
  if (coded && v == 2) y = top + static_cast<int>((bottom - top - lineHeight) / 2);
  if (coded && v == 3) y = bottom - static_cast<int>(lineHeight);
  for (const QString& line : lines) {
    const double tw = Advance(line) * Scale(std::max(size_, 1), canvas_.Resolution());
    int x = left;
    if (coded && h == 2) x = left + static_cast<int>((right - left - tw) / 2);
    if (coded && h == 3) x = right - static_cast<int>(tw);
    canvas_.Text(x, y, line);
    y += static_cast<int>(lineHeight);
  }
}

void PrtPage::Header(int64_t x1, int64_t x2, int64_t y1, int64_t y2, int pageNumber) {
  CellText(x1, y1, x2, y2, 31, 0, PrtHeaderText(pageNumber, options_.Dated ? &options_.When : nullptr));
}

}  // namespace vorb
