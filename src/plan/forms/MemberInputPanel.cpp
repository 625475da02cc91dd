/*
 * Builds the secondary-wall member input panel and keeps its MemberPanelInput in step with the
 * controls. Read copies the boxes and choices into data_, the shared logic changes it, and
 * ShowData writes it back and moves the focus. The panel shares the plan model, the window's mode
 * tags, the sub-mode and the hover flag by reference, and its handlers reset them when the
 * operation, target or input is abandoned. Anything the panel cannot do itself goes through Hooks,
 * and each hook is called only when it is set.
 */
#include "plan/forms/MemberInputPanel.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "plan/rooms/PlanRoomItems.h"
#include "plan/section/PlanDataGrid.h"
#include "plan/network/PlanLineGeometry.h"
#include "plan/network/PlanNetwork.h"
#include "plan/view/PlanPlacement.h"
#include "plan/forms/PlanLayoutApply.h"
#include "plan/forms/PlanModePanel.h"

namespace vorb {

namespace {

// Makes a named check box with its caption and initial state. Qt parents it to the given widget.
QCheckBox* Check(QWidget* parent, const char* name, const char* caption, bool checked = false) {
  auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setChecked(checked);
  return c;
}

// Auto-default is turned off so that Return in a line edit does not also click this button.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

// Turns UTF-8 literals into the item list that RadioGroup and QComboBox take.
QStringList Items(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* s : items) out << QString::fromUtf8(s);
  return out;
}

// The three tables are parallel. Index k is the edit, label and caption of box k+5, so box 5 is
// 均等割数 and box 9 is Y>.
constexpr const char* kEditNames[5] = {"Edit5ms", "Edit6ms", "Edit7ms", "Edit8ms", "Edit9ms"};
constexpr const char* kLabelNames[5] = {"Label12ms", "Label13ms", "Label14ms", "Label15ms", "Label31ms"};
constexpr const char* kLabelCaptions[5] = {"均等割数", "A>", "L>", "X>", "Y>"};

}  // namespace

