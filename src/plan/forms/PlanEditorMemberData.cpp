// The member data handlers of 意匠部材 (Tcomplex): the thickening's OK with
// its group question and the copy of another floor's thickenings, the data
// grid's keys, hover, row pick and specification change, the erase and
// refresh commands, and the free opening typed in the size box.
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

#include "common/UserIO.h"
#include "plan/section/PlanDataGrid.h"
#include "plan/network/PlanErase.h"
#include "plan/view/PlanPaintRules.h"
#include "plan/section/PlanSectionGeometry.h"
#include "plan/draw/PlanViewPaint.h"
#include "plan/draw/SectionViewDraw.h"
#include "plan/model/PlanOpenings.h"
#include "plan/forms/PlanDataGridPanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanModePanel.h"
#include "plan/forms/PlanViewFrame.h"
#include "plan/forms/SpanBar.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Asks a Yes/No warning with No as the default, so closing or cancelling the dialog counts as No
// and every erase or copy that calls this stops.
bool Yes(const std::string& question) {
  return UI().Ask(MsgKind::Warning, question, Buttons::YesNo, Answer::No, true) == Answer::Yes;
}

// Copies a combo box's item texts in order. A null box gives an empty list, so a missing
// "cbConKind" or "cbKataKind" passes no names on instead of failing.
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
  // Return and keypad Enter are consumed here (true is returned), so the watched box never gets
  // them and only enter_ runs. Every other event goes on to the base filter.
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
  // With no floor shown as picked, choosing any floor fires activated. ComboBox5Click puts the box
  // back to this state after each pick.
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
    // Scrolls to the top before the rebuild, so a filtered grid starts from its first row.
    dataPanel_->Grid()->scrollToTop();
    ShowDataGrid();
  };
  d->OnGridKey = [this](int key, bool shift) { GridKey(key, shift); };
  d->OnGridHover = [this](int row) { GridHover(row); };
  d->OnGridRelease = [this](int row) { GridRelease(row); };
  // One filter serves both Edit4 and Edit14, and both go to Edit4Return, which reads Edit4 itself.
  // A box that isn't found is skipped.
  auto* keys = new SizeBoxKeys(this, [this] { Edit4Return(); });
  for (const char* name : {"Edit4", "Edit14"})
    if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(name))) box->installEventFilter(keys);

  // The span bar.
  SpanBar* bar = spanBar_;
  connect(bar->OkButton(), &QPushButton::clicked, this, [this] { Button7Click(); });
  connect(bar->UndoButton(), &QPushButton::clicked, this, [this] { Button6Click(); });
  connect(bar->Unit(), &QComboBox::currentIndexChanged, this, [this](int item) { ComboBox2Change(item); });
  // The two span boxes share one filter. SpanBoxReturn tells them apart by the focus widget.
  auto* spanKeys = new SizeBoxKeys(this, [this] { SpanBoxReturn(); });
  bar->StartBox()->installEventFilter(spanKeys);
  bar->EndBox()->installEventFilter(spanKeys);
  bar->OnMarkerReleased = [this](int cell) { SpanMarkerReleased(cell); };
  mashi_.RepaintSection = [this] {
    section_->Box()->update();
    section_->DetailBox()->update();
  };
  // Second copies of 階ﾃﾞｰﾀ抹消 on the thickening overview and the slit
  // page, of 壁開口更新 on the openings page; 任意開口の作成と設定 on the
  // openings page beside 開口作成 W*H.
  struct PageButton {
    // Page and Name are object names: the page searched for and the name given to the new button.
    // Click is the Tcomplex handler the button calls.
    const char *Page, *Name, *Caption;
    void (Tcomplex::*Click)();
  };
  for (const PageButton& b : {PageButton{"Panel7", "Button8", "階ﾃﾞｰﾀ抹消", &Tcomplex::Button15Click},
                              PageButton{"Panel46", "Button24", "階ﾃﾞｰﾀ抹消", &Tcomplex::Button15Click},
                              PageButton{"Panel15", "Button25", "壁開口更新", &Tcomplex::Button19Click}}) {
    QWidget* page = modePanel_->findChild<QWidget*>(QString::fromLatin1(b.Page));
    // A page that is missing or has no layout gets no button at all.
    if (!page || !page->layout()) continue;
    auto* button = new QPushButton(QString::fromUtf8(b.Caption), page);
    button->setObjectName(QString::fromLatin1(b.Name));
    // Not auto-default, so Return typed into a box on the page can't press this button.
    button->setAutoDefault(false);
    page->layout()->addWidget(button);
    // The member pointer is captured by value because b is gone once the loop ends.
    connect(button, &QPushButton::clicked, this, [this, click = b.Click] { (this->*click)(); });
  }
  if (auto* page = modePanel_->findChild<QWidget*>(QStringLiteral("Panel15"))) {
    auto* free = new QCheckBox(QStringLiteral("任意開口の作成と設定"), page);
    free->setObjectName(QStringLiteral("CheckBox9"));
    auto* column = qobject_cast<QBoxLayout*>(page->layout());
    QWidget* make = page->findChild<QWidget*>(QStringLiteral("CheckBox10"));
    // CheckBox9 goes just above CheckBox10 in the page's column. If the layout is not a box layout
    // or CheckBox10 is missing, the check box is parented to the page but placed in no layout.
    if (column && make) column->insertWidget(column->indexOf(make), free);
    connect(free, &QCheckBox::clicked, this, [this] { CheckBox9Click(); });
  }
  qobject_cast<QBoxLayout*>(modePanel_->findChild<QWidget*>(QStringLiteral("Panel7"))->layout())->addStretch(1);
  // The two int arguments are ignored; only the painter is used.
  section_->PaintLevels = [this](QPainter& p, int, int) { PaintBeamLevels(p); };

  // A face entered: the girder's span is next, with the section's line
  // pick on.
  modePanel_->Thickening()->OnFaceEntered = [this] {
    pointer_.SectionLinePickOn = true;
    spanBar_->StartBox()->setFocus(Qt::OtherFocusReason);
    section_->DetailBox()->update();
  };
}

