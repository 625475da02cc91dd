// 意匠部材 with the finishing engine: 部屋, the pointer into a space of the
// plan, a click, 計算; the room list and ①床 show what was made.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "finishing/FiniEngine.h"
#include "finishing/FiniFixture.h"
#include "plan/model/PlanView.h"
#include "plan/forms/PlanEditorLaunch.h"
#include "plan/forms/PlanViewFrame.h"
#include "plan/PlanEditorWindow.h"

namespace vorb::test {
namespace {

void WriteFourWalls(PlanProject& p) {
  PlanFloor plan;
  FourWallsOn(plan);
  p.Write("ComplexFini1.vrb", std::vector<CpxPlanObject>{});
  p.Write("ComplexFini2.vrb", plan.PlanObjects);
  p.Write("ComplexFiniPt2.vrb", plan.OutlineVertices);
}

void Pointer(QWidget* box, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
  const QPointF local(at);
  QMouseEvent e(type, local, box->mapToGlobal(local), button, type == QEvent::MouseMove ? Qt::NoButton : button,
                Qt::NoModifier);
  QApplication::sendEvent(box, &e);
}

TEST(FinishingPointerForm, ARoomTracedClickedAndCalculated) {
  PlanEditorWindow win;
  WriteFourWalls(win.p);
  win.Open(2, {"", "基礎", "1F"});
  SetPlanEditorEngine(win.w.get(), std::make_unique<FiniEngine>());
  win.w->resize(1280, 960);
  win.w->show();
  QApplication::processEvents();
  QTest::mouseClick(win.Find<QPushButton>("Button5"), Qt::LeftButton);
  QApplication::processEvents();
  QWidget* box = win.Find<QWidget>("PaintBox1");
  const PlanViewState& v = win.w->Model().View;
  ASSERT_GT(v.PlanScale, 0);
  const QPoint inside(PlanScreenX(v, 2.5), PlanScreenY(v, 2.0));
  Pointer(box, QEvent::MouseMove, inside);
  Pointer(box, QEvent::MouseButtonPress, inside, Qt::LeftButton);
  Pointer(box, QEvent::MouseButtonRelease, inside, Qt::LeftButton);
  // The room naming panel's room list (the openings mode has a ListBox1 too).
  auto* list = win.Find<QWidget>("Panel73fini")->findChild<QListWidget*>(QStringLiteral("ListBox1"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("No.1_"));
  EXPECT_TRUE(win.p.io.Texts().empty());

  // 計算 waits until the naming ends.
  QPushButton* calc = win.Find<QPushButton>("BitBtn13");
  EXPECT_FALSE(calc->isEnabled());
  QTest::mouseClick(win.Find<QPushButton>("Button3"), Qt::LeftButton);
  ASSERT_TRUE(calc->isEnabled());
  win.p.io.answers.push_back(Answer::Yes);  // no exterior faces: go on
  QTest::mouseClick(calc, Qt::LeftButton);
  // Without a schedule the walls are unclear: 計算実行, confirmed, runs.
  win.p.io.answers.push_back(Answer::Yes);
  QTest::mouseClick(win.Find<QPushButton>("BitBtn23"), Qt::LeftButton);
  // 結果 is ticked and its panel shows the area grid.
  EXPECT_TRUE(win.Find<QCheckBox>("CheckBox11")->isChecked());
  auto* grid = win.Find<QTableWidget>("StringGrid1fini");
  EXPECT_TRUE(grid->isVisible());
  EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("①床"));
  EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("20.00"));
  ASSERT_EQ(win.p.io.Texts().size(), 2u);
  EXPECT_EQ(win.p.io.Texts()[0], "外面部が計算されていません。外面を無視し計算を続けますか？");
}

}  // namespace
}  // namespace vorb::test
