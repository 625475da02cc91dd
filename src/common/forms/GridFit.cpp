/*
 * Sizes a table view's columns and rows to their contents. GridColumnNeed and GridRowNeed measure
 * one column or row from header hints and non-empty cells; GridFit raises those needs to the
 * caller's minimum widths, sets the view's minimum or fixed size from their sum in Refit, and in
 * Spread gives spare viewport width to the stretch columns and, with Rows::All, spare height to
 * the rows. Spread runs again on every viewport resize.
 */
#include "common/forms/GridFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <vector>

namespace vorb {

namespace {

// Room above and below a line of text in a row.
constexpr int kRowPadding = 2;

bool Shown(const QTableView* v, int column) { return !v->isColumnHidden(column); }

std::vector<int> ShownRows(const QTableView* v) {
  std::vector<int> rows;
  if (!v->model()) return rows;
  for (int r = 0; r < v->model()->rowCount(); ++r)
    if (!v->isRowHidden(r)) rows.push_back(r);
  return rows;
}

std::vector<int> ShownColumns(const QTableView* v) {
  std::vector<int> columns;
  if (!v->model()) return columns;
  for (int c = 0; c < v->model()->columnCount(); ++c)
    if (Shown(v, c)) columns.push_back(c);
  return columns;
}

// A shown grid adds one unit to each cell's need for its line.
int GridLine(const QTableView* v) { return v->showGrid() ? 1 : 0; }

}  // namespace

int GridColumnNeed(const QTableView* view, int column) {
  int need = 0;
  const QHeaderView* hh = view->horizontalHeader();
  if (!hh->isHidden()) need = hh->sectionSizeHint(column);
  const QAbstractItemModel* m = view->model();
  if (!m) return need;
  for (int r = 0; r < m->rowCount(); ++r) {
    if (view->isRowHidden(r)) continue;
    const QModelIndex i = m->index(r, column);
    // Empty cells are skipped, so a column of blanks needs only its header's width, or nothing
    // when the header is hidden.
    if (i.data(Qt::DisplayRole).toString().isEmpty()) continue;
    need = std::max(need, view->sizeHintForIndex(i).width() + GridLine(view));
  }
  return need;
}

int GridRowNeed(const QTableView* view, int row) {
  int need = view->fontMetrics().height();
  const QAbstractItemModel* m = view->model();
  if (m) {
    for (int c = 0; c < m->columnCount(); ++c) {
      if (!Shown(view, c)) continue;
      const QModelIndex i = m->index(row, c);
      if (i.data(Qt::DisplayRole).toString().isEmpty()) continue;
      need = std::max(need, view->sizeHintForIndex(i).height());
    }
  }
  // With a font 13 high, a row needs at least 13 + 2 * 2 + 1 = 18 when the grid is shown.
  return need + 2 * kRowPadding + GridLine(view);
}

GridFit::GridFit(QTableView* view, Rows rows, int stretchFrom)
    : QObject(view), view_(view), viewport_(view->viewport()), rows_(rows), stretchFrom_(stretchFrom) {
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (rows_ == Rows::All) view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Fixed sections stop the headers from resizing, so widths and heights come only from Spread; a
  // minimum of 1 lets narrow needs take effect.
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->horizontalHeader()->setMinimumSectionSize(1);
  view_->verticalHeader()->setMinimumSectionSize(1);
  // New rows start at the height of a line of text.
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 2 * kRowPadding + GridLine(view_));
  viewport_->installEventFilter(this);
}

void GridFit::SetDesignWidth(int width) {
  designWidth_ = width;
  Refit();
}

void GridFit::SetColumnWidth(int column, int width) {
  // A width set here is a floor: ColumnNeed takes the larger of it and the measured need.
  columnWidths_[column] = width;
  Refit();
}

void GridFit::SetEvenColumns(bool even) {
  even_ = even;
  Refit();
}

int GridFit::ColumnNeed(int column) const {
  int need = std::max(GridColumnNeed(view_, column), 1);
  if (auto it = columnWidths_.find(column); it != columnWidths_.end()) need = std::max(need, it->second);
  return need;
}

