/*
 * Gives the picture box a white ground under its callback's drawing, and turns each Enter on the
 * grid into EnterPressed.
 */
#include "lists/forms/LstWidgets.h"

#include <QKeyEvent>
#include <QPainter>

namespace vorb {

void TPaintBox::paintEvent(QPaintEvent*) {
  {
    // Scoped so this painter ends before OnPaint opens its own on the widget.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
  }
  if (OnPaint) OnPaint(*this);
}

void TOpenGrid::keyPressEvent(QKeyEvent* ev) {
  if (ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter) {
    ev->accept();
    if (state() != EditingState) emit EnterPressed();
    return;
  }
  QTableWidget::keyPressEvent(ev);
}

void TOpenGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableWidget::closeEditor(editor, hint);
  if (hint == QAbstractItemDelegate::SubmitModelCache) emit EnterPressed();
}

}  // namespace vorb
