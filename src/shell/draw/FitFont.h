// Fitting a text into a rectangle by its font size.
#pragma once

class QPainter;
class QRect;
class QString;

namespace vorb {

// Sets on the painter the point size that fits the text (its last line
// when it has several) within the rectangle's width and half its height,
// and returns it: one point below the largest size that fits, found by
// stepping up from the current size when the text fits, else down. An empty
// text leaves the size as it is.
int FitFontToRect(QPainter& painter, const QRect& rect, const QString& text);

}  // namespace vorb
