// The window's side of the plan input marks: the colour of the range box
// while a core line is being drawn, and the plan told whether an item row
// waits for picks.
#include <QEvent>
#include <QLineEdit>

#include "common/forms/EventHook.h"
#include "plan/forms/PlanLayoutApply.h"
#include "takeoff/draw/CfLineMarks.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/items/CfLineInput.h"

namespace vorb {

void TComplexFormula::BuildPlanMarksControls() {
  PaintBox1->View().AreaPickOn = RadioGroup14->isEnabled();
  new EventHook(RadioGroup14, [this](QEvent* ev) {
    if (ev->type() == QEvent::EnabledChange) {
      PaintBox1->View().AreaPickOn = RadioGroup14->isEnabled();
      PaintBox1->update();
    }
    return false;
  });
}

void TComplexFormula::ShowSnapRangeColour() {
  if (!CoreLineBeingDrawn(e_)) return;
  Edit33->setStyleSheet(e_.CoreLineEndSnapKind == kEndOnEnd ? "background: #ff0000; color: #ffffff"
                                                            : "background: #ffff00; color: #000000");
}

}  // namespace vorb
