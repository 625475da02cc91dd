/*
 * Helpers and item delegates for the finishes grids. Cells that may have no item yet can be read
 * and written, and an open cell editor can be closed so that its text is committed. Column widths
 * can be kept as percentages of the viewport, and the part grid hands input-method text to a newly
 * opened editor. TFiniCellDelegate watches its editor's keys, so keys that move through the grid
 * close the editor and reach the view. Each painter draws its own case: header rows, the current
 * cell, a check column or coloured master rows, and leaves every other cell to
 * QStyledItemDelegate.
 */
#include "finishes/forms/FiniGrids.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>

namespace vorb {

namespace {

const QColor kTeal(0x00, 0x80, 0x80);
const QColor kDarkGreen(0x00, 0x51, 0x31);
const QColor kCheckFrame(0x80, 0x80, 0x80);
const QColor kCheckFill(0xFF, 0xF4, 0xF4);  // $F4F4FF

// Keys that leave the editor are any Ctrl combination, Return, Enter, Up, Down, Insert and F1 to
// F10. Left counts only with the cursor at the start of the text and Right only at its end, with
// nothing selected; when the editor is not a line edit, both always count.
bool WalksTheGrid(const QKeyEvent* k, const QLineEdit* editor) {
  if (k->modifiers() & Qt::ControlModifier) return true;
  switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Insert:
      return true;
    case Qt::Key_Left:
      return !editor || (editor->cursorPosition() == 0 && !editor->hasSelectedText());
    case Qt::Key_Right:
      return !editor || (editor->cursorPosition() == editor->text().size() && !editor->hasSelectedText());
    default:
      return k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F10;
  }
}

void DrawText(QPainter* p, const QRect& r, const QString& text) {
  // The text is inset 2 pixels from the left and top and 1 from the right, and drawn on one line.
  p->drawText(r.adjusted(2, 2, -1, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

// Each pair is a column and a percentage of the viewport width, applied on every viewport resize
// with a floor of 20 pixels. A 400-pixel viewport with share 25 gives 100; a 60-pixel one gives
// 15, raised to 20.
class ColumnShares : public QObject {
 public:
  ColumnShares(QTableView* view, std::vector<std::pair<int, int>> shares)
      : QObject(view), view_(view), viewport_(view->viewport()), shares_(std::move(shares)) {
    viewport_->installEventFilter(this);
  }

 protected:
  // The viewport is compared by the pointer kept: while the table is being
  // destroyed it is no longer a scroll area to ask.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == viewport_) {
      const int w = viewport_->width();
      for (auto [column, share] : shares_) view_->setColumnWidth(column, std::max(w * share / 100, 20));
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QTableView* view_;
  QWidget* viewport_;
  std::vector<std::pair<int, int>> shares_;
};

}  // namespace

QString CellText(const QTableWidget* g, int row, int col) {
  const QTableWidgetItem* it = g->item(row, col);
  // A cell with no item reads as an empty string.
  return it ? it->text() : QString();
}

void SetCellText(QTableWidget* g, int row, int col, const QString& text) {
  // A missing item is created, so writing to a cell that was never filled still works.
  if (QTableWidgetItem* it = g->item(row, col))
    it->setText(text);
  else
    g->setItem(row, col, new QTableWidgetItem(text));
}

void FinishCellEdit(QTableWidget* g) {
  QWidget* f = QApplication::focusWidget();
  // Focus inside g but not on g means an editor is open; moving focus to the view closes it, and
  // the delegate's focus-out handling commits its text.
  if (f && f != g && g->isAncestorOf(f)) g->setFocus(Qt::OtherFocusReason);
}

void ShareColumns(QTableView* view, std::vector<std::pair<int, int>> shares) {
  new ColumnShares(view, std::move(shares));
}

void TPartGrid::inputMethodEvent(QInputMethodEvent* e) {
  const QModelIndex at = currentIndex();
  const bool text = !e->commitString().isEmpty() || !e->preeditString().isEmpty();
  // Base handling applies when an editor is already open, there is no current cell, the event has
  // no text, or edit() opens nothing.
  if (state() == EditingState || !at.isValid() || !text || !edit(at, AnyKeyPressed, e)) {
    Hooked<QTableWidget>::inputMethodEvent(e);
    return;
  }
  // The editor took the focus (and selected the cell's text, which the
  // committed text replaces).
  QWidget* editor = QApplication::focusWidget();
  if (editor && editor != this && isAncestorOf(editor)) QApplication::sendEvent(editor, e);
}

TFiniCellDelegate::TFiniCellDelegate(KeyHook onKeyUp, QObject* parent)
    : QStyledItemDelegate(parent), onKeyUp_(std::move(onKeyUp)) {}

bool TFiniCellDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  auto* view = qobject_cast<QAbstractItemView*>(parent());
  if (editor && view && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (WalksTheGrid(k, qobject_cast<QLineEdit*>(editor))) {
      // A new event carrying the same key goes to the view after the editor is closed, so the view
      // handles the key as it would one pressed outside an editor.
      QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers(), k->text(), k->isAutoRepeat(),
                     static_cast<ushort>(k->count()));
      emit commitData(editor);
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      view->setFocus(Qt::OtherFocusReason);
      QApplication::sendEvent(view, &copy);
      return true;
    }
  }
  // On a key release the base filter runs first, then onKeyUp_, and the base filter's result is
  // returned.
  if (editor && event->type() == QEvent::KeyRelease && onKeyUp_) {
    const bool handled = QStyledItemDelegate::eventFilter(object, event);
    onKeyUp_(static_cast<QKeyEvent*>(event));
    return handled;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

void TFiniCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // A row is a header when its column 1 text starts with 【. The whole row is teal, and its name is
  // drawn in bold white in column 1 only.
  const QString name = index.sibling(index.row(), 1).data().toString();
  const bool header = name.startsWith(QStringLiteral("【"));
  const auto* view = qobject_cast<const QAbstractItemView*>(parent());
  const bool current = view && view->currentIndex() == index;
  if (!header && !current) {
    QStyledItemDelegate::paint(p, option, index);
    return;
  }
  p->save();
  const QRect r = option.rect;
  if (header) {
    p->fillRect(r, kTeal);
    if (index.column() == 1) {
      QFont f = option.font;
      f.setBold(true);
      p->setFont(f);
      p->setPen(Qt::white);
      DrawText(p, r, name);
    }
  } else {
    // The current cell of an ordinary row is yellow, with a teal frame and black text.
    p->fillRect(r, Qt::yellow);
    p->setPen(kTeal);
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->setFont(option.font);
    p->setPen(Qt::black);
    DrawText(p, r, index.data().toString());
  }
  p->restore();
}

TCheckColumnDelegate::TCheckColumnDelegate(int column, std::function<bool()> shown, QObject* parent)
    : QStyledItemDelegate(parent), column_(column), shown_(std::move(shown)) {}

void TCheckColumnDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Only column_ is drawn specially, and only while shown_ exists and returns true.
  if (index.column() != column_ || !shown_ || !shown_()) {
    QStyledItemDelegate::paint(p, option, index);
    return;
  }
  p->save();
  p->setPen(kCheckFrame);
  p->setBrush(kCheckFill);
  p->drawRect(option.rect.adjusted(0, 0, -1, -1));
  QFont f = option.font;
  f.setBold(false);
  f.setItalic(false);
  p->setFont(f);
  p->setPen(Qt::blue);
  DrawText(p, option.rect, index.data().toString());
  p->restore();
}

TMasterDelegate::TMasterDelegate(RowState state, bool compositeLines, QObject* parent)
    : QStyledItemDelegate(parent), state_(std::move(state)), compositeLines_(compositeLines) {}

void TMasterDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // A row state of 0 uses default painting, 2 gives yellow with black italic text, and any other
  // value gives dark green with white italic text.
  const int state = state_ ? state_(index.row()) : 0;
  if (state == 0) {
    QStyledItemDelegate::paint(p, option, index);
  } else {
    p->save();
    p->fillRect(option.rect, state == 2 ? QColor(Qt::yellow) : kDarkGreen);
    QFont f = option.font;
    f.setItalic(true);
    p->setFont(f);
    p->setPen(state == 2 ? Qt::black : Qt::white);
    DrawText(p, option.rect, index.data().toString());
    p->restore();
  }
  // With composite lines on, a grey line is drawn along the top of each row whose column 1 is not
  // empty, over either kind of painting.
  if (compositeLines_ && !index.sibling(index.row(), 1).data().toString().isEmpty()) {
    p->save();
    p->setPen(QColor(0x80, 0x80, 0x80));
    p->drawLine(option.rect.topLeft(), option.rect.topRight());
    p->restore();
  }
}

}  // namespace vorb
