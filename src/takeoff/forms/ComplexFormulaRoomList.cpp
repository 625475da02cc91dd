// The room list of the take-off window as the estimator works through it:
// 登録＞次へ registers the open room and opens the next row (on another
// underlay only after asking), 抹消 and 全指定部屋抹消 delete rooms after a
// question, the check list's click, the room-name box's click and F10,
// and the running amount of the project set again from every room after
// each change.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/Cp932.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/draw/WinColor.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "takeoff/forms/CfPlanBox.h"
#include "common/Files.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/location/CfUnderlayChoice.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/items/CfRoomSteps.h"
#include "takeoff/items/CfWindowSteps.h"
#include "takeoff/location/CfDropWalls.h"
#include "takeoff/location/CfLocation.h"

namespace vorb {

namespace {

// Colours (0x00BBGGRR) of the room check list after a bulk deletion and
// after a click that inverted the entries below it.
constexpr int32_t kCheckListAfterDeletion = 0x00B0FFFF, kCheckListAfterClick = 14543103;
constexpr int kInsulationPage = 5;

void PaintListBase(QListWidget* l, int32_t bgr) {
  QPalette p = l->palette();
  p.setColor(QPalette::Base, FromWinColor(bgr));
  l->setPalette(p);
}

}  // namespace

void TComplexFormula::BuildRoomListButtons() {
  RoomUi& u = *roomUi_;
  // 抹消 closes the row of the header boxes.
  auto* header = static_cast<QVBoxLayout*>(HeaderPanel->layout());
  auto* boxes = static_cast<QGridLayout*>(header->itemAt(0)->layout());
  u.BitBtn3 = new QPushButton("抹消", HeaderPanel);
  u.BitBtn3->setObjectName("BitBtn3");
  boxes->addWidget(u.BitBtn3, 0, boxes->columnCount(), Qt::AlignLeft);
  boxes->setColumnStretch(boxes->columnCount(), 1);
  // 全指定部屋抹消 closes the room column, under the room check list.
  u.BitBtn24 = new QPushButton("全指定部屋抹消", RoomPanel);
  u.BitBtn24->setObjectName("BitBtn24");
  RoomPanel->layout()->addWidget(u.BitBtn24);

  connect(u.BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(u.BitBtn24, &QPushButton::clicked, this, [this] { BitBtn24Click(); });
  connect(u.CheckListBox2, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* it) { CheckListBox2MouseUp(roomUi_->CheckListBox2->row(it)); });
}

void TComplexFormula::RefreshAmounts() {
  RecomputeProjectAmount(d_, e_);
  ShowAmountLabels();
}

void TComplexFormula::RegisterRoomAndNext() {
  RoomUi& u = *roomUi_;
  if (e_.RoomEditState <= 1) return;
  e_.InsulationFloorFaces.clear();
  e_.InsulationCeilingFaces.clear();
  e_.RoomNameBox = S(u.Edit1->text());
  if (e_.CoreLineSetOn) {
    e_.CeilingBox = S(u.Edit2->text());
    KeepTypedExteriorCeiling(d_, e_);
  }
  if (RemindRoomRegistration(e_)) {
    if (CommitRoomItems(d_, e_)) {
      FillRoomGrid();
      if (e_.CoreLineSetOn && !e_.DropWallSeeds.empty()) NextDropWallRow();
      else if (currentPage_ != kAroundFittingsPage) StepToRoomRow(e_.RoomListTag + 1);
      PaintBox1->update();
      if (PaintBox2) PaintBox2->update();
    }
    RoomFrameAfterRegister();
    // Committed or not, the placed openings lose their marks.
    for (CfSegRec& s : e_.CfCurOpeningSegs) s.SetLink(0);
    if (currentPage_ == kInsulationPage)
      if (auto* colours = findChild<QCheckBox*>("CheckBox22")) colours->setChecked(true);
  }
  // The picks of item rows and the measuring stick end with the room: the
  // plan's clicks go back to the room and core-line tools.
  RadioGroup14->setEnabled(false);
  CheckBox57->setChecked(false);
  PaintBox3->update();
  RefreshAmounts();
}

void TComplexFormula::StepToRoomRow(int row) {
  e_.RoomListTag = row;
  if (row >= StringGrid1->rowCount()) {
    if (e_.RoomNameTag == 0) ReturnToItemGrid();
    return;
  }
  StringGrid1->setCurrentCell(row, 0);
  if (NthRoomOfTab(d_, e_.Page1, row, e_.CurUnderlayName) < 0 || !StepOntoRoomUnderlay(row)) {
    ResetRoomView();
    return;
  }
  ShowSelectedRoom(row);
  e_.RoomNameTag = 10;
  // With 立面 the section view shows the new room's first wall.
  SelectElevationEdge(0);
}

bool TComplexFormula::StepOntoRoomUnderlay(int& row) {
  const int p = NthRoomOfTab(d_, e_.Page1, row, e_.CurUnderlayName);
  if (p < 0 || ComboBox5->currentIndex() <= 0 || !e_.UnderlayShown) return true;
  const CfRoomRec& room = d_.CfRooms[static_cast<size_t>(p)];
  const std::string underlay = room.UnderlayName();
  if (underlay.empty() || SameNameNoCase(underlay, e_.UnderlayName) || SameNameNoCase(underlay, e_.CurUnderlayName))
    return true;
  const std::string name = room.Name();
  if (UI().Ask(MsgKind::Confirmation, OtherUnderlayQuestion(name, underlay), Buttons::YesNo, Answer::Yes, false) !=
      Answer::Yes)
    return false;
  int entry = -1;
  for (int i = 1; i < ComboBox5->count() && entry < 0; ++i) {
    std::string shown = S(ComboBox5->itemText(i));
    if (CfStarts(shown, "*")) shown.erase(0, 1);
    if (SameNameNoCase(shown, underlay)) entry = i;
  }
  if (entry < 0) {
    ShowMessage("壁紙【" + underlay + "】がありません。");
    return false;
  }
  // The underlay's own change stores the current lines back before it
  // loads those of the room's underlay.
  ComboBox5->setCurrentIndex(entry);
  ComboBox5Change(entry);
  const std::vector<size_t> rooms = TabRooms(d_, e_.Page1, e_.CurUnderlayName);
  for (size_t n = 0; n < rooms.size(); ++n)
    if (rooms[n] == static_cast<size_t>(p) && d_.CfRooms[rooms[n]].Name() == name) {
      row = static_cast<int>(n);
      return true;
    }
  return false;
}

void TComplexFormula::NextDropWallRow() {
  e_.RoomEditState = 0;
  ++e_.DropWallPassRow;
  if (e_.DropWallPassRow <= static_cast<int32_t>(e_.DropWallSeeds.size())) {
    RunDropWallRowPass(d_, e_, geo_);
    ShowRoomHeaderValues();
    RecalcOpenRoom();
    return;
  }
  const CfRoomRec& r = e_.Room.room;
  const ScheduleRoomRec* s = LinkedScheduleRoom(d_, r);
  EndDropWallPass(e_, CfStoreyHeight(G().CurFloor), r.F32(12), s ? s->F32(112) : 0.0f);
  ResetRoomView();
}

void TComplexFormula::BitBtn3Click() {
  if (e_.RoomEditState < 1) return;
  const CfRoomRec& r = e_.Room.room;
  if (UI().Ask(MsgKind::Confirmation,
               "表示されている【" + r.Name() + "x" + std::to_string(r.Multiplier()) + "】を抹消します。\r\nよろしいですか？",
               Buttons::YesNo, Answer::No, false) != Answer::Yes) {
    EnableScheduleCopyWhenNoRooms();
    return;
  }
  // The line input starts afresh: its points, the caption and the length
  // box of the reference line.
  e_.LineAnchorX = e_.LineAnchorY = e_.LineRubberEndX = e_.LineRubberEndY = e_.FootMarkX = e_.FootMarkY = 0;
  e_.ScaleCaption = "X*Y";
  if (auto* caption = findChild<QLabel*>("Label4")) caption->setText(Q(e_.ScaleCaption));
  if (auto* lengthBox = findChild<QWidget*>("Panel39")) lengthBox->setProperty("tag", 0);
  // A room never registered has nothing in the project to delete.
  const int32_t mark = r.I32(0);
  for (CfRoomRec& room : d_.CfRooms) room.SetI32(0, 0);
  if (mark >= 1 && static_cast<size_t>(mark) <= d_.CfRooms.size()) d_.CfRooms[static_cast<size_t>(mark - 1)].SetI32(0, 1);
  DeleteRoomRecords(d_, e_);
  FillRoomGrid();
  const int row = e_.RoomListTag;
  if (NthRoomOfTab(d_, e_.Page1, row, e_.CurUnderlayName) < 0) {
    ResetRoomView();
    RadioGroup26->SetItemIndex(-1);
  } else {
    StepToRoomRow(row);
  }
  PaintBox1->update();
  if (PaintBox2) PaintBox2->update();
  RefreshAmounts();
  EnableScheduleCopyWhenNoRooms();
}

void TComplexFormula::BitBtn24Click() {
  RoomUi& u = *roomUi_;
  if (UI().Ask(MsgKind::Confirmation, "指定された部屋を抹消します。本当によろしいですか？", Buttons::YesNo, Answer::No,
               false) != Answer::Yes) {
    EnableScheduleCopyWhenNoRooms();
    return;
  }
  const std::vector<int> checked = CheckedRoomEntries();
  // The open room is kept first: the deletion renumbers the rooms under it.
  if (e_.RoomEditState > 1 && !CommitRoomItems(d_, e_)) return;
  // The checked entries count among every room of the tab, whatever the
  // underlay the list shows.
  DeleteCheckedRooms(d_, e_, checked, "");
  ResetRoomView();
  e_.RoomListTag = StringGrid1->rowCount() - 1;
  BitBtn60->setEnabled(false);
  RadioGroup28->SetItemIndex(0);
  RadioGroup28Click(0);
  PaintListBase(u.CheckListBox2, kCheckListAfterDeletion);
  EnableScheduleCopyWhenNoRooms();
  if (PaintBox2) PaintBox2->update();
  RefreshAmounts();
}

void TComplexFormula::CheckListBox2MouseUp(int index) {
  QListWidget* l = roomUi_->CheckListBox2;
  for (int i = index + 1; i < l->count(); ++i) {
    QListWidgetItem* it = l->item(i);
    it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
  PaintListBase(l, kCheckListAfterClick);
}

void TComplexFormula::Edit1Click() {
  RoomUi& u = *roomUi_;
  // With 通り芯 the box names the next grid line instead of the room.
  if (e_.ShowAxisLines) {
    RefreshGridLineNumbering();
    u.Edit1->setFocus();
    return;
  }
  e_.RoomNameTag = 1;
  if (e_.RoomEditState >= 1) u.Edit1->setText(Q(e_.Room.room.Name()));
  u.Edit1->setFocus();
}

bool TComplexFormula::Edit1KeyDown(int key) {
  if (key != Qt::Key_F10 && !FunctionKeyHeld(Qt::Key_F10)) return false;
  coreLineCounting_ = !coreLineCounting_;
  ShowCoreLineCounts();
  PaintBox1->update();
  return true;
}

}  // namespace vorb
