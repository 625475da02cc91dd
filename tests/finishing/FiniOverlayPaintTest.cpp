// The finishing overlays as the plan shows them: the traced boundary in
// red, the room's name in blue, its area triangles and their total in
// green, painted over the members on an offscreen image.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <cmath>

#include "finishing/FiniFixture.h"
#include "framing/draw/FszDraw.h"
#include "plan/draw/PlanViewPaint.h"

namespace vorb::test {
namespace {

// Pixels of the box near the colour (text is drawn smoothed).
int CountColour(const QImage& img, QRect box, QRgb colour) {
  int n = 0;
  box = box.intersected(img.rect());
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (std::abs(qRed(p) - qRed(colour)) < 80 && std::abs(qGreen(p) - qGreen(colour)) < 80 &&
          std::abs(qBlue(p) - qBlue(colour)) < 80)
        ++n;
    }
  return n;
}

TEST(FiniOverlayPaint, TraceNameAndAreaTrianglesOnThePlan) {
  FiniFloor fl;
  fl.FourWalls();
  PlanViewState& v = fl.m.View;
  v.PlanScale = 0.05;
  v.PlanPixPerMetre = 50;
  v.PlanOriginX = 50;
  v.PlanOriginY = 300;
  v.RulerTag = 1;
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
  // The pointer in the room again: its boundary is shown.
  ASSERT_EQ(fl.Move(2.5f, 2.0f), FiniRun::Done);

  QImage img(400, 400, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    PlanPaintInput in;
    in.Width = 400;
    in.Height = 400;
    in.Options.ShowMembers = true;
    PaintPlanView(p, fl.m, in);
    QtFszCanvas canvas(p);
    FiniContext c = fl.C();
    for (FiniOverlay o : {FiniOverlay::AreaTriangles, FiniOverlay::RoomNames, FiniOverlay::RoomTrace})
      fl.engine.PaintFiniOverlay(c, canvas, o, 0);
  }
  if (const char* dir = std::getenv("VORB_SHOTS")) img.save(QString::fromUtf8(dir) + "/fini-overlays.png");
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 128, 0);
  // The boundary: the room's bottom face y = 0 at pixel row 300.
  EXPECT_GT(CountColour(img, QRect(60, 300, 230, 1), red), 150);
  // The name at the label point (2.5, 2.0).
  EXPECT_GT(CountColour(img, QRect(175, 200, 60, 14), blue), 5);
  // The triangles' diagonal crosses the room's middle, the total stands at
  // the top left.
  EXPECT_GT(CountColour(img, QRect(60, 110, 230, 180), green), 100);
  EXPECT_GT(CountColour(img, QRect(5, 5, 200, 20), green), 20);
  // Painting leaves the trace and the rooms as they were.
  ASSERT_EQ(fl.engine.Work().CutSegments.size(), 4u);
  EXPECT_TRUE(Same({fl.engine.Work().CutSegments[0].X1, fl.engine.Work().CutSegments[0].Y1}, {5, 0}));
  EXPECT_EQ(fl.Rooms().size(), 1u);
}

}  // namespace
}  // namespace vorb::test
