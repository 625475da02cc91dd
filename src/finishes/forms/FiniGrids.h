// Controls of the schedule's part grid and master lists: widgets whose key
// and mouse events go to the window's handlers first, the cell editor of
// the part grid (keys that walk the grid leave the editor with its text),
// and the painting of header rows, the current cell and the master
// highlight.
#pragma once

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QStyledItemDelegate>
#include <functional>
#include <utility>
#include <vector>

class QTableView;
class QString;

namespace vorb {

// A widget whose events reach the window's handlers: KeyDown before the
// widget's own handling (true drops the key), the others after it.
template <class Base>
class Hooked : public Base {
 public:
  using Base::Base;
  std::function<bool(QKeyEvent*)> KeyDown;
  std::function<void(QKeyEvent*)> KeyUp;
  std::function<void(QMouseEvent*)> MouseDown, MouseMove, MouseUp;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (KeyDown && KeyDown(e)) {
      e->accept();
      return;
    }
    Base::keyPressEvent(e);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    Base::keyReleaseEvent(e);
    if (KeyUp) KeyUp(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    Base::mousePressEvent(e);
    if (MouseDown) MouseDown(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    Base::mouseMoveEvent(e);
    if (MouseMove) MouseMove(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    Base::mouseReleaseEvent(e);
    if (MouseUp) MouseUp(e);
  }
};

// The part grid. A text that an input method commits while no cell editor
// is open starts the editor of the current cell and goes into it whole,
// as a typed key does: the view alone would open the editor and drop the
// text that opened it.
class TPartGrid : public Hooked<QTableWidget> {
 public:
  using Hooked<QTableWidget>::Hooked;

 protected:
  void inputMethodEvent(QInputMethodEvent* e) override;
};

// A cell's text ("" for a cell never written); writing makes the item.
QString CellText(const QTableWidget* g, int row, int col);
void SetCellText(QTableWidget* g, int row, int col, const QString& text);
// Closes an open cell editor of the grid, keeping its text.
void FinishCellEdit(QTableWidget* g);

// Keeps a grid's columns at shares (per cent) of its width, as the panes
// are resized; columns not named keep their widths.
void ShareColumns(QTableView* view, std::vector<std::pair<int, int>> shares);

// The part grid's cells: an editor opened by typing takes the typed text;
// Enter, Up, Down, Ins, F1 to F10, Ctrl with any key, and Left or Right at
// the ends of the text commit the text and go to the grid's key handler.
// Header rows ("【…") are painted teal with white bold names, the current
// cell yellow with a teal border.
class TFiniCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using KeyHook = std::function<void(QKeyEvent*)>;
  TFiniCellDelegate(KeyHook onKeyUp, QObject* parent);
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override;

 private:
  KeyHook onKeyUp_;
};

// The room list's check column while the common-material check is shown:
// a grey-framed pale cell with the mark in blue; other cells as usual.
class TCheckColumnDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TCheckColumnDelegate(int column, std::function<bool()> shown, QObject* parent);
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int column_;
  std::function<bool()> shown_;
};

// A master grid's rows: the highlighted rows dark green with white italic
// text (yellow with black when the grid is armed); composites begin under
// a grey line.
class TMasterDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // 0 not highlighted, 1 highlighted, 2 highlighted and armed.
  using RowState = std::function<int(int row)>;
  TMasterDelegate(RowState state, bool compositeLines, QObject* parent);
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  RowState state_;
  bool compositeLines_;
};

}  // namespace vorb
