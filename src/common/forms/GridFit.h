// String grids whose columns and rows take the room their texts need, so
// that every caption and value of a grid reads whole at the window's size:
// no column behind a sideways scroll bar, no cell text elided.
#pragma once

#include <QObject>
#include <QSize>
#include <map>
#include <utility>
#include <vector>

class QTableView;

namespace vorb {

// The width column c needs for its caption (a shown header) and the texts
// of all shown rows, with the cell margins and the grid line.
int GridColumnNeed(const QTableView* view, int column);
// The height row r needs for one line of its texts.
int GridRowNeed(const QTableView* view, int row);

// Keeps a grid's columns at least as wide as their texts, its rows at least
// as high, and the grid itself as large as that takes. Width beyond the
// texts' goes to the stretching columns (from stretchFrom on; the last shown
// column when none of those is shown). With Rows::All every shown row stays
// in view: the rows share the grid's height evenly and the grid asks for
// the height of all of them; with Rows::Scroll the rows keep their text
// height and the grid scrolls down.
class GridFit : public QObject {
  Q_OBJECT
 public:
  enum class Rows { All, Scroll };
  GridFit(QTableView* view, Rows rows, int stretchFrom = 1);

  // The grid's designed width: it keeps it while its texts need no more,
  // and grows beyond it when they do (0: no designed width).
  void SetDesignWidth(int width);
  // A designed width of one column, kept while its texts need no more.
  void SetColumnWidth(int column, int width);
  // The stretching columns all take the width of the widest of them.
  void SetEvenColumns(bool even);
  // Measures again after the texts or the shown rows and columns changed.
  void Refit();
  // The size the grid needs to show its columns (and with Rows::All its
  // rows) whole.
  QSize Need() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Spread();
  int ColumnNeed(int column) const;
  // The shown columns and the widths their texts need (evened out).
  std::vector<std::pair<int, int>> ColumnNeeds() const;
  std::vector<size_t> StretchPlaces(const std::vector<std::pair<int, int>>& columns) const;

  QTableView* view_;
  // The view's viewport, whose resizes spread the columns. Kept so that the
  // filter never has to ask the view for it: the viewport still gets events
  // while the view around it is being destroyed.
  QObject* viewport_;
  Rows rows_;
  int stretchFrom_;
  int designWidth_ = 0;
  std::map<int, int> columnWidths_;
  bool even_ = false;
  bool spreading_ = false;
};

}  // namespace vorb
