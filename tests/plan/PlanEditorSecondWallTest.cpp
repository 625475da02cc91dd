// Secondary walls placed with the mouse in 意匠部材: the plan box's events
// reach the placing under 配置, the label follows the pointer, <Back takes
// the wall out and a floor change ends what <Back can undo.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "plan/PlanFixture.h"
#include "plan/PlanLinks.h"
#include "plan/forms/MeasureRulerPopup.h"
#include "plan/forms/MemberInputPanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"

namespace vorb {
namespace {

struct WallEditor {
  test::PlanProject p;
  std::unique_ptr<Tcomplex> w;

  // Floor 1F: a column at (0, 0) on the grid lines y = 0 and x = 0, and a
  // wall along x = 6; the secondary-wall type LGS65.
  WallEditor() {
    PutBuiltInRangeMax(G().RangeMaxData);
    w = std::make_unique<Tcomplex>(p.work, p.home.Path(), 3, std::vector<std::string>{"", "基礎", "1F", "2F", "RF"});
    PlanFloor& fl = M().Cur();
    fl.Points = {test::Point(0, 0), test::Point(8, 0), test::Point(0, 4), test::Point(6, -1), test::Point(6, 5)};
    fl.Nodes.resize(3);
    const int32_t ends[3][3] = {{1, 0, 1}, {2, 0, 2}, {3, 3, 4}};
    for (size_t k = 0; k < 3; ++k) {
      fl.Nodes[k].Line = ends[k][0];
      fl.Nodes[k].StartPoint = ends[k][1];
      fl.Nodes[k].EndPoint = ends[k][2];
    }
    const auto add = [&](int32_t kind, std::vector<GeoPoint> pts) {
      CpxPlanObject o = test::Object(kind, kind == 1 ? "C1" : "W1", static_cast<int32_t>(fl.OutlineVertices.size()), 0);
      for (GeoPoint q : pts) fl.OutlineVertices.push_back(test::Vertex(q.x, q.y));
      o.OutlineEnd = static_cast<int32_t>(fl.OutlineVertices.size());
      fl.PlanObjects.push_back(o);
      return &fl.PlanObjects.back();
    };
    add(1, {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}})->Source = 0;
    CpxPlanObject* wall = add(5, {{5.9f, -1}, {6.1f, -1}, {6.1f, 5}, {5.9f, 5}});
    wall->Source = 3;
    wall->RunCount = 1;
    wall->Links[kStartPoint] = 3;
    wall->Links[kEndPoint] = 4;
    SteelMemberRec lgs;
    lgs.WallType = 1;
    lgs.Kind = 5;
    lgs.Name = "LGS65";
    lgs.Size = {0.065f, 4, 0};
    fl.MemberTypes = {lgs};
    w->resize(1200, 800);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    M().View.Extents = CalcPlanExtents(M());
    w->RefitPlanView();
  }
  PlanModel& M() { return w->Model(); }
  QWidget* Box() { return w->findChild<QWidget*>("PaintBox1"); }
  QPoint Pixel(float x, float y) {
    const PlanViewState& v = M().View;
    return {static_cast<int>(std::lround(x * v.PlanScale * 1000 + v.PlanOriginX)),
            static_cast<int>(std::lround(v.PlanOriginY - y * v.PlanScale * 1000))};
  }
  // The pointer comes to the point from a pixel away, as a hand moves it.
  void Move(float x, float y) {
    QTest::mouseMove(Box(), Pixel(x, y) + QPoint(1, 1));
    QTest::mouseMove(Box(), Pixel(x, y));
  }
  void Click(float x, float y) {
    Move(x, y);
    QTest::mouseClick(Box(), Qt::LeftButton, Qt::NoModifier, Pixel(x, y));
  }
  void Start() {
    w->findChild<QPushButton*>("Button11")->click();
    QListWidget* list = w->MemberPanel()->List();
    ASSERT_EQ(list->count(), 3);
    ASSERT_EQ(list->item(2)->text(), QStringLiteral("*LGS65[65*F>C]"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(2)).center());
  }
  // A wall from the column's right face at height y to the face of the wall.
  void PlaceWall(float y) {
    Click(0.3f, y);
    Click(0.35f, y);
    Move(3, y);
    Click(5.9f, y);
  }
  void Back() { w->findChild<QPushButton*>("BitBtn3ms")->click(); }
};

TEST(PlanEditorSecondWall, PlacedWithTheMouseAndTakenBackWithBack) {
  WallEditor e;
  e.Start();
  const size_t objects = e.M().Cur().PlanObjects.size();
  e.Click(0.3f, 0.1f);
  e.Click(0.35f, 0.1f);
  e.Move(3, 0.1f);
  ASSERT_TRUE(e.w->Wall2Label()->isVisible());
  EXPECT_EQ(e.w->Wall2Label()->text(), QStringLiteral("3000"));  // no direction chosen: the length
  e.Click(5.9f, 0.1f);
  ASSERT_EQ(e.M().Cur().PlanObjects.size(), objects + 1);
  const CpxPlanObject& wall = e.M().Cur().PlanObjects.back();
  EXPECT_EQ(wall.Kind, 5);
  EXPECT_EQ(wall.HeightType, "*LGS65[65*F>C]");
  EXPECT_NEAR(e.M().Cur().Points[static_cast<size_t>(wall.Links[kEndPoint])].X, 6, 1e-4);  // on the stop wall's axis
  EXPECT_EQ(e.w->SecondWall().SubMode, 0);
  e.Back();
  EXPECT_EQ(e.M().Cur().PlanObjects.size(), objects);
  EXPECT_TRUE(e.p.io.shown.empty());
  e.Back();
  EXPECT_EQ(e.p.io.LastText(), kWall2NoUndo);
}

TEST(PlanEditorSecondWall, AFloorChangeEndsWhatBackCanUndo) {
  WallEditor e;
  e.Start();
  e.PlaceWall(0.1f);
  const size_t objects = e.M().Cur().PlanObjects.size();
  ASSERT_EQ(objects, 3u);
  e.w->ChangeFloor(3);
  e.w->ChangeFloor(2);
  e.Start();
  e.Back();
  EXPECT_EQ(e.p.io.LastText(), kWall2NoUndo);
  EXPECT_EQ(e.M().Cur().PlanObjects.size(), objects);
}

}  // namespace
}  // namespace vorb

