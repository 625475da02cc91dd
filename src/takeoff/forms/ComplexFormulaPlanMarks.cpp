// The window's side of the plan input marks: the colour of the range box
// while a core line is being drawn.
#include <QLineEdit>

#include "takeoff/draw/CfLineMarks.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/items/CfLineInput.h"

namespace vorb {

void TComplexFormula::ShowSnapRangeColour() {
  if (!CoreLineBeingDrawn(e_)) return;
  Edit33->setStyleSheet(e_.CoreLineEndSnapKind == kEndOnEnd ? "background: #ff0000; color: #ffffff"
                                                            : "background: #ffff00; color: #000000");
}

}  // namespace vorb
