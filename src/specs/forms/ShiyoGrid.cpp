#include "specs/forms/ShiyoGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/forms/EventHook.h"
#include "common/forms/InputBehaviour.h"

namespace vorb {

namespace {


class EnterDelegate : public QStyledItemDelegate {
 public:
  explicit EnterDelegate(TShiyoGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      auto* editor = qobject_cast<QLineEdit*>(object);
      if (editor && IsEnterKey(key->key())) {
        grid_->EditorEnter(editor, editor->text());
        return true;
      }
      if (editor && grid_->EditorKey(editor, key->key())) return true;
    }
    if (event->type() == QEvent::FocusOut) {
      // A message over the editor keeps it open with its text.
      if (FocusMovesToAnotherWindow(static_cast<QFocusEvent*>(event))) return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  TShiyoGrid* grid_;
};

}  // namespace

TShiyoGrid::TShiyoGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {
  setItemDelegate(new EnterDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::DoubleClicked);
  setTabKeyNavigation(false);
  // Leaving: the focus goes from the grid or its editor to another control
  // of the window (a message box coming up is no leaving).
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    const auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    if (inside(old) && now && !inside(now) && now->window() == window() && OnLeave) OnLeave();
  });
}

void TShiyoGrid::SetCell(int row, int column, const QString& text, bool editable) {
  QTableWidgetItem* it = item(row, column);
  if (!it) {
    it = new QTableWidgetItem;
    setItem(row, column, it);
  }
  it->setText(text);
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editable) f |= Qt::ItemIsEditable;
  it->setFlags(f);
}

QString TShiyoGrid::CellText(int row, int column) const {
  const QTableWidgetItem* it = item(row, column);
  return it ? it->text() : QString();
}

void TShiyoGrid::EditorEnter(QWidget* editor, const QString& text) {
  const int row = currentRow(), col = currentColumn();
  // The editor closes without writing its text: the window writes what
  // the cell shows once the text is checked.
  QAbstractItemView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  setFocus(Qt::OtherFocusReason);
  if (OnEnter && row >= 0 && col >= 0) OnEnter(row, col, text);
}

bool TShiyoGrid::EditorKey(QWidget* editor, int key) {
  if (!OnKey || !OnKey(key, currentRow(), currentColumn())) return false;
  // The window took the key: the editor closes on what the window wrote.
  QAbstractItemView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  setFocus(Qt::OtherFocusReason);
  return true;
}

void TShiyoGrid::keyPressEvent(QKeyEvent* e) {
  const int row = currentRow(), col = currentColumn();
  if (IsEnterKey(e->key()) && !Editing()) {
    if (OnEnter && row >= 0 && col >= 0) OnEnter(row, col, CellText(row, col));
    e->accept();
    return;
  }
  if (OnKey && OnKey(e->key(), row, col)) {
    e->accept();
    return;
  }
  QTableWidget::keyPressEvent(e);
}


}  // namespace vorb
