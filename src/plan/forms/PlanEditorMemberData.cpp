// The member data handlers of 意匠部材 (Tcomplex): the thickening's OK with
// its group question and the copy of another floor's thickenings, the data
// grid's keys, hover, row pick and specification change, the erase and
// refresh commands, and the free opening typed in the size box.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "common/UserIO.h"
#include "plan/PlanDataGrid.h"
#include "plan/PlanErase.h"
#include "plan/PlanOpenings.h"
#include "plan/forms/PlanDataGridPanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanModePanel.h"
#include "shell/Global.h"

namespace vorb {

namespace {

bool Yes(const std::string& question) {
  return UI().Ask(MsgKind::Warning, question, Buttons::YesNo, Answer::No, true) == Answer::Yes;
}

std::vector<std::string> ItemsOf(const QComboBox* box) {
  std::vector<std::string> items;
  if (!box) return items;
  for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
  return items;
}

// Return in the free opening's size box (and in Edit14, which reads it).
class SizeBoxKeys : public QObject {
 public:
  SizeBoxKeys(QObject* parent, std::function<void()> enter) : QObject(parent), enter_(std::move(enter)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        enter_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> enter_;
};

}  // namespace

void Tcomplex::ConnectMemberData() {
  floorCopy_->setCurrentIndex(-1);
  connect(floorCopy_, &QComboBox::activated, this, [this](int item) { ComboBox5Click(item); });
  PlanDataGridPanel* d = dataPanel_;
  connect(d->FloorEraseButton(), &QPushButton::clicked, this, [this] { Button15Click(); });
  connect(d->MemberEraseButton(), &QPushButton::clicked, this, [this] { Button16Click(); });
  connect(d->EraseAllButton(), &QPushButton::clicked, this, [this] { Button18Click(); });
  connect(d->RefreshAllButton(), &QPushButton::clicked, this, [this] { Button12Click(); });
  connect(d->RefreshButton(), &QPushButton::clicked, this, [this] { Button19Click(); });
  connect(d->SpecButton(), &QPushButton::clicked, this, [this] { Button20Click(); });
  connect(d->StoreButton(), &QPushButton::clicked, this, [this] { Button21Click(); });
  d->OnFilter = [this] {
    dataPanel_->Grid()->scrollToTop();
    ShowDataGrid();
  };
  d->OnGridKey = [this](int key, bool shift) { GridKey(key, shift); };
  d->OnGridHover = [this](int row) { GridHover(row); };
  d->OnGridRelease = [this](int row) { GridRelease(row); };
  auto* keys = new SizeBoxKeys(this, [this] { Edit4Return(); });
  for (const char* name : {"Edit4", "Edit14"})
    if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(name))) box->installEventFilter(keys);
}

void Tcomplex::ShowDataGrid() { dataPanel_->Show(ShowSlitOpeningGrid(m_, dataPanel_->Filter(), specChange_)); }

// --- the thickening ---------------------------------------------------------

void Tcomplex::Button7Click() {
  ThickeningPanelForm* form = modePanel_->Thickening();
  form->ReadBoxes();
  mashi_.Work = thickeningWork_;
  ApplyGirderMashi(m_, mashiSection_, mashi_, GirderMashiPanelOf(form->Boxes()), G().RangeMaxData.RebarName);
  thickeningWork_ = mashi_.Work;
  RepaintViews();
  const std::string question = GroupedMashiQuestion(m_);
  if (!question.empty() && UI().Ask(MsgKind::Confirmation, question, Buttons::YesNo, Answer::Yes, false) == Answer::Yes)
    UngroupGirders(m_);
  if (DataPanelShown()) ShowDataGrid();
  RepaintViews();
}

void Tcomplex::ComboBox5Click(int item) {
  const std::string name = floorCopy_->itemText(item).toStdString();
  floorCopy_->setCurrentIndex(-1);
  if (!Yes(FloorCopyQuestion(name))) return;
  const int32_t k = CopyFloorMashicons(m_, m_.FloorCount - item);
  if (k > 0) ShowMessage(NotCopiedMessage(k));
  RebuildGirderMashiRecords(m_, mashiSection_, mashi_);
  dataPanel_->Grid()->scrollToTop();
  ResetWorkMode(m_);
  m_.PlanWorkMode = 1;
  tags_.SideTab = 1;
  ApplyModeLayout();
  if (DataPanelShown()) ShowDataGrid();
  RepaintViews();
}

// --- the data grid ----------------------------------------------------------

void Tcomplex::GridKey(int key, bool shift) {
  QTableWidget* grid = dataPanel_->Grid();
  const PlanDataGrid& g = dataPanel_->Shown();
  const int row = grid->currentRow();
  if (key == Qt::Key_Delete) {
    if (!shift || GridRecordOfRow(g, row) < 0) return;
    const int top = grid->rowAt(0);
    if (!DeleteGridRecord(m_, g, row)) return;
    ShowDataGrid();
    // One blank row stays under the data for the cursor.
    if (grid->rowCount() == static_cast<int>(dataPanel_->Shown().RowRecords.size()) + 1) {
      grid->setRowCount(grid->rowCount() + 1);
      for (int c = 0; c < grid->columnCount(); ++c) grid->setItem(grid->rowCount() - 1, c, new QTableWidgetItem);
    }
    grid->setCurrentCell(grid->rowCount() - 1, std::max(grid->currentColumn(), 0));
    if (top >= 0) grid->scrollToItem(grid->item(top, 0), QAbstractItemView::PositionAtTop);
    RepaintViews();
    return;
  }
  if (m_.PlanWorkMode != 3 || GridRecordOfRow(g, row) < 0) return;
  const int column = grid->currentColumn();
  QTableWidgetItem* cell = grid->item(row, column);
  std::string text = cell ? cell->text().toStdString() : std::string();
  const SlitCellEntry r = EnterSlitCell(m_, g, row, column, text);
  if (r == SlitCellEntry::None || r == SlitCellEntry::NotNumber) return;
  if (cell) cell->setText(QString::fromStdString(text));
  ShowDataGrid();
  RepaintViews();
}

