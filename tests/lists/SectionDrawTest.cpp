// Section pictures rendered onto images.
#include <gtest/gtest.h>

// The list headers come before Qt's: Qt defines "slots" as a macro.
#include "lists/draw/SectionDraw.h"

#include <QImage>

namespace vorb {
namespace {

QImage Blank(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

bool Is(const QImage& img, int x, int y, QColor c) { return img.pixelColor(x, y) == c; }

// Runs of pixels of colour c along row y.
int RunsInRow(const QImage& img, int y, QColor c) {
  int runs = 0;
  bool in = false;
  for (int x = 0; x < img.width(); ++x) {
    const bool hit = Is(img, x, y, c);
    if (hit && !in) ++runs;
    in = hit;
  }
  return runs;
}

int CountColour(const QImage& img, QColor c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += Is(img, x, y, c);
  return n;
}

// Any pixel of colour c within d pixels of (x, y).
bool Near(const QImage& img, int x, int y, QColor c, int d = 1) {
  for (int j = -d; j <= d; ++j)
    for (int i = -d; i <= d; ++i)
      if (Is(img, x + i, y + j, c)) return true;
  return false;
}

const QColor kNavy(0, 0, 128), kMaroon(128, 0, 0), kBlack(0, 0, 0), kGreen(0, 128, 0);

TEST(PicBars, CountsAndPitches) {
  struct Case {
    uint8_t isPitch;
    int32_t kindCount, c1;
    float len;
    int32_t c2, bars;
  } cases[] = {
      {1, 1, 200, 1.0f, 0, 6}, {1, 1, 200, 1.05f, 0, 7}, {1, 1, 0, 1.0f, 0, 0},
      {0, 2, 3, 1.0f, 2, 5},   {0, 0, 3, 1.0f, 2, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PicBarCount(c.isPitch, c.kindCount, c.c1, c.len, c.c2), c.bars);
}

TEST(FootingPictures, PitchBarsAndFamilies) {
  FootingLstRec r;
  r.SizeX = r.SizeY = 1.0f;
  r.BaseHeight = 0.5f;
  r.Slots[1] = {2, 0, 200, 0, 1, 1, 0};  // 縦ベース D13 @200 over 1.0 m: 6 bars
  FootingPicValues v = PrepFootingPic(r);
  EXPECT_EQ(v.nBV, 6);
  QImage plan = Blank(200, 200);
  DrawFootingPlan(plan, v);
  EXPECT_EQ(RunsInRow(plan, 100, kNavy), 6);
  EXPECT_EQ(CountColour(plan, kMaroon), 0);

  // Only hakama bars: they span the plan; with base bars too they take the right half.
  r.Slots[1] = {};
  r.Slots[3] = {2, 0, 4, 0, 0, 1, 0};
  plan = Blank(200, 200);
  DrawFootingPlan(plan, PrepFootingPic(r));
  EXPECT_EQ(RunsInRow(plan, 100, kMaroon), 4);
  EXPECT_EQ(CountColour(plan, kNavy), 0);
  r.Slots[1] = {2, 0, 4, 0, 0, 1, 0};
  plan = Blank(200, 200);
  DrawFootingPlan(plan, PrepFootingPic(r));
  EXPECT_EQ(RunsInRow(plan, 100, kNavy), 2);
  EXPECT_EQ(RunsInRow(plan, 100, kMaroon), 2);
}

TEST(FootingPictures, EmptyFootingDrawsNoBars) {
  const FootingPicValues v = PrepFootingPic(FootingLstRec{});
  EXPECT_FLOAT_EQ(v.FX, 0.1f);
  EXPECT_FLOAT_EQ(v.H1, 0.1f);
  QImage plan = Blank(200, 200), section = Blank(200, 200);
  DrawFootingPlan(plan, v);
  DrawFootingSection(section, v);
  for (const QImage* img : {&plan, &section}) {
    EXPECT_GT(CountColour(*img, kBlack), 0);
    EXPECT_EQ(CountColour(*img, kNavy) + CountColour(*img, kMaroon) + CountColour(*img, kGreen), 0);
  }
}

TEST(FootingPictures, SectionLevels) {
  // Case A: S.L. 1 m above the base bottom, footing 0.8 m high; the layers
  // rest on the bottom margin.
  FootingLstRec r;
  r.SizeX = r.SizeY = 2.0f;
  r.BaseHeight = 0.5f;
  r.SlopeHeight = 0.3f;
  r.SLToBaseBottom = -1.0f;
  r.Slots[5] = {1, 0, 3, 0, 0, 1, 0};
  QImage s = Blank(200, 200);
  DrawFootingSection(s, PrepFootingPic(r));
  EXPECT_TRUE(Is(s, 100, 179, kBlack));  // layer bottom edge at H - 20 - 1
  EXPECT_EQ(RunsInRow(s, 100, kGreen), 0);
  EXPECT_GT(CountColour(s, kGreen), 0);  // three hoops
  // The S.L. line spans the box at 1 m above the base bottom.
  // k = min(160 / 220, 160 / 120) = 0.727; base bottom 180 - 2 * 7 = 166.
  const int ySL = 166 - 73;
  EXPECT_TRUE(Is(s, 6, ySL, kBlack));
  EXPECT_TRUE(Is(s, 194, ySL, kBlack));
}

TEST(ColumnPictures, CornerAndSideBars) {
  LstEditCopies e;
  e.Column.ShapeType = 1;
  e.Column.SizeX = e.Column.SizeY = 0.5f;
  e.Column.Slots[0] = {2, 0, 4, 0, 0, 1, 0};
  QImage img = Blank(200, 160);
  DrawColumnSection(img, PrepColumnPic(e, kLstColumn), ColumnEnd::Foot);
  // Frame 50..150 x 40..140; bar lines at 57, 143, 47, 133.
  EXPECT_TRUE(Near(img, 60, 133, kBlack, 0));   // bottom-left corner bar
  EXPECT_FALSE(Near(img, 86, 133, kBlack, 2));  // no side bar
  e.Column.Slots[0].Count1 = 8;
  e.Column.Slots[3] = {2, 0, 4, 0, 0, 1, 0};  // 柱頭補強: head only
  img = Blank(200, 160);
  DrawColumnSection(img, PrepColumnPic(e, kLstColumn), ColumnEnd::Foot);
  EXPECT_FALSE(Near(img, 86, 133, kBlack, 2));  // 8 bars: one per side, at the middle
  EXPECT_TRUE(Near(img, 100, 133, kBlack, 3));
  img = Blank(200, 160);
  DrawColumnSection(img, PrepColumnPic(e, kLstColumn), ColumnEnd::Head);
  // 12 bars: two per side at pitch round(86 / 3) = 29.
  EXPECT_TRUE(Near(img, 86, 133, kBlack, 3));
  EXPECT_TRUE(Near(img, 115, 133, kBlack, 3));
  EXPECT_TRUE(Near(img, 57, 104, kBlack, 3));
}

TEST(ColumnPictures, CircleIsAlwaysHundredPixels) {
  LstEditCopies e;
  e.BColumn.ShapeType = 2;
  e.BColumn.SizeX = 1.2f;
  e.BColumn.Slots[0] = {2, 0, 4, 0, 0, 1, 0};
  QImage img = Blank(200, 160);
  DrawColumnSection(img, PrepColumnPic(e, kLstBColumn), ColumnEnd::Foot);
  EXPECT_TRUE(Near(img, 50, 90, kBlack, 1));
  EXPECT_TRUE(Near(img, 150, 90, kBlack, 1));
  EXPECT_TRUE(Near(img, 143 + 3, 90, kBlack, 1));  // first bar at the right
  EXPECT_TRUE(Near(img, 100, 90 + 43 + 3, kBlack, 1));  // then clockwise
}

TEST(ColumnPictures, OtherShapesDrawWithoutBarsOrWithMany) {
  for (int shape : {3, 4}) {
    for (int n : {0, 3, 13}) {
      LstEditCopies e;
      e.Column.ShapeType = shape;
      e.Column.SizeX = 0.6f;
      e.Column.SizeY = 0.4f;
      e.Column.SizeZ = shape == 3 ? 0.2f : 0.0f;
      e.Column.Slots[0] = {2, 0, n, 0, 0, n ? 1 : 0, 0};
      QImage img = Blank(200, 160);
      DrawColumnSection(img, PrepColumnPic(e, kLstColumn), ColumnEnd::Foot);
      EXPECT_GT(CountColour(img, kBlack), 0) << shape << " " << n;
    }
  }
}

struct GirderFixture : ::testing::Test {
  LstEditCopies e;
  GirderFixture() {
    GirderLstRec& g = e.Girder;
    g.WidthA = g.WidthB = g.WidthC = 0.4f;
    g.DepthA = g.DepthB = g.DepthC = 0.8f;
    g.StpWidthA = g.StpWidthB = g.StpWidthC = 0.4f;
    g.StpHeightA = g.StpHeightB = g.StpHeightC = 0.8f;
  }
};

TEST_F(GirderFixture, TwoLayersOfTopBars) {
  e.Girder.Slots[1] = {2, 3, 4, 2, 0, 2, 0};  // centre top bars 4 + 2
  QImage img = Blank(200, 200);
  DrawGirderSection(img, PrepGirderPic(e, 2, {}), 1);
  // k = 0.2: stirrup area 60..140 x 20..180; first layer at y 26, second 32.
  EXPECT_EQ(RunsInRow(img, 28, kNavy), 4);
  EXPECT_EQ(RunsInRow(img, 34, kNavy), 2);
  // Position A has no bars.
  img = Blank(200, 200);
  DrawGirderSection(img, PrepGirderPic(e, 2, {}), 0);
  EXPECT_EQ(CountColour(img, kNavy), 0);
}

TEST_F(GirderFixture, HangingStirrupAreaAndDeepestPosition) {
  e.Girder.StpHeightA = -0.3f;
  e.Girder.DepthB = 1.6f;
  QImage img = Blank(200, 200);
  DrawGirderSection(img, PrepGirderPic(e, 2, {}), 0);
  // k = min(160 / 400, 160 / 1600) = 0.1: the area hangs 30 px from the top.
  EXPECT_TRUE(Is(img, 100, 20 + 30 - 1, kBlack));
  EXPECT_FALSE(Is(img, 100, 20 + 30 + 1, kBlack));
  EXPECT_TRUE(Is(img, 100, 20 + 80 - 1, kBlack));  // beam bottom of A at 0.8 m
}

TEST_F(GirderFixture, ContinuousFootingOnlyOnTheFoundationFloor) {
  FootingLstRec f;
  f.Name = "F1";
  f.SizeX = 1.0f;
  f.BaseHeight = 0.3f;
  e.Nuno.Name = "F1";
  const FootingLstRec footings[] = {f};
  EXPECT_TRUE(PrepGirderPic(e, 1, footings).FootingFound);
  const GirderPicValues other = PrepGirderPic(e, 2, footings);
  EXPECT_FALSE(other.FootingFound);
  QImage on = Blank(200, 200), off = Blank(200, 200);
  DrawGirderSection(on, PrepGirderPic(e, 1, footings), 0);
  DrawGirderSection(off, other, 0);
  // k = 160 / 1400: the footing's left side at x 100 - 57, from y 77 to 111.
  EXPECT_TRUE(Is(on, 43, 100, kBlack));
  EXPECT_FALSE(Is(off, 43, 100, kBlack));
}

}  // namespace
}  // namespace vorb
