/*
 * Runs the floor-move dialog, in which every new floor is given the old floor whose column and
 * girder lists it takes over, and then starts the move. The grid has five columns: the floor
 * number, the old name and the new name are read-only, and the column and girder source cells are
 * editable for each new floor. Typed sources pass through EnterCell to EnterFloorSource, which
 * works on the shared maps returned by RunFloorMoveMaps. The run button reads every cell back into
 * those maps, rebuilds the grid from them and hands the maps to RunFloorMove. The filling_ flag
 * keeps the grid's own writes from re-entering EnterCell, and FloorMoveMode is 1 while the dialog
 * is open and 0 once it is cancelled or the move goes through.
 */
#include "lists/forms/LstFloorChange1.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vorb {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TLstFloorChange::TLstFloorChange(const std::filesystem::path& workFolder, int32_t oldFloorCount,
                                 const FloorNameList& oldNames, int32_t newFloorCount, const FloorNameList& newNames,
                                 QWidget* parent)
    : QDialog(parent) {
  setObjectName("LstFloorChange");
  setWindowTitle("階数変更にともなうリストデータ（柱と梁）の階移動");
  data_.WorkFolder = workFolder;
  data_.OldFloorCount = oldFloorCount;
  data_.NewFloorCount = newFloorCount;
  data_.OldFloorNames = oldNames;
  data_.NewFloorNames = newNames;
  auto* v = new QVBoxLayout(this);
  grid_ = new QTableWidget;
  grid_->setObjectName("sgrFloorName");
  grid_->setAccessibleName(kFloorMoveHint);
  grid_->setToolTip(kFloorMoveHint);
  grid_->verticalHeader()->hide();
  v->addWidget(grid_);
  auto* h = new QHBoxLayout;
  auto* run = new QPushButton("リスト部データ移動開始");
  run->setObjectName("btListFloorChange");
  auto* cancel = new QPushButton("ｷｬﾝｾﾙ");
  cancel->setObjectName("btListCancel");
  cancel->setFixedWidth(75);
  h->addWidget(run);
  h->addWidget(cancel);
  v->addLayout(h);
  connect(run, &QPushButton::clicked, this, [this] { RunMove(); });
  // Cancelling sets the mode back to 0 before the dialog is rejected.
  connect(cancel, &QPushButton::clicked, this, [this] {
    data_.FloorMoveMode = 0;
    reject();
  });
  connect(grid_, &QTableWidget::cellChanged, this, [this](int r, int c) {
    // The grid's own setItem and setText calls also emit cellChanged; filling_ drops those so that
    // only the estimator's edits are entered.
    if (!filling_) EnterCell(r, c);
  });
  // The grid is built before the mode goes to 1, so the mode only reads 1 once the dialog is fully
  // set up.
  SetupFloorMoveGrid();
  data_.FloorMoveMode = 1;
}

void TLstFloorChange::SetupFloorMoveGrid() {
  // Raised for the whole rebuild so that none of the setItem calls below reaches EnterCell.
  filling_ = true;
  // Row 0 of the original grid is its fixed heading row: the header here.
  const int rows = std::max(std::max(data_.OldFloorCount, data_.NewFloorCount) + 1, 2);
  grid_->setColumnCount(5);
  grid_->setRowCount(rows);
  grid_->setHorizontalHeaderLabels({"番号", "旧階名", "新階名", "　柱", "　梁"});
  grid_->setMinimumWidth(450);
  const auto& maps = RunFloorMoveMaps();
  for (int r = 1; r < rows; ++r) {
    const auto fixed = [&](int c, const QString& t) {
      auto* item = new QTableWidgetItem(t);
      item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      grid_->setItem(r, c, item);
    };
    fixed(0, "  " + QString::number(r));
    // Floor names are indexed from 1 by floor number; rows past the old floor count get an empty
    // name.
    fixed(1, r <= data_.OldFloorCount ? Q(data_.OldFloorNames[r]) : QString());
    fixed(2, r <= data_.NewFloorCount ? Q(data_.NewFloorNames[r]) : QString());
    // A row past the new floor count has no new floor, so its source cells are read-only blanks.
    if (r > data_.NewFloorCount) {
      fixed(3, {});
      fixed(4, {});
      continue;
    }
    // The first floor's column cell shows kNoColumnMark instead of a source floor.
    grid_->setItem(r, 3, new QTableWidgetItem(
                             r == 1 ? kNoColumnMark : Q(FloorSourceText(maps.ColumnFromFloor[r], data_.OldFloorNames))));
    grid_->setItem(r, 4, new QTableWidgetItem(Q(FloorSourceText(maps.GirderFromFloor[r], data_.OldFloorNames))));
  }
  grid_->hideRow(0);
  filling_ = false;
}

void TLstFloorChange::EnterCell(int r, int c) {
  // Only rows 1 to NewFloorCount hold editable sources; the blank rows below them are ignored.
  if (r < 1 || r > data_.NewFloorCount) return;
  auto* item = grid_->item(r, c);
  const std::string text = item ? item->text().toStdString() : std::string();
  filling_ = true;
  // The engine may return its own reading of the text, which replaces what was typed; filling_
  // stops that setText from calling EnterCell again.
  if (auto shown = EnterFloorSource(RunFloorMoveMaps(), c, r, text, data_.OldFloorNames); shown && item)
    item->setText(Q(*shown));
  filling_ = false;
  // After each entry the cursor moves to the row NextFloorMoveRow gives, staying in the same
  // column.
  grid_->setCurrentCell(NextFloorMoveRow(r, data_.NewFloorCount), c);
}

void TLstFloorChange::ReadCells() {
  // One slot more than the floor count so the vectors are indexed by floor number; slot 0 stays
  // empty.
  std::vector<std::string> cols(data_.NewFloorCount + 1), girs(data_.NewFloorCount + 1);
  for (int r = 1; r <= data_.NewFloorCount; ++r) {
    if (auto* i = grid_->item(r, 3)) cols[r] = i->text().toStdString();
    if (auto* i = grid_->item(r, 4)) girs[r] = i->text().toStdString();
  }
  ReadFloorMoveCells(RunFloorMoveMaps(), cols, girs, data_.NewFloorCount, data_.OldFloorNames);
}

void TLstFloorChange::RunMove() {
  ReadCells();
  // The grid is rebuilt from the maps just read, so it shows the sources as the engine took them.
  SetupFloorMoveGrid();
  data_.Result = RunFloorMove(data_.WorkFolder, data_.OldFloorCount, data_.NewFloorCount, RunFloorMoveMaps());
  // On NotConfirmed the dialog stays open with the mode still 1, so the estimator can change the
  // grid and run again.
  if (data_.Result == FloorMoveResult::NotConfirmed) return;
  data_.FloorMoveMode = 0;
  accept();
}

}  // namespace vorb
