#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "plan/draw/MashiSectionDraw.h"

namespace vorb {
namespace {

// The span of a bottom thickening from 0.3 m to 5.7 m whose face sketch
// runs from level 3.4 to 3.3, at 50 pixels per metre.
TEST(MashiSectionDraw, TheSpanIsDrawnInGreenWithItsLength) {
  QImage img(400, 300, QImage::Format_RGB32);
  img.fill(Qt::white);
  GirderMashiState s;
  s.Work.FaceCount = 1;
  s.Work.SketchY[0][0] = 3.4f;
  s.Work.SketchY[0][1] = 3.3f;
  s.SpanStart = 0.3f;
  const SectionViewTransform t{0.05f, 50, 250};
  {
    QPainter p(&img);
    DrawMashiSection(p, t, s);
  }
  const QColor green(0, 0x80, 0);
  for (int x : {64, 65, 66}) EXPECT_EQ(img.pixelColor(x, 82), green) << x;
  EXPECT_EQ(img.pixelColor(200, 80), QColor(Qt::white));  // no end yet: no joining lines
  s.SpanEnd = 5.7f;
  {
    QPainter p(&img);
    DrawMashiSection(p, t, s);
  }
  for (int x : {334, 335, 336}) EXPECT_EQ(img.pixelColor(x, 82), green) << x;
  for (int y : {79, 80, 81, 84, 85, 86}) EXPECT_EQ(img.pixelColor(120, y), green) << y;
  int ink = 0;
  for (int x = 200; x < 280; ++x)
    for (int y = 86; y < 110; ++y) ink += img.pixelColor(x, y) != QColor(Qt::white);
  EXPECT_GT(ink, 10);  // the label "L=5400"
}

}  // namespace
}  // namespace vorb
