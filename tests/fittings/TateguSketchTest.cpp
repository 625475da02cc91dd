// The register's shape sketches: every size letter stands clear of the
// outline and of the other letters, inside its sketch, at the window's
// size and font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "fittings/draw/TateguSketch.h"

namespace vorb {
namespace {

TEST(TateguSketch, LettersStandClearOfTheOutlineAndOfEachOther) {
  const QRect box(0, 0, 108, 108);
  for (int pixels : {11, 12, 13}) {
    for (int shape = 1; shape <= 16; ++shape) {
      SCOPED_TRACE("shape " + std::to_string(shape) + ", font " + std::to_string(pixels) + " px");
      QImage image(box.size(), QImage::Format_RGB32);
      QPainter p(&image);
      QFont f = QApplication::font();
      f.setPixelSize(pixels);
      p.setFont(f);
      const std::vector<QRectF> letters = DrawFittingSketch(p, box, shape);
      p.end();
      EXPECT_GE(letters.size(), shape == 15 ? 1u : 2u);
      for (size_t i = 0; i < letters.size(); ++i) {
        const QRect r = letters[i].toAlignedRect();
        EXPECT_TRUE(box.adjusted(1, 1, -1, -1).contains(r)) << "letter " << i << " leaves the sketch";
        for (size_t j = i + 1; j < letters.size(); ++j)
          EXPECT_FALSE(letters[i].intersects(letters[j])) << "letters " << i << " and " << j << " overlap";
        // No stroke of the outline (black) runs through a letter's place.
        int dark = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
          for (int x = r.left(); x <= r.right(); ++x)
            if (box.contains(x, y) && qMax(qRed(image.pixel(x, y)), qMax(qGreen(image.pixel(x, y)), qBlue(image.pixel(x, y)))) < 90)
              ++dark;
        EXPECT_EQ(dark, 0) << "the outline runs through letter " << i;
      }
    }
  }
}

}  // namespace
}  // namespace vorb
