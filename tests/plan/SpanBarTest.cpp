/*
 * Drives SpanBar inside a 640 × 45 host through its whole cycle. The bar stays at height 0 until
 * ShowBar, which clears Measuring, sets RulerState to 1 and fills the ruler and marker. The unit
 * box then changes how UpdateLabels writes its three labels. Pointer moves over the ruler's
 * viewport carry the marker onto the column below, and over a label they make that label's row
 * current. Clicking the marker hands its cell to OnMarkerReleased, and HideBar collapses the bar
 * again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>

#include "plan/PlanShots.h"
#include "plan/forms/SpanBar.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

TEST(SpanBarForm, OpensWithItsRulerAndFollowsThePointer) {
  QWidget host;
  host.resize(640, 45);
  auto* bar = new SpanBar(&host);
  bar->setGeometry(0, 0, 640, 45);
  test::StartTyping(&host);
  EXPECT_EQ(bar->height(), 0);
  bar->Measuring = true;
  bar->ShowBar();
  EXPECT_EQ(bar->height(), 45);
  EXPECT_FALSE(bar->Measuring);
  EXPECT_EQ(bar->RulerState, 1);
  EXPECT_EQ(bar->Ruler()->item(0, 0)->text(), " 0");
  EXPECT_EQ(bar->Ruler()->item(0, 9)->text(), " 9");
  EXPECT_EQ(bar->Marker()->text(), "0");
  EXPECT_EQ(bar->Label(1)->text(), "");

  bar->Unit()->setFocus();
  test::Press(Qt::Key_Down);  // 10mm
  EXPECT_EQ(bar->Unit()->currentIndex(), 1);
  bar->UpdateLabels(6.34);
  EXPECT_EQ(bar->Label(0)->text(), "62x0");
  EXPECT_EQ(bar->Label(1)->text(), "63x0");
  EXPECT_EQ(bar->Label(2)->text(), "64x0");

  const int w = bar->Ruler()->columnWidth(0);
  QWidget* vp = bar->Ruler()->viewport();
  // Each column is w wide plus a one-pixel grid line, so 3 × (w + 1) + 2 lands two pixels inside
  // column 3.
  const QPointF at(3 * (w + 1) + 2, 5);
  QMouseEvent move(QEvent::MouseMove, at, vp->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &move);
  EXPECT_EQ(bar->Marker()->text(), "3");
  EXPECT_EQ(bar->Marker()->x(), bar->Ruler()->columnViewportPosition(3));
  // The marker covers the column and its grid line, so a click at its local (2, 2) later falls in
  // cell 3.
  EXPECT_EQ(bar->Marker()->width(), w + 1);
  // The pointer over a label makes its row current (green); the marker
  // released gives the cell under its middle.
  QLabel* first = bar->Label(0);
  QMouseEvent over(QEvent::MouseMove, QPointF(3, 3), first->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(first, &over);
  EXPECT_EQ(bar->RulerRow(), 0);
  EXPECT_EQ(first->palette().color(QPalette::Window), QColor(Qt::green));
  EXPECT_EQ(bar->Label(1)->palette().color(QPalette::Window), QColor(Qt::white));
  int released = -1;
  bar->OnMarkerReleased = [&](int cell) { released = cell; };
  QTest::mouseClick(bar->Marker(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_EQ(released, 3);
  test::SaveShot(host, "span_bar");
  bar->HideBar();
  EXPECT_EQ(bar->height(), 0);
}

}  // namespace
}  // namespace vorb