// Rebuilds the grid from the model, using the panel's filter and whether a specification change is
// in progress.
void Tcomplex::ShowDataGrid() { dataPanel_->Show(ShowSlitOpeningGrid(m_, dataPanel_->Filter(), specChange_)); }

// --- the thickening ---------------------------------------------------------

void Tcomplex::Button7Click() {
  ThickeningPanelForm* form = modePanel_->Thickening();
  form->ReadBoxes();
  // The work record goes into mashi_ before the apply and comes back after, so its status and
  // faces carry over from one OK to the next.
  mashi_.Work = thickeningWork_;
  ApplyGirderMashi(m_, mashiSection_, mashi_, GirderMashiPanelOf(form->Boxes()), G().RangeMaxData.RebarName);
  thickeningWork_ = mashi_.Work;
  spanBar_->StartBox()->clear();
  spanBar_->EndBox()->clear();
  // Repainted before the question, so the user sees the applied thickening while answering.
  RepaintViews();
  // An empty question means there is nothing to ask. Otherwise Yes, the default, ungroups the
  // girders.
  const std::string question = GroupedMashiQuestion(m_);
  if (!question.empty() && UI().Ask(MsgKind::Confirmation, question, Buttons::YesNo, Answer::Yes, false) == Answer::Yes)
    UngroupGirders(m_);
  if (DataPanelShown()) ShowDataGrid();
  RepaintViews();
}

void Tcomplex::ComboBox5Click(int item) {
  // The name is read before the index is reset, so the box shows no floor whether the user
  // confirms or not.
  const std::string name = floorCopy_->itemText(item).toStdString();
  floorCopy_->setCurrentIndex(-1);
  if (!Yes(FloorCopyQuestion(name))) return;
  // Item 0 is floor FloorCount. With FloorCount 5, item 0 copies floor 5 and item 4 copies floor
  // 1. A positive k is the count that was not copied.
  const int32_t k = CopyFloorMashicons(m_, m_.FloorCount - item);
  if (k > 0) ShowMessage(NotCopiedMessage(k));
  RebuildGirderMashiRecords(m_, mashiSection_, mashi_);
  dataPanel_->Grid()->scrollToTop();
  ResetWorkMode(m_);
  // After the copy the window switches to mode 1, the thickening mode, with side tab 1, and the
  // layout is applied for it.
  m_.PlanWorkMode = 1;
  tags_.SideTab = 1;
  ApplyModeLayout();
  if (DataPanelShown()) ShowDataGrid();
  RepaintViews();
}