MemberInputPanel::MemberInputPanel(PlanModel& model, ModeTags& tags, int32_t& subMode, bool& hoverHit, QWidget* parent)
    : QWidget(parent), m_(model), tags_(tags), subMode_(subMode), hoverHit_(hoverHit) {
  setObjectName(QStringLiteral("Panel17ms"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  root->setSpacing(2);

  auto* finish = Button(this, "Button3ms", "処理終了");
  root->addWidget(finish);
  connect(finish, &QPushButton::clicked, this, [this] {
    if (Hooks.Finish) Hooks.Finish();
  });
  // Item indices are shared with OperationClick and the click handlers: 0 配置, 1 新規, 2 削除, 3 置換, 4
  // 接着.
  operation_ = new RadioGroup(QStringLiteral("RadioGroup5ms"), Items({"配置", "新規", "削除", "置換", "接着"}), this);
  operation_->setTitle(QString());
  operation_->SetItemIndex(0);
  operation_->OnClick = [this](int i) { OperationClick(i); };
  root->addWidget(operation_);
  auto* exec = new QHBoxLayout;
  execute_ = Button(this, "BitBtn3", "削除実行");
  // Stays disabled until OperationClick picks 削除, 置換 or 接着 and relabels it.
  execute_->setEnabled(false);
  connect(execute_, &QPushButton::clicked, this, [this] {
    // The hook is passed the operation index, so a single Execute hook serves delete (2), replace
    // (3) and glue (4).
    if (Hooks.Execute) Hooks.Execute(operation_->ItemIndex());
    if (Hooks.Repaint) Hooks.Repaint();
  });
  exec->addWidget(execute_);
  progress8_ = new QProgressBar(this);
  progress8_->setObjectName(QStringLiteral("ProgressBar8"));
  progress8_->setTextVisible(false);
  progress8_->setFixedWidth(106);
  progress8_->hide();
  exec->addWidget(progress8_);
  // Panel188 behind 接着必要壁: its colour tells whether walls wait to be
  // glued.
  glueBack_ = new QWidget(this);
  glueBack_->setObjectName(QStringLiteral("Panel188"));
  glueBack_->setAutoFillBackground(true);
  auto* glueRow = new QHBoxLayout(glueBack_);
  glueRow->setContentsMargins(2, 0, 2, 0);
  glueBox_ = Check(glueBack_, "CheckBox68", "接着必要壁");
  glueRow->addWidget(glueBox_);
  connect(glueBox_, &QCheckBox::clicked, this, [this] {
    // A click only reaches the hook while 接着 is the chosen operation. In every other operation the
    // tick just changes.
    if (operation_->ItemIndex() == 4 && Hooks.GlueBoxClick) Hooks.GlueBoxClick();
  });
  exec->addWidget(glueBack_);
  root->addLayout(exec);

  // Panel28ms: a new secondary-wall type.
  auto* newType = new QWidget(this);
  newType->setObjectName(QStringLiteral("Panel28ms"));
  auto* nt = new QVBoxLayout(newType);
  nt->setContentsMargins(0, 0, 0, 0);
  auto* rule = new RadioGroup(QStringLiteral("RadioGroup9"), Items({"S→S", "S→C", "F→S", "F→C"}), newType);
  auto* kind = new RadioGroup(QStringLiteral("RadioGroup8"), Items({"RC", "2次壁"}), newType);
  edit17_ = new QLineEdit(newType);
  edit17_->setObjectName(QStringLiteral("Edit17"));
  edit17_->setAccessibleName(QStringLiteral("壁種"));
  auto* types = new QComboBox(newType);
  types->setObjectName(QStringLiteral("ComboBox12"));
  types->setAccessibleName(QStringLiteral("壁種"));
  nt->addWidget(kind);
  nt->addWidget(rule);
  nt->addWidget(types);
  nt->addWidget(edit17_);
  // Hidden until OperationClick picks 新規, and hidden again by Enter.
  newType->hide();
  root->addWidget(newType);
  // RC preselects combo item 0 and 2次壁 item 1, each only if the combo has that many items. The
  // chosen text is copied into Edit17, and the cursor goes to its end for typing.
  const auto typeToEdit = [this, types, kind] {
    if (kind->ItemIndex() == 0 && types->count() > 0) types->setCurrentIndex(0);
    if (kind->ItemIndex() == 1 && types->count() > 1) types->setCurrentIndex(1);
    edit17_->setText(types->currentText());
    edit17_->setFocus();
    edit17_->end(false);
  };
  kind->OnClick = [typeToEdit](int) { typeToEdit(); };
  rule->OnClick = [this](int) {
    edit17_->setFocus();
    edit17_->end(false);
  };
  connect(types, &QComboBox::activated, this, typeToEdit);
  connect(edit17_, &QLineEdit::returnPressed, this, [this, kind, rule] {
    std::string letters;
    // An unchosen radio group (-1) counts as its first item. The rule is passed 1-based, so S→S is
    // 1 and F→C is 4. The letters are shown only if AddSecondaryWallType returns true, and the
    // member list is refilled either way.
    if (AddSecondaryWallType(m_, edit17_->text().toStdString(), std::max(0, kind->ItemIndex()),
                             std::max(0, rule->ItemIndex()) + 1, letters))
      edit17_->setText(QString::fromStdString(letters));
    FillMemberList();
    edit17_->setFocus();
    edit17_->end(false);
  });

  auto* targetRow = new QHBoxLayout;
  auto* targetLabel = new QLabel(QStringLiteral("対象部材"), this);
  target_ = new QComboBox(this);
  target_->setObjectName(QStringLiteral("ComboBox8ms"));
  target_->addItems(Items({"基礎・柱", "大梁・小梁", "壁", "耐圧版", "スラブ"}));
  target_->setAccessibleName(QStringLiteral("対象部材"));
  targetLabel->setBuddy(target_);
  targetRow->addWidget(targetLabel);
  targetRow->addWidget(target_, 1);
  root->addLayout(targetRow);
  connect(target_, &QComboBox::activated, this, [this](int i) { TargetChange(i); });

  listBox_ = new QComboBox(this);
  listBox_->setObjectName(QStringLiteral("ComboBox5ms"));
  listBox_->setAccessibleName(QStringLiteral("部材"));
  root->addWidget(listBox_);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListBox1ms"));
  list_->setAccessibleName(QStringLiteral("部材一覧"));
  list_->setMinimumHeight(120);
  root->addWidget(list_, 1);
  // A click in the list and a choice in the combo both end in ListClick. The combo also moves the
  // list's row so the two stay on the same item.
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { ListClick(list_->row(it)); });
  connect(listBox_, &QComboBox::activated, this, [this](int i) {
    list_->setCurrentRow(i);
    list_->setFocus();
    ListClick(i);
  });
  check23_ = Check(this, "CheckBox23", "１次壁リスト表示");
  root->addWidget(check23_);
  connect(check23_, &QCheckBox::toggled, this, [this] {
    FillMemberList();
    if (Hooks.Repaint) Hooks.Repaint();
  });

  faceMode_ = new RadioGroup(QStringLiteral("RadioGroup2ms"), Items({"部材面", "交点外"}), this);
  faceMode_->setTitle(QString());
  faceMode_->SetItemIndex(0);
  faceMode_->OnClick = [this](int i) {
    // Changing the face mode drops the candidate mark and the second hover owner, so nothing
    // picked under the old mode stays shown.
    data_.FaceMode = i;
    m_.Edit.Line.CandidateMarkShown = false;
    m_.Edit.Line.HoverOwner2 = kPlanNone;
  };
  root->addWidget(faceMode_);

  auto* unitRow = new QHBoxLayout;
  auto* unitLabel = new QLabel(QStringLiteral("移動単位"), this);
  unitLabel->setObjectName(QStringLiteral("Label30ms"));
  moveUnit_ = new QComboBox(this);
  moveUnit_->setObjectName(QStringLiteral("ComboBox2ms"));
  moveUnit_->addItems(Items({"100", "10", "5", "1"}));
  moveUnit_->setAccessibleName(QStringLiteral("移動単位"));
  unitLabel->setBuddy(moveUnit_);
  unitRow->addWidget(unitLabel);
  unitRow->addWidget(moveUnit_, 1);
  root->addLayout(unitRow);
  connect(moveUnit_, &QComboBox::currentIndexChanged, this, [this](int i) {
    // data_ keeps the index, not the value: 0 is 100, 1 is 10, 2 is 5 and 3 is 1.
    data_.MoveUnit = i;
    if (Hooks.Repaint) Hooks.Repaint();
  });

  measure_ = new RadioGroup(QStringLiteral("RadioGroup3ms"), Items({"計測", "割付"}), this);
  measure_->setTitle(QStringLiteral("------How--------"));
  measure_->SetItemIndex(0);
  measure_->OnClick = [this](int i) { MeasureClick(i); };
  root->addWidget(measure_);

  // Panel73ms: the typed boxes, the panel the right button brings forward.
  inputBoxes_ = new QWidget(this);
  inputBoxes_->setObjectName(QStringLiteral("Panel73ms"));
  auto* boxes = new QGridLayout(inputBoxes_);
  boxes->setContentsMargins(0, 0, 0, 0);
  boxes->setSpacing(1);
  // Each pass lays out the label in column 0 and the edit in column 1 of grid row k.
  for (int k = 0; k < 5; ++k) {
    labels_[k] = new QLabel(QString::fromUtf8(kLabelCaptions[k]), inputBoxes_);
    labels_[k]->setObjectName(QString::fromLatin1(kLabelNames[k]));
    edits_[k] = new QLineEdit(inputBoxes_);
    edits_[k]->setObjectName(QString::fromLatin1(kEditNames[k]));
    edits_[k]->setAccessibleName(QString::fromUtf8(kLabelCaptions[k]));
    labels_[k]->setBuddy(edits_[k]);
    boxes->addWidget(labels_[k], k, 0);
    boxes->addWidget(edits_[k], k, 1);
    const int box = k + 5;
    // Return or Enter in box k+5 is consumed here and turned into BoxEnter(k+5). Every other event
    // goes on unchanged.
    new EventHook(edits_[k], [this, box](QEvent* e) {
      if (e->type() != QEvent::KeyPress) return false;
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
      BoxEnter(box);
      return true;
    });
  }
  // The unit sits beside the first box only. MeasureClick can change it to mm.
  countUnit_ = new QLabel(QStringLiteral("本"), inputBoxes_);
  countUnit_->setObjectName(QStringLiteral("Label32ms"));
  boxes->addWidget(countUnit_, 0, 2);
  root->addWidget(inputBoxes_);

  direction_ = new RadioGroup(QStringLiteral("RadioGroup6ms"), Items({"F", "X", "Y"}), this);
  direction_->setTitle(QString());
  direction_->SetItemIndex(0);
  direction_->OnClick = [this](int i) {
    data_.Direction = i;
    // In work modes 1002 and 1005, choosing a direction clears 任意開口. The check9_ handler does the
    // reverse, so the two never stay on together in those modes.
    if (m_.PlanWorkMode == 1002 || m_.PlanWorkMode == 1005) check9_->setChecked(false);
  };
  root->addWidget(direction_);

  check9_ = Check(this, "CheckBox9ms", "任意開口の作成と設定");
  connect(check9_, &QCheckBox::clicked, this, [this](bool on) {
    data_.Check9 = on;
    if (on && (m_.PlanWorkMode == 1002 || m_.PlanWorkMode == 1005)) {
      // Index -1 leaves no direction chosen, in the radio group and in data_ alike.
      direction_->SetItemIndex(-1);
      data_.Direction = -1;
    }
  });
  check2_ = Check(this, "CheckBox2ms", "自動で拡大図を表示する", true);
  connect(check2_, &QCheckBox::toggled, this, [this](bool on) { data_.Check2 = on; });
  root->addWidget(check9_);
  roomsBox_ = Check(this, "CheckBox1ms", "全部屋の入力状況");
  root->addWidget(roomsBox_);
  connect(roomsBox_, &QCheckBox::toggled, this, [this](bool on) {
    // Unticking puts the member types back in the list that ShowRooms filled with rooms. Ticking
    // leaves the refill to the RoomsView hook.
    if (!on) FillMemberList();
    if (Hooks.RoomsView) Hooks.RoomsView(on);
  });
  root->addWidget(check2_);
  auto* lock = Check(this, "CheckBox10ms", "設定結果のLock");
  auto* sheet = Check(this, "CheckBox11ms", "計算調書を表示する");
  auto* colours = Check(this, "CheckBox22", "壁色付確認モード");
  root->addWidget(lock);
  root->addWidget(sheet);
  root->addWidget(colours);
  connect(lock, &QCheckBox::clicked, this, [this] {
    if (Hooks.LockResults) Hooks.LockResults();
  });
  connect(sheet, &QCheckBox::clicked, this, [this](bool on) {
    // The sheet is of the room chosen in the list: nothing without one.
    if (on && list_->currentRow() < 0) return;
    if (Hooks.ShowCalcSheet) Hooks.ShowCalcSheet(on);
  });
  connect(colours, &QCheckBox::clicked, this, [this](bool on) {
    // The walls are checked by colour: no operation, the first wall type.
    m_.PlanWorkMode = 1005;
    if (on) {
      // Clearing the operation to -1 also means the glue box click and Stop treat the panel as not
      // gluing.
      operation_->SetItemIndex(-1);
      if (list_->count() > 0) list_->setCurrentRow(0);
    } else {
      list_->viewport()->update();
    }
    if (Hooks.Repaint) Hooks.Repaint();
  });

  auto* buttons = new QGridLayout;
  stop_ = Button(this, "BitBtn4ms", "Stop(ｷｬﾝｾﾙ)");
  back_ = Button(this, "BitBtn3ms", "<Back");
  auto* confirm = Button(this, "BitBtn12", "TP(確定)");
  buttons->addWidget(stop_, 0, 0, 1, 2);
  buttons->addWidget(back_, 1, 0);
  buttons->addWidget(confirm, 1, 1);
  root->addLayout(buttons);
  connect(stop_, &QPushButton::clicked, this, [this] { Stop(); });
  connect(back_, &QPushButton::clicked, this, [this] { Back(); });
  connect(confirm, &QPushButton::clicked, this, [this] {
    if (Hooks.ConfirmWalls) Hooks.ConfirmWalls();
  });
  // These match the check box's initial tick. Read and TargetChange overwrite them from the
  // controls later.
  data_.Check2 = true;
  data_.Target = 2;
}

// Example: done 3 of count 10 hides 削除実行 and shows the bar at 3 out of 10. Done 10 of 10 swaps
// them back. The repaint is forced only while the bar is running.
void MemberInputPanel::ShowRecreateProgress(int32_t done, int32_t count) {
  const bool running = done < count;
  execute_->setVisible(!running);
  progress8_->setVisible(running);
  // With count 0 or less only the visibility changes. The bar's range and value are left as they
  // were.
  if (count <= 0) return;
  progress8_->setRange(0, count);
  progress8_->setValue(std::clamp(done, 0, count));
  if (running) progress8_->repaint();
}

void MemberInputPanel::ShowGlueCount(size_t count) {
  if (count == 0) return ResetGlueBox();
  QPalette back = glueBack_->palette();
  back.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x00));
  glueBack_->setPalette(back);
  QPalette text = glueBox_->palette();
  text.setColor(QPalette::WindowText, Qt::black);
  glueBox_->setPalette(text);
  glueBox_->setText(QStringLiteral("接着必要壁[%1]").arg(count));
}

