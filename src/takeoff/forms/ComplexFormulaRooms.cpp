// The rooms of the take-off window: the room list of the active tab, the
// schedule rooms to take a new room from, opening and committing rooms,
// the room order by hand, room types and amounts.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/items/CfItemGrid.h"
#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/items/CfRoomSteps.h"
#include "takeoff/location/CfInsulation.h"
#include "takeoff/quantities/CfRecalc.h"

namespace vorb {

namespace {

const char* const kMoveSourceCaption = "移動元部屋？";

}  // namespace

void TComplexFormula::BuildRoomControls() {
  RoomUi& u = *roomUi_;
  auto* right = static_cast<QVBoxLayout*>(RoomPanel->layout());
  StringGrid1->setColumnCount(3);
  StringGrid1->setAccessibleName("部屋・場所");
  ListBox4->setAccessibleName("共通仕上表の部屋");
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->verticalHeader()->setDefaultSectionSize(16);
  StringGrid1->setColumnWidth(0, 25);
  StringGrid1->setColumnWidth(1, 25);
  StringGrid1->horizontalHeader()->setStretchLastSection(true);

  int at = 1;  // after StringGrid1
  auto insert = [&](QWidget* w) { right->insertWidget(at++, w); };
  u.BitBtn20 = new QPushButton("登録＞次へ", RoomPanel);
  u.BitBtn20->setObjectName("BitBtn20");
  insert(u.BitBtn20);
  u.CheckBox77 = new QCheckBox("部屋順番手動入替", RoomPanel);
  u.CheckBox77->setObjectName("CheckBox77");
  insert(u.CheckBox77);
  u.Panel151 = new QLabel(kMoveSourceCaption, RoomPanel);
  u.Panel151->setObjectName("Panel151");
  insert(u.Panel151);

  auto* moneyRow = new QWidget(RoomPanel);
  auto* moneyLayout = new QHBoxLayout(moneyRow);
  moneyLayout->setContentsMargins(0, 0, 0, 0);
  u.CheckBox24 = new QCheckBox("金額表示", moneyRow);
  u.CheckBox24->setObjectName("CheckBox24");
  u.CheckBox75 = new QCheckBox("ﾘﾏｲﾝﾀﾞ", moneyRow);
  u.CheckBox75->setObjectName("CheckBox75");
  u.CheckBox75->setChecked(e_.RemindOnRegister);
  moneyLayout->addWidget(u.CheckBox24);
  moneyLayout->addWidget(u.CheckBox75);
  moneyLayout->addStretch(1);
  insert(moneyRow);
  auto* amountRow = new QWidget(RoomPanel);
  auto* amountLayout = new QHBoxLayout(amountRow);
  amountLayout->setContentsMargins(0, 0, 0, 0);
  u.Label88 = new QLabel(amountRow);
  u.Label88->setObjectName("Label88");
  u.Label87 = new QLabel(Q(e_.ShareLabel), amountRow);
  u.Label87->setObjectName("Label87");
  u.Label90 = new QLabel(amountRow);
  u.Label90->setObjectName("Label90");
  for (QLabel* l : {u.Label88, u.Label87, u.Label90}) amountLayout->addWidget(l);
  amountLayout->addStretch(1);
  insert(amountRow);

  // ListBox4 follows; the room types close the column.
  u.CheckListBox2 = new QListWidget(RoomPanel);
  u.CheckListBox2->setObjectName("CheckListBox2");
  u.CheckListBox2->setAccessibleName("部屋タイプ");
  right->addWidget(u.CheckListBox2, 1);
  auto* typeRow = new QWidget(RoomPanel);
  auto* typeLayout = new QHBoxLayout(typeRow);
  typeLayout->setContentsMargins(0, 0, 0, 0);
  typeLayout->addWidget(new QLabel("ﾀｲﾌﾟ", typeRow));
  u.Edit49 = new QLineEdit(typeRow);
  u.Edit49->setObjectName("Edit49");
  u.Edit49->setAccessibleName("ﾀｲﾌﾟ");
  typeLayout->addWidget(u.Edit49, 1);
  u.BitBtn70 = new QPushButton("適用", typeRow);
  u.BitBtn70->setObjectName("BitBtn70");
  typeLayout->addWidget(u.BitBtn70);
  right->addWidget(typeRow);

  ListBox4->setMouseTracking(true);
  connect(ListBox4, &QListWidget::itemEntered, this, [this](QListWidgetItem* it) { ListBox4->setCurrentItem(it); });
  connect(ListBox4, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { ListBox4MouseUp(); });
  connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int row, int) { StringGrid1MouseUp(row); });
  connect(u.BitBtn20, &QPushButton::clicked, this, [this] { RegisterRoomAndNext(); });
  connect(u.CheckBox77, &QCheckBox::toggled, this, [this](bool) {
    roomUi_->MoveSource = -1;
    roomUi_->Panel151->setText(kMoveSourceCaption);
  });
  connect(u.CheckBox75, &QCheckBox::toggled, this, [this](bool on) { e_.RemindOnRegister = on; });
  connect(u.CheckBox24, &QCheckBox::toggled, this, [this](bool on) {
    e_.ShowAmounts = on;
    RefreshAmounts();
  });
  connect(u.BitBtn70, &QPushButton::clicked, this, [this] { ApplyTypeName(); });
  BuildRoomListButtons();
}

