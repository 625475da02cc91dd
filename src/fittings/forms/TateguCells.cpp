/*
 * Builds the fittings grid's cell delegate. Its editors come from the Enter-handling base with
 * Latin, non-predictive input hints. Its editor filter catches Shift+Delete, closes the editor and
 * calls the form's row-deletion callback. Every other event goes to the base filter.
 */
#include "fittings/forms/TateguCells.h"
#include "common/forms/EventHook.h"

#include <QKeyEvent>
#include <QWidget>

namespace vorb {

// Only key presses count, and other modifiers may be held with Shift, since the test checks just
// the Shift bit.
bool IsShiftDelete(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* k = static_cast<const QKeyEvent*>(event);
  return k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ShiftModifier);
}

TateguCellDelegate::TateguCellDelegate(Step onEnter, std::function<void()> onShiftDelete, QObject* parent)
    : GridEnterDelegate(std::move(onEnter), parent), onShiftDelete_(std::move(onShiftDelete)) {}

QWidget* TateguCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  QWidget* e = GridEnterDelegate::createEditor(parent, option, index);
  if (e) e->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
  return e;
}

bool TateguCellDelegate::eventFilter(QObject* object, QEvent* event) {
  if (IsShiftDelete(event)) {
    if (auto* editor = qobject_cast<QWidget*>(object)) {
      // The editor is committed and closed before the callback runs, so its typed text reaches the
      // grid before the row deletion does.
      emit commitData(editor);
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      if (onShiftDelete_) onShiftDelete_();
      return true;
    }
  }
  return GridEnterDelegate::eventFilter(object, event);
}

}  // namespace vorb
