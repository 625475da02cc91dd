// The pixel arithmetic of an underlay's calibration and adjustment: the
// scale from a reference line, the stretch by two point pairs, the tilt
// guides and the turn of an image about a pivot.
#include "takeoff/geometry/CfUnderlayAdjust.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorb::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(ReferenceLineScale, ScaleFromAReferenceLineRefersToTheImagesOwnPixels) {
  EXPECT_EQ(ReferenceLinePixels({100, 50}, {500, 50}), 400);
  // 3-4-5 in whole pixels; a slanted line rounds its length.
  EXPECT_EQ(ReferenceLinePixels({10, 10}, {310, 410}), 500);
  EXPECT_EQ(ReferenceLinePixels({0, 0}, {1, 1}), 1);
  struct Case {
    int32_t pixels;
    double metres;
    bool whole;
    int bitmapWidth, shownWidth;
    float scale;
  };
  for (const Case& c : {Case{400, 8, false, 0, 0, 0.05f},
                        // the whole image shows a bitmap twice as wide at half its size
                        Case{400, 8, true, 2000, 1000, 0.1f}, Case{400, 8, true, 1000, 1000, 0.05f},
                        Case{250, 2.5, false, 0, 0, 0.1f}}) {
    const std::optional<float> s = ScaleFromLine(c.pixels, c.metres, c.whole, c.bitmapWidth, c.shownWidth);
    ASSERT_TRUE(s.has_value()) << c.pixels << " " << c.metres;
    EXPECT_FLOAT_EQ(*s, c.scale) << c.pixels << " " << c.metres;
  }
}

TEST(ReferenceLineScale, NoScaleFromALengthOrLineOfZeroOrAnEmptyPicture) {
  EXPECT_FALSE(ScaleFromLine(400, 0, false, 0, 0));
  EXPECT_FALSE(ScaleFromLine(400, -8, false, 0, 0));
  EXPECT_FALSE(ScaleFromLine(0, 8, false, 0, 0));
  EXPECT_FALSE(ScaleFromLine(400, 8, true, 2000, 0));
}

TEST(UnderlayStretch, TwoPointPairsGiveTheFactorsAndPlaceAOnA) {
  const std::optional<CfStretch> s = StretchOfPoints({100, 100}, {120, 100}, {300, 200}, {520, 300}, 800, 600, 0, 0);
  ASSERT_TRUE(s.has_value());
  EXPECT_FLOAT_EQ(s->Rx, 2);
  EXPECT_FLOAT_EQ(s->Ry, 2);
  EXPECT_EQ(s->Width, 1600);
  EXPECT_EQ(s->Height, 1200);
  EXPECT_EQ(s->Left, 120 - 200);
  EXPECT_EQ(s->Top, 100 - 200);
  // Each axis on its own; a picture already moved keeps its offset; points
  // taken the other way round give the same factors.
  const std::optional<CfStretch> t = StretchOfPoints({300, 200}, {330, 210}, {100, 100}, {30, 160}, 400, 300, 5, 7);
  ASSERT_TRUE(t.has_value());
  EXPECT_FLOAT_EQ(t->Rx, 1.5f);
  EXPECT_FLOAT_EQ(t->Ry, 0.5f);
  EXPECT_EQ(t->Width, 600);
  EXPECT_EQ(t->Height, 150);
  EXPECT_EQ(t->Left, 5 + 330 - 450);
  EXPECT_EQ(t->Top, 7 + 210 - 100);
}

TEST(UnderlayStretch, PointsSharingAnXOrAYAreRefused) {
  const CfPixelPoint a{100, 100}, A{120, 100};
  for (const auto& [b, B] : {std::pair<CfPixelPoint, CfPixelPoint>{{100, 200}, {520, 300}},
                             {{300, 100}, {520, 300}}, {{300, 200}, {120, 300}}, {{300, 200}, {520, 100}}})
    EXPECT_FALSE(StretchOfPoints(a, A, b, B, 800, 600, 0, 0)) << b.x << "," << b.y << " " << B.x << "," << B.y;
}

TEST(TiltGuide, UprightThroughTheEndOfALineDrawnToTheRightElseLevel) {
  CfGeoWork w;
  const CfTiltGuide right = TiltGuideOf(w, {100, 200}, {400, 200}, {0, 0}, 0, 800, 600);
  EXPECT_EQ(right.RedFrom.x, 400);
  EXPECT_EQ(right.RedFrom.y, 0);
  EXPECT_EQ(right.RedTo.x, 400);
  EXPECT_EQ(right.RedTo.y, 600);
  EXPECT_FALSE(right.Blue);
  for (const CfPixelPoint end : {CfPixelPoint{400, 230}, CfPixelPoint{50, 200}, CfPixelPoint{100, 500}}) {
    const CfTiltGuide g = TiltGuideOf(w, {100, 200}, end, {0, 0}, 0, 800, 600);
    EXPECT_EQ(g.RedFrom.y, end.y);
    EXPECT_EQ(g.RedTo.y, end.y);
    EXPECT_EQ(g.RedFrom.x, 0);
    EXPECT_EQ(g.RedTo.x, 800);
  }
}