void TComplexFormula::FillRoomGrid() {
  for (CfRoomRec& r : d_.CfRooms) r.SetI32(0, 0);
  // The around-fittings tab lists the location of every underlay.
  const auto rows = e_.Page1 == kAroundFittingsPage ? RoomGridRows(d_, e_.Page1, "")
                                                    : RoomListRows(d_, e_.Page1, e_.CurUnderlayName);
  StringGrid1->clearContents();
  StringGrid1->setRowCount(static_cast<int>(rows.size()) + 1);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < 3; ++c) StringGrid1->setItem(r, c, new QTableWidgetItem(Q(rows[static_cast<size_t>(r)][static_cast<size_t>(c)])));
  // The room types of the tab's rooms, unchecked.
  FillRoomCheckList();
}

void TComplexFormula::FillScheduleRoomList() {
  ListBox4->clear();
  for (const std::string& n : ScheduleRoomNames(d_, e_.Page1)) ListBox4->addItem(Q(n));
}

void TComplexFormula::ResetRoomView() {
  // Without an underlay the plan has two fifths of its column, a share
  // that holds as the window is resized, and the tool column its width.
  if (Panel3 && !UnderlayChosen()) {
    SharePlanColumn(2, 3);
    Panel3->setFixedWidth(toolColumnWidth_);
  }
  ClearRoomEditor(e_);
  FillRoomGrid();
  const int last = StringGrid1->rowCount() - 1;
  StringGrid1->setCurrentCell(last, 0);
  e_.RoomListTag = last;
  e_.RoomGridRow = last;
  PrepareNewRoomRecord(e_);
  e_.LineStartX = e_.LineStartY = e_.LineEndX = e_.LineEndY = 0;
  // No line kind is chosen after the reset: typed lines are counted walls
  // without a kind name until one is picked in the list.
  TakeLineTypeChoice();
  // The memo closes with the room.
  SetCheck(CheckBox16, false);
  // A schedule room marked "*" stays picked; any other is let go.
  if (const QListWidgetItem* picked = ListBox4->currentItem(); picked && !picked->text().startsWith('*')) {
    ListBox4->setCurrentItem(nullptr);
    ListBox4->clearSelection();
  }
  ShowRoomHeaderValues();
  ShowRoomMeasureValues();
  RefreshItemGrid();
  PaintBox1->update();
}

void TComplexFormula::ShowSelectedRoom(int row) {
  if (e_.RoomEditState > 1) {
    if (!CommitRoomItems(d_, e_)) return;
    FillRoomGrid();
  }
  if (row >= StringGrid1->rowCount() - 1) {
    e_.RoomListTag = row;
    e_.RoomEditState = 0;
    ResetRoomView();
    return;
  }
  // A row that designates no room of the tab loads nothing.
  if (NthRoomOfTab(d_, e_.Page1, row, e_.CurUnderlayName) < 0) return;
  e_.RoomListTag = row;
  StringGrid1->setCurrentCell(row, 0);
  e_.RoomGridRow = row;
  if (LoadGridRoomIntoWorkLists(d_, e_, geo_, row, 0, e_.CurUnderlayName, false) < 0) return;
  e_.LineListTag = 1;
  e_.RoomEditState = 2;
  e_.MeasureControlsOn = true;
  if (ShowRoomHeaderBoxes(e_)) RecalcCurrentRoom(d_, e_, geo_);
  ShowRoomHeaderValues();
  ShowRoomMeasures(geo_, d_, e_, 0);
  ShowRoomMeasureValues();
  SelectElevationEdge(0);
  FillItemGrid(e_);
  RefreshItemGrid();
  if (e_.RoomNameBox.empty()) {
    e_.InsulationFloorFaces.clear();
    e_.InsulationCeilingFaces.clear();
  }
  // The plan scrolls so that the opened room stands in the middle.
  QPoint scroll;
  if (CentreOnRoom(e_, PaintBox1->View(), ScrollBox1->viewport()->size(), scroll)) {
    ScrollBox1->horizontalScrollBar()->setValue(scroll.x());
    ScrollBox1->verticalScrollBar()->setValue(scroll.y());
  }
  PaintBox1->update();
}

