/*
 * Edits the plan model's EMMasterList through a grid whose row 0 and column 0 are fixed captions
 * and row numbers, and whose last row is an empty input row for a new record. Refill rebuilds
 * every cell from MaterialMasterCells. OnEnter stores one cell and rewrites that row from the
 * stored record. The insert and delete paths change the list first, then refill. FitColumns runs
 * after each of these and on every resize, so column widths follow both the texts and the panel's
 * width.
 */
#include "plan/forms/MaterialMasterPanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "common/draw/QtText.h"
#include "common/forms/GridFit.h"
#include "plan/model/MaterialMaster.h"
#include "specs/forms/ShiyoGrid.h"

namespace vorb {

MaterialMasterPanel::MaterialMasterPanel(PlanModel& model, QWidget* parent) : QWidget(parent), m_(model) {
  setObjectName(QStringLiteral("pnMasterms"));
  grid_ = new TShiyoGrid(2, kMasterColumns, this);
  grid_->setObjectName(QStringLiteral("sgrMasterms"));
  grid_->setAccessibleName(QStringLiteral("マスタ"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setWordWrap(false);
  insert_ = new QPushButton(QStringLiteral("行の挿入"), this);
  insert_->setObjectName(QStringLiteral("Button27ms"));
  delete_ = new QPushButton(QStringLiteral("行削除"), this);
  delete_->setObjectName(QStringLiteral("Button28ms"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(insert_);
  buttons->addWidget(delete_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(buttons);
  layout->addWidget(grid_, 1);

  // Column 0 and row 0 hold captions and numbers, so OnEnter ignores entries there.
  grid_->OnEnter = [this](int row, int column, const QString& text) { OnEnter(row, column, text); };
  // Only Shift+Delete is taken, returning true so the grid does not act on it. A plain Delete
  // returns false and goes on to the grid.
  grid_->OnKey = [this](int key, int row, int) {
    if (key == Qt::Key_Delete && (QApplication::keyboardModifiers() & Qt::ShiftModifier)) {
      DeleteRow(row);
      return true;
    }
    return false;
  };
  // A click puts the cursor on the row's first entry, past its number.
  grid_->viewport()->installEventFilter(this);
  connect(insert_, &QPushButton::clicked, this, [this] { InsertRow(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteRow(grid_->currentRow()); });
}

// The release is only observed: the base filter still runs, so the grid's own click handling is
// kept. A click below the last row gives row -1 and is ignored.
bool MaterialMasterPanel::eventFilter(QObject* watched, QEvent* e) {
  if (watched == grid_->viewport() && e->type() == QEvent::MouseButtonRelease) {
    const int row = grid_->rowAt(static_cast<QMouseEvent*>(e)->position().toPoint().y());
    if (row >= 0) grid_->setCurrentCell(row, 1);
  }
  return QWidget::eventFilter(watched, e);
}

// With enlarged set, both width limits are lifted so the layout can give the panel any width.
// Otherwise it is fixed at half the plan box. The cursor ends on the last row, which is the input
// row.
void MaterialMasterPanel::ShowGrid(bool shown, bool enlarged, int planBoxWidth) {
  enlarged_ = enlarged;
  if (!shown) {
    setFixedWidth(0);
    hide();
    return;
  }
  if (enlarged) {
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
  } else {
    setFixedWidth(planBoxWidth / 2);
  }
  show();
  Refill();
  grid_->setFocus(Qt::OtherFocusReason);
  grid_->setCurrentCell(grid_->rowCount() - 1, 1);
}

void MaterialMasterPanel::Refill() {
  // rowAt(0) is the index of the first visible row, or -1 when the grid is empty. It is put back
  // as the scroll bar's value only when above 0, since 0 is already the top.
  const int top = grid_->rowAt(0);
  const auto cells = MaterialMasterCells(m_.EMMasterList);
  grid_->setRowCount(static_cast<int>(cells.size()));
  for (int r = 0; r < grid_->rowCount(); ++r)
    for (int c = 0; c < kMasterColumns; ++c) {
      // The header row and the number column get the button colour and are set non-editable.
      const bool fixed = r == 0 || c == 0;
      grid_->SetCell(r, c, Q(cells[static_cast<size_t>(r)][static_cast<size_t>(c)]), !fixed);
      if (fixed) grid_->item(r, c)->setBackground(palette().button());
    }
  if (top > 0) grid_->verticalScrollBar()->setValue(top);
  FitColumns();
}

// Example with seven shares of 100 and a width of 700, where one column needs 150 and the others
// 50: the spare is 250 and each column gets 35 of it. The wide column gets min(150, 185) = 150 and
// the others min(100, 85) = 85. When the needs fill the width, the spare is 0 and every column is
// just its need.
void MaterialMasterPanel::FitColumns() {
  const int width = grid_->viewport()->width();
  const auto shares = MaterialMasterColumnWidths(width);
  // The shares of the grid's width, never narrower than a column's texts:
  // when the texts leave room, it is shared out as the shares are, so the
  // seven columns fit the grid; otherwise each column is as wide as its
  // texts.
  std::array<int, kMasterColumns> need{};
  int needed = 0, shared = 0;
  for (int c = 0; c < kMasterColumns; ++c) {
    need[static_cast<size_t>(c)] = GridColumnNeed(grid_, c);
    needed += need[static_cast<size_t>(c)];
    shared += shares[static_cast<size_t>(c)];
  }
  const int spare = std::max(width - needed, 0);
  for (int c = 0; c < kMasterColumns; ++c) {
    const int share = std::max(shares[static_cast<size_t>(c)], 0);
    const int wanted = std::max(shares[static_cast<size_t>(c)], need[static_cast<size_t>(c)]);
    const int fitted = need[static_cast<size_t>(c)] + (shared > 0 ? spare * share / shared : 0);
    grid_->setColumnWidth(c, spare > 0 ? std::min(wanted, fitted) : need[static_cast<size_t>(c)]);
  }
}

void MaterialMasterPanel::resizeEvent(QResizeEvent*) { FitColumns(); }

void MaterialMasterPanel::OnEnter(int row, int column, const QString& text) {
  // The grid has the list's records plus the header row and the input row. A store into the input
  // row makes the list one longer than the grid allows, and the check below adds a row.
  if (row < 1 || column < 1) return;
  if (!StoreMaterialMasterCell(m_.EMMasterList, column, row, text.toStdString())) {
    grid_->setCurrentCell(row, column);  // the typed text stays to be mended
    return;
  }
  // The row shows its record as stored.
  const auto cells = MaterialMasterCells(m_.EMMasterList);
  for (int c = 1; c < kMasterColumns; ++c)
    grid_->SetCell(row, c, Q(cells[static_cast<size_t>(row)][static_cast<size_t>(c)]));
  FitColumns();
  // A record made on the input row gets a new input row below it.
  const int rows = static_cast<int>(m_.EMMasterList.size()) + 2;
  if (grid_->rowCount() < rows) {
    grid_->setRowCount(rows);
    for (int c = 0; c < kMasterColumns; ++c) grid_->SetCell(rows - 1, c, QString(), c != 0);
    grid_->SetCell(rows - 1, 0, Q(MasterRowNumber(rows - 1)), false);
    grid_->item(rows - 1, 0)->setBackground(palette().button());
  }
  // The next cell; after the price the next row's abbreviation.
  if (column < kMasterColumns - 1)
    grid_->setCurrentCell(row, column + 1);
  else
    grid_->setCurrentCell(std::min(row + 1, grid_->rowCount() - 1), 1);
}

void MaterialMasterPanel::DeleteRow(int row) {
  // When the list refuses the deletion, the grid is left as it was.
  if (!DeleteMaterialMasterRow(m_.EMMasterList, row)) return;
  Refill();
  const int last = grid_->rowCount() - 1;
  // The input row is emptied of any text that was typed but not stored.
  for (int c = 1; c < kMasterColumns; ++c) grid_->SetCell(last, c, QString());
  grid_->setCurrentCell(std::min(row, last), std::max(grid_->currentColumn(), 1));
}

void MaterialMasterPanel::InsertRow() {
  const int row = grid_->currentRow(), column = grid_->currentColumn();
  InsertMaterialMasterRow(m_.EMMasterList, row);
  Refill();
  // The cursor is kept off the header row and the number column.
  grid_->setCurrentCell(std::max(row, 1), std::max(column, 1));
  grid_->setFocus(Qt::OtherFocusReason);
}

}  // namespace vorb
