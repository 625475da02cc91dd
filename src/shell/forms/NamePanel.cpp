/*
 * Creates the caption and the sunken panel as children of the parent and returns both; the panel
 * starts with no text, so the caller fills it in.
 */
#include "shell/forms/NamePanel.h"

namespace vorb {

NamePanel MakeNamePanel(QWidget* parent, const QString& labelText, const QString& objectName) {
  auto* l = new QLabel(labelText, parent);
  auto* p = new QLabel(parent);
  p->setObjectName(objectName);
  p->setAccessibleName(labelText);
  p->setFrameShape(QFrame::Panel);
  p->setFrameShadow(QFrame::Sunken);
  l->setBuddy(p);
  return {l, p};
}

}  // namespace vorb