void TComplexFormula::StringGrid1MouseUp(int row) {
  RoomUi& u = *roomUi_;
  StringGrid1->setStyleSheet(QString());  // a red call to pick a location is answered
  if (!u.CheckBox77->isChecked()) {
    // A location of the around-fittings tab opens with its underlay and
    // its fittings.
    if (e_.Page1 == kAroundFittingsPage) {
      OpenFittingsLocationRow(row);
      ShowAmountLabels();
      return;
    }
    ShowSelectedRoom(row);
    if (e_.Page1 == 5) CalcInsulationFaces(e_, geo_);
    ShowAmountLabels();
    return;
  }
  if (u.MoveSource < 0) {
    auto cell = [&](int c) { return StringGrid1->item(row, c) ? StringGrid1->item(row, c)->text() : QString(); };
    u.Panel151->setText(cell(0) + cell(2) + cell(1));
    u.MoveSource = row;
    return;
  }
  if (row == u.MoveSource) {
    ShowMessage("手動順序入れ替えの終了（部屋確認モードにする）は■部屋順番手動入替のチェックをはずします。");
  } else {
    // The open room is committed first: moving renumbers every room.
    if (e_.RoomEditState > 1 && !CommitRoomItems(d_, e_)) return;
    const int from = NthRoomOfTab(d_, e_.Page1, u.MoveSource, e_.CurUnderlayName);
    const int to = NthRoomOfTab(d_, e_.Page1, row, e_.CurUnderlayName);
    const int top = StringGrid1->rowAt(0);
    if (from >= 0 && to >= 0) MoveRoomInOrder(d_, from, to);
    ResetRoomView();
    StringGrid1->scrollToItem(StringGrid1->item(top < 0 ? 0 : top, 0), QAbstractItemView::PositionAtTop);
  }
  u.MoveSource = -1;
  u.Panel151->setText(kMoveSourceCaption);
}

void TComplexFormula::ListBox4MouseUp() {
  const int pick = ListBox4->currentRow();
  if (pick < 0) return;
  // An open room is registered before a new one is taken from the schedule.
  if (e_.RoomEditState > 1) {
    if (!CommitRoomItems(d_, e_)) return;
    ResetRoomView();
    ListBox4->setCurrentRow(pick);
  }
  e_.RoomEditState = 0;
  if (!TakeScheduleRoom(d_, e_, ScheduleSetOfTab(e_.Page1), pick)) return;
  // The room taken is drawn next, by typed lengths or on the plan.
  e_.RoomEditState = 1;
  // A room of ceiling type 1 starts with two empty height points.
  if (e_.Page1 == 0)
    if (const ScheduleRoomRec* sr = LinkedScheduleRoom(d_, e_.Room.room); sr && Round(sr->F32(116)) == 1)
      e_.HeightPoints.assign(2, CfSegRec{});
  RoomFrameAfterTake();
  ShowRoomHeaderValues();
  PaintBox1->update();
  PaintBox2->update();
}

void TComplexFormula::CommitOpenRoom() {
  if (!roomUi_->Edit1->text().isEmpty() && e_.RoomEditState > 1) CommitRoomItems(d_, e_);
}

void TComplexFormula::CommitOpenRoomKeepingItOpen() {
  if (!roomUi_->Edit1->text().isEmpty() && e_.RoomEditState > 1) CommitRoomKeepingItOpen(d_, e_);
}

void TComplexFormula::ApplyTypeName() {
  RoomUi& u = *roomUi_;
  std::vector<std::string> lines;
  if (!ApplyRoomTypeName(d_, e_.Page1, CheckedRoomEntries(), S(u.Edit49->text()), lines)) return;
  FillRoomGrid();
  // No room's row is highlighted after the names changed.
  e_.RoomListTag = StringGrid1->rowCount() - 1;
  StringGrid1->viewport()->update();
}

void TComplexFormula::ShowAmountLabels() {
  RoomUi& u = *roomUi_;
  ShowRoomAmount(e_);
  ShowTotalAmount(e_);
  u.Label88->setText(e_.ShowAmounts ? Q(e_.RoomAmountLabel) : QString());
  u.Label87->setText(Q(e_.ShareLabel));
  u.Label90->setText(e_.ShowAmounts ? Q(e_.TotalAmountLabel) : QString());
}



}  // namespace vorb
