/*
 * Builds the finishing mode's room-setting panel and runs its four sub-modes (指定, 名称, Block, 削除).
 * It works through the model's PlanFiniSubMode and the hover, cursor and block fields of the
 * shared state. Each change reads the current floor's rooms and boundary pieces and writes them
 * back whole. Bulk rooms (Kind 0) are indexed in BulkRoomIndex, and ListBox1 shows them in that
 * order, so BulkRoomAt turns a list row into a room and FindBulkRoomEntry turns a room back into a
 * row. Names come from the name combo or the registered room list and go into AssignName. Heights
 * come from Edit23 and Edit22, and plan clicks arrive in TraceClicked.
 */
#include "plan/forms/FinishingNaming.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/section/PlanSectionGeometry.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Colours as 0xRRGGBB values; SetTextColour and SetEditColour write them as six lowercase hex
// digits in a style sheet.
constexpr uint32_t kPicked = 0xFFE1E1;  // $E1E1FF
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellowText = 0xFFFF00;  // $00FFFF
constexpr uint32_t kRedText = 0xFF0000;
// Fewer boundary pieces than this give no formula.
constexpr int32_t kMinPieces = 5;

// Zero-padded to six digits, so 0x00FF00 becomes "color: #00ff00".
void SetTextColour(QPushButton* b, uint32_t rgb) {
  b->setStyleSheet(QStringLiteral("color: #%1").arg(rgb, 6, 16, QLatin1Char('0')));
}

// Object name taken as Latin-1 and accessible name as UTF-8, because the labels are Japanese.
QLineEdit* Edit(const char* name, const char* label, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setAccessibleName(QString::fromUtf8(label));
  return e;
}

}  // namespace