// --- the span bar ---------------------------------------------------------

void Tcomplex::ShowRebarEditPanel() {
  GirderMashiState& s = mashi_;
  // Both span ends start unset and both texts empty, so the first Return or marker release fills
  // the start.
  s.SpanStart = s.SpanEnd = kPlanNotSet;
  s.StartText.clear(), s.EndText.clear();
  s.FocusNext = GirderMashiState::Next::None;
  GetGirderMashiExtent(m_, pointer_.Section, s);
  // Typed spans count from the girder's start unless its line's own node
  // gives the origin.
  s.Origin = s.GirderStart;
  SetGirderMashiOrigin(m_, pointer_.Section, s);
  spanBar_->ShowBar();
  spanBar_->StartBox()->clear();
  spanBar_->EndBox()->clear();
}

void Tcomplex::ShowSpanPoint() {
  const GirderMashiState& s = mashi_;
  spanBar_->StartBox()->setText(QString::fromStdString(s.StartText));
  spanBar_->EndBox()->setText(QString::fromStdString(s.EndText));
  // The end box is selected so the next typing replaces it. Once both ends are set, focus moves to
  // OK.
  if (s.FocusNext == GirderMashiState::Next::EndBox) {
    spanBar_->EndBox()->setFocus(Qt::OtherFocusReason);
    spanBar_->EndBox()->selectAll();
  } else if (s.FocusNext == GirderMashiState::Next::OkButton) {
    spanBar_->OkButton()->setFocus(Qt::OtherFocusReason);
  }
}

void Tcomplex::SpanBoxReturn() {
  // The shared key filter doesn't say which box it came from, so the focused widget decides. Any
  // other widget is ignored.
  auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!box || (box != spanBar_->StartBox() && box != spanBar_->EndBox())) return;
  pointer_.SectionLinePickOn = true;
  if (!EnterSpanPoint(mashi_, box->text().toStdString())) {
    box->setFocus(Qt::OtherFocusReason);  // the refused text stays to be mended
    box->selectAll();
    return;
  }
  ShowSpanPoint();
}

void Tcomplex::SpanMarkerReleased(int cell) {
  float mm = 0;
  // The ruler row's label is read at the released cell. If it gives no value, nothing changes.
  if (!RulerSpanValue(spanBar_->Label(spanBar_->RulerRow())->text().toStdString(), cell, mm)) return;
  // The labels offer the pointer's offsets from the section line picked.
  SetGirderMashiSpanPoint(mashi_, mm / 1000 + pointer_.PickedSectionX);
  ShowSpanPoint();
}

void Tcomplex::Button6Click() {
  // Undo clears the span input and resets the work record to status 0 with no faces. The four
  // boxes are emptied and the detail mark is hidden.
  ClearGirderMashiInput(mashiSection_, mashi_);
  thickeningWork_.Status = 0;
  thickeningWork_.FaceCount = 0;
  thickeningWork_.Face = {kPlanNone, kPlanNone};
  for (QLineEdit* box : {modePanel_->Thickening()->TopBottomBox(), modePanel_->Thickening()->SideBox(),
                         spanBar_->StartBox(), spanBar_->EndBox()})
    box->clear();
  pointer_.DetailMarkShown = false;
  section_->Box()->update();
  section_->DetailBox()->update();
}

// The beam's name and its top and bottom against the current floor's SL
// over the detail box.
void Tcomplex::PaintBeamLevels(QPainter& p) {
  // Drawn only in mode 1 with the section shown and detail blocks present.
  if (m_.PlanWorkMode != 1 || !pointer_.SectionShown || m_.DetailBlocks.empty()) return;
  float base = 0;
  // The base is the sum of the storey heights of floors 1 through CurFloor. With CurFloor 2 and
  // heights 3.5 and 3.0 it is 6.5; CurFloor 0 gives 0.
  for (int32_t f = 1; f <= m_.CurFloor; ++f) base += StoreyHeightOf(f);
  QFont font = p.font();
  font.setPointSize(8);
  p.setFont(font);
  p.setPen(Qt::black);
  // Drawn as a single line at the top left of a strip 10000 wide, so the text is never cut short.
  p.drawText(QRect(0, 0, 10000, p.fontMetrics().height()), Qt::AlignLeft | Qt::AlignTop,
             QString::fromStdString(BeamLevelsText(detail_.PartName, detail_.TopLevel, detail_.BottomLevel, base)));
}

