// The take-off window of FrameFormFixture opened on the scaled underlay
// A.jpg with 芯線組 ON, and the pointer on its plan in metres: moves that
// reach the plan as the pointer's do, and clicks.
#pragma once

#include <QMouseEvent>

#include "FrameFormFixture.h"
#include "takeoff/forms/CfPlanBox.h"

namespace vorb::test {

struct PlanInputFixture : FrameFormFixture {
  CfPlanBox* box = nullptr;

  // False while the plan shows no scaled underlay.
  bool OpenOnA() {
    Open();
    Choose("ComboBox5", 1);
    ClickItem("RadioGroup27", "ON");
    QApplication::processEvents();
    box = Find<CfPlanBox>("PaintBox1");
    return box->View().UnderlayScale > 0;
  }
  QPoint At(float x, float y) { return PlanToPixel(PlanTransformOf(w->Editor(), box->View()), x, y); }
  // A move of the pointer over the plan with no button held.
  void MoveTo(float x, float y) {
    const QPoint p = At(x, y);
    QMouseEvent move(QEvent::MouseMove, p, box->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QApplication::processEvents();
  }
  void ClickAt(float x, float y, Qt::MouseButton b = Qt::LeftButton) {
    MoveTo(x, y);
    QTest::mouseClick(box, b, Qt::NoModifier, At(x, y));
    QApplication::processEvents();
  }
};

}  // namespace vorb::test
