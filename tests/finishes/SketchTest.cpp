// The special places' sketches, checked on rendered images at known pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "finishes/draw/CFRSketch.h"

namespace vorb {
namespace {

QImage Render(SmallPartList list, int i, int W = 400, int H = 310) {
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  DrawPlaceSketch(p, W, H, list, i);
  return img;
}

bool Red(const QImage& img, int x, int y) { return img.pixelColor(x, y) == QColor(255, 0, 0); }
bool Black(const QImage& img, int x, int y) { return img.pixelColor(x, y) == QColor(0, 0, 0); }

int RedCount(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += Red(img, x, y);
  return n;
}

TEST(PlaceSketch, BalconyFloorIsHighlightedThreePixelsWide) {
  const int H = 310, T = (H / 4) * 3;
  const QImage picked = Render(SmallPartList::Balcony, 0);
  for (int x : {36, 130, 170})
    for (int dy : {-1, 0, 1}) EXPECT_TRUE(Red(picked, x, T - 22 + dy)) << x << "," << dy;
  EXPECT_FALSE(Red(picked, 130, T - 24));
  EXPECT_FALSE(Red(picked, 130, T - 20));

  const QImage none = Render(SmallPartList::Balcony, -1);
  EXPECT_TRUE(Black(none, 130, T - 22));
  EXPECT_FALSE(Black(none, 130, T - 21));
  EXPECT_FALSE(Black(none, 130, T - 23));
  EXPECT_FALSE(Black(none, 40, T - 22));  // the unpicked floor starts at the drain
  // The plan's inner lines are thin and black without a pick.
  const int M = 200, Q = H / 4;
  EXPECT_TRUE(Black(none, M + 100, Q + 15));
  EXPECT_FALSE(Black(none, M + 100, Q + 16));
}

TEST(PlaceSketch, NoPickDrawsNoThickRedLine) {
  // A red run three pixels deep, across a line, marks a highlight; the
  // core-line value's dots are the only red areas without a pick.
  for (auto list : {SmallPartList::Balcony, SmallPartList::Parapet, SmallPartList::BayWindow}) {
    const QImage img = Render(list, -1);
    const int S = (img.height() / 6) * 5;
    int thick = 0;
    for (int y = 1; y + 1 < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (Red(img, x, y - 1) && Red(img, x, y) && Red(img, x, y + 1) && std::abs(y - S) > 12) ++thick;
    EXPECT_EQ(thick, 0) << static_cast<int>(list);
  }
}

TEST(PlaceSketch, EverySmallPartTurnsSomethingRed) {
  for (auto list : {SmallPartList::Balcony, SmallPartList::Parapet, SmallPartList::BayWindow}) {
    const int base = RedCount(Render(list, -1));
    for (int i = 0; i < static_cast<int>(SmallPartItems(list).size()); ++i)
      EXPECT_GT(RedCount(Render(list, i)), base) << static_cast<int>(list) << " part " << i;
  }
  // The parapet's part I: the lower edge mark and the outer plan loop.
  const QImage img = Render(SmallPartList::Parapet, 8);
  const int H = 310, Q = H / 4, T = (H / 4) * 3;
  EXPECT_TRUE(Red(img, 40, T - 10));
  EXPECT_TRUE(Red(img, 300, Q));
  EXPECT_TRUE(Red(img, 300, T));
}

TEST(PlaceSketch, DoublingTheWidthMovesThePlanHalfOnly) {
  const QImage narrow = Render(SmallPartList::Balcony, -1, 400);
  const QImage wide = Render(SmallPartList::Balcony, -1, 800);
  // Elements placed from the left edge stay where they were.
  for (int y = 0; y < 310; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_EQ(narrow.pixel(x, y), wide.pixel(x, y)) << x << "," << y;
  // The plan's wall face follows the right edge, its front line the middle.
  const QColor grey(128, 128, 128);
  EXPECT_EQ(narrow.pixelColor(360, 150), grey);
  EXPECT_EQ(wide.pixelColor(760, 150), grey);
  EXPECT_NE(wide.pixelColor(360, 150), grey);
  EXPECT_TRUE(Black(narrow, 240, 150));
  EXPECT_TRUE(Black(wide, 440, 150));
  // The wall of the section follows the middle too.
  EXPECT_EQ(narrow.pixelColor(180, 40), grey);
  EXPECT_EQ(wide.pixelColor(380, 40), grey);
}

}  // namespace
}  // namespace vorb