// --- the data grid ----------------------------------------------------------

void Tcomplex::GridKey(int key, bool shift) {
  QTableWidget* grid = dataPanel_->Grid();
  const PlanDataGrid& g = dataPanel_->Shown();
  const int row = grid->currentRow();
  if (key == Qt::Key_Delete) {
    // Delete works only with Shift held and on a row that holds a record. The top row is saved so
    // the scroll position can come back after the rebuild.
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
  // Other keys take effect only in mode 3, the slit grid, and only on a record row.
  if (m_.PlanWorkMode != 3 || GridRecordOfRow(g, row) < 0) return;
  const int column = grid->currentColumn();
  QTableWidgetItem* cell = grid->item(row, column);
  std::string text = cell ? cell->text().toStdString() : std::string();
  // EnterSlitCell may rewrite the text. On None or NotNumber the grid stays as it is; otherwise
  // the cell shows the new text and the grid is rebuilt.
  const SlitCellEntry r = EnterSlitCell(m_, g, row, column, text);
  if (r == SlitCellEntry::None || r == SlitCellEntry::NotNumber) return;
  if (cell) cell->setText(QString::fromStdString(text));
  ShowDataGrid();
  RepaintViews();
}

void Tcomplex::GridHover(int row) {
  const PlanDataGrid& g = dataPanel_->Shown();
  const int32_t record = GridRecordOfRow(g, row);
  if (record < 0) return;
  if (m_.PlanWorkMode == 1) {
    // The plan is repainted only when the hovered record changes, not on every move within the
    // same row.
    if (record != shownThickening_) {
      shownThickening_ = record;
      view_->Box()->update();
    }
    dataPanel_->ShowMemo(ThickeningRowLines(m_, g, row, specChange_,
                                            ItemsOf(modePanel_->findChild<QComboBox*>(QStringLiteral("cbConKind"))),
                                            ItemsOf(modePanel_->findChild<QComboBox*>(QStringLiteral("cbKataKind")))));
  } else if (m_.PlanWorkMode == 3 && MarkSlitRowWall(m_, g, row)) {
    RepaintViews();
  }
}

// Over the plan while a grid row is hovered in 梁増打: the floor's
// thickenings, the flagged ones green, the hovered one red, and the one
// being edited.
void Tcomplex::PaintShownThickening(QPainter& p) {
  // Draws nothing unless the hovered record index is inside PlanMashicons.
  if (m_.PlanWorkMode != 1 || !DataPanelShown() || shownThickening_ < 0 ||
      static_cast<size_t>(shownThickening_) >= m_.PlanMashicons.size())
    return;
  const auto objects = m_.Cur().PlanObjects.size();
  // r is taken by value, so setting its colour never changes the model. Records whose object index
  // is outside the current floor's objects are skipped.
  auto draw = [&](MashiconRec r, int32_t colour) {
    if (r.ObjectIndex < 0 || static_cast<size_t>(r.ObjectIndex) >= objects) return;
    r.Colour = colour;
    DrawThickeningRegion(p, m_, r);
  };
  // Drawing order puts the hovered record in red over all others, then the work record, placed on
  // the selected member, on top.
  for (const MashiconRec& r : m_.PlanMashicons) draw(r, r.Status == 1 ? kColourGreen : r.Colour);
  draw(m_.PlanMashicons[static_cast<size_t>(shownThickening_)], kColourRed);
  MashiconRec work = thickeningWork_;
  work.ObjectIndex = m_.SelectedMember;
  draw(work, work.Status == 1 ? kColourGreen : work.Colour);
}

void Tcomplex::GridRelease(int row) {
  // Has effect only during a specification change. The picked record index is kept for
  // Button21Click, and its data goes into the thickening form on tab 1.
  if (!specChange_) return;
  dataPanel_->Renumber(row);
  const int32_t idx = GridRecordOfRow(dataPanel_->Shown(), row);
  if (idx < 0) return;
  specChangeIndex_ = idx;
  modePanel_->ChooseTab(1);
  modePanel_->Thickening()->LoadRecord(idx);
}

void Tcomplex::EndSpecChange() {
  // Puts the button's caption back and hides the store button.
  specChange_ = false;
  dataPanel_->SpecButton()->setText(QStringLiteral("仕様変更"));
  dataPanel_->StoreButton()->hide();
}

void Tcomplex::Button20Click() {
  // Renumbering runs both when a specification change starts and when it ends.
  dataPanel_->Renumber();
  if (specChange_) {
    EndSpecChange();
  } else {
    m_.SelectedMember = kPlanNone;
    // The index is unset until a row is released, so storing before any pick passes kPlanNone to
    // StoreRecord.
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
  // Focus goes back to the grid in both cases, so its key and row handlers act at once.
  dataPanel_->Grid()->setFocus(Qt::OtherFocusReason);
}

void Tcomplex::Button21Click() {
  // If StoreRecord refuses, the grid and views stay as they were.
  if (!modePanel_->Thickening()->StoreRecord(specChangeIndex_)) return;
  ShowDataGrid();
  RepaintViews();
}

// --- erase and refresh ------------------------------------------------------

void Tcomplex::Button15Click() {
  if (!Yes(FloorEraseQuestion(m_, floorNames_[static_cast<size_t>(m_.CurFloor)]))) return;
  EraseFloorData(m_);
  // In mode 3 the mode panel's lists are refilled after the floor's data is erased.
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
  // Button12 and Button19 differ only in the flag they pass to both the question and
  // RefreshWallOpenings.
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
  // ToolbarLock is set to 1 before the toggle. The mode, specification change, data panel and mode
  // panels are then all reset, and the member and point flags are cleared.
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

void Tcomplex::CheckBox9Click() {
  auto* size = modePanel_->findChild<QLineEdit*>(QStringLiteral("Edit4"));
  auto* make = modePanel_->findChild<QCheckBox*>(QStringLiteral("CheckBox10"));
  if (!size) return;
  size->clear();
  // The size box collapses to height 0 on every click. It reappears at height 20 only in mode 2
  // with CheckBox10 ticked.
  size->setFixedHeight(0);
  if (m_.PlanWorkMode == 2) {
    SectionPointerState& sp = pointer_.Sec;
    if (make && make->isChecked()) {
      size->setFixedHeight(20);
      size->setFocus(Qt::OtherFocusReason);
      sp.FreeW = sp.FreeH = kPlanNone;
    }
    // The fitting's preview goes, and with it the fitting picked.
    if (sp.ListTag == 0) {
      sp.PreviewShown = false;
      sp.PickedFitting = kPlanNone;
      sp.ListTag = 1;
      section_->Box()->update();
    }
  } else if (m_.PlanWorkMode == 20) {
    view_->Box()->update();
  }
}

void Tcomplex::Edit4Return() {
  auto* box = findChild<QLineEdit*>(QStringLiteral("Edit4"));
  auto* make = findChild<QCheckBox*>(QStringLiteral("CheckBox10"));
  // Acts only when the box exists, CheckBox10 is ticked and the section is shown.
  if (!box || !make || !make->isChecked() || !pointer_.SectionShown) return;
  std::string entry;
  int32_t fitting = -1;
  const FreeOpeningEntry r = EnterFreeOpeningSize(m_, box->text().toStdString(), entry, fitting);
  // On NoStar or NotNumber the text stays in the box so it can be corrected.
  if (r == FreeOpeningEntry::NoStar || r == FreeOpeningEntry::NotNumber) return;
  QListWidget* list = modePanel_->Fittings();
  if (r == FreeOpeningEntry::Made) {
    // Unticked as a click unticks it: the view fitted, the box emptied.
    make->setChecked(false);
    // setChecked doesn't emit clicked, so the click handler is called directly. The new entry is
    // added to the list and row fitting becomes both the current row and the picked fitting.
    CheckBox10Click(false);
    list->addItem(QString::fromStdString(entry));
    list->setCurrentRow(fitting);
    pointer_.Sec.PickedFitting = fitting;
    pointer_.Sec.ListTag = 1;
  }
  box->clear();
  list->setFocus(Qt::OtherFocusReason);
}

}  // namespace vorb