void Tcomplex::GridHover(int row) {
  const PlanDataGrid& g = dataPanel_->Shown();
  if (GridRecordOfRow(g, row) < 0) return;
  if (m_.PlanWorkMode == 1) {
    dataPanel_->ShowMemo(ThickeningRowLines(m_, g, row, specChange_,
                                            ItemsOf(modePanel_->findChild<QComboBox*>(QStringLiteral("cbConKind"))),
                                            ItemsOf(modePanel_->findChild<QComboBox*>(QStringLiteral("cbKataKind")))));
  } else if (m_.PlanWorkMode == 3 && MarkSlitRowWall(m_, g, row)) {
    RepaintViews();
  }
}

void Tcomplex::GridRelease(int row) {
  if (!specChange_) return;
  dataPanel_->Renumber(row);
  const int32_t idx = GridRecordOfRow(dataPanel_->Shown(), row);
  if (idx < 0) return;
  specChangeIndex_ = idx;
  modePanel_->ChooseTab(1);
  modePanel_->Thickening()->LoadRecord(idx);
}

void Tcomplex::EndSpecChange() {
  specChange_ = false;
  dataPanel_->SpecButton()->setText(QStringLiteral("仕様変更"));
  dataPanel_->StoreButton()->hide();
}

void Tcomplex::Button20Click() {
  dataPanel_->Renumber();
  if (specChange_) {
    EndSpecChange();
  } else {
    m_.SelectedMember = kPlanNone;
    specChangeIndex_ = kPlanNone;
    HidePanel4();
    if (m_.PlanWorkMode == 1) DropCurrentGirderHighlight(m_);
    specChange_ = true;
    dataPanel_->StoreButton()->setMinimumWidth(160);
    dataPanel_->StoreButton()->show();
    dataPanel_->SpecButton()->setText(QStringLiteral("変更終了"));
    dataPanel_->ShowMemo({"", "***  仕様を変更したい行をクリックしてください。***",
                          "***  変更が終わったら、変更決定ボタンをクリック ***"});
    RepaintViews();
  }
  dataPanel_->Grid()->setFocus(Qt::OtherFocusReason);
}

void Tcomplex::Button21Click() {
  if (!modePanel_->Thickening()->StoreRecord(specChangeIndex_)) return;
  ShowDataGrid();
  RepaintViews();
}

// --- erase and refresh ------------------------------------------------------

void Tcomplex::Button15Click() {
  if (!Yes(FloorEraseQuestion(m_, floorNames_[static_cast<size_t>(m_.CurFloor)]))) return;
  EraseFloorData(m_);
  if (m_.PlanWorkMode == 3) modePanel_->FillLists();
  ShowDataGrid();
  RepaintViews();
}

void Tcomplex::Button16Click() {
  if (!Yes(EraseMemberQuestion(m_.PlanWorkMode))) return;
  EraseMemberRecords(m_);
  ShowDataGrid();
  RepaintViews();
}

void Tcomplex::Button18Click() {
  if (!Yes(kEraseAllQuestion)) return;
  EraseAllMemberData(m_);
  ResetAfterDataReset();
}

void Tcomplex::Button12Click() {
  if (!Yes(RefreshOpeningsQuestion(true))) return;
  RefreshWallOpenings(m_, true);
  ResetAfterDataReset();
}

void Tcomplex::Button19Click() {
  if (!Yes(RefreshOpeningsQuestion(false))) return;
  RefreshWallOpenings(m_, false);
  ResetAfterDataReset();
}

void Tcomplex::ResetAfterDataReset() {
  tags_.ToolbarLock = 1;
  ToggleToolButtons();
  ResetWorkMode(m_);
  m_.PlanFiniSubMode = 0;
  EndSpecChange();
  dataTag_ = 0;
  dataPanel_->hide();
  Apply(HideModePanels());
  modePanel_->setFixedWidth(0);
  modePanel_->FillLists();
  ClearAllMemberAndPointFlags(m_);
  HidePanel4();
  RepaintViews();
}

// --- the free opening -------------------------------------------------------

void Tcomplex::Edit4Return() {
  auto* box = findChild<QLineEdit*>(QStringLiteral("Edit4"));
  auto* make = findChild<QCheckBox*>(QStringLiteral("CheckBox10"));
  if (!box || !make || !make->isChecked() || !pointer_.SectionShown) return;
  std::string entry;
  int32_t fitting = -1;
  const FreeOpeningEntry r = EnterFreeOpeningSize(m_, box->text().toStdString(), entry, fitting);
  if (r == FreeOpeningEntry::NoStar || r == FreeOpeningEntry::NotNumber) return;
  QListWidget* list = modePanel_->Fittings();
  if (r == FreeOpeningEntry::Made) {
    make->setChecked(false);
    list->addItem(QString::fromStdString(entry));
    list->setCurrentRow(fitting);
    pointer_.Sec.PickedFitting = fitting;
    pointer_.Sec.ListTag = 1;
  }
  box->clear();
  list->setFocus(Qt::OtherFocusReason);
}

}  // namespace vorb
