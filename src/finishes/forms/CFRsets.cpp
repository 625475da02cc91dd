// 共通仕上表: the finishes mode, in which one common set of a part is edited
// and copied into the rooms ticked in the list; the stepping through the
// sets copied before; the change of a material across the rooms of a tab;
// the small parts picked from the place's list into the part grid.
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "common/UserIO.h"
#include "common/draw/WinColor.h"
#include "finishes/forms/CFRmain.h"
#include "finishes/forms/FiniGrids.h"

namespace vorb {

namespace {

// Colour values in the form FromWinColor reads. They are the part grid's base in replace, add and
// room modes, the change boxes and list while a room is asked about, and the boxes in room mode.
constexpr int32_t kReplaceColour = 0xFFE6FF;
constexpr int32_t kAddColour = 0xB0FFFF;
constexpr int32_t kRoomColour = 0xE6FFE6;
constexpr int32_t kAskingColour = 0xF4F4FF;
constexpr int32_t kBoxColour = 0xB0FFFF;

// Only the Base role changes, which is the colour item views and line edits fill their entry area
// with; every other palette role keeps its value.
void Paint(QWidget* w, int32_t bgr) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, FromWinColor(bgr));
  w->setPalette(p);
}

// The button takes no focus, so clicking it leaves the keyboard in the grid or list being worked
// on. The object name lets findChild locate it.
QPushButton* SetButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAccessibleName(caption);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// Each list starts hidden; the mode handlers show the one in use and hide the others.
QListWidget* TickList(QWidget* parent, const char* name, const char* accessible) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setAccessibleName(accessible);
  l->hide();
  return l;
}

// One row of five columns with column 0 hidden, so cells 1 to 4 match the part grid's columns 1 to
// 4 that ShowMaterialUsage copies in. The height is fixed to one text row, with no scroll bars.
QTableWidget* OneRowGrid(QWidget* parent, const char* name, const char* accessible) {
  auto* g = new QTableWidget(1, 5, parent);
  g->setObjectName(name);
  g->setAccessibleName(accessible);
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->setColumnHidden(0, true);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setFixedHeight(g->fontMetrics().height() + 8);
  g->setRowHeight(0, g->fontMetrics().height() + 6);
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

// Cells 1 to 4 go into slots 0 to 3, so column 1 becomes m[0]; a cell with no item gives an empty
// string through CellText.
MaterialTexts RowTexts(const QTableWidget* g) {
  MaterialTexts m;
  for (int c = 1; c <= 4; ++c) m[c - 1] = S(CellText(g, 0, c));
  return m;
}

// The hidden column 0 is emptied as well.
void ClearRow(QTableWidget* g) {
  for (int c = 0; c <= 4; ++c) SetCellText(g, 0, c, {});
}

}  // namespace

// --- building ------------------------------------------------------------------------------

