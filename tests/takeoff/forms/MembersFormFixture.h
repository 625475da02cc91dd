// The take-off window on underlay A.jpg with walls 0.15 m thick round the
// rectangle (1, 1) – (6, 4) and 芯線組 ON, as the column and beam tests
// start: plan points as pixels, pointer moves and clicks on the plan, and
// a click on an entry of the member list.
#pragma once

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

#include "FrameFormFixture.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfPlanBox.h"

namespace vorb::test {

struct MembersFormFixture : FrameFormFixture {
  void SetUp() override {
    FrameFormFixture::SetUp();
    WriteUnderlayWalls({Wall(1, 1, 6, 1), Wall(6, 1, 6, 4), Wall(6, 4, 1, 4), Wall(1, 4, 1, 1)});
    Open();
    Choose("ComboBox5", 1);
    ClickItem("RadioGroup27", "ON");
    ASSERT_EQ(w->Editor().CfCurCoreLines.size(), 4u);
  }
  CfPlanBox* Plan() { return Find<CfPlanBox>("PaintBox1"); }
  QPoint PixelOf(float x, float y) { return PlanToPixel(PlanTransformOf(w->Editor(), Plan()->View()), x, y); }
  void MoveTo(const QPoint& p) {
    QMouseEvent move(QEvent::MouseMove, p, Plan()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Plan(), &move);
  }
  void ClickAt(const QPoint& p) {
    MoveTo(p + QPoint(2, 2));
    MoveTo(p);
    QTest::mousePress(Plan(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(Plan(), Qt::LeftButton, Qt::NoModifier, p);
    QApplication::processEvents();
  }
  void ClickMember(const std::string& text) {
    auto* l = Find<QListWidget>("ListBox20");
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text().toStdString() == text) {
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
        QApplication::processEvents();
        return;
      }
    ADD_FAILURE() << "no member " << text;
  }
};

}  // namespace vorb::test
