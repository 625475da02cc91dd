// Heights typed for the picked core lines of the core-line set, and the
// notice of the initial attributes a new underlay received.
#include <QComboBox>
#include <QLineEdit>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "plan/forms/PlanLayoutApply.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/items/CfPlanEdits.h"

namespace vorb {

void TComplexFormula::SetCoreLineHeightBox(bool waist) {
  // The boxes work on the core-line set only.
  if (RadioGroup27->ItemIndex() != 0) return;
  QLineEdit* box = waist ? Edit8 : Edit6;
  SetPickedCoreLineHeight(e_.CfCurCoreLines, S(box->text()), waist ? CoreHeightBox::LowerWaist : CoreHeightBox::Height);
  PaintBox1->update();
}

void TComplexFormula::ShowUnderlayInitialAttributes() {
  std::vector<QWidget*> boxes = {ComboBox1, roomUi_->Edit30};
  if (auto* mul = findChild<QWidget*>("Edit42")) boxes.push_back(mul);
  // Red while the notice is open, then yellow: the boxes the user may
  // still change before drawing.
  for (QWidget* b : boxes) {
    b->setProperty("tag", 1);
    b->setStyleSheet("background-color: #FF0000; color: #FFFFFF");
  }
  ShowMessage(UnderlayInitialAttributesNotice(S(ComboBox5->currentText()), S(ComboBox1->currentText()),
                                              S(roomUi_->Edit30->text())));
  for (QWidget* b : boxes) b->setStyleSheet("background-color: #FFFF00; color: #000000");
}

}  // namespace vorb