FinishingNamingPanel::FinishingNamingPanel(FiniHost& host, QWidget* parent) : QWidget(parent), h_(host) {
  setObjectName(QStringLiteral("Panel73fini"));
  // Zero width keeps the panel collapsed until the window sizes it.
  setFixedWidth(0);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(2, 2, 2, 2);
  col->setSpacing(2);

  button26_ = new QPushButton(QStringLiteral("処理終了"), this);
  button26_->setObjectName(QStringLiteral("Button26fini"));
  button26_->setAutoDefault(false);
  connect(button26_, &QPushButton::clicked, this, [this] { Button26finiClick(); });
  col->addWidget(button26_);

  // The item indices 0 to 3 are the cases RadioGroup5finiClick handles.
  radio5_ = new RadioGroup(QStringLiteral("RadioGroup5fini"), {"指定", "名称", "Block", "削除"}, this);
  radio5_->setAccessibleName(QStringLiteral("部屋設定"));
  radio5_->OnClick = [this](int item) { RadioGroup5finiClick(item); };
  col->addWidget(radio5_);
  check10_ = new QCheckBox(QStringLiteral("部屋登録順に編集する"), this);
  check10_->setObjectName(QStringLiteral("CheckBox10fini"));
  col->addWidget(check10_);
  check9_ = new QCheckBox(QStringLiteral("部屋分割（補助線を引く）"), this);
  check9_->setObjectName(QStringLiteral("CheckBox9"));
  connect(check9_, &QCheckBox::clicked, this, [this](bool on) { CheckBox9Click(on); });
  col->addWidget(check9_);

  panel54_ = new QWidget(this);
  panel54_->setObjectName(QStringLiteral("Panel54"));
  auto* grid = new QGridLayout(panel54_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  edit23_ = Edit("Edit23", "SL-FL", panel54_);
  edit22_ = Edit("Edit22", "CH", panel54_);
  edit21_ = Edit("Edit21", "部屋名称", panel54_);
  combo4_ = new QComboBox(panel54_);
  combo4_->setObjectName(QStringLiteral("ComboBox4"));
  combo4_->setAccessibleName(QStringLiteral("部屋タイプ"));
  combo9_ = new QComboBox(panel54_);
  combo9_->setObjectName(QStringLiteral("ComboBox9Fini"));
  combo9_->setAccessibleName(QStringLiteral("部屋名"));
  connect(combo9_, &QComboBox::activated, this, [this](int item) { ComboBox9FiniChange(item); });
  int row = 0;
  // SL-FL and CH take rows 0 and 1 and the name combo takes row 2; TakeBackNameBox relies on that
  // when it puts combo9_ back at row 2, column 1.
  for (auto [caption, box] : {std::pair<const char*, QWidget*>{"SL-FL", edit23_}, {"CH", edit22_}}) {
    auto* l = new QLabel(QString::fromUtf8(caption), panel54_);
    l->setBuddy(box);
    grid->addWidget(l, row, 0);
    grid->addWidget(box, row++, 1);
  }
  auto* nameLabel = new QLabel(QStringLiteral("部屋名"), panel54_);
  nameLabel->setBuddy(combo9_);
  grid->addWidget(nameLabel, row, 0);
  grid->addWidget(combo9_, row++, 1);
  // Row 3 holds the room-name box and the type combo; row 4 holds Panel55, where ComboBox4Change
  // writes the chosen type.
  grid->addWidget(edit21_, row, 0);
  grid->addWidget(combo4_, row++, 1);
  panel55_ = new QLabel(panel54_);
  panel55_->setObjectName(QStringLiteral("Panel55"));
  grid->addWidget(panel55_, row++, 1);
  connect(combo4_, &QComboBox::activated, this, [this](int item) { ComboBox4Change(item); });
  connect(edit23_, &QLineEdit::returnPressed, this, [this] { Edit23Return(); });
  connect(edit22_, &QLineEdit::returnPressed, this, [this] { Edit22Return(); });
  col->addWidget(panel54_);

  check60_ = new QCheckBox(QStringLiteral("全部屋"), this);
  check60_->setObjectName(QStringLiteral("CheckBox60"));
  connect(check60_, &QCheckBox::clicked, this, [this](bool c) { CheckBox60Click(c); });
  col->addWidget(check60_);

  auto* lists = new QHBoxLayout;
  list1_ = new QListWidget(this);
  list1_->setObjectName(QStringLiteral("ListBox1"));
  list1_->setAccessibleName(QStringLiteral("部屋一覧"));
  connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { ListBox1Click(list1_->row(it)); });
  lists->addWidget(list1_, 1);
  panel168_ = new QWidget(this);
  panel168_->setObjectName(QStringLiteral("Panel168"));
  auto* col168 = new QVBoxLayout(panel168_);
  col168->setContentsMargins(0, 0, 0, 0);
  auto* panel169 = new QLabel(QStringLiteral("登録済部屋"), panel168_);
  panel169->setObjectName(QStringLiteral("Panel169"));
  col168->addWidget(panel169);
  list14_ = new QListWidget(panel168_);
  list14_->setObjectName(QStringLiteral("ListBox14"));
  list14_->setAccessibleName(QStringLiteral("登録済部屋"));
  connect(list14_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { ListBox14Click(list14_->row(it)); });
  col168->addWidget(list14_);
  // The registered room list is hidden at zero width until CheckBox60 gives it half the panel.
  panel168_->setFixedWidth(0);
  lists->addWidget(panel168_);
  col->addLayout(lists, 1);

  panel109_ = new QWidget(this);
  panel109_->setObjectName(QStringLiteral("Panel109"));
  auto* col109 = new QGridLayout(panel109_);
  col109->setContentsMargins(0, 0, 0, 0);
  check30_ = new QCheckBox(QStringLiteral("式不成立Blockのみ抽出表示"), panel109_);
  check30_->setObjectName(QStringLiteral("CheckBox30"));
  connect(check30_, &QCheckBox::clicked, this, [this](bool c) { CheckBox30Click(c); });
  col109->addWidget(check30_, 0, 0, 1, 2);
  bit1_ = new QPushButton(QStringLiteral("確認"), panel109_);
  bit1_->setObjectName(QStringLiteral("BitBtn1"));
  bit2_ = new QPushButton(QStringLiteral("戻す"), panel109_);
  bit2_->setObjectName(QStringLiteral("BitBtn2"));
  for (QPushButton* b : {bit1_, bit2_}) b->setAutoDefault(false);
  connect(bit1_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(bit2_, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  col109->addWidget(bit1_, 1, 0);
  col109->addWidget(bit2_, 1, 1);
  // The Block confirm and undo buttons show only in the Block sub-mode, and the delete button
  // below only in 削除.
  panel109_->hide();
  col->addWidget(panel109_);

  panel127_ = new QWidget(this);
  panel127_->setObjectName(QStringLiteral("Panel127"));
  auto* row127 = new QHBoxLayout(panel127_);
  row127->setContentsMargins(0, 0, 0, 0);
  bit10_ = new QPushButton(QStringLiteral("削除実行"), panel127_);
  bit10_->setObjectName(QStringLiteral("BitBtn10"));
  bit10_->setAutoDefault(false);
  connect(bit10_, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
  row127->addWidget(bit10_);
  panel127_->hide();
  col->addWidget(panel127_);

}

void FinishingNamingPanel::CheckBox9Click(bool on) {
  // The dividing line starts at a corner of an individual room; unticked,
  // the rooms are traced again.
  h_.Model.PlanFiniSubMode = on ? 1 : 0;
  // The hover hit is cleared so no stale room highlight stays after the switch.
  h_.State.HoverHit = false;
  Repaint();
}

// Collects what a plan click needs from the panel; with no name chosen (index -1) the name text is
// empty.
FiniClick FinishingNamingPanel::ClickChoice() const {
  FiniClick c;
  c.NameOnClick = check10_->isChecked();
  c.SplitLine = check9_->isChecked();
  c.Listed = list1_->count();
  c.NameItem = combo9_->currentIndex();
  c.NameText = c.NameItem >= 0 ? S(combo9_->currentText()) : std::string();
  return c;
}

void FinishingNamingPanel::TraceClicked(const FiniClick& click, const FiniClickOutcome& out) {
  if (out.NameMissing) {
    // The name box asks for its name, then waits for one.
    combo9_->setStyleSheet(QStringLiteral("QComboBox { background: #ffffff; color: #ff0000; font: bold italic; }"));
    combo9_->setPlaceholderText(QString::fromUtf8(kNameHere));
    UI().Message(MsgKind::Information, kClickAssignsName, false);
    // After the message the combo is left highlighted with nothing chosen, waiting for the user to
    // pick a name.
    combo9_->setStyleSheet(QStringLiteral("QComboBox { background: #ffff00; color: #000000; }"));
    combo9_->setPlaceholderText(QString());
    combo9_->setCurrentIndex(-1);
    return;
  }
  // Works on a copy of the floor's rooms, which StoreRooms writes back only on the renaming path.
  std::vector<CpxRoom> rooms = Rooms();
  // An outcome at or above kPlanNoneLimit, or past the list, carries no room.
  if (out.Room >= kPlanNoneLimit || static_cast<size_t>(out.Room) >= rooms.size()) return;
  CpxRoom& r = rooms[static_cast<size_t>(out.Room)];
  // A newly traced room rebuilds ListBox1. Only with the click-naming tick does the last line get
  // picked and the room's heights get shown.
  if (out.Created) {
    FillRoomListBox();
    if (!click.NameOnClick) return;
    const int last = list1_->count() - 1;
    list1_->setCurrentRow(last);
    edit23_->setText(Q(FormatFix3(r.SlFl)));
    edit22_->setText(Q(FormatFix3(r.Ch)));
    SetEditColour(kWhite);
    Repaint();
    return;
  }
  // A click that neither created a room nor hit an existing one changes nothing.
  if (!out.Existing) return;
  FiniContext c = h_.Context();
  const int32_t line = FindBulkRoomEntry(out.Room);
  if (line != kPlanNone) list1_->setCurrentRow(line);
  // A room counts as named once it has boundary pieces (First < End); renaming such a room needs a
  // Yes.
  const bool named = r.Pieces.First < r.Pieces.End;
  if (named) {
    const std::string q = "指定部屋は既に [" + r.Name + "]という部屋名で登録済みです！部屋名を変更しますか？";
    if (UI().Ask(MsgKind::Warning, q, Buttons::YesNo, Answer::No, false) != Answer::Yes) return;
  }
  // Each height box whose text parses replaces the room's value; text that is not a number keeps
  // the stored height.
  float slFl = r.SlFl, ch = r.Ch;
  double v = 0;
  if (TryTextToReal(S(edit23_->text()), v)) slFl = static_cast<float>(v);
  if (TryTextToReal(S(edit22_->text()), v)) ch = static_cast<float>(v);
  // The name is cut to 20 bytes; the master index is the combo's, which is -1 when nothing is
  // chosen.
  r.Name = CutToBytes(S(combo9_->currentText()), 20);
  r.MasterIndex = combo9_->currentIndex();
  r.SlFl = slFl;
  r.Ch = ch;
  StoreRooms(rooms);
  if (line != kPlanNone && line < list1_->count()) list1_->item(line)->setText(Q(r.Name));
  // Only a room that already had a name is checked again for beam clearance here.
  if (named) h_.E().CheckRoomBeamClearance(c, out.Room);
  Repaint();
}

// Reads the whole room list of the current floor on every call; callers edit the copy and hand it
// to StoreRooms.
std::vector<CpxRoom> FinishingNamingPanel::Rooms() const {
  return ReadRoomList<CpxRoom>(h_.Model.Cur(), kFiniRooms);
}

void FinishingNamingPanel::StoreRooms(const std::vector<CpxRoom>& rooms) {
  WriteRoomList(h_.Model.Cur(), kFiniRooms, rooms);
}

void FinishingNamingPanel::Repaint() {
  if (h_.Repaint) h_.Repaint();
}

void FinishingNamingPanel::Enter() {
  // The mode's layout sizes the sub-mode choice for three items; it shows four.
  radio5_->setMinimumHeight(0);
  radio5_->setMaximumHeight(QWIDGETSIZE_MAX);
  check60_->setChecked(false);
  panel168_->setFixedWidth(0);
  list14_->clear();
  // The registered room list and the name combo get the same lines, each a master record's text
  // with a trailing space.
  for (const FiniListRoomRec& r : h_.Results.ListRooms) list14_->addItem(Q(r.Str(8, 103) + " "));
  FillRoomListBox();
  // A floor without bulk rooms starts with 指定, one with rooms with 名称.
  const bool none = h_.State.BulkRoomIndex.empty();
  // Sub-mode 0 goes with 指定 and 5 with 名称, the same values RadioGroup5finiClick sets.
  radio5_->SetItemIndex(none ? 0 : 1);
  h_.Model.PlanFiniSubMode = none ? 0 : 5;
  check10_->setText(none ? QStringLiteral("Clickで部屋名の同時割当") : QStringLiteral("部屋登録順に編集する"));
  check10_->setChecked(false);
  TakeBackNameBox();
  combo9_->clear();
  for (const FiniListRoomRec& r : h_.Results.ListRooms) combo9_->addItem(Q(r.Str(8, 103) + " "));
  combo9_->setCurrentIndex(-1);
  h_.State.HoverHit = false;
  h_.State.HoverIndex = kPlanNone;
}

// Records the position of each Kind 0 room in the room list: kinds {0, 1, 0} give {0, 2}, so
// ListBox1 row 1 stands for room 2.
void FinishingNamingPanel::BuildBulkRoomIndex() {
  h_.State.BulkRoomIndex.clear();
  const std::vector<CpxRoom> rooms = Rooms();
  for (size_t k = 0; k < rooms.size(); ++k)
    if (rooms[k].Kind == 0) h_.State.BulkRoomIndex.push_back(static_cast<int32_t>(k));
}

int32_t FinishingNamingPanel::BulkRoomAt(int32_t n) const {
  const auto& idx = h_.State.BulkRoomIndex;
  // A row outside the index gives kPlanNone.
  return n >= 0 && static_cast<size_t>(n) < idx.size() ? idx[static_cast<size_t>(n)] : kPlanNone;
}

int32_t FinishingNamingPanel::FindBulkRoomEntry(int32_t room) const {
  const auto& idx = h_.State.BulkRoomIndex;
  // Linear search; a room that is not a bulk room gives kPlanNone.
  for (size_t k = 0; k < idx.size(); ++k)
    if (idx[k] == room) return static_cast<int32_t>(k);
  return kPlanNone;
}

void FinishingNamingPanel::FillRoomListBox() {
  // The index is rebuilt first so ListBox1's rows and BulkRoomIndex stay in step.
  BuildBulkRoomIndex();
  list1_->clear();
  const std::vector<CpxRoom> rooms = Rooms();
  for (int32_t room : h_.State.BulkRoomIndex) list1_->addItem(Q(rooms[static_cast<size_t>(room)].Name));
}

void FinishingNamingPanel::SetEditColour(uint32_t rgb) {
  const QString sheet = QStringLiteral("background: #%1").arg(rgb, 6, 16, QLatin1Char('0'));
  for (QLineEdit* e : {edit23_, edit22_, edit21_}) e->setStyleSheet(sheet);
}

// Shows the hovered room in the three edit boxes and makes it the room cursor, which
// ComboBox4Change then uses. A hover outside the room list does nothing.
void FinishingNamingPanel::ShowRoomProps() {
  const std::vector<CpxRoom> rooms = Rooms();
  const int32_t room = h_.State.HoverIndex;
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return;
  h_.State.RoomCursor = room;
  const CpxRoom& r = rooms[static_cast<size_t>(room)];
  const int32_t line = FindBulkRoomEntry(room);
  if (line != kPlanNone) list1_->setCurrentRow(line);
  edit23_->setText(Q(FormatFix3(r.SlFl)));
  edit22_->setText(Q(FormatFix3(r.Ch)));
  edit21_->setText(Q(r.Name));
  // The boxes take the picked colour while they show a chosen room; they are set back to white
  // once a name or height has been stored.
  SetEditColour(kPicked);
  edit21_->setFocus();
}

// Resets the marks to 0 on both rooms and pieces, removing what CheckBox30 and CheckBox10 marked.
void FinishingNamingPanel::ClearRoomMarks() {
  std::vector<CpxRoom> rooms = Rooms();
  for (CpxRoom& r : rooms) r.Mark = 0;
  StoreRooms(rooms);
  std::vector<CpxRoomFaceSeg> pieces = ReadRoomList<CpxRoomFaceSeg>(h_.Model.Cur(), kFiniRoomPieces);
  for (CpxRoomFaceSeg& p : pieces) p.Mark = 0;
  WriteRoomList(h_.Model.Cur(), kFiniRoomPieces, pieces);
}

// Every switch first resets the engine scratch, the list selection, the sub-mode and the marks,
// and hides the Block and delete panels; after that the chosen item sets up its own state.
void FinishingNamingPanel::RadioGroup5finiClick(int item) {
  PlanModel& m = h_.Model;
  FiniContext c = h_.Context();
  h_.E().ResetFiniScratch(c);
  list1_->setCurrentRow(-1);
  list1_->clearSelection();
  m.PlanFiniSubMode = 0;
  ClearRoomMarks();
  panel109_->hide();
  panel127_->hide();
  check30_->setChecked(false);
  // 指定 and 名称 reopen the height and name box with a fresh name list and rebuilt room list.
  if (item == 0 || item == 1) {
    panel54_->setMinimumHeight(0);
    panel54_->setMaximumHeight(QWIDGETSIZE_MAX);
    panel54_->show();
    TakeBackNameBox();
    combo9_->clear();
    for (const FiniListRoomRec& r : h_.Results.ListRooms) combo9_->addItem(Q(r.Str(8, 103) + " "));
    combo9_->setCurrentIndex(-1);
    FillRoomListBox();
    h_.State.HoverHit = false;
    h_.State.HoverIndex = kPlanNone;
  }
  check10_->setText(QStringLiteral("部屋登録順に編集する"));
  check10_->setChecked(false);
  switch (item) {
    case 0:
      m.PlanFiniSubMode = 0;
      check10_->setText(QStringLiteral("Clickで部屋名の同時割当"));
      break;
    case 1:
      m.PlanFiniSubMode = 5;
      break;
    // Block uses sub-mode 9 with the rooms ready for a formula hidden, block tag 0 and the button
    // reading 確認; the engine snapshots the current floor's members.
    case 2:
      m.PlanFiniSubMode = 9;
      check30_->setChecked(true);
      CheckBox30Click(true);
      h_.State.HoverIndex = h_.State.HoverOwner = kPlanNone;
      h_.State.BlockTag = 0;
      SetTextColour(bit1_, kYellowText);
      bit1_->setText(QStringLiteral("確認"));
      panel109_->show();
      h_.E().SnapshotFloorMembers(c, m.CurFloor);
      break;
    case 3:
      // With no rooms, 削除 stops at a message, leaving sub-mode 0 and no repaint.
      if (Rooms().empty()) {
        UI().Message(MsgKind::Information, kNoRoomsRegistered, false);
        return;
      }
      m.PlanFiniSubMode = 7;
      h_.State.HoverIndex = h_.State.HoverOwner = kPlanNone;
      panel127_->show();
      bit10_->setText(QStringLiteral("指定部屋削除実行"));
      check10_->setText(QStringLiteral("現在階の全部屋削除指定"));
      break;
    default:
      break;
  }
  Repaint();
}

// Puts combo9_ back into Panel54's grid when another panel holds it; when it is already there
// nothing changes.
void FinishingNamingPanel::TakeBackNameBox() {
  if (combo9_->parentWidget() == panel54_) return;
  combo9_->setParent(panel54_);
  static_cast<QGridLayout*>(panel54_->layout())->addWidget(combo9_, 2, 1);
  combo9_->setFixedWidth(110);
  combo9_->show();
}

// Names the room on ListBox1's current line with the line text "#" + (number + 1) + ">" + text, so
// number 2 and "A" give "#3>A". The heights come from the master record when the master index is
// valid.
void FinishingNamingPanel::AssignName(int32_t number, const std::string& text, int32_t master) {
  PlanModel& m = h_.Model;
  FiniContext c = h_.Context();
  const int32_t n = list1_->currentRow();
  // A line must be current and selected; otherwise a message is shown and nothing changes.
  if (n < 0 || list1_->selectedItems().empty()) {
    UI().Message(MsgKind::Information, kClickRoomFirst, false);
    return;
  }
  const std::string line = "#" + std::to_string(number + 1) + ">" + text;
  const QString before = list1_->item(n)->text();
  // The line text is changed before any confirmation and put back if the user declines.
  list1_->item(n)->setText(Q(line));
  std::vector<CpxRoom> rooms = Rooms();
  const int32_t room = BulkRoomAt(n);
  if (room == kPlanNone || static_cast<size_t>(room) >= rooms.size()) return;
  CpxRoom& r = rooms[static_cast<size_t>(room)];
  // Without a valid master, both heights start at 0.
  float slFl = 0, ch = 0;
  if (master >= 0 && static_cast<size_t>(master) < h_.Results.ListRooms.size()) {
    const FiniListRoomRec& rec = h_.Results.ListRooms[static_cast<size_t>(master)];
    slFl = rec.F32(112);
    ch = rec.F32(116);
  }
  edit23_->setText(Q(FormatFix3(slFl)));
  // A master without its own CH takes the storey height less SL-FL, with the
  // slab level under the room being named.
  if (ch > 9000) ch = StoreyHeightOf(m.CurFloor) - slFl + r.SlabLevel;
  edit22_->setText(Q(FormatFix3(ch)));
  h_.State.RoomCursor = room;

  const bool named = r.Pieces.First < r.Pieces.End;
  if (named) {
    const std::string q = "指定部屋は既に [" + r.Name + "]という部屋名で登録済みです！部屋名を変更しますか？";
    if (UI().Ask(MsgKind::Warning, q, Buttons::YesNo, Answer::No, false) != Answer::Yes) {
      list1_->item(n)->setText(before);
      return;
    }
  }
  r.MasterIndex = master;
  r.Name = CutToBytes(line, 20);
  // SL-FL is read back from the box just filled, so the room stores the formatted value.
  r.SlFl = std::stof(S(edit23_->text()));
  r.Ch = ch;
  StoreRooms(rooms);
  // A room that already had a name only gets the clearance check. A first naming also builds its
  // face segments, and with the order tick it moves on to the next bulk room in sub-mode 6.
  if (named) {
    h_.E().CheckRoomBeamClearance(c, room);
    m.PlanFiniSubMode = 5;
  } else {
    SetEditColour(kWhite);
    h_.E().CheckRoomBeamClearance(c, room);
    h_.E().BuildRoomFaceSegments(c, room);
    list1_->setFocus();
    m.PlanFiniSubMode = 5;
    if (check10_->isChecked() && !rooms.empty()) {
      const int32_t p = FindBulkRoomEntry(room);
      // There is a next room only before the last index entry.
      if (p != kPlanNone && p < static_cast<int32_t>(h_.State.BulkRoomIndex.size()) - 1) {
        h_.State.HoverIndex = BulkRoomAt(p + 1);
        m.PlanFiniSubMode = 6;
        ShowRoomProps();
      }
    }
  }
  Repaint();
}

void FinishingNamingPanel::ComboBox9FiniChange(int item) {
  // While the result view is open, the choice goes to OnResultRoom and names no room.
  if (h_.State.ResultOpen) {
    if (OnResultRoom) OnResultRoom(item);
    return;
  }
  // Naming happens only in sub-mode 6, when a room has been picked.
  if (h_.Model.PlanFiniSubMode != 6) return;
  AssignName(list1_->currentRow(), S(combo9_->itemText(item)), item);
}

void FinishingNamingPanel::ListBox14Click(int row) {
  if (h_.Model.PlanFiniSubMode != 6 || row < 0) return;
  AssignName(BulkRoomAt(list1_->currentRow()), S(list14_->item(row)->text()), row);
}

void FinishingNamingPanel::ListBox1Click(int row) {
  check10_->setChecked(false);
  // Only work mode 20 reacts; a picked line shows its room and enters sub-mode 6.
  if (row < 0 || h_.Model.PlanWorkMode != 20) return;
  h_.State.HoverIndex = BulkRoomAt(row);
  ShowRoomProps();
  h_.Model.PlanFiniSubMode = 6;
  Repaint();
}

void FinishingNamingPanel::CheckBox10Click(bool checked) {
  PlanModel& m = h_.Model;
  if (m.PlanWorkMode != 20) return;
  // The tick acts by sub-mode: in 7 it marks every room for deletion (-1) or unmarks it; in 0 it
  // recolours the name combo; in any other sub-mode except 8 a tick starts naming rooms in list
  // order.
  const int32_t sub = m.PlanFiniSubMode;
  if (sub == 7) {
    std::vector<CpxRoom> rooms = Rooms();
    for (CpxRoom& r : rooms) r.Mark = checked ? -1 : 0;
    StoreRooms(rooms);
    h_.State.HoverIndex = h_.State.HoverOwner = kPlanNone;
  } else if (sub == 0) {
    combo9_->setStyleSheet(checked ? QStringLiteral("background: #ffff00") : QStringLiteral("background: #ffffff"));
    if (checked) UI().Message(MsgKind::Information, kClickAssignsName, false);
  } else if (sub != 8 && checked) {
    BuildBulkRoomIndex();
    if (h_.State.BulkRoomIndex.empty()) {
      UI().Message(MsgKind::Information, kShapeRoomFirst, false);
    } else {
      // The first room still unnamed ("_" in its line), else room 0.
      h_.State.HoverIndex = 0;
      for (int row = 0; row < list1_->count(); ++row)
        if (list1_->item(row)->text().contains(QLatin1Char('_'))) {
          h_.State.HoverIndex = BulkRoomAt(row);
          break;
        }
      ShowRoomProps();
      m.PlanFiniSubMode = 6;
    }
  }
}

// Text that is not a number shows an error and leaves the value untouched.
bool FinishingNamingPanel::ReadHeight(QLineEdit* box, float& value) {
  double v = 0;
  if (!TryTextToReal(S(box->text()), v)) {
    ShowError(NotRealMessage(S(box->text())));
    return false;
  }
  value = static_cast<float>(v);
  return true;
}

bool FinishingNamingPanel::StoreHeight(bool ch) {
  // The room picked in ListBox1 takes the value typed; a text that is no
  // number changes nothing.
  const int32_t room = BulkRoomAt(list1_->currentRow());
  std::vector<CpxRoom> rooms = Rooms();
  if (room == kPlanNone || static_cast<size_t>(room) >= rooms.size()) return false;
  float v = 0;
  if (!ReadHeight(ch ? edit22_ : edit23_, v)) return false;
  h_.State.RoomCursor = room;
  (ch ? rooms[static_cast<size_t>(room)].Ch : rooms[static_cast<size_t>(room)].SlFl) = v;
  StoreRooms(rooms);
  return true;
}

void FinishingNamingPanel::Edit23Return() {
  // Outside work mode 20, Enter only repaints the section; a stored SL-FL moves the focus to CH.
  if (h_.Model.PlanWorkMode != 20) {
    if (RepaintSection) RepaintSection();
    return;
  }
  if (StoreHeight(false)) edit22_->setFocus();
}

void FinishingNamingPanel::Edit22Return() {
  PlanModel& m = h_.Model;
  if (m.PlanWorkMode != 20) {
    if (RepaintSection) RepaintSection();
    return;
  }
  if (!StoreHeight(true)) return;
  const int row = list1_->currentRow();
  // With the order tick, the next line's room follows in sub-mode 6; otherwise the current room is
  // checked and the focus goes back to the list in sub-mode 5.
  if (check10_->isChecked() && row + 1 < static_cast<int>(h_.State.BulkRoomIndex.size())) {
    h_.State.HoverIndex = BulkRoomAt(row + 1);
    ShowRoomProps();
    m.PlanFiniSubMode = 6;
  } else {
    FiniContext c = h_.Context();
    SetEditColour(kWhite);
    h_.E().CheckRoomBeamClearance(c, BulkRoomAt(row));
    list1_->setFocus();
    m.PlanFiniSubMode = 5;
  }
  Repaint();
}

void FinishingNamingPanel::ComboBox4Change(int item) {
  // ApplyRoomTypeText: the room cursor's room takes the name typed and the
  // type chosen; Panel55 shows the type after its ".".
  std::vector<CpxRoom> rooms = Rooms();
  const int32_t room = h_.State.RoomCursor;
  // Nothing changes without a chosen type or a room cursor inside the room list.
  if (item < 0 || room < 0 || static_cast<size_t>(room) >= rooms.size()) return;
  CpxRoom& r = rooms[static_cast<size_t>(room)];
  r.Name = CutToBytes(S(edit21_->text()), 20);
  r.TypeText = CutToBytes(S(combo4_->itemText(item)), 20);
  StoreRooms(rooms);
  const int32_t line = FindBulkRoomEntry(room);
  if (line != kPlanNone && line < list1_->count()) list1_->item(line)->setText(Q(r.Name));
  const QString type = Q(r.TypeText);
  const int dot = type.indexOf(QLatin1Char('.'));
  // A type "A.B" shows "B"; a type without a dot shows in full.
  panel55_->setText(dot >= 0 ? type.mid(dot + 1) : type);
  Repaint();
}

void FinishingNamingPanel::CheckBox60Click(bool checked) {
  // The registered room list takes half of the panel's current width while the tick is set.
  panel168_->setFixedWidth(checked ? width() / 2 : 0);
}

void FinishingNamingPanel::CheckBox30Click(bool checked) {
  h_.State.HoverIndex = kPlanNone;
  std::vector<CpxRoom> rooms = Rooms();
  std::vector<CpxRoomFaceSeg> pieces = ReadRoomList<CpxRoomFaceSeg>(h_.Model.Cur(), kFiniRoomPieces);
  auto markPieces = [&pieces](const CpxRoom& r, int32_t mark) {
    // A room's pieces run from First up to End, clamped to the piece list.
    for (int32_t k = std::max(r.Pieces.First, 0); k < r.Pieces.End && static_cast<size_t>(k) < pieces.size(); ++k)
      pieces[static_cast<size_t>(k)].Mark = mark;
  };
  // Every room shown again; ticked, the engine hides the rooms whose blocks
  // need no further division (without one, the rooms of few pieces).
  bool byEngine = false;
  if (checked) {
    for (CpxRoom& r : rooms) {
      r.Mark = 0;
      markPieces(r, 0);
    }
    StoreRooms(rooms);
    WriteRoomList(h_.Model.Cur(), kFiniRoomPieces, pieces);
    FiniContext c = h_.Context();
    // The engine's marks stand only when it returns Done; otherwise the fallback below hides the
    // rooms with fewer than kMinPieces pieces, so 4 pieces are hidden and 5 stay shown.
    byEngine = h_.E().HideFormulaReadyRooms(c) == FiniRun::Done;
  }
  if (!byEngine) {
    for (CpxRoom& r : rooms) {
      if (!checked) {
        r.Mark = 0;
        markPieces(r, 0);
      } else if (r.Pieces.End - r.Pieces.First < kMinPieces) {
        r.Mark = -1;
        markPieces(r, -1);
      }
    }
    StoreRooms(rooms);
    WriteRoomList(h_.Model.Cur(), kFiniRoomPieces, pieces);
  }
  Repaint();
}

void FinishingNamingPanel::BitBtn1Click() {
  PlanModel& m = h_.Model;
  FiniContext c = h_.Context();
  // Two steps in sub-mode 91. At tag 1, if the engine finds wall segments, the room is checked and
  // the button turns to 決定 (tag 3). At tag 3 the edit is committed and the state returns to
  // sub-mode 9, tag 0. In any other state the click only repaints.
  if (m.PlanFiniSubMode == 91 && h_.State.BlockTag == 1) {
    if (h_.E().HasWallSegments(c)) {
      SetTextColour(bit1_, kRedText);
      bit1_->setText(QStringLiteral("決定"));
      h_.State.BlockTag = 3;
      h_.E().CheckRoomFaceEdit(c, h_.State.HoverIndex);
    }
  } else if (m.PlanFiniSubMode == 91 && h_.State.BlockTag == 3) {
    h_.E().CommitRoomFaceEdit(c, h_.State.HoverIndex);
    SetTextColour(bit1_, kYellowText);
    bit1_->setText(QStringLiteral("確認"));
    h_.State.BlockTag = 0;
    h_.State.HoverIndex = h_.State.HoverOwner = kPlanNone;
    m.PlanFiniSubMode = 9;
    // The blocks changed: the rooms ready for their formulas hide again.
    if (check30_->isChecked()) CheckBox30Click(true);
  }
  Repaint();
}

void FinishingNamingPanel::BitBtn2Click() {
  FiniContext c = h_.Context();
  // With 確認 showing, the auxiliary lines are cleared and Block starts over (sub-mode 9, tag 0).
  // With 決定 showing, the edit points are discarded and the button goes back to 確認 at tag 1,
  // keeping the hovered room.
  if (bit1_->text() == QStringLiteral("確認")) {
    h_.E().ClearAuxiliaryLines(c);
    h_.State.HoverIndex = h_.State.HoverOwner = kPlanNone;
    h_.Model.PlanFiniSubMode = 9;
    h_.State.BlockTag = 0;
  } else {
    h_.E().DiscardRoomEditPoints(c);
    h_.State.HoverOwner = kPlanNone;
    SetTextColour(bit1_, kYellowText);
    bit1_->setText(QStringLiteral("確認"));
    h_.State.BlockTag = 1;
  }
  Repaint();
}

void FinishingNamingPanel::BitBtn10Click() {
  FiniContext c = h_.Context();
  // Rooms are erased only in work mode 20; the hover is cleared after the repaint.
  if (h_.Model.PlanWorkMode == 20) h_.E().EraseMarkedRooms(c);
  Repaint();
  h_.State.HoverIndex = kPlanNone;
}

void FinishingNamingPanel::Button26finiClick() {
  check60_->setChecked(false);
  panel168_->setFixedWidth(0);
  ClearRoomMarks();
  panel109_->hide();
  h_.State.HoverHit = false;
  // The whole finishing work ends, whichever step was under way.
  h_.Model.PlanFiniSubMode = 0;
  // OnLeave runs with the sub-mode already 0 and the work mode not yet reset; both modes are set
  // to 0 afterwards in any case.
  if (OnLeave) OnLeave();
  h_.Model.PlanWorkMode = 0;
  h_.Model.PlanFiniSubMode = 0;
  h_.State.HoverIndex = kPlanNone;
  Repaint();
}

}  // namespace vorb
