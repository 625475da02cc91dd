/*
 * Measures the text with QFontMetrics on the painter's device at trial sizes, sets the chosen
 * point size on the painter and returns it.
 */
#include "shell/draw/FitFont.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>

namespace vorb {

int FitFontToRect(QPainter& painter, const QRect& rect, const QString& text) {
  // The rectangle's right and bottom are exclusive, as the original's are.
  const int w = rect.right() + 1 - rect.left();
  const int h = rect.bottom() + 1 - rect.top();
  // The height limit rounds half the height up: a 15-pixel rectangle allows 8.
  const int maxHeight = h - h / 2;
  QString measured = text;
  // Only the text after the last carriage return is measured.
  if (int cr = text.lastIndexOf('\r'); cr >= 0) measured = text.mid(cr + 1);
  QFont font = painter.font();
  int size = font.pointSize();
  if (text.isEmpty()) return size;
  auto fits = [&](int s) {
    // Sizes of 0 or less count as fitting, which stops the downward search. The result is then
    // raised to 1.
    if (s <= 0) return true;
    QFont f = font;
    f.setPointSize(s);
    QFontMetrics m(f, painter.device());
    return m.horizontalAdvance(measured) <= w && m.height() <= maxHeight;
  };
  if (size < 1) size = 1;
  if (fits(size)) {
    // Bounds the upward search at 1000 points.
    const int ceiling = 1000;
    while (size < ceiling && fits(size + 1)) ++size;
    size -= 1;
  } else {
    while (size > 0 && !fits(size)) --size;
    size -= 1;
  }
  if (size < 1) size = 1;
  font.setPointSize(size);
  painter.setFont(font);
  return size;
}

}  // namespace vorb
