// The two small widgets of the member list editor: the picture box and the
// slabs' opening grid.
#pragma once

#include <QTableWidget>
#include <QWidget>
#include <functional>

namespace vorb {

// A picture box: paints through the function it is given.
class TPaintBox : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  std::function<void(QPaintDevice&)> OnPaint;

 protected:
  void paintEvent(QPaintEvent* ev) override;
};

// The opening grid of slabs: edited in its cells; Enter (also the Enter
// that closes a cell editor) is reported.
class TOpenGrid : public QTableWidget {
  Q_OBJECT
 public:
  using QTableWidget::QTableWidget;

 signals:
  void EnterPressed();

 protected:
  void keyPressEvent(QKeyEvent* ev) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

}  // namespace vorb
