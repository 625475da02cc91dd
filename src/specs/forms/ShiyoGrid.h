// The string grids of the specification windows: a typed key opens the
// cell's editor (which takes the key in place of the cell's text), F2 opens
// it on the text; Enter hands the cell's text to the window, from the
// editor or from the cell itself, and the window stores it and writes the
// cell's final text. A text left without Enter stays shown but is not
// stored. Keys a window gives a meaning of their own reach it first.
#pragma once

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

namespace vorb {

class TShiyoGrid : public QTableWidget {
  Q_OBJECT
 public:
  TShiyoGrid(int rows, int columns, QWidget* parent);

  // Enter on a cell, with the text typed (or the cell's text).
  std::function<void(int row, int column, const QString& text)> OnEnter;
  // Any other key on a cell, before the grid's own handling; true when the
  // window took it.
  std::function<bool(int key, int row, int column)> OnKey;
  // The focus left the grid for another control of the same window.
  std::function<void()> OnLeave;

  // Sets a cell's text (creating its item), editable or fixed.
  void SetCell(int row, int column, const QString& text, bool editable = true);
  QString CellText(int row, int column) const;
  // True while a cell editor is open.
  bool Editing() const { return state() == QAbstractItemView::EditingState; }

  // Enter from the cell editor (used by the delegate).
  void EditorEnter(QWidget* editor, const QString& text);
  bool EditorKey(QWidget* editor, int key);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace vorb
