// Cell entry in the fittings grids: Enter commits the cell editor's text
// and runs the form's Enter step; Shift+Delete commits it and runs the
// form's row deletion. The editors open in direct (Latin) input, as names
// and sizes are typed in half-width letters and digits.
#pragma once

#include <functional>

#include "shell/forms/GridEnter.h"

namespace vorb {

class TateguCellDelegate : public GridEnterDelegate {
  Q_OBJECT
 public:
  TateguCellDelegate(Step onEnter, std::function<void()> onShiftDelete, QObject* parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override;

 private:
  std::function<void()> onShiftDelete_;
};

// True for Shift+Delete.
bool IsShiftDelete(const QEvent* event);
}  // namespace vorb