void MemberInputPanel::ResetGlueBox() {
  QPalette back = glueBack_->palette();
  // The background takes the palette's own tooltip-base colour, not a fixed one.
  back.setColor(QPalette::Window, back.color(QPalette::ToolTipBase));
  glueBack_->setPalette(back);
  QPalette text = glueBox_->palette();
  text.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
  glueBox_->setPalette(text);
  glueBox_->setText(QStringLiteral("接着必要壁"));
  glueBox_->setChecked(false);
}

// Order matters. The list is refilled for the restored target before Read copies the controls into
// data_, and ShowData then shows the result and applies data_.FocusTo.
void MemberInputPanel::Enter() {
  roomsBox_->setChecked(false);
  target_->setCurrentIndex(tags_.MemberTarget);
  operation_->SetItemIndex(0);
  // What a glue or delete session left on the panel goes back to placing.
  if (QWidget* p = findChild<QWidget*>(QStringLiteral("Panel28ms"))) p->hide();
  back_->setText(QStringLiteral("<Back"));
  stop_->setText(QStringLiteral("Stop(ｷｬﾝｾﾙ)"));
  stop_->setProperty("Tag", 0);
  execute_->setEnabled(false);
  check2_->setChecked(false);
  // The typed lengths are emptied in data_ before Read copies the boxes in.
  ResetLengthInputs(data_);
  subMode_ = 0;
  FillMemberList();
  Read();
  ShowData();
  Relayout();
}

