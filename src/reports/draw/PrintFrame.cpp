#include "reports/draw/PrintFrame.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>

#include "shell/TextUtils.h"

namespace vorb {

int64_t PrtScale(int n, double f) { return static_cast<int64_t>(std::trunc(n * (f + 1))); }

QString PrtHeaderText(int pageNumber, const QDateTime* when) {
  const QString page = QStringLiteral("Page;") + QString::fromStdString(RightJustify(std::to_string(pageNumber), 3));
  if (!when) return page;
  return when->toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")) + QStringLiteral("  ") + page;
}

namespace {

const QColor kGrey(0xCF, 0xCF, 0xCF);
const QString kFontName = QStringLiteral("ＭＳ ゴシック");

// Width and height of a text in device units at a point size and device
// resolution, measured on a large reference font and scaled.
QSizeF Measure(const QString& text, int points, int resolution) {
  static const QFont ref = [] {
    QFont f(PrintFontFamily(kFontName, true));
    f.setPixelSize(1000);
    f.setFixedPitch(true);
    f.setStyleHint(QFont::TypeWriter);
    return f;
  }();
  static const QFontMetricsF fm(ref);
  const double scale = points * resolution / 72.0 / 1000.0;
  return {fm.horizontalAdvance(text) * scale, fm.height() * scale};
}

// The part a line break leaves last is the one measured.
QString MeasuredPart(const QString& text) {
  const int cr = text.lastIndexOf(QLatin1Char('\r'));
  return cr < 0 ? text : text.mid(cr + 1);
}

}  // namespace

PrtPage::PrtPage(PageCanvas& canvas, bool portrait, const PrtOptions& options, int thickWidth)
    : canvas_(canvas), options_(options) {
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

int PrtPage::X(int64_t x) const { return ox_ + static_cast<int>(x * vw_ / kLogicalWidth); }
int PrtPage::Y(int64_t y) const { return oy_ + static_cast<int>(y * vh_ / kLogicalHeight); }

void PrtPage::Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int width, PenStyle style) {
  canvas_.SetPen(static_cast<int>(static_cast<int64_t>(width) * vw_ / kLogicalWidth), style);
  canvas_.Line(X(x1), Y(y1), X(x2), Y(y2));
}

void PrtPage::Box(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int width, PenStyle style) {
  Line(x1, y1, x1, y2, width, style);
  Line(x2, y1, x2, y2, width, style);
  Line(x1, y1, x2, y1, width, style);
  Line(x1, y2, x2, y2, width, style);
}

bool PrtPage::Fits(const QString& text, int size, int64_t width, int64_t height) const {
  if (size <= 0) return false;
  const QSizeF s = Measure(MeasuredPart(text), size, canvas_.Resolution());
  return s.width() <= static_cast<double>(width) * vw_ / kLogicalWidth &&
         s.height() <= static_cast<double>(height) * vh_ / kLogicalHeight;
}

int PrtPage::FitSize(const QString& text, int64_t width, int64_t height) const {
  if (MeasuredPart(text).isEmpty()) return size_;
  int size = size_;
  if (Fits(text, size, width, height)) {
    while (Fits(text, size + 1, width, height)) ++size;
    return size - 1;
  }
  while (size > 0 && !Fits(text, size, width, height)) --size;
  return size - 1;
}

void PrtPage::CellText(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int align, int fill, const QString& text) {
  size_ = FitSize(text, (x2 - 50) - (x1 + 50), y2 - y1 - 100);
  if (fill == 1) canvas_.Fill(X(x1), Y(y1), X(x2), Y(y2), kGrey);
  if (text.isEmpty()) return;
  canvas_.SetFont(PrintFont{kFontName, static_cast<double>(std::max(size_, 1)), false, true});
  const int left = X(x1 + 50), right = X(x2 - 50), top = Y(y1), bottom = Y(y2);
  const int h = align / 10, v = align % 10;
  const bool coded = h >= 1 && h <= 3 && v >= 1 && v <= 3;
  const QStringList lines = coded ? QStringList{QString(text).replace(QLatin1Char('\r'), QString())}
                                  : text.split(QLatin1Char('\r'));
  const QSizeF one = Measure(QStringLiteral("X"), std::max(size_, 1), canvas_.Resolution());
  int y = top;
  if (coded && v == 2) y = top + static_cast<int>((bottom - top - one.height()) / 2);
  if (coded && v == 3) y = bottom - static_cast<int>(one.height());
  for (const QString& line : lines) {
    const double tw = Measure(line, std::max(size_, 1), canvas_.Resolution()).width();
    int x = left;
    if (coded && h == 2) x = left + static_cast<int>((right - left - tw) / 2);
    if (coded && h == 3) x = right - static_cast<int>(tw);
    canvas_.Text(x, y, line);
    y += static_cast<int>(one.height());
  }
}

void PrtPage::Header(int64_t x1, int64_t x2, int64_t y1, int64_t y2, int pageNumber) {
  CellText(x1, y1, x2, y2, 31, 0, PrtHeaderText(pageNumber, options_.Dated ? &options_.When : nullptr));
}

}  // namespace vorb
