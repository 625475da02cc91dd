// The plan box painting a floor through its painter: a mode without members
// is refused only after the paint, and the window then shows the plain plan.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "common/draw/WinColor.h"
#include "plan/PlanFixture.h"
#include "plan/PlanShots.h"
#include "plan/forms/PlanPaintHost.h"

namespace vorb {
namespace {

// Floor 1 from (0, 0) to (20, 10) with a girder along y = 5 and, when asked,
// a red wall along y = 0.
PlanModel Floor(bool wall) {
  PlanModel m;
  ResetPlanModel(m, "/nonexistent", 1);
  m.Cur().Points = {test::Point(0, 0), test::Point(20, 10)};
  auto add = [&](int32_t kind, const char* name, int32_t colour, float y) {
    PlanFloor& fl = m.Cur();
    const int32_t first = static_cast<int32_t>(fl.OutlineVertices.size());
    for (auto [x, dy] : {std::pair{0.0f, -0.1f}, {20.0f, -0.1f}, {20.0f, 0.1f}, {0.0f, 0.1f}})
      fl.OutlineVertices.push_back(test::Vertex(x, y + dy));
    CpxPlanObject o = test::Object(kind, name, first, first + 4);
    o.Spare48 = colour;
    o.LabelX = 10;
    o.LabelY = y;
    fl.PlanObjects.push_back(o);
  };
  add(2, "G1", 0, 5);
  if (wall) add(5, "W18", 255, 0);
  return m;
}

TEST(PlanPaintHostForm, RefusalComesAfterThePaintThenThePlainPlan) {
  PlanModel m = Floor(false);
  m.PlanWorkMode = 2;
  PlanViewFrame f(m);
  f.resize(600, 400);
  f.show();
  f.ShowFloor();
  int returned = 0;
  PlanPaintHost host;
  host.PlanInput = [] { return PlanPaintInput{}; };
  host.ReturnToPlan = [&] { ++returned; };
  ConnectPlanPainter(f, m, host);
  test::ScriptedUserIO io;
  const QImage shot = f.Box()->grab().toImage();
  EXPECT_TRUE(io.shown.empty());  // nothing opens inside the paint
  EXPECT_EQ(m.PlanWorkMode, 2);
  // Mode 2 draws the girder silver.
  const int y = PlanScreenY(m.View, 5.1);
  EXPECT_EQ(ToWinColor(shot.pixelColor(PlanScreenX(m.View, 10), y)), 0xC0C0C0);

  QApplication::processEvents();
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"対象部材がないため入力できません！"});
  EXPECT_EQ(m.PlanWorkMode, 0);
  EXPECT_EQ(returned, 1);
  // The plain plan: the girder in its own colour, no second refusal.
  const QImage plain = f.Box()->grab().toImage();
  QApplication::processEvents();
  EXPECT_EQ(ToWinColor(plain.pixelColor(PlanScreenX(m.View, 10), y)), 0);
  EXPECT_EQ(io.shown.size(), 1u);
}

TEST(PlanPaintHostForm, FloorWithWallsPaintedInTheOpeningMode) {
  PlanModel m = Floor(true);
  m.PlanWorkMode = 2;
  PlanViewFrame f(m);
  f.resize(600, 400);
  f.show();
  f.ShowFloor();
  ConnectPlanPainter(f, m, {});
  test::ScriptedUserIO io;
  const QImage shot = f.Box()->grab().toImage();
  test::SaveShot(f, "plan_paint_host");
  QApplication::processEvents();
  EXPECT_TRUE(io.shown.empty());
  EXPECT_EQ(m.PlanWorkMode, 2);
  EXPECT_EQ(ToWinColor(shot.pixelColor(PlanScreenX(m.View, 10), PlanScreenY(m.View, -0.1))), 255);
}

}  // namespace
}  // namespace vorb