std::vector<size_t> GridFit::StretchPlaces(const std::vector<std::pair<int, int>>& columns) const {
  std::vector<size_t> places;
  for (size_t k = 0; k < columns.size(); ++k)
    if (stretchFrom_ >= 0 && columns[k].first >= stretchFrom_) places.push_back(k);
  if (places.empty() && !columns.empty()) places.push_back(columns.size() - 1);
  return places;
}

std::vector<std::pair<int, int>> GridFit::ColumnNeeds() const {
  std::vector<std::pair<int, int>> columns;
  for (int c : ShownColumns(view_)) columns.emplace_back(c, ColumnNeed(c));
  if (even_) {
    const std::vector<size_t> places = StretchPlaces(columns);
    int widest = 0;
    for (size_t k : places) widest = std::max(widest, columns[k].second);
    // With even columns every stretch column starts from the widest stretch need, so they share
    // width alike.
    for (size_t k : places) columns[k].second = widest;
  }
  return columns;
}

QSize GridFit::Need() const {
  const int frame = 2 * view_->frameWidth();
  int w = frame, h = frame;
  for (auto [c, need] : ColumnNeeds()) w += need;
  if (!view_->verticalHeader()->isHidden()) w += view_->verticalHeader()->sizeHint().width();
  if (view_->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
    w += view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
  if (rows_ == Rows::Scroll) return {w, 0};
  if (!view_->horizontalHeader()->isHidden()) h += view_->horizontalHeader()->sizeHint().height();
  for (int r : ShownRows(view_)) h += GridRowNeed(view_, r);
  return {w, h};
}

void GridFit::Refit() {
  const QSize need = Need();
  // A design width fixes the view's width, widened only when the contents need more.
  if (designWidth_ > 0)
    view_->setFixedWidth(std::max(designWidth_, need.width()));
  else
    view_->setMinimumWidth(need.width());
  if (rows_ == Rows::All) view_->setMinimumHeight(need.height());
  Spread();
}

void GridFit::Spread() {
  // setColumnWidth and setRowHeight can resize the viewport, whose filter would call Spread again;
  // the flag makes such a call return at once.
  if (spreading_) return;
  spreading_ = true;
  std::vector<std::pair<int, int>> columns = ColumnNeeds();
  int used = 0;
  for (auto [c, need] : columns) used += need;
  const std::vector<size_t> stretch = StretchPlaces(columns);
  // Viewport 500, needs 420, three stretch columns: each gets 26 more, and the last also the
  // remaining 2.
  const int extra = view_->viewport()->width() - used;
  if (extra > 0 && !stretch.empty()) {
    const int share = extra / static_cast<int>(stretch.size());
    for (size_t k : stretch) columns[k].second += share;
    // What does not divide evenly goes to the last column.
    columns[stretch.back()].second += extra - share * static_cast<int>(stretch.size());
  }
  for (auto [c, width] : columns) view_->setColumnWidth(c, width);

  const std::vector<int> rows = ShownRows(view_);
  std::vector<int> heights;
  int tallest = 0, total = 0;
  for (int r : rows) {
    heights.push_back(GridRowNeed(view_, r));
    tallest = std::max(tallest, heights.back());
    total += heights.back();
  }
  if (rows_ == Rows::All && !rows.empty()) {
    // The rows share the height evenly, none lower than its text.
    const int room = view_->viewport()->height();
    const int even = room / static_cast<int>(rows.size());
    // Room 200 over 5 rows gives 40 each when no row needs more; otherwise, with room above the
    // total, each row adds (room - total) / 5, and without it rows keep their needs.
    if (even >= tallest) {
      heights.assign(rows.size(), even);
    } else if (room > total) {
      const int share = (room - total) / static_cast<int>(rows.size());
      for (int& h : heights) h += share;
    }
  }
  for (size_t k = 0; k < rows.size(); ++k) view_->setRowHeight(rows[k], heights[k]);
  spreading_ = false;
}

bool GridFit::eventFilter(QObject* watched, QEvent* event) {
  // Only viewport resizes are acted on, and the event always goes on to the view.
  if (event->type() == QEvent::Resize && watched == viewport_) Spread();
  return QObject::eventFilter(watched, event);
}

}  // namespace vorb
