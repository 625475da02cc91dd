#include "takeoff/forms/CfPlanBox.h"

#include <QPainter>

namespace vorb {

CfPlanBox::CfPlanBox(TComplexFormulaData& d, CfEditor& e, QWidget* parent) : QWidget(parent), d_(d), e_(e) {
  setObjectName("PaintBox1");
  setMinimumSize(400, 300);
}

void CfPlanBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
}

}  // namespace vorb
