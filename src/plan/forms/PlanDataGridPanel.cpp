#include "plan/forms/PlanDataGridPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "plan/forms/PlanLayoutApply.h"

namespace vorb {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}
}  // namespace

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
  grid_ = new QTableWidget(kDataGridRows, kDataGridColumns, this);
  grid_->setObjectName(QStringLiteral("StringGrid4"));
  grid_->setAccessibleName(QStringLiteral("登録データ"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setWordWrap(false);
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo2"));
  memo_->setReadOnly(true);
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
  buttons->setColumnStretch(4, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(labels);
  layout->addWidget(grid_, 1);
  layout->addWidget(memo_);
  layout->addLayout(buttons);
}

int PlanDataGridPanel::Filter() const { return filter_->ItemIndex() + 1; }

void PlanDataGridPanel::Show(const PlanDataGrid& g) {
  spec_->setVisible(g.SpecButtonWidth > 0);
  if (g.SpecButtonWidth > 0) {
    spec_->setMinimumWidth(g.SpecButtonWidth);
    spec_->setText(Q(g.SpecButtonCaption));
  }
  if (!g.Filled) return;
  title_->setText(Q(g.Title));
  const int chosen = filter_->ItemIndex();
  filter_->SetItems({QStringLiteral("全データ表示"), Q(g.FilterItem1)});
  filter_->SetItemIndex(chosen);
  memberErase_->setText(Q(g.DeleteCaption));
  floor_->setText(Q(g.FloorName));
  count_->setText(Q(g.CountText));
  grid_->setRowCount(static_cast<int>(g.Cells.size()));
  for (int r = 0; r < grid_->rowCount(); ++r)
    for (int c = 0; c < kDataGridColumns; ++c) {
      auto* it = new QTableWidgetItem(Q(g.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)]));
      if (r == 0 || c == 0) it->setBackground(palette().button());
      grid_->setItem(r, c, it);
    }
  grid_->resizeColumnsToContents();
  QStringList lines;
  for (const std::string& l : g.Legend) lines << Q(l);
  memo_->setPlainText(lines.join('\n'));
  memo_->setFixedHeight(g.Legend.empty() ? 0 : memo_->fontMetrics().lineSpacing() * 7 + 8);
}

}  // namespace vorb
