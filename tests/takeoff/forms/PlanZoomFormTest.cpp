// Zooming the underlay of 意匠積算 as an estimator does: Ctrl+click on the
// plan steps the zoom in (left) or out (right) about the point under the
// pointer, the middle button goes back to the image's own size; the 白紙
// box hides the picture whatever underlay is chosen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>

#include "FrameFormFixture.h"
#include "takeoff/forms/CfPlanBox.h"

namespace vorb::test {
namespace {

struct PlanZoomForm : FrameFormFixture {
  CfPlanBox* Plan() { return Find<CfPlanBox>("PaintBox1"); }
  QScrollArea* Scroll() { return Find<QScrollArea>("ScrollBox1"); }
  const CfPlanView& View() { return Plan()->View(); }
  // The plan point (metres) under a pixel of the paint box.
  GeoPoint Under(QPoint p) { return PixelToPlan(PlanTransformOf(w->Editor(), View()), p.x(), p.y()); }
  // Where a plan point lies in the scroll box's viewport.
  QPoint InView(GeoPoint g) {
    return Plan()->mapTo(Scroll()->viewport(), PlanToPixel(PlanTransformOf(w->Editor(), View()), g.x, g.y));
  }
  // The paint-box pixel at a point of the viewport.
  QPoint AtView(QPoint v) { return Plan()->mapFrom(Scroll()->viewport(), v); }
  void CtrlClick(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(Plan(), b, Qt::ControlModifier, p);
    QTest::mouseRelease(Plan(), b, Qt::ControlModifier, p);
    QApplication::processEvents();
  }
  QImage ViewShot() { return Scroll()->viewport()->grab().toImage(); }
  static bool Bluish(const QColor& c) { return c.blue() > 150 && c.red() < 110 && c.green() < 110; }
  static bool Whitish(const QColor& c) { return c.red() > 220 && c.green() > 220 && c.blue() > 220; }
  void Tick(const char* name) {
    auto* box = Find<QCheckBox>(name);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    QApplication::processEvents();
  }
};

TEST_F(PlanZoomForm, CtrlClicksZoomAboutThePointUnderThePointer) {
  Open();
  Choose("ComboBox5", 1);  // A.jpg, 400 × 300 at 0.05 px/mm
  ASSERT_EQ(Plan()->size(), QSize(400, 300));
  ASSERT_EQ(Scroll()->horizontalScrollBar()->value(), 0);
  // The image's diagonal passes (20, 15); the view starts scrolled to 0.
  struct Step {
    QPoint view;  // where the pointer is in the scroll box
    Qt::MouseButton button;
    float zoomAfter;
  };
  const Step steps[] = {
      {{20, 15}, Qt::LeftButton, 1},    // from scroll 0
      {{180, 120}, Qt::LeftButton, 2},  // from a scrolled view
      {{150, 140}, Qt::RightButton, 1},
  };
  for (const Step& s : steps) {
    const QPoint at = AtView(s.view);
    const GeoPoint g = Under(at);
    CtrlClick(at, s.button);
    EXPECT_FLOAT_EQ(View().UnderlayZoom, s.zoomAfter);
    EXPECT_EQ(Plan()->width(), static_cast<int>(400 * (s.zoomAfter + 1)));
    const QPoint now = InView(g);
    EXPECT_TRUE(std::abs(now.x() - s.view.x()) <= 1 && std::abs(now.y() - s.view.y()) <= 1)
        << s.view.x() << "," << s.view.y() << " went to " << now.x() << "," << now.y();
    // The picture moves with the plan: its diagonal is still under the
    // pointer.
    if (&s == &steps[0]) {
      EXPECT_TRUE(Bluish(ViewShot().pixelColor(s.view)));
    }
  }
}

TEST_F(PlanZoomForm, TheMiddleButtonGoesBackToTheImagesOwnSize) {
  Open();
  Choose("ComboBox5", 1);
  CtrlClick({100, 75});
  CtrlClick(AtView({120, 90}));
  ASSERT_FLOAT_EQ(View().UnderlayZoom, 2);
  CtrlClick(AtView({120, 90}), Qt::MiddleButton);
  // Zoom 0: the image, the paint box and the plan's origin at the
  // picture's own size, so rooms lie on the picture again.
  EXPECT_FLOAT_EQ(View().UnderlayZoom, 0);
  EXPECT_FLOAT_EQ(View().UnderlayScale, 0.05f);
  EXPECT_EQ(Plan()->size(), QSize(400, 300));
  EXPECT_EQ(View().ImageWidth, 400);
  EXPECT_EQ(View().UnderlayOriginY, 300);
  // The picture's middle (its cross) is at the plan's middle pixel.
  const QImage shot = Plan()->grab().toImage();
  EXPECT_TRUE(Bluish(shot.pixelColor(200, 150)));
  EXPECT_EQ(PlanToPixel(PlanTransformOf(w->Editor(), View()), 4, 3), QPoint(200, 150));
}

TEST_F(PlanZoomForm, ACtrlFrameOutOfTheWholeImageDropsItsMark) {
  Open();
  Choose("ComboBox5", 1);
  Tick("CheckBox28");
  auto* whole = Find<QCheckBox>("CheckBox28");
  ASSERT_TRUE(whole->isChecked());
  EXPECT_FALSE(whole->styleSheet().isEmpty());
  QTest::mousePress(Plan(), Qt::LeftButton, Qt::ControlModifier, {20, 20});
  QTest::mouseRelease(Plan(), Qt::LeftButton, Qt::ControlModifier, {80, 70});
  QApplication::processEvents();
  EXPECT_FALSE(whole->isChecked());
  EXPECT_TRUE(whole->styleSheet().isEmpty());
  EXPECT_EQ(Plan()->size(), QSize(400, 300));
  EXPECT_FLOAT_EQ(View().UnderlayZoom, 0);
}

TEST_F(PlanZoomForm, OnBlankPaperNoUnderlayIsShown) {
  Open();
  Choose("ComboBox5", 1);
  ASSERT_TRUE(Bluish(Plan()->grab().toImage().pixelColor(200, 150)));
  Tick("CheckBox82");
  EXPECT_TRUE(Whitish(Plan()->grab().toImage().pixelColor(200, 150)));
  // Another underlay chosen, and the first again: the paper stays blank,
  // the plan keeps the underlay's scale.
  for (const int index : {2, 1}) {
    Choose("ComboBox5", index);
    EXPECT_TRUE(Whitish(Plan()->grab().toImage().pixelColor(200, 150))) << index;
    EXPECT_FLOAT_EQ(View().UnderlayBaseScale, 0.05f) << index;
  }
  Tick("CheckBox82");
  EXPECT_TRUE(Bluish(Plan()->grab().toImage().pixelColor(200, 150)));
}

}  // namespace
}  // namespace vorb::test