void TCFR::BuildSetControls() {
  // Panel3 must already exist and its layout must be a QVBoxLayout; both casts take this on trust.
  auto* Panel3 = findChild<QWidget*>("Panel3");
  auto* v = static_cast<QVBoxLayout*>(Panel3->layout());

  // The copy buttons under the mode switch.
  Panel7Sets = new QWidget(Panel3);
  Panel7Sets->setObjectName("Panel7Sets");
  auto* g = new QGridLayout(Panel7Sets);
  g->setContentsMargins(0, 0, 0, 0);
  g->setSpacing(1);
  BitBtn15 = SetButton(Panel7Sets, "BitBtn15", "<<");
  // Label9 shows the position among the copied sets as text, and "0/0" while stepping is off.
  Label9 = new QLabel("0/0", Panel7Sets);
  Label9->setObjectName("Label9");
  Label9->setAlignment(Qt::AlignCenter);
  BitBtn21 = SetButton(Panel7Sets, "BitBtn21", ">>");
  auto* steps = new QHBoxLayout;
  steps->addWidget(BitBtn15);
  steps->addWidget(Label9, 1);
  steps->addWidget(BitBtn21);
  g->addLayout(steps, 0, 0, 1, 2);
  RadioGroup5Replace = new QRadioButton("置換", Panel7Sets);
  RadioGroup5Replace->setObjectName("RadioGroup5Replace");
  RadioGroup5Add = new QRadioButton("追加", Panel7Sets);
  RadioGroup5Add->setObjectName("RadioGroup5Add");
  // Replace is the starting choice, which matches the colour RadioGroup5Click paints for it.
  RadioGroup5Replace->setChecked(true);
  g->addWidget(RadioGroup5Replace, 1, 0);
  g->addWidget(RadioGroup5Add, 1, 1);
  auto* BitBtn28 = SetButton(Panel7Sets, "BitBtn28", "ｺﾋﾟｰ実行");
  auto* BitBtn20 = SetButton(Panel7Sets, "BitBtn20", "レ点解除");
  auto* BitBtn30 = SetButton(Panel7Sets, "BitBtn30", "部屋仕上初期化");
  auto* BitBtn24 = SetButton(Panel7Sets, "BitBtn24", "共通仕上初期化");
  g->addWidget(BitBtn28, 2, 0);
  g->addWidget(BitBtn20, 2, 1);
  g->addWidget(BitBtn30, 3, 0);
  g->addWidget(BitBtn24, 3, 1);
  Panel7Sets->hide();
  // Panel7Sets goes just after Panel7 in Panel3's box, so the copy controls sit under the mode
  // switch. If Panel7 is not in that box, indexOf gives -1 and the panel goes first.
  v->insertWidget(v->indexOf(findChild<QWidget*>("Panel7")) + 1, Panel7Sets);
  // Stepping stays off until RadioGroup6Click enables it on entering finishes mode.
  BitBtn15->setEnabled(false);
  BitBtn21->setEnabled(false);

  connect(BitBtn15, &QPushButton::clicked, this, &TCFR::BitBtn15Click);
  connect(BitBtn21, &QPushButton::clicked, this, &TCFR::BitBtn21Click);
  connect(BitBtn28, &QPushButton::clicked, this, &TCFR::BitBtn28Click);
  connect(BitBtn20, &QPushButton::clicked, this, &TCFR::BitBtn20Click);
  connect(BitBtn30, &QPushButton::clicked, this, &TCFR::BitBtn30Click);
  connect(BitBtn24, &QPushButton::clicked, this, &TCFR::BitBtn24Click);
  // Both buttons reach one handler, which reads which of the two is checked.
  connect(RadioGroup5Replace, &QRadioButton::clicked, this, &TCFR::RadioGroup5Click);
  connect(RadioGroup5Add, &QRadioButton::clicked, this, &TCFR::RadioGroup5Click);
  RadioGroup6Room->setObjectName("RadioGroup6Room");
  RadioGroup6Finish->setObjectName("RadioGroup6Finish");
  RadioGroup6Room->setAccessibleName("部屋");
  RadioGroup6Finish->setAccessibleName("仕上");
  // toggled fires on both checking and unchecking, so RadioGroup6Click receives the Finish
  // button's new state: true on entering finishes mode, false on leaving it.
  connect(RadioGroup6Finish, &QRadioButton::toggled, this, &TCFR::RadioGroup6Click);

  // The two room lists with ticks stand where the room grid stands; the
  // change list has a twin without ticks, kept closed.
  auto* rooms = static_cast<QVBoxLayout*>(Panel88->layout());
  // All three lists share Panel88's box with stretch 1. They start hidden, and at most one is
  // shown, in place of the room grid.
  CheckListBox2 = TickList(Panel88, "CheckListBox2", "コピー先部屋");
  CheckListBox3 = TickList(Panel88, "CheckListBox3", "変更する部屋");
  ListBox3 = TickList(Panel88, "ListBox3", "変更する部屋一覧");
  rooms->addWidget(CheckListBox2, 1);
  rooms->addWidget(CheckListBox3, 1);
  rooms->addWidget(ListBox3, 1);
  // The hook returns false, so the list still receives the release after the selection is moved
  // and CheckListBox2MouseUp has run.
  new EventHook(CheckListBox2->viewport(), [this](QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
      // The item released on becomes the selected one, tick box or name.
      const int row = CheckListBox2->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).row();
      if (row >= 0) CheckListBox2->setCurrentRow(row);
      CheckListBox2MouseUp();
    }
    return false;
  });
  // A release in the first 20 pixels, the tick area, is left to the list. Elsewhere the release is
  // consumed, so clicking a name loads that room without toggling its tick.
  new EventHook(CheckListBox3->viewport(), [this](QEvent* e) {
    if (e->type() != QEvent::MouseButtonRelease) return false;
    const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
    const int row = CheckListBox3->indexAt(at).row();
    if (row < 0 || at.x() <= 20) return false;
    CheckListBox3->setCurrentRow(row);
    CheckListBox3MouseUp(at.x());
    return true;
  });
  // ListBox3 has no ticks; a release there selects the row and loads that room.
  new EventHook(ListBox3->viewport(), [this](QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
      const int row = ListBox3->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).row();
      if (row >= 0) ListBox3->setCurrentRow(row);
      ListBox3MouseUp();
    }
    return false;
  });

  // The options panel and the change mode.
  CheckBox10 = findChild<QCheckBox*>("CheckBox10");
  connect(CheckBox8, &QCheckBox::clicked, this, &TCFR::CheckBox8Click);
  connect(CheckBox10, &QCheckBox::clicked, this, &TCFR::CheckBox10Click);

  // The material as it is and as it shall be, over the part grid.
  auto* Panel25 = findChild<QWidget*>("Panel25");
  auto* pv = static_cast<QVBoxLayout*>(Panel25->layout());
  Panel15 = new QWidget(Panel25);
  Panel15->setObjectName("Panel15");
  auto* p15 = new QGridLayout(Panel15);
  p15->setContentsMargins(0, 0, 0, 0);
  p15->setSpacing(1);
  // The "before" row is read-only because it is the search key for the rooms; the "after" row is
  // edited.
  StringGrid10 = OneRowGrid(Panel15, "StringGrid10", "変更前の材料");
  StringGrid10->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid11 = OneRowGrid(Panel15, "StringGrid11", "変更後の材料");
  Paint(StringGrid11, 0x00FFFF);
  BitBtn18 = SetButton(Panel15, "BitBtn18", "変更");
  // A narrow button, its caption in two lines, leaves the change rows the
  // columns of the header grid.
  BitBtn18->setText("変\n更");
  // The width fits one character plus 14 pixels. Expanding vertically lets the button fill both
  // grid rows, since it spans rows 0 and 1 below.
  BitBtn18->setFixedWidth(BitBtn18->fontMetrics().horizontalAdvance("変") + 14);
  BitBtn18->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  p15->addWidget(StringGrid10, 0, 0);
  p15->addWidget(StringGrid11, 1, 0);
  p15->addWidget(BitBtn18, 0, 1, 2, 1);
  Panel15->hide();
  // Panel15 is inserted directly above the part grid in Panel25's box.
  pv->insertWidget(pv->indexOf(StringGrid5), Panel15);
  connect(BitBtn18, &QPushButton::clicked, this, &TCFR::BitBtn18Click);
  // StringGrid11KeyDown's result decides whether the key stops here or reaches the grid.
  new EventHook(StringGrid11, [this](QEvent* e) {
    return e->type() == QEvent::KeyPress && StringGrid11KeyDown(static_cast<QKeyEvent*>(e));
  });
  // StringGrid5 is cast to Hooked<QTableWidget> without a check, so it must have been created as
  // one. A click on a part row loads that row only while the change mode is on.
  static_cast<Hooked<QTableWidget>*>(StringGrid5)->MouseUp = [this](QMouseEvent*) {
    if (CheckBox10->isChecked()) ShowMaterialUsage();
  };

  // The wheel steps the part grid's row: up moves it down, down moves it up.
  new EventHook(StringGrid5->viewport(), [this](QEvent* e) {
    if (e->type() != QEvent::Wheel) return false;
    const int dy = static_cast<QWheelEvent*>(e)->angleDelta().y();
    // A positive delta adds one row, a negative one subtracts one, and zero keeps the row; for
    // example row 3 with a delta of 120 becomes row 4.
    const int row = StringGrid5->currentRow() + (dy > 0 ? 1 : dy < 0 ? -1 : 0);
    // A step past either end is dropped, so the row stops at 0 or at rowCount() - 1.
    if (row >= 0 && row < StringGrid5->rowCount()) StringGrid5->setCurrentCell(row, StringGrid5->currentColumn());
    // The wheel event is always consumed, so the grid never scrolls by wheel.
    return true;
  });
  // The cell editor's input method: on for name and specification, off for
  // unit and work type (as far as the platform lets a widget ask).
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // This runs on every focus change in the application. Only line edits that sit directly in
    // StringGrid5's viewport, its cell editors, are touched.
    auto* editor = qobject_cast<QLineEdit*>(now);
    if (!editor || editor->parentWidget() != StringGrid5->viewport()) return;
    // Other columns leave the attribute as the editor already had it.
    const int col = StringGrid5->currentColumn();
    if (col == 1 || col == 2) editor->setAttribute(Qt::WA_InputMethodEnabled, true);
    if (col == 3 || col == 4) editor->setAttribute(Qt::WA_InputMethodEnabled, false);
  });

  // Picks from the small-part list.
  connect(ListBox4, &QListWidget::itemDoubleClicked, this, &TCFR::ListBox4Pick);
  new EventHook(ListBox4, [this](QEvent* e) {
    return e->type() == QEvent::KeyPress && ListBox4KeyDown(static_cast<QKeyEvent*>(e));
  });
}

