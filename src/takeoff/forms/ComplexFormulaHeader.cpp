// The room header above the plan: the open room's name and heights, the
// line input of a room drawn by typed lengths and the room's measures.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "common/draw/QtText.h"
#include "shell/Global.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/items/CfLineInput.h"
#include "takeoff/items/CfRoomSteps.h"
#include "takeoff/quantities/CfRecalc.h"

namespace vorb {

namespace {

// Each header box takes two grid columns: its label at col×2, right-aligned, and the box at
// col×2+1. Column 5, for example, uses columns 10 and 11.
QLineEdit* HeaderBox(QWidget* host, QGridLayout* grid, int col, const char* name, const char* caption, int width) {
  auto* label = new QLabel(caption, host);
  auto* box = new QLineEdit(host);
  box->setObjectName(name);
  box->setAccessibleName(caption);
  box->setFixedWidth(width);
  grid->addWidget(label, 0, col * 2, Qt::AlignRight);
  grid->addWidget(box, 0, col * 2 + 1);
  return box;
}

// The box starts disabled. ShowRoomMeasureValues enables all six from e_.MeasureControlsOn.
QCheckBox* MeasureBox(QWidget* host, QHBoxLayout* row, const char* name, const char* caption) {
  auto* c = new QCheckBox(caption, host);
  c->setObjectName(name);
  c->setEnabled(false);
  row->addWidget(c);
  return c;
}

QLabel* EdgeLabel(QWidget* host, QHBoxLayout* row, const char* name, const char* caption) {
  auto* l = new QLabel(caption, host);
  l->setObjectName(name);
  row->addWidget(l);
  return l;
}

// Indexed by the line angle 0 to 3, in the order of RadioGroup1.
const char* const kAngleLabels[4] = {"X", "Y", "A", "R"};

}  // namespace

// Creates RoomUi with this window as parent and builds three rows: the height boxes, the
// typed-line row with the measure check boxes, and the edge labels. BuildRoomControls runs last
// because it needs roomUi_ to be filled.
void TComplexFormula::BuildHeaderPanel(QWidget* host) {
  roomUi_ = new RoomUi(this);
  RoomUi& u = *roomUi_;
  auto* v = new QVBoxLayout(host);
  v->setContentsMargins(2, 2, 2, 2);
  v->setSpacing(2);

  auto* boxes = new QGridLayout;
  boxes->setHorizontalSpacing(4);
  u.Edit1 = HeaderBox(host, boxes, 0, "Edit1", "部屋名", 200);
  u.Edit2 = HeaderBox(host, boxes, 1, "Edit2", "CH", 60);
  u.Edit3 = HeaderBox(host, boxes, 2, "Edit3", "x", 36);
  u.Edit7 = HeaderBox(host, boxes, 3, "Edit7", "腰壁高", 60);
  u.Edit50 = HeaderBox(host, boxes, 4, "Edit50", "FL上り", 60);
  u.Edit30 = HeaderBox(host, boxes, 5, "Edit30", "スラブ厚", 60);
  // Column 12 follows the last box (column 11) and takes the spare width, so the boxes stay packed
  // to the left.
  boxes->setColumnStretch(12, 1);
  v->addLayout(boxes);

  auto* lineRow = new QHBoxLayout;
  u.Label23 = new QLabel("X", host);
  u.Label23->setObjectName("Label23");
  lineRow->addWidget(u.Label23);
  u.Edit4 = new QLineEdit(host);
  u.Edit4->setObjectName("Edit4");
  u.Edit4->setAccessibleName("X*Y");
  u.Edit4->setFixedWidth(90);
  lineRow->addWidget(u.Edit4);
  u.CheckBox3 = MeasureBox(host, lineRow, "CheckBox3", "平面積");
  u.CheckBox2 = MeasureBox(host, lineRow, "CheckBox2", "周囲長");
  u.CheckBox8 = MeasureBox(host, lineRow, "CheckBox8", "腰見切");
  u.CheckBox5 = MeasureBox(host, lineRow, "CheckBox5", "壁面積");
  u.CheckBox9 = MeasureBox(host, lineRow, "CheckBox9", "腰壁面積");
  u.CheckBox10 = MeasureBox(host, lineRow, "CheckBox10", "壁上面積");
  lineRow->addStretch(1);
  v->addLayout(lineRow);

  auto* edgeRow = new QHBoxLayout;
  u.Label5 = EdgeLabel(host, edgeRow, "Label5", "壁長#");
  u.Label11 = EdgeLabel(host, edgeRow, "Label11", "腰見切#");
  u.Label8 = EdgeLabel(host, edgeRow, "Label8", "壁面積#");
  u.Label12 = EdgeLabel(host, edgeRow, "Label12", "腰壁面積#");
  u.Label13 = EdgeLabel(host, edgeRow, "Label13", "壁上面積#");
  u.Label48 = EdgeLabel(host, edgeRow, "Label48", "0.00m2");
  edgeRow->addStretch(1);
  v->addLayout(edgeRow);

  // Edit30 is left out of the filter. Its keys never reach the header handlers; it only writes
  // SlabText on user edits.
  for (QLineEdit* box : {u.Edit1, u.Edit2, u.Edit3, u.Edit7, u.Edit50, u.Edit4}) box->installEventFilter(&u);
  connect(u.Edit30, &QLineEdit::textEdited, this, [this](const QString& t) { e_.SlabText = S(t); });
  BuildRoomControls();
}

// Maps a box to the field number kept in e_.HeaderEditField and used by the refocus table in
// HandleRoomHeaderKey. Edit50 is 9, not 50, and an unknown object is 0.
int TComplexFormula::RoomUi::FieldOf(QObject* box) const {
  if (box == Edit1) return 1;
  if (box == Edit2) return 2;
  if (box == Edit3) return 3;
  if (box == Edit7) return 7;
  if (box == Edit50) return 9;
  if (box == Edit4) return 4;
  return 0;
}

// Focus and mouse events return false, so the box still handles them. For key presses, the return
// value decides whether the box sees the key. Edit1, Edit2, Edit7 and Edit50 go to
// RouteHeaderBoxKey; Edit3 and Edit4 go to HandleRoomHeaderKey.
bool TComplexFormula::RoomUi::eventFilter(QObject* watched, QEvent* ev) {
  if (ev->type() == QEvent::FocusIn) {
    // A calibration waiting for its end (below 0) keeps its mark: the
    // focus coming back after its notice must not skip the ending.
    if (win->e_.HeaderEditField >= 0) win->e_.HeaderEditField = FieldOf(watched);
    return false;
  }
  if (ev->type() == QEvent::MouseButtonRelease && watched == Edit1) {
    win->Edit1Click();
    return false;
  }
  if (ev->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(ev);
  if (watched == Edit1 || watched == Edit2 || watched == Edit7 || watched == Edit50)
    return win->RouteHeaderBoxKey(static_cast<QWidget*>(watched), k->key(), k->modifiers());
  return win->HandleRoomHeaderKey(static_cast<QWidget*>(watched), k->key(), k->modifiers());
}

// In Edit4, Enter adds the typed line. In the other boxes, Enter or Ctrl+Right copies all six
// header texts into e_ and applies them; the Ctrl state is passed on as a flag. A refused apply
// still consumes the key and refreshes nothing.
bool TComplexFormula::HandleRoomHeaderKey(QWidget* box, int key, Qt::KeyboardModifiers mods) {
  RoomUi& u = *roomUi_;
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (box == u.Edit4) {
    // "(" while a room is drawn with the angle A turns the typed line round.
    if (key == Qt::Key_ParenLeft && e_.RoomEditState == 1 && e_.LineAngle == kLineAngleFree) {
      std::swap(e_.LineStartX, e_.LineEndX);
      std::swap(e_.LineStartY, e_.LineEndY);
      PaintBox1->update();
      return true;
    }
    if (!enter) return false;
    AddTypedLine();
    return true;
  }
  const bool ctrlRight = key == Qt::Key_Right && (mods & Qt::ControlModifier);
  if (!enter && !ctrlRight) return false;
  e_.RoomNameBox = S(u.Edit1->text());
  e_.CeilingBox = S(u.Edit2->text());
  e_.MultiplierBox = S(u.Edit3->text());
  e_.WaistBox = S(u.Edit7->text());
  e_.FlRiseBox = S(u.Edit50->text());
  e_.SlabText = S(u.Edit30->text());
  if (!ApplyRoomHeightChanges(e_, (mods & Qt::ControlModifier) != 0, CheckBox1 && CheckBox1->isChecked())) return true;
  // Only Enter recalculates, and only for a room past state 1. Ctrl+Right applies without it.
  if (enter && e_.RoomEditState > 1) RecalcOpenRoom();
  ShowRoomHeaderValues();
  PaintBox1->update();
  if (PaintBox2) PaintBox2->update();
  // Uses the same numbers as FieldOf. A field of 0 or below matches no entry, so the focus stays
  // where it is.
  const std::pair<int, QLineEdit*> next[] = {{1, u.Edit1}, {2, u.Edit2}, {3, u.Edit3}, {4, u.Edit4}, {7, u.Edit7}, {9, u.Edit50}};
  for (const auto& [field, target] : next)
    if (field == e_.HeaderEditField) {
      target->setFocus();
      target->selectAll();
    }
  return true;
}

void TComplexFormula::ShowRoomHeaderValues() {
  RoomUi& u = *roomUi_;
  // The floor box follows the floor the open room took.
  const int floorRow = G().FloorCount - G().CurFloor;
  if (floorRow >= 0 && floorRow < ComboBox1->count()) ComboBox1->setCurrentIndex(floorRow);
  u.Edit1->setText(Q(e_.RoomNameBox));
  u.Edit2->setText(Q(e_.CeilingBox));
  u.Edit3->setText(Q(e_.MultiplierBox));
  u.Edit7->setText(Q(e_.WaistBox));
  u.Edit50->setText(Q(e_.FlRiseBox));
  u.Edit30->setText(Q(e_.SlabText));
  u.Edit4->setText(Q(e_.LineInput));
  u.Label23->setText(kAngleLabels[e_.LineAngle >= 0 && e_.LineAngle < 4 ? e_.LineAngle : 0]);
  // The picked wall's boxes: emptied with a room opened or a new one.
  if (Edit6) Edit6->setText(Q(e_.PickedHeightBox));
  if (Edit8) Edit8->setText(Q(e_.PickedWaistBox));
  // 再計算 serves an open room of 内部, 外部, 軸関連 and 外構 in 取込.
  if (BitBtn60)
    BitBtn60->setEnabled(e_.RoomEditState >= 2 && e_.Page1 >= 0 && e_.Page1 <= 3 && RadioGroup27 &&
                         RadioGroup27->ItemIndex() == 1);
}

// MeasureCaptions and EdgeLabels are indexed 0 to 4 as perimeter, waist trim, wall area,
// waist-wall area and upper-wall area. This matches OpenRoomMeasureTexts.
void TComplexFormula::ShowRoomMeasureValues() {
  RoomUi& u = *roomUi_;
  u.CheckBox3->setText(Q(e_.PlanAreaCaption));
  QCheckBox* boxes[5] = {u.CheckBox2, u.CheckBox8, u.CheckBox5, u.CheckBox9, u.CheckBox10};
  for (size_t i = 0; i < 5; ++i) boxes[i]->setText(Q(e_.MeasureCaptions[i]));
  for (QCheckBox* c : {u.CheckBox3, u.CheckBox2, u.CheckBox8, u.CheckBox5, u.CheckBox9, u.CheckBox10})
    c->setEnabled(e_.MeasureControlsOn);
  QLabel* labels[5] = {u.Label5, u.Label11, u.Label8, u.Label12, u.Label13};
  for (size_t i = 0; i < 5; ++i) labels[i]->setText(Q(e_.EdgeLabels[i]));
  u.Label48->setText(Q(e_.QuantityLabel));
  // The edge's arc: its value, and 半径 for an arc edge; with 弧 ticked
  // the value is ready to be typed over.
  if (!Edit5) return;
  Edit5->setText(Q(e_.ArcBox));
  // Only ArcMode 1 moves RadioGroup2; other modes leave its choice as it was.
  if (e_.ArcMode == 1 && RadioGroup2) RadioGroup2->SetItemIndex(1);
  if (CheckBox11 && CheckBox11->isChecked()) MakeReady(Edit5);
}

void TComplexFormula::AddTypedLine() {
  RoomUi& u = *roomUi_;
  e_.LineInput = S(u.Edit4->text());
  if (TypedLineGateTaken()) return;
  // A length along X or Y (no "/", "*" or "+") leaves no length list.
  const bool axis = (e_.LineAngle == kLineAngleX || e_.LineAngle == kLineAngleY) && !e_.LineInput.empty() &&
                    e_.LineInput.find_first_of("/*+") == std::string::npos;
  // The line count before and after shows whether a wall line was actually added.
  const size_t before = e_.Room.lines[CfRoomRecords::kLines].size();
  const TypedEnd end = AddTypedRoomLine(geo_, d_, e_);
  if (end == TypedEnd::Closed) {
    OpenDrawnRoom(e_);
    RecalcOpenRoom();
  }
  u.Edit4->setText(Q(e_.LineInput));
  // The angle the input went on to: X and Y take turns, A after an offset pair.
  SetLineAngle(e_.LineAngle);
  // The length list is cleared only when an axis length was accepted.
  if (axis && end != TypedEnd::Refused && ListBox12) ListBox12->clear();
  ShowRoomMeasureValues();
  // With 立面 the new line is the wall of the section view.
  const size_t after = e_.Room.lines[CfRoomRecords::kLines].size();
  if (after > before) SelectElevationEdge(static_cast<int>(after - 1));
  PaintBox1->update();
}

// Recalculates the room, writes its measures into e_, shows them, then rebuilds the item grid from
// the new quantities.
void TComplexFormula::RecalcOpenRoom() {
  RecalcCurrentRoom(d_, e_, geo_);
  ShowRoomMeasures(geo_, d_, e_, 0);
  ShowRoomMeasureValues();
  RefreshItemGrid();
}

}  // namespace vorb
