// Small builders of the take-off window's controls, shared by the files
// that fill its tool areas: a radio group whose items stand side by side,
// a named check box and a number box with its label.
#pragma once

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <QStringList>

#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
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

// A number box (objectName name) that assistive technology knows by its
// caption; width 0 leaves its width to the layout. With label given, the
// label showing the caption is made too, the box its buddy.
inline QLineEdit* CfNumberBox(const char* name, const char* caption, QWidget* parent, int width = 0,
                              QLabel** label = nullptr) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setAccessibleName(Q(caption));
  if (width > 0) box->setFixedWidth(width);
  if (label) {
    *label = new QLabel(Q(caption), parent);
    (*label)->setBuddy(box);
  }
  return box;
}

// The same with its label, both added to row (the box with stretch).
inline QLineEdit* CfNumberBoxIn(QBoxLayout* row, const char* name, const char* caption, QWidget* parent, int width = 0,
                                int stretch = 0) {
  QLabel* label = nullptr;
  QLineEdit* box = CfNumberBox(name, caption, parent, width, &label);
  row->addWidget(label);
  row->addWidget(box, stretch);
  return box;
}

inline QPushButton* CfButton(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(name);
  return b;
}

// The box layout that lays out w itself, among the layouts of host and of
// the widgets inside it; null when none does.
inline QBoxLayout* BoxLayoutHolding(const QWidget* host, const QWidget* w) {
  for (QBoxLayout* l : host->findChildren<QBoxLayout*>())
    if (l->indexOf(w) >= 0) return l;
  return nullptr;
}

// Enter in the box runs the function; the key goes no further.
inline void OnEnter(QLineEdit* box, std::function<void()> f) {
  new EventHook(box, [f = std::move(f)](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    f();
    return true;
  });
}

}  // namespace vorb
