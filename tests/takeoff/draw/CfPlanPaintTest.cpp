// The take-off plan's painting steps rendered into images: the arc
// segments with their labels and total, and the wall-name label's place.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "takeoff/draw/CfPlanPaint.h"
#include "takeoff/geometry/CfTriangles.h"
#include "takeoff/geometry/GeoTestHelpers.h"

namespace vorb {
namespace {

const QColor kGreen(0, 128, 0), kRed(255, 0, 0);

// 50 pixels a metre, the plan's origin at pixel (50, 250).
const PlanTransform kView{0.05, 50, 250};

// A 2 × 2 room whose bottom wall is a half circle of radius 1 about
// (1, 0); side 0 bulges out of the room (apex (1, −1)), side 1 cuts into
// it (apex (1, 1)).
std::vector<CfLineRec> ArcRoom(uint8_t side) {
  std::vector<CfLineRec> lines = test::RoomLines({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  lines[0] = test::RoomLine(0, 0, 2, 0, 1, 1, 0, side);
  lines[0].SetI32(20, 1000);
  lines[0].SetI32(4, side == 0 ? -1000 : 1000);
  return lines;
}

QImage Painted(const std::vector<CfLineRec>& lines, uint8_t totalFlag, CfAreaLabels& labels) {
  CfGeoWork w;
  ArcSegmentsArea(w, lines);
  QImage img(300, 320, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  PaintArcSegmentAreas(p, w, lines, kView, totalFlag, labels);
  return img;
}

// The text as the plan shows it, on white, placed by its top-left corner.
QImage TextImage(const QString& text, const QColor& colour, bool bold) {
  QImage probe(1, 1, QImage::Format_RGB32);
  QFont font = QPainter(&probe).font();
  font.setBold(bold);
  const QFontMetrics fm(font);
  QImage img(fm.horizontalAdvance(text), fm.height(), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(img.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
  return img;
}

// Whether some pixel of the rectangle has the colour.
bool AnyPixel(const QImage& img, const QRect& r, const QColor& colour) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.pixelColor(x, y) == colour) return true;
  return false;
}

bool ShowsText(const QImage& img, const QPoint& at, const QString& text, const QColor& colour, bool bold = false) {
  const QImage want = TextImage(text, colour, bold);
  return img.copy(QRect(at, want.size())) == want;
}

TEST(TakeoffPlanPaint, ArcSegmentsWithTheirLabels) {
  struct Case {
    uint8_t side;
    int32_t base;
    const char* label;
    QColor colour;
    QPoint labelAt;  // half-way from the chord's middle (100, 250) to the apex
    QPoint onArc;
  } cases[] = {
      {0, 3, "#3=1.57m2", kGreen, {100, 275}, {100, 300}},
      {1, 0, "#0=-1.57m2", kRed, {100, 225}, {100, 200}},
  };
  for (const auto& c : cases) {
    CfAreaLabels labels{c.base, 0};
    const QImage img = Painted(ArcRoom(c.side), 0, labels);
    EXPECT_TRUE(ShowsText(img, c.labelAt, c.label, c.colour)) << c.label;
    EXPECT_NEAR(labels.Total, c.side == 0 ? 1.5708 : -1.5708, 1e-3);
    const QPoint across(c.onArc.x(), 500 - c.onArc.y());
    EXPECT_TRUE(AnyPixel(img, QRect(c.onArc - QPoint(2, 2), QSize(5, 5)), kGreen)) << "the arc's apex, " << c.label;
    EXPECT_FALSE(AnyPixel(img, QRect(across - QPoint(2, 2), QSize(5, 5)), kGreen)) << "the other half, " << c.label;
    EXPECT_EQ(img.pixelColor(60, 250), kGreen) << "the chord, " << c.label;
    EXPECT_EQ(img.pixelColor(5, 5), Qt::white) << "no total without the flag";
  }
}

TEST(TakeoffPlanPaint, TheTotalAddsTheSegmentsToTheLabelsSoFar) {
  // Two triangle labels of 4.00 m² drawn before; the segment adds π/2.
  CfAreaLabels labels{2, 4};
  const QImage img = Painted(ArcRoom(0), 1, labels);
  EXPECT_TRUE(ShowsText(img, {100, 275}, "#2=1.57m2", kGreen));
  EXPECT_TRUE(ShowsText(img, {5, 5}, "面積合計=5.57m2", kGreen, true));
  // A room without arcs still shows the total.
  CfAreaLabels none{0, 12};
  const QImage plain = Painted(test::RoomLines({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), 1, none);
  EXPECT_TRUE(ShowsText(plain, {5, 5}, "面積合計=12.00m2", kGreen, true));
}

TEST(TakeoffPlanPaint, TheWallNameLabelFollowsThePointerInsideTheBox) {
  struct Case {
    QPoint pointer, scroll;
    QSize label;
    QPoint at;
  } cases[] = {
      {{100, 100}, {0, 0}, {60, 20}, {120, 110}},
      {{100, 100}, {30, 40}, {60, 20}, {90, 70}},    // scrolled
      {{320, 100}, {0, 0}, {60, 20}, {340, 110}},    // just fits: right edge at 400
      {{321, 100}, {0, 0}, {60, 20}, {241, 110}},    // would pass it: to the left
      {{100, 5}, {0, 0}, {60, 60}, {120, 0}},        // never above the box
      {{100, 100}, {0, 90}, {60, 20}, {120, 20}},
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceAlignLabel(c.pointer, c.scroll, c.label, 400), c.at) << c.pointer.x();
}

}  // namespace
}  // namespace vorb
