// The window's watch over the application's keys and wheel (Escape steps
// the plan input back, the wheel scrolls the plan), 再計算 of the open room
// and 全部屋再計算 of the tab, and the small editors of the open room: its
// multiplier in the room list, one wall's height or waist-wall height, its
// FL raise and insulation under beams.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/items/CfItemGrid.h"
#include "takeoff/items/CfPlanEdits.h"
#include "takeoff/items/CfRoomSteps.h"
#include "takeoff/location/CfCoreLineSets.h"
#include "takeoff/location/CfUnderlayStore.h"
#include "takeoff/quantities/CfMeasureList.h"
#include "takeoff/quantities/CfRecalc.h"

namespace vorb {

// Sees every key and wheel event of the application before its control
// does and never keeps one: Escape steps back, the wheel scrolls the plan.
class TComplexFormula::MessageWatch : public QObject {
 public:
  explicit MessageWatch(TComplexFormula* w) : QObject(w), win_(w) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* ev) override {
    if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::Wheel) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only events of this window; a message box over it is a window of its own.
    if (!widget || widget->window() != win_) return false;
    if (ev->type() == QEvent::KeyPress) {
      // A key climbs from the focused control to its parents: it counts
      // once, at the control that had it first.
      QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : win_;
      if (widget == first && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Escape) win_->StepBackOnEscape();
      return false;
    }
    auto* wheel = static_cast<QWheelEvent*>(ev);
    // A wheel turn climbs from the control under the pointer in the same way.
    if (wheel == lastWheel_ && wheel->timestamp() == lastWheelTime_) return false;
    lastWheel_ = wheel;
    lastWheelTime_ = wheel->timestamp();
    const QPoint turn = wheel->angleDelta();
    const int delta = turn.y() != 0 ? turn.y() : turn.x();
    if (delta != 0) win_->ScrollPlanByWheel(delta, wheel->modifiers());
    return false;
  }

 private:
  TComplexFormula* win_;
  const QWheelEvent* lastWheel_ = nullptr;
  quint64 lastWheelTime_ = 0;
};

namespace {

// A number box of the room and core-line heights, its hint the tooltip.
QLineEdit* NumberBox(QWidget* parent, QHBoxLayout* row, const char* name, const char* caption, const char* hint) {
  QLineEdit* box = CfNumberBoxIn(row, name, caption, parent, 56);
  box->setToolTip(Q(hint));
  return box;
}

// A click in a number box: its whole text selected for typing over.
void SelectOnClick(QLineEdit* box) {
  new EventHook(box, [box](QEvent* ev) {
    if (ev->type() == QEvent::MouseButtonRelease) {
      box->setFocus(Qt::MouseFocusReason);
      box->selectAll();
    }
    return false;
  });
}

}  // namespace

void TComplexFormula::BuildRecalcControls(QWidget* host) {
  RoomUi& u = *roomUi_;
  // The open room's editors under the header boxes.
  auto* roomRow = new QHBoxLayout;
  roomRow->setSpacing(4);
  BitBtn60 = new QPushButton(Q("再計算"), host);
  BitBtn60->setObjectName("BitBtn60");
  BitBtn60->setToolTip(Q("部屋を最新の仕上内容と最新の芯線組情報をベースに再計算します。"));
  roomRow->addWidget(BitBtn60);
  Edit36 = NumberBox(host, roomRow, "Edit36", "壁高", "指定壁の高さを変更します。");
  Edit37 = NumberBox(host, roomRow, "Edit37", "腰壁高", "指定壁の腰壁高さを変更します。");
  CheckBox96 = new QCheckBox(Q("梁底も断熱材計上"), host);
  CheckBox96->setObjectName("CheckBox96");
  roomRow->addWidget(CheckBox96);
  roomRow->addStretch(1);
  static_cast<QVBoxLayout*>(HeaderPanel->layout())->addLayout(roomRow);

  // 全部屋再計算 under the room list, the batch's progress over the tabs.
  BitBtn61 = new QPushButton(Q("全部屋再計算"), RoomPanel);
  BitBtn61->setObjectName("BitBtn61");
  static_cast<QVBoxLayout*>(RoomPanel->layout())->insertWidget(1, BitBtn61);
  ProgressBar2 = new QProgressBar(this);
  ProgressBar2->setObjectName("ProgressBar2");
  ProgressBar2->hide();

  // The core-line set's height boxes in the tool area.
  auto* heights = new QWidget(LeftTools);
  heights->setObjectName("Panel30");
  auto* heightRow = new QHBoxLayout(heights);
  heightRow->setContentsMargins(2, 0, 2, 0);
  Edit6 = NumberBox(heights, heightRow, "Edit6", "芯線高",
                    "個々に壁高を変更したい場合は、壁を指定後ここに変更高さを入力[Enter]で決定します。");
  Edit8 = NumberBox(heights, heightRow, "Edit8", "腰壁高",
                    "個々に腰壁高を変更したい場合は、壁を指定後ここに変更腰壁高さを入力[Enter]で決定します。");
  heightRow->addStretch(1);
  LeftToolsLayout->insertWidget(LeftToolsLayout->indexOf(RadioGroup27) + 1, heights);

  connect(BitBtn60, &QPushButton::clicked, this, [this] { BitBtn60Click(); });
  connect(BitBtn61, &QPushButton::clicked, this, [this] { BitBtn61Click(); });
  connect(CheckBox96, &QCheckBox::clicked, this, [this](bool on) {
    e_.BeamBottomInsulation = on;
    e_.Room.room.SetI32(kRoomBeamBottomsInsulated, on ? 1 : 0);
  });
  const std::pair<QLineEdit*, bool> walls[] = {{Edit36, false}, {Edit37, true}};
  for (const auto& [box, waist] : walls) {
    SelectOnClick(box);
    new EventHook(box, [this, waist = waist](QEvent* ev) {
      if (!IsEnterPress(ev)) return false;
      WallHeightEnter(waist);
      return true;
    });
  }
  const std::pair<QLineEdit*, bool> cores[] = {{Edit6, false}, {Edit8, true}};
  for (const auto& [box, waist] : cores) {
    SelectOnClick(box);
    new EventHook(box, [this, waist = waist](QEvent* ev) {
      if (!IsEnterPress(ev)) return false;
      SetCoreLineHeightBox(waist);
      return true;
    });
  }
  new EventHook(u.Edit50, [this](QEvent* ev) {
    if (ev->type() == QEvent::MouseButtonRelease) ShowFlRiseForEditing();
    return false;
  });
  // The multiplier entered shows in the room list at once.
  new EventHook(u.Edit3, [this](QEvent* ev) {
    int32_t m = 0;
    if (IsEnterPress(ev) && !roomUi_->Edit1->text().isEmpty() && TryTextToInt(S(roomUi_->Edit3->text()), m))
      if (QTableWidgetItem* cell = StringGrid1->item(e_.RoomListTag, 1)) cell->setText(Q("x" + std::to_string(m)));
    return false;
  });
  // The plan's scroll box moves only by the window's own wheel steps.
  new EventHook(ScrollBox1->viewport(), [](QEvent* ev) { return ev->type() == QEvent::Wheel; });
  new MessageWatch(this);
}

