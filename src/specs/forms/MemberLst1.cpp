/*
 * A dialog that lists the member names of one kind, and for kinds with floors of one floor, in a
 * fixed-height grid filled column by column. The kind lives in the list editor's state, and the
 * floor lives in the program-wide G().CurFloor. The tab change, the floor arrows and first show
 * all write those values and then call RefreshMemberTable, which reloads the list files before it
 * fills the grid. Copy takes two steps: N3 records the range and source floor, and N4 copies to
 * the floor shown at that time and saves. Printing reads its own lists and leaves the table's
 * lists untouched.
 */
#include "specs/forms/MemberLst1.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/PrintPreview.h"
#include "lists/forms/LstMenu1.h"
#include "shell/Global.h"
#include "specs/MemberLstSheets.h"
#include "specs/draw/MemberPrint.h"

namespace vorb {

namespace {

constexpr int kGridColumns = 30;  // 600 names; a longer list widens the grid

}  // namespace

TMemberLst::TMemberLst(TListMenu& lst, QWidget* parent) : QDialog(parent), lst_(lst) {
  setObjectName("MemberLst");
  setWindowTitle("一覧表");
  BuildControls();
  resize(384, 560);
}

void TMemberLst::BuildControls() {
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(4);

  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName("MainMenu1");
  menuBar_->setNativeMenuBar(false);
  top->setMenuBar(menuBar_);
  QMenu* copy = menuBar_->addMenu("コピー");
  copy->setObjectName("mnCopy");
  // The action object names N3 to N6 match the slots they trigger.
  connect(AddItem(copy, "N3", "コピー元範囲指定"), &QAction::triggered, this, &TMemberLst::N3Click);
  connect(AddItem(copy, "N4", "コピー先へコピー実行"), &QAction::triggered, this, &TMemberLst::N4Click);
  QMenu* erase = menuBar_->addMenu("抹消");
  erase->setObjectName("mnErase");
  connect(AddItem(erase, "N5", "抹消  中止"), &QAction::triggered, this, &TMemberLst::N5Click);
  connect(AddItem(erase, "N6", "抹消  実行"), &QAction::triggered, this, &TMemberLst::N6Click);
  QMenu* print = menuBar_->addMenu("印刷");
  print->setObjectName("mnPrint");
  using C = MemberPrintCommand;
  // These are the print commands in menu order; separators before N11 and N15 split them into
  // three groups.
  for (C cmd : {C::N7, C::N8, C::N9, C::N11, C::N12, C::N13, C::N15, C::N16, C::N17, C::N18}) {
    if (cmd == C::N11 || cmd == C::N15) print->addSeparator();
    QAction* a = AddItem(print, MemberPrintObjectName(cmd).c_str(), MemberPrintCaption(cmd));
    // cmd is captured by value, so each action prints its own command.
    connect(a, &QAction::triggered, this, [this, cmd] { PrintClick(cmd); });
  }

  pcMember = new QTabWidget(this);
  pcMember->setObjectName("pcMember");
  pcMember->setAccessibleName("部材の種類");
  pcMember->setUsesScrollButtons(false);
  pcMember->setElideMode(Qt::ElideNone);
  // Tab index i stands for kind i + 1; showEvent and pcMemberChange both convert with that offset.
  for (int32_t k = kLstFooting; k <= kLstBColumn; ++k) {
    auto* page = new QWidget;
    page->setObjectName(QString("TabSheet%1").arg(k));
    pcMember->addTab(page, Q(MemberKindCaption(k)));
  }
  // The pages share one set of controls below the tabs.
  pcMember->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // The tab widget is only as tall as its tab bar, because its pages are empty and all kinds share
  // the controls below.
  pcMember->setFixedHeight(pcMember->tabBar()->sizeHint().height());
  top->addWidget(pcMember);

  auto* bar = new QWidget(this);
  auto* bl = new QHBoxLayout(bar);
  bl->setContentsMargins(10, 0, 10, 0);
  auto label = [&](const char* text, QWidget* buddy) {
    auto* l = new QLabel(QString::fromUtf8(text), bar);
    l->setBuddy(buddy);
    buddy->setAccessibleName(QString::fromUtf8(text));
    return l;
  };
  edRegNum = new QLineEdit(bar);
  edRegNum->setObjectName("edRegNum");
  edRegNum->setReadOnly(true);
  edRegNum->setFixedWidth(45);
  edChoufuku = new QLineEdit("重複名称有り", bar);
  edChoufuku->setObjectName("edChoufuku");
  edChoufuku->setAccessibleName("重複名称");
  edChoufuku->setReadOnly(true);
  edChoufuku->setFixedWidth(105);
  edChoufuku->setStyleSheet("color: red");
  // Hidden until RefreshMemberTable finds duplicate names.
  edChoufuku->hide();
  bbDownM = new QToolButton(bar);
  bbDownM->setObjectName("bbDownM");
  bbDownM->setArrowType(Qt::LeftArrow);
  bbDownM->setAccessibleName("下階");
  edfloorM = new QLineEdit(bar);
  edfloorM->setObjectName("edfloorM");
  edfloorM->setReadOnly(true);
  edfloorM->setFixedWidth(60);
  edfloorM->setAlignment(Qt::AlignCenter);
  bbUpM = new QToolButton(bar);
  bbUpM->setObjectName("bbUpM");
  bbUpM->setArrowType(Qt::RightArrow);
  bbUpM->setAccessibleName("上階");
  bl->addWidget(label("登録数", edRegNum));
  bl->addWidget(edRegNum);
  bl->addWidget(edChoufuku);
  bl->addStretch();
  bl->addWidget(label("階", edfloorM));
  bl->addWidget(bbDownM);
  bl->addWidget(edfloorM);
  bl->addWidget(bbUpM);
  top->addWidget(bar);

  // The row count is fixed at kMemberGridRows; columns are added in RefreshMemberTable when the
  // names need them.
  sgrMember = new QTableWidget(kMemberGridRows, kGridColumns, this);
  sgrMember->setObjectName("sgrMember");
  sgrMember->setAccessibleName("部材名称");
  sgrMember->horizontalHeader()->hide();
  sgrMember->verticalHeader()->hide();
  sgrMember->horizontalHeader()->setDefaultSectionSize(70);
  sgrMember->verticalHeader()->setDefaultSectionSize(20);
  sgrMember->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  sgrMember->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgrMember->setSelectionMode(QAbstractItemView::ContiguousSelection);
  sgrMember->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgrMember->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  sgrMember->setFrameShape(QFrame::NoFrame);
  // The height fits exactly kMemberGridRows rows plus the horizontal scroll bar, which is why the
  // vertical scroll bar is turned off.
  sgrMember->setFixedSize(355, 20 * kMemberGridRows + sgrMember->horizontalScrollBar()->sizeHint().height() + 2);
  auto* gridRow = new QHBoxLayout;
  gridRow->setContentsMargins(10, 0, 10, 10);
  gridRow->addWidget(sgrMember);
  gridRow->addStretch();
  top->addLayout(gridRow);
  top->addStretch();

  connect(pcMember, &QTabWidget::currentChanged, this, &TMemberLst::pcMemberChange);
  connect(bbUpM, &QToolButton::clicked, this, [this] { StepFloor(true); });
  connect(bbDownM, &QToolButton::clicked, this, [this] { StepFloor(false); });
}

QAction* TMemberLst::AddItem(QMenu* menu, const char* name, const std::string& caption) {
  QAction* a = menu->addAction(Q(caption));
  a->setObjectName(name);
  return a;
}

// The kind is read from the list editor on every call; this dialog keeps no copy.
int32_t TMemberLst::Kind() const { return lst_.Data().St.LstKind; }

LstLists& TMemberLst::Lists() { return lst_.Data().St.Lists; }

// The span points into G().FloorNameTable, so it is valid only while that table keeps its storage.
LstFloors TMemberLst::Floors() const {
  return {G().FloorCount, G().BukkenHeader.BasementFloors,
          std::span<const std::string>(G().FloorNameTable.data(), G().FloorNameTable.size())};
}

void TMemberLst::ReloadKind() {
  auto& d = lst_.Data();
  // Base-column lists are built by MakeBColumnLst rather than loaded from files like the other
  // kinds.
  if (Kind() == kLstBColumn)
    MakeBColumnLst(d.St, d.WorkFolder, G().FloorCount, G().BukkenHeader.BasementFloors);
  else
    LoadLstFiles(d.St.Lists, Kind(), d.WorkFolder, G().FloorCount);
}

void TMemberLst::showEvent(QShowEvent* ev) {
  QDialog::showEvent(ev);
  // Only the first show sets things up; later shows keep the current tab and floor.
  if (shown_) return;
  shown_ = true;
  d_.PrintStarted = false;
  // Clamping makes an out-of-range kind open on the first or last tab.
  const int32_t kind = std::clamp<int32_t>(Kind(), kLstFooting, kLstBColumn);
  {
    // The blocker keeps pcMemberChange from running while the tab is set; the refresh is done
    // explicitly below.
    const QSignalBlocker block(pcMember);
    pcMember->setCurrentIndex(kind - 1);
  }
  // Writes back the clamped kind so the editor's state matches the tab.
  lst_.Data().St.LstKind = pcMember->currentIndex() + 1;
  RefreshMemberTable();
  sgrMember->setFocus();
}

void TMemberLst::RefreshMemberTable() {
  const int32_t kind = Kind();
  auto& d = lst_.Data();
  // Reloading on every refresh makes the grid show what is on disk for this kind.
  LoadLstFiles(d.St.Lists, kind, d.WorkFolder, G().FloorCount);
  const bool floors = MemberKindHasFloors(kind);
  for (QWidget* w : {static_cast<QWidget*>(edfloorM), static_cast<QWidget*>(bbDownM), static_cast<QWidget*>(bbUpM)})
    w->setEnabled(floors);
  if (floors) {
    // MemberTableFloor may move the floor to one valid for this kind; the result is then used as
    // an index into FloorNameTable.
    G().CurFloor = MemberTableFloor(kind, G().CurFloor, G().FloorCount, G().BukkenHeader.BasementFloors);
    edfloorM->setText(Q(G().FloorNameTable[static_cast<size_t>(G().CurFloor)]));
  } else {
    edfloorM->setText("全階");
  }
  // Kinds without floors still pass CurFloor to LstNames, while the floor box shows 全階.
  const std::vector<std::string> names = LstNames(d.St, G().CurFloor);
  const int32_t n = static_cast<int32_t>(names.size());
  edRegNum->setText(QString::number(n));
  // The grid keeps at least kGridColumns columns and grows by one column per kMemberGridRows
  // names, rounding up. For example, 30 × kMemberGridRows + 1 names give 31 columns; a later
  // shorter list shrinks it back to kGridColumns.
  const int columns = std::max(kGridColumns, (n + kMemberGridRows - 1) / kMemberGridRows);
  if (sgrMember->columnCount() != columns) sgrMember->setColumnCount(columns);
  for (int c = 0; c < sgrMember->columnCount(); ++c)
    for (int r = 0; r < kMemberGridRows; ++r) {
      // Names fill column by column: name i goes to row i % kMemberGridRows of column i /
      // kMemberGridRows.
      const int32_t i = c * kMemberGridRows + r;
      QTableWidgetItem* it = sgrMember->item(r, c);
      if (!it) {
        it = new QTableWidgetItem;
        sgrMember->setItem(r, c, it);
      }
      // Cells past the last name are emptied, so nothing from a longer earlier list remains.
      it->setText(i < n ? Q(names[static_cast<size_t>(i)]) : QString());
    }
  d_.HasDuplicateName = HasDuplicateNames(names);
  edChoufuku->setVisible(d_.HasDuplicateName);
}

// Only the first selected range is used. Qt's 0-based columns and rows become the 1-based left,
// right, top and bottom of MemberCellRange. With no selection and no current cell, a
// default-constructed range is returned.
MemberCellRange TMemberLst::Selection() const {
  const QList<QTableWidgetSelectionRange> ranges = sgrMember->selectedRanges();
  if (!ranges.isEmpty()) {
    const QTableWidgetSelectionRange& r = ranges.first();
    return {r.leftColumn() + 1, r.rightColumn() + 1, r.topRow() + 1, r.bottomRow() + 1};
  }
  const int c = sgrMember->currentColumn(), r = sgrMember->currentRow();
  if (c < 0 || r < 0) return {};
  return {c + 1, c + 1, r + 1, r + 1};
}

void TMemberLst::pcMemberChange(int index) {
  // Updates the stored kind before the floor is adjusted, because Kind() reads it back.
  lst_.Data().St.LstKind = index + 1;
  if (MemberKindHasFloors(Kind()))
    G().CurFloor = MemberTableFloor(Kind(), G().CurFloor, G().FloorCount, G().BukkenHeader.BasementFloors);
  RefreshMemberTable();
}

void TMemberLst::StepFloor(bool up) {
  // Kinds without floors ignore the arrows; the buttons are also disabled for them.
  if (!MemberKindHasFloors(Kind())) return;
  const int32_t fc = G().FloorCount, b = G().BukkenHeader.BasementFloors;
  G().CurFloor = up ? MemberFloorUp(Kind(), G().CurFloor, fc, b) : MemberFloorDown(Kind(), G().CurFloor, fc, b);
  RefreshMemberTable();
}

// N3 only records; nothing is copied until N4, and the source floor is the one shown at N3 time.
void TMemberLst::N3Click() {
  d_.CopyRange = Selection();
  d_.CopySourceFloor = G().CurFloor;
}

// The target is the floor shown when N4 runs. The lists are reloaded first so the copy works on
// what is on disk, then saved and shown again.
void TMemberLst::N4Click() {
  d_.CopyTargetFloor = G().CurFloor;
  ReloadKind();
  CopyMemberRange(Lists(), Kind(), d_.CopyRange, d_.CopySourceFloor, d_.CopyTargetFloor);
  SaveLstFiles(Lists(), Kind(), lst_.Data().WorkFolder, Floors());
  RefreshMemberTable();
}

// Ends an erase without changing data by moving the current cell back to the first cell.
void TMemberLst::N5Click() { sgrMember->setCurrentCell(0, 0); }

void TMemberLst::N6Click() {
  // The selected records go at once, without a question; the files are
  // written even when the selection held none.
  EraseMemberRange(Lists(), Kind(), G().CurFloor, Selection());
  SaveLstFiles(Lists(), Kind(), lst_.Data().WorkFolder, Floors());
  // Reloads after saving so the table shows the stored result.
  ReloadKind();
  RefreshMemberTable();
  sgrMember->setCurrentCell(0, 0);
}

void TMemberLst::PrintClick(MemberPrintCommand cmd) {
  // Set before the question, so it stays true even when the user cancels.
  d_.PrintStarted = true;
  const int32_t kind = Kind(), floor = G().CurFloor;
  // An out-of-range floor gives an empty floor name in the question.
  const std::string floorName = floor >= 0 && floor < static_cast<int32_t>(G().FloorNameTable.size())
                                    ? G().FloorNameTable[static_cast<size_t>(floor)]
                                    : std::string();
  // Anything but Ok ends the command with nothing read or printed.
  if (UI().Ask(MsgKind::Warning, MemberPrintQuestion(cmd, kind, floorName), Buttons::OkCancel, Answer::Ok, false) !=
      Answer::Ok)
    return;
  // The sheets print from lists read for the command: the kind and floor
  // the table shows, and the lists it works on, stay as they are.
  const std::vector<MemberSheetRequest> plan =
      MemberPrintPlan(cmd, kind, floor, G().FloorCount, G().BukkenHeader.BasementFloors);
  // Shared ownership keeps the source alive for the job's draw callback, which holds a copy of the
  // pointer.
  auto src = std::make_shared<MemberPrintSource>();
  src->Lists = LoadMemberPrintLists(lst_.Data().WorkFolder, plan, G().FloorCount, G().BukkenHeader.BasementFloors);
  src->FloorNames.assign(G().FloorNameTable.begin(), G().FloorNameTable.end());
  src->ProjectName = G().BukkenHeader.ProjectName;
  src->Names.RebarNames = G().RangeMaxData.RebarName;
  src->Names.FormworkNames = G().RangeMaxData.FormworkName;
  src->Names.ConcreteKindNames = lst_.Data().ConcreteKindNames;
  // Empty lists print nothing: no document at all when no sheet has a page.
  RecordingCanvas probe(1000, 1000, 100);
  if (PrintMemberSheets(probe, *src, plan) == 0) return;
  PrintJob job;
  job.title = windowTitle();
  job.landscape = true;
  job.draw = [src, plan](PageCanvas& canvas) { PrintMemberSheets(canvas, *src, plan); };
  RunPrintJob(job, this);
}

void TMemberLst::done(int r) {
  // The list editor takes up the kind and floor shown here, on a new record.
  lst_.ReturnToKind(Kind());
  QDialog::done(r);
}

}  // namespace vorb
