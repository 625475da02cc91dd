// The fixtures on the plan of the small fixture floor at 50 pixels a metre:
// the hover of two probes across a fixture's edges, the click toggle, and
// the painting of taken, left-out, hovered and linked fixtures with labels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "finishing/FiniFixtureFloor.h"
#include "finishing/FiniFixtureRows.h"
#include "finishing/FiniFixtureView.h"
#include "framing/draw/FszDraw.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

struct ViewFloor : FixtureFloorPlan {
  FixtureHover h;
  ViewFloor() {
    PlanViewState& v = m.View;
    v.PlanScale = 0.05;
    v.PlanPixPerMetre = 50;
    v.PlanOriginX = 50;
    v.PlanOriginY = 400;
    for (FixtureRec& r : f.Fixtures) r.State = 1;
  }
  QImage Paint(const FinishingEngine::FixtureDisplay& d, int32_t row = 0, bool rowHasQuantity = false) {
    QImage img(420, 450, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QtFszCanvas canvas(p);
    PaintFixtures(canvas, m, f, h, d, row, rowHasQuantity);
    return img;
  }
};

// Pixels of the box near the Windows colour (0x00BBGGRR).
int CountColour(const QImage& img, QRect box, uint32_t win) {
  const int r = win & 0xFF, g = (win >> 8) & 0xFF, b = (win >> 16) & 0xFF;
  int n = 0;
  box = box.intersected(img.rect());
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (std::abs(qRed(p) - r) < 40 && std::abs(qGreen(p) - g) < 40 && std::abs(qBlue(p) - b) < 40) ++n;
    }
  return n;
}

// The inside of the quadrilateral of the opening at plan x on the wall at
// plan y (0.9 m or 1.6 m wide, 0.2 m thick).
QRect Inside(float x, float y, float half) {
  return QRect(QPoint(50 + static_cast<int>((x - half) * 50) + 2, 400 - static_cast<int>((y + 0.1f) * 50) + 2),
               QPoint(50 + static_cast<int>((x + half) * 50) - 2, 400 - static_cast<int>((y - 0.1f) * 50) - 2));
}

TEST(FiniFixtureView, HoverFollowsTheEdgesAndAClickTogglesTheLastHovered) {
  ViewFloor p;
  p.f.Fixtures[3].State = 0;  // the secondary wall's window is not shown
  struct Step {
    const char* what;
    float x, y;
    bool changed;
    int32_t hit;
    bool shown;
  } steps[] = {
      {"over the door's edge", 2.0f, 0.1f, true, 0, true},
      {"still over it", 2.01f, 0.1f, false, 0, true},
      {"away: the door keeps the pick", 3.0f, 1.5f, true, 0, false},
      {"inside the window, far from its edges", 4.0f, 0.0f, false, 0, false},
      {"over the window's end", 4.8f, 0.0f, true, 1, true},
      {"over a fixture not shown", 4.0f, 3.1f, true, 1, false},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(FindFixtureUnderPointer(p.m, p.f, p.h, s.x, s.y), s.changed) << s.what;
    EXPECT_EQ(p.h.Hit, s.hit) << s.what;
    EXPECT_EQ(p.h.Shown, s.shown) << s.what;
  }
  // The window last hovered is left out by a click, which spends the pick.
  EXPECT_TRUE(ToggleFixtureSelection(p.f, p.h));
  EXPECT_EQ(p.f.Fixtures[1].State, -1);
  EXPECT_EQ(p.h.Hit, 9999);
  EXPECT_FALSE(ToggleFixtureSelection(p.f, p.h));
  EXPECT_EQ(p.f.Fixtures[1].State, -1);
  // Hovered again and clicked: taken again.
  FindFixtureUnderPointer(p.m, p.f, p.h, 4.8f, 0.0f);
  EXPECT_TRUE(ToggleFixtureSelection(p.f, p.h));
  EXPECT_EQ(p.f.Fixtures[1].State, 1);
}

