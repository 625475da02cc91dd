// Small builders of the take-off window's controls, shared by the files
// that fill its tool areas: a radio group whose items stand side by side
// and a named check box.
#pragma once

#include <QCheckBox>
#include <QHBoxLayout>
#include <QStringList>

#include "common/draw/QtText.h"
#include "plan/forms/PlanLayoutApply.h"

namespace vorb {

// A radio group (objectName name, title caption) with its items in one row,
// gap pixels apart and from its sides.
inline RadioGroup* CfSideBySide(const char* name, const char* caption, const QStringList& items, QWidget* parent,
                                int gap = 4) {
  auto* g = new RadioGroup(name, {}, parent);
  g->setTitle(Q(caption));
  delete g->layout();
  auto* row = new QHBoxLayout(g);
  row->setContentsMargins(gap, 0, gap, 0);
  row->setSpacing(gap);
  g->SetItems(items);
  return g;
}

inline QCheckBox* CfCheck(const char* name, const char* caption, QWidget* parent) {
  auto* c = new QCheckBox(Q(caption), parent);
  c->setObjectName(name);
  return c;
}

}  // namespace vorb
