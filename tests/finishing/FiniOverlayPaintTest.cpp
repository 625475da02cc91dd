// The finishing overlays as the plan shows them: the traced boundary in
// red, the room's name in blue, its area triangles and their total in
// green, painted over the members on an offscreen image.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <cmath>

#include "finishing/FiniFixture.h"
#include "finishing/FiniOverlays.h"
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

// The four-wall room's floor seen at 50 pixels a metre, its origin at
// pixel (50, 300).
void FourWallsAtScale(FiniFloor& fl) {
  fl.FourWalls();
  PlanViewState& v = fl.m.View;
  v.PlanScale = 0.05;
  v.PlanPixPerMetre = 50;
  v.PlanOriginX = 50;
  v.PlanOriginY = 300;
  v.RulerTag = 1;
}

// The floor's members painted on a 400 × 400 image with the overlays given
// over them.
QImage PaintedPlan(FiniFloor& fl, std::initializer_list<FiniOverlay> overlays, int32_t arg) {
  QImage img(400, 400, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  PlanPaintInput in;
  in.Width = 400;
  in.Height = 400;
  in.Options.ShowMembers = true;
  PaintPlanView(p, fl.m, in);
  QtFszCanvas canvas(p);
  FiniContext c = fl.C();
  for (FiniOverlay o : overlays) fl.engine.PaintFiniOverlay(c, canvas, o, arg);
  return img;
}

TEST(FiniOverlayPaint, TraceNameAndAreaTrianglesOnThePlan) {
  FiniFloor fl;
  FourWallsAtScale(fl);
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
  // The pointer in the room again: its boundary is shown.
  ASSERT_EQ(fl.Move(2.5f, 2.0f), FiniRun::Done);

  const QImage img = PaintedPlan(fl, {FiniOverlay::AreaTriangles, FiniOverlay::RoomNames, FiniOverlay::RoomTrace}, 0);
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


// The block edit of a room as the plan painter and the pointer draw it:
// its edit points, the first point picked in green, the piece under the
// pointer in red; then the auxiliary line in the blue of its state.
TEST(FiniOverlayPaint, BlockEditPointsPickedPieceAndAuxiliaryLine) {
  FiniFloor fl;
  FourWallsAtScale(fl);
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
  FiniContext c = fl.C();
  fl.engine.BuildRoomFaceSegments(c, 0);
  fl.m.PlanFiniSubMode = 9;
  ASSERT_EQ(fl.Move(2.5f, 2.0f), FiniRun::Done);
  fl.Click(2.5f, 2.0f);
  ASSERT_EQ(fl.m.PlanFiniSubMode, 91);
  ASSERT_EQ(fl.Move(0.02f, 0.02f), FiniRun::Done);  // the corner (0, 0)
  fl.Click(0.02f, 0.02f);
  ASSERT_EQ(fl.state.BlockTag, 2);
  ASSERT_EQ(fl.Move(5.0f, 2.0f), FiniRun::Done);  // the right piece
  auto paint = [&](bool state, bool pointer) {
    QImage img(400, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QtFszCanvas canvas(p);
    FiniContext cc = fl.C();
    if (state) fl.engine.DrawRoomEditState(cc, canvas, 0);
    fl.engine.DrawWallSegments(cc, canvas);
    if (pointer) fl.engine.PaintFiniOverlay(cc, canvas, FiniOverlay::BlockEdit, kPlanNone);
    return img;
  };
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0);
  QImage img = paint(true, true);
  if (const char* dir = std::getenv("VORB_SHOTS")) img.save(QString::fromUtf8(dir) + "/fini-block-edit.png");
  // The picked corner (0, 0) at pixel (50, 300) green, the corner (5, 4)
  // at (300, 100) a blue point, the right piece x = 5 red, the top blue.
  EXPECT_GT(CountColour(img, QRect(48, 298, 5, 5), green), 5);
  EXPECT_GT(CountColour(img, QRect(298, 98, 5, 5), blue), 5);
  EXPECT_GT(CountColour(img, QRect(300, 120, 1, 160), red), 150);
  EXPECT_GT(CountColour(img, QRect(60, 100, 230, 1), blue), 200);
  fl.Click(5.0f, 2.0f);
  ASSERT_EQ(fl.state.BlockTag, 1);
  img = paint(false, false);
  if (const char* dir = std::getenv("VORB_SHOTS")) img.save(QString::fromUtf8(dir) + "/fini-block-line.png");
  // The auxiliary line from (0, 0) square onto x = 5: along y = 0, in the
  // blue of state 0, and nothing else.
  EXPECT_GT(CountColour(img, QRect(60, 300, 230, 1), blue), 200);
  EXPECT_EQ(CountColour(img, QRect(0, 0, 400, 290), blue), 0);
  EXPECT_EQ(CountColour(img, QRect(0, 0, 400, 400), red), 0);
  // Under review the auxiliary lines give way to the blocks.
  fl.state.BlockTag = 3;
  img = paint(false, false);
  EXPECT_EQ(CountColour(img, QRect(0, 0, 400, 400), blue), 0);
}

// The block edit's state by its codes and marks: the pieces in the code's
// colour with a dot at each start, magenta for a piece marked -1, blue for
// 0, any other mark the dot before's colour; the auxiliary lines by their
// state, an unknown state in the line before's colour.
TEST(FiniOverlayPaint, EditStateAndAuxiliaryLinesTakeTheirColours) {
  FiniFloor fl;
  FourWallsAtScale(fl);
  // Three pieces along y = 1, 2, 3 from x = 1 to 4; their starts at
  // pixels (100, 250), (100, 200), (100, 150).
  auto piece = [](float y, int32_t mark) {
    FiniWorkSeg e;
    e.Mark = mark;
    e.X1 = 1, e.Y1 = y, e.X2 = 4, e.Y2 = y;
    return e;
  };
  auto paint = [&](auto draw) {
    QImage img(400, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QtFszCanvas canvas(p);
    draw(canvas);
    return img;
  };
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0), magenta = qRgb(255, 0, 255);
  const std::vector<FiniWorkSeg> pieces{piece(1, -1), piece(2, 0), piece(3, 5)};
  struct Case {
    int32_t code;
    QRgb line;
  } cases[] = {{-1, red}, {0, blue}, {1, green}};
  for (const Case& k : cases) {
    const QImage img = paint([&](FszCanvas& c) { DrawRoomEditState(c, fl.m, pieces, {}, {}, 1, k.code); });
    // The lines between the dots, in the code's colour.
    EXPECT_GT(CountColour(img, QRect(110, 150, 130, 1), k.line), 120) << k.code;
    EXPECT_GT(CountColour(img, QRect(98, 248, 5, 5), magenta), 10) << "marked -1, code " << k.code;
    EXPECT_GT(CountColour(img, QRect(98, 198, 5, 5), blue), 10) << "mark 0, code " << k.code;
    EXPECT_GT(CountColour(img, QRect(98, 148, 5, 5), blue), 10) << "mark 5 keeps blue, code " << k.code;
  }
  // The auxiliary lines: states -2, -1, 0, 1 and 7 along y = 0.5 … 2.5.
  std::vector<FiniWorkSeg> aux;
  for (int32_t st : {-2, -1, 0, 1, 7}) aux.push_back(piece(0.5f + 0.5f * static_cast<float>(aux.size()), st));
  const QRgb want[] = {red, red, blue, magenta, magenta};
  const QImage img = paint([&](FszCanvas& c) { DrawWallSegments(c, fl.m, aux, 1); });
  for (size_t k = 0; k < aux.size(); ++k) {
    const int y = 300 - static_cast<int>(std::lround(aux[k].Y1 * 50));
    EXPECT_GT(CountColour(img, QRect(110, y, 130, 1), want[k]), 120) << "state " << aux[k].Mark;
  }
  // The room under the pointer while a room is picked: every piece blue.
  fl.m.PlanFiniSubMode = 9;
  const QImage hover = paint([&](FszCanvas& c) { DrawRoomBlockEdit(c, fl.m, pieces, 0, kPlanNone); });
  for (int y : {150, 200, 250}) EXPECT_GT(CountColour(hover, QRect(100, y, 150, 1), blue), 140) << y;
  EXPECT_EQ(CountColour(hover, QRect(0, 0, 400, 400), magenta), 0);
}

// The checked blocks of an L-shaped room cut from its inner corner: their
// edges in red with the letters "a" and "b" at the blocks' centres; a block
// of more than four edges in blue with its letter left out.
TEST(FiniOverlayPaint, CheckedBlocksWithTheirLetters) {
  FiniFloor fl;
  LWallsOn(fl.F());
  PlanViewState& v = fl.m.View;
  v.PlanScale = 0.05;
  v.PlanPixPerMetre = 50;
  v.PlanOriginX = 50;
  v.PlanOriginY = 350;
  ASSERT_EQ(fl.MakeRoom(1.0f, 1.0f), 0);
  FiniContext c = fl.C();
  fl.engine.BuildRoomFaceSegments(c, 0);
  fl.m.PlanFiniSubMode = 9;
  ASSERT_EQ(fl.Move(1.0f, 1.0f), FiniRun::Done);
  fl.Click(1.0f, 1.0f);
  ASSERT_EQ(fl.Move(3.02f, 3.02f), FiniRun::Done);  // the inner corner
  fl.Click(3.02f, 3.02f);
  ASSERT_EQ(fl.Move(1.5f, 0.0f), FiniRun::Done);  // the bottom piece
  fl.Click(1.5f, 0.0f);
  ASSERT_TRUE(fl.engine.HasWallSegments(c));
  fl.engine.CheckRoomFaceEdit(c, 0);
  fl.state.BlockTag = 3;
  auto paint = [&](const std::vector<FiniWorkSeg>& edges, const std::vector<FiniListRow>& labels) {
    QImage img(400, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QtFszCanvas canvas(p);
    if (edges.empty()) {
      FiniContext cc = fl.C();
      fl.engine.DrawRoomEditState(cc, canvas, 0);
      fl.engine.DrawWallSegments(cc, canvas);
      fl.engine.PaintFiniOverlay(cc, canvas, FiniOverlay::BlockEdit, kPlanNone);
    } else {
      DrawRoomEditState(canvas, fl.m, {}, edges, labels, 3, 0);
    }
    return img;
  };
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
  QImage img = paint({}, {});
  if (const char* dir = std::getenv("VORB_SHOTS")) img.save(QString::fromUtf8(dir) + "/fini-blocks-checked.png");
  // The cut x = 3 (pixel 200) from y = 0 to 3 (pixels 350 to 200) in red;
  // the letters at (1.5, 3) and (4.5, 1.5): pixels (125, 200) and (275, 275).
  EXPECT_GT(CountColour(img, QRect(200, 210, 1, 130), red), 120);
  EXPECT_GT(CountColour(img, QRect(125, 200, 12, 14), red), 5);
  EXPECT_GT(CountColour(img, QRect(275, 275, 12, 14), red), 5);
  EXPECT_EQ(CountColour(img, QRect(0, 0, 400, 400), blue), 0);
  // A six-edge block marked for division, its label row refused.
  std::vector<FiniWorkSeg> six;
  const float pts[6][2] = {{0, 0}, {0, 6}, {3, 6}, {3, 3}, {6, 3}, {6, 0}};
  for (int k = 0; k < 6; ++k) {
    FiniWorkSeg e;
    e.Mark = -1;
    e.X1 = pts[k][0], e.Y1 = pts[k][1], e.X2 = pts[(k + 1) % 6][0], e.Y2 = pts[(k + 1) % 6][1];
    six.push_back(e);
  }
  img = paint(six, {{-1, 0, 0, "2.500_2.500"}});
  EXPECT_GT(CountColour(img, QRect(60, 350, 230, 1), blue), 200);
  EXPECT_GT(CountColour(img, QRect(47, 47, 7, 7), blue), 20) << "the dot at (0, 6)";
  EXPECT_EQ(CountColour(img, QRect(0, 0, 400, 400), red), 0);
}

// A floor with one zone: while the pointer is on the outer face of the
// bottom wall the trace round the outside is red, the zone's perimeter
// line along the room side of the walls green; after the click the traced
// walls are filled blue over the grey members.
TEST(FiniOverlayPaint, OuterTraceAndTheZonesGreenPerimeterLine) {
  FiniFloor fl;
  FourWallsAtScale(fl);
  fl.m.PlanFiniSubMode = 3;
  std::vector<OutFacedZoneRec> zones;
  ASSERT_EQ(fl.Move(2.5f, -0.2f), FiniRun::Done);
  fl.Click(2.5f, -0.2f);
  ASSERT_EQ(fl.engine.CreateOuterFaceZone(fl.m, zones), FiniRun::Done);
  fl.m.PlanFiniSubMode = 3;
  ASSERT_EQ(fl.Move(2.5f, -0.2f), FiniRun::Done);
  auto paint = [&] { return PaintedPlan(fl, {FiniOverlay::OuterTrace}, kPlanNone); };
  QImage img = paint();
  if (const char* dir = std::getenv("VORB_SHOTS")) img.save(QString::fromUtf8(dir) + "/fini-outer-trace.png");
  const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
  // The trace: the outer faces y = -0.2 (row 310) and x = 5.2 (column 310).
  EXPECT_GT(CountColour(img, QRect(50, 310, 250, 1), red), 200);
  EXPECT_GT(CountColour(img, QRect(310, 100, 1, 200), red), 150);
  // The perimeter line: the room side y = 0 (row 300) and x = 0 (column 50).
  EXPECT_GT(CountColour(img, QRect(60, 300, 230, 1), green), 200);
  EXPECT_GT(CountColour(img, QRect(50, 110, 1, 180), green), 150);
  // Nothing green inside the room.
  EXPECT_EQ(CountColour(img, QRect(70, 120, 210, 160), green), 0);
  // The next trace: the walls traced are shown filled.
  fl.Click(2.5f, -0.2f);
  ASSERT_EQ(fl.m.PlanFiniSubMode, 44);
  img = paint();
  if (const char* dir = std::getenv("VORB_SHOTS")) img.save(QString::fromUtf8(dir) + "/fini-outer-traced.png");
  EXPECT_GT(CountColour(img, QRect(60, 302, 230, 6), blue), 800);
}

}  // namespace
}  // namespace vorb::test