// Box numbers 5 to 9 map to edits_[0] to edits_[4], so box 7 gives the L> edit. Any other number
// gives nullptr.
QLineEdit* MemberInputPanel::Box(int box) const { return box >= 5 && box <= 9 ? edits_[box - 5] : nullptr; }

// Example: for "W18", an item "W18[...]" matches because the text before its first '[' is exactly
// the name. "W180[...]" does not match, and neither does an item with no '['.
void MemberInputPanel::SelectWallType(const std::string& wallName) {
  for (int k = 0; k < listBox_->count(); ++k) {
    const QString item = listBox_->itemText(k);
    const qsizetype bracket = item.indexOf(QLatin1Char('['));
    if (bracket < 0 || item.left(bracket) != Q(wallName)) continue;
    listBox_->setCurrentIndex(k);
    // The list row is moved only if the list has that many rows, so the combo can be set when the
    // list cannot.
    if (k < list_->count()) list_->setCurrentRow(k);
    return;
  }
}

void MemberInputPanel::FillMemberList() {
  const std::vector<std::string> items = FillMemberTypeList(m_, target_->currentIndex(), check23_->isChecked());
  // The selected row number is kept across the refill. If the new list is shorter, the selection
  // and data_'s entry are cleared instead of pointing past the end.
  const int row = list_->currentRow();
  list_->clear();
  listBox_->clear();
  for (const std::string& s : items) {
    list_->addItem(Q(s));
    listBox_->addItem(Q(s));
  }
  if (row >= 0 && row < list_->count()) {
    list_->setCurrentRow(row);
    listBox_->setCurrentIndex(row);
  } else {
    data_.EntryIndex = -1;
    data_.Entry.clear();
    listBox_->setCurrentIndex(-1);
  }
}