void TComplexFormula::StepBackOnEscape() {
  auto* gridInput = findChild<QCheckBox*>("CheckBox86");
  StepBackModes m;
  m.GridInput = gridInput && gridInput->isChecked();
  m.WallDrawing = RadioGroup23->ItemIndex() == 0 && RadioGroup27->ItemIndex() == 0 && RadioGroup21->ItemIndex() == 0;
  const StepBackDone done = StepBackPlanInput(e_, geo_, m);
  if (m.GridInput) RefreshGridLineNumbering();
  if (done.PanelClosed)
    if (auto* panel = findChild<QWidget*>("Panel71")) panel->hide();
  if (done.ReferenceCancelled)
    if (auto* pick = findChild<QCheckBox*>("CheckBox79")) pick->setChecked(false);
  if (done.CoreLineDropped || done.GridLineDropped) ShowCoreLineCounts();
  PaintBox1->update();
}

void TComplexFormula::ScrollPlanByWheel(int delta, Qt::KeyboardModifiers mods) {
  if (mods & Qt::ShiftModifier) return;
  if (!e_.UnderlayShown || PaintBox1->View().WholeImage) return;
  QScrollBar* bar = mods & Qt::ControlModifier ? ScrollBox1->horizontalScrollBar() : ScrollBox1->verticalScrollBar();
  bar->setValue(bar->value() + (delta > 0 ? -32 : 32));
  ScrollBox1->viewport()->update();
}

void TComplexFormula::BitBtn60Click() {
  const std::string refusal = RecalcRefusal(e_.Page1, false);
  if (!refusal.empty()) {
    ShowMessage(refusal);
  } else if (e_.RoomEditState == 2) {
    StringGrid1->setCurrentCell(e_.RoomListTag, 0);
    // The recalculated walls are shown in the elevation.
    if (auto* elevation = findChild<QCheckBox*>("CheckBox20")) elevation->setChecked(true);
    if (RecalcOpenRoomFromCoreLines(d_, e_, geo_, e_.RoomListTag)) ShowRecalculatedRoom();
  }
  PaintBox1->update();
  PaintBox2->update();
}

void TComplexFormula::ShowRecalculatedRoom() {
  ShowRoomHeaderValues();
  ShowRoomMeasures(geo_, d_, e_, 0);
  ShowRoomMeasureValues();
  FillItemGrid(e_);
  RefreshItemGrid();
  ShowAmountLabels();
}

void TComplexFormula::BitBtn61Click() {
  const std::string refusal = RecalcRefusal(e_.Page1, true);
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  if (!roomUi_->Edit1->text().isEmpty()) {
    ShowMessage(kRecalcAllWhileOpen);
    return;
  }
  e_.RecalcTag = StringGrid1->currentRow() + 1;
  const bool shown = e_.UnderlayShown;
  if (UI().Ask(MsgKind::Confirmation, RecalcAllQuestion(e_.Page1, shown), Buttons::YesNo, Answer::Yes, false) ==
      Answer::Yes) {
    const int rows = StringGrid1->rowCount();
    RecalcRoomsProgressLayout(rows);
    RecalcTabRooms(d_, e_, geo_, rows, e_.CurUnderlayName, [this](int row) {
      ProgressBar2->setValue(row);
      StringGrid1->setCurrentCell(row, 0);
    });
    EndProgress();
    ResetRoomView();
  }
  if (!shown && ComboBox5->count() > 0) ComboBox5->setCurrentIndex(0);
  PaintBox1->update();
}

void TComplexFormula::WallHeightEnter(bool waist) {
  QLineEdit* box = waist ? Edit37 : Edit36;
  if (SetOpenRoomWallHeight(e_, e_.LineListTag, S(box->text()), waist)) {
    RecalcOpenRoom();
    PaintBox1->update();
  }
  PaintBox2->update();
}

void TComplexFormula::ShowFlRiseForEditing() {
  RoomUi& u = *roomUi_;
  e_.HeaderEditField = 9;
  u.Edit50->setText(Q(FormatFix3(e_.Room.room.F32(kRoomFlRaise))));
  u.Edit50->setFocus(Qt::MouseFocusReason);
  u.Edit50->selectAll();
}

}  // namespace vorb
