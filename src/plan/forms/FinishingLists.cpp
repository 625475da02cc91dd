/*
 * Builds the unit and work-type list grids with their header buttons, the master-registration tick
 * and the material list. Enter on either grid goes through ListEnter. The records live in the
 * host's results (UnitNames and KoujiNames), and Fill writes them followed by empty spare rows.
 * tags_ holds one flag per list: 0 means Enter puts the current cell's text into the engine's
 * active part grid, 1 means Enter stores it back into the records. ToggleEdit flips that flag and
 * recolours the header. FilterMaterials refills ListBox7 from the engine's filter on every call.
 */
#include "plan/forms/FinishingLists.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/Cp932.h"
#include "common/draw/QtText.h"

namespace vorb {

namespace {

constexpr const char* kPickColour = "#9de699";  // $99E69D
constexpr const char* kEditColour = "#ffff00";  // $00FFFF
// Byte limit for a stored record, by list index: unit names (list 0) are cut to 20 bytes and
// work-type names (list 1) to 100 bytes.
constexpr size_t kRecordBytes[2] = {20, 100};
// Empty rows kept under the records so a new record can be typed while editing; Fill and ListEnter
// both keep the row count at records plus this.
constexpr int kSpareRows = 10;

// A list whose Enter (outside a cell editor) goes to the panel.
class ListGrid : public QTableWidget {
 public:
  ListGrid(std::function<void()> enter, QWidget* parent) : QTableWidget(0, 1, parent), enter_(std::move(enter)) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Enter only reaches the panel while no cell editor is open; an open editor takes Enter
    // itself, and the delegate's closeEditor hook in the constructor then calls ListEnter.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != EditingState) {
      enter_();
      e->accept();
      return;
    }
    QTableWidget::keyPressEvent(e);
  }

 private:
  std::function<void()> enter_;
};

}  // namespace