void MemberInputPanel::Read() {
  // The boxes' raw texts are copied into data_. Their typed flags are left untouched here.
  data_.Edit5 = S(edits_[0]->text());
  data_.Edit6 = S(edits_[1]->text());
  data_.Edit7 = S(edits_[2]->text());
  data_.Edit8 = S(edits_[3]->text());
  data_.Edit9 = S(edits_[4]->text());
  data_.Target = target_->currentIndex();
  data_.FaceMode = faceMode_->ItemIndex();
  data_.MeasureMode = measure_->ItemIndex();
  data_.PlaceMode = operation_->ItemIndex();
  data_.Direction = direction_->ItemIndex();
  data_.MoveUnit = moveUnit_->currentIndex();
  data_.Check2 = check2_->isChecked();
  data_.Check9 = check9_->isChecked();
}

void MemberInputPanel::Mark(int box, bool typed) {
  // Box numbers 5 to 9 index the same slot in edits_ and labels_, so the edit and its label are
  // bolded and underlined together.
  for (QWidget* w : {static_cast<QWidget*>(edits_[box - 5]), static_cast<QWidget*>(labels_[box - 5])}) {
    QFont f = w->font();
    f.setBold(typed);
    f.setUnderline(typed);
    w->setFont(f);
  }
}

void MemberInputPanel::ShowData() {
  const std::string* texts[5] = {&data_.Edit5, &data_.Edit6, &data_.Edit7, &data_.Edit8, &data_.Edit9};
  const bool typed[5] = {data_.Edit5Typed, data_.Edit6Typed, data_.Edit7Typed, data_.Edit8Typed, data_.Edit9Typed};
  for (int k = 0; k < 5; ++k) {
    // An edit that already shows the text is not set again.
    if (edits_[k]->text() != Q(*texts[k])) edits_[k]->setText(Q(*texts[k]));
    Mark(k + 5, typed[k]);
  }
  direction_->SetItemIndex(data_.Direction);
  check9_->setChecked(data_.Check9);
  check2_->setChecked(data_.Check2);
  TakeFocus(data_.FocusTo);
  // FocusTo is reset to Keep after use, so a focus request is applied once and a later ShowData
  // leaves the focus alone.
  data_.FocusTo = MemberPanelInput::Focus::Keep;
}

