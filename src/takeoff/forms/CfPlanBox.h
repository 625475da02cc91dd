// The plan of the take-off window (PaintBox1): a paint box laid over the
// drawing image that paints the take-off state from the model.
#pragma once

#include <QWidget>

#include "takeoff/data/CfData.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

class CfPlanBox : public QWidget {
 public:
  CfPlanBox(TComplexFormulaData& d, CfEditor& e, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* ev) override;

 private:
  TComplexFormulaData& d_;
  CfEditor& e_;
};

}  // namespace vorb
