/*
 * Shows a read-only table of registered data for a floor or for one wall, with a legend memo under
 * it and a block of erase and refresh buttons. Show fills every widget from a PlanDataGrid and
 * keeps a copy in shown_ for Renumber. The table's keys, hover and mouse release reach the owner
 * through the OnGridKey, OnGridHover and OnGridRelease callbacks via eventFilter, and the filter
 * choice through OnFilter and Filter.
 */
#include "plan/forms/PlanDataGridPanel.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/draw/QtText.h"
#include "plan/forms/PlanLayoutApply.h"

namespace vorb {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}
}  // namespace

// 仕様変更 and 変更決定 start hidden. Show makes 仕様変更 visible when the grid gives it a width.
PlanDataGridPanel::PlanDataGridPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Panel56"));
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("Label26"));
  floor_ = new QLabel(this);
  floor_->setObjectName(QStringLiteral("Label24"));
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("Label4"));
  filter_ = new RadioGroup(QStringLiteral("rgSlitGridMode"),
                           {QStringLiteral("全データ表示"), QStringLiteral("この壁のﾃﾞｰﾀのみ表示")}, this);
  filter_->SetItemIndex(0);
  filter_->OnClick = [this](int) {
    if (OnFilter) OnFilter();
  };
  show_ = Button(this, "Button4", QStringLiteral("ﾃﾞｰﾀ表示"));
  floorErase_ = Button(this, "Button15", QStringLiteral("階ﾃﾞｰﾀ抹消"));
  memberErase_ = Button(this, "Button16", QStringLiteral("この壁のみﾃﾞｰﾀ抹消"));
  spec_ = Button(this, "Button20", QStringLiteral("仕様変更"));
  spec_->hide();
  store_ = Button(this, "Button21", QStringLiteral("変更決定"));
  store_->hide();
  eraseAll_ = Button(this, "Button18", QStringLiteral("ﾃﾞｰﾀ抹消"));
  refresh_ = Button(this, "Button19", QStringLiteral("壁開口更新"));
  refreshAll_ = Button(this, "Button12", QStringLiteral("全階壁開口更新"));
  grid_ = new QTableWidget(kDataGridRows, kDataGridColumns, this);
  grid_->setObjectName(QStringLiteral("StringGrid4"));
  grid_->setAccessibleName(QStringLiteral("登録データ"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setWordWrap(false);
  grid_->setMouseTracking(true);
  // The filter is installed on the table and on its viewport, because key presses arrive at the
  // table and mouse events at the viewport.
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
  // Return in a cell's editor (its text in the cell, the editor closed
  // with the text submitted) goes on as Return on the cell.
  connect(grid_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            // An editor closed with its text submitted is reported as Return without Shift, the
            // same as Return pressed on the cell.
            if (hint == QAbstractItemDelegate::SubmitModelCache && OnGridKey) OnGridKey(Qt::Key_Return, false);
          });
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo2"));
  memo_->setReadOnly(true);
  // The memo starts collapsed. ShowMemo gives it a height once there are legend lines.
  memo_->setMaximumHeight(0);

  auto* labels = new QHBoxLayout;
  labels->addWidget(title_);
  labels->addWidget(floor_);
  labels->addStretch(1);
  labels->addWidget(count_);
  auto* buttons = new QGridLayout;  // Panel49, at the bottom
  buttons->addWidget(filter_, 0, 0, 2, 1);
  buttons->addWidget(show_, 0, 1);
  buttons->addWidget(floorErase_, 0, 2);
  buttons->addWidget(memberErase_, 0, 3);
  buttons->addWidget(spec_, 1, 1);
  buttons->addWidget(store_, 1, 2);
  buttons->addWidget(eraseAll_, 2, 1);
  buttons->addWidget(refresh_, 2, 2);
  buttons->addWidget(refreshAll_, 2, 3);
  buttons->setColumnStretch(4, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(labels);
  layout->addWidget(grid_, 1);
  layout->addWidget(memo_);
  layout->addLayout(buttons);
}

// The callers get 1 for all data and 2 for this wall only. With nothing chosen (-1) they get 0.
int PlanDataGridPanel::Filter() const { return filter_->ItemIndex() + 1; }

void PlanDataGridPanel::Show(const PlanDataGrid& g) {
  spec_->setVisible(g.SpecButtonWidth > 0);
  if (g.SpecButtonWidth > 0) {
    spec_->setMinimumWidth(g.SpecButtonWidth);
    spec_->setText(Q(g.SpecButtonCaption));
  }
  // The 仕様変更 button is updated even for an unfilled grid. Everything else keeps what the last
  // filled grid showed.
  if (!g.Filled) return;
  shown_ = g;
  title_->setText(Q(g.Title));
  const int chosen = filter_->ItemIndex();
  // The second filter caption comes from the grid, and the user's choice is restored after the
  // items are replaced.
  filter_->SetItems({QStringLiteral("全データ表示"), Q(g.FilterItem1)});
  filter_->SetItemIndex(chosen);
  memberErase_->setText(Q(g.DeleteCaption));
  floor_->setText(Q(g.FloorName));
  count_->setText(Q(g.CountText));
  grid_->setRowCount(static_cast<int>(g.Cells.size()));
  const int dataRows = static_cast<int>(g.RowRecords.size());
  bool typed = false;
  for (int r = 0; r < grid_->rowCount(); ++r)
    for (int c = 0; c < kDataGridColumns; ++c) {
      auto* it = new QTableWidgetItem(Q(g.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)]));
      if (r == 0 || c == 0) it->setBackground(palette().button());
      // Row 0 and the rows after the data records are never editable. Data rows 1 to the record
      // count are editable only in columns the grid flags.
      const bool editable = r >= 1 && r <= dataRows && g.Editable[static_cast<size_t>(c)];
      typed = typed || editable;
      if (!editable) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
      grid_->setItem(r, c, it);
    }
  // Editing is switched on for the table only if at least one cell can be edited.
  grid_->setEditTriggers(typed ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed
                               : QAbstractItemView::NoEditTriggers);
  grid_->resizeColumnsToContents();
  ShowMemo(g.Legend);
}

