// The take-off window's arrangement round its plan: without an underlay,
// maximized and at the size it opens with, the plan has two fifths of the
// centre column; the print choices under the item grid open with 印刷 and
// fold away again.
#include <QCheckBox>
#include <QScrollArea>
#include <QTest>

#include "PlanFormFixture.h"

namespace vorb::test {
namespace {

using PlanLayoutForm = PlanFormFixture;

TEST_F(PlanLayoutForm, WithoutAnUnderlayThePlanTakesTwoFifthsOfTheCentreColumn) {
  auto* plan = Find<QScrollArea>("ScrollBox1");
  auto* items = Find<QWidget>("Panel25");
  auto* options = Find<QWidget>("ReportOptions");
  auto* printing = Find<QCheckBox>("CheckBox34");
  // Maximized as it opens, then at the size it is laid out for.
  for (const bool maximized : {true, false}) {
    if (!maximized) {
      w->setWindowState(Qt::WindowNoState);
      w->resize(1280, 900);
    }
    QApplication::processEvents();
    const QSize size = w->size();
    // Without an underlay two fifths of the plan and the item grid
    // together go to the plan.
    const int column = plan->height() + items->height();
    EXPECT_NEAR(plan->height(), column * 2 / 5, 8) << size.width() << "x" << size.height();
    EXPECT_GE(items->height(), items->minimumSizeHint().height()) << size.width() << "x" << size.height();
    EXPECT_FALSE(options->isVisible());
    // 印刷 opens the print choices under the item grid; unticked, the
    // plan has its room back.
    const int before = plan->height();
    Click(printing);
    QApplication::processEvents();
    EXPECT_TRUE(options->isVisible());
    EXPECT_LE(plan->height() + items->height(), column);
    Click(printing);
    QApplication::processEvents();
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(plan->height(), before);
  }
}

}  // namespace
}  // namespace vorb::test
