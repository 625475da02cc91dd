// The plan of the take-off window under the column and beam tools: pixels
// of plan points, clicks (the pointer moved there first, as a user's
// pointer is), frames of two clicks and the member list's entries.
#pragma once

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

#include "FrameFormFixture.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfPlanBox.h"

namespace vorb::test {

struct ColumnPlanFixture : FrameFormFixture {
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
  // A frame of two clicks round the point (x, y).
  void FrameRound(float x, float y) {
    ClickAt(PixelOf(x - 0.4f, y - 0.4f));
    ClickAt(PixelOf(x + 0.4f, y + 0.4f));
  }
  std::vector<std::string> Members() {
    std::vector<std::string> out;
    auto* l = Find<QListWidget>("ListBox20");
    for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
    return out;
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

// The window on underlay A.jpg with walls 0.15 m thick round the rectangle
// (1, 1) – (6, 4) and 芯線組 ON, as the column and beam tests start.
struct MembersFormFixture : ColumnPlanFixture {
  void SetUp() override {
    ColumnPlanFixture::SetUp();
    WriteUnderlayWalls({Wall(1, 1, 6, 1), Wall(6, 1, 6, 4), Wall(6, 4, 1, 4), Wall(1, 4, 1, 1)});
    Open();
    Choose("ComboBox5", 1);
    ClickItem("RadioGroup27", "ON");
    ASSERT_EQ(w->Editor().CfCurCoreLines.size(), 4u);
  }
};

}  // namespace vorb::test