// --- finishes mode ---------------------------------------------------------------------------

bool TCFR::FinishesMode() const { return RadioGroup6Finish->isChecked(); }

// The base colour of the part grid shows whether a copy will add to the rooms' materials or
// replace them.
void TCFR::RadioGroup5Click() { Paint(StringGrid5, RadioGroup5Add->isChecked() ? kAddColour : kReplaceColour); }

// One unticked row per schedule room of the current place tab, in room order, so a row index is a
// room index; CopyTicks, SetCopyTicks and the copy calls rely on this. PlaceTab() must not be
// negative, since it is cast to size_t.
void TCFR::FillCopyList() {
  CheckListBox2->clear();
  for (const auto& r : d_.ScheduleRooms[static_cast<size_t>(PlaceTab())]) {
    auto* item = new QListWidgetItem(Q(CopyListItem(r)), CheckListBox2);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

// One flag per row, true where the row is ticked; the copy and clear calls use it as their room
// mask.
std::vector<bool> TCFR::CopyTicks() const {
  std::vector<bool> out;
  for (int i = 0; i < CheckListBox2->count(); ++i) out.push_back(CheckListBox2->item(i)->checkState() == Qt::Checked);
  return out;
}

// Rows past the end of the vector are unticked, so an empty vector clears every tick.
void TCFR::SetCopyTicks(const std::vector<bool>& ticks) {
  for (int i = 0; i < CheckListBox2->count(); ++i)
    CheckListBox2->item(i)->setCheckState(static_cast<size_t>(i) < ticks.size() && ticks[i] ? Qt::Checked
                                                                                            : Qt::Unchecked);
}

void TCFR::RadioGroup6Click(bool finishes) {
  auto* Panel21 = findChild<QWidget*>("Panel21");
  auto* Panel9 = findChild<QWidget*>("Panel9");
  const size_t t = static_cast<size_t>(PlaceTab());
  if (finishes) {
    Panel21->hide();
    RadioGroup5Click();
    Panel8->hide();
    Panel7Sets->show();
    // The copy history is pruned before ListPartCopyEntries lists it below.
    PruneCopyHistory(d_);
    // setChecked emits no clicked signal, so CheckBox8Click does not run and send the mode back to
    // rooms.
    CheckBox8->setChecked(false);
    Panel38->hide();
    // Selecting the last room-grid row and setting RoomTag to -1 leaves no room as the edited one,
    // so the edit grid holds the common set.
    StringGrid1->setCurrentCell(StringGrid1->rowCount() - 1, 0);
    d_.Edit.RoomTag = -1;
    BitBtn15->setEnabled(true);
    BitBtn21->setEnabled(true);
    Edit1->setText("共通材料");
    Edit1->setStyleSheet("color: red;");
    Panel9->hide();
    StringGrid1->hide();
    // The copy list is filled before the entry is listed and its rooms ticked, because
    // SetCopyTicks only touches rows that already exist.
    FillCopyList();
    CheckListBox2->show();
    ListPartCopyEntries();
    TickRoomsOfCopyEntry();
    return;
  }
  Panel21->show();
  Panel7Sets->hide();
  Panel8->show();
  // On leaving, the edit grid is committed and kept as a copy entry before EditMaterials is
  // cleared, so the common set edited last is not lost.
  CommitEditGrid();
  KeepEditAsCopyEntry(d_, MasterGroup(), copyRefs_);
  d_.EditMaterials.clear();
  StringGrid1->setCurrentCell(StringGrid1->rowCount() - 1, 0);
  d_.Edit.RoomTag = 0;
  BitBtn15->setEnabled(false);
  BitBtn21->setEnabled(false);
  Edit1->clear();
  Edit1->setStyleSheet({});
  Paint(StringGrid5, kRoomColour);
  for (auto& r : d_.ScheduleRooms[t]) r.SetI32(0, 0);
  for (QLineEdit* e : {Edit1, Edit3, Edit4, Edit8})
    e->setStyleSheet(QString("background: %1;").arg(FromWinColor(kBoxColour).name()));
  FillScheduleRoomGrid();
  // The position label returns to "0/0" now that stepping is off.
  Label9->setText("0/0");
  Panel9->show();
  CheckListBox2->hide();
  StringGrid1->show();
}

// The entries are listed for the current master group, then the position label and the edit grid
// show the current entry.
void TCFR::ListPartCopyEntries() {
  vorb::ListPartCopyEntries(d_, MasterGroup(), copyRefs_);
  ShowCopyEntry();
  FillEditGrid();
}

void TCFR::ShowCopyEntry() { Label9->setText(Q(vorb::ShowCopyEntry(d_, copyRefs_))); }

void TCFR::TickRoomsOfCopyEntry() { SetCopyTicks(TicksOfCopyEntry(d_, PlaceTab(), MasterGroup(), copyRefs_)); }

void TCFR::BitBtn21Click() {
  // StepCopyEntry gives a message when it cannot step: a non-empty one is shown and an empty one
  // just stops. With no message, the new entry is shown, loaded and its rooms ticked. BitBtn21
  // passes true to step forward.
  if (auto msg = StepCopyEntry(copyRefs_, MasterGroup(), true)) {
    if (!msg->empty()) ShowMessage(*msg);
    return;
  }
  ShowCopyEntry();
  FillEditGrid();
  TickRoomsOfCopyEntry();
}

void TCFR::BitBtn15Click() {
  // The same as BitBtn21Click, but false steps back.
  if (auto msg = StepCopyEntry(copyRefs_, MasterGroup(), false)) {
    if (!msg->empty()) ShowMessage(*msg);
    return;
  }
  ShowCopyEntry();
  FillEditGrid();
  TickRoomsOfCopyEntry();
}

void TCFR::BitBtn28Click() {
  const std::vector<bool> ticks = CopyTicks();
  // At least one ticked room is needed before anything is asked.
  if (std::find(ticks.begin(), ticks.end(), true) == ticks.end()) {
    ShowMessage(NoTargetRoomMessage());
    return;
  }
  const bool add = RadioGroup5Add->isChecked();
  if (UI().Ask(MsgKind::Confirmation, CopyQuestion(PartPage(), add), Buttons::YesNo, Answer::Yes, false) !=
      Answer::Yes)
    return;
  // A cell still open in the part grid is committed first, so CommitEditGrid and the copy include
  // the last value typed.
  FinishCellEdit(StringGrid5);
  CommitEditGrid();
  const int t = PlaceTab();
  if (add)
    CopyPartMaterialsAdd(d_, t, MasterGroup(), ticks, copyRefs_);
  else
    CopyPartMaterialsReplace(d_, t, MasterGroup(), ticks, copyRefs_);
  // After a copy the label shows the entry count as both position and total; three entries give
  // "3/3".
  Label9->setText(Q(std::to_string(copyRefs_.Entries.size()) + "/" + std::to_string(copyRefs_.Entries.size())));
}

void TCFR::BitBtn30Click() {
  if (UI().Ask(MsgKind::Confirmation, ClearRoomPartQuestion(PartPage()), Buttons::YesNo, Answer::Yes, false) !=
      Answer::Yes)
    return;
  // The ticks are written back to the list afterwards, so any change ClearRoomPartMaterials makes
  // to the vector is shown.
  std::vector<bool> ticks = CopyTicks();
  ClearRoomPartMaterials(d_, PlaceTab(), MasterGroup(), ticks);
  SetCopyTicks(ticks);
}

void TCFR::BitBtn20Click() { SetCopyTicks({}); }

void TCFR::BitBtn24Click() {
  if (UI().Ask(MsgKind::Confirmation, ClearCommonQuestion(PartPage()), Buttons::YesNo, Answer::Yes, false) !=
      Answer::Yes)
    return;
  // The ticks are cleared before the common set, so no room stays marked for the emptied set.
  SetCopyTicks({});
  ClearCommonFinishes(d_, MasterGroup(), copyRefs_);
  ShowCopyEntry();
  FillEditGrid();
}

void TCFR::CheckListBox2MouseUp() {
  std::vector<bool> ticks = CopyTicks();
  // InvertTicksAfter works on the rows after the current one, and only those rows are rewritten;
  // the current row and the rows above keep the list's state. With no current row (-1), the loop
  // starts at row 0.
  InvertTicksAfter(ticks, CheckListBox2->currentRow());
  for (int i = CheckListBox2->currentRow() + 1; i < CheckListBox2->count(); ++i)
    CheckListBox2->item(i)->setCheckState(ticks[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
}

// --- material change across rooms --------------------------------------------------------------

void TCFR::CheckBox8Click(bool on) {
  // Turning the option on in finishes mode switches back to room mode through RadioGroup6Room.
  if (on) {
    if (FinishesMode()) RadioGroup6Room->setChecked(true);
    return;
  }
  if (CheckBox10->isChecked()) {
    CheckBox10->setChecked(false);
    // setChecked emits no clicked signal, so the change mode is closed by calling its handler
    // directly.
    CheckBox10Click();
  }
  CheckBox7->setChecked(false);
}

// shown is the room index marked as shown in its item text, and -1 marks none. Rows follow room
// order, with every tick cleared.
void TCFR::FillChangeList(int shown) {
  CheckListBox3->clear();
  const auto& rooms = d_.ScheduleRooms[static_cast<size_t>(PlaceTab())];
  for (size_t i = 0; i < rooms.size(); ++i) {
    auto* item = new QListWidgetItem(Q(ChangeListItem(rooms[i], static_cast<int>(i) == shown)), CheckListBox3);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

void TCFR::CheckBox10Click() {
  auto& rooms = d_.ScheduleRooms[static_cast<size_t>(PlaceTab())];
  ListBox3->hide();
  // Turning the mode on shows the before and after rows, leaves no room selected, resets the boxes
  // and the edit grid, and puts the tick list where the room grid was.
  if (CheckBox10->isChecked()) {
    Panel15->show();
    CheckBox1->setChecked(false);
    StringGrid1->setCurrentCell(StringGrid1->rowCount() - 1, 0);
    d_.Edit.RoomTag = -1;
    Edit1->clear();
    // Edit1 is emptied just above, and these boxes read "0".
    for (QLineEdit* e : {Edit16, Edit3, Edit4, Edit8, Edit9, Edit11, Edit12, Edit13}) e->setText("0");
    for (auto& r : rooms) r.SetI32(0, 0);
    d_.EditMaterials.clear();
    FillEditGrid();
    StringGrid1->hide();
    FillChangeList(-1);
    CheckListBox3->show();
    return;
  }
  Panel15->hide();
  for (auto& r : rooms) r.SetI32(0, 0);
  for (QLineEdit* e : {Edit1, Edit3, Edit4, Edit8})
    e->setStyleSheet(QString("background: %1;").arg(FromWinColor(kBoxColour).name()));
  // Turning the mode off restores the room-mode colours and the room grid.
  Paint(StringGrid5, kRoomColour);
  FillScheduleRoomGrid();
  CheckListBox3->hide();
  StringGrid1->show();
}

void TCFR::ShowMaterialUsage() {
  const int row = StringGrid5->currentRow();
  // With no current part row, nothing changes.
  if (row < 0) return;
  ClearRow(StringGrid10);
  ClearRow(StringGrid11);
  for (int c = 1; c <= 4; ++c) {
    // Both rows receive the part row: "before" is the key that finds the rooms using the material,
    // and "after" starts as a copy to edit.
    SetCellText(StringGrid10, 0, c, CellText(StringGrid5, row, c));
    SetCellText(StringGrid11, 0, c, CellText(StringGrid5, row, c));
  }
  const auto used = RoomsUsingMaterial(d_, PlaceTab(), RowTexts(StringGrid10));
  for (int i = 0; i < CheckListBox3->count(); ++i)
    CheckListBox3->item(i)->setCheckState(used[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
  // The cursor goes to the same column in the "after" row, but never to the hidden column 0.
  StringGrid11->setCurrentCell(0, std::max(StringGrid5->currentColumn(), 1));
  StringGrid11->setFocus();
}

// The unit and work-type cells step through their pick lists with Up and
// Down; an empty one takes the list's selected name.
bool TCFR::StringGrid11KeyDown(QKeyEvent* e) {
  const int col = StringGrid11->currentColumn();
  QListWidget* list = col == 3 ? ListBox8 : col == 4 ? ListBox9 : nullptr;
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  bool drop = false;
  // Ctrl+Delete empties the "after" row and swallows the key.
  if (e->key() == Qt::Key_Delete && ctrl) {
    ClearRow(StringGrid11);
    drop = true;
  } else if (e->key() == Qt::Key_Left && ctrl) {
    // Ctrl+Left switches to typing mode and clears the highlight.
    SetKeyMode(KeyMode::Typing);
    ClearHighlight();
    drop = true;
  } else if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) {
    // Left and Right are not swallowed, so the grid still moves the cell. The list of the column
    // being entered is preset to the row matching that cell's text, or to row 0 when the cell is
    // empty or its text is not found.
    const int target = col + (e->key() == Qt::Key_Left ? -1 : 1);
    QListWidget* next = target == 3 ? ListBox8 : target == 4 ? ListBox9 : nullptr;
    if (next && next->count() > 0) {
      const auto found = next->findItems(CellText(StringGrid11, 0, target), Qt::MatchExactly);
      next->setCurrentRow(CellText(StringGrid11, 0, target).isEmpty() || found.isEmpty() ? 0 : next->row(found[0]));
    }
  } else if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && list) {
    const int row = list->currentRow() + (e->key() == Qt::Key_Up ? -1 : 1);
    // Up on row 0 and Down on the last row do nothing. With no row selected, Down selects row 0
    // and writes its name.
    if (row >= 0 && row < list->count() && (e->key() == Qt::Key_Down || list->currentRow() > 0)) {
      list->setCurrentRow(row);
      SetCellText(StringGrid11, 0, col, list->item(row)->text());
    }
    drop = true;
  }
  // This runs after every key: an empty unit or work-type cell with a non-empty list takes the
  // list's current name, or row 0's name when nothing is selected.
  if (list && list->count() > 0 && CellText(StringGrid11, 0, col).isEmpty()) {
    if (list->currentRow() < 0) list->setCurrentRow(0);
    SetCellText(StringGrid11, 0, col, list->currentItem()->text());
  }
  return drop;
}

void TCFR::CheckListBox3MouseUp(int x) {
  const int room = CheckListBox3->currentRow();
  // The hook already drops clicks on the tick area; this repeats the rule for any other caller.
  if (x <= 20 || room < 0) return;
  LoadChangeRoom(room);
  // Refilling the list marks the loaded room as shown, and every tick is reset.
  FillChangeList(room);
}

void TCFR::ListBox3MouseUp() {
  const int room = ListBox3->currentRow();
  if (room < 0) return;
  LoadChangeRoom(room);
  const auto& rooms = d_.ScheduleRooms[static_cast<size_t>(PlaceTab())];
  // ListBox3 receives the room texts with the loaded room marked. CheckListBox3 receives the same
  // number of blank, unticked rows, so its row count still equals the room count for
  // ShowMaterialUsage and BitBtn18Click.
  ListBox3->clear();
  CheckListBox3->clear();
  for (size_t i = 0; i < rooms.size(); ++i) {
    ListBox3->addItem(Q(ChangeListItem(rooms[i], static_cast<int>(i) == room)));
    auto* item = new QListWidgetItem(QString(), CheckListBox3);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

// The room clicked in a change list becomes the shown one: its boxes and
// rows, the picked material rows emptied.
void TCFR::LoadChangeRoom(int room) {
  ClearRow(StringGrid10);
  ClearRow(StringGrid11);
  // The room is marked as edited before its boxes and materials are read.
  MarkEditedRoom(d_, PlaceTab(), room);
  for (QLineEdit* e : {Edit1, Edit3, Edit4, Edit8})
    e->setStyleSheet(QString("background: %1;").arg(FromWinColor(kAskingColour).name()));
  const auto& r = d_.ScheduleRooms[static_cast<size_t>(PlaceTab())][static_cast<size_t>(room)];
  const RoomBoxes b = BoxesOfRoom(r);
  Edit1->setText(Q(b.Name));
  Edit16->setText(Q(b.FlRise));
  Edit3->setText(Q(b.FlSl));
  Edit4->setText(Q(b.Ceiling));
  Edit8->setText(Q(b.Dado));
  LoadRoomMaterials(room);
  FillEditGrid();
}

void TCFR::BitBtn18Click() {
  FinishCellEdit(StringGrid11);
  const MaterialTexts from = RowTexts(StringGrid10);
  const MaterialTexts to = RowTexts(StringGrid11);
  auto change = MaterialChangeQuestion(from, to);
  // If MaterialChangeQuestion gives no value, nothing is asked and nothing changes.
  if (!change) return;
  StringGrid11->setCurrentCell(0, 1);
  StringGrid5->setFocus();
  // The list carries the asking colour only while the question is open.
  Paint(CheckListBox3, kAskingColour);
  const bool yes =
      UI().Ask(MsgKind::Confirmation, change->Question, Buttons::YesNo, Answer::Yes, false) == Answer::Yes;
  Paint(CheckListBox3, kRoomColour);
  if (!yes) return;
  // The masters and take-off items change only with the rooms, and a
  // deletion leaves them as they are.
  if (!change->Deletion) RenameMaterialInMasters(d_, MasterGroup(), from, to);
  std::vector<bool> ticks;
  int shown = -1;
  for (int i = 0; i < CheckListBox3->count(); ++i) {
    ticks.push_back(CheckListBox3->item(i)->checkState() == Qt::Checked);
    const QString text = CheckListBox3->item(i)->text();
    // The shown room is the last row whose text starts with ★ or ☆, and -1 when none does. After
    // ListBox3MouseUp the rows are blank, so it stays -1.
    if (text.startsWith("★") || text.startsWith("☆")) shown = i;
  }
  ChangeMaterialInRooms(d_, PlaceTab(), from, to, ticks, change->Deletion);
  // The master lists are reloaded only when the masters were renamed above.
  if (!change->Deletion) RefreshMasterLists();
  LoadRoomMaterials(shown);
  FillEditGrid();
  FillChangeList(shown);
  // Both rows are emptied, so the next change starts from a fresh pick.
  ClearRow(StringGrid10);
  ClearRow(StringGrid11);
}

// --- small-part picks --------------------------------------------------------------------------

void TCFR::ListBox4Pick() {
  // With no current part row, row 0 takes the pick.
  const int row = std::max(StringGrid5->currentRow(), 0);
  // PickSmallPart decides the outcome from the part page, the list row and the name already in the
  // cell.
  const SmallPartPick pick = PickSmallPart(PartPage(), ListBox4->currentRow(), S(CellText(StringGrid5, row, 1)));
  switch (pick.What) {
    case SmallPartPick::Refused:
    case SmallPartPick::Show:
      ShowMessage(pick.Text);
      return;
    case SmallPartPick::FocusOnly:
      StringGrid5->setFocus();
      return;
    case SmallPartPick::Write:
      // A written name goes into column 1. The cursor moves to the next row, one edit row is
      // inserted, and the grid is committed.
      SetCellText(StringGrid5, row, 1, Q(pick.Text));
      StringGrid5->setCurrentCell(row + 1, 1);
      InsertEditRows(1);
      CommitEditGrid();
      StringGrid5->setFocus();
      return;
  }
}

bool TCFR::ListBox4KeyDown(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // LayerClosed is cleared before a pick made by keyboard.
    d_.Edit.LayerClosed = false;
    ListBox4Pick();
    return true;
  }
  if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F5) {
    // F1 to F5 map to pages 0 to 4, so F3 opens page 2. The key is swallowed even when
    // CheckEditComplete refuses the switch.
    if (CheckEditComplete()) SwitchPartPage(e->key() - Qt::Key_F1);
    return true;
  }
  return false;
}

}  // namespace vorb