void MemberInputPanel::TakeFocus(MemberPanelInput::Focus f) {
  QLineEdit* focus = nullptr;
  // Focus::Direction focuses the radio group directly. Only the edit cases go on to select their
  // whole text.
  switch (f) {
    case MemberPanelInput::Focus::Edit5: focus = edits_[0]; break;
    case MemberPanelInput::Focus::Edit6: focus = edits_[1]; break;
    case MemberPanelInput::Focus::Edit7: focus = edits_[2]; break;
    case MemberPanelInput::Focus::Edit8: focus = edits_[3]; break;
    case MemberPanelInput::Focus::Edit9: focus = edits_[4]; break;
    case MemberPanelInput::Focus::Direction: direction_->setFocus(); break;
    case MemberPanelInput::Focus::Keep: break;
  }
  if (focus) {
    focus->setFocus();
    focus->selectAll();
  }
}

void MemberInputPanel::FocusForInputPanel(int32_t tag, int32_t workMode, int32_t subMode) {
  // Read comes first so that InputPanelFocus decides from the boxes as they are now, not from
  // data_'s last copy.
  Read();
  const MemberPanelInput::Focus f = InputPanelFocus(data_, tag, workMode, subMode);
  // From A> or L> the direction choice takes the focus first, so that the
  // box left is finished before the next one is entered.
  if ((f == MemberPanelInput::Focus::Edit6 || f == MemberPanelInput::Focus::Edit7) &&
      (edits_[1]->hasFocus() || edits_[2]->hasFocus()))
    direction_->setFocus();
  TakeFocus(f);
}

