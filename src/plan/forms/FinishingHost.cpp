#include "plan/forms/FinishingHost.h"

#include <QVBoxLayout>
#include <algorithm>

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
  // The window's own switch of condition panels may have collapsed it.
  if (panel) {
    panel->setMinimumWidth(0);
    panel->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  shown_ = panel;
  // 180 pixels, or what the panel's captions need to be read whole.
  setFixedWidth(panel ? std::max(180, panel->sizeHint().width()) : 0);
}

}  // namespace vorb
