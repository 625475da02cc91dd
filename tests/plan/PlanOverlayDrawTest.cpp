// The plan overlays and the wall section's rulers, labels and fittings,
// checked on rendered images at known pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "plan/draw/PlanOverlayDraw.h"
#include "plan/draw/SectionViewDraw.h"

namespace vorb {
namespace {

QImage White(int w = 200, int h = 200) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// Ink (anything not white) in the square of half-size r about (x, y).
bool Ink(const QImage& img, int x, int y, int r = 1) {
  for (int dx = -r; dx <= r; ++dx)
    for (int dy = -r; dy <= r; ++dy)
      if (img.pixelColor(x + dx, y + dy) != QColor(Qt::white)) return true;
  return false;
}

PlanViewState View(double scale, int ox, int oy) {
  PlanViewState v;
  v.PlanScale = scale;
  v.PlanPixPerMetre = scale * 1000;
  v.PlanOriginX = ox;
  v.PlanOriginY = oy;
  return v;
}

TEST(PlanOverlayDraw, PressBitsOfButtonsAndKeys) {
  struct Case {
    Qt::MouseButtons b;
    Qt::KeyboardModifiers k;
    bool dbl;
    uint8_t want;
  } cases[] = {
      {Qt::LeftButton, Qt::ShiftModifier, false, 1 | 8},
      {Qt::LeftButton, Qt::AltModifier, false, 2 | 8},
      {Qt::LeftButton, Qt::MetaModifier, false, 2 | 8},  // Meta+drag stands for Alt+drag
      {Qt::RightButton, Qt::ControlModifier, false, 4 | 16},
      {Qt::MiddleButton, Qt::NoModifier, true, 32 | 64},
  };
  for (const auto& c : cases) EXPECT_EQ(PressBits(c.b, c.k, c.dbl), c.want) << int(c.want);
}

TEST(PlanOverlayDraw, RubberBandRemovesItselfWhenMoved) {
  QImage img = White();
  PlanPointerState s;
  PlanPress(s, 1, kPressShift | kPressLeft, 10, 10);
  auto inkOnRow = [&](int y, int x1, int x2) {
    int n = 0;
    for (int x = x1; x <= x2; ++x) n += img.pixelColor(x, y) != QColor(Qt::white);
    return n;
  };
  {
    QPainter p(&img);
    DrawDragRect(p, s, 50, 40);
  }
  EXPECT_EQ(s.RectTag, 1);
  EXPECT_GT(inkOnRow(40, 12, 48), 5);   // the dotted bottom edge
  EXPECT_LT(inkOnRow(40, 12, 48), 37);  // dotted, not solid
  {
    QPainter p(&img);
    DrawDragRect(p, s, 80, 70);
  }
  EXPECT_EQ(inkOnRow(40, 12, 48), 0);  // the old bottom edge is gone
  EXPECT_GT(inkOnRow(70, 12, 78), 5);
  EXPECT_EQ(s.DragCorner[0], 80);
}

TEST(PlanOverlayDraw, SlitMarks) {
  for (int32_t k = 0; k <= 13; ++k)
    EXPECT_EQ(SlitLabelText(k), k >= 12 ? "" : k % 2 ? "H" : "V") << k;
}

TEST(PlanOverlayDraw, AuxiliaryArcOfNegativeRadiusRunsSecondToFirst) {
  const PlanViewState v = View(0.05, 100, 100);  // 50 px a metre
  PlanAuxSegment s{2, 1, 0, 0, 1, 0, 0, 1};
  AuxArcSpan a = AuxArc(s);
  EXPECT_FLOAT_EQ(a.From.x, 1);
  s.R = -1;
  a = AuxArc(s);
  EXPECT_FLOAT_EQ(a.From.y, 1);
  EXPECT_FLOAT_EQ(a.To.x, 1);
  EXPECT_FLOAT_EQ(a.Radius, 1);
  for (float r : {1.0f, -1.0f}) {
    s.R = r;
    QImage img = White();
    {
      QPainter p(&img);
      DrawAuxSegments(p, v, {s});
    }
    // The quarter between the points is drawn for +1, the other three quarters for −1.
    EXPECT_EQ(Ink(img, 135, 65), r > 0) << r;
    EXPECT_EQ(Ink(img, 50, 100), r < 0) << r;
    EXPECT_EQ(Ink(img, 100, 150), r < 0) << r;
  }
  QImage img = White();
  {
    QPainter p(&img);
    DrawAuxSegments(p, v, {{0, 0, 0, 1, 1, 0, 0, 0}, {7, 0, -1, 1, -1, 0, 0, 0}});
  }
  EXPECT_EQ(img.pixelColor(125, 75), QColor(0, 0x80, 0));
  EXPECT_FALSE(Ink(img, 125, 150, 3));  // kind 7 draws nothing
}

TEST(PlanOverlayDraw, LabelsAtSixPixelsACharacter) {
  const PlanViewState v = View(0.05, 100, 100);
  QImage img = White();
  {
    QPainter p(&img);
    DrawOverlayLabel(p, v, 0, 0, "AW1", true);       // at (100, 100), 18 px wide counted
    DrawOverlayLabel(p, v, 0, -1, "AW1", false);     // at (100, 150)
    DrawOverlayLabel(p, v, 0, 1, "", true);          // nothing
  }
  EXPECT_EQ(img.pixelColor(92, 97), QColor(255, 0, 0));  // red behind the selected label
  EXPECT_EQ(img.pixelColor(89, 97), QColor(Qt::white));  // starts 9 px left of the position
  bool magenta = false;
  for (int x = 90; x < 120; ++x)
    for (int y = 146; y < 160; ++y) magenta |= img.pixelColor(x, y) == QColor(255, 0, 255);
  EXPECT_TRUE(magenta);
  EXPECT_FALSE(Ink(img, 100, 50, 8));
}

TEST(PlanOverlayDraw, ReferenceLineNearlyVerticalIsDrawnVertical) {
  const PlanViewState v = View(1, -900, 100);  // 1000 px a metre; x 1 at column 100
  QImage img = White();
  {
    QPainter p(&img);
    DrawRefLine(p, v, {1, 0, 1.003f, 10});  // lengthened: x 0.997 to 1.006
  }
  // Straight down the column of the far end, not slanting through column 100.
  for (int y : {5, 100, 195}) EXPECT_EQ(img.pixelColor(106, y), QColor(255, 0, 0)) << y;
}

TEST(PlanOverlayDraw, MemberSidePreviewIsInvertedSoThatASecondDrawingRemovesIt) {
  // 30 px a metre: a girder axis from (1, 1) to (5, 1) m, 0.4 m wide.
  const PlanViewState v = View(0.03, 20, 180);
  const GeoSeg axis{1, 1, 5, 1};
  const std::array<GeoPoint, 4> corners{{{1, 0.8f}, {5, 0.8f}, {5, 1.2f}, {1, 1.2f}}};
  QImage img = White();
  {
    QPainter p(&img);
    DrawMemberSidePreview(p, v, axis, corners);
  }
  EXPECT_EQ(img.pixelColor(20 + 90, 180 - 24), QColor(Qt::black));  // the lower side, solid
  // The axis, dotted: some of its pixels inked, not all.
  int inked = 0;
  for (int x = 20 + 35; x < 20 + 145; ++x) inked += img.pixelColor(x, 180 - 30) == QColor(Qt::black);
  EXPECT_GT(inked, 20);
  EXPECT_LT(inked, 100);
  EXPECT_EQ(img.pixelColor(20 + 90, 180 - 27), QColor(Qt::white));  // inside: not filled
  {
    QPainter p(&img);
    DrawMemberSidePreview(p, v, axis, corners);
  }
  EXPECT_EQ(img, White());
}

TEST(PlanOverlayDraw, RoomExtentWidenedByASeventhOfItsLargerSide) {
  const PlanViewState v = View(0.01, 50, 400);  // 10 px a metre
  // A 7 × 3.5 m room: the flagged line and the column piece beyond it count
  // only as the Part says.
  const std::vector<RoomOutlineLine> lines{
      {0, {0, 3.5f}, {7, 3.5f}}, {0, {7, 3.5f}, {7, 0}}, {0, {0, 3.5f}, {0, 0}}, {1, {-9, 20}, {30, -9}}};
  const std::vector<GeoPoint> columns{{7.7f, -0.7f}};
  const struct {
    bool withColumns;
    std::array<int32_t, 2> press, corner;
  } cases[] = {
      // margin 1 m: (-1, 4.5) to (8, -1).
      {false, {50 - 10, 400 - 45}, {50 + 80, 400 + 10}},
      // the column widens to 7.7 × 4.2, margin 1.1 m.
      {true, {50 - 11, 400 - 46}, {50 + 88, 400 + 18}},
  };
  for (const auto& c : cases) {
    PlanPointerState s;
    RoomExtentToDragRect(v, lines, columns, c.withColumns, s);
    EXPECT_EQ(s.PressPoint, c.press) << c.withColumns;
    EXPECT_EQ(s.DragCorner, c.corner) << c.withColumns;
  }
}

TEST(SectionViewDraw, LevelRulerLabelsAndStoreyHeights) {
  struct Case {
    int32_t entry;
    const char* want;
  } cases[] = {{1, " 2SL "}, {2, " B1SL "}, {3, " RSL "}};
  const std::vector<std::string> names{"", "基礎", "2F", "B1F/A"};
  for (const auto& c : cases) EXPECT_EQ(SectionLevelLabel(c.entry, 3, names), c.want) << c.entry;
  EXPECT_EQ(SectionLevelLabel(1, 1, {"", "1F"}), " RSL ");

  // Levels 1.0, 4.5 and 7.5 m at 20 px a metre from row 190.
  const SectionViewTransform t{0.02f, 0, 190};
  QImage img = White(60, 200);
  {
    QPainter p(&img);
    PaintSectionRulerY(p, t, 60, 200, 3, {0, 1.0f, 3.5f, 3.0f}, names);
  }
  const QColor blue(0, 0, 255);
  for (int y : {170, 100, 40}) EXPECT_EQ(img.pixelColor(58, y), blue) << y;
  EXPECT_EQ(img.pixelColor(30, 130), blue);  // the storey joining line at mid
  EXPECT_EQ(img.pixelColor(30, 20), QColor(Qt::white));  // nothing above the top
  int dark = 0;  // " RSL " written from just above the top line
  for (int x = 3; x < 40; ++x)
    for (int y = 33; y < 52; ++y) dark += img.pixelColor(x, y).lightness() < 100;
  EXPECT_GT(dark, 5);
}

TEST(SectionViewDraw, StationRulerAndBeamLevels) {
  EXPECT_EQ(SectionMarkText("setbk"), ".");
  EXPECT_EQ(SectionMarkText("X2"), "X2");
  EXPECT_EQ(BeamLevelsText("G1", 3.2f, 2.5f, 3.0f), "G1 梁天SL200  梁底SL-500");
  EXPECT_EQ(BeamLevelsText("G1", 3.2f, 2.5f, 3.0f), BeamLevelsText("G1", 3.2f, 2.5f, 3.0f));

  const SectionViewTransform t{0.02f, 10, 0};
  QImage img = White(200, 40);
  {
    QPainter p(&img);
    PaintSectionRulerX(p, t, 200, 40, {{0, "X1"}, {3, ""}, {6, "setbk"}}, true, 8);
  }
  const QColor blue(0, 0, 255);
  EXPECT_EQ(img.pixelColor(10, 38), blue);
  EXPECT_EQ(img.pixelColor(70, 38), QColor(Qt::white));  // no mark for an empty name
  EXPECT_EQ(img.pixelColor(130, 38), blue);
  EXPECT_EQ(img.pixelColor(40, 20), blue);                // joining line at half height
  for (int x : {169, 170, 171}) EXPECT_EQ(img.pixelColor(x, 2), QColor(255, 0, 0)) << x;
}

TEST(SectionViewDraw, PlacedFittingFilledWhenEmphasised) {
  CpxFitting fx;
  fx.VertexCount = 4;
  fx.X = {-0.5f, -0.5f, 0.5f, 0.5f};
  fx.Y = {-1, 1, 1, -1};
  const SectionViewTransform t{0.05f, 0, 200};  // 50 px a metre
  for (bool emph : {true, false}) {
    QImage img = White(200, 200);
    img.fill(Qt::gray);
    {
      QPainter p(&img);
      DrawPlacedFitting(p, t, fx, {2, 2}, emph);
    }
    EXPECT_EQ(img.pixelColor(100, 100), emph ? QColor::fromRgb(kFittingFill) : QColor(Qt::gray));
    EXPECT_EQ(img.pixelColor(75, 100), emph ? QColor(Qt::black) : QColor(Qt::white));
  }
}

TEST(SectionViewDraw, PlacedOpeningSizedToItsPartOrSkipped) {
  PlanModel m;
  CpxFitting fx;
  fx.VertexCount = 4;
  fx.X = {-0.5f, -0.5f, 0.5f, 0.5f};
  fx.Y = {-1, 1, 1, -1};
  fx.SizeText = {"8888", "2.000"};
  m.PlanFittings = {fx};
  SectionFloor sf;
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, {0.0f, 3.0f}, {3.0f, 3.0f}, {3.0f, 0.0f}}) {
    CpxOutlineVertex v;
    v.X = x, v.Y = y;
    sf.Vertices.push_back(v);
  }
  CpxPlanObject part;
  part.OutlineFirst = 0, part.OutlineEnd = 4;
  sf.Parts = {part};
  const SectionViewTransform t{0.05f, 0, 200};
  QImage img = White();
  {
    QPainter p(&img);
    EXPECT_TRUE(DrawPlacedOpening(p, t, m, sf, 0, 0, {1.5f, 1.5f}, true));
    EXPECT_FALSE(DrawPlacedOpening(p, t, m, sf, 0, 5, {1.5f, 1.5f}, true));  // logged, not drawn
    EXPECT_FALSE(DrawPlacedOpening(p, t, m, sf, 3, 0, {1.5f, 1.5f}, true));
  }
  // The part's full width, 0–3 m: columns 0 to 150.
  for (int x : {10, 75, 140}) EXPECT_EQ(img.pixelColor(x, 125), QColor::fromRgb(kFittingFill)) << x;
}