// The panel takes a fixed width, its size hint but at least 200, only in work modes 1000 to 1009.
void MemberInputPanel::Relayout() {
  const int width = std::max(sizeHint().width(), 200);
  if (m_.PlanWorkMode >= 1000 && m_.PlanWorkMode <= 1009) setFixedWidth(width);
  for (QWidget* w : findChildren<QWidget*>()) {
    // A control whose minimum and maximum heights are equal has a fixed height. At 1 or less it is
    // hidden, otherwise its height is freed.
    const bool fixed = w->minimumHeight() == w->maximumHeight();
    if (fixed && w->maximumHeight() <= 1) {
      w->hide();
      continue;
    }
    if (fixed) {
      w->setMinimumHeight(0);
      w->setMaximumHeight(QWIDGETSIZE_MAX);
    }
  }
}

void MemberInputPanel::TargetChange(int item) {
  // Also called from outside, so the combo is moved only if it does not already show the item, and
  // the window's tags remember the target.
  if (target_->currentIndex() != item) target_->setCurrentIndex(item);
  tags_.MemberTarget = item;
  data_.Target = item;
  if (Hooks.TargetChanged) Hooks.TargetChanged();
  LineInputCells& c = m_.Edit.Line;
  c.CentreMarkShown = c.CandidateMarkShown = false;
  hoverHit_ = false;
  subMode_ = 0;
  // Everything picked or hovered on the plan belongs to the old target and is cleared.
  c.PickedOwner = c.PickedVertex = c.HoverOwner2 = c.HoverIndex2 = kPlanNone;
  // With no row chosen, FillMemberList cannot keep a row, so it also clears data_'s entry.
  list_->setCurrentRow(-1);
  FillMemberList();
  Read();
  if (Hooks.Repaint) Hooks.Repaint();
}

bool MemberInputPanel::RoomsShown() const { return roomsBox_->isChecked(); }

// The same names go into both the list and the combo, with the same current row, so a row number
// means the same room in each.
void MemberInputPanel::ShowRooms(const std::vector<std::string>& names, int current) {
  list_->clear();
  listBox_->clear();
  for (const std::string& n : names) {
    list_->addItem(QString::fromStdString(n));
    listBox_->addItem(QString::fromStdString(n));
  }
  list_->setCurrentRow(current);
  listBox_->setCurrentIndex(current);
}

void MemberInputPanel::ListClick(int row) {
  listBox_->setCurrentIndex(row);
  // While rooms are shown, a row is a room number for the hook, and data_'s member entry is left
  // unchanged.
  if (RoomsShown()) {
    if (Hooks.RoomChosen) Hooks.RoomChosen(row);
    return;
  }
  data_.EntryIndex = row;
  // A row outside the list gives an empty entry, and EntryIndex keeps the row as it came.
  data_.Entry = row >= 0 && row < list_->count() ? S(list_->item(row)->text()) : std::string();
  if (Hooks.Repaint) Hooks.Repaint();
  // Once the input is past its first step, the plan's line marks are switched off.
  if (subMode_ > 0) m_.Edit.Line.MarksShown = false;
}

void MemberInputPanel::BoxEnter(int box) {
  Read();
  // Read first gives LengthBoxEnter the current box texts. It repaints only if LengthBoxEnter
  // reports a change, but ShowData always shows its result in data_.
  if (LengthBoxEnter(m_, data_, subMode_, hoverHit_, box, m_.PlanWorkMode) && Hooks.Repaint) Hooks.Repaint();
  ShowData();
}

