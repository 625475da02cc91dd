// The arrangement of the take-off window around its plan: the print
// choices under the item grid fold away until 印刷 is ticked, so that the
// plan, the estimator's work area, keeps the larger part of the centre
// column; and the modes of the left tool area that the plan's marks read
// (the wall tool, the element, the pending wall-face alignment and
// 基準壁面) are handed to the plan's view.
#include <QCheckBox>

#include <algorithm>

#include "plan/forms/PlanLayoutApply.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/CfReportPanel.h"
#include "takeoff/forms/ComplexFormula.h"

namespace vorb {

void TComplexFormula::BuildLayoutControls() {
  CfPlanView& v = PaintBox1->View();
  v.WallAlign = &wallAlign_;
  v.ReferenceFace = CheckBox109->isChecked();
  connect(CheckBox109, &QCheckBox::toggled, this, [this](bool on) {
    PaintBox1->View().ReferenceFace = on;
    PaintBox1->update();
  });
  for (auto [box, flag] : {std::pair{CheckBox113, &v.StubWallCheck}, std::pair{CheckBox29, &v.MoveWallsXY}})
    connect(box, &QCheckBox::toggled, this, [this, flag](bool on) {
      *flag = on;
      PaintBox1->update();
    });
  ReportPanel->FoldOptions(true);
  SyncPlanPaintModes();
}

void TComplexFormula::SyncPlanPaintModes() {
  CfPlanView& v = PaintBox1->View();
  v.WallTool = std::max(RadioGroup21->ItemIndex(), 0);
  v.ElementChoice = std::max(RadioGroup23->ItemIndex(), 0);
  PaintBox1->update();
}

}  // namespace vorb
