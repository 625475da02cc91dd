// Applies the work-mode layouts (panel sizes, captions, radio items, check
// texts, enabled popup items, box texts) to the components of a window,
// found by their object names; and the radio group they name.
#pragma once

#include <QGroupBox>
#include <QStringList>

#include "plan/view/PlanModeLayout.h"

class QButtonGroup;

namespace vorb {

// A captioned group of radio buttons whose items can be replaced.
class RadioGroup : public QGroupBox {
 public:
  RadioGroup(const QString& name, const QStringList& items, QWidget* parent = nullptr);
  void SetItems(const QStringList& items);
  QStringList Items() const;
  // -1: none chosen.
  void SetItemIndex(int index);
  int ItemIndex() const;
  std::function<void(int)> OnClick;

 private:
  QButtonGroup* group_;
};

// Components the layout names that the window does not have are passed
// over: the window issue hosts them all.
void ApplyLayout(QWidget* root, const ModeLayout& layout);

}  // namespace vorb