TEST(SectionViewDraw, TickStrokesGoTowardsTheFace) {
  const SectionViewTransform t{0.05f, 0, 200};
  struct Case {
    int32_t face;
    int dx, dy;
  } cases[] = {{1, 0, -1}, {6, -1, 0}, {11, 0, 1}, {0, 1, 0}, {9999, 0, 0}};
  for (const auto& c : cases) {
    QImage img = White();
    {
      QPainter p(&img);
      DrawSectionTick(p, t, true, {1, 2, 2, 2}, c.face);  // row 100, columns 50–100
    }
    const QColor red(255, 0, 0);
    if (c.dy != 0) {
      for (int k = 0; k < 3; ++k) EXPECT_EQ(img.pixelColor(75, 100 + k * c.dy), red) << c.face;
      EXPECT_EQ(img.pixelColor(75, 100 - c.dy), QColor(Qt::white)) << c.face;
    } else if (c.dx != 0) {
      EXPECT_EQ(img.pixelColor(50 + 2 * c.dx, 100), red) << c.face;
      EXPECT_EQ(img.pixelColor(75, 101), QColor(Qt::white)) << c.face;
    } else {
      EXPECT_EQ(img.pixelColor(75, 99), QColor(Qt::white));
      EXPECT_EQ(img.pixelColor(75, 101), QColor(Qt::white));
    }
  }
}

}  // namespace
}  // namespace vorb
