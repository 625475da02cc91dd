// Cell entry in the string grids of the shell's forms: Enter in a cell
// editor commits the text and then runs the form's Enter step for the cell
// (check, store, move on). A text left without Enter still reaches the
// table through its commit and the form's itemChanged handler.
#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace vorb {

class GridEnterDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using Step = std::function<void(int row, int column)>;
  GridEnterDelegate(Step onEnter, QObject* parent);
  // True while an Enter commit is in progress (the form's itemChanged
  // handler leaves the check to the Enter step then).
  bool Entering() const { return entering_; }

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override;

 private:
  Step onEnter_;
  bool entering_ = false;
};

}  // namespace vorb