void MemberInputPanel::OperationClick(int item) {
  // Every operation starts from the same reset: rooms view off, object flags cleared, sub-mode 0,
  // work mode 1005, 削除実行 disabled.
  roomsBox_->setChecked(false);
  ClearAllObjectFlags(m_);
  check2_->setChecked(false);
  subMode_ = 0;
  m_.PlanWorkMode = 1005;
  stop_->setText(QStringLiteral("Stop(ｷｬﾝｾﾙ)"));
  execute_->setEnabled(false);
  // The new-type controls are shown only for 新規 (item 1) and hidden for every other item.
  if (QWidget* p = findChild<QWidget*>(QStringLiteral("Panel28ms"))) p->setVisible(item == 1);
  glueBox_->setChecked(false);
  switch (item) {
    case 1:
      edit17_->setFocus();
      edit17_->end(false);
      break;
    case 2:
    case 3:
      // Example: 削除 sets work mode 9999 and sub-mode 55, in the panel's shared sub-mode and in
      // PlanFiniSubMode, and relabels the button 削除実行.
      m_.PlanWorkMode = 9999;
      subMode_ = m_.PlanFiniSubMode = 55;
      execute_->setEnabled(true);
      execute_->setText(item == 2 ? QStringLiteral("削除実行") : QStringLiteral("置換実行"));
      break;
    case 4:
      // The StartGlue hook runs before work mode 20 and sub-mode 56 are set.
      if (Hooks.StartGlue) Hooks.StartGlue();
      m_.PlanWorkMode = 20;
      subMode_ = m_.PlanFiniSubMode = 56;
      glueBox_->setChecked(true);
      execute_->setEnabled(true);
      execute_->setText(QStringLiteral("接着実行"));
      // While gluing, Stop restores the plan taken at StartGlue rather than clearing the input.
      stop_->setText(QStringLiteral("接着前に戻す"));
      break;
    default:
      break;
  }
  Read();
  if (Hooks.Repaint) Hooks.Repaint();
}

void MemberInputPanel::MeasureClick(int item) {
  data_.MeasureMode = item;
  // The label and unit change only for item 0, and only if that item is still captioned 計測. 割付
  // leaves them as they are.
  if (item == 0 && measure_->Items().value(0) == QStringLiteral("計測")) {
    labels_[0]->setText(QStringLiteral("計測数値"));
    countUnit_->setText(QStringLiteral("mm"));
    edits_[0]->clear();
    data_.Edit5.clear();
  }
  if (Hooks.ResetWall2Input) Hooks.ResetWall2Input();
  subMode_ = 0;
  if (Hooks.Repaint) Hooks.Repaint();
}

void MemberInputPanel::Stop() {
  // The branch follows the operation still chosen, so Stop after 接着 restores the plan rather than
  // clearing the line input.
  if (operation_->ItemIndex() == 4) {
    if (Hooks.RestoreGlue) Hooks.RestoreGlue();
  } else {
    check2_->setChecked(false);
    data_.Label3.clear();
    LineInputCells& c = m_.Edit.Line;
    c.CentreMarkShown = c.CandidateMarkShown = false;
    hoverHit_ = false;
    c.PickedOwner = c.PickedVertex = c.HoverOwner2 = c.HoverIndex2 = kPlanNone;
    if (Hooks.ResetWall2Input) Hooks.ResetWall2Input();
    subMode_ = 0;
  }
  if (Hooks.Repaint) Hooks.Repaint();
}

void MemberInputPanel::Back() {
  // Undoing the last wall also empties the input in progress and returns the sub-mode to 0.
  if (Hooks.UndoLastWall2) Hooks.UndoLastWall2();
  if (Hooks.ResetWall2Input) Hooks.ResetWall2Input();
  subMode_ = 0;
  if (Hooks.Repaint) Hooks.Repaint();
}

}  // namespace vorb