FinishingListsPanel::FinishingListsPanel(FiniHost& host, QWidget* parent) : QWidget(parent), h_(host) {
  setObjectName(QStringLiteral("Panel98fini"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(2, 2, 2, 2);
  col->setSpacing(2);
  // Per list: header button name, caption and grid name. Index 0 is units and 1 is work types, the
  // same indexing that tags_, Records and kRecordBytes use.
  const char* names[2][3] = {{"Panel99", "単位", "sgrUnit"}, {"Panel100", "工事種類", "sgrKouji"}};
  for (int list = 0; list < 2; ++list) {
    auto* header = new QPushButton(QString::fromUtf8(names[list][1]), this);
    header->setObjectName(QString::fromLatin1(names[list][0]));
    header->setAutoDefault(false);
    header->setFocusPolicy(Qt::NoFocus);
    header->setStyleSheet(QStringLiteral("background: %1").arg(QLatin1String(kPickColour)));
    connect(header, &QPushButton::clicked, this, [this, list] { ToggleEdit(list); });
    headers_[list] = header;
    auto* grid = new ListGrid([this, list] { ListEnter(list); }, this);
    grid->setObjectName(QString::fromLatin1(names[list][2]));
    grid->setAccessibleName(QString::fromUtf8(names[list][1]));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(16);
    // Each grid starts in picking mode, so its cells cannot be edited until ToggleEdit grants edit
    // triggers.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setMinimumHeight(60);
    // A cell editor closed by Enter ends the edit as Enter on the list does.
    connect(grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this, list](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
              // SubmitModelCache is the hint for an editor closed by Enter; an edit left by other
              // means (Escape, focus moving away) does not store anything.
              if (hint == QAbstractItemDelegate::SubmitModelCache) ListEnter(list);
            });
    (list == 0 ? units_ : kouji_) = grid;
    col->addWidget(header);
    col->addWidget(grid, 1);
  }
  check15_ = new QCheckBox(QStringLiteral("マスタ登録"), this);
  check15_->setObjectName(QStringLiteral("CheckBox15"));
  // The tick is copied into the shared edit state; ListEnter also reads the box directly.
  connect(check15_, &QCheckBox::toggled, this, [this](bool on) { h_.State.Edit.RegisterMasters = on; });
  col->addWidget(check15_);
  list7_ = new QListWidget(this);
  list7_->setObjectName(QStringLiteral("ListBox7"));
  list7_->setAccessibleName(QStringLiteral("材料"));
  list7_->setMinimumHeight(60);
  col->addWidget(list7_, 2);
}

std::vector<std::string>& FinishingListsPanel::Records(int list) {
  // List 0 maps to the unit names and any other value to the work-type names; callers get a
  // reference and edit the host's vector in place.
  return list == 0 ? h_.Results.UnitNames : h_.Results.KoujiNames;
}

void FinishingListsPanel::Fill(int list) {
  QTableWidget* g = list == 0 ? units_ : kouji_;
  const std::vector<std::string>& recs = Records(list);
  g->clearContents();
  // Row count is records plus spare rows: for example, 3 units give 13 rows, with rows 3 to 12
  // left empty.
  g->setRowCount(static_cast<int>(recs.size()) + kSpareRows);
  for (size_t r = 0; r < recs.size(); ++r) g->setItem(static_cast<int>(r), 0, new QTableWidgetItem(Q(recs[r])));
}

void FinishingListsPanel::FillLists() {
  for (int list = 0; list < 2; ++list) {
    Fill(list);
    (list == 0 ? units_ : kouji_)->setCurrentCell(0, 0);
  }
}

void FinishingListsPanel::ToggleEdit(int list) {
  QTableWidget* g = list == 0 ? units_ : kouji_;
  // The flag alternates between 0 (picking) and 1 (editing) on each header click.
  tags_[list] = tags_[list] == 0 ? 1 : 0;
  const bool edit = tags_[list] == 1;
  headers_[list]->setStyleSheet(
      QStringLiteral("background: %1").arg(QLatin1String(edit ? kEditColour : kPickColour)));
  g->setEditTriggers(edit ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed
                          : QAbstractItemView::NoEditTriggers);
  // Editing puts the cursor on the first empty row (index equal to the record count), ready for a
  // new record; picking puts it back on row 0.
  g->setCurrentCell(edit ? static_cast<int>(Records(list).size()) : 0, 0);
  g->setFocus();
}

void FinishingListsPanel::ListEnter(int list) {
  QTableWidget* g = list == 0 ? units_ : kouji_;
  FiniContext c = h_.Context();
  const QTableWidgetItem* it = g->currentItem();
  const std::string text = it ? it->text().toStdString() : std::string();
  // Picking puts the text, which may be empty, into the engine's active grid cell; for work types
  // with the tick set, the engine first registers the grid row as a master.
  if (tags_[list] == 0) {
    if (list == 1 && check15_->isChecked()) h_.E().RegisterRowAsMaster(c, text);
    h_.E().PutGridCellText(c, text);
    if (OnPut) OnPut();
    return;
  }
  // Editing stores only a non-empty text typed in column 0.
  if (g->currentColumn() != 0 || text.empty()) return;
  std::vector<std::string>& recs = Records(list);
  const int count = static_cast<int>(recs.size());
  // A row past the records is clamped to the record count, so text typed in any spare row is
  // appended without leaving gaps: with 3 records, Enter on row 7 stores at row 3.
  const int r = std::min(g->currentRow(), count);
  const std::string stored = CutToBytes(text, kRecordBytes[list]);
  if (r < count) {
    recs[static_cast<size_t>(r)] = stored;
  } else {
    recs.push_back(stored);
    g->setRowCount(static_cast<int>(recs.size()) + kSpareRows);
  }
  // The editor is still closing: the row is cleared and set after it.
  for (int k = count; k < g->rowCount(); ++k)
    if (k != r) delete g->takeItem(k, 0);
  // Every item in the spare rows other than the stored one is dropped first, so no typed text is
  // left in the other empty rows.
  g->setItem(r, 0, new QTableWidgetItem(Q(stored)));
  // After an overwrite the cursor stays on the same row; after an append it moves to the next
  // empty row.
  g->setCurrentCell(r < count ? r : r + 1, 0);
}

void FinishingListsPanel::FilterMaterials(const std::string& text) {
  // Every text change is passed on: the engine knows whether the editor's
  // column takes names.
  FiniContext c = h_.Context();
  // The list is cleared and refilled on every call, even when the text is the same as before.
  list7_->clear();
  for (const std::string& line : h_.E().FilterMasterByEdit(c, text)) list7_->addItem(Q(line));
}

}  // namespace vorb
