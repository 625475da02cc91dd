#include "plan/forms/FinishingHost.h"

#include <QVBoxLayout>

namespace vorb {

ConditionBar::ConditionBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Panel17fini"));
  box_ = new QVBoxLayout(this);
  box_->setContentsMargins(0, 0, 0, 0);
  setFixedWidth(0);
}

void ConditionBar::Add(QWidget* panel) {
  panel->hide();
  box_->addWidget(panel, 1);
}

void ConditionBar::Show(QWidget* panel) {
  for (int i = 0; i < box_->count(); ++i)
    if (QWidget* w = box_->itemAt(i)->widget()) w->setVisible(w == panel);
  shown_ = panel;
  setFixedWidth(panel ? 180 : 0);
}

}  // namespace vorb