TEST(TiltGuide, TheBluePointSlidesOntoTheRightAngleThroughTheEnd) {
  CfGeoWork w;
  // A slanted reference line: the blue line is upright through the blue
  // point; from step 2 the point moves to where the line at right angles
  // to the reference line through its end meets it.
  const CfTiltGuide one = TiltGuideOf(w, {100, 100}, {400, 200}, {350, 500}, 1, 800, 600);
  ASSERT_TRUE(one.Blue);
  EXPECT_EQ(one.BlueFrom.x, 350);
  EXPECT_EQ(one.BlueTo.x, 350);
  EXPECT_EQ(one.BlueTo.y, 600);
  EXPECT_EQ(one.BluePoint.y, 500);
  const CfTiltGuide two = TiltGuideOf(w, {100, 100}, {400, 200}, {350, 500}, 2, 800, 600);
  // The right angle through (400, 200) runs along (-100, 300): at x 350, y 350.
  EXPECT_EQ(two.BluePoint.x, 350);
  EXPECT_EQ(two.BluePoint.y, 350);
  // A crossing off the box leaves the point where it was.
  const CfTiltGuide off = TiltGuideOf(w, {100, 100}, {400, 200}, {500, 350}, 2, 800, 600);
  EXPECT_EQ(off.BluePoint.x, 500);
  EXPECT_EQ(off.BluePoint.y, 350);
  // A line drawn to the right: the blue line is level through the point.
  const CfTiltGuide level = TiltGuideOf(w, {100, 100}, {400, 100}, {250, 300}, 2, 800, 600);
  EXPECT_EQ(level.BlueFrom.y, 300);
  EXPECT_EQ(level.BlueTo.x, 800);
  EXPECT_EQ(level.BluePoint.x, 400);
  EXPECT_EQ(level.BluePoint.y, 300);
}

TEST(TiltTurn, TheAngleTurnsTheSecondLineOntoTheFirst) {
  EXPECT_NEAR(TiltAngleOf({0, 0}, {10, 0}, {10, 0}), 0, 1e-9);
  EXPECT_NEAR(TiltAngleOf({0, 0}, {0, 10}, {10, 0}), kPi / 2, 1e-6);
  EXPECT_NEAR(TiltAngleOf({5, 5}, {15, 5}, {15, 15}), -kPi / 4, 1e-6);
}

CfPixels Numbered(int w, int h) {
  CfPixels p;
  p.Width = w;
  p.Height = h;
  for (int k = 0; k < w * h; ++k) p.Px.push_back(static_cast<uint32_t>(0xFF000000u + k));
  return p;
}

TEST(TiltTurn, NoTurnCopiesTheImage) {
  const CfPixels src = Numbered(7, 5);
  EXPECT_EQ(TurnPixels(src, {3, 2}, 0).Px, src.Px);
}

TEST(TiltTurn, AQuarterTurnAboutTheOriginTakesXYToMinusYX) {
  const CfPixels src = Numbered(4, 4);
  const CfPixels out = TurnPixels(src, {0, 0}, kPi / 2);
  // (x, y) goes to (−y, x): only y = 0 stays inside, at (0, x).
  for (int x = 0; x < 4; ++x) EXPECT_EQ(out.At(0, x), src.At(x, 0)) << x;
  for (int y = 0; y < 4; ++y)
    for (int x = 1; x < 4; ++x) EXPECT_EQ(out.At(x, y), kCfWhitePixel) << x << "," << y;
  // About the centre the quarter turn keeps every pixel of a square.
  const CfPixels centre = TurnPixels(Numbered(5, 5), {2, 2}, kPi / 2);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(centre.At(2 - (y - 2), 2 + (x - 2)), Numbered(5, 5).At(x, y));
}

TEST(TiltTurn, ASlantedTurnLeavesNoGapsInsideTheTurnedImage) {
  CfPixels src;
  src.Width = src.Height = 60;
  src.Px.assign(3600, 0xFF000000u);
  const CfPixels out = TurnPixels(src, {30, 30}, 10.0 * kPi / 180);
  // Every pixel within 25 of the pivot lies inside the turned image.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      if (std::hypot(x - 30, y - 30) < 25) {
        EXPECT_EQ(out.At(x, y), 0xFF000000u) << x << "," << y;
      }
  // A short pixel list gives a white image, never a read past its end.
  CfPixels broken = src;
  broken.Px.resize(10);
  const CfPixels safe = TurnPixels(broken, {0, 0}, 0);
  EXPECT_EQ(safe.Px, std::vector<uint32_t>(3600, kCfWhitePixel));
}

}  // namespace
}  // namespace vorb::test
