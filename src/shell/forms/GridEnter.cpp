/*
 * Gives a grid's cell editor an Enter step. On Return or Enter the delegate commits the editor's
 * text and closes it while Entering() reports true, so the form's itemChanged handler can skip its
 * own check. It then calls the form's step with the row and column that were current before the
 * close.
 */
#include "shell/forms/GridEnter.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPointer>

namespace vorb {

GridEnterDelegate::GridEnterDelegate(Step onEnter, QObject* parent)
    : QStyledItemDelegate(parent), onEnter_(std::move(onEnter)) {}

bool GridEnterDelegate::eventFilter(QObject* object, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      auto* editor = qobject_cast<QWidget*>(object);
      auto* view = qobject_cast<QAbstractItemView*>(parent());
      if (editor && view) {
        QModelIndex index = view->currentIndex();
        entering_ = true;
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        entering_ = false;
        if (onEnter_ && index.isValid()) onEnter_(index.row(), index.column());
        // Returning true keeps the Enter key from reaching the editor or the view.
        return true;
      }
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace vorb