void PlanDataGridPanel::ShowMemo(const std::vector<std::string>& lines) {
  QStringList shown;
  for (const std::string& l : lines) shown << Q(l);
  memo_->setPlainText(shown.join('\n'));
  // With legend lines the memo is seven line spacings plus 8 pixels high. Without them it is 0, so
  // it takes no room.
  memo_->setFixedHeight(lines.empty() ? 0 : memo_->fontMetrics().lineSpacing() * 7 + 8);
}

void PlanDataGridPanel::Renumber(int marked) {
  // Data rows 1 to the record count get their number back, except the marked row, which reads *変更.
  // Rows beyond the table are skipped.
  for (int r = 1; r <= static_cast<int>(shown_.RowRecords.size()) && r < grid_->rowCount(); ++r) {
    auto* it = grid_->item(r, 0);
    if (it) it->setText(r == marked ? QStringLiteral("*変更") : QString::number(r));
  }
}

bool PlanDataGridPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const bool editing = QApplication::focusWidget() != grid_;  // a key of a cell's editor
    // Delete, Return and Enter on the table itself go to OnGridKey and are consumed. While a
    // cell's editor has focus they are left to the editor.
    if (!editing && (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      // Shift as it is held when the key arrives.
      if (OnGridKey) OnGridKey(k->key(), k->modifiers() & Qt::ShiftModifier);
      return true;
    }
  }
  if (watched == grid_->viewport()) {
    if (event->type() == QEvent::MouseMove && OnGridHover) {
      const int row = grid_->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
      // A move over no row (row -1) is not reported.
      if (row >= 0) OnGridHover(row);
    }
    if (event->type() == QEvent::MouseButtonRelease && OnGridRelease) {
      // The release first gets the default handling, and OnGridRelease is then given the table's
      // current row.
      const bool handled = QWidget::eventFilter(watched, event);
      OnGridRelease(grid_->currentRow());
      return handled;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vorb