TEST(FiniFixtureView, FixturesFilledByStateAndLabelledBesideTheWall) {
  using D = FinishingEngine::FixtureDisplay;
  ViewFloor p;
  p.f.Fixtures[2].State = -1;        // the secondary wall's door left out
  p.f.Fixtures[5].State = 0;         // hidden
  p.m.Cur().PlanObjects[0].Flag = 1;  // the RC wall carries taken fixtures
  FindFixtureUnderPointer(p.m, p.f, p.h, 4.8f, 3.0f);  // the secondary wall's window
  const QImage img = p.Paint(D{});
  img.save(QString::fromStdString((p.home.Path() / "fixtures.png").string()));
  struct Case {
    const char* what;
    QRect box;
    uint32_t colour;
  } cases[] = {
      {"a taken door (floor-level) in blue", Inside(2, 0, 0.45f), kFixFloorLevel},
      {"a taken window (sill) in aqua", Inside(4, 0, 0.8f), kFixSill},
      {"a left-out door in silver", Inside(2, 3, 0.45f), kFixLeftOut},
      {"the hovered window in yellow", Inside(4, 3, 0.8f), kFixHover},
      {"a taken fixture on a wall of the finishing input", Inside(2, 6, 0.45f), kFixFloorLevel},
  };
  for (const Case& c : cases) EXPECT_GT(CountColour(img, c.box, c.colour), c.box.width() * c.box.height() / 2) << c.what;
  EXPECT_EQ(CountColour(img, Inside(4, 6, 0.8f), kFixSill), 0) << "a hidden fixture";
  // The marked wall is outlined black, the others silver.
  EXPECT_GT(CountColour(img, QRect(60, 404, 40, 3), 0x000000), 20);
  EXPECT_EQ(CountColour(img, QRect(60, 254, 40, 3), 0x000000), 0);
  EXPECT_GT(CountColour(img, QRect(60, 254, 40, 3), kFixLeftOut), 20);

  // The labels stand above the wall (away from corner 0), on white.
  const QRect above(100, 360, 100, 34);
  EXPECT_GT(CountColour(img, above, kFixFloorLevel), 10);
  D bare;
  bare.Names = bare.Sizes = false;
  EXPECT_EQ(CountColour(p.Paint(bare), above, kFixFloorLevel), 0);
  EXPECT_EQ(FixtureLabelLines(p.m, p.f.Fixtures[0], true, true), (std::vector<std::string>{"D1", "0.90x2.00"}));
}

TEST(FiniFixtureView, ALineWithAQuantityShowsOnlyItsFixturesInRed) {
  ViewFloor p;
  FixtureLinkRec l;
  l.Row = 2;  // the second line of the grid
  l.FixtureIndex = 1;
  p.f.Links = {l};
  const QImage img = p.Paint(FinishingEngine::FixtureDisplay{}, 1, true);
  EXPECT_GT(CountColour(img, Inside(4, 0, 0.8f), kFixRowRed), 100);
  EXPECT_EQ(CountColour(img, Inside(2, 0, 0.45f), kFixFloorLevel), 0);
  EXPECT_EQ(CountColour(img, Inside(2, 0, 0.45f), kFixRowRed), 0);
}

TEST(FiniFixtureView, PaintingChangesNothingAndAsksNothing) {
  test::ScriptedUserIO io;
  ViewFloor p;
  // The secondary wall's height needs a room that is missing, and its door
  // is as high as the wall: its size label reads the height as not found.
  p.m.Cur().PlanObjects[1].HeightType = "*LGS65[65*S>C]";
  p.m.PlanFittings[0].MinY = -4999.5f;
  for (CpxPlanObject& o : p.m.Cur().PlanObjects) o.Flag = 1;
  FixtureLinkRec l;
  l.Row = 1;
  l.FixtureIndex = 2;
  p.f.Links = {l};
  const auto fixtures = p.f.Fixtures;
  p.Paint(FinishingEngine::FixtureDisplay{});
  p.Paint(FinishingEngine::FixtureDisplay{}, 0, true);
  EXPECT_TRUE(io.shown.empty());
  for (const CpxPlanObject& o : p.m.Cur().PlanObjects) EXPECT_EQ(o.Flag, 1);
  ASSERT_EQ(p.f.Links.size(), 1u);
  for (size_t k = 0; k < fixtures.size(); ++k) EXPECT_EQ(p.f.Fixtures[k].State, fixtures[k].State);
  EXPECT_EQ(FixtureLabelLines(p.m, p.f.Fixtures[2], false, true), std::vector<std::string>{"0.90x9999.00"});
}

}  // namespace
}  // namespace vorb
