// Core lines drawn on the underlay: the polyline tool, the line under the
// pointer and the starts measured along a reference line.
#include <QCheckBox>
#include <QLineEdit>

#include "plan/forms/PlanLayoutApply.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/items/CfLineInput.h"

namespace vorb {

// Without an underlay only the rounded length is reset to 0, 0. With one, the end of the last
// current core line is turned back into pixels as the foot mark. The input boxes, the snap colour
// and the plan are refreshed in either case.
void TComplexFormula::TrackCoreLineEnd(Qt::KeyboardModifiers, int x, int y) {
  if (!e_.UnderlayShown) {
    ShowRoundedLength(e_, 0, 0);
  } else {
    vorb::TrackCoreLineEnd(geo_, e_, PlanPointAt(x, y));
    if (!e_.CfCurCoreLines.empty()) {
      const CfCoreLineRec& l = e_.CfCurCoreLines.back();
      const QPoint end = PixelOfPlan({l.X2(), l.Y2()});
      e_.FootMarkX = end.x(), e_.FootMarkY = end.y();
    }
  }
  ShowLineInputBoxes();
  ShowSnapRangeColour();
  PaintBox1->update();
}

void TComplexFormula::PickCoreLineUnderPointer(Qt::KeyboardModifiers, int x, int y) {
  // Nothing is picked while the view's underlay scale is zero or less, and no plan point is taken
  // from the pointer.
  if (PaintBox1->View().UnderlayScale <= 0) return;
  vorb::PickCoreLineUnderPointer(e_, PlanPointAt(x, y));
  PaintBox1->update();
}

void TComplexFormula::TrackMeasuredDistance(Qt::KeyboardModifiers, int x, int y) {
  if (!e_.UnderlayShown) return;
  vorb::TrackMeasuredDistance(geo_, e_, PlanPointAt(x, y));
  ShowLineInputBoxes();
  PaintBox1->update();
}

void TComplexFormula::ClickCoreLine(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
  // The boxes are read before the click is handled and shown again after it, and Edit33 turns
  // yellow.
  ReadLineInputBoxes();
  vorb::ClickCoreLine(geo_, e_, PlanPointAt(x, y));
  Edit33->setStyleSheet("background: #ffff00; color: #000000");
  ShowLineInputBoxes();
  ShowCoreLineCounts();
  PaintBox1->update();
}

void TComplexFormula::PickReferenceOrOffsetStart(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
  ReadLineInputBoxes();
  std::optional<GeoPoint> p;
  // With no underlay the point stays empty, and the pick is still passed on without it.
  if (e_.UnderlayShown) p = PlanPointAt(x, y);
  vorb::PickReferenceOrOffsetStart(geo_, e_, p);
  ShowLineInputBoxes();
  PaintBox1->update();
}

void TComplexFormula::StartCoreLineAtMeasuredPoint(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  ReadLineInputBoxes();
  vorb::StartCoreLineAtMeasuredPoint(geo_, e_);
  ShowLineInputBoxes();
  PaintBox1->update();
}

void TComplexFormula::MarkCoreLineUnderPointer(Qt::KeyboardModifiers, int x, int y) {
  // The flag passed is whether RadioGroup21 has its third item (index 2) chosen.
  vorb::MarkCoreLineUnderPointer(e_, PlanPointAt(x, y), RadioGroup21->ItemIndex() == 2);
  PaintBox1->update();
}

}  // namespace vorb
